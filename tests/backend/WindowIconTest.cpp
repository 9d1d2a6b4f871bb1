// The window icon read through the real picture loader on SDL's dummy video
// driver: a real picture is taken, a missing or broken one leaves the window
// without an icon and says so.
#include "engine/backend/WindowIcon.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets window icons from files and checks the answer: true for a real PNG, false for whatever
// cannot be used. Each test has its own hidden window and its own temporary directory, which
// serves as resource root for the bare file names. The window is destroyed before the video
// subsystem it depends on is shut down.
class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("icon", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer; the
        // finished name is then read back from `pattern`.
        std::string pattern = (fs::temp_directory_path() / "tessarine-icon-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::FileUtils::getInstance().setResourceRoot(dir_.string());
        engine::FileUtils::getInstance().setSearchPaths({});
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT in SetUp has failed, in which case there may be no
        // window.
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::FileUtils::getInstance().setResourceRoot("");
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // this returns.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    SDL_Window* window_ = nullptr;
    fs::path dir_;
};

TEST_F(WindowIconTest, TakesARealPicture) {
    // A 1x1 opaque PNG.
    const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                                 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
                                 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed because the data contains zero bytes; read as a C string it would end
    // after the first 8.
    write("icon.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    EXPECT_TRUE(engine::setWindowIcon(window_, "icon.png"));
}

TEST_F(WindowIconTest, RefusesWhatIsNotAPicture) {
    // Begins with the PNG signature, so a look at the first bytes would accept it and the decoder
    // has to refuse it.
    write("broken.png", "\x89PNG\r\n\x1a\n truncated");
    // Three rows vary the file for a real window; the last passes a null window, which must be
    // refused without a crash.
    struct Case {
        const char* file;
        SDL_Window* window;
    } cases[] = {{"missing.png", window_}, {"broken.png", window_}, {"", window_}, {"broken.png", nullptr}};
    for (const Case& c : cases) EXPECT_FALSE(engine::setWindowIcon(c.window, c.file)) << c.file;
}

}  // namespace
