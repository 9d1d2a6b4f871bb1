/*
 * Keeps typed values by key in a one-table SQLite database, on disk or in memory, and tries to
 * carry on when the file is damaged. Public calls take the store's recursive mutex, and each read,
 * write or transaction runs its body through healing(), which can rebuild the file from salvaged
 * rows and run that body again. Opening prepares three statements that later calls share, so each
 * use must leave its statement reset and unbound. A failed write inside a transaction marks the
 * whole transaction as failed, and the outermost call then rolls it back. The process-wide
 * instance sits behind a mutex of its own.
 */
#include "engine/io/KeyValueStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Also compared with path_ to tell a store without a file: such a store is neither moved aside nor
// healed, and the journal settings are skipped for it.
constexpr const char* kMemoryPath = ":memory:";

// `value` is declared BLOB, which gives it no type affinity: integers stay
// integers and byte strings stay byte strings.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value BLOB)";
constexpr const char* kSelect = "SELECT kind, value FROM kv WHERE key = ?1";
// REPLACE swaps the whole row, so storing a number over a blob changes kind and value together.
// Parameter 1 is the key in all three statements, which is what lets bindKey() serve each of them.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

/// Result codes meaning the file's contents are not a usable database.
bool isNotADatabase(int rc) {
    // Extended result codes carry the primary code in their low byte. For example
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Resets a statement and drops its bindings when the scope ends, so a
/// cached statement is always ready for the next call.
struct StatementScope {
    sqlite3_stmt* statement;
    ~StatementScope() {
        // Reset comes first because SQLite refuses to bind to a statement that is still mid-step.
        // It also ends the read a SELECT holds open; without it that read could keep a lock on the
        // database after the call returned.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void bindKey(sqlite3_stmt* statement, const std::string& key) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding doesn't depend on how long
    // `key` lives.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// Moves `from` to `to` if it exists; false only when it exists and cannot be moved.
bool moveAsideIfPresent(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;
    fs::rename(from, to, ec);
    return !ec;
}

/// "<path>.corrupt", or the first of "<path>.corrupt.2", ".3"... that is
/// free, so an earlier copy of a damaged store is never overwritten.
std::string freeAsideName(const std::string& path) {
    std::error_code ec;
    std::string name = path + ".corrupt";
    // Looks at the link itself rather than its target, so a dangling symlink also counts as a
    // taken name. With "a.db.corrupt" and "a.db.corrupt.2" present, the loop stops at
    // "a.db.corrupt.3".
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)) && n < 100000; ++n)
        name = path + ".corrupt." + std::to_string(n);
    return name;
}

/// Moves the store file and its journals to a free ".corrupt" name; the WAL
/// index is dropped (rebuilt on open). Answers the name, empty on failure.
std::string moveStoreAside(const std::string& path) {
    const std::string aside = freeAsideName(path);
    // The main file goes first: if it can't be moved, the journals are still beside it and the
    // store is left as it was. The journals take the same new base name, because SQLite finds them
    // by appending "-wal" or "-journal" to the database name.
    if (!moveAsideIfPresent(path, aside)) return {};
    moveAsideIfPresent(path + "-wal", aside + "-wal");
    moveAsideIfPresent(path + "-journal", aside + "-journal");
    std::error_code ec;
    fs::remove(path + "-shm", ec);
    return aside;
}

/// One row read back from a damaged table, with its value's storage type.
struct SalvagedRow {
    int kind = 0;
    int type = SQLITE_NULL;
    long long number = 0;
    std::vector<uint8_t> bytes;
};

