// Screenshots of a script stay in the run's folder: a planted link under the
// temporary name is never written through, and a linked folder on the shot's
// path that leads elsewhere is refused.
#include "FlowSupport.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class ShotPathFlowTest : public flows::FlowTest {};

TEST_F(ShotPathFlowTest, APlantedLinkAtTheTemporaryNameIsNotFollowed) {
    std::ofstream(dir / "victim.txt") << "keep me";
    fs::create_symlink(dir / "victim.txt", dir / "shot.png.part");
    const flows::RunResult r = run("", "frames 2\nshot shot.png\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(read("victim.txt"), "keep me");
    EXPECT_EQ(picture("shot.png").width, 450);
    // Nothing is left beside the picture but the planted link.
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        leftovers += entry.path().filename().string().find(".part") != std::string::npos;
    EXPECT_EQ(leftovers, 1);
}

TEST_F(ShotPathFlowTest, ALinkedFolderLeadingOutIsRefusedAndOneInsideIsFine) {
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside");
    fs::create_directories(outside);
    fs::create_directories(dir / "pictures");
    fs::create_symlink(outside, dir / "escape");
    fs::create_symlink(dir / "pictures", dir / "shots");

    const flows::RunResult refused = run("", "frames 2\nshot escape/x.png\nquit\n");
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("leads out of"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::is_empty(outside));

    const flows::RunResult inside = run("", "frames 2\nshot shots/x.png\nquit\n");
    EXPECT_EQ(inside.exitCode, 0) << inside.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "pictures" / "x.png"));
    fs::remove_all(outside);
}

}  // namespace
