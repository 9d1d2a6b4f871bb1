/*
 * Turns the JSON list of resource files into one entry per file and answers look-ups by name, kind
 * or field. Loading expands each key's range, so a single key can yield many entries that share
 * the same needs. The project's own manifest is loaded on first use and then shared by the free
 * functions, which parameterised tests call while they are being registered. A failed load leaves
 * no entries, and the reason is kept beside the manifest for a test to report.
 */
#include "ContentManifest.h"

#include "ContentPaths.h"

#include <cctype>
#include <regex>
#include <set>

namespace content_check {

// The first range sets the bounds and regex_replace puts the value into every range, so
// "a{1..2}_{5..9}" gives a1_1 and a2_2. Bounds in falling order give an empty list.
std::vector<std::string> expandRange(const std::string& text) {
    static const std::regex range(R"(\{(-?\d+)\.\.(-?\d+)\})");
    std::smatch first;
    if (!std::regex_search(text, first, range)) return {text};
    const int from = std::stoi(first[1].str()), to = std::stoi(first[2].str());
    std::vector<std::string> out;
    for (int value = from; value <= to; ++value) out.push_back(std::regex_replace(text, range, std::to_string(value)));
    return out;
}

bool Manifest::load(const std::string& path, std::string& error) {
    // Everything from an earlier load is cleared first, so a failed reload cannot leave old
    // entries behind.
    root_ = Json::Value();
    entries_.clear();
    duplicates_.clear();
    const std::string text = readText(path);
    if (text.empty()) {
        error = "cannot read " + path;
        return false;
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string parseError;
    if (!reader->parse(text.data(), text.data() + text.size(), &root_, &parseError)) {
        error = path + ": " + parseError;
        return false;
    }
    const Json::Value& files = root_["files"];
    if (!files.isObject()) {
        error = path + ": no \"files\" object";
        return false;
    }
    std::set<std::string> seen;
    for (const std::string& key : files.getMemberNames()) {
        const Json::Value& needs = files[key];
        for (const std::string& name : expandRange(key)) {
            // A repeated name is noted but still added, and find() then returns the first of its
            // entries.
            if (!seen.insert(name).second) duplicates_.push_back(name);
            entries_.push_back({name, needs["kind"].asString(), needs});
        }
    }
    return true;
}

std::vector<ManifestEntry> Manifest::entriesOfKind(const std::string& kind) const {
    std::vector<ManifestEntry> out;
    for (const ManifestEntry& entry : entries_)
        if (entry.kind == kind) out.push_back(entry);
    return out;
}

// The pointer leads into entries_, so it is valid only until the next load().
const ManifestEntry* Manifest::find(const std::string& name) const {
    for (const ManifestEntry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

namespace {
struct LoadedManifest {
    Manifest manifest;
    std::string error;
    LoadedManifest() { manifest.load(manifestPath().string(), error); }
};
const LoadedManifest& loaded() {
    // A local static is built on the first call, so it is ready even when other files ask for
    // names during their own static initialisation.
    static const LoadedManifest instance;
    return instance;
}
}  // namespace

const Manifest& projectManifest() { return loaded().manifest; }
const std::string& projectManifestError() { return loaded().error; }

std::vector<std::string> manifestNamesOfKind(const std::string& kind) {
    std::vector<std::string> names;
    for (const ManifestEntry& entry : projectManifest().entriesOfKind(kind)) names.push_back(entry.name);
    return names;
}

std::vector<std::string> manifestNamesWith(const std::string& kind, const std::string& field) {
    std::vector<std::string> names;
    for (const ManifestEntry& entry : projectManifest().entriesOfKind(kind))
        if (entry.needs.isMember(field)) names.push_back(entry.name);
    return names;
}

std::string testNameFor(const std::string& fileName) {
    std::string out;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char c : fileName) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

}  // namespace content_check
