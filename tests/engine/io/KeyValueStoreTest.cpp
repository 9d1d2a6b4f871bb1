/*
 * These tests write values through KeyValueStore and read them back, first in memory and then
 * through a file that is closed, shared by two connections or left by a killed process. A separate
 * raw SQLite connection or a plain byte read checks what is really on disk. Later tests plant
 * garbage, other programs' tables and unusable paths, and expect a fresh store, a refusal or the
 * caller's defaults with a line on stderr. The last test replaces the process-wide instance and
 * clears it at the end so that no later test inherits it.
 */
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Bytes = std::vector<uint8_t>;

namespace {

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "tessarine-store-XXXXXX").string();
    // On failure the test is marked as failed, but the unfinished pattern is still returned as a
    // path.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    return pattern;
}

std::string readRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeRaw(const fs::path& path, const std::string& bytes) {
    // Replaces any existing content. The folder must already exist, since none is created here.
    std::ofstream(path, std::ios::binary) << bytes;
}

size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

/// Runs SQL on the file through a separate raw connection.
void execRaw(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT returns from this helper only; the calling test carries on after the recorded
    // failure.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite allocates the error text and the caller has to release it. On success the pointer
    // stays null, which sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// WAL mode is recorded in the database file itself, so a new connection reports what the store
// chose. The result is "" if the file cannot be opened or queried.
std::string journalModeOf(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The column text belongs to the statement, so it is copied into mode before this call.
        // Finalizing must also come before sqlite3_close, which refuses to close while a statement
        // is alive.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return mode;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTempDir();
        // Just a name so far: no file exists until a test opens a store or writes one there.
        dbPath_ = (dir_ / "settings.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    std::string dbPath_;
};

TEST_F(KeyValueStoreTest, RoundTripsEveryKindInMemory) {
    KeyValueStore store;
    ASSERT_TRUE(store.openInMemory());
    ASSERT_TRUE(store.isOpen());

    Bytes allBytes;
    // 64 rounds of 256 make a value of 16384 bytes.
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<uint8_t>(b));
    // Keys are plain text to the store: quotes and SQL inside a key must have no effect, and the
    // empty string is a key like any other.
    const struct {
        std::string key;
        Bytes bytes;
    } blobs[] = {
        {"empty", {}},
        {"one zero", {0}},
        {"zeros inside", {0, 'a', 0, 0, 255, 0}},
        {"all byte values", allBytes},
        {"it's'; DROP TABLE kv; --", {1, 2, 3}},
        {"", {9}},
    };
    for (const auto& c : blobs) {
        SCOPED_TRACE("data key '" + c.key + "'");
        store.setDataForKey(c.key, c.bytes);
        EXPECT_TRUE(store.hasKey(c.key));
        EXPECT_EQ(store.getDataForKey(c.key), c.bytes);
        const std::string pointerKey = c.key + "/raw";
        // The pointer overload must store the same bytes as the vector overload. For the empty row
        // it gets size 0, where data() may be null.
        store.setDataForKey(pointerKey, c.bytes.data(), c.bytes.size());
        EXPECT_TRUE(store.hasKey(pointerKey));
        EXPECT_EQ(store.getDataForKey(pointerKey), c.bytes);
    }

    for (int value : {0, 1, -1, 77, 123456, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(value);
        const std::string key = "int " + std::to_string(value);
        store.setIntegerForKey(key, value);
        // The default always differs from the expected value: 77 normally, 78 when 77 itself was
        // stored. A lookup that fell back to the default would therefore be noticed.
        EXPECT_EQ(store.getIntegerForKey(key, value == 77 ? 78 : 77), value);
    }
    for (bool value : {true, false}) {
        store.setBoolForKey("flag", value);
        EXPECT_EQ(store.getBoolForKey("flag", !value), value);
    }

    // Every key so far still holds its own value: nothing was overwritten.
    for (const auto& c : blobs) EXPECT_EQ(store.getDataForKey(c.key), c.bytes) << c.key;
    // Replacing one integer must change that key alone, which the check of "int 1" confirms.
    store.setIntegerForKey("int 77", 5);
    EXPECT_EQ(store.getIntegerForKey("int 77"), 5);
    EXPECT_EQ(store.getIntegerForKey("int 1"), 1);
}

TEST_F(KeyValueStoreTest, MissingAndDeletedKeysGiveDefaults) {
    KeyValueStore store;
    ASSERT_TRUE(store.openInMemory());
    store.setIntegerForKey("score", 10);
    store.setBoolForKey("sound", true);
    store.setDataForKey("blob", Bytes{1});
    for (const char* key : {"score", "sound", "blob"}) store.deleteValueForKey(key);
    // Deleting a key that was never set must be harmless.
    store.deleteValueForKey("never existed");

    for (const char* key : {"score", "sound", "blob", "never existed"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.hasKey(key));
        // Asking with both defaults shows that the caller's value comes back and not a fixed one.
        // Without an argument the defaults are false and 0.
        EXPECT_TRUE(store.getBoolForKey(key, true));
        EXPECT_FALSE(store.getBoolForKey(key, false));
        EXPECT_FALSE(store.getBoolForKey(key));
        EXPECT_EQ(store.getIntegerForKey(key, -42), -42);
        EXPECT_EQ(store.getIntegerForKey(key), 0);
        EXPECT_TRUE(store.getDataForKey(key).empty());
    }
}

TEST_F(KeyValueStoreTest, ReadingAnotherKindFollowsTheConversionRules) {
    enum class Written { Bool, Integer, Data };
    // Booleans and integers read as each other: any non-zero number is true, and true reads as 1.
    // Data never turns into a number, so {7, 0, 0, 0} still gives the default 42, and a number
    // read as data is empty. A stored 0 is false even when the default is true, so it is not
    // mistaken for a missing key.
    const struct {
        const char* label;
        Written kind;
        int number;  // for Bool and Integer
        Bytes bytes; // for Data
        bool asBoolDefaultFalse;
        bool asBoolDefaultTrue;
        int asIntegerDefault42;
        Bytes asData;
    } cases[] = {
        {"integer 7", Written::Integer, 7, {}, true, true, 7, {}},
        {"integer -3", Written::Integer, -3, {}, true, true, -3, {}},
        {"integer 0", Written::Integer, 0, {}, false, false, 0, {}},
        {"bool true", Written::Bool, 1, {}, true, true, 1, {}},
        {"bool false", Written::Bool, 0, {}, false, false, 0, {}},
        {"data", Written::Data, 0, {1, 2}, false, true, 42, {1, 2}},
        {"data like an integer", Written::Data, 0, {7, 0, 0, 0}, false, true, 42, {7, 0, 0, 0}},
        {"empty data", Written::Data, 0, {}, false, true, 42, {}},
        {"integer after data", Written::Integer, 9, {}, true, true, 9, {}},
    };
    KeyValueStore store;
    ASSERT_TRUE(store.openInMemory());
    // One key throughout, so each case also checks that a set replaces the kind.
    const std::string key = "k";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        switch (c.kind) {
            case Written::Bool: store.setBoolForKey(key, c.number != 0); break;
            case Written::Integer: store.setIntegerForKey(key, c.number); break;
            case Written::Data: store.setDataForKey(key, c.bytes); break;
        }
        EXPECT_TRUE(store.hasKey(key));
        EXPECT_EQ(store.getBoolForKey(key, false), c.asBoolDefaultFalse);
        EXPECT_EQ(store.getBoolForKey(key, true), c.asBoolDefaultTrue);
        EXPECT_EQ(store.getIntegerForKey(key, 42), c.asIntegerDefault42);
        EXPECT_EQ(store.getDataForKey(key), c.asData);
    }
}

TEST_F(KeyValueStoreTest, FileStoreSurvivesCloseAndReopen) {
    const Bytes progress = {0, 3, 0, 250};
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dbPath_));
        EXPECT_EQ(store.getPath(), dbPath_);
        store.setBoolForKey("music", true);
        store.setIntegerForKey("level", 12);
        store.setDataForKey("progress", progress);
        // An empty value must stay distinct from no value: after reopening, the key still exists
        // although its data is empty.
        store.setDataForKey("empty", Bytes{});
        store.close();
        EXPECT_FALSE(store.isOpen());
    }
    // Checked between the two stores, so the mode is read from the file and not from an open
    // store.
    EXPECT_EQ(journalModeOf(dbPath_), "wal");

    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dbPath_));
    EXPECT_TRUE(reopened.getBoolForKey("music"));
    EXPECT_EQ(reopened.getIntegerForKey("level"), 12);
    EXPECT_EQ(reopened.getDataForKey("progress"), progress);
    EXPECT_TRUE(reopened.hasKey("empty"));
    EXPECT_TRUE(reopened.getDataForKey("empty").empty());
    // An ordinary reopen must not be taken for damage.
    EXPECT_FALSE(fs::exists(dbPath_ + ".corrupt"));
}

