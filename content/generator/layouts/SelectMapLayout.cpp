// The level map's layout, "select_map.json": a scroll view over the twelve
// land pictures stacked from the bottom up, the 300 level buttons along the
// path the pictures draw (each with its number, its stars and the glow of a
// level about to open), the player's marker, the "coming soon" sign past the
// last level, and one spot per land for its ambient effect. Written here
// rather than by hand because every button follows the path.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/MapPath.h"
#include "content/generator/layouts/JsonOut.h"
#include "content/generator/layouts/LayoutArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using content::layouts::JsonObject;
namespace map = content::art::map;

constexpr int kLevels = 300;
// The level button picture is 96 × 100 with its disc (about 88 across)
// centred 54 above its foot.
constexpr double kButtonW = 96, kButtonH = 100, kDiscY = 54, kDisc = 88;
// The star row of a cleared level sits across the foot of its button, small
// enough to stay within the button's own width, clear of its neighbours.
constexpr double kStarY = 6, kStarScale = 0.72;

// The ambient effect of each land, bottom to top; the effect animation plays
// the movement of the same name at the spot.
const char* const kLandEffects[map::kLandCount] = {"butterflies", "fireflies", "ripples",  "clouds",
                                                   "leaves",      "sandswirl", "eagle",    "snowfall",
                                                   "icesparkle",  "lavasmoke", "balloons", "shootingstar"};

map::Point level(int n) { return map::levelPoint(n, kLevels); }

// Buttons shrink when the path packs levels closer than a button is wide, so
// neighbours never overlap.
double buttonScale() {
    double closest = 1e9;
    for (int n = 1; n < kLevels; ++n) {
        const map::Point a = level(n), b = level(n + 1);
        closest = std::min(closest, std::hypot(b.x - a.x, b.y - a.y));
    }
    return std::clamp(std::floor((closest - 6) / kDisc * 100) / 100, 0.5, 1.0);
}

JsonObject levelButton(int n, double scale) {
    const map::Point p = level(n);
    const std::string name = std::to_string(n);
    JsonObject button;
    // The cleared look is the layout's: the game gives locked and current
    // levels their pictures, and keeps this one on a level that is about to open.
    button.set("type", "Button").set("name", name).set("normal", "xuanguan_yitongguo.png");
    button.set("x", p.x).set("y", p.y).set("scaleX", scale).set("scaleY", scale);
    button.set("anchorY", kDiscY / kButtonH);
    const double numberScale = n >= 100 ? 0.8 : 1.0;
    button.add(JsonObject()
                   .set("type", "TextAtlas")
                   .set("name", "level" + name)
                   .set("x", kButtonW / 2)
                   .set("y", kDiscY)
                   .set("scaleX", numberScale)
                   .set("scaleY", numberScale)
                   .set("text", name)
                   .set("charMapFile", "ui_digits_white_28038.png")
                   .set("itemWidth", 28)
                   .set("itemHeight", 38)
                   .set("startChar", "0"));
    button.add(JsonObject()
                   .set("type", "ImageView")
                   .set("name", "star" + name)
                   .set("image", "xingxing_1.png")
                   .set("x", kButtonW / 2)
                   .set("y", kStarY)
                   .set("scaleX", kStarScale)
                   .set("scaleY", kStarScale)
                   .set("visible", false));
    button.add(JsonObject()
                   .set("type", "ImageView")
                   .set("name", "level" + name + "_0")
                   .set("image", "ui_level_new.png")
                   .set("x", kButtonW / 2)
                   .set("y", kDiscY)
                   .set("visible", false));
    return button;
}

// The spot of a land farthest from the path, away from its seams and sides.
map::Point effectSpot(int land) {
    map::Point best{map::kLandWidth / 2, (land + 0.5) * map::kLandHeight};
    double bestGap = -1;
    for (double y = land * map::kLandHeight + 220; y <= (land + 1) * map::kLandHeight - 220; y += 24)
        for (double x = 110; x <= map::kLandWidth - 110; x += 24) {
            const double gap = map::distanceToPath(x, y);
            if (gap > bestGap) bestGap = gap, best = {x, y};
        }
    return best;
}

// The "coming soon" sign: above the last level, on the other half of the map.
map::Point signSpot() {
    const map::Point last = level(kLevels);
    return {last.x < map::kLandWidth / 2 ? 556.0 : 212.0, map::kMapHeight - 250};
}

std::string selectMap() {
    const double scale = buttonScale();
    JsonObject effects;
    effects.set("type", "Layout")
        .set("name", "Panel_effect")
        .set("width", map::kLandWidth)
        .set("height", map::kMapHeight);
    for (int land = 0; land < map::kLandCount; ++land) {
        const map::Point p = effectSpot(land);
        effects.add(JsonObject()
                        .set("type", "Widget")
                        .set("name", kLandEffects[land])
                        .set("x", std::round(p.x))
                        .set("y", std::round(p.y)));
    }

    JsonObject levels;
    levels.set("type", "Layout")
        .set("name", "Panel_level")
        .set("width", map::kLandWidth)
        .set("height", map::kMapHeight);
    for (int n = 1; n <= kLevels; ++n) levels.add(levelButton(n, scale));
    const map::Point first = level(1), sign = signSpot();
    levels.add(JsonObject()
                   .set("type", "ImageView")
                   .set("name", "Image_icon")
                   .set("image", "ui_map_marker.png")
                   .set("anchorY", 0.34)
                   .set("x", first.x + 5)
                   .set("y", first.y + 70)
                   .set("zOrder", 200));
    levels.add(JsonObject()
                   .set("type", "ImageView")
                   .set("name", "continue_img")
                   .set("image", "jingqingqidai_en.png")
                   .set("x", sign.x)
                   .set("y", sign.y)
                   .set("scaleX", 0.8)
                   .set("scaleY", 0.8));

    JsonObject scroll;
    scroll.set("type", "ScrollView")
        .set("name", "ScrollView")
        .set("width", map::kLandWidth)
        .set("height", map::kLandHeight)
        .set("innerWidth", map::kLandWidth)
        .set("innerHeight", map::kMapHeight)
        .set("bounce", true);
    for (int land = 0; land < map::kLandCount; ++land)
        scroll.add(JsonObject()
                       .set("type", "ImageView")
                       .set("name", "bg" + std::to_string(land + 1))
                       .set("image", "level" + std::to_string(land + 1) + ".jpg")
                       .set("x", map::kLandWidth / 2)
                       .set("y", (land + 0.5) * map::kLandHeight));
    scroll.add(std::move(effects));
    scroll.add(std::move(levels));

    JsonObject middle;
    middle.set("type", "Layout")
        .set("name", "Panel_middle")
        .set("anchorX", 0.5)
        .set("anchorY", 0.0)
        .set("x", map::kLandWidth / 2)
        .set("y", 0)
        .set("width", map::kLandWidth)
        .set("height", map::kLandHeight);
    middle.add(std::move(scroll));
    JsonObject root;
    root.set("type", "Layout").set("name", "root").set("width", map::kLandWidth).set("height", map::kLandHeight);
    root.add(std::move(middle));

    return "{\n  \"designWidth\": " + content::layouts::number(map::kLandWidth) +
           ", \"designHeight\": " + content::layouts::number(map::kLandHeight) + ",\n  \"root\": " + root.write(2) +
           "\n}\n";
}

}  // namespace

CONTENT_GENERATOR("layout_select_map") { out.text(content::layouts::kLayoutFolder, "select_map.json", selectMap()); }
