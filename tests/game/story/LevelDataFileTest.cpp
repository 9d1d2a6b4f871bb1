// Level fields read from "%d.tmx" files found through the search folders, and
// "levelconfig.json" read from there by init().
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TmxMap.h"
#include "game/story/LevelData.h"
#include "game/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A TMX map with one csv layer; `rows` holds the gids, one vector per row.
std::string tmxWith(const std::string& layerName, const std::vector<std::vector<uint32_t>>& rows) {
    const int height = static_cast<int>(rows.size());
    // The width comes from the first row alone, so the rows must be equally long. An empty list
    // gives a map of 0 by 0.
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\""
        << width << "\" height=\"" << height << "\" tilewidth=\"64\" tileheight=\"64\">\n"
        << " <layer id=\"1\" name=\"" << layerName << "\" width=\"" << width << "\" height=\"" << height
        << "\">\n  <data encoding=\"csv\">\n";
    // A comma follows every cell but the last, also at the end of a row, so the layer is one
    // running list and only the width tells where a row begins.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out << rows[y][x] << ((y == height - 1 && x == width - 1) ? "\n" : ",");
    out << "</data>\n </layer>\n</map>\n";
    return out.str();
}

// Indexed by row and then column, the reverse of getElementData: rows[1][3] is read back as (3,
// 1).
std::vector<std::vector<uint32_t>> grid(int width, int height, uint32_t fill = 0) {
    return std::vector<std::vector<uint32_t>>(height, std::vector<uint32_t>(width, fill));
}

// Points the process-wide FileUtils at a scratch folder for one test, so the levels come from
// files the test writes itself. The old root and search paths are kept and put back, since later
// tests in the process share the same instance.
class LevelDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        files.setResourceRoot(folder_.path().string());
        files.setSearchPaths({"gamelevels"});
        // An ofstream does not create folders, so this one must exist before the first write().
        std::filesystem::create_directories(folder_.path() / "gamelevels");
    }
    void TearDown() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        // Drops what was cached during the test, so that later lookups do not lead into the
        // scratch folder.
        files.purgeCachedEntries();
    }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the cache is purged and a level is loaded.
        std::ofstream(folder_.path() / "gamelevels" / name) << text;
        engine::FileUtils::getInstance().purgeCachedEntries();
    }

    // Loads `level` and answers the stderr it produced.
    std::string load(LevelData& data, int level) {
        testing::internal::CaptureStderr();
        // The load must answer true even for a missing or broken file. Such trouble shows only on
        // stderr, which is why the tests count its lines.
        EXPECT_TRUE(data.loadLevelData(level));
        return testing::internal::GetCapturedStderr();
    }

    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    game_testing::ScratchFolder folder_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(LevelDataFileTest, CellsComeFromTheBubbleLayerWithFlipBitsCleared) {
    auto rows = grid(11, 4);
    rows[0][0] = 1;
    rows[0][10] = 44;
    // The flip flags sit in the high bits of a gid. If they were kept, this cell would read as a
    // huge number instead of kind 8.
    rows[1][3] = 8 | engine::kTmxFlipHorizontal;
    rows[2][5] = 2 | engine::kTmxFlipVertical | engine::kTmxFlipDiagonal;
    rows[3][10] = 5;  // odd row, column 10: loaded, the board ignores it
    write("3.tmx", tmxWith("bubble", rows));
    LevelData data;
    EXPECT_EQ(lines(load(data, 3)), 0);
    EXPECT_EQ(data.getElementData(0, 0), 1);
    EXPECT_EQ(data.getElementData(10, 0), 44);
    EXPECT_EQ(data.getElementData(3, 1), 8);
    EXPECT_EQ(data.getElementData(5, 2), 2);
    EXPECT_EQ(data.getElementData(10, 3), 5);
    EXPECT_EQ(data.getElementData(4, 4), 0);
    EXPECT_EQ(data.getElementData(0, 34), 0);
}