/// Every row a full scan of the table can read, without the key index:
/// forwards until the first damaged page, then backwards from the end.
std::map<std::string, SalvagedRow> salvageRows(sqlite3* db) {
    // Keyed by name, so a row met by both scans is kept once, and emplace lets the first reading
    // win. If rows 5 and 6 of 10 sit on a damaged page, the forward scan yields 1 to 4, the
    // backward one 10 to 7, and only 5 and 6 are lost.
    std::map<std::string, SalvagedRow> rows;
    for (const char* sql : {"SELECT key, kind, value FROM kv NOT INDEXED ORDER BY rowid",
                            "SELECT key, kind, value FROM kv NOT INDEXED ORDER BY rowid DESC"}) {
        sqlite3_stmt* scan = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &scan, nullptr) != SQLITE_OK) {
            sqlite3_finalize(scan);
            continue;
        }
        // An error ends the loop just as the end of the table does, so whatever was read before
        // the damage is kept.
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
            if (!key) continue;
            SalvagedRow row;
            row.kind = sqlite3_column_int(scan, 1);
            row.type = sqlite3_column_type(scan, 2);
            if (row.type == SQLITE_INTEGER) {
                row.number = sqlite3_column_int64(scan, 2);
            } else if (row.type == SQLITE_BLOB) {
                const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(scan, 2));
                const int size = sqlite3_column_bytes(scan, 2);
                // The column pointer is valid only until the next step, hence the copy. A
                // zero-length blob leaves `bytes` empty and is still kept as a row.
                if (bytes && size > 0) row.bytes.assign(bytes, bytes + size);
            } else {
                // Values are written only as integers or blobs, so a row of another storage type
                // is dropped rather than carried into the rebuilt table.
                continue;
            }
            rows.emplace(key, std::move(row));
        }
        sqlite3_finalize(scan);
    }
    return rows;
}

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    std::unique_ptr<KeyValueStore>& store = instanceSlot();
    if (!store) store = std::make_unique<KeyValueStore>();
    // A store that was never opened, or was closed, falls back to memory here, so callers can read
    // and write at once, but those values vanish with the store.
    if (!store->isOpen()) store->openInMemory();
    return *store;
}

