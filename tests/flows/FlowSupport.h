#pragma once
// Runs the built executable headless in a temporary folder and reads back
// what it printed and drew.
#include "engine/backend/SdlImageCodec.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/Image.h"
#include "support/StoredInts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace flows {

/// The classic game as the run stored it: the player record ("playerdata")
/// and the board cells ("bubbledata"), decoded.
struct StoredClassic {
    std::vector<int32_t> record;
    std::vector<int32_t> cells;
};

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("tessarine-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir / "data");
        engine::installSdlImageCodec();
    }
    void TearDown() override {
        // TESSARINE_KEEP_FLOW_FILES=1 keeps the folder (pictures to look at).
        if (!std::getenv("TESSARINE_KEEP_FLOW_FILES")) std::filesystem::remove_all(dir);
    }

    /// Runs `tessarine <args> --script script.txt` with `script` as its input.
    /// `env` is put before the command (e.g. "env -u SDL_AUDIODRIVER").
    RunResult run(const std::string& args, const std::string& script, const std::string& env = "") {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = "cd '" + dir.string() + "' && " + env + " '" + TESSARINE_EXE + "' --headless --data '" +
                                (dir / "data").string() + "' " + args + " --script script.txt > out.txt 2> err.txt";
        RunResult r;
        const int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read("out.txt");
        r.err = read("err.txt");
        return r;
    }

    /// The classic game stored in the run's data folder; a failure (and empty
    /// records) when no store was written.
    StoredClassic readStoredClassic() const {
        engine::KeyValueStore store;
        StoredClassic stored;
        if (!store.open((dir / "data" / "tessarine.sqlite").string())) {
            ADD_FAILURE() << "no store was written";
            return stored;
        }
        stored.record = testing_support::decodeInts(store.getDataForKey("playerdata"));
        stored.cells = testing_support::decodeInts(store.getDataForKey("bubbledata"));
        store.close();
        return stored;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    engine::Image picture(const std::string& name) const {
        engine::Image image;
        std::string error;
        const auto bytes = engine::FileUtils::getInstance().getDataFromFile((dir / name).string());
        EXPECT_TRUE(engine::decodeImage(bytes, image, error)) << name << ": " << error;
        return image;
    }

    std::filesystem::path dir;
};

}  // namespace flows
