// The --script file itself: a folder or an oversized file is refused with one
// line before the game starts.
#include "FlowSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class ScriptFileFlowTest : public flows::FlowTest {
protected:
    flows::RunResult runScript(const std::string& script) {
        const std::string cmd = "cd '" + dir.string() + "' && '" + TESSARINE_EXE + "' --headless --data '" +
                                (dir / "data").string() + "' --script '" + script + "' > out.txt 2> err.txt";
        const int status = std::system(cmd.c_str());
        flows::RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = read("err.txt");
        return r;
    }
};

TEST_F(ScriptFileFlowTest, AFolderOrAnOversizedScriptIsRefusedWithOneLine) {
    fs::create_directories(dir / "tour");
    // Comment lines are valid script, so only the size can make it fail.
    std::ofstream(dir / "huge.txt") << std::string(2 << 20, '#');
    const struct {
        const char* label;
        std::string script;
        const char* reason;
    } cases[] = {
        {"a folder", "tour", "is a folder"},
        {"over the size cap", "huge.txt", "larger than 1048576 bytes"},
        {"a missing file", "nowhere.txt", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const flows::RunResult r = runScript(c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

}  // namespace
