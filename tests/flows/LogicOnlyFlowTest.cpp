// The real game without drawing (--logic-only) and the run statistics
// printed by --stats, through the executable.
#include "FlowSupport.h"

#include <regex>
#include <string>

namespace {

class LogicOnlyFlow : public flows::FlowTest {
protected:
    // The number after `label` in the statistics line, or -1.
    static double figure(const std::string& out, const std::string& label) {
        std::smatch m;
        if (!std::regex_search(out, m, std::regex(label + " ([0-9.]+)"))) return -1;
        return std::stod(m[1]);
    }
};

TEST_F(LogicOnlyFlow, PlaysTheSameScreensWithoutDrawingAndReportsItsFigures) {
    const std::string script =
        "wait 3\n"
        "expect-node btnclassic\n"
        "tap-node btnclassic\n"
        "wait 2\n"
        "expect-node classiclayer\n"
        "tap 360 900\n"
        "wait 3\n"
        "expect-node classiclayer\n"
        "quit\n";
    const auto logic = run("--size 450x800 --seed 5 --logic-only --stats", script);
    ASSERT_EQ(logic.exitCode, 0) << logic.err;
    EXPECT_EQ(logic.err, "");
    EXPECT_GT(figure(logic.out, "stats total: frames"), 400) << logic.out;
    EXPECT_EQ(figure(logic.out, "draw calls"), 0) << logic.out;
    EXPECT_EQ(figure(logic.out, "textures"), 0) << logic.out;

    // The drawn run of the same script draws and holds textures.
    const auto drawn = run("--size 450x800 --seed 5 --stats", script);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(figure(drawn.out, "stats total: frames"), figure(logic.out, "stats total: frames")) << drawn.out;
    EXPECT_GT(figure(drawn.out, "draw calls"), 1) << drawn.out;
    EXPECT_GT(figure(drawn.out, "textures"), 1) << drawn.out;
}

TEST_F(LogicOnlyFlow, AScreenshotWithoutARendererFailsWithOneLine) {
    const auto r = run("--logic-only", "frames 2\nshot x.png\nquit\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("nothing to draw with"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