// Level 1 fills the whole grid with 3, then level 2 brings 4 by 2 cells of 6. The cells just right
// of and just below the small layer, and the far corner, would still hold 3 if the load only wrote
// over the old field.
TEST_F(LevelDataFileTest, SmallerLayerLeavesTheRestEmptyAndANewLoadClearsTheOldField) {
    write("1.tmx", tmxWith("bubble", grid(11, 35, 3)));
    write("2.tmx", tmxWith("bubble", grid(4, 2, 6)));
    LevelData data;
    load(data, 1);
    EXPECT_EQ(data.getElementData(10, 34), 3);
    EXPECT_EQ(lines(load(data, 2)), 0);
    EXPECT_EQ(data.getElementData(3, 1), 6);
    EXPECT_EQ(data.getElementData(4, 1), 0);
    EXPECT_EQ(data.getElementData(0, 2), 0);
    EXPECT_EQ(data.getElementData(10, 34), 0);
}

TEST_F(LevelDataFileTest, OversizedLayerIsCutToTheGridWithOneLine) {
    auto rows = grid(14, 40, 2);
    // The last cell that fits gets its own value. Reading 7 back shows that the rows are cut at
    // column 11; treating the 14-wide list as rows of 11 would fetch a different cell.
    rows[34][10] = 7;
    write("4.tmx", tmxWith("bubble", rows));
    LevelData data;
    const std::string err = load(data, 4);
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find("4.tmx"), std::string::npos) << err;
    EXPECT_EQ(data.getElementData(10, 34), 7);
    EXPECT_EQ(data.getElementData(0, 0), 2);
    // Outside the grid answers 0, not a neighbouring cell.
    EXPECT_EQ(data.getElementData(11, 0), 0);
    EXPECT_EQ(data.getElementData(0, 35), 0);
}

// The four failures are a file that was never written (9), a tag that breaks off (6), a layer with
// another name (7) and text that is no XML (8).
TEST_F(LevelDataFileTest, MissingBrokenOrLayerlessFilesGiveAnEmptyFieldAndOneLine) {
    write("5.tmx", tmxWith("bubble", grid(11, 3, 1)));
    write("6.tmx", "<map width=\"11\" height=\"3\"><layer name=\"bubble\"");
    write("7.tmx", tmxWith("walls", grid(11, 3, 1)));
    write("8.tmx", "not a map at all");
    for (int level : {9, 6, 7, 8}) {
        SCOPED_TRACE(level);
        LevelData data;
        // A filled field goes in first and is confirmed below, otherwise the zeros after the
        // failing load would prove nothing.
        load(data, 5);
        ASSERT_EQ(data.getElementData(0, 0), 1);
        const std::string err = load(data, level);
        EXPECT_EQ(lines(err), 1) << err;
        EXPECT_NE(err.find(std::to_string(level)), std::string::npos) << err;
        // Level 5 filled just these three rows, so they are the ones that could keep old bubbles.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 11; ++col) EXPECT_EQ(data.getElementData(col, row), 0);
    }
}

TEST_F(LevelDataFileTest, InitReadsTheConfigurationThroughTheSearchFolders) {
    write("levelconfig.json", R"({"data": {"level": [{"levelid": 12, "steplimit": 33, "threestar": 100}]}})");
    LevelData data;
    data.init();
    EXPECT_EQ(data.getStageData(12)->stepLimit, 33);
    // The file gives only "threestar" 100, and 0.72 * 100 is 72, so init() takes the same path to
    // the thresholds as the text tests.
    EXPECT_EQ(data.getStageData(12)->twoStar, 72u);
}

TEST_F(LevelDataFileTest, MissingConfigurationKeepsDefaultsWithOneLine) {
    LevelData data;
    testing::internal::CaptureStderr();
    data.init();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find("levelconfig.json"), std::string::npos);
    EXPECT_EQ(data.getStageData(1)->stepLimit, 10);
}

}  // namespace
