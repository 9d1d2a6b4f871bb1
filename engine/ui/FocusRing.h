#pragma once
#include "engine/core/KeyCode.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
}  // namespace engine

namespace engine::ui {

class Widget;

/// What a key means to a focus ring; keyboard and controller alike.
enum class FocusKey { None, Left, Right, Up, Down, Press, Back };
/// Arrows and the d-pad move, Return and pad A press, Escape, Back,
/// Backspace, pad B and the pad's back button go back; everything else is None.
FocusKey focusKeyFor(KeyCode key);

/// Key and controller handling of one screen or popup: a focus that moves
/// between its buttons with the arrows or the d-pad (to the nearest button
/// that way, else the next in the order they were added), presses the
/// focused one with Return or pad A, and calls the back action with Escape,
/// Backspace or pad B. Add it as a child of the screen or popup, above what
/// it covers: its key listener goes with it, and the ring drawn last hears a
/// key first. A ring that handles a key press stops it there. A modal ring
/// (a popup's) also stops every key press once its parent's subtree has
/// heard it: listeners of the popup itself still hear what the ring leaves,
/// the screen below hears none. Key releases always pass on, so a screen
/// never misses the end of a held key.
///
/// The focus is drawn as a gold, dark-edged rounded frame around the
/// focused button while keys are in use: from the first key any ring
/// handles until the next touch.
class FocusRing : public Node {
public:
    /// Frame around the button's box: gap outside it, stroke widths, the
    /// soft glow beyond, the smallest corner radius (design units); round
    /// buttons get rounder corners.
    static constexpr float kGap = 6.0f;
    static constexpr float kGoldWidth = 7.0f;
    static constexpr float kEdgeWidth = 3.0f;
    static constexpr float kGlowWidth = 10.0f;
    static constexpr float kCornerRadius = 18.0f;

    static FocusRing* create();
    ~FocusRing() override;
    bool init() override;
    const char* getTypeName() const override { return "FocusRing"; }

    /// Adds a button to the ring (kept alive while in it); the first one added
    /// holds the focus until another is chosen. Null is ignored.
    void addButton(Widget* button);
    void clearButtons();
    const std::vector<Widget*>& getButtons() const { return buttons_; }
    /// Focuses `button` when it is in the ring and can be pressed now.
    bool focus(Widget* button);
    /// The focused button; a hidden or disabled one gives way to the first
    /// usable one. Null when none can be pressed.
    Widget* getFocused();

    /// Called by the back keys; without one they are left to others.
    void setBackAction(std::function<void()> action) { back_ = std::move(action); }
    /// The back action waits for the key's release (off: it acts on the press).
    /// Popups act on the press, so the release of the key that opened them
    /// cannot close them again.
    void setBackOnRelease(bool onRelease) { backOnRelease_ = onRelease; }
    /// Asked first about every key press and release; true means handled
    /// (the game screens aim, fire and swap here).
    void setKeyHandler(std::function<bool(KeyCode key, bool pressed)> handler) { handler_ = std::move(handler); }
    /// A modal ring stops every key press below its parent (popups); set before it enters.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    /// Acts on a key as the listener does; true when handled.
    bool handleKey(KeyCode key, bool pressed);
    /// Moves the focus one step; false when no button can take it.
    bool move(FocusKey direction);
    /// Presses the focused button; false when there is none.
    bool pressFocused();

    /// True from the first key a ring handles until the next touch begins.
    static bool keysInUse() { return keysInUse_; }
    static void setKeysInUse(bool inUse) { keysInUse_ = inUse; }
    /// True when the frame is drawn now.
    bool isShowing();

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const RenderState& self) override;

private:
    bool usable(Widget* button) const;
    Widget* nearestToward(Widget* from, FocusKey direction) const;
    Widget* nextInOrder(Widget* from, int step) const;

    std::vector<Widget*> buttons_;
    Widget* focused_ = nullptr;
    std::function<void()> back_;
    std::function<bool(KeyCode, bool)> handler_;
    bool modal_ = false;
    bool backOnRelease_ = false;
    // With back on release: this ring heard the back key's press.
    bool backPressHeard_ = false;
    EventListenerKeyboard* keys_ = nullptr;
    // On the parent, after its own listeners: the modal ring's wall.
    EventListenerKeyboard* wall_ = nullptr;
    EventListenerTouchOneByOne* touches_ = nullptr;
    float pulse_ = 0;

    static bool keysInUse_;
};

}  // namespace engine::ui
