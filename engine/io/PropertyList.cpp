/*
 * Reads XML property lists into trees of PlistValue and writes such trees back as text.
 * loadPlistFile hands a file's text to parsePlist, which lets tinyxml2 parse it and then has
 * readValue walk the elements recursively, with one error string and one value budget shared by
 * the whole walk. The first problem ends the walk, and the caller gets None instead of half a
 * tree. The accessors convert between kinds on request, using the same number parsers as the
 * reader, and fall back to a default or to one shared None value. writePlist goes the other way
 * and builds its text through writeValue.
 */
#include "engine/io/PropertyList.h"

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/TextTrim.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// Failed lookups return a reference, so they need an object that outlives the call. The static
// local lasts until the program ends, and it is const because all of them share it.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

std::string_view trim(std::string_view s) { return trimWhitespace(s); }

// Folds only A to Z, so the result does not depend on the locale; bytes outside ASCII must match
// exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Whole-text integer: optional sign, then decimal digits or 0x-prefixed hex.
bool parseInteger(std::string_view text, int64_t& out) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" stays decimal, from_chars stops
    // at the x, and the text is refused.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s[0] == '+' || s[0] == '-') return false;
    // The digits go into an unsigned value because the lowest int64_t has a magnitude of 2^63, one
    // more than the highest int64_t can hold.
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    const uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > maxPositive + 1) return false;
        // Magnitude 2^63 gets its own case, since it does not fit an int64_t before it is negated.
        // "-9223372036854775808" is accepted this way, and the next number below it is refused.
        out = magnitude == maxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                           : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude > maxPositive) return false;
        out = static_cast<int64_t>(magnitude);
    }
    return true;
}

// Whole-text real number, locale-independent. Accepts "nan", "inf" and the
// "+infinity"/"-infinity" spelling property list writers use.
bool parseReal(std::string_view text, double& out) {
    std::string_view s = trim(text);
    // from_chars takes a minus sign but no plus sign, so a leading plus is dropped here;
    // "+infinity" goes on as "infinity".
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc::result_out_of_range) {
        // Overflow or underflow; keep what strtod would give.
        out = std::strtod(std::string(s).c_str(), nullptr);
        return true;
    }
    // Text left over after the number, as in "1.5x", makes the whole text unreadable, although out
    // may already hold 1.5.
    return ec == std::errc() && end == s.data() + s.size();
}

// Any number in text: integer syntax first (so hex and large integers stay
// exact), then real syntax.
bool parseNumber(std::string_view text, int64_t& asInteger, double& asReal, bool& isInteger) {
    // On success asReal is filled either way, and isInteger tells whether asInteger is valid as
    // well. "0x10" gives 16 and 16.0; "99999999999999999999" is too large for an integer and goes
    // on to the real parser, which gives 1e20.
    if (parseInteger(text, asInteger)) {
        isInteger = true;
        asReal = static_cast<double>(asInteger);
        return true;
    }
    if (parseReal(text, asReal)) {
        isInteger = false;
        return true;
    }
    return false;
}

// Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is checked before the cast
// because casting a double that does not fit is undefined behaviour. NaN gives the fallback.
int64_t realToInt(double d, int64_t fallback) {
    if (std::isnan(d)) return fallback;
    // 2^63 is exactly representable; anything at or past it clamps.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

std::string realToText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.1 gives "0.1" and 1.0 gives "1". It adds no terminating zero, so the string is built from
    // the end pointer.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), d);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace

// ---- PlistValue -------------------------------------------------------------

PlistValue PlistValue::dict() {
    PlistValue v;
    v.kind_ = Kind::Dict;
    return v;
}

PlistValue PlistValue::array() {
    PlistValue v;
    v.kind_ = Kind::Array;
    return v;
}

PlistValue PlistValue::string(std::string text) {
    PlistValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::integer(int64_t value) {
    PlistValue v;
    v.kind_ = Kind::Integer;
    v.int_ = value;
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v;
    v.kind_ = Kind::Real;
    v.real_ = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

PlistValue PlistValue::data(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.kind_ = Kind::Data;
    v.bytes_ = std::move(bytes);
    return v;
}

// index_ gives a key's place in items_, and keys_ holds the key at that same place, so the three
// must change together. A key set again keeps its first place: setting a, b, a leaves the order a,
// b with the new value for a. On other kinds the value is dropped.
PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
    if (kind_ != Kind::Dict) return *this;
    auto found = index_.find(key);
    if (found != index_.end()) {
        items_[found->second] = std::move(value);
    } else {
        index_.emplace(key, items_.size());
        keys_.push_back(key);
        items_.push_back(std::move(value));
    }
    return *this;
}

PlistValue& PlistValue::push(PlistValue value) {
    if (kind_ == Kind::Array) items_.push_back(std::move(value));
    return *this;
}

// writeValue takes the text of integers and reals from here, so a change to these forms also
// changes the files that are written.
std::string PlistValue::asString(const std::string& fallback) const {
    switch (kind_) {
        case Kind::String: return text_;
        case Kind::Integer: return std::to_string(int_);
        case Kind::Real: return realToText(real_);
        case Kind::Bool: return bool_ ? "true" : "false";
        default: return fallback;
    }
}

int64_t PlistValue::asInt64(int64_t fallback) const {
    switch (kind_) {
        case Kind::Integer: return int_;
        case Kind::Real: return realToInt(real_, fallback);
        case Kind::Bool: return bool_ ? 1 : 0;
        case Kind::String: {
            int64_t i = 0;
            double d = 0;
            bool isInteger = false;
            if (!parseNumber(text_, i, d, isInteger)) return fallback;
            return isInteger ? i : realToInt(d, fallback);
        }
        default: return fallback;
    }
}

// Clamps instead of wrapping: a stored 3000000000 gives 2147483647 where int has 32 bits.
int PlistValue::asInt(int fallback) const {
    int64_t v = asInt64(fallback);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double PlistValue::asDouble(double fallback) const {
    switch (kind_) {
        case Kind::Real: return real_;
        case Kind::Integer: return static_cast<double>(int_);
        case Kind::Bool: return bool_ ? 1.0 : 0.0;
        case Kind::String: {
            int64_t i = 0;
            double d = 0;
            bool isInteger = false;
            return parseNumber(text_, i, d, isInteger) ? d : fallback;
        }
        default: return fallback;
    }
}

float PlistValue::asFloat(float fallback) const {
    return static_cast<float>(asDouble(fallback));
}

bool PlistValue::asBool(bool fallback) const {
    switch (kind_) {
        case Kind::Bool: return bool_;
        case Kind::Integer: return int_ != 0;
        case Kind::Real: return real_ != 0.0;
        case Kind::String: {
            // Words are tried before numbers. "Yes" gives true, "2" gives true, "0.0" gives false,
            // and "maybe" gives the fallback.
            std::string_view s = trim(text_);
            if (equalsNoCase(s, "true") || equalsNoCase(s, "yes")) return true;
            if (equalsNoCase(s, "false") || equalsNoCase(s, "no")) return false;
            int64_t i = 0;
            double d = 0;
            bool isInteger = false;
            if (!parseNumber(s, i, d, isInteger)) return fallback;
            return isInteger ? i != 0 : d != 0.0;
        }
        default: return fallback;
    }
}

const std::vector<uint8_t>& PlistValue::asData() const {
    static const std::vector<uint8_t> empty;
    return kind_ == Kind::Data ? bytes_ : empty;
}

// A found value is a reference into items_, so it holds only while this dict lives and gains no
// new key.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (kind_ != Kind::Dict) return noneValue();
    auto found = index_.find(key);
    return found == index_.end() ? noneValue() : items_[found->second];
}

bool PlistValue::has(const std::string& key) const {
    return kind_ == Kind::Dict && index_.count(key) != 0;
}

const std::vector<std::string>& PlistValue::keys() const {
    static const std::vector<std::string> empty;
    return kind_ == Kind::Dict ? keys_ : empty;
}

size_t PlistValue::size() const {
    return (kind_ == Kind::Dict || kind_ == Kind::Array) ? items_.size() : 0;
}

const PlistValue& PlistValue::at(size_t index) const {
    if ((kind_ != Kind::Dict && kind_ != Kind::Array) || index >= items_.size()) return noneValue();
    return items_[index];
}

// ---- Reading ----------------------------------------------------------------

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// All text directly inside an element (text and CDATA pieces joined).
std::string elementText(const XMLElement* element) {
    // A comment or CDATA section splits the text into several nodes, so the pieces are joined:
    // "ab", a comment and "cd" read as "abcd". Text of nested elements is not included.
    std::string text;
    for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const auto* piece = child->ToText()) text += piece->Value();
    }
    return text;
}