TEST_F(KeyValueStoreTest, WriteIsVisibleToASecondConnectionWhileTheFirstIsStillOpen) {
    // The first store is never closed before the second reads, as if the
    // process had died right after the set.
    KeyValueStore writer;
    ASSERT_TRUE(writer.open(dbPath_));
    writer.setIntegerForKey("coins", 314);
    writer.setDataForKey("board", Bytes{0, 1, 0});

    // Opening must succeed while the writer still holds its connection to the same file.
    KeyValueStore reader;
    ASSERT_TRUE(reader.open(dbPath_));
    EXPECT_EQ(reader.getIntegerForKey("coins"), 314);
    EXPECT_EQ(reader.getDataForKey("board"), (Bytes{0, 1, 0}));

    // And the other way round, on the same open connections.
    reader.setBoolForKey("tutorial done", true);
    // Both connections write in turn, so neither may keep a transaction open between calls, or the
    // other would be locked out. The reader has already returned 314 once and must now see 315, so
    // it cannot answer from an old copy.
    writer.setIntegerForKey("coins", 315);
    EXPECT_TRUE(writer.getBoolForKey("tutorial done"));
    EXPECT_EQ(reader.getIntegerForKey("coins"), 315);
}

TEST_F(KeyValueStoreTest, WriteSurvivesTheWritingProcessBeingKilled) {
    // The fork comes before any store is opened here, because a SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Child: write, then die at once without closing anything.
        KeyValueStore store;
        // _exit leaves without running destructors or exit handlers, so the child does not
        // continue as a second copy of the test program. Status 1 means that the open failed.
        if (!store.open(dbPath_)) _exit(1);
        store.setIntegerForKey("best", 9001);
        store.setDataForKey("replay", Bytes{5, 0, 5});
        // SIGKILL cannot be caught, so no destructor, close or checkpoint runs. What the parent
        // finds later was already handed to the system by the two calls above.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    // Waiting makes sure the child is gone before the parent opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A normal exit with 1 or 2 would mean that the child never reached the kill, and the test
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath_));
    EXPECT_EQ(store.getIntegerForKey("best"), 9001);
    EXPECT_EQ(store.getDataForKey("replay"), (Bytes{5, 0, 5}));
}

