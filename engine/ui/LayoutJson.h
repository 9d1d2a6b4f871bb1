#pragma once
// Inside the layout reader only: typed access to the fields of one JSON object.
#include "engine/base/Math.h"

#include <json/json.h>

#include <string>

namespace engine::ui::detail {

/// Reads fields of one JSON object of a layout document. A field that is
/// missing gives the default quietly; one of the wrong type (or out of the
/// float/int range) gives the default with one line naming `where`.
class JsonFields {
public:
    /// `object` must be a JSON object (or null, which has no fields).
    JsonFields(const Json::Value& object, std::string where);

    bool has(const char* key) const { return find(key) != nullptr; }
    float number(const char* key, float fallback) const;
    /// As `number`, and negative values are reported and give the default.
    float size(const char* key, float fallback) const;
    int integer(const char* key, int fallback) const;
    bool flag(const char* key, bool fallback) const;
    std::string text(const char* key, const std::string& fallback) const;
    /// [r, g, b]; components are clamped to 0..255.
    Color3B color(const char* key, Color3B fallback) const;
    /// [r, g, b] or [r, g, b, a].
    Color4B color4(const char* key, Color4B fallback) const;
    /// The raw field, or null when missing.
    const Json::Value* find(const char* key) const;
    /// One line: `where`: "key" should be `expected`.
    void complain(const char* key, const char* expected) const;
    const std::string& where() const { return where_; }

private:
    bool colorParts(const char* key, int parts[4], bool allowAlpha) const;

    const Json::Value& object_;
    std::string where_;
};

}  // namespace engine::ui::detail
