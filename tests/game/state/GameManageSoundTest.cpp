// Sound effects and music play only while both the stored setting and the
// switch allow them.
#include "game/support/GameStateFixture.h"

#include <string>

namespace {

using game_testing::GameStateTest;

// stored: the value under the key, or -100 for none.
struct Gate {
    int stored;
    // The live flag, SoundOn or MusicOn, which the test sets apart from the stored value.
    bool switchOn;
    bool plays;
};

// With the switch on, a stored 1 or no stored value plays. Other numbers such as 2 and -1 refuse,
// so the setting is not a plain test for non-zero.
const Gate kGates[] = {
    {-100, true, true}, {1, true, true},   {0, true, false},     {2, true, false},
    {-1, true, false},  {1, false, false}, {-100, false, false}, {0, false, false},
};

class GameManageSoundTest : public GameStateTest {
protected:
    // Removes the key for -100, since an earlier row may have left a number under it.
    void setStored(const char* key, int value) {
        if (value == -100)
            store().deleteValueForKey(key);
        else
            store().setIntegerForKey(key, value);
    }
};

TEST_F(GameManageSoundTest, EffectsHonourTheStoredSettingAndTheSwitch) {
    for (const Gate& g : kGates) {
        audio->clear();
        setStored("soundeffect", g.stored);
        GameManage::SoundOn = g.switchOn;
        GameManage::playSoundEffect("button.mp3");
        const auto played = audio->effectsPlayed();
        // Stops the test on a wrong count, because played[0] and the last call are read next.
        ASSERT_EQ(played.size(), g.plays ? 1u : 0u) << "stored " << g.stored << ", switch " << g.switchOn;
        if (!g.plays) continue;
        EXPECT_EQ(played[0], "button.mp3");
        const engine::AudioCall& call = audio->calls().back();
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.pitch, 1.0f);
        EXPECT_FLOAT_EQ(call.pan, 0.0f);
        EXPECT_FLOAT_EQ(call.gain, 1.0f);
    }
}

TEST_F(GameManageSoundTest, MusicHonoursTheStoredSettingAndTheSwitchAndSetsTheVolumeFirst) {
    for (const Gate& g : kGates) {
        audio->clear();
        // Ends the music of the previous row so that musicPath() starts empty. The second clear
        // then removes this stop from the recorded calls, which must be none or exactly two below.
        engine::AudioEngine::getInstance().stopBackgroundMusic();
        audio->clear();
        setStored("soundmusic", g.stored);
        GameManage::MusicOn = g.switchOn;
        GameManage::playMusic("bg3.mp3", true, 0.4f);
        const auto& calls = audio->calls();
        if (!g.plays) {
            // A refusal comes before the volume is touched, so not even setMusicVolume is
            // recorded.
            EXPECT_TRUE(calls.empty()) << "stored " << g.stored << ", switch " << g.switchOn;
            EXPECT_EQ(audio->musicPath(), "");
            continue;
        }
        ASSERT_EQ(calls.size(), 2u) << "stored " << g.stored;
        EXPECT_EQ(calls[0].op, "setMusicVolume");
        EXPECT_FLOAT_EQ(calls[0].musicVolume, 0.4f);
        EXPECT_EQ(calls[1].op, "playMusic");
        EXPECT_EQ(audio->musicPath(), "bg3.mp3");
        EXPECT_TRUE(audio->isMusicLooping());
    }
}

TEST_F(GameManageSoundTest, MusicRefusedWhileOffIsNotStartedLater) {
    GameManage::MusicOn = false;
    GameManage::playMusic("bj.mp3", false, 1.0f);
    GameManage::MusicOn = true;
    // The refused call left no track behind, so resuming has nothing to start.
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    EXPECT_EQ(audio->musicPath(), "");
    EXPECT_EQ(audio->countOf("playMusic"), 0u);
}

}  // namespace
