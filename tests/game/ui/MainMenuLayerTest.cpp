// The title screen: what it builds and where, its switches, the platform
// buttons, the consent button and the back key.
#include "engine/backend/SdlRenderer.h"
#include "engine/fx/Armature.h"
#include "engine/media/Image.h"
#include "engine/scene/Sprite.h"
#include "game/platform/PlatformConfig.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/TitleFixture.h"
#include "support/UiFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ui::Button;
using game_testing::TitleTest;

// Drives the title screen with taps, keys and window resizes and compares the outcome with what
// the audio and platform recorders noted. Most tests build the screen with showTitle, clear the
// recorders so that calls made while building do not count, act once, and then compare the whole
// list of calls, so an extra call fails as well as a missing one. The helpers read the recorded
// audio calls: one finds the position of an operation, or -1, for checks of order, the other
// collects the volume of each click. The sound and music flags, the director and gEnv are shared
// by all of it, so the tests set the values they depend on.
int indexOf(const std::vector<engine::AudioCall>& calls, const std::string& op, std::size_t from = 0) {
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].op == op) return static_cast<int>(i);
    return -1;
}

// The playEffect calls for `file`, with the effects volume each one got.
std::vector<float> clicksOf(const engine::RecordingAudioBackend& audio, const std::string& file) {
    // A click played at volume 0 still adds an entry, so callers can tell a silenced click from
    // one that was not played at all.
    std::vector<float> volumes;
    for (const engine::AudioCall& call : audio.calls())
        if (call.op == "playEffect" && call.path == file) volumes.push_back(call.effectsVolume);
    return volumes;
}

TEST_F(TitleTest, BuildsThePicturesAnimationsAndLayoutInTheirPlaces) {
    MainMenuLayer* title = showTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(GameManage::pMainMenuLayer, title);
    engine::Director& director = engine::Director::getInstance();
    // The numbers further down rest on this 720 by 1280 design: 360 and 640 are its half width and
    // half height.
    EXPECT_EQ(director.getDesignResolutionSize().width, 720);
    EXPECT_EQ(director.getDesignResolutionSize().height, 1280);
    EXPECT_EQ(director.getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);

    // The music volume is set before the track starts.
    EXPECT_EQ(audio->musicPath(), "bg3.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.6f);
    const int volume = indexOf(audio->calls(), "setMusicVolume");
    // Needed before the comparison, since a missing call gives -1 and would count as earlier than
    // anything. A missing playMusic also gives -1, which makes the next check fail.
    ASSERT_GE(volume, 0);
    EXPECT_LT(volume, indexOf(audio->calls(), "playMusic"));

    struct Expected {
        const char* name;
        int z;
        float x, y;
    };
    // The girl's armature kaisjiem_monv stands off centre: 360 + 50 = 410 and 640 - 80 = 560. The
    // resize test expects the same offsets at other sizes.
    const Expected parts[] = {
        {"monvbeijing", 0, 360, 640}, {"kaisjiem1", 1, 360, 640},      {"monvzhongjing", 10, 360, 0},
        {"monvqianjing", 20, 360, 0}, {"kaisjiem_monv", 30, 410, 560}, {"titleroot", 40, 0, 0},
    };
    for (const Expected& part : parts) {
        engine::Node* node = title->getChildByName(part.name);
        ASSERT_NE(node, nullptr) << part.name;
        EXPECT_EQ(node->getLocalZOrder(), part.z) << part.name;
        EXPECT_FLOAT_EQ(node->getPositionX(), part.x) << part.name;
        EXPECT_FLOAT_EQ(node->getPositionY(), part.y) << part.name;
    }
    // Anchored at the middle of their lower edge, so a position of y 0 stands these pictures on
    // the bottom of the screen.
    for (const char* scenery : {"monvzhongjing", "monvqianjing"}) {
        EXPECT_FLOAT_EQ(title->getChildByName(scenery)->getAnchorPoint().x, 0.5f) << scenery;
        EXPECT_FLOAT_EQ(title->getChildByName(scenery)->getAnchorPoint().y, 0.0f) << scenery;
    }
    for (const char* name : {"kaisjiem_monv", "kaisjiem1"}) {
        // The cast also fails the test if the node has the right name but is not an armature.
        auto* armature = dynamic_cast<engine::Armature*>(title->getChildByName(name));
        ASSERT_NE(armature, nullptr) << name;
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "Animation1") << name;
        EXPECT_TRUE(armature->getAnimation()->isPlaying()) << name;
    }

    // The blocks: top and bottom placed, the middle one only centred.
    const Expected blocks[] = {{"top", 0, 360, 1280}, {"middle", 0, 360, 640}, {"bottom", 0, 360, 0}};
    for (const Expected& block : blocks) {
        engine::Node* node = widget(title, block.name);
        ASSERT_NE(node, nullptr) << block.name;
        EXPECT_FLOAT_EQ(node->getPositionX(), block.x) << block.name;
        EXPECT_FLOAT_EQ(node->getPositionY(), block.y) << block.name;
    }
    EXPECT_FALSE(title->getConsentButton()->isVisible());
    // The list is compared whole, so building the screen may ask the platform for this one thing
    // and nothing more.
    EXPECT_EQ(platform->calls(), std::vector<std::string>{"playAd:true"});

    // Leaving the screen clears the game manager's pointer.
    director.replaceScene(engine::Scene::create());
    // The pointer is read only after these steps, which give the replaced scene time to leave.
    step(2);
    EXPECT_EQ(GameManage::pMainMenuLayer, nullptr);
}

