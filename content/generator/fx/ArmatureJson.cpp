/*
 * Turns an ArmatureSpec into the text of its animation file. armatureJson first gathers the
 * picture names from the bones, then writes the textures, bones and movements in that order,
 * calling boneJson for each bone and keyJson for each key. Those two build their objects from
 * number, quoted and field. Bones, timelines and keys come out in the order given, as nothing is
 * sorted here.
 */
#include "content/generator/fx/ArmatureJson.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace content::fx {

namespace {

// Three decimals at most, no trailing zeros, never "-0".
std::string number(double v) {
    // Without this, -0.0004 would print as "-0.000" and be trimmed to "-0".
    if (std::fabs(v) < 0.0005) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The three decimals guarantee a point, so trimming zeros stops there and 100 keeps its own:
    // "100.000" becomes "100." and then "100".
    if (s.back() == '.') s.pop_back();
    return s;
}

// Adds the quotes and escapes nothing, so names must not contain quotes or backslashes.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Starts with a comma, so it can only follow a member already written. The value must already be
// JSON text.
std::string field(const char* name, const std::string& value) { return std::string(", \"") + name + "\": " + value; }

// Leaves out values equal to the defaults in BoneSpec. If a default changes there, the matching
// test here must change with it.
std::string boneJson(const BoneSpec& b) {
    std::string s = "{\"name\": " + quoted(b.name);
    if (!b.parent.empty()) s += field("parent", quoted(b.parent));
    if (b.displays.size() == 1) s += field("display", quoted(b.displays[0]));
    // The order of this list matters: Key::show picks a picture by its index.
    if (b.displays.size() > 1) {
        std::string list;
        for (const auto& d : b.displays) list += (list.empty() ? "" : ", ") + quoted(d);
        s += field("displays", "[" + list + "]");
    }
    if (b.x != 0) s += field("x", number(b.x));
    if (b.y != 0) s += field("y", number(b.y));
    if (b.scaleX != 1) s += field("scaleX", number(b.scaleX));
    if (b.scaleY != 1) s += field("scaleY", number(b.scaleY));
    if (b.rotation != 0) s += field("rotation", number(b.rotation));
    if (b.anchorX != 0.5) s += field("anchorX", number(b.anchorX));
    if (b.anchorY != 0.5) s += field("anchorY", number(b.anchorY));
    if (b.z != 0) s += field("z", std::to_string(b.z));
    return s + "}";
}

// Tests whether a value was set, not what it is, so turn(0) still writes "rotation": 0.
std::string keyJson(const Key& k) {
    std::string s = "{\"frame\": " + std::to_string(k.frame);
    if (k.x) s += field("x", number(*k.x));
    if (k.y) s += field("y", number(*k.y));
    if (k.scaleX) s += field("scaleX", number(*k.scaleX));
    if (k.scaleY) s += field("scaleY", number(*k.scaleY));
    if (k.rotation) s += field("rotation", number(*k.rotation));
    if (k.opacity) s += field("opacity", std::to_string(*k.opacity));
    if (k.display) s += field("display", std::to_string(*k.display));
    if (!k.tween.empty()) s += field("tween", quoted(k.tween));
    if (!k.event.empty()) s += field("event", quoted(k.event));
    return s + "}";
}

}  // namespace

std::string armatureJson(const ArmatureSpec& a) {
    // Pictures in first-use order, each once.
    std::vector<std::string> textures;
    std::set<std::string> seen;
    // insert reports true only the first time a name is seen. A picture shared by two bones, such
    // as one leg used left and right, is listed once.
    for (const auto& b : a.bones)
        for (const auto& d : b.displays)
            if (seen.insert(d).second) textures.push_back(d);

    std::string s = "{\n  \"version\": 1,\n  \"textures\": [";
    for (size_t i = 0; i < textures.size(); ++i) s += (i ? ", " : "") + quoted(textures[i]);
    s += "],\n  \"armatures\": [\n    {\n      \"name\": " + quoted(a.name) + ",\n      \"bones\": [\n";
    for (size_t i = 0; i < a.bones.size(); ++i)
        s += "        " + boneJson(a.bones[i]) + (i + 1 < a.bones.size() ? ",\n" : "\n");
    s += "      ],\n      \"movements\": [\n";
    for (size_t m = 0; m < a.movements.size(); ++m) {
        const MovementSpec& mv = a.movements[m];
        s += "        {\n          \"name\": " + quoted(mv.name) + ", \"duration\": " + std::to_string(mv.duration) +
             ", \"loop\": " + (mv.loop ? "true" : "false") +
             (mv.durationTo > 0 ? ", \"durationTo\": " + std::to_string(mv.durationTo) : std::string()) +
             ",\n          \"timelines\": [\n";
        for (size_t t = 0; t < mv.timelines.size(); ++t) {
            s += "            {\"bone\": " + quoted(mv.timelines[t].first) + ", \"frames\": [\n";
            const auto& keys = mv.timelines[t].second;
            for (size_t k = 0; k < keys.size(); ++k)
                s += "              " + keyJson(keys[k]) + (k + 1 < keys.size() ? ",\n" : "\n");
            // The std::string is needed because two plain character pointers cannot be added.
            s += std::string("            ]}") + (t + 1 < mv.timelines.size() ? ",\n" : "\n");
        }
        s += std::string("          ]\n        }") + (m + 1 < a.movements.size() ? ",\n" : "\n");
    }
    s += "      ]\n    }\n  ]\n}\n";
    return s;
}

}  // namespace content::fx
