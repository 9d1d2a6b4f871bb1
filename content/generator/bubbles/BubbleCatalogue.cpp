#include "content/generator/bubbles/BubbleCatalogue.h"

#include "content/generator/bubbles/ColourBubbles.h"
#include "content/generator/bubbles/Creatures.h"
#include "content/generator/bubbles/OddBubbles.h"

namespace content::bubbles {

namespace {
// The story grid pitch is 64 and the classic one 62: a bubble fills its cell.
constexpr int kStorySize = 64;
constexpr int kClassicSize = 62;

std::string colourName(int colour, const char* suffix) {
    return "bubbles_bubble_" + std::to_string(colour) + suffix + ".png";
}
}  // namespace

std::vector<BubblePicture> bubblePictures() {
    std::vector<BubblePicture> all;
    auto story = [&](std::string name, BubblePainter paint) {
        all.push_back({std::move(name), kStorySize, "bubbles", std::move(paint)});
    };
    using namespace std::placeholders;
    for (int c = 0; c < 7; ++c) {
        // The classic aiming line draws the plain colours' names as sheet frames.
        story(colourName(c, ""), std::bind(plainBubble, _1, c, _2, _3, _4));
        all.back().dot = std::bind(aimingDot, _1, c, _2, _3, _4);
        story(colourName(c, "_1"), std::bind(rescueBubble, _1, c, _2, _3, _4));
        story(colourName(c, "_2"), std::bind(poisonBubble, _1, c, _2, _3, _4));
        story(colourName(c, "_3"), std::bind(bonusBubble, _1, c, _2, _3, _4));
    }
    story("bubbles_mutou.png", std::bind(woodBubble, _1, _2, _3, _4, false));
    story("bubbles_mutou_star.png", std::bind(woodBubble, _1, _2, _3, _4, true));
    story("bubbles_bubble_8.png", std::bind(clearBubble, _1, _2, _3, _4, false));
    story("bubbles_bubble_8_1.png", std::bind(clearBubble, _1, _2, _3, _4, true));
    story("bubbles_bubble_9.png", std::bind(iceBubble, _1, _2, _3, _4, false));
    story("bubbles_bubble_9_1.png", std::bind(iceBubble, _1, _2, _3, _4, true));
    story("bubbles_bubble_10.png", lightningBubble);
    // The stone picture also serves the fragile bubble.
    story("bubble_shitou.png", stoneBubble);
    story("bubble_guanghuan.png", haloBubble);
    story("bubbles_bubble_15.png", deathBubble);
    // One clock for the 4, 15 and 36 step counters; the count is drawn over it.
    story("bubble_naozhong111.png", clockBubble);
    story("bubbles_bubble_17.png", vortexBubble);
    // The colour changer and the joker share the rainbow swirl.
    story("bubbles_bubble_18.png", rainbowBubble);
    story("bubble_bomb.png", bombBubble);
    story("bubble_fuzhi.png", copierBubble);
    story("bubble_xijun.png", germBubble);
    story("bubbles_star_happy.png",
          [](cairo_t* cr, double cx, double cy, double r) { happyStar(cr, cx, cy, 0.98 * r); });

    for (int c = 0; c < 7; ++c)
        all.push_back({"classic_bubbles_bubble_" + std::to_string(c) + ".png", kClassicSize, "element",
                       std::bind(classicBubble, _1, c, _2, _3, _4)});
    all.push_back({"defaultline.png", kStorySize, "element", aimDot, aimDot});
    return all;
}

}  // namespace content::bubbles