TEST_F(TitleTest, AfterEveryResizeThePartsFollowTheWindowAndEveryButtonIsOnIt) {
    MainMenuLayer* title = showTitle();
    ASSERT_NE(title, nullptr);
    engine::Director& director = engine::Director::getInstance();
    // One frame wider than the design, one narrower, and one with exactly its proportions: 450 /
    // 800 and 720 / 1280 are both 0.5625.
    for (const engine::Size frame : {engine::Size(1280, 720), engine::Size(400, 866), engine::Size(450, 800)}) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        director.setFrameSize(frame);
        step(1);
        // Read anew for each frame, because every expected position below is derived from the
        // visible size and not from the design numbers.
        const engine::Size v = director.getVisibleSize();
        EXPECT_EQ(title->getContentSize(), v) << "the black fill covers the window";
        EXPECT_EQ(title->getChildByName("monvbeijing")->getPosition(), engine::Vec2(v.width / 2, v.height / 2));
        // The picture is taken as 1280 units high, so at scale 1 it covers 1280. Half a unit is
        // allowed for rounding.
        EXPECT_GE(title->getChildByName("monvbeijing")->getScale() * 1280.0f, v.height - 0.5f) << "covers the height";
        EXPECT_EQ(title->getChildByName("monvqianjing")->getPosition(), engine::Vec2(v.width / 2, 0));
        // The offset from the centre is a fixed number of units and does not scale with the
        // window; at 720 by 1280 it gives (410, 560) as in the first test.
        EXPECT_EQ(title->getChildByName("kaisjiem_monv")->getPosition(),
                  engine::Vec2(v.width / 2 + 50, v.height / 2 - 80));
        EXPECT_EQ(widget(title, "top")->getPosition(), engine::Vec2(v.width / 2, v.height));
        EXPECT_EQ(widget(title, "bottom")->getPosition(), engine::Vec2(v.width / 2, 0));
        // Only x is checked, since the middle block is centred across the window but not placed
        // vertically.
        EXPECT_FLOAT_EQ(widget(title, "middle")->getPositionX(), v.width / 2);
        for (const char* name : {"btnclassic", "btnsound", "btnmusic", "btnrate", "btnmore"}) {
            engine::Node* button = widget(title, name);
            ASSERT_NE(button, nullptr) << name;
            const engine::Size s = button->getContentSize();
            // Both corners go through the node's own transform, so the scale and position of the
            // blocks above the button count towards the result.
            const engine::Vec2 lo = button->convertToWorldSpace(engine::Vec2(0, 0));
            const engine::Vec2 hi = button->convertToWorldSpace(engine::Vec2(s.width, s.height));
            EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= v.width && hi.y <= v.height)
                << name << " from (" << lo.x << ", " << lo.y << ") to (" << hi.x << ", " << hi.y << ")";
        }
    }
}

