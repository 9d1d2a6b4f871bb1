/*
 * Reads typed fields from one JSON object, with a fallback for each. The readers look the key up
 * through find: an absent key gives the fallback without a message, while a present value of the
 * wrong kind is also logged through complain. The object is held by reference, so it must outlive
 * the reader.
 */
#include "engine/ui/LayoutJson.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine::ui::detail {

JsonFields::JsonFields(const Json::Value& object, std::string where) : object_(object), where_(std::move(where)) {}

const Json::Value* JsonFields::find(const char* key) const {
    // JsonCpp's find accepts only objects and null, so arrays and plain values are turned away
    // here.
    if (!object_.isObject()) return nullptr;
    return object_.find(key, key + std::strlen(key));
}

void JsonFields::complain(const char* key, const char* expected) const {
    logError("%s: \"%s\" should be %s; using the default", where_.c_str(), key, expected);
}

float JsonFields::number(const char* key, float fallback) const {
    const Json::Value* v = find(key);
    if (!v) return fallback;
    if (!v->isNumeric()) {
        complain(key, "a number");
        return fallback;
    }
    const auto value = static_cast<float>(v->asDouble());
    // Tested after narrowing, because 1e39 is finite as a double but becomes infinite as a float.
    if (!std::isfinite(value)) {
        complain(key, "a number in range");
        return fallback;
    }
    return value;
}

float JsonFields::size(const char* key, float fallback) const {
    const float value = number(key, fallback);
    if (value >= 0) return value;
    complain(key, "zero or more");
    return fallback;
}

int JsonFields::integer(const char* key, int fallback) const {
    const Json::Value* v = find(key);
    if (!v) return fallback;
    if (v->isInt()) return v->asInt();
    if (v->isNumeric()) {
        const double d = v->asDouble();
        // 3.0 counts as whole and gives 3, while 2.5 fails the floor test and 3000000000 the range
        // test. The range comes before the cast, which is undefined outside it.
        if (std::isfinite(d) && d >= INT_MIN && d <= INT_MAX && d == std::floor(d)) return static_cast<int>(d);
    }
    complain(key, "a whole number");
    return fallback;
}

bool JsonFields::flag(const char* key, bool fallback) const {
    const Json::Value* v = find(key);
    if (!v) return fallback;
    if (v->isBool()) return v->asBool();
    complain(key, "true or false");
    return fallback;
}

std::string JsonFields::text(const char* key, const std::string& fallback) const {
    const Json::Value* v = find(key);
    if (!v) return fallback;
    if (v->isString()) return v->asString();
    complain(key, "a string");
    return fallback;
}

bool JsonFields::colorParts(const char* key, int parts[4], bool allowAlpha) const {
    const Json::Value* v = find(key);
    if (!v) return false;
    const Json::ArrayIndex n = v->isArray() ? v->size() : 0;
    // A value that is not an array has n = 0 and fails here. Parts are clamped and then truncated,
    // so 300 gives 255 and 127.9 gives 127. On failure some parts may already be overwritten, so
    // callers use them only when this returns true.
    bool ok = n == 3 || (allowAlpha && n == 4);
    for (Json::ArrayIndex i = 0; ok && i < n; ++i) {
        const Json::Value& part = (*v)[i];
        ok = part.isNumeric() && std::isfinite(part.asDouble());
        if (ok) parts[i] = static_cast<int>(std::clamp(part.asDouble(), 0.0, 255.0));
    }
    if (!ok) complain(key, allowAlpha ? "[r, g, b] or [r, g, b, a]" : "[r, g, b]");
    return ok;
}

Color3B JsonFields::color(const char* key, Color3B fallback) const {
    int p[4] = {0, 0, 0, 255};
    if (!colorParts(key, p, false)) return fallback;
    return Color3B(static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[2]));
}

Color4B JsonFields::color4(const char* key, Color4B fallback) const {
    // Alpha starts at 255, so a three-part colour comes out opaque.
    int p[4] = {0, 0, 0, 255};
    if (!colorParts(key, p, true)) return fallback;
    return Color4B(static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[2]),
                   static_cast<uint8_t>(p[3]));
}

}  // namespace engine::ui::detail
