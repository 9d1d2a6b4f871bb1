#pragma once
#include "engine/base/Math.h"

#include <functional>
#include <string>

namespace engine {
class Layer;
class Ref;
class Sprite;
namespace ui {
class FocusRing;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

/// The frame both story result popups share (they live below the menus and
/// cannot use the menus' popup frame): the dark mask, a listener that takes
/// and swallows every touch, and the layout growing in at the centre.
namespace ResultPopupFrame {

constexpr int kMaskZOrder = 30;
constexpr int kLayoutZOrder = 40;
constexpr const char* kClick = "button.mp3";

/// Adds the mask "layermask.png" (visible height / 128, centred, shown) and
/// the swallowing touch listener to `popup`; the mask, or null without its picture.
engine::Sprite* addMaskAndSwallowTouches(engine::Layer& popup);
/// Reads `file`, adds it at the centre with the opening effect towards
/// `scale`; null (reported by the reader) when it cannot be read.
engine::ui::Widget* showLayout(engine::Layer& popup, const std::string& file, float scale);
/// Lays the popup out again for the visible size now: the mask over the
/// screen, the layout at the centre at the settled share of `scale`.
void place(engine::Sprite* mask, engine::ui::Widget* layout, float scale);
/// Adds the popup's keys: a modal focus ring above the layout whose back
/// keys run `back` (the close button); the buttons join through hookButton.
engine::ui::FocusRing* addFocusRing(engine::Layer& popup, std::function<void()> back);
/// Hooks `handler` to the button `name` of `layout`, and adds it to `ring`
/// when given (in the order hooked); false when there is none.
bool hookButton(engine::ui::Widget* layout, const std::string& name,
                std::function<void(engine::Ref*, engine::ui::TouchEventType)> handler,
                engine::ui::FocusRing* ring = nullptr);
/// The button click, straight on the audio engine (silent while the effects volume is 0).
void playClick();
/// The centre of the visible screen.
engine::Vec2 visibleCentre();

}  // namespace ResultPopupFrame
