// The shipped story levels, read by the real level store from the built
// resources: every listed map loads without a complaint and passes the
// designer's checks together with its "levelconfig.json" entry.
#include "game/content/ContentFixture.h"
#include "game/content/ContentManifest.h"
#include "game/story/LevelData.h"
#include "game/story/LevelDataCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace content_check;

namespace {

using ShippedLevels = ContentTest;

TEST_F(ShippedLevels, EveryListedMapLoadsAndPassesTheChecks) {
    LevelData data;
    testing::internal::CaptureStderr();
    data.init();
    const std::string configErrors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(configErrors.empty()) << configErrors;

    std::vector<std::string> faults;
    int maps = 0;
    for (const ManifestEntry& entry : projectManifest().entriesOfKind("level"))
        for (const std::string& name : expandRange(entry.name)) {
            if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmx") != 0) continue;
            const int level = std::atoi(name.c_str());
            ++maps;
            testing::internal::CaptureStderr();
            data.loadLevelData(level);
            const std::string loadErrors = testing::internal::GetCapturedStderr();
            if (!loadErrors.empty()) faults.push_back(name + ": " + loadErrors);
            for (const std::string& line : checkLevel(data, level).lines) faults.push_back(name + ": " + line);
        }
    EXPECT_GE(maps, 10);
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// The checks themselves, on fields made in memory: each fault is found.
TEST(LevelChecks, FindEachFault) {
    const std::string head =
        "<map width=\"11\" height=\"2\" tilewidth=\"64\" tileheight=\"64\"><layer name=\"bubble\" width=\"11\" "
        "height=\"2\"><data encoding=\"csv\">";
    const std::string good = "1,1,8,0,0,0,0,0,0,0,0,\n1,1,0,0,0,0,0,0,0,0,0";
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
        data.loadLevelFromText(head + c.cells + "</data></layer></map>", "check");
        const LevelFaults faults = checkLevel(data, c.level);
        if (!*c.fault) {
            EXPECT_TRUE(faults.ok()) << joinLines(faults.lines);
            continue;
        }
        bool found = false;
        for (const std::string& line : faults.lines) found = found || line.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.fault << " not in" << joinLines(faults.lines);
    }
}

}  // namespace
