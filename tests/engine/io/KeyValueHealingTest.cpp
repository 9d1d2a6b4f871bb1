// A store damaged after it was opened (zeroed pages of the key index or of
// the table) heals on the first call that meets the damage: the file is kept
// aside under a numbered name, the readable rows move to a fresh store, and
// the store is writable again, also on the next launch.
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr int kKeys = 300;

std::string keyOf(int i) { return "key" + std::to_string(i); }
Bytes valueOf(int i) { return Bytes(120, static_cast<uint8_t>(i)); }

/// A query answered by a separate raw connection: the first column of the first row.
long long queryRaw(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

/// Overwrites page `page` (1-based) of the database file with zeros.
void zeroPage(const std::string& path, long long page, long long pageSize) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * pageSize);
    const std::string zeros(static_cast<size_t>(pageSize), '\0');
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

class KeyValueHealingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessarine-heal-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "store.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A closed store holding kKeys data values and one integer.
    void fillStore() {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        store.transaction([&] {
            for (int i = 0; i < kKeys; ++i) store.setDataForKey(keyOf(i), valueOf(i));
            store.setIntegerForKey("best", 4321);
        });
        store.close();
        ASSERT_FALSE(fs::exists(path + "-wal")) << "closing checkpoints the WAL into the file";
    }
    long long pageSize() { return queryRaw(path, "PRAGMA page_size"); }
    long long rootOf(const char* name) {
        const std::string sql = std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + name + "'";
        return queryRaw(path, sql.c_str());
    }
    int readableKeys(KeyValueStore& store) {
        int readable = 0;
        for (int i = 0; i < kKeys; ++i) readable += store.getDataForKey(keyOf(i)) == valueOf(i);
        return readable;
    }

    fs::path dir;
    std::string path;
};

TEST_F(KeyValueHealingTest, AZeroedKeyIndexHealsWithEveryValueKept) {
    fillStore();
    zeroPage(path, rootOf("sqlite_autoindex_kv_1"), pageSize());

    KeyValueStore store;
    ASSERT_TRUE(store.open(path)) << "the damage is only found by the first lookup";
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.getIntegerForKey("best", 0), 4321);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("rebuilt it with the 301 values"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(path + ".corrupt"));

    testing::internal::CaptureStderr();
    EXPECT_EQ(readableKeys(store), kKeys);
    EXPECT_TRUE(store.setIntegerForKey("best", 5000));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    store.close();

    // The next launch finds a sound store.
    ASSERT_TRUE(store.open(path));
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.getIntegerForKey("best", 0), 5000);
    EXPECT_EQ(readableKeys(store), kKeys);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(KeyValueHealingTest, AZeroedTablePageKeepsTheRowsAroundItAndTheStoreWritable) {
    fillStore();
    // The pages after the table's root and before the index hold table rows.
    const long long tableRoot = rootOf("kv");
    zeroPage(path, tableRoot + 3, pageSize());

    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    testing::internal::CaptureStderr();
    // Writes meet the damage as well: this one heals the store and then lands.
    EXPECT_TRUE(store.transaction([&] {
        store.setIntegerForKey("best", 7000);
        store.setDataForKey("fresh", Bytes{1, 2, 3});
    }));
    const int readable = readableKeys(store);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getIntegerForKey("best", 0), 7000);
    EXPECT_EQ(store.getDataForKey("fresh"), (Bytes{1, 2, 3}));
    RecordProperty("recovered", readable);
    // One page of about thirty rows is lost; the rows before and after it are kept.
    EXPECT_GT(readable, kKeys - 60);
    EXPECT_LT(readable, kKeys);
    EXPECT_EQ(store.getDataForKey(keyOf(0)), valueOf(0));
    EXPECT_EQ(store.getDataForKey(keyOf(kKeys - 1)), valueOf(kKeys - 1));
    // Healed, not merely read around: the damaged file is kept aside and the
    // new store reads every key again without a word.
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(readableKeys(store), readable);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(KeyValueHealingTest, EarlierDamagedCopiesAreNeverOverwritten) {
    std::ofstream(path + ".corrupt") << "first copy";
    for (int round = 2; round <= 3; ++round) {
        SCOPED_TRACE(round);
        fillStore();
        zeroPage(path, rootOf("sqlite_autoindex_kv_1"), pageSize());
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.hasKey("best"));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::exists(path + ".corrupt." + std::to_string(round)));
        store.close();
    }
    std::ifstream first(path + ".corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "first copy");

    // Unreadable at open: moved aside under the next free name as well.
    std::ofstream(path, std::ios::trunc) << std::string(3000, 'x');
    KeyValueStore store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(path));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(path + ".corrupt.4"));
    EXPECT_EQ(std::ifstream(path + ".corrupt.2").good(), true);
}

}  // namespace
