#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Persistent settings and progress: typed values under string keys, kept in
/// one SQLite table. Every set is committed on its own unless it runs inside
/// transaction(), and file stores run in WAL mode with full sync, so a value
/// that was set survives the process being killed right after.
///
/// Values remember their kind. Integers and bools read as each other
/// (nonzero is true); data read as a number, or a number read as data, gives
/// the default. Problems (closed store, SQLite errors) are reported on stderr
/// and the default is returned. Calls are serialised, so any thread may use it.
class KeyValueStore {
public:
    /// The process-wide store. If nothing was opened yet it opens an
    /// in-memory store, so calls work (without persisting) before setup.
    static KeyValueStore& getInstance();
    /// Replaces the process-wide store; references obtained earlier from
    /// getInstance() become invalid. Null drops it.
    static void setInstance(std::unique_ptr<KeyValueStore> store);

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens (creating if needed) the store at `path`; ":memory:" opens an
    /// in-memory one. A file that is not a readable database is moved aside
    /// to "<path>.corrupt" (or ".corrupt.2", ".corrupt.3"... so no earlier
    /// copy is overwritten) and an empty store is started in its place. Any
    /// store open before is closed first. False: nothing is open.
    ///
    /// Damage found later (a call answering "database disk image is
    /// malformed") heals the store: the file is moved aside the same way,
    /// every row a full scan can still read goes into a fresh store, and the
    /// call is tried once more.
    bool open(const std::string& path);
    bool openInMemory();
    void close();
    bool isOpen() const;
    /// The file this store was opened on; ":memory:" for an in-memory store.
    const std::string& getPath() const { return path_; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    /// Setters and deleteValueForKey answer false (reported) when nothing was stored.
    bool setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool setIntegerForKey(const std::string& key, int value);
    /// Missing key or a value that is not data: empty.
    std::vector<uint8_t> getDataForKey(const std::string& key);
    bool setDataForKey(const std::string& key, const std::vector<uint8_t>& bytes);
    bool setDataForKey(const std::string& key, const void* data, size_t size);

    /// True for a key holding any kind of value, including empty data.
    bool hasKey(const std::string& key);
    bool deleteValueForKey(const std::string& key);

    /// Runs `writes` (sets and deletes on this store) as one commit: all of
    /// them are stored or none. Once one write fails the rest are skipped.
    /// A call inside another joins the outer one. False, reported: nothing of
    /// it was stored and the values from before are intact. When the store is
    /// healed of damage on the way, `writes` runs once more on the new store.
    bool transaction(const std::function<void()>& writes);

    /// Fault injection for tests: called before every write with its key and
    /// before every commit of a transaction with "COMMIT". Answering false
    /// makes that step fail as an I/O error would. Empty: no hook.
    void setWriteFaultHook(std::function<bool(const std::string& step)> hook);
    /// True while a transaction() runs (for the fault hook's records).
    bool inTransaction() const { return transactionDepth_ > 0; }

private:
    /// How a value was stored; written to the `kind` column.
    enum class Kind : int { Bool = 1, Integer = 2, Data = 3 };
    enum class SetupResult { Ok, NotADatabase, Failed };

    SetupResult openAndPrepare(const std::string& path);
    /// Runs `op`, then, if it met a damaged database, heals and runs it again.
    template <typename Op>
    auto healing(Op op) -> decltype(op());
    /// Moves the damaged file aside and rebuilds the store from what can be read.
    bool healLocked();
    void closeLocked();
    /// Reads the stored integer for `key` if it holds a bool or an integer.
    bool readNumber(const std::string& key, const char* caller, long long& out);
    bool writeNumber(const std::string& key, Kind kind, long long value);
    /// Runs a bound write statement, honouring the transaction state and the fault hook.
    bool stepWrite(sqlite3_stmt* statement, const std::string& key, const char* what);
    bool ensureOpen(const char* caller) const;
    void reportError(const char* what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStatement_ = nullptr;
    sqlite3_stmt* upsertStatement_ = nullptr;
    sqlite3_stmt* deleteStatement_ = nullptr;
    std::string path_;
    int transactionDepth_ = 0;
    int healsLeft_ = 3;
    mutable bool corruptionSeen_ = false;
    bool transactionFailed_ = false;
    std::function<bool(const std::string&)> faultHook_;
    // Recursive: the writes of a transaction run while it holds the lock.
    mutable std::recursive_mutex mutex_;
};

}  // namespace engine
