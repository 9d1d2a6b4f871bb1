// A story level played headless to a win (test level 1, won with its first
// shot, then back to the map so its coins and heart are credited) is killed
// with SIGKILL before one step of its store (a write or a commit) after
// another, then started again on the same data folder. After every kill: the
// store opens and passes SQLite's integrity check, "playermiscdata" decodes
// and its fields lie in range, a kill inside one save leaves the same store
// as a kill just before it, and the story progress never goes backwards
// (stars, play level, coins); the hearts only move as the rules say: the
// level's heart is taken once and given back once, on leaving the success
// popup. TESSARINE_KILL_ALL=1 kills at every step instead of a spread sample.
#include "flows/StoryFlowSupport.h"
#include "kill/KillSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace killtest;

/// What the story run has saved so far.
struct Progress {
    int star1 = -1;  // -1: nothing stored
    int playLevel = 1;
    int coins = 0;
    int energy = 5;
};

class StoryKillTest : public flows::StoryFlowTest {
protected:
    void SetUp() override {
        flows::StoryFlowTest::SetUp();
        // Five hearts, no coins, level 1 open; the store is copied into
        // every run's own data folder.
        seedPlayer(5, 0, 0, 1);
        options = "--size 90x160 " + testLevelOptions();
        // Title, map (the daily bonus closed), level 1, start, the tutorial
        // card, one shot that wins, the success popup, back to the map.
        std::ofstream(dir / "play.txt") << "wait 4\ntap-node btnstory\nwait 3\ntap-node Button_close\nwait 2\n"
                                           "tap-node 1\nwait 2\ntap-node retrybtn\nwait 3\n"
                                           "expect-node guide_text\ntap 360 640\nwait 4\n"
                                           "press 360 800\nmove 360 800\nrelease 360 800\n"
                                           "wait 10\nexpect-node nextlevelbtn\ntap-node nextlevelbtn\n"
                                           "wait 4\nexpect-node selectmenu\nquit\n";
        std::ofstream(dir / "restart.txt") << "wait 3\nquit\n";
    }

    /// Runs the game on its own copy of the seeded store in `data` (unless the
    /// folder exists), with `env` before it; answers the raw wait status.
    int runStory(const fs::path& data, const std::string& script, const std::string& env) {
        if (!fs::exists(data)) {
            fs::create_directories(data);
            fs::copy_file(storePath(), data / "tessarine.sqlite");
        }
        return runGame(dir, data, script, env, options);
    }

    std::vector<Step> referenceSteps() {
        const fs::path trace = dir / "trace.txt";
        const int status = runStory(dir / "reference", "play.txt", "TESSARINE_STEP_TRACE='" + trace.string() + "'");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                                    << readFile(dir / "reference.err");
        return readStepTrace(trace);
    }

    /// The store of `data`, which always has one (the seeded player).
    static Snapshot snapshot(const fs::path& data) {
        EXPECT_TRUE(fs::exists(data / "tessarine.sqlite")) << data;
        return readStore(data);
    }

    /// The record decodes and lies in range; answers the progress it holds.
    static Progress expectValidProgress(const Snapshot& rows) {
        Progress p;
        const std::string misc = valueOf(rows, "playermiscdata");
        EXPECT_EQ(misc.size(), 76u) << "the seeded player record is always there, whole";
        const std::vector<int32_t> r = decodeInts(misc);
        if (r.size() == 19) {
            EXPECT_TRUE(r[0] >= 0 && r[0] <= 5) << "hearts " << r[0];
            EXPECT_TRUE(r[1] >= 0 && r[1] <= 999999999) << "coins " << r[1];
            for (int i = 7; i < 10; ++i) EXPECT_GE(r[i], 1) << "entity level " << i;
            EXPECT_TRUE(r[14] >= 0 && r[14] <= 1200) << "next heart countdown " << r[14];
            EXPECT_TRUE(r[15] >= 0 && r[15] <= (5 - r[0]) * 1200) << "full hearts countdown " << r[15];
            if (r[0] < 5) {
                EXPECT_GT(r[14], 0) << "a missing heart is on its way";
                EXPECT_EQ(static_cast<long long>(r[16]) - r[17], r[15]) << "full time = save time + countdown";
            }
            EXPECT_TRUE(r[18] >= 1 && r[18] <= 300) << "play level " << r[18];
            p.energy = r[0];
            p.coins = r[1];
            p.playLevel = r[18];
        }
        if (rows.count("star1")) {
            p.star1 = std::atoi(valueOf(rows, "star1").c_str());
            EXPECT_TRUE(p.star1 >= 0 && p.star1 <= 2) << "stars of level 1 " << p.star1;
        }
        return p;
    }