// Replacing the instance destroys the previous store, so references obtained earlier from
// getInstance() must no longer be used. Passing null makes the next getInstance() create a fresh
// one.
void KeyValueStore::setInstance(std::unique_ptr<KeyValueStore> store) {
    std::lock_guard<std::mutex> lock(instanceMutex());
    instanceSlot() = std::move(store);
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::openInMemory() { return open(kMemoryPath); }

bool KeyValueStore::open(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    closeLocked();
    // Allows at most three rebuilds per open(), so a disk that keeps damaging the file can't cause
    // endless rebuilding. healLocked() reopens through openAndPrepare(), which leaves this count
    // alone.
    healsLeft_ = 3;
    if (path.empty()) {
        logError("settings store: empty file name");
        return false;
    }

    SetupResult result = openAndPrepare(path);
    // Only damaged contents lead to a move. Other failures, such as a missing folder or a lock
    // held elsewhere, leave the file in place.
    if (result == SetupResult::NotADatabase && path != kMemoryPath) {
        closeLocked();
        // Keep the unreadable file for inspection instead of overwriting it,
        // together with its journals so they are not replayed into the new store.
        const std::string aside = moveStoreAside(path);
        if (aside.empty()) {
            logError("settings store '%s' is not a readable database and cannot be moved aside; not opened",
                     path.c_str());
            return false;
        }
        logError("settings store '%s' is not a readable database; moved it to '%s' and starting empty", path.c_str(),
                 aside.c_str());
        result = openAndPrepare(path);
    }
    if (result != SetupResult::Ok) {
        // openAndPrepare() can fail with the connection and some statements already set. Closing
        // here keeps the rule other methods rely on: when db_ is set, all three statements are
        // prepared.
        closeLocked();
        return false;
    }
    return true;
}

KeyValueStore::SetupResult KeyValueStore::openAndPrepare(const std::string& path) {
    // Set before opening so that reportError() can name the file even when the open fails.
    path_ = path;
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // SQLite usually hands back a connection even on failure, which is where reportError() gets
    // its message; the caller must still close it.
    if (rc != SQLITE_OK) {
        reportError("cannot open");
        return SetupResult::Failed;
    }
    // Another connection may briefly hold the write lock (e.g. a checkpoint).
    sqlite3_busy_timeout(db_, 2000);

    auto fail = [&](const char* what, int code) {
        reportError(what);
        return isNotADatabase(code) ? SetupResult::NotADatabase : SetupResult::Failed;
    };

    // SQLite reads the file lazily, so a file that isn't a database typically passes the open
    // above and is first noticed here. The table must also exist before the statements below can
    // be prepared against it.
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail("cannot create table", rc);

    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    rc = sqlite3_prepare_v3(db_, kSelect, -1, flags, &selectStatement_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kUpsert, -1, flags, &upsertStatement_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kDelete, -1, flags, &deleteStatement_, nullptr);
    if (rc != SQLITE_OK) return fail("cannot prepare statements", rc);

    // Only now switch the journal mode, so a file refused above is left untouched.
    if (path != kMemoryPath) {
        // WAL keeps every committed transaction readable by other connections
        // and after a crash; FULL sync makes each commit durable.
        sqlite3_stmt* pragma = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &pragma, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(pragma);
        if (rc == SQLITE_ROW) {
            const unsigned char* mode = sqlite3_column_text(pragma, 0);
            const std::string modeName = mode ? reinterpret_cast<const char*>(mode) : "";
            if (modeName != "wal")
                logError("settings store '%s': journal mode is '%s', not WAL", path.c_str(),
                         modeName.c_str());
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(pragma);
        if (rc != SQLITE_OK) return fail("cannot set journal mode", rc);

        rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail("cannot set synchronous mode", rc);
    }
    return SetupResult::Ok;
}

void KeyValueStore::close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    closeLocked();
}

void KeyValueStore::closeLocked() {
    // Statements must be finalized before the connection: sqlite3_close() refuses to close while
    // any remain. Finalizing null does nothing, so a partly opened or already closed store passes
    // through here too.
    for (sqlite3_stmt** statement : {&selectStatement_, &upsertStatement_, &deleteStatement_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

bool KeyValueStore::isOpen() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return db_ != nullptr;
}

void KeyValueStore::reportError(const char* what) const {
    logError("settings store '%s': %s: %s", path_.c_str(), what,
             db_ ? sqlite3_errmsg(db_) : "out of memory");
    // This flag is how a failure deep inside an operation reaches healing(). The error code
    // belongs to the latest SQLite call on the connection, so report right after the call that
    // failed.
    if (db_ && isNotADatabase(sqlite3_extended_errcode(db_))) corruptionSeen_ = true;
}

// Runs `op` under the caller's lock and, if it met corruption, rebuilds the store and runs it once
// more, returning the second result. `op` must therefore bear being repeated; for transaction()
// that includes the caller's `writes`. Any StatementScope must live inside `op`, so that it has
// ended before the rebuild finalizes the statements.
template <typename Op>
auto KeyValueStore::healing(Op op) -> decltype(op()) {
    // Cleared only at the outermost level. A nested call leaves the flag standing, so corruption
    // met in the middle of a transaction is still known when the transaction ends.
    if (transactionDepth_ == 0) corruptionSeen_ = false;
    auto result = op();
    // Inside a transaction the outermost call heals, after its rollback.
    if (corruptionSeen_ && transactionDepth_ == 0 && db_ && path_ != kMemoryPath && healsLeft_ > 0) {
        corruptionSeen_ = false;
        --healsLeft_;
        if (healLocked()) result = op();
    }
    return result;
}

bool KeyValueStore::healLocked() {
    // Copied because closeLocked() clears path_. The rows are likewise read before closing, while
    // the damaged file is still open.
    const std::string path = path_;
    const std::map<std::string, SalvagedRow> rows = salvageRows(db_);
    closeLocked();
    const std::string aside = moveStoreAside(path);
    bool persistent = !aside.empty() && openAndPrepare(path) == SetupResult::Ok;
    if (!persistent) {
        closeLocked();
        // With no usable file the salvaged rows go to memory. path_ is then the memory name, so
        // healing() won't try to rebuild this store again.
        if (openAndPrepare(kMemoryPath) != SetupResult::Ok) {
            closeLocked();
            logError("settings store '%s' is damaged and cannot be rebuilt; nothing is open", path.c_str());
            return false;
        }
    }
    size_t kept = 0;
    // One transaction for all rows avoids a disk sync per row. A row that fails to insert is just
    // not counted, and the others still go in.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, row] : rows) {
        StatementScope scope{upsertStatement_};
        bindKey(upsertStatement_, key);
        sqlite3_bind_int(upsertStatement_, 2, row.kind);
        if (row.type == SQLITE_INTEGER)
            sqlite3_bind_int64(upsertStatement_, 3, row.number);
        else if (row.bytes.empty())
            sqlite3_bind_zeroblob(upsertStatement_, 3, 0);
        else
            sqlite3_bind_blob64(upsertStatement_, 3, row.bytes.data(), row.bytes.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(upsertStatement_) == SQLITE_DONE) ++kept;
    }
    const bool committed = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // A failed COMMIT may leave the transaction open, which would make the next BEGIN fail;
    // autocommit being off shows that it is still open.
    if (!committed && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (persistent)
        logError(
            "settings store '%s' was damaged: moved it to '%s' and rebuilt it with the %zu values a full scan "
            "could read",
            path.c_str(), aside.c_str(), committed ? kept : size_t{0});
    else
        logError(
            "settings store '%s' is damaged and cannot be replaced; %zu values recovered into memory, "
            "progress of this run is not kept",
            path.c_str(), committed ? kept : size_t{0});
    // True means that a store is open, be it on disk or in memory, so healing() can repeat the
    // operation on it.
    return true;
}

bool KeyValueStore::ensureOpen(const char* caller) const {
    if (db_) return true;
    logError("settings store: %s called while no store is open", caller);
    return false;
}

// False covers a missing key, a value of another kind and a read error alike, and `out` is then
// untouched. Bool and Integer are interchangeable: a stored 5 reads as true, and a stored true
// reads as 1.
bool KeyValueStore::readNumber(const std::string& key, const char* caller, long long& out) {
    if (!ensureOpen(caller)) return false;
    StatementScope scope{selectStatement_};
    bindKey(selectStatement_, key);
    const int rc = sqlite3_step(selectStatement_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        reportError(caller);
        return false;
    }
    const auto kind = static_cast<Kind>(sqlite3_column_int(selectStatement_, 0));
    if (kind != Kind::Bool && kind != Kind::Integer) return false;
    if (sqlite3_column_type(selectStatement_, 1) != SQLITE_INTEGER) return false;
    // Columns count from 0 while bound parameters count from 1, so the value is column 1 here but
    // parameter 3 in the upsert.
    out = sqlite3_column_int64(selectStatement_, 1);
    return true;
}

bool KeyValueStore::stepWrite(sqlite3_stmt* statement, const std::string& key, const char* what) {
    // After a failed write SQLite may already have rolled the transaction
    // back; a later write would then commit on its own and tear the save.
    if (transactionDepth_ > 0 && transactionFailed_) return false;
    bool ok = true;
    // The hook sees the key before the step runs. When it answers false the statement isn't
    // executed, and the failure is handled like a real one.
    if (faultHook_ && !faultHook_(key)) {
        logError("settings store '%s': %s '%s': injected I/O error", path_.c_str(), what, key.c_str());
        ok = false;
    } else if (sqlite3_step(statement) != SQLITE_DONE) {
        reportError(what);
        ok = false;
    }
    // Stays set until the outermost transaction ends, so one failed write fails the whole group
    // even if the callback ignores the result.
    if (!ok && transactionDepth_ > 0) transactionFailed_ = true;
    return ok;
}

bool KeyValueStore::writeNumber(const std::string& key, Kind kind, long long value) {
    StatementScope scope{upsertStatement_};
    bindKey(upsertStatement_, key);
    sqlite3_bind_int(upsertStatement_, 2, static_cast<int>(kind));
    sqlite3_bind_int64(upsertStatement_, 3, value);
    return stepWrite(upsertStatement_, key, "cannot store value");
}

bool KeyValueStore::transaction(const std::function<void()>& writes) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> bool {
        if (!ensureOpen("transaction")) return false;
        // A nested call joins the running transaction instead of starting one. Its true only means
        // that nothing has failed so far; the outermost call decides whether the values are kept,
        // and a failure in here undoes the outer writes too.
        if (transactionDepth_ > 0) {
            ++transactionDepth_;
            writes();
            --transactionDepth_;
            return !transactionFailed_;
        }
        // IMMEDIATE takes the write lock up front, so a competing writer is noticed before
        // `writes` has run rather than halfway through it.
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            reportError("cannot begin a transaction; nothing saved");
            return false;
        }
        transactionDepth_ = 1;
        transactionFailed_ = false;
        writes();
        // Back to 0 before the commit, so that healing() sees the outermost level once this body
        // returns and may rebuild.
        transactionDepth_ = 0;
        bool ok = !transactionFailed_;
        if (ok && faultHook_ && !faultHook_("COMMIT")) {
            logError("settings store '%s': commit: injected I/O error", path_.c_str());
            ok = false;
        }
        if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            reportError("cannot commit");
            ok = false;
        }
        if (!ok) {
            // SQLite rolls back by itself after some errors, and a second ROLLBACK would then be
            // an error. Autocommit is off only while a transaction is still open.
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            logError("settings store '%s': a save of several values failed; the values from before are kept",
                     path_.c_str());
        }
        transactionFailed_ = false;
        return ok;
    });
}

