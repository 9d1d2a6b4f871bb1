// A classic game and its pause popup through the window sizes players use:
// 9:16, landscape, a tall 9:19.5 phone and back. After each resize the whole
// board is drawn where it belongs and every button is on screen (tap-node
// refuses a node outside the window).
#include "ClassicPicture.h"
#include "FlowSupport.h"
#include "engine/io/KeyValueStore.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

constexpr int kRows = 14, kCols = 11;

// Where a design point of the classic screen lands in a window of
// `width` x `height` pixels: the 720 x 1280 play area stands on the bottom
// edge, centred; fixed height down to 9:16, fixed width when narrower.
struct WindowMap {
    float scale, visibleWidth, visibleHeight;
    WindowMap(float width, float height) {
        if (width * 1280.0f >= 720.0f * height * 0.995f) {
            scale = height / 1280.0f;
            visibleWidth = width / scale;
            visibleHeight = 1280.0f;
        } else {
            scale = width / 720.0f;
            visibleWidth = 720.0f;
            visibleHeight = height / scale;
        }
    }
    std::array<int, 2> pixel(float x, float y) const {
        const float offset = (visibleWidth - 720.0f) / 2;
        return {static_cast<int>(std::lround((x + offset) * scale)),
                static_cast<int>(std::lround((visibleHeight - y) * scale))};
    }
};

using flows::distance;
using flows::Rgb;
constexpr auto cellCentre = flows::classicCellCentre;

Rgb patch(const engine::Image& image, std::array<int, 2> at) { return flows::meanPatch(image, at[0], at[1]); }

class ResizeFlow : public flows::FlowTest {};

TEST_F(ResizeFlow, TheGameAndItsPauseStayWholeAndReachableThroughEveryWindowSize) {
    const std::string script = R"(wait 3
tap-node btnclassic
wait 2
expect-node classiclayer
press 360 600
move 60 700
release 60 700
wait 2
shot game-450x800.png
resize 1280 720
shot game-1280x720.png
tap-node btnswap
wait 1
tap-node btnpause
wait 1
shot pause-1280x720.png
resize 400 866
shot pause-400x866.png
tap-node btncontinue
wait 1
shot game-400x866.png
tap-node btnswap
wait 1
resize 450 800
tap-node btnpause
wait 1
shot pause-450x800.png
tap-node btncontinue
wait 1
shot game-back-450x800.png
quit
)";
    const auto r = run("--size 450x800 --seed 9", script);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    engine::KeyValueStore store;
    ASSERT_TRUE(store.open((dir / "data" / "tessarine.sqlite").string()));
    const std::vector<int32_t> cells = testing_support::decodeInts(store.getDataForKey("bubbledata"));
    store.close();
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kRows * kCols));

    // Every bubble of the board is drawn in its cell at every size, in the
    // colour it had in the first window.
    const struct {
        const char* file;
        float width, height;
    } shots[] = {{"game-450x800.png", 450, 800},
                 {"game-1280x720.png", 1280, 720},
                 {"game-400x866.png", 400, 866},
                 {"game-back-450x800.png", 450, 800}};
    const engine::Image first = picture(shots[0].file);
    const WindowMap firstMap(450, 800);
    int compared = 0;
    for (const auto& s : shots) {
        SCOPED_TRACE(s.file);
        const engine::Image image = picture(s.file);
        ASSERT_EQ(image.width, static_cast<int>(s.width));
        ASSERT_EQ(image.height, static_cast<int>(s.height));
        const WindowMap map(s.width, s.height);
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                if (cells[row * kCols + col] == -1) continue;
                // The colour is read from the body beside the outlined symbol,
                // whose fine lines scale unevenly between window sizes.
                const auto [cx, y] = cellCentre(row, col);
                const float x = cx + 20;
                const auto at = map.pixel(x, y);
                ASSERT_TRUE(at[0] >= 2 && at[1] >= 2 && at[0] < image.width - 2 && at[1] < image.height - 2)
                    << "cell " << row << "," << col << " is off the window";
                EXPECT_LT(distance(patch(image, at), patch(first, firstMap.pixel(x, y))), 40.0f)
                    << "cell " << row << "," << col;
                ++compared;
            }
    }
    EXPECT_GE(compared, 4 * 40);

    // Outside the board column of the landscape window there is no board.
    const engine::Image wide = picture("game-1280x720.png");
    const WindowMap wideMap(1280, 720);
    const auto leftOfBoard = wideMap.pixel(-200, 1000);
    const Rgb margin = patch(wide, leftOfBoard);
    EXPECT_LT(margin.r + margin.g + margin.b, 30.0f) << "the side margin stays dark";
}

}  // namespace