TEST_F(TitleTest, ThePicturesAreDrawnInTheirOwnColoursOverTheBlackFill) {
    // A software renderer lets the test read the pixels back. The 180 by 320 frame is a quarter of
    // the design each way, so design x 700 falls on pixel column 175.
    auto renderer = engine::SdlRenderer::createSoftware(180, 320);
    ASSERT_NE(renderer, nullptr);
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(180, 320));
    director.setRenderer(renderer.get());
    // A background of one colour, and a front picture over the bottom strip.
    testing_support::addSolidPicture("monvbeijing_1560.jpg", 720, 1280, engine::Color4B(40, 160, 90, 255));
    // Registered under the file names that the screen uses, and before showTitle, so that the
    // screen is built with these colours.
    testing_support::addSolidPicture("monvqianjing.png", 720, 200, engine::Color4B(200, 60, 180, 255));
    showTitle();
    director.drawScene();
    engine::Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    // The director only holds a raw pointer, while the renderer belongs to this function, so it is
    // detached before it is destroyed. The pixels are already copied into the frame.
    director.setRenderer(nullptr);
    struct Probe {
        float x, y;
        engine::Color4B want;
    };
    // Design points away from the layout's widgets.
    const Probe probes[] = {{700, 900, {40, 160, 90, 255}}, {700, 100, {200, 60, 180, 255}}};
    // The front picture is 200 units high and stands on the bottom edge, so y 100 must show its
    // colour and y 900 the background's.
    for (const Probe& p : probes) {
        const engine::Vec2 px = director.convertToWindow(engine::Vec2(p.x, p.y));
        const uint8_t* got = frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        // Three steps of tolerance per channel allow for small rounding in drawing, yet the two
        // colours differ by far more than that. Alpha is not compared.
        EXPECT_NEAR(got[0], p.want.r, 3) << p.x << "," << p.y;
        EXPECT_NEAR(got[1], p.want.g, 3) << p.x << "," << p.y;
        EXPECT_NEAR(got[2], p.want.b, 3) << p.x << "," << p.y;
    }
}

TEST_F(TitleTest, WithoutItsLayoutOrAnimationsTheRestIsStillBuilt) {
    // The text is not valid JSON, so the layout file exists but cannot be parsed.
    writeFile(MainMenuLayer::kLayoutFile, "{ not a layout");
    // With the animation data gone the armatures cannot be built, which is why kaisjiem1 is
    // expected to be absent while the plain picture is still there.
    engine::ArmatureDataManager::getInstance().removeAll();
    // The capture has to begin before the screen is built, because the message about the layout is
    // written during the build.
    testing::internal::CaptureStderr();
    MainMenuLayer* title = showTitle();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(title, nullptr);
    EXPECT_NE(err.find("bubble_mainlayer.json"), std::string::npos) << err;
    EXPECT_EQ(title->getLayout(), nullptr);
    EXPECT_EQ(title->getSoundButton(), nullptr);
    EXPECT_NE(title->getChildByName("monvbeijing"), nullptr);
    EXPECT_EQ(title->getChildByName("kaisjiem1"), nullptr);
    // Called with no layout, and so with no button to show; the screen has to get through this.
    title->showChangeConsentButton();
    pressKey(engine::KeyCode::Escape);
    // The back key still reaches the platform, so it does not depend on the layout.
    EXPECT_EQ(platform->calls(), (std::vector<std::string>{"playAd:true", "showExit"}));
}

