#pragma once
// A small writer for the generated layouts: JSON objects whose fields keep
// the order they were set in, numbers written the same way every run
// (whole numbers bare, others with at most two decimals).
#include <string>
#include <utility>
#include <vector>

namespace content::layouts {

class JsonObject {
public:
    JsonObject& set(const std::string& key, const std::string& text);
    JsonObject& set(const std::string& key, const char* text) { return set(key, std::string(text)); }
    JsonObject& set(const std::string& key, double number);
    JsonObject& set(const std::string& key, int number) { return set(key, static_cast<double>(number)); }
    JsonObject& set(const std::string& key, bool flag);
    /// A field holding already-written JSON (an object of timelines, an array).
    JsonObject& setRaw(const std::string& key, std::string json);
    /// Appends to the "children" array, written last.
    JsonObject& add(JsonObject child);

    /// Fields on one line; each child on lines of its own, indented.
    std::string write(int indent = 0) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
    std::vector<JsonObject> children_;
};

/// `text` as a quoted JSON string.
std::string quoted(const std::string& text);
/// `value` as the writer writes numbers.
std::string number(double value);

}  // namespace content::layouts
