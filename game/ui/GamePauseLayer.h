#pragma once
#include "engine/ui/Widget.h"
#include "game/ui/PopupLayer.h"

class BubbleClassicLayer;
class BubbleStoryLayer;

/// The pause popup of the game screens, on the common popup frame with
/// "bubble_pause.json" (scale visible height / 1366, at 0.568 of the height):
/// continue closes it. Classic: back saves and goes to the title screen,
/// replay starts a new game in place, exit goes to a new level map. Story:
/// back and replay go to a new level map (replay reopens the level's popup
/// there), but once the level has taken its heart they first show the exit
/// confirmation ("showexit"), whose exit button leaves and whose close button
/// goes back to the pause panel. The game screen below goes on; the popup
/// only takes every touch while it is up.
class GamePauseLayer : public PopupLayer {
public:
    static constexpr const char* kLayoutFile = "bubble_pause.json";
    static constexpr const char* kClick = "button.mp3";
    /// The layout's design height: its scale is the visible height over this.
    static constexpr float kLayoutHeight = 1366.0f;
    /// Where the layout's anchor sits, as a share of the visible height.
    static constexpr float kHeightShare = 0.568f;

    static GamePauseLayer* create();
    const char* getTypeName() const override { return "GamePauseLayer"; }

    /// The classic game screen that opened the popup (its parent); the
    /// classic buttons act on it.
    void setOwner(BubbleClassicLayer* owner) { owner_ = owner; }
    BubbleClassicLayer* getOwner() const { return owner_; }
    /// Set by the story game screen when it opens the popup.
    void setStoryMode(bool story) { storyMode_ = story; }
    bool isStoryMode() const { return storyMode_; }
    /// The story game screen that opened the popup (the story buttons read
    /// the running story game through gEnv->pStoryLayer instead).
    void setStoryOwner(BubbleStoryLayer* owner) { storyOwner_ = owner; }
    BubbleStoryLayer* getStoryOwner() const { return storyOwner_; }
    /// The confirmed exit reopens the same level's start popup.
    bool getRestartAfterExit() const { return restartAfterExit_; }

    /// Builds the frame and the layout the first time it enters the scene.
    void onEnter() override;
    /// Releases the layout's timelines.
    void onExit() override;
    /// The mask and the panel, centred for the visible size now.
    void layoutPopup() override;

    // Button handlers: each acts when a touch ends on its button.
    void onBtnContinue(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnReplay(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnClose(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBtnExit(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    void hookButton(const char* name, void (GamePauseLayer::*handler)(engine::Ref*, engine::ui::TouchEventType));
    /// Where the panel stands for the visible size now.
    static engine::Vec2 panelPosition();

    // The classic column (GamePauseClassic.cpp).
    void backClassic();
    void replayClassic();
    void exitClassic();
    // The story column (GamePauseStory.cpp).
    void backStory();
    void replayStory();
    /// True when the running story level has taken its heart.
    static bool storyHeartTaken();
    /// Leaves for a new level map; `restart` reopens the level's popup there.
    void leaveToLevelMap(bool restart);

    BubbleClassicLayer* owner_ = nullptr;
    BubbleStoryLayer* storyOwner_ = nullptr;
    bool storyMode_ = false;
    bool restartAfterExit_ = false;
    bool built_ = false;
    // The scene is being replaced: further buttons change nothing.
    bool leaving_ = false;
};
