#pragma once
// content/manifest.json: every resource file the game reads and what it must
// carry. Ranges such as "{0..6}" are expanded here: every range in one text
// takes the same value, running over the first range's bounds.
#include <json/json.h>

#include <string>
#include <vector>

namespace content_check {

/// One file of the manifest after range expansion.
struct ManifestEntry {
    std::string name;
    /// "picture", "sheet", "particle", "armature", "layout", "sound", "table", "levelconfig" or "level".
    std::string kind;
    /// The manifest's object for the file, ranges in it not yet expanded.
    Json::Value needs;
};

class Manifest {
public:
    /// Reads the file; false (with `error`) when it is missing or not JSON.
    bool load(const std::string& path, std::string& error);
    const std::vector<ManifestEntry>& entries() const { return entries_; }
    std::vector<ManifestEntry> entriesOfKind(const std::string& kind) const;
    /// Null when the name is not listed.
    const ManifestEntry* find(const std::string& name) const;
    const Json::Value& root() const { return root_; }
    /// Names listed twice after expansion (a fault of the manifest itself).
    const std::vector<std::string>& duplicates() const { return duplicates_; }

private:
    Json::Value root_;
    std::vector<ManifestEntry> entries_;
    std::vector<std::string> duplicates_;
};

/// The project's manifest, read once; empty when it cannot be read.
const Manifest& projectManifest();
/// Why the project's manifest could not be read ("" when it was).
const std::string& projectManifestError();

/// "a{1..3}b" gives a1b, a2b, a3b; text without a range gives itself.
std::vector<std::string> expandRange(const std::string& text);

/// Names of the project manifest's files of one kind (for parameterised tests).
std::vector<std::string> manifestNamesOfKind(const std::string& kind);
/// The same, only those whose entry has `field`.
std::vector<std::string> manifestNamesWith(const std::string& kind, const std::string& field);

/// A test-name-safe form of a file name ("bubble_pause.json" -> "bubble_pause_json").
std::string testNameFor(const std::string& fileName);

}  // namespace content_check
