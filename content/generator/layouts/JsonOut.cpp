/*
 * Builds JSON text by hand: values are turned into text when they are set, and writing joins the
 * stored pieces, escaping only the keys at that point. Raw JSON is stored as given and has to be
 * valid already. Setting a key twice writes it twice, since fields are appended and not looked up.
 */
#include "content/generator/layouts/JsonOut.h"

#include <cmath>
#include <cstdio>

namespace content::layouts {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string number(double value) {
    // Two decimals are finer than a pixel; "-0" would differ from "0" for nothing.
    const double rounded = std::round(value * 100) / 100;
    char buf[32];
    if (rounded == std::floor(rounded))
        std::snprintf(buf, sizeof buf, "%.0f", rounded == 0 ? 0.0 : rounded);
    else
        std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    // Whole values took the other format, so a digit other than zero follows the point and
    // trimming stops there: 2.50 becomes 2.5.
    if (s.find('.') != std::string::npos)
        while (s.back() == '0') s.pop_back();
    return s;
}

JsonObject& JsonObject::set(const std::string& key, const std::string& text) {
    fields_.emplace_back(key, quoted(text));
    return *this;
}

JsonObject& JsonObject::set(const std::string& key, double value) {
    fields_.emplace_back(key, number(value));
    return *this;
}

JsonObject& JsonObject::set(const std::string& key, bool flag) {
    fields_.emplace_back(key, flag ? "true" : "false");
    return *this;
}

JsonObject& JsonObject::setRaw(const std::string& key, std::string json) {
    fields_.emplace_back(key, std::move(json));
    return *this;
}

JsonObject& JsonObject::add(JsonObject child) {
    children_.push_back(std::move(child));
    return *this;
}

std::string JsonObject::write(int indent) const {
    std::string out = "{ ";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) out += ", ";
        out += quoted(fields_[i].first) + ": " + fields_[i].second;
    }
    if (!children_.empty()) {
        const std::string pad(indent + 2, ' ');
        // The comma depends on there being fields, as an object with children alone would
        // otherwise start with one. Each level indents its children by two more spaces.
        out += std::string(fields_.empty() ? "" : ", ") + "\"children\": [\n";
        for (std::size_t i = 0; i < children_.size(); ++i)
            out += pad + children_[i].write(indent + 2) + (i + 1 < children_.size() ? ",\n" : "\n");
        out += std::string(indent, ' ') + "]";
    }
    return out + " }";
}

}  // namespace content::layouts