TEST_F(KeyValueStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    std::string noise;
    // A fixed formula instead of random numbers, so a failure can be repeated. The values stay
    // within 0 to 250 and begin with 13 and 151.
    for (int i = 0; i < 8192; ++i) noise.push_back(static_cast<char>((i * 7919 + 13) % 251));
    // The length is given because the header ends in a zero byte, at which a plain C string would
    // stop after 15 characters.
    const std::string header("SQLite format 3\0", 16);
    const struct {
        const char* label;
        std::string contents;
    } cases[] = {
        {"text", std::string(2000, 'x') + "\nnot a database\n"},
        {"binary noise", noise},
        {"valid header, garbage after", header + noise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string aside = dbPath_ + ".corrupt";
        std::error_code ec;
        // The name has to be free again: with an earlier copy still there, the store would pick a
        // numbered name and the comparison below would read the old contents.
        fs::remove(aside, ec);
        writeRaw(dbPath_, c.contents);

        KeyValueStore store;
        ::testing::internal::CaptureStderr();
        const bool opened = store.open(dbPath_);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Garbage is no reason to fail: open returns true with a new, empty store, and the message
        // names the file kept aside.
        ASSERT_TRUE(opened) << err;
        EXPECT_NE(err.find(".corrupt"), std::string::npos) << err;
        EXPECT_EQ(readRaw(aside), c.contents);  // kept byte for byte

        EXPECT_FALSE(store.hasKey("anything"));
        store.setIntegerForKey("fresh", 1);
        store.close();
        // Reopening shows that the replacement is a sound file and not just a store that works
        // while open.
        ASSERT_TRUE(store.open(dbPath_));
        EXPECT_EQ(store.getIntegerForKey("fresh"), 1);
        store.close();
        // The -wal and -shm files go with the database. Left behind, they would lie next to the
        // next case's file, to which they do not belong.
        fs::remove(dbPath_, ec);
        fs::remove(dbPath_ + "-wal", ec);
        fs::remove(dbPath_ + "-shm", ec);
    }
}

TEST_F(KeyValueStoreTest, ReadableDatabaseIsNeverMovedAside) {
    // Another program's database: opened, our table added, its data kept.
    execRaw(dbPath_, "CREATE TABLE other (x); INSERT INTO other VALUES (5);");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dbPath_));
        store.setIntegerForKey("k", 2);
    }
    EXPECT_FALSE(fs::exists(dbPath_ + ".corrupt"));
    execRaw(dbPath_, "DELETE FROM other WHERE x = 5");  // fails if the table is gone

    // A table of ours with an unknown layout: refused, file left alone.
    const std::string foreign = (dir_ / "foreign.db").string();
    // This is a sound SQLite file whose table has the store's name but other columns. It is not
    // damage, so it must be neither replaced nor moved aside.
    execRaw(foreign, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2);");
    KeyValueStore store;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.open(foreign));
    // At least one line is required here; the exact number is left open.
    EXPECT_GE(lineCount(::testing::internal::GetCapturedStderr()), 1u);
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(fs::exists(foreign + ".corrupt"));
    execRaw(foreign, "DELETE FROM kv WHERE a = 1 AND b = 2");  // fails if the layout changed
}

