// A classic game played headless is killed with SIGKILL before one step of
// its store (a write or a commit) after another, then started again on the
// same data folder. After every kill: the store opens and passes SQLite's
// integrity check, every record decodes and lies in range, the classic
// record and board are a pair saved together (a kill anywhere inside one
// save leaves the same store as a kill just before it), and nothing saved
// earlier is lost (the best score, coins and play level never go backwards).
// TESSARINE_KILL_ALL=1 kills at every step instead of every third save.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// One step of the store in the reference run.
struct Step {
    long number = 0;
    std::string name;
    bool inTransaction = false;
};

/// Every row of a store, as text (kind and value).
using Snapshot = std::map<std::string, std::string>;

std::vector<int32_t> decodeInts(const std::string& bytes) {
    std::vector<int32_t> out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        uint32_t u = 0;
        for (int b = 3; b >= 0; --b) u = u << 8 | static_cast<uint8_t>(bytes[4 * i + b]);
        out[i] = static_cast<int32_t>(u);
    }
    return out;
}

class ClassicKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tessarine-kill-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        std::ostringstream s;
        s << "wait 3\ntap-node btnclassic\nwait 2\n";
        for (int i = 0; i < 14; ++i) s << "tap " << 300 + (i % 4) * 40 << " 700\nwait 1\n";
        s << "background\nforeground\ntap-node btnpause\nwait 0.5\nquit\n";
        std::ofstream(root / "play.txt") << s.str();
        std::ofstream(root / "restart.txt") << "wait 3\nquit\n";
    }
    void TearDown() override {
        if (!std::getenv("TESSARINE_KEEP_FLOW_FILES")) fs::remove_all(root);
    }

    /// Runs the game with `env` before it; answers the raw wait status.
    int run(const fs::path& data, const std::string& script, const std::string& env) {
        const std::string cmd = "cd '" + root.string() + "' && " + env + " exec '" + TESSARINE_EXE +
                                "' --headless --size 180x320 --seed 11 --data '" + data.string() + "' --script " +
                                script + " > '" + (data.string() + ".out") + "' 2> '" + (data.string() + ".err") + "'";
        return std::system(cmd.c_str());
    }

    std::vector<Step> referenceSteps() {
        const fs::path data = root / "reference";
        const fs::path trace = root / "trace.txt";
        const int status = run(data, "play.txt", "TESSARINE_STEP_TRACE='" + trace.string() + "'");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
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

    /// The store of `data` row by row; also checks that it opens cleanly.
    Snapshot snapshot(const fs::path& data) {
        Snapshot rows;
        const std::string file = (data / "tessarine.sqlite").string();
        if (!fs::exists(file)) return rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        }
        sqlite3_finalize(check);
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &all, nullptr) == SQLITE_OK) {
            while (sqlite3_step(all) == SQLITE_ROW) {
                const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                std::string value = std::to_string(sqlite3_column_int(all, 1)) + ":";
                if (sqlite3_column_type(all, 2) == SQLITE_BLOB)
                    value.append(static_cast<const char*>(sqlite3_column_blob(all, 2)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
                else
                    value += std::to_string(sqlite3_column_int64(all, 2));
                rows[key] = value;
            }
        }
        sqlite3_finalize(all);
        sqlite3_close(db);
        return rows;
    }

    static std::string blobOf(const Snapshot& rows, const std::string& key) {
        auto it = rows.find(key);
        if (it == rows.end()) return {};
        return it->second.substr(it->second.find(':') + 1);
    }

    /// Every record decodes and lies in range.
    static void expectValidRecords(const Snapshot& rows) {
        const bool hasRecord = rows.count("playerdata") > 0, hasBoard = rows.count("bubbledata") > 0;
        EXPECT_EQ(hasRecord, hasBoard) << "the record and the board are saved together";
        if (hasRecord) {
            const std::vector<int32_t> r = decodeInts(blobOf(rows, "playerdata"));
            ASSERT_EQ(r.size(), 12u);
            EXPECT_TRUE(r[0] >= 0 && r[0] <= 999999999) << "score " << r[0];
            EXPECT_TRUE(r[1] >= r[0] || r[1] >= 0) << "best " << r[1];
            EXPECT_TRUE(r[2] == 0 || r[2] == 1) << "row parity " << r[2];
            EXPECT_TRUE(r[3] >= 0 && r[3] <= 5) << "misses left " << r[3];
            EXPECT_TRUE(r[4] >= 0 && r[4] <= 7 && r[5] >= 0 && r[5] <= 7) << "queue " << r[4] << "," << r[5];
            EXPECT_TRUE(r[6] >= 0 && r[6] <= 5) << "row interval " << r[6];
        }
        if (hasBoard) {
            const std::vector<int32_t> cells = decodeInts(blobOf(rows, "bubbledata"));
            ASSERT_EQ(cells.size(), 154u);
            for (int32_t cell : cells) EXPECT_TRUE(cell >= -1 && cell <= 51) << "cell " << cell;
        }
        if (rows.count("playermiscdata")) {
            EXPECT_EQ(blobOf(rows, "playermiscdata").size(), 76u);
        }
    }

    /// Values that only grow while this script plays: best score, coins, play level.
    static std::vector<int32_t> progressOf(const Snapshot& rows) {
        std::vector<int32_t> record = decodeInts(blobOf(rows, "playerdata"));
        std::vector<int32_t> misc = decodeInts(blobOf(rows, "playermiscdata"));
        return {record.size() > 1 ? record[1] : 0, misc.size() > 1 ? misc[1] : 0, misc.size() > 18 ? misc[18] : 0};
    }

    fs::path root;
};

