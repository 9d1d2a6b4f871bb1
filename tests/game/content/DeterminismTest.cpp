// The content build gives the same bytes every time: the generator run twice
// (at once, into two fresh folders) writes the same files with the same bytes.
#include "ContentFixture.h"
#include "ContentPaths.h"
#include "game/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <map>

using namespace content_check;
namespace fs = std::filesystem;

namespace {

/// Runs the generator into `out`; its exit status (0 when it worked).
int generate(const fs::path& out, const fs::path& log) {
    const std::string command = std::string("\"") + TESSARINE_CONTENT_GENERATOR + "\" --out \"" + out.string() +
                                "\" --static \"" + TESSARINE_CONTENT_STATIC + "\" > \"" + log.string() + "\" 2>&1";
    return std::system(command.c_str());
}

/// Every file under `root` by its path relative to it.
std::map<std::string, fs::path> filesUnder(const fs::path& root) {
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.emplace(fs::relative(entry.path(), root).generic_string(), entry.path());
    return files;
}

TEST(ContentDeterminism, TwoRunsGiveTheSameBytes) {
    game_testing::ScratchFolder scratch;
    const fs::path first = scratch.path() / "first", second = scratch.path() / "second";
    auto runFirst = std::async(std::launch::async, [&] { return generate(first, scratch.path() / "first.log"); });
    const int secondStatus = generate(second, scratch.path() / "second.log");
    const int firstStatus = runFirst.get();
    ASSERT_EQ(firstStatus, 0) << readText(scratch.path() / "first.log");
    ASSERT_EQ(secondStatus, 0) << readText(scratch.path() / "second.log");

    const auto one = filesUnder(first), two = filesUnder(second);
    ASSERT_FALSE(one.empty());
    std::vector<std::string> faults;
    for (const auto& [name, path] : one) {
        const auto other = two.find(name);
        if (other == two.end())
            faults.push_back(name + ": only in the first run");
        else if (readBytes(path) != readBytes(other->second))
            faults.push_back(name + ": bytes differ");
    }
    for (const auto& [name, path] : two)
        if (!one.count(name)) faults.push_back(name + ": only in the second run");
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << one.size() << " files:" << joinLines(faults);
}

}  // namespace
