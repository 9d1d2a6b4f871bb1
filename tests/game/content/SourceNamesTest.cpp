// The resource names the game's code asks for: every string literal in game/
// that ends in a resource extension must resolve through the nine built
// folders, and be listed in the manifest so the content checks cover it.
#include "ContentFixture.h"
#include "ContentManifest.h"
#include "ContentPaths.h"
#include "SourceScan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace content_check;

namespace {

TEST(SourceScan, FindsLiteralsOutsideComments) {
    const std::string source = R"src(
        // "commented.png" is not asked for
        /* nor "blocked.mp3" */
        auto a = "real.png"; char q = '"'; auto b = "esc\"aped.wav";
        auto c = R"x(raw "inner" text)x"; auto d = "tail.plist"; // "after.png"
    )src";
    EXPECT_EQ(stringLiterals(source),
              (std::vector<std::string>{"real.png", "esc\\\"aped.wav", "raw \"inner\" text", "tail.plist"}));
    EXPECT_TRUE(looksLikeResourceName("bubble_pause.json"));
    EXPECT_TRUE(looksLikeResourceName("tx_pt1.ExportJson"));
    EXPECT_FALSE(looksLikeResourceName("file not found"));
    EXPECT_FALSE(looksLikeResourceName("readme.md"));
}

// Literals that are not whole names: parts the code joins into a name at run
// time ("_1.png" after a colour number, ".png" after a prefix) and formats
// ("%d.tmx"); names built that way are covered by the manifest's ranges. And
// "share.jpg", the screenshot the game writes into its own writable folder.
bool isBuiltAtRunTime(const std::string& literal) {
    if (literal.empty() || literal[0] == '.' || literal[0] == '_') return true;
    if (literal.find('%') != std::string::npos) return true;
    static const std::set<std::string> kWrittenByTheGame = {"share.jpg"};
    return kWrittenByTheGame.count(literal) > 0;
}

/// Every resource literal of the game's .cpp and .h files, with the first file that uses it.
std::map<std::string, std::string> resourceLiteralsInGame() {
    std::map<std::string, std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gameSourceRoot())) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        for (const std::string& literal : stringLiterals(readText(entry.path())))
            if (looksLikeResourceName(literal) && !isBuiltAtRunTime(literal))
                names.emplace(literal, std::filesystem::relative(entry.path(), gameSourceRoot()).string());
    }
    return names;
}

TEST(GameSources, AskOnlyForBuiltResources) {
    ASSERT_TRUE(std::filesystem::is_directory(gameSourceRoot())) << gameSourceRoot();
    const auto names = resourceLiteralsInGame();
    ASSERT_FALSE(names.empty()) << "no resource names found in " << gameSourceRoot();
    std::vector<std::string> missing;
    for (const auto& [name, file] : names)
        if (locate(name).empty()) missing.push_back(name + " (" + file + ")");
    EXPECT_TRUE(missing.empty()) << "asked for but not in the nine folders:" << joinLines(missing);
}

TEST(GameSources, AskOnlyForManifestNames) {
    std::vector<std::string> unlisted;
    for (const auto& [name, file] : resourceLiteralsInGame())
        if (!projectManifest().find(name)) unlisted.push_back(name + " (" + file + ")");
    EXPECT_TRUE(unlisted.empty()) << "asked for but not in content/manifest.json:" << joinLines(unlisted);
}

}  // namespace