    std::string options;
};

TEST_F(StoryKillTest, EveryKillKeepsTheStoryProgressSavedBeforeIt) {
    const std::vector<Step> steps = referenceSteps();
    ASSERT_GT(steps.size(), 4u) << "the story run saved too little to test";
    {
        // The reference run won level 1 with three stars and came back to the map.
        const Progress end = expectValidProgress(snapshot(dir / "reference"));
        EXPECT_EQ(end.star1, 2);
        EXPECT_EQ(end.playLevel, 2);
        EXPECT_EQ(end.coins, 3) << "three stars' coins";
        EXPECT_EQ(end.energy, 5) << "level 1's heart came back";
    }

    // The first step of the save each step belongs to.
    const std::vector<long> saveStart = saveStarts(steps);
    // A sample in CI: every step of about four saves spread over the run,
    // and of the last save (whose kills see the heart given back).
    const bool all = std::getenv("TESSARINE_KILL_ALL") != nullptr;
    std::vector<long> firsts;
    for (const Step& s : steps)
        if (saveStart[s.number] == s.number) firsts.push_back(s.number);
    const std::size_t every = all ? 1 : std::max<std::size_t>(1, firsts.size() / 4);
    std::vector<long> points;
    for (const Step& s : steps) {
        const std::size_t save = static_cast<std::size_t>(
            std::lower_bound(firsts.begin(), firsts.end(), saveStart[s.number]) - firsts.begin());
        if (save % every == 0 || save + 1 == firsts.size()) points.push_back(s.number);
    }

    std::map<long, Snapshot> seen;
    Progress before;  // the seeded player
    int heartsTaken = 0, heartsBack = 0, kills = 0, restarts = 0;
    for (long n : points) {
        SCOPED_TRACE("killed before step " + std::to_string(n) + " (" + steps[n - 1].name + ")");
        const fs::path data = dir / ("kill-" + std::to_string(n));
        const int status = runStory(data, "play.txt", "TESSARINE_KILL_AT_STEP=" + std::to_string(n));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++kills;
        const Snapshot rows = snapshot(data);
        const Progress now = expectValidProgress(rows);
        seen[n] = rows;
        if (saveStart[n] != n && seen.count(saveStart[n])) {
            EXPECT_EQ(rows, seen[saveStart[n]]) << "a save of several values was torn";
        }
        EXPECT_GE(now.star1, before.star1) << "stars of level 1";
        EXPECT_GE(now.playLevel, before.playLevel) << "play level";
        EXPECT_GE(now.coins, before.coins) << "coins";
        // Hearts: 5, then 4 once the level took its heart, then 5 again once
        // the success popup was left; never anything else.
        if (now.energy < before.energy) {
            ++heartsTaken;
            EXPECT_EQ(now.energy, 4) << "the level takes one heart";
            EXPECT_EQ(before.star1, -1) << "the heart is taken before the level is won";
        }
        if (now.energy > before.energy) {
            ++heartsBack;
            EXPECT_EQ(now.energy, 5) << "one heart given back";
            EXPECT_EQ(now.star1, 2) << "the heart comes back after the win";
        }
        EXPECT_LE(heartsTaken, 1) << "the level's heart was taken twice";
        EXPECT_LE(heartsBack, 1) << "a heart was given back twice";
        before = now;

        // The next launch on the same folder starts cleanly and keeps it.
        const int again = runStory(data, "restart.txt", "");
        expectCleanRestart(data, again);
        const Progress restarted = expectValidProgress(snapshot(data));
        EXPECT_GE(restarted.star1, now.star1);
        EXPECT_GE(restarted.playLevel, now.playLevel);
        EXPECT_GE(restarted.coins, now.coins);
        ++restarts;
        fs::remove_all(data);
    }
    // The sample saw the whole story: the heart taken, the win saved, the
    // heart given back.
    EXPECT_EQ(before.star1, 2);
    EXPECT_EQ(before.playLevel, 2);
    EXPECT_EQ(heartsTaken, 1);
    RecordProperty("steps", static_cast<int>(steps.size()));
    RecordProperty("kills", kills);
    std::printf("story kill test: %zu store steps, %d kills, %d clean restarts\n", steps.size(), kills, restarts);
}

}  // namespace