bool failAt(const XMLElement* element, const std::string& reason, std::string& error) {
    error = "line " + std::to_string(element->GetLineNum()) + ": " + reason;
    return false;
}

// Caps on what a file can make this reader build: nesting, items of one
// array or dict, and values in the whole document.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxContainerItems = 65536;
constexpr size_t kMaxValues = size_t(1) << 20;

// One budget is passed by reference through the whole recursion, so values in separate branches
// count together.
struct ReadBudget {
    size_t valuesLeft = kMaxValues;
};

// Reads one element and, for containers, its children by calling itself. On failure error holds
// the reason and out may hold part of a tree, which parsePlist then discards. The element's name
// decides the kind, and an unknown name is an error instead of being skipped.
bool readValue(const XMLElement* element, PlistValue& out, std::string& error, int depth, ReadBudget& budget) {
    const std::string name = element->Name();
    // The top value has depth 0, so depth 64 is still read and 65 is refused, which bounds the
    // recursion.
    if (depth > kMaxDepth) return failAt(element, "nested deeper than " + std::to_string(kMaxDepth) + " levels", error);
    if (budget.valuesLeft == 0)
        return failAt(element, "more than " + std::to_string(kMaxValues) + " values in one file", error);
    // Containers count as values too, and they are counted before their children: an array of
    // three integers uses up four.
    --budget.valuesLeft;
    if (name == "dict") {
        out = PlistValue::dict();
        const XMLElement* child = element->FirstChildElement();
        // Children are taken in pairs: child stands on a key, its next sibling is the value
        // whatever its name, and the step at the end goes past both.
        while (child) {
            if (std::string(child->Name()) != "key")
                return failAt(child, "expected <key> in <dict>, found <" + escapeForLog(child->Name(), 40) + ">",
                              error);
            std::string key = elementText(child);
            const XMLElement* valueElement = child->NextSiblingElement();
            if (!valueElement) return failAt(child, "key '" + escapeForLog(key, 40) + "' has no value", error);
            // Checked before the pair is added, so the 65536th key gets in and the next pair is
            // refused, even if it repeats a key.
            if (out.size() >= kMaxContainerItems)
                return failAt(child, "a <dict> of more than " + std::to_string(kMaxContainerItems) + " keys", error);
            PlistValue value;
            if (!readValue(valueElement, value, error, depth + 1, budget)) return false;
            out.set(key, std::move(value));
            child = valueElement->NextSiblingElement();
        }
        return true;
    }
    if (name == "array") {
        out = PlistValue::array();
        for (const XMLElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (out.size() >= kMaxContainerItems)
                return failAt(child, "an <array> of more than " + std::to_string(kMaxContainerItems) + " items", error);
            PlistValue value;
            if (!readValue(child, value, error, depth + 1, budget)) return false;
            out.push(std::move(value));
        }
        return true;
    }
    if (name == "string" || name == "date") {
        out = PlistValue::string(elementText(element));
        return true;
    }
    if (name == "integer") {
        int64_t value = 0;
        std::string text = elementText(element);
        if (!parseInteger(text, value)) return failAt(element, "bad integer '" + escapeForLog(text, 40) + "'", error);
        out = PlistValue::integer(value);
        return true;
    }
    if (name == "real") {
        double value = 0;
        std::string text = elementText(element);
        if (!parseReal(text, value)) return failAt(element, "bad real '" + escapeForLog(text, 40) + "'", error);
        out = PlistValue::real(value);
        return true;
    }
    if (name == "true" || name == "false") {
        out = PlistValue::boolean(name == "true");
        return true;
    }
    if (name == "data") {
        bool ok = false;
        std::vector<uint8_t> bytes = base64Decode(elementText(element), &ok);
        if (!ok) return failAt(element, "bad base64 in <data>", error);
        out = PlistValue::data(std::move(bytes));
        return true;
    }
    if (name == "key") return failAt(element, "<key> outside a <dict>", error);
    return failAt(element, "unknown element <" + escapeForLog(name, 40) + ">", error);
}

}  // namespace