TEST_F(ClassicKillTest, EveryKillLeavesAStoreOfWholeSavesAndLosesNothingSavedBefore) {
    const std::vector<Step> steps = referenceSteps();
    ASSERT_GT(steps.size(), 10u) << "the game saved too little to test";
    bool savedAPair = false;
    for (const Step& s : steps) savedAPair |= s.name == "bubbledata" && s.inTransaction;
    ASSERT_TRUE(savedAPair) << "the classic record and board are saved in one transaction";

    // The first step of the save each step belongs to.
    std::vector<long> saveStart(steps.size() + 1, 0);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool continues = i > 0 && steps[i - 1].inTransaction && steps[i - 1].name != "COMMIT";
        saveStart[steps[i].number] = continues ? saveStart[steps[i - 1].number] : steps[i].number;
    }
    // A sample in CI: every step of every third save.
    const bool all = std::getenv("TESSARINE_KILL_ALL") != nullptr;
    std::vector<long> points;
    int save = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const long n = steps[i].number;
        const bool first = saveStart[n] == n;
        if (first) ++save;
        if (all || save % 3 == 1) points.push_back(n);
    }

    std::map<long, Snapshot> seen;
    std::vector<int32_t> progress{0, 0, 0};
    int kills = 0, restarts = 0;
    for (long n : points) {
        SCOPED_TRACE("killed before step " + std::to_string(n) + " (" + steps[n - 1].name + ")");
        const fs::path data = root / ("kill-" + std::to_string(n));
        const int status = run(data, "play.txt", "TESSARINE_KILL_AT_STEP=" + std::to_string(n));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++kills;
        const Snapshot rows = snapshot(data);
        expectValidRecords(rows);
        seen[n] = rows;
        // Killed inside a save: the store is as it was before that save began.
        if (saveStart[n] != n && seen.count(saveStart[n])) {
            EXPECT_EQ(rows, seen[saveStart[n]]) << "a save of several values was torn";
        }
        const std::vector<int32_t> now = progressOf(rows);
        for (std::size_t k = 0; k < now.size(); ++k) EXPECT_GE(now[k], progress[k]) << "progress value " << k;
        progress = now;

        // The next launch on the same folder starts cleanly and keeps it.
        const int again = run(data, "restart.txt", "");
        EXPECT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << "restart status " << again;
        std::ifstream err(data.string() + ".err");
        const std::string errText((std::istreambuf_iterator<char>(err)), {});
        EXPECT_EQ(errText.find("settings store"), std::string::npos) << errText;
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
        ++restarts;
        fs::remove_all(data);
    }
    RecordProperty("steps", static_cast<int>(steps.size()));
    RecordProperty("kills", kills);
    std::printf("kill test: %zu store steps, %d kills, %d clean restarts\n", steps.size(), kills, restarts);
}

}  // namespace
