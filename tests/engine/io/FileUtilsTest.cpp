/*
 * These tests run engine::FileUtils against real files in a temporary folder that the fixture
 * creates, installs as the resource root and deletes again. A test lays out its files with plain
 * stream helpers, asks FileUtils to resolve, read or write them, and compares the answer with what
 * it planted or with a raw read of the disk. Error reporting is checked by capturing stderr and
 * counting its lines. The writable-path default depends on HOME and XDG_DATA_HOME, so a scope
 * guard changes these process-wide variables and puts them back.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "tessarine-files-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so the string must be a writable
    // buffer and holds the real path afterwards. A failure is recorded without stopping the test,
    // because ASSERT macros cannot be used in a function that returns a value.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    return pattern;
}

void writeRaw(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // caller's next line looks at the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file also reads as "", so this cannot tell it from an empty one.
std::string readRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    // The order of directory iteration is unspecified, hence the sort below. Names starting with a
    // dot are listed too, so a hidden leftover shows up as well.
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts newline characters: a message without a final newline counts as 0 lines.
size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

/// Sets or unsets an environment variable for one scope, then restores it.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the guard; the
    // callers pass string literals.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied first, since the setenv or unsetenv below may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable did not exist, which is kept apart from a variable set
        // to "".
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = makeTempDir();
        files_.setResourceRoot(root_.string());
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_;
    engine::FileUtils files_;
};

TEST_F(FileUtilsTest, SearchPathOrderDecidesWhichSameNamedFileIsFound) {
    // The same name in three places with three different texts, so the text alone tells which file
    // was picked.
    writeRaw(root_ / "a" / "level.json", "from a");
    writeRaw(root_ / "b" / "level.json", "from b");
    writeRaw(root_ / "level.json", "from root");

    struct Case {
        std::vector<std::string> paths;
        std::vector<std::pair<std::string, bool>> added;  // (path, front)
        std::vector<std::string> expectedList;
        std::string expectedDir;  // relative to the root; "" = the root itself
        std::string expectedText;
    };
    // Run in sequence on one instance: every change of the list has to drop
    // the previous answer from the cache. Re-adding a listed path moves it.
    const std::vector<Case> cases = {
        {{"a", "b"}, {}, {"a", "b"}, "a", "from a"},
        {{"b", "a"}, {}, {"b", "a"}, "b", "from b"},
        {{"missing", "a"}, {}, {"missing", "a"}, "a", "from a"},
        {{}, {}, {}, "", "from root"},
        {{"a"}, {{"b", true}}, {"b", "a"}, "b", "from b"},
        {{"a"}, {{"b", false}}, {"a", "b"}, "a", "from a"},
        {{"a", "b"}, {{"b", true}}, {"b", "a"}, "b", "from b"},
        {{"b", "a"}, {{"b", false}}, {"a", "b"}, "a", "from a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.paths) + " + " + ::testing::PrintToString(c.added));
        // setSearchPaths replaces the whole list, so a case does not inherit paths from the one
        // before. For example {"a", "b"} followed by adding "b" at the front must give {"b", "a"},
        // not {"b", "a", "b"}.
        files_.setSearchPaths(c.paths);
        for (const auto& [path, front] : c.added) files_.addSearchPath(path, front);
        EXPECT_EQ(files_.getSearchPaths(), c.expectedList);
        const fs::path expected = c.expectedDir.empty() ? root_ / "level.json"
                                                        : root_ / c.expectedDir / "level.json";
        EXPECT_EQ(files_.fullPathForFilename("level.json"), expected.string());
        EXPECT_EQ(files_.getStringFromFile("level.json"), c.expectedText);
    }
}

TEST_F(FileUtilsTest, ChangingTheResourceRootChangesTheAnswer) {
    const fs::path other = root_ / "other-root";
    writeRaw(root_ / "data" / "ball.png", "first");
    writeRaw(other / "data" / "ball.png", "second");
    files_.setSearchPaths({"data"});

    // This read has to come before the root changes: it resolves the name under the first root, so
    // an answer remembered from here would show up as "first" below.
    EXPECT_EQ(files_.getStringFromFile("ball.png"), "first");
    files_.setResourceRoot(other.string());
    EXPECT_EQ(files_.getResourceRoot(), other.string());
    EXPECT_EQ(files_.fullPathForFilename("ball.png"), (other / "data" / "ball.png").string());
    EXPECT_EQ(files_.getStringFromFile("ball.png"), "second");
}

TEST_F(FileUtilsTest, PurgeCachedEntriesPicksUpFilesAddedOnDisk) {
    writeRaw(root_ / "b" / "font.fnt", "b");
    files_.setSearchPaths({"a", "b"});
    // At this point "a/font.fnt" does not exist, so the lookup settles on "b". The ASSERT stops
    // the test if that starting point is not reached.
    ASSERT_EQ(files_.getStringFromFile("font.fnt"), "b");

    // The new file sits in the folder searched first. What a lookup returns between this write and
    // the purge is left open by the test.
    writeRaw(root_ / "a" / "font.fnt", "a");
    files_.purgeCachedEntries();
    EXPECT_EQ(files_.getStringFromFile("font.fnt"), "a");
}

TEST_F(FileUtilsTest, OnlyRegularFilesMatchAndSubfoldersInNamesWork) {
    fs::create_directories(root_ / "a" / "img" / "ball.png");  // a folder with a file's name
    writeRaw(root_ / "b" / "img" / "ball.png", "png");
    files_.setSearchPaths({"a", "b"});

    // The folder in "a" carries the full requested name, yet the search must pass over it and go
    // on to "b".
    EXPECT_EQ(files_.fullPathForFilename("img/ball.png"), (root_ / "b" / "img" / "ball.png").string());
    EXPECT_FALSE(files_.isFileExist("img"));  // folders are not files
}

TEST_F(FileUtilsTest, AbsolutePathsStandAsTheyAre) {
    // This second folder lies outside root_, so TearDown does not remove it; the last lines of the
    // test do. An ASSERT in between would return early and leave it behind.
    const fs::path outside = makeTempDir();
    writeRaw(outside / "sound.ogg", "outside");
    writeRaw(root_ / "a" / "sound.ogg", "inside");

    // An absolute search path is not put under the root.
    files_.setSearchPaths({outside.string(), "a"});
    EXPECT_EQ(files_.fullPathForFilename("sound.ogg"), (outside / "sound.ogg").string());

    // An absolute name that exists is returned unchanged, whatever the search paths.
    const std::string inside = (root_ / "a" / "sound.ogg").string();
    EXPECT_EQ(files_.fullPathForFilename(inside), inside);
    EXPECT_EQ(files_.getStringFromFile(inside), "inside");

    // A missing absolute name is not looked up by its last component.
    const std::string missing = (root_ / "nowhere" / "sound.ogg").string();
    // Both search paths hold a sound.ogg, so falling back to the bare file name would give a
    // non-empty result here.
    EXPECT_EQ(files_.fullPathForFilename(missing), "");
    EXPECT_FALSE(files_.isFileExist(missing));

    std::error_code ec;
    fs::remove_all(outside, ec);
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyDataAndOneErrorLine) {
    files_.setSearchPaths({"a"});
    for (const std::string name : {"absent.bin", "a/absent.bin", ""}) {
        SCOPED_TRACE("name '" + name + "'");
        EXPECT_EQ(files_.fullPathForFilename(name), "");
        EXPECT_FALSE(files_.isFileExist(name));

        ::testing::internal::CaptureStderr();
        // The lookups above run before the capture starts, so the one line counted below belongs
        // to this read alone.
        const std::vector<uint8_t> data = files_.getDataFromFile(name);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(data.empty());
        EXPECT_EQ(lineCount(err), 1u) << err;
        // The message must quote the requested name; for the empty name this looks for two
        // adjacent quotes.
        EXPECT_NE(err.find("'" + name + "'"), std::string::npos) << err;

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(files_.getStringFromFile(name), "");
        EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1u);
    }
}

TEST_F(FileUtilsTest, ReadsBytesExactlyIncludingZerosAndEmptyFiles) {
    // Three rounds of 256 give 768 bytes with every byte value in them, so stopping at a zero or
    // translating line ends would change the result.
    std::string allBytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
    writeRaw(root_ / "blob.bin", allBytes);
    writeRaw(root_ / "empty.txt", "");

    const std::vector<uint8_t> data = files_.getDataFromFile("blob.bin");
    // Values from 128 up may be negative as char; converting them to uint8_t brings back the
    // original number, so both sides compare equal.
    EXPECT_EQ(data, std::vector<uint8_t>(allBytes.begin(), allBytes.end()));
    EXPECT_EQ(files_.getStringFromFile("blob.bin"), allBytes);

    // An existing empty file is empty data, not an error.
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(files_.getDataFromFile("empty.txt").empty());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(files_.isFileExist("empty.txt"));
}

TEST_F(FileUtilsTest, SetWritablePathCreatesTheFolder) {
    const struct {
        std::string given;
        fs::path expected;
    } cases[] = {
        {(root_ / "saves" / "deep" / "er").string(), root_ / "saves" / "deep" / "er"},
        {(root_ / "slash").string() + "/", root_ / "slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        files_.setWritablePath(c.given);
        EXPECT_TRUE(fs::is_directory(c.expected));
        // The path is reported with exactly one trailing slash, whether or not the given one had
        // it: both ".../slash" and ".../slash/" would read back as ".../slash/".
        EXPECT_EQ(files_.getWritablePath(), c.expected.string() + "/");
    }

    // A folder that cannot be created is reported and the previous one kept.
    writeRaw(root_ / "plain-file", "x");
    ::testing::internal::CaptureStderr();
    // The parent is a regular file, so no folder can be made beneath it.
    files_.setWritablePath((root_ / "plain-file" / "sub").string());
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1u);
    // The path kept is the one from the last row of the table above, so reordering those rows
    // changes what is expected here.
    EXPECT_EQ(files_.getWritablePath(), (root_ / "slash").string() + "/");
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome) {
    const std::string xdg = (root_ / "xdg").string();
    const std::string home = (root_ / "home").string();
    // XDG_DATA_HOME counts only when it is a non-empty absolute path; the unset, empty and
    // relative rows all fall back to the folder under HOME.
    const struct {
        const char* label;
        std::optional<std::string> xdgValue;
        std::string expected;
    } cases[] = {
        {"XDG set", xdg, xdg + "/tessarine/"},
        {"XDG with slash", xdg + "/", xdg + "/tessarine/"},
        {"XDG unset", std::nullopt, home + "/.local/share/tessarine/"},
        {"XDG empty", std::string(), home + "/.local/share/tessarine/"},
        {"XDG relative", std::string("relative/dir"), home + "/.local/share/tessarine/"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        // A new instance is needed for each row, because files_ was constructed before the
        // variables were changed. It is also destroyed before xdgEnv restores the old value.
        engine::FileUtils fresh;
        EXPECT_EQ(fresh.getWritablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        // Several rows expect the same folder. Without this removal the is_directory check could
        // pass on a folder made by an earlier row.
        fs::remove_all(c.expected);
    }
}

TEST_F(FileUtilsTest, WritesReplaceWholeFileAndLeaveNoTemporaries) {
    const fs::path target = root_ / "out" / "save.dat";
    // The parent is created here because a write into a missing folder fails, as the next test
    // shows.
    fs::create_directories(target.parent_path());

    EXPECT_TRUE(files_.writeStringToFile("a much longer first version", target.string()));
    // The second text is shorter than the first, so overwriting in place without truncating would
    // leave the tail of the old text behind.
    EXPECT_TRUE(files_.writeStringToFile("short", target.string()));
    EXPECT_EQ(readRaw(target), "short");
    EXPECT_EQ(files_.getStringFromFile(target.string()), "short");

    const std::vector<uint8_t> bytes = {0, 1, 0, 255, 0, 0};
    EXPECT_TRUE(files_.writeDataToFile(bytes, target.string()));
    EXPECT_EQ(files_.getDataFromFile(target.string()), bytes);

    // Empty data is a valid write: it succeeds and leaves a file of zero bytes rather than no
    // file.
    EXPECT_TRUE(files_.writeDataToFile({}, target.string()));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 0u);

    // After four writes the target must be the sole entry, so any helper file used on the way has
    // to be gone.
    EXPECT_EQ(entriesOf(target.parent_path()), (std::vector<std::string>{"save.dat"}));
}

TEST_F(FileUtilsTest, FailedWritesReportAndLeaveNoTraces) {
    const fs::path folder = root_ / "folder";
    fs::create_directories(folder / "inner");
    writeRaw(folder / "inner" / "keep.txt", "kept");

    // Three ways to fail: no folder to write into, a non-empty folder in the target's place, and
    // no path at all. Each must return false and print one line.
    const struct {
        const char* label;
        std::string path;
    } cases[] = {
        {"missing parent folder", (root_ / "no" / "such" / "file.txt").string()},
        {"target is a folder", (folder / "inner").string()},
        {"empty path", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(files_.writeStringToFile("data", c.path));
        EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1u);
    }
    // A failed write must not create the missing parents on its way.
    EXPECT_FALSE(fs::exists(root_ / "no"));
    // A temporary file left beside the "inner" target would appear as a second entry here.
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"inner"}));
    EXPECT_EQ(readRaw(folder / "inner" / "keep.txt"), "kept");
}

}  // namespace