void KeyValueStore::setWriteFaultHook(std::function<bool(const std::string& step)> hook) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    faultHook_ = std::move(hook);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> bool {
        long long value = 0;
        // Any nonzero number counts as true; the default stands in for a missing key, a Data value
        // and a failed read.
        return readNumber(key, "getBoolForKey", value) ? value != 0 : defaultValue;
    });
}

bool KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing(
        [&]() -> bool { return ensureOpen("setBoolForKey") && writeNumber(key, Kind::Bool, value ? 1 : 0); });
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> int {
        long long value = 0;
        if (!readNumber(key, "getIntegerForKey", value)) return defaultValue;
        // Only this class writes the table, but a hand-edited file may hold wider numbers.
        if (value > INT_MAX) return INT_MAX;
        // Clamping keeps the sign and avoids wrapping: 3000000000 reads as 2147483647 and
        // -3000000000 as -2147483648.
        if (value < INT_MIN) return INT_MIN;
        return static_cast<int>(value);
    });
}

bool KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> bool { return ensureOpen("setIntegerForKey") && writeNumber(key, Kind::Integer, value); });
}

// An empty result can mean a missing key, another kind, an error or stored empty data. hasKey()
// tells a stored empty value from a missing key.
std::vector<uint8_t> KeyValueStore::getDataForKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> std::vector<uint8_t> {
        if (!ensureOpen("getDataForKey")) return {};
        StatementScope scope{selectStatement_};
        bindKey(selectStatement_, key);
        const int rc = sqlite3_step(selectStatement_);
        if (rc == SQLITE_DONE) return {};
        if (rc != SQLITE_ROW) {
            reportError("getDataForKey");
            return {};
        }
        if (static_cast<Kind>(sqlite3_column_int(selectStatement_, 0)) != Kind::Data) return {};
        if (sqlite3_column_type(selectStatement_, 1) != SQLITE_BLOB) return {};
        // A zero-length blob comes back as a null pointer.
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(selectStatement_, 1));
        const int size = sqlite3_column_bytes(selectStatement_, 1);
        if (!bytes || size <= 0) return {};
        // Copies the bytes out before the scope resets the statement, which would invalidate the
        // pointer.
        return std::vector<uint8_t>(bytes, bytes + size);
    });
}