PlistValue parsePlist(std::string_view xml, std::string* error) {
    std::string reason;
    PlistValue result;
    tinyxml2::XMLDocument doc;
    // The tinyxml2 nodes belong to doc and go away with it at the end of this function; the tree
    // holds copies of their text.
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        reason = std::string("XML error: ") + doc.ErrorStr();
    } else if (const XMLElement* root = doc.RootElement(); !root) {
        reason = "no root element";
    } else {
        // The value normally sits inside <plist>; a bare top-level value is read too.
        const XMLElement* top = root;
        if (std::string(root->Name()) == "plist") top = root->FirstChildElement();
        if (!top) {
            reason = "<plist> holds no value";
        } else if (ReadBudget budget; !readValue(top, result, reason, 0, budget)) {
            result = PlistValue();
        }
    }
    if (error) *error = reason;
    return result;
}

PlistValue loadPlistFile(const std::string& fullPath) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        logError("plist: cannot open '%s'", fullPath.c_str());
        return PlistValue();
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    // An empty file is not a read failure. It goes on to parsePlist and is reported from there as
    // an XML error.
    if (file.bad()) {
        logError("plist: cannot read '%s'", fullPath.c_str());
        return PlistValue();
    }
    std::string error;
    PlistValue value = parsePlist(contents.str(), &error);
    if (!error.empty()) logError("plist '%s': %s", fullPath.c_str(), error.c_str());
    return value;
}

// ---- Writing ----------------------------------------------------------------

namespace {

// Each character is looked at once, so the ampersands added here are not escaped again.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;  // a raw CR would be folded away by XML readers
            default: out += c;
        }
    }
}

// Inside a string element no indentation or line break is added, because the reader would take it
// as part of the text.
void writeValue(std::string& out, const PlistValue& value, int depth) {
    const std::string indent(static_cast<size_t>(depth), '\t');
    switch (value.kind()) {
        case PlistValue::Kind::None: return;
        case PlistValue::Kind::Dict:
            if (value.size() == 0) {
                out += indent + "<dict/>\n";
                return;
            }
            out += indent + "<dict>\n";
            for (size_t i = 0; i < value.size(); ++i) {
                const PlistValue& item = value.at(i);
                // The key is left out together with its None value. A key written alone would make
                // readValue take the next key as its value and fail.
                if (item.isNone()) continue;
                out += indent + "\t<key>";
                appendEscaped(out, value.keys()[i]);
                out += "</key>\n";
                writeValue(out, item, depth + 1);
            }
            out += indent + "</dict>\n";
            return;
        case PlistValue::Kind::Array:
            if (value.size() == 0) {
                out += indent + "<array/>\n";
                return;
            }
            out += indent + "<array>\n";
            // None elements write nothing, so later ones move up: 1, None, 3 reads back as 1, 3.
            for (size_t i = 0; i < value.size(); ++i) writeValue(out, value.at(i), depth + 1);
            out += indent + "</array>\n";
            return;
        case PlistValue::Kind::String:
            out += indent + "<string>";
            appendEscaped(out, value.asString());
            out += "</string>\n";
            return;
        case PlistValue::Kind::Integer:
            out += indent + "<integer>" + value.asString() + "</integer>\n";
            return;
        case PlistValue::Kind::Real:
            out += indent + "<real>" + value.asString() + "</real>\n";
            return;
        case PlistValue::Kind::Bool:
            out += indent + (value.asBool() ? "<true/>\n" : "<false/>\n");
            return;
        case PlistValue::Kind::Data:
            out += indent + "<data>" + base64Encode(value.asData()) + "</data>\n";
            return;
    }
}

}  // namespace

std::string writePlist(const PlistValue& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    // None has no element of its own, so the plist element stays empty; parsePlist gives None for
    // it, along with a reason.
    if (value.isNone()) return out + "<plist version=\"1.0\"/>\n";
    out += "<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
