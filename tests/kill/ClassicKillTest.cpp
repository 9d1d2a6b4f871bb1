// A classic game played headless is killed with SIGKILL before one step of
// its store (a write or a commit) after another, then started again on the
// same data folder. After every kill: the store opens and passes SQLite's
// integrity check, every record decodes and lies in range, the classic
// record and board are a pair saved together (a kill anywhere inside one
// save leaves the same store as a kill just before it), and nothing saved
// earlier is lost (the best score, coins and play level never go backwards).
// TESSARINE_KILL_ALL=1 kills at every step instead of every third save.
#include "kill/KillSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace killtest;

namespace {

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

    int run(const fs::path& data, const std::string& script, const std::string& env) {
        return runGame(root, data, script, env, "--size 180x320 --seed 11");
    }

    std::vector<Step> referenceSteps() {
        const fs::path data = root / "reference";
        const fs::path trace = root / "trace.txt";
        const int status = run(data, "play.txt", "TESSARINE_STEP_TRACE='" + trace.string() + "'");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return readStepTrace(trace);
    }

    /// Every record decodes and lies in range.
    static void expectValidRecords(const Snapshot& rows) {
        const bool hasRecord = rows.count("playerdata") > 0, hasBoard = rows.count("bubbledata") > 0;
        EXPECT_EQ(hasRecord, hasBoard) << "the record and the board are saved together";
        if (hasRecord) {
            const std::vector<int32_t> r = decodeInts(valueOf(rows, "playerdata"));
            ASSERT_EQ(r.size(), 12u);
            EXPECT_TRUE(r[0] >= 0 && r[0] <= 999999999) << "score " << r[0];
            EXPECT_TRUE(r[1] >= r[0] || r[1] >= 0) << "best " << r[1];
            EXPECT_TRUE(r[2] == 0 || r[2] == 1) << "row parity " << r[2];
            EXPECT_TRUE(r[3] >= 0 && r[3] <= 5) << "misses left " << r[3];
            EXPECT_TRUE(r[4] >= 0 && r[4] <= 7 && r[5] >= 0 && r[5] <= 7) << "queue " << r[4] << "," << r[5];
            EXPECT_TRUE(r[6] >= 0 && r[6] <= 5) << "row interval " << r[6];
        }
        if (hasBoard) {
            const std::vector<int32_t> cells = decodeInts(valueOf(rows, "bubbledata"));
            ASSERT_EQ(cells.size(), 154u);
            for (int32_t cell : cells) EXPECT_TRUE(cell >= -1 && cell <= 51) << "cell " << cell;
        }
        if (rows.count("playermiscdata")) {
            EXPECT_EQ(valueOf(rows, "playermiscdata").size(), 76u);
        }
    }

    /// Values that only grow while this script plays: best score, coins, play level.
    static std::vector<int32_t> progressOf(const Snapshot& rows) {
        std::vector<int32_t> record = decodeInts(valueOf(rows, "playerdata"));
        std::vector<int32_t> misc = decodeInts(valueOf(rows, "playermiscdata"));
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
    const std::vector<long> saveStart = saveStarts(steps);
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
        const Snapshot rows = readStore(data);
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
        expectCleanRestart(data, again);
        ++restarts;
        fs::remove_all(data);
    }
    RecordProperty("steps", static_cast<int>(steps.size()));
    RecordProperty("kills", kills);
    std::printf("kill test: %zu store steps, %d kills, %d clean restarts\n", steps.size(), kills, restarts);
}

}  // namespace