bool KeyValueStore::setDataForKey(const std::string& key, const std::vector<uint8_t>& bytes) {
    return setDataForKey(key, bytes.data(), bytes.size());
}

bool KeyValueStore::setDataForKey(const std::string& key, const void* data, size_t size) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> bool {
        if (!ensureOpen("setDataForKey")) return false;
        if (!data && size > 0) {
            logError("settings store: setDataForKey('%s') given no data for %zu bytes; ignored", key.c_str(), size);
            // stepWrite() is never reached on this path, so the failure is recorded here;
            // otherwise the surrounding transaction would commit without this value.
            if (transactionDepth_ > 0) transactionFailed_ = true;
            return false;
        }
        StatementScope scope{upsertStatement_};
        bindKey(upsertStatement_, key);
        sqlite3_bind_int(upsertStatement_, 2, static_cast<int>(Kind::Data));
        // Binding a null pointer would store NULL, so empty data is bound as a zero-length blob.
        if (size == 0)
            sqlite3_bind_zeroblob(upsertStatement_, 3, 0);
        else
            sqlite3_bind_blob64(upsertStatement_, 3, data, size, SQLITE_TRANSIENT);
        return stepWrite(upsertStatement_, key, "cannot store data");
    });
}

// Checks only that a row exists, whatever its kind, so a true here doesn't promise that a
// particular getter will return the stored value. A read error also answers false.
bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> bool {
        if (!ensureOpen("hasKey")) return false;
        StatementScope scope{selectStatement_};
        bindKey(selectStatement_, key);
        const int rc = sqlite3_step(selectStatement_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportError("hasKey");
        return rc == SQLITE_ROW;
    });
}

bool KeyValueStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return healing([&]() -> bool {
        if (!ensureOpen("deleteValueForKey")) return false;
        StatementScope scope{deleteStatement_};
        bindKey(deleteStatement_, key);
        // A DELETE that matches no row still completes normally, so deleting a missing key answers
        // true.
        return stepWrite(deleteStatement_, key, "cannot delete value");
    });
}

}  // namespace engine
