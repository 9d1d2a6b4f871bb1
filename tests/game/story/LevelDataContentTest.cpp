// The shipped story levels, read by the real level store from the built
// resources: every listed map loads without a complaint and passes the
// designer's checks together with its "levelconfig.json" entry.
#include "game/bubble/BubbleType.h"
#include "game/content/ContentFixture.h"
#include "game/content/ContentManifest.h"
#include "game/story/LevelData.h"
#include "game/story/LevelDataCheck.h"
#include "game/tables/GuideTemplateManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

using namespace content_check;

namespace {

using ShippedLevels = ContentTest;

TEST_F(ShippedLevels, EveryListedMapLoadsAndPassesTheChecks) {
    // One store serves the whole test. The configuration has to be read before the loop, because
    // checkLevel judges a map together with its entry, while each load replaces the field of the
    // level before.
    LevelData data;
    testing::internal::CaptureStderr();
    data.init();
    const std::string configErrors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(configErrors.empty()) << configErrors;

    std::vector<std::string> faults;
    int maps = 0;
    for (const ManifestEntry& entry : projectManifest().entriesOfKind("level"))
        for (const std::string& name : expandRange(entry.name)) {
            // The length test comes first so that size() - 4 cannot wrap below zero, and it also
            // demands at least one character before the extension: "1.tmx" is the shortest name
            // that passes.
            if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmx") != 0) continue;
            // atoi stops at the dot, so "12.tmx" gives level 12.
            const int level = std::atoi(name.c_str());
            ++maps;
            // Capturing around a single load ties a complaint to its map, and the faults are
            // collected so that one run names every bad level.
            testing::internal::CaptureStderr();
            data.loadLevelData(level);
            const std::string loadErrors = testing::internal::GetCapturedStderr();
            if (!loadErrors.empty()) faults.push_back(name + ": " + loadErrors);
            for (const std::string& line : checkLevel(data, level).lines) faults.push_back(name + ": " + line);
        }
    // Without a lower bound, a manifest that lists no maps would pass with nothing checked.
    EXPECT_GE(maps, 10);
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// Every special kind a level holds is taught by a lesson, and each lesson's
// kinds are met first on the level its tutorial row names.
TEST_F(ShippedLevels, EachSpecialIsFirstMetOnItsLessonsLevel) {
    // The picture is the key that joins a lesson to its tutorial row. A lesson may cover several
    // kinds, such as the colour variants of one special, and then the earliest of them counts.
    struct Lesson {
        const char* picture;
        std::set<int> kinds;
    };
    const Lesson lessons[] = {
        {"guide_bubble_wood.png", {MuTou}},
        {"guide_bubble_bomb.png", {Bomb}},
        {"guide_bubble_ice.png", {BingKuai}},
        {"guide_bubble_lightning.png", {ShanDian}},
        {"guide_bubble_poison.png", {HongSe_Du, ZiSe_Du, ShenLanSe_Du, QianLanSe_Du, LvSe_Du, HuangSe_Du, ChengSe_Du}},
        {"guide_bubble_bonus.png",
         {HongSe_JiaXue, ZiSe_JiaXue, ShenLanSe_JiaXue, QianLanSe_JiaXue, LvSe_JiaXue, HuangSe_JiaXue, ChengSe_JiaXue}},
        {"guide_bubble_stone.png", {ShiTou}},
        {"guide_bubble_halo.png", {Guanghuan}},
        {"guide_bubble_clock.png", {DaoJiShi15, DaoJiShi36}},
        {"guide_bubble_vortex.png", {XuanWo}},
        {"guide_bubble_glass.png", {TouMing}},
        {"guide_bubble_starwood.png", {MuTou_WithStar}},
        {"guide_bubble_fragile.png", {YiSui}},
        {"guide_bubble_changer.png", {HuanCai}},
        {"guide_bubble_starglass.png", {TouMing_WithStar}},
        {"guide_bubble_copier.png", {Fuzhi}},
        {"guide_bubble_starice.png", {BingKuai_WithStar}},
        {"guide_bubble_germ.png", {FenLie}},
        {"guide_bubble_death.png", {Dead}},
        {"guide_bubble_quickclock.png", {DaoJiShi4}},
    };
    GuideTemplateManager guides;
    ASSERT_TRUE(guides.init("Guide.txt"));
    LevelData data;
    // The output of init() is caught only to keep it out of the log; the test above is the one
    // that judges it.
    testing::internal::CaptureStderr();
    data.init();
    testing::internal::GetCapturedStderr();
    // The first level holding each kind beyond the plain and rescue colours.
    std::map<int, int> firstLevel;
    // Levels are loaded in rising order and a kind is entered only once, so the number kept is the
    // lowest level that holds it.
    for (int level = 1; level <= 300; ++level) {
        data.loadLevelData(level);
        for (int row = 0; row < LevelData::kRows; ++row)
            for (int col = 0; col < LevelData::kCols; ++col) {
                const int type = data.getElementData(col, row);
                // This leans on the order of the enumeration: the plain and rescue colours must
                // stay at or below ChengSe_JieJiu, or they would be asked for a lesson too.
                if (type > ChengSe_JieJiu && !firstLevel.count(type)) firstLevel[type] = level;
            }
    }
    std::vector<std::string> faults;
    std::set<int> taught;
    for (const Lesson& lesson : lessons) {
        const GuideTemplate* row = nullptr;
        for (const auto& [id, guide] : guides.templates())
            if (guide->bubbleImage == lesson.picture) row = guide.get();
        if (!row) {
            faults.push_back(std::string(lesson.picture) + ": no tutorial row");
            // Leaving here skips the taught set as well, so if the levels use this lesson's kinds
            // they are reported again by the last loop.
            continue;
        }
        // 0 stands for not met on any level. If two kinds first appear on levels 40 and 35, the
        // result is 35.
        int first = 0;
        for (int kind : lesson.kinds) {
            taught.insert(kind);
            // count() has to come before the index, because operator[] would insert a level 0 for
            // an absent kind and pull the minimum down to 0.
            if (firstLevel.count(kind) && (first == 0 || firstLevel[kind] < first)) first = firstLevel[kind];
        }
        if (first != row->level)
            faults.push_back(std::string(lesson.picture) + ": taught on level " + std::to_string(row->level) +
                             ", first met on level " + std::to_string(first));
    }
    // The opposite direction: a kind found in the levels that no lesson with a tutorial row
    // claims.
    for (const auto& [kind, level] : firstLevel)
        if (!taught.count(kind))
            faults.push_back("kind " + std::to_string(kind) + " (level " + std::to_string(level) + ") has no lesson");
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// The checks themselves, on fields made in memory: each fault is found.
TEST(LevelChecks, FindEachFault) {
    const std::string head =
        "<map width=\"11\" height=\"2\" tilewidth=\"64\" tileheight=\"64\"><layer name=\"bubble\" width=\"11\" "
        "height=\"2\"><data encoding=\"csv\">";
    // The one field without faults: the rescue goal 8 sits in the top row and the two bubbles of
    // row 1 hang below others. The broken fields are small changes of this one, so a case shows
    // its own fault.
    const std::string good = "1,1,8,0,0,0,0,0,0,0,0,\n1,1,0,0,0,0,0,0,0,0,0";
    // Level 1 is sound and the others carry the faults. For level 4, 0.35 * 2 and 0.72 * 2 are cut
    // to 0 and 1, so its first threshold is 0 and the check must call the thresholds not
    // increasing. Its code 9 is the second, reported as place 2, so places count from 1 while rows
    // and columns count from 0.
    const std::string config = R"({"data": {"level": [
        {"levelid": 1, "steplimit": 10, "threestar": 1000, "readybubbles": "0,7"},
        {"levelid": 2, "steplimit": 0, "threestar": 1000},
        {"levelid": 3, "steplimit": 5, "threestar": 0},
        {"levelid": 4, "steplimit": 5, "threestar": 2, "readybubbles": "1,9"}]}})";
    struct Case {
        int level;
        std::string cells;
        const char* fault;  // a piece of the expected fault line; empty for none
    };
    const Case cases[] = {
        {1, good, ""},
        {1, "1,1,1,0,0,0,0,0,0,0,0,\n1,1,0,0,0,0,0,0,0,0,0", "no rescue goals"},
        {1, "0,0,0,0,0,0,0,0,0,0,0,\n0,0,0,0,0,0,0,0,0,0,0", "empty"},
        {1, "1,1,8,0,0,0,0,0,0,0,0,\n1,1,0,0,0,0,0,0,0,0,5", "row 1 column 10"},
        {1, "1,1,8,0,0,0,0,0,0,0,0,\n1,1,0,0,0,0,0,2,0,0,0", "row 1 column 7: hangs from nothing"},
        {1, "1,1,8,49,0,0,0,0,0,0,0,\n1,1,0,0,0,0,0,0,0,0,0", "kind 49 has no behaviour"},
        {1, "1,1,8,60,0,0,0,0,0,0,0,\n1,1,0,0,0,0,0,0,0,0,0", "kind 60 has no behaviour"},
        {2, good, "no shots"},
        {3, good, "no three-star score"},
        {4, good, "not increasing"},
        {4, good, "code 9 at place 2"},
        {5, good, "no entry"},
    };
    LevelData data;
    ASSERT_TRUE(data.initFromText(config));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.cells);
        // Only the field is replaced here; the configuration read before the loop stays. That lets
        // the good field be paired with any level's entry, and level 5 with none.
        data.loadLevelFromText(head + c.cells + "</data></layer></map>", "check");
        const LevelFaults faults = checkLevel(data, c.level);
        if (!*c.fault) {
            EXPECT_TRUE(faults.ok()) << joinLines(faults.lines);
            continue;
        }
        bool found = false;
        // One bad field may give several lines, so it is enough that one of them contains the
        // expected piece. Only the case without a fault demands that there are no lines.
        for (const std::string& line : faults.lines) found = found || line.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.fault << " not in" << joinLines(faults.lines);
    }
}

}  // namespace