TEST_F(KeyValueStoreTest, UnopenableOrClosedStoreReportsAndGivesDefaults) {
    const struct {
        const char* label;
        std::string path;
    } cases[] = {
        {"missing folder", (dir_ / "no" / "such" / "dir" / "s.db").string()},
        {"empty path", ""},
        {"path is a folder", dir_.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        KeyValueStore store;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(c.path));
        EXPECT_GE(lineCount(::testing::internal::GetCapturedStderr()), 1u);
        EXPECT_FALSE(store.isOpen());

        ::testing::internal::CaptureStderr();
        // A store that failed to open still accepts every call: writes are dropped and reads
        // return the caller's default, such as 8 for the integer.
        store.setIntegerForKey("k", 3);
        store.setDataForKey("d", Bytes{1});
        EXPECT_EQ(store.getIntegerForKey("k", 8), 8);
        EXPECT_TRUE(store.getBoolForKey("k", true));
        EXPECT_TRUE(store.getDataForKey("d").empty());
        EXPECT_FALSE(store.hasKey("k"));
        store.deleteValueForKey("k");
        // One line per call, nothing more.
        EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 7u);
    }
    // Opening must not create the missing folders on its way to the file.
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(KeyValueStoreTest, NullDataWithASizeIsRejected) {
    KeyValueStore store;
    ASSERT_TRUE(store.openInMemory());
    store.setDataForKey("d", Bytes{4, 4});
    ::testing::internal::CaptureStderr();
    // Null with a size of 16 promises bytes that are not there, so the call is reported and the
    // earlier value {4, 4} stays.
    store.setDataForKey("d", nullptr, 16);
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1u);
    EXPECT_EQ(store.getDataForKey("d"), (Bytes{4, 4}));
    store.setDataForKey("d", nullptr, 0);  // no bytes is plain empty data
    EXPECT_TRUE(store.hasKey("d"));
    // With size 0 the old value is replaced by empty data; the key is not deleted.
    EXPECT_TRUE(store.getDataForKey("d").empty());
}

TEST_F(KeyValueStoreTest, ProcessWideInstance) {
    // Used before any setup: works in memory.
    KeyValueStore::setInstance(nullptr);
    // With no instance installed, getInstance supplies an open in-memory store by itself.
    KeyValueStore& fallback = KeyValueStore::getInstance();
    EXPECT_TRUE(fallback.isOpen());
    EXPECT_EQ(fallback.getPath(), ":memory:");
    fallback.setIntegerForKey("k", 4);
    // A second call must reach the same store, otherwise the 4 written through the first reference
    // would be missing.
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("k"), 4);

    // An installed store on a file is the one handed out.
    {
        KeyValueStore seed;
        ASSERT_TRUE(seed.open(dbPath_));
        // The file gets 11 while the in-memory store holds 4 under the same key, so the value read
        // later tells which of them answered.
        seed.setIntegerForKey("k", 11);
    }
    auto installed = std::make_unique<KeyValueStore>();
    ASSERT_TRUE(installed->open(dbPath_));
    // The address is taken before the move, since the unique_ptr is null once ownership has passed
    // to setInstance.
    KeyValueStore* raw = installed.get();
    KeyValueStore::setInstance(std::move(installed));
    EXPECT_EQ(&KeyValueStore::getInstance(), raw);
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("k"), 11);

    // Clears the instance before TearDown deletes the folder that holds its file.
    KeyValueStore::setInstance(nullptr);
}

}  // namespace
