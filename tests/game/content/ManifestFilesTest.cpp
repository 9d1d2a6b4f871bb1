// The manifest itself, and every file it lists against the built resources:
// each exists in exactly one of the nine folders.
#include "ContentFixture.h"
#include "ContentManifest.h"
#include "ContentPaths.h"

#include <gtest/gtest.h>

#include <set>

using namespace content_check;

namespace {

// Used in both directions: an entry of a kind not in this set is a fault, and each kind in it must
// have at least one entry. A new kind has to be added here along with its first file.
const std::set<std::string> kKinds = {"picture", "sheet", "particle", "armature", "layout",
                                      "sound",   "table", "levelconfig", "level"};

TEST(ContentManifest, ReadsAndNamesKnownKinds) {
    const Manifest& manifest = projectManifest();
    // Stops here with the reader's own message, as the checks below would say little about a
    // manifest that did not read.
    ASSERT_TRUE(projectManifestError().empty()) << projectManifestError();
    ASSERT_FALSE(manifest.entries().empty());
    std::vector<std::string> faults;
    for (const ManifestEntry& entry : manifest.entries())
        if (!kKinds.count(entry.kind)) faults.push_back(entry.name + ": unknown kind '" + entry.kind + "'");
    for (const std::string& name : manifest.duplicates()) faults.push_back(name + ": listed twice");
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
    // Every kind the game reads has files.
    for (const std::string& kind : kKinds) {
        EXPECT_FALSE(manifest.entriesOfKind(kind).empty()) << kind;
    }
}

TEST(ContentManifest, FoldersAreTheNineInSearchOrder) {
    const Json::Value& folders = projectManifest().root()["folders"];
    std::vector<std::string> listed;
    for (const Json::Value& folder : folders) listed.push_back(folder.asString());
    // Compares vectors, so the same folders in another order fail too.
    EXPECT_EQ(listed, resourceFolders());
}

// Several ranges in one name advance together and are not combined: "p/{1..2}/star{1..2}" gives
// two names, not four. A range that runs downwards gives none.
TEST(ContentManifest, RangesExpandInStep) {
    EXPECT_EQ(expandRange("plain.png"), std::vector<std::string>{"plain.png"});
    EXPECT_EQ(expandRange("b_{0..2}.png"), (std::vector<std::string>{"b_0.png", "b_1.png", "b_2.png"}));
    EXPECT_EQ(expandRange("p/{1..2}/star{1..2}"), (std::vector<std::string>{"p/1/star1", "p/2/star2"}));
    EXPECT_TRUE(expandRange("x{3..1}").empty());
}

// Names the manifest leaves to other work or that are not resources must not
// also be listed as files.
TEST(ContentManifest, SkippedNamesAreNotListedAsFiles) {
    const Manifest& manifest = projectManifest();
    std::vector<std::string> faults;
    // The group name is both the manifest key and the end of the message.
    for (const char* group : {"skipped", "notResources"})
        for (const Json::Value& item : manifest.root()[group]) {
            if (item["why"].asString().empty()) faults.push_back(item["name"].asString() + ": no reason given");
            // An item may be a range, so each name it stands for is looked up by itself.
            for (const std::string& name : expandRange(item["name"].asString()))
                if (manifest.find(name)) faults.push_back(name + ": both listed and " + group);
        }
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// The parameter is one file name from the manifest, so each file passes or fails as a test of its
// own.
class ManifestFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ManifestFile, IsInExactlyOneFolder) {
    // Asks for all matches, since a single lookup could not show that a second folder holds the
    // same name. The assertion after it also guards found.front() below.
    const auto found = locateAll(GetParam());
    ASSERT_FALSE(found.empty()) << GetParam() << " is in none of the nine folders of " << resourcesRoot();
    std::vector<std::string> where;
    // Keeps just the folder names, which tell where the copies lie if there are several.
    for (const auto& path : found) where.push_back(path.parent_path().filename().string());
    EXPECT_EQ(found.size(), 1u) << GetParam() << " is in several folders:" << joinLines(where);
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(found.front(), ec), 0u) << GetParam() << " is empty";
}

// Takes entries of all kinds, unlike the suites that pick one kind.
std::vector<std::string> allManifestNames() {
    std::vector<std::string> names;
    for (const ManifestEntry& entry : projectManifest().entries()) names.push_back(entry.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Built, ManifestFile, ::testing::ValuesIn(allManifestNames()),
                         [](const auto& info) { return testNameFor(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ManifestFile);

}  // namespace
