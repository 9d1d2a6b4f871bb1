// The two witch animations, one skeleton: "youxi_monv" beside the launcher
// (breathing and stirring "Animation1", a once-only jump for joy "happy",
// a calmer "idle" after it) and "kaisjiem_monv" on the title screen, larger,
// waving her wand. The game's armature's origin is the middle of the witch;
// the title's stands her higher, so the menu under her leaves her whole.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/ArmatureJson.h"
#include "content/generator/fx/FxArt.h"

namespace {

using namespace content::fx;

BoneSpec bone(const char* name, const char* parent, std::vector<std::string> displays, double x, double y, int z,
              double anchorY = 0.5) {
    BoneSpec b;
    b.name = name, b.parent = parent, b.displays = std::move(displays);
    b.x = x, b.y = y, b.z = z, b.anchorY = anchorY;
    return b;
}

// Picture pivots (see WitchParts.h) as anchors.
constexpr double kNeckAnchor = 1 - 14.0 / 240, kCapeAnchor = 1 - 8.0 / 230, kShoulderAnchor = 1 - 12.0 / 130;
constexpr double kHeadAnchor = 1 - 146.0 / 150, kHatAnchor = 1 - 168.0 / 200, kGripAnchor = 1 - 118.0 / 140;

std::vector<BoneSpec> skeleton(double scale) {
    BoneSpec root = bone("witch", "", {}, 0, 0, 0);
    root.scaleX = root.scaleY = scale;
    BoneSpec armBack = bone("armBack", "body", {"fx_monv_arm.png"}, -44, -26, -1, kShoulderAnchor);
    armBack.scaleX = -1;
    BoneSpec hat = bone("hat", "head", {"fx_monv_hat.png"}, 0, 97, 2, kHatAnchor);
    hat.rotation = -8;
    BoneSpec armFront = bone("armFront", "body", {"fx_monv_arm.png"}, 44, -26, 2, kShoulderAnchor);
    armFront.rotation = -30;
    BoneSpec wand = bone("wand", "armFront", {"fx_monv_wand.png"}, 0, -92, -1, kGripAnchor);
    wand.rotation = 60;
    std::vector<BoneSpec> bones = {
        root,
        // Neck 222 units above the soles: the feet stand 245 below the origin.
        bone("body", "witch", {"fx_monv_body.png"}, 0, -23, 0, kNeckAnchor),
        bone("cape", "body", {"fx_monv_cape.png"}, 0, -8, -2, kCapeAnchor),
        armBack,
        bone("head", "body", {"fx_monv_head.png"}, 0, -8, 1, kHeadAnchor),
        bone("hair", "head", {"fx_monv_hair.png"}, 0, 62, -1),
        bone("face", "head", {"fx_monv_face_open.png", "fx_monv_face_blink.png", "fx_monv_face_laugh.png"}, 0, 49, 1),
        hat,
        armFront,
        wand,
    };
    // Twinkles: at the wand's star and round the witch, hidden (scale 0) until a movement shows them.
    const double sparkles[4][2] = {{0, 100}, {-120, 190}, {130, 230}, {-90, 300}};
    for (int i = 0; i < 4; ++i) {
        BoneSpec s = bone(i == 0 ? "tip" : ("spark" + std::to_string(i)).c_str(), i == 0 ? "wand" : "witch",
                          {"fx_glint.png"}, sparkles[i][0], sparkles[i][1] - (i == 0 ? 0 : 245), 3);
        s.scaleX = s.scaleY = 0;
        bones.push_back(s);
    }
    return bones;
}

Key ease(Key k, const char* tween = "sineInOut") { return k.ease(tween); }

// A twinkle: grows and spins from nothing at `start`, gone again `length` frames later.
std::vector<Key> twinkle(int start, int length, double size, int duration) {
    std::vector<Key> keys;
    if (start > 0) keys.push_back(Key(0).scale(0).turn(0));
    keys.push_back(ease(Key(start).scale(0).turn(0), "sineOut"));
    keys.push_back(ease(Key(start + length / 2).scale(size).turn(45), "sineIn"));
    keys.push_back(Key(start + length).scale(0).turn(90));
    if (start + length < duration) keys.push_back(Key(duration).scale(0).turn(90));
    return keys;
}

std::vector<Key> blink(int at, int duration) {
    std::vector<Key> keys = {Key(0).show(0).ease("instant"), Key(at).show(1).ease("instant"), Key(at + 6).show(0)};
    if (at + 6 < duration) keys.back().ease("instant"), keys.push_back(Key(duration).show(0));
    return keys;
}

// Breathing and stirring, with the wand's star twinkling; `lift` raises the
// whole witch above the armature's origin.
MovementSpec stirring(const char* name, int d, double armLow, double armHigh, double bob, double lift = 0) {
    MovementSpec m;
    m.name = name, m.duration = d, m.loop = true;
    m.timelines = {
        {"witch", {ease(Key(0).at(0, lift)), ease(Key(d / 2).at(0, lift + bob)), Key(d).at(0, lift)}},
        {"head", {ease(Key(0).turn(-3)), ease(Key(d / 2).turn(3)), Key(d).turn(-3)}},
        {"hat", {ease(Key(0).turn(-8)), ease(Key(d / 2).turn(-12)), Key(d).turn(-8)}},
        {"cape",
         {ease(Key(0).turn(-1.5).scale(1, 1)), ease(Key(d / 2).turn(1.5).scale(1.03, 1)),
          Key(d).turn(-1.5).scale(1, 1)}},
        {"armFront",
         {ease(Key(0).turn(armLow)), ease(Key(d / 4).turn(armHigh)), ease(Key(d / 2).turn(armLow)),
          ease(Key(3 * d / 4).turn(armHigh)), Key(d).turn(armLow)}},
        // The wand follows the arm so that it keeps pointing up and a little outwards.
        {"wand",
         {ease(Key(0).turn(30 - armLow)), ease(Key(d / 4).turn(20 - armHigh)), ease(Key(d / 2).turn(30 - armLow)),
          ease(Key(3 * d / 4).turn(20 - armHigh)), Key(d).turn(30 - armLow)}},
        {"armBack", {ease(Key(0).turn(-4)), ease(Key(d / 2).turn(4)), Key(d).turn(-4)}},
        {"face", blink(d * 3 / 4, d)},
        {"tip", twinkle(d / 4 - 8, 16, 0.7, d)},
    };
    return m;
}

MovementSpec happy() {
    MovementSpec m;
    m.name = "happy", m.duration = 60, m.loop = false;
    m.timelines = {
        {"witch",
         {ease(Key(0).at(0, 0), "quadOut"), ease(Key(10).at(0, 34), "quadIn"), ease(Key(20).at(0, 0), "quadOut"),
          ease(Key(30).at(0, 16), "quadIn"), Key(40).at(0, 0)}},
        {"armFront",
         {ease(Key(0).turn(-30), "backOut"), ease(Key(8).turn(-150)), ease(Key(16).turn(-120)),
          ease(Key(24).turn(-155)), ease(Key(32).turn(-120)), ease(Key(44).turn(-150)), Key(60).turn(-30)}},
        {"wand",
         {ease(Key(0).turn(60)), ease(Key(8).turn(160)), ease(Key(16).turn(130)), ease(Key(24).turn(165)),
          ease(Key(32).turn(130)), ease(Key(44).turn(160)), Key(60).turn(60)}},
        {"armBack",
         {ease(Key(0).turn(0)), ease(Key(10).turn(-40)), ease(Key(30).turn(-25)), ease(Key(44).turn(-40)),
          Key(60).turn(0)}},
        {"head", {ease(Key(0).turn(0)), ease(Key(10).turn(-6)), ease(Key(30).turn(6)), Key(50).turn(0)}},
        {"hat",
         {ease(Key(0).turn(-8)), ease(Key(10).turn(-18)), ease(Key(20).turn(-2)), ease(Key(30).turn(-14)),
          Key(40).turn(-8)}},
        {"face", {Key(0).show(2).ease("instant"), Key(54).show(0)}},
        {"tip", twinkle(6, 20, 1.1, 60)},
        {"spark1", twinkle(10, 18, 0.8, 60)},
        {"spark2", twinkle(18, 18, 0.9, 60)},
        {"spark3", twinkle(26, 18, 0.7, 60)},
    };
    return m;
}

// The title places her origin 80 under the screen's middle; lifted so her
// soles stand on the meadow just above the two mode buttons.
constexpr double kTitleLift = 120;

// The title witch: larger, waving her wand in wide arcs, sparkles round her.
MovementSpec titleWave() {
    MovementSpec m = stirring("Animation1", 160, -40, -110, 8, kTitleLift);
    m.timelines.push_back({"spark1", twinkle(30, 30, 0.9, 160)});
    m.timelines.push_back({"spark2", twinkle(70, 30, 1.0, 160)});
    m.timelines.push_back({"spark3", twinkle(110, 30, 0.8, 160)});
    return m;
}

}  // namespace

CONTENT_GENERATOR("fx_witches") {
    ArmatureSpec game;
    game.name = "youxi_monv";
    game.bones = skeleton(0.34);
    MovementSpec idle = stirring("idle", 150, -14, -22, 2);
    // Eases out of the last pose of "happy" rather than jumping.
    idle.durationTo = 12;
    game.movements = {stirring("Animation1", 120, -28, -42, 3), happy(), idle};
    out.text(kFxFolder, "youxi_monv.ExportJson", armatureJson(game));

    ArmatureSpec title;
    title.name = "kaisjiem_monv";
    title.bones = skeleton(0.85);
    title.movements = {titleWave()};
    out.text(kFxFolder, "kaisjiem_monv.ExportJson", armatureJson(title));
}
