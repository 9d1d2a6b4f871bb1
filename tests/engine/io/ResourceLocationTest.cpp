/*
 * Builds small folder layouts below a scratch directory and checks which resource folder
 * findResourceDir picks for a given executable folder and installed prefix. Each Layout row
 * becomes one test with its own root, and its paths are joined to that root before the call. A
 * separate test checks the candidate list itself, with no folders created.
 */
#include "engine/io/ResourceLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "tessarine-location-XXXXXX").string();
    // Records the failure without returning, since the fatal ASSERT macros cannot be used in a
    // function that returns a value.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    return pattern;
}

// One layout on disk: the folders (and files) that exist below a scratch
// root, where the executable sits, and which folder the game must pick.
struct Layout {
    // Becomes the suffix of the test's name, so it must be unique and free of spaces and dashes.
    const char* name;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    const char* exeDir;     // relative to the root
    const char* installed;  // relative to the root; "" for none
    const char* expected;   // relative to the root; "resources" alone: the fallback
};

class ResourceLocation : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override { root_ = makeTempDir(); }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(ResourceLocation, PicksTheFirstFolderThatExists) {
    const Layout& layout = GetParam();
    for (const std::string& folder : layout.folders) fs::create_directories(root_ / folder);
    for (const std::string& file : layout.files) {
        fs::create_directories((root_ / file).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the search.
        std::ofstream(root_ / file) << "not a folder";
    }
    // An empty prefix has to stay empty. Joined to the root it would name the root itself, an
    // existing folder that could be picked instead of the fallback.
    const std::string installed = layout.installed[0] ? (root_ / layout.installed).string() : std::string();
    const std::string found = engine::findResourceDir((root_ / layout.exeDir).string(), installed);
    const std::string expected =
        std::string(layout.expected) == "resources" ? "resources" : (root_ / layout.expected).string();
    // Normalizing makes spellings such as bin/../share and share compare equal.
    EXPECT_EQ(fs::path(found).lexically_normal(), fs::path(expected).lexically_normal());
}

// Where several candidates exist, the row fixes their priority: prefix/bin/resources wins over
// prefix/share/tessarine. TrailingSlash matters because the parent_path of "bin/" is "bin", not
// the folder above it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ResourceLocation,
    ::testing::Values(
        Layout{"BuildTree",
               {"build/resources", "usr/share/tessarine"},
               {},
               "build",
               "usr/share/tessarine",
               "build/resources"},
        Layout{"InstalledUnderPrefix",
               {"opt/game/bin", "opt/game/share/tessarine"},
               {},
               "opt/game/bin",
               "",
               "opt/game/share/tessarine"},
        Layout{"TrailingSlash",
               {"opt/game/bin", "opt/game/share/tessarine"},
               {},
               "opt/game/bin/",
               "",
               "opt/game/share/tessarine"},
        Layout{"BuildTreeBeforeInstall",
               {"prefix/bin/resources", "prefix/share/tessarine"},
               {},
               "prefix/bin",
               "",
               "prefix/bin/resources"},
        Layout{"MovedExecutableUsesBuiltInPrefix",
               {"moved", "usr/share/tessarine"},
               {},
               "moved",
               "usr/share/tessarine",
               "usr/share/tessarine"},
        Layout{"FileIsNotAFolder", {"bin", "share"}, {"bin/resources", "share/tessarine"}, "bin", "", "resources"},
        Layout{"NothingThere", {"bin"}, {}, "bin", "missing/share/tessarine", "resources"}),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

// The second case shows the order: resources beside the executable, then share/tessarine under the
// parent of its folder.
TEST(ResourceLocationCandidates, UnknownExecutableLeavesOnlyTheBuiltInPrefix) {
    EXPECT_EQ(engine::resourceDirCandidates("", "/usr/share/tessarine"),
              std::vector<std::string>{"/usr/share/tessarine"});
    EXPECT_EQ(engine::resourceDirCandidates("/usr/bin", ""),
              (std::vector<std::string>{"/usr/bin/resources", "/usr/share/tessarine"}));
}

}  // namespace
