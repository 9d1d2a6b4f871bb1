/*
 * Launches the game through the shell, turns its step trace into save boundaries and reads the
 * SQLite store it leaves into a map that can be compared with ==. A kill test picks its steps from
 * readStepTrace and saveStarts, calls runGame, then takes the rows apart with valueOf and
 * decodeInts. expectCleanRestart reads the error output that runGame put beside the same data
 * folder, so it has to follow a run on that folder.
 */
#include "kill/KillSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace killtest {

int runGame(const fs::path& cwd, const fs::path& data, const std::string& script, const std::string& env,
            const std::string& options) {
    // exec puts the game in the shell's place, so a SIGKILL shows up in the wait status as a
    // signal; a shell left waiting in between would turn it into an ordinary exit code. The output
    // files lie next to the data folder, not inside it.
    const std::string cmd = "cd '" + cwd.string() + "' && " + env + " exec '" + TESSARINE_EXE + "' --headless " +
                            options + " --data '" + data.string() + "' --script " + script + " > '" + data.string() +
                            ".out' 2> '" + data.string() + ".err'";
    return std::system(cmd.c_str());
}

std::vector<Step> readStepTrace(const fs::path& trace) {
    std::vector<Step> steps;
    std::ifstream in(trace);
    Step step;
    std::string flag;
    while (in >> step.number >> step.name >> flag) {
        step.inTransaction = flag == "T";
        steps.push_back(step);
    }
    return steps;
}

std::vector<long> saveStarts(const std::vector<Step>& steps) {
    // Indexed by step number, which counts from 1, hence the extra slot; the numbers must stay
    // within 1 to steps.size().
    std::vector<long> start(steps.size() + 1, 0);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A step carries on a save when the one before it was in a transaction and was not its
        // COMMIT. A lone write 1, writes 2 and 3 in a transaction, its COMMIT 4 and a write 5 give
        // the starts 1, 2, 2, 2, 5.
        const bool continues = i > 0 && steps[i - 1].inTransaction && steps[i - 1].name != "COMMIT";
        start[steps[i].number] = continues ? start[steps[i - 1].number] : steps[i].number;
    }
    return start;
}

Snapshot readStore(const fs::path& data) {
    Snapshot rows;
    const std::string file = (data / "tessarine.sqlite").string();
    if (!fs::exists(file)) return rows;
    sqlite3* db = nullptr;
    // Opened for writing so that SQLite can recover from a journal a killed run left behind, and
    // without the create flag.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << file;
    sqlite3_stmt* check = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    EXPECT_STREQ(verdict ? reinterpret_cast<const char*>(verdict) : "", "ok");
    sqlite3_finalize(check);
    sqlite3_stmt* all = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &all, nullptr), SQLITE_OK);
    while (sqlite3_step(all) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        // The kind goes in front so that two snapshots also differ when just the kind of a row
        // changed.
        std::string value = std::to_string(sqlite3_column_int(all, 1)) + ":";
        if (sqlite3_column_type(all, 2) == SQLITE_BLOB)
            value.append(static_cast<const char*>(sqlite3_column_blob(all, 2)),
                         static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
        else
            value += std::to_string(sqlite3_column_int64(all, 2));
        rows[key] = value;
    }
    sqlite3_finalize(all);
    sqlite3_close(db);
    return rows;
}

std::string valueOf(const Snapshot& rows, const std::string& key) {
    auto it = rows.find(key);
    if (it == rows.end()) return {};
    // Cuts at the first colon, which ends the numeric kind; colons inside a blob stay in the
    // value.
    return it->second.substr(it->second.find(':') + 1);
}

std::vector<int32_t> decodeInts(const std::string& bytes) {
    // Bytes beyond a multiple of 4 are dropped: 76 and 78 bytes both give 19 fields, so an exact
    // length has to be checked on the bytes.
    std::vector<int32_t> out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        uint32_t u = 0;
        // Starts at the highest byte: 55 00 00 00 in hex gives 85, and four FF bytes give -1. The
        // uint8_t cast keeps a negative char from spreading its sign over the other bytes.
        for (int b = 3; b >= 0; --b) u = u << 8 | static_cast<uint8_t>(bytes[4 * i + b]);
        out[i] = static_cast<int32_t>(u);
    }
    return out;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void expectCleanRestart(const fs::path& data, int status) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "restart status " << status;
    // Each run overwrites this file, so it holds the messages of the latest run.
    const std::string errText = readFile(data.string() + ".err");
    EXPECT_EQ(errText.find("settings store"), std::string::npos) << errText;
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
}

}  // namespace killtest