// Each switch, from each state: the flag, the picture, what the audio engine
// does, the click played straight on the audio engine, and the saved switch
// that the next start and the next title screen show.
TEST_F(TitleTest, TheSoundAndMusicSwitchesToggleAndPersist) {
    // The four rows cover both switches from both states; the picture is the one expected after
    // the tap.
    struct Case {
        const char* button;
        bool startsOn;
        const char* pictureAfter;
    };
    const Case cases[] = {
        {"btnsound", true, "sound_btn_off.png"},
        {"btnsound", false, "sound_btn.png"},
        {"btnmusic", true, "music_btn_off.png"},
        {"btnmusic", false, "music_btn.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.startsOn ? " from on" : " from off"));
        freshStore();
        PlayerDataManager player(nullptr);
        player.Init();
        // Points to an object local to this pass of the loop, so it is cleared at the end of the
        // pass.
        gEnv->pPlayerDataManager = &player;
        const bool sound = std::string(c.button) == "btnsound";
        // A reference to the real flag, so the assignments below change the game's state and the
        // later checks read what the tap did to it.
        bool& flag = sound ? GameManage::SoundOn : GameManage::MusicOn;
        // Both start on and then only the switch under test is changed, so a case never inherits
        // the other switch from the case before.
        GameManage::SoundOn = GameManage::MusicOn = true;
        flag = c.startsOn;
        // What loading the player data does to the audio engine for these switches.
        engine::AudioEngine::getInstance().setEffectsVolume(GameManage::SoundOn ? 1.0f : 0.0f);
        // Music left over from an earlier case would make the playing check pass or fail for the
        // wrong reason.
        engine::AudioEngine::getInstance().stopBackgroundMusic();
        audio->clear();

        MainMenuLayer* title = showTitle();
        ASSERT_NE(title, nullptr);
        Button* button = sound ? title->getSoundButton() : title->getMusicButton();
        ASSERT_NE(button, nullptr);
        tap(button);

        EXPECT_EQ(flag, !c.startsOn);
        EXPECT_EQ(button->getNormalTextureName(), c.pictureAfter);
        // The click goes straight to the audio engine, before the switch acts.
        const float clickVolume = sound && !c.startsOn ? 0.0f : 1.0f;
        // Turning sound on from off records the click at volume 0, since the effects volume only
        // rises to 1 afterwards; turning it off records it at 1. The one-element list also proves
        // that there was a single click.
        EXPECT_EQ(clicksOf(*audio, "button.mp3"), std::vector<float>{clickVolume});
        if (sound) {
            EXPECT_FLOAT_EQ(audio->effectsVolume(), c.startsOn ? 0.0f : 1.0f);
        } else {
            // From on, the tap must stop the music; from off, it must start it.
            EXPECT_EQ(audio->isMusicPlaying(), !c.startsOn);
            // Switched on from a silent start: the title's music starts, not silence.
            EXPECT_EQ(audio->musicPath(), "bg3.mp3");
        }
        const char* key = sound ? PlayerMiscData::kSoundKey : PlayerMiscData::kMusicKey;
        ASSERT_TRUE(store().hasKey(key));
        // The default passed in is the old state, the opposite of what is expected, so a value
        // that was not really stored cannot pass.
        EXPECT_EQ(store().getBoolForKey(key, c.startsOn), !c.startsOn);

        // The next start reads the switch back, and a new title screen shows it.
        flag = c.startsOn;
        // The flag has just been put back to its old state, so only loading from the store can
        // bring the new one. A fresh manager makes sure nothing is carried over in memory.
        PlayerDataManager nextRun(nullptr);
        nextRun.Init();
        nextRun.Load();
        EXPECT_EQ(flag, !c.startsOn);
        MainMenuLayer* next = showTitle();
        Button* nextButton = sound ? next->getSoundButton() : next->getMusicButton();
        EXPECT_EQ(nextButton->getNormalTextureName(), c.pictureAfter);
        // Cleared before player goes out of scope, so that gEnv is not left with a dangling
        // pointer.
        gEnv->pPlayerDataManager = nullptr;
    }
}

TEST_F(TitleTest, RateAndLeaderboardButtonsCallThePlatformAfterAClick) {
    struct Case {
        const char* button;
        std::string call;
    };
    // The expected address comes from the same constant as the game's configuration, so changing
    // the store page does not break the test.
    const Case cases[] = {{"btnrate", std::string("openURL:") + PlatformConfig::kStorePageUrl},
                          {"btnmore", "showLeaderboards"}};
    for (const Case& c : cases) {
        for (bool soundOn : {true, false}) {
            SCOPED_TRACE(std::string(c.button) + (soundOn ? " sound on" : " sound off"));
            GameManage::SoundOn = soundOn;
            // Setting the flag by hand does not touch the audio engine, so the volume that goes
            // with it is set here too.
            engine::AudioEngine::getInstance().setEffectsVolume(soundOn ? 1.0f : 0.0f);
            MainMenuLayer* title = showTitle();
            // After showTitle, because building the screen already makes a playAd call that would
            // spoil the exact comparison.
            platform->clear();
            audio->clear();
            tap(widget(title, c.button));
            EXPECT_EQ(platform->calls(), std::vector<std::string>{c.call});
            // Played even with sound off, where the zero volume silences it.
            EXPECT_EQ(clicksOf(*audio, "button.mp3"), std::vector<float>{soundOn ? 1.0f : 0.0f});
        }
    }
}

TEST_F(TitleTest, TheConsentButtonShowsOnceThePlatformAsksAndOnlyThenActs) {
    MainMenuLayer* title = showTitle();
    Button* consent = title->getConsentButton();
    ASSERT_NE(consent, nullptr);
    EXPECT_FALSE(consent->isVisible());
    // Drops the calls made while the screen was built, so an empty list after the tap means that
    // the tap did nothing.
    platform->clear();
    audio->clear();
    tap(consent);
    EXPECT_TRUE(platform->calls().empty()) << "a hidden button hears no touch";

    // The report shows it at once on the open title screen ...
    GameManage::showChangeConsentButton();
    // Checked without a step in between: the button must appear within the call itself.
    EXPECT_TRUE(consent->isVisible());
    tap(consent);
    EXPECT_EQ(platform->calls(), std::vector<std::string>{"changeConsentState"});
    EXPECT_EQ(clicksOf(*audio, "bs_button.mp3").size(), 1u);

    // ... and on every title screen built later; with sound off its click is not played.
    MainMenuLayer* later = showTitle();
    // The platform is not asked again for this screen, so the earlier report has to outlive the
    // screen on which it arrived.
    EXPECT_TRUE(later->getConsentButton()->isVisible());
    GameManage::SoundOn = false;
    platform->clear();
    audio->clear();
    tap(later->getConsentButton());
    // The sound switch affects only the click; the consent call must go out either way.
    EXPECT_EQ(platform->calls(), std::vector<std::string>{"changeConsentState"});
    // Unlike button.mp3 on the other buttons, which is still played at zero volume, this click
    // must leave no entry at all.
    EXPECT_TRUE(clicksOf(*audio, "bs_button.mp3").empty());
}

TEST_F(TitleTest, TheBackKeyOnReleaseAsksForTheExitPrompt) {
    struct Case {
        engine::KeyCode key;
        bool prompts;
    };
    // Return presses the focused button on a menu; it is no back key here.
    const Case cases[] = {{engine::KeyCode::Escape, true}, {engine::KeyCode::Back, true},
                          {engine::KeyCode::Backspace, true}, {engine::KeyCode::PadB, true},
                          {engine::KeyCode::Space, false}, {engine::KeyCode::A, false}};
    // One title screen serves all the cases, so a prompt must not stop the next key from being
    // heard; the recorder is cleared for each key.
    showTitle();
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::keyCodeName(c.key));
        platform->clear();
        // Press and release are sent separately, so that the recorder can be read while the key is
        // still down.
        events.dispatchKey(c.key, true);
        step(1);
        EXPECT_TRUE(platform->calls().empty()) << "nothing while the key is down";
        events.dispatchKey(c.key, false);
        step(1);
        // For the keys that do not prompt, the list must stay empty after the release too.
        EXPECT_EQ(platform->calls(), c.prompts ? std::vector<std::string>{"showExit"} : std::vector<std::string>{});
    }
}

TEST_F(TitleTest, TheStoryButtonOpensTheLevelMapOnce) {
    MainMenuLayer* title = showTitle();
    audio->clear();
    tap(widget(title, "btnstory"));
    // Compares every effect played, so a second click or a different sound would fail.
    EXPECT_EQ(audio->effectsPlayed(), std::vector<std::string>{"button.mp3"});
    engine::Scene* next = engine::Director::getInstance().getRunningScene();
    // The running scene itself must be the map, not just contain one.
    ASSERT_NE(dynamic_cast<SelectMenu*>(next), nullptr) << "the level map runs";
    // The map sets its own design size: full width, 768 units.
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getWinSize().width, 768.0f);
}

}  // namespace
