// The real game from launch: the loading screen, then the title screen, the
// title's sound switch kept across two runs, and the back key's in-game quit
// question.
#include "FlowSupport.h"
#include "engine/io/KeyValueStore.h"

#include <cstdlib>
#include <string>

using engine::Image;

namespace {

class TitleFlow : public flows::FlowTest {
protected:
    static constexpr const char* kArgs = "--size 450x800 --seed 11";

    // Mean brightness (0..255) of the picture, and the share of sampled
    // points where two pictures of the same size differ clearly.
    static double brightness(const Image& image) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < image.height; y += 5)
            for (int x = 0; x < image.width; x += 5, ++n) {
                const uint8_t* p = image.pixel(x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n ? sum / n : 0;
    }
    static double differingShare(const Image& a, const Image& b) {
        int differ = 0, n = 0;
        for (int y = 0; y < a.height; y += 5)
            for (int x = 0; x < a.width; x += 5, ++n) {
                const uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++differ;
            }
        return n ? static_cast<double>(differ) / n : 0;
    }
    // The sound switch the game saved in its data folder (absent: `fallback`).
    bool savedSoundSwitch(bool fallback) {
        engine::KeyValueStore store;
        EXPECT_TRUE(store.open((dir / "data" / "tessarine.sqlite").string()));
        const bool on = store.getBoolForKey("bubblesound", fallback);
        store.close();
        return on;
    }
};

TEST_F(TitleFlow, LaunchGoesThroughTheLoadingScreenToTheTitle) {
    const auto r = run(kArgs,
                       "frames 2\n"
                       "expect-node loadinglayer\n"
                       "expect-node loading_1\n"
                       "shot loading.png\n"
                       "wait 3\n"
                       "expect-node mainmenulayer\n"
                       "expect-node btnclassic\n"
                       "expect-node btnstory\n"
                       "shot title.png\n"
                       "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Image loading = picture("loading.png");
    const Image title = picture("title.png");
    ASSERT_EQ(title.width, 450);
    ASSERT_EQ(title.height, 800);
    ASSERT_EQ(loading.width, 450);
    // Both screens are drawn in their own pictures (not a black or a blank
    // screen), and they are different screens.
    EXPECT_GT(brightness(loading), 25);
    EXPECT_GT(brightness(title), 25);
    EXPECT_LT(brightness(title), 230);
    EXPECT_GT(differingShare(loading, title), 0.3);
}

TEST_F(TitleFlow, TheSoundSwitchIsKeptForTheNextRun) {
    // First run: sound switched off on the title, then the game quits.
    auto r = run(kArgs, "wait 3\nexpect-node btnsound\ntap-node btnsound\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(savedSoundSwitch(true));
    // Second run starts with sound off: the same tap switches it back on.
    r = run(kArgs, "wait 3\nexpect-node btnsound\ntap-node btnsound\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(savedSoundSwitch(false));
}

TEST_F(TitleFlow, TheBackKeyAsksInTheGameAndNoLetsTheTitleGoOn) {
    // The question is a popup in the game's own picture; no closes it, and the
    // title's buttons work again.
    const auto r = run(kArgs,
                       "wait 3\nexpect-node btnclassic\nshot before.png\nkey escape\nwait 1\n"
                       "expect-node quitquestion\nexpect-node btnno\nshot question.png\n"
                       "tap-node btnno\nwait 1\ntap-node btnclassic\nwait 2\nexpect-node classiclayer\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("quit: "), std::string::npos) << r.out;
    // The popup darkens the title and draws its panel over it.
    const Image before = picture("before.png"), question = picture("question.png");
    EXPECT_LT(brightness(question), brightness(before) - 10);
    EXPECT_GT(differingShare(before, question), 0.3);
}

TEST_F(TitleFlow, YesToTheQuitQuestionEndsTheRun) {
    // The tap on yes ends the game: the command after it finds it over.
    const auto r = run(kArgs, "wait 3\nkey escape\nwait 1\ntap-node btnyes\nframes 1\n");
    EXPECT_NE(r.out.find("quit: the player chose to quit"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("line 5: frames: the game has already ended"), std::string::npos) << r.err;
}

}  // namespace
