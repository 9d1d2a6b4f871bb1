#pragma once
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/state/GameScreens.h"

#include <string>

namespace engine::ui {
class Button;
class FocusRing;
}

/// The title screen: a layered picture with two looping animations and the
/// menu layout "bubble_mainlayer.json" with the classic and story buttons,
/// the sound and music switches, rating, leaderboards and (where the
/// platform asks for it) the consent button. Keys and a controller move a
/// focus between the buttons; the back keys ask the platform for its exit prompt. Design size 720 x 1280, fixed height. While it
/// exists it is GameManage::pMainMenuLayer.
class MainMenuLayer : public engine::LayerColor, public MainMenuScreen {
public:
    static constexpr const char* kName = "mainmenulayer";
    static constexpr const char* kLayoutFile = "bubble_mainlayer.json";
    static constexpr const char* kMusic = "bg3.mp3";
    static constexpr float kMusicVolume = 0.6f;

    static MainMenuLayer* create();
    /// A new scene holding a new title screen.
    static engine::Scene* createScene();
    /// Has the title's pictures decoded and its animation files parsed in
    /// the background (the loading screen asks while it waits), so the
    /// title's first frame need not.
    static void preloadPictures();
    /// Stores itself in GameManage::pMainMenuLayer.
    MainMenuLayer();
    /// Clears GameManage::pMainMenuLayer when it still points here.
    ~MainMenuLayer() override;
    bool init() override;
    const char* getTypeName() const override { return "MainMenuLayer"; }

    /// Makes the consent button visible.
    void showChangeConsentButton() override;

    // Button handlers: each acts when a touch ends on its button.
    void onBtnPlay(engine::Ref* sender, engine::ui::TouchEventType type);
    void enterBtnStoryMode(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnSound(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnMusic(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnRate(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnMore(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnChangeConsent(engine::Ref* sender, engine::ui::TouchEventType type);

    /// The widgets it found (null when the layout lacks them).
    engine::ui::Widget* getLayout() const { return layout_; }
    /// Places the pictures, animations and the layout's bars for the visible
    /// size now; runs when built and after every change of window size.
    void layoutScreen();
    void onVisibleSizeChanged(const engine::Size& visible) override;
    engine::ui::Button* getSoundButton() const { return soundButton_; }
    engine::ui::Button* getMusicButton() const { return musicButton_; }
    engine::ui::Button* getConsentButton() const { return consentButton_; }
    engine::ui::FocusRing* getFocusRing() const { return focusRing_; }

private:
    void buildPictures();
    void buildLayout();
    void hookButton(const char* name, void (MainMenuLayer::*handler)(engine::Ref*, engine::ui::TouchEventType));
    void showSwitches();

    engine::ui::Button* soundButton_ = nullptr;
    engine::ui::Button* musicButton_ = nullptr;
    engine::ui::Widget* layout_ = nullptr;
    engine::ui::Button* consentButton_ = nullptr;
    engine::ui::FocusRing* focusRing_ = nullptr;
    // A screen change was asked for: later taps on this screen change nothing.
    bool leaving_ = false;
};
