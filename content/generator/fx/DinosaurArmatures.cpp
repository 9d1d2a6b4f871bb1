// The seven freed-dinosaur animations ("konglong_hong" ... "konglong_cheng"):
// one skeleton, one looping movement "Animation1", only the pictures differ by
// colour. The creature floats down under its parasol, bobbing, waving one
// arm, kicking its feet, wagging its tail and blinking.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/ArmatureJson.h"
#include "content/generator/fx/DinosaurParts.h"
#include "content/generator/fx/FxArt.h"

namespace {

using namespace content::fx;

BoneSpec bone(const char* name, const char* parent, std::vector<std::string> displays, double x, double y, int z) {
    BoneSpec b;
    b.name = name;
    b.parent = parent;
    b.displays = std::move(displays);
    b.x = x, b.y = y, b.z = z;
    return b;
}

// Two values eased back and forth over one loop: a at 0, b at half, a at the end.
std::vector<Key> swing(int duration, Key a, Key b) {
    Key end = a;
    end.frame = duration;
    end.tween.clear();
    a.frame = 0, b.frame = duration / 2;
    a.ease("sineInOut"), b.ease("sineInOut");
    return {a, b, end};
}

ArmatureSpec dinosaur(int colour) {
    auto part = [colour](const char* name) { return dinosaurPart(colour, name); };
    ArmatureSpec a;
    a.name = std::string("konglong_") + kDinosaurNames[colour];

    // The origin is where the bubble was; the body hangs a little below so the
    // parasol stays near it.
    BoneSpec body = bone("body", "", {part("body")}, 0, -24, 0);
    body.anchorY = 0.48;
    BoneSpec tail = bone("tail", "body", {part("tail")}, -15, -8, -1);
    tail.anchorX = 0.88;
    BoneSpec legL = bone("legL", "body", {part("leg")}, -9, -17, -1);
    legL.anchorY = 0.8;
    BoneSpec legR = legL;
    legR.name = "legR", legR.x = 9, legR.scaleX = -1;
    // The parasol's grip sits in the raised hand.
    BoneSpec parasol = bone("parasol", "body", {part("parasol")}, 33, 6, -2);
    parasol.anchorY = 0.161, parasol.rotation = -14;
    BoneSpec head = bone("head", "body", {part("head")}, 0, 14, 1);
    head.anchorY = 0.103;
    BoneSpec eyes = bone("eyes", "head", {part("eyes"), part("eyes_shut")}, 0, 24, 1);
    BoneSpec armHold = bone("armHold", "body", {part("arm")}, 15, 2, 2);
    armHold.anchorY = 0.833, armHold.rotation = -100;
    BoneSpec armWave = bone("armWave", "body", {part("arm")}, -15, 2, 2);
    armWave.anchorY = 0.833, armWave.rotation = 130, armWave.scaleX = -1;
    a.bones = {body, tail, legL, legR, parasol, head, eyes, armHold, armWave};

    const int d = 60;
    MovementSpec m;
    m.name = "Animation1", m.duration = d, m.loop = true;
    m.timelines = {
        {"body", swing(d, Key(0).at(0, -24).turn(-3), Key(0).at(0, -19).turn(3))},
        {"head", swing(d, Key(0).turn(5), Key(0).turn(-5))},
        {"eyes", {Key(0).show(0).ease("instant"), Key(40).show(1).ease("instant"), Key(46).show(0)}},
        {"armWave",
         {Key(0).turn(105).ease("sineInOut"), Key(15).turn(150).ease("sineInOut"), Key(30).turn(105).ease("sineInOut"),
          Key(45).turn(150).ease("sineInOut"), Key(60).turn(105)}},
        {"legL", swing(d, Key(0).turn(14), Key(0).turn(-10))},
        {"legR", swing(d, Key(0).turn(-10), Key(0).turn(14))},
        {"tail", swing(d, Key(0).turn(-10), Key(0).turn(12))},
        {"parasol", swing(d, Key(0).turn(-20), Key(0).turn(-8))},
    };
    a.movements = {m};
    return a;
}

}  // namespace

CONTENT_GENERATOR("fx_dinosaurs") {
    for (int c = 0; c < 7; ++c)
        out.text(kFxFolder, std::string("konglong_") + kDinosaurNames[c] + ".ExportJson", armatureJson(dinosaur(c)));
}
