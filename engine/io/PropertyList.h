#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// One node of an XML property list (the <plist><dict>… format that sprite-sheet
/// packers and particle editors write). Read accessors never fail: asking a value
/// for the wrong kind gives the supplied default, and looking up a missing key or
/// index gives a shared None value, so lookups can be chained freely:
///   `sheet["frames"]["ball.png"]["rotated"].asBool()`.
class PlistValue {
public:
    enum class Kind { None, Dict, Array, String, Integer, Real, Bool, Data };

    PlistValue() = default;

    // Builders, for tests and content tools.
    static PlistValue dict();
    static PlistValue array();
    static PlistValue string(std::string text);
    static PlistValue integer(int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue data(std::vector<uint8_t> bytes);
    /// Dict only: adds `key`, or replaces its value in place if already present.
    PlistValue& set(const std::string& key, PlistValue value);
    /// Array only: appends `value`.
    PlistValue& push(PlistValue value);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isDict() const { return kind_ == Kind::Dict; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isReal() const { return kind_ == Kind::Real; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isData() const { return kind_ == Kind::Data; }
    /// Integer or Real.
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }

    /// String as is; numbers and booleans in text form; otherwise `fallback`.
    std::string asString(const std::string& fallback = std::string()) const;
    /// Integer; Real truncated toward zero (clamped to range); Bool as 0/1; a String
    /// holding a number is converted. Anything else gives `fallback`.
    int64_t asInt64(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    /// Real or Integer; Bool as 0/1; a String holding a number is converted.
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const;
    /// Bool; a number is true when non-zero; a String reads "true"/"yes" as true,
    /// "false"/"no" as false (any case), or a number.
    bool asBool(bool fallback = false) const;
    /// Bytes of a Data value (already decoded from base64); empty otherwise.
    const std::vector<uint8_t>& asData() const;

    /// Dict lookup; a missing key (or a non-dict) gives a None value.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    /// Dict keys in the order they were read or set.
    const std::vector<std::string>& keys() const;
    /// Number of entries of a Dict or Array; 0 for anything else.
    size_t size() const;
    /// Array element, or a Dict value by position; out of range gives None.
    const PlistValue& at(size_t index) const;

private:
    Kind kind_ = Kind::None;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0.0;
    std::string text_;
    std::vector<uint8_t> bytes_;
    std::vector<PlistValue> items_;       // array elements, or dict values
    std::vector<std::string> keys_;       // dict keys, parallel to items_
    std::unordered_map<std::string, size_t> index_;  // dict key -> position in items_
};

/// Parses an XML property list. On a broken document (bad XML, no <plist> root,
/// unknown element, dict key without value, unreadable number or base64) gives
/// None and, if `error` is given, a one-line reason; on success `error` is cleared.
/// A <date> is kept as a String holding its ISO 8601 text.
PlistValue parsePlist(std::string_view xml, std::string* error = nullptr);

/// Reads and parses a plist file. A missing or broken file is reported with
/// logError and gives None.
PlistValue loadPlistFile(const std::string& fullPath);

/// Writes `value` as an XML property list that parsePlist reads back to the same
/// tree. None values inside dicts and arrays are left out.
std::string writePlist(const PlistValue& value);

}  // namespace engine
