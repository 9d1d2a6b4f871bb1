// Several writes committed as one: all land or none, on a real file store,
// with failures injected at each write and at the commit.
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Bytes = std::vector<uint8_t>;

namespace {

class KeyValueTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessarine-tx-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "store.sqlite").string();
        ASSERT_TRUE(store.open(path));
    }
    void TearDown() override {
        store.close();
        fs::remove_all(dir);
    }

    /// The three values written together below, as read by a fresh connection.
    std::vector<std::string> readBack() {
        KeyValueStore reader;
        EXPECT_TRUE(reader.open(path));
        const Bytes a = reader.getDataForKey("a");
        return {std::string(a.begin(), a.end()), std::to_string(reader.getIntegerForKey("b", -1)),
                reader.hasKey("c") ? "c" : "-"};
    }

    bool saveNewValues() {
        return store.transaction([&] {
            store.setDataForKey("a", Bytes{'n', 'e', 'w'});
            store.setIntegerForKey("b", 2);
            store.deleteValueForKey("c");
        });
    }

    fs::path dir;
    std::string path;
    KeyValueStore store;
};

TEST_F(KeyValueTransactionTest, AFailureAtAnyStepKeepsEveryOldValue) {
    // Each step of the save fails in turn: a write of each key, then the commit.
    for (const std::string failing : {"a", "b", "c", "COMMIT"}) {
        SCOPED_TRACE(failing);
        store.setWriteFaultHook({});
        ASSERT_TRUE(store.transaction([&] {
            store.setDataForKey("a", Bytes{'o', 'l', 'd'});
            store.setIntegerForKey("b", 1);
            store.setBoolForKey("c", true);
        }));
        std::vector<std::string> seen;
        store.setWriteFaultHook([&](const std::string& step) {
            seen.push_back(step);
            return step != failing;
        });
        testing::internal::CaptureStderr();
        EXPECT_FALSE(saveNewValues());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("the values from before are kept"), std::string::npos) << err;
        // The writes after the failing one are not even tried.
        EXPECT_EQ(seen.back(), failing);
        store.setWriteFaultHook({});
        EXPECT_EQ(readBack(), (std::vector<std::string>{"old", "1", "c"}));
        // The store stays usable afterwards and the same save goes through.
        EXPECT_TRUE(saveNewValues());
        EXPECT_EQ(readBack(), (std::vector<std::string>{"new", "2", "-"}));
    }
}

TEST_F(KeyValueTransactionTest, NestedSavesJoinTheOuterCommit) {
    store.setIntegerForKey("b", 1);
    store.setWriteFaultHook([](const std::string& step) { return step != "COMMIT"; });
    testing::internal::CaptureStderr();
    const bool outer = store.transaction([&] {
        EXPECT_TRUE(store.transaction([&] { store.setIntegerForKey("b", 5); }));
        // The inner save is visible inside the outer one but not committed yet.
        EXPECT_EQ(store.getIntegerForKey("b", 0), 5);
        EXPECT_EQ(readBack()[1], "1");
        store.setDataForKey("a", Bytes{'x'});
    });
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outer);
    store.setWriteFaultHook({});
    EXPECT_EQ(store.getIntegerForKey("b", 0), 1);
    EXPECT_EQ(readBack(), (std::vector<std::string>{"", "1", "-"}));
}

TEST_F(KeyValueTransactionTest, WritesOutsideATransactionReportTheirOwnFailure) {
    store.setWriteFaultHook([](const std::string& step) { return step != "b"; });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.setIntegerForKey("a", 1));
    EXPECT_FALSE(store.setIntegerForKey("b", 1));
    EXPECT_FALSE(store.deleteValueForKey("b"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("'b'"), std::string::npos);
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
}

TEST_F(KeyValueTransactionTest, ATransactionOnAClosedStoreFailsWithoutRunning) {
    store.close();
    bool ran = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.transaction([&] { ran = true; }));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no store is open"), std::string::npos);
    EXPECT_FALSE(ran);
}

}  // namespace
