// The data folder of a run: a --data that cannot be used stops the run with
// one line and never falls back to the user's own profile; a store file
// that links out of the folder is refused; without --data an unusable
// default folder gives a run kept in memory.
#include "FlowSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class DataFolderFlowTest : public flows::FlowTest {
protected:
    /// Runs a few headless frames with HOME in the test folder and the given
    /// data option (already quoted), no XDG folder.
    flows::RunResult runWith(const std::string& dataOption, const std::string& home) {
        const std::string cmd = "cd '" + dir.string() + "' && env -u XDG_DATA_HOME HOME='" + home + "' '" +
                                TESSARINE_EXE + "' --headless --frames 3 " + dataOption + " > out.txt 2> err.txt";
        const int status = std::system(cmd.c_str());
        flows::RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read("out.txt");
        r.err = read("err.txt");
        return r;
    }
    fs::path profileStore() const { return dir / "home/.local/share/tessarine/tessarine.sqlite"; }
    static size_t lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
};

TEST_F(DataFolderFlowTest, AnUnusableDataFolderStopsTheRunAndLeavesTheProfileAlone) {
    // The user's own profile, which a bad --data must neither read nor write.
    fs::create_directories(profileStore().parent_path());
    std::ofstream(profileStore()) << "real progress";
    std::ofstream(dir / "a-file") << "x";
    fs::create_symlink(dir / "nowhere", dir / "dangling");

    const struct {
        const char* label;
        std::string option;
    } cases[] = {
        {"a file", "--data '" + (dir / "a-file").string() + "'"},
        {"under a file", "--data '" + (dir / "a-file" / "sub").string() + "'"},
        {"a dangling link", "--data '" + (dir / "dangling").string() + "'"},
        {"a name too long", "--data '" + (dir / std::string(300, 'n')).string() + "'"},
        {"an empty string", "--data ''"},
        {"a read-only place", "--data /proc/tessarine-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const flows::RunResult r = runWith(c.option, (dir / "home").string());
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("not starting"), std::string::npos) << r.err;
        EXPECT_EQ(read("home/.local/share/tessarine/tessarine.sqlite"), "real progress");
        EXPECT_FALSE(fs::exists(profileStore().string() + "-wal"));
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(DataFolderFlowTest, AStoreFileLinkedOutOfTheFolderIsRefused) {
    std::ofstream(dir / "outside.sqlite") << "someone else's file";
    fs::create_symlink(dir / "outside.sqlite", dir / "data" / "tessarine.sqlite");
    const flows::RunResult r = runWith("--data '" + (dir / "data").string() + "'", (dir / "home").string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("symbolic link out of the data folder"), std::string::npos) << r.err;
    EXPECT_EQ(read("outside.sqlite"), "someone else's file");
    EXPECT_FALSE(fs::exists(dir / "outside.sqlite-wal"));

    // Nor may a journal beside it lead elsewhere.
    fs::remove(dir / "data" / "tessarine.sqlite");
    fs::create_symlink(dir / "outside.sqlite", dir / "data" / "tessarine.sqlite-wal");
    const flows::RunResult journal = runWith("--data '" + (dir / "data").string() + "'", (dir / "home").string());
    EXPECT_NE(journal.exitCode, 0);
    EXPECT_NE(journal.err.find("journal that is a symbolic link"), std::string::npos) << journal.err;
    EXPECT_EQ(read("outside.sqlite"), "someone else's file");
    fs::remove(dir / "data" / "tessarine.sqlite-wal");

    // A store that cannot be opened in a usable folder stops the run as well.
    fs::remove(dir / "data" / "tessarine.sqlite");
    fs::create_directories(dir / "data" / "tessarine.sqlite");
    const flows::RunResult folder = runWith("--data '" + (dir / "data").string() + "'", (dir / "home").string());
    EXPECT_NE(folder.exitCode, 0);
    EXPECT_NE(folder.err.find("cannot be opened; not starting"), std::string::npos) << folder.err;
    EXPECT_FALSE(fs::exists(profileStore()));
    fs::remove(dir / "data" / "tessarine.sqlite");

    // A link that stays inside the folder is an ordinary store.
    fs::create_symlink("inner.sqlite", dir / "data" / "tessarine.sqlite");
    const flows::RunResult inside = runWith("--data '" + (dir / "data").string() + "'", (dir / "home").string());
    EXPECT_EQ(inside.exitCode, 0) << inside.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "inner.sqlite"));
}

TEST_F(DataFolderFlowTest, WithoutDataAnUnusableDefaultFolderRunsInMemoryAndSaysSoOnce) {
    std::ofstream(dir / "home-file") << "x";
    // HOME is a plain file, so its data folder cannot be made.
    const flows::RunResult r = runWith("", (dir / "home-file").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("kept in memory only"), std::string::npos) << r.err;
    EXPECT_EQ(read("home-file"), "x");
}

}  // namespace
