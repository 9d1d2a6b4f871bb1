/*
 * Lets keys and controllers drive a set of buttons and draws a frame around the focused one. The
 * listeners are built once in init, registered in onEnter and removed in onExit. A key runs
 * through handleKey: first the custom handler, then the back action, then a press or a move. Code
 * that needs the focus asks getFocused, which may shift it to a usable button. The frame also
 * depends on keysInUse_, one flag shared by every ring, which handled keys set and a new touch
 * clears. Distances and outlines are worked out in the ring's own node space.
 */
#include "engine/ui/FocusRing.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

// Static, so a popup's ring shows its frame at once if keys were already in use on the screen that
// opened it.
bool FocusRing::keysInUse_ = false;

namespace {

// Steps of each rounded corner of the frame.
constexpr int kCornerSteps = 6;
// Sideways distance counts this much more than distance along the way the
// focus moves, so the focus prefers a button straight ahead.
constexpr float kSidewaysWeight = 2.0f;
// Scores this close count as equal.
constexpr float kTieMargin = 8.0f;
// A gentle breathing of the frame's brightness, in cycles a second.
constexpr float kPulseRate = 1.2f;

const Color4B kGold(255, 206, 72, 255);
const Color4B kHighlight(255, 246, 200, 255);
const Color4B kEdge(40, 14, 70, 235);
const Color4B kGlow(255, 214, 110, 70);

Vec2 centreOf(const Rect& r) { return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2); }

// The box of `widget` in the space of `into`, however both are placed or scaled.
Rect boxIn(const Widget* widget, const Node* into) {
    const Size& size = widget->getContentSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height), Vec2(0, size.height)};
    // The limits start reversed so the first corner sets all four. All corners are needed because
    // a rotated widget's extremes can lie at any of them.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Vec2& corner : corners) {
        const Vec2 p = into->convertToNodeSpace(widget->convertToWorldSpace(corner));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The outline of a rounded rectangle, counter-clockwise from the bottom-right corner's start.
std::vector<Vec2> roundedOutline(const Rect& r, float radius) {
    // Capping the radius at half of each side keeps the corner centres from crossing on small
    // boxes.
    radius = std::min({radius, r.size.width / 2, r.size.height / 2});
    const float x0 = r.origin.x + radius, x1 = r.origin.x + r.size.width - radius;
    const float y0 = r.origin.y + radius, y1 = r.origin.y + r.size.height - radius;
    const Vec2 centres[4] = {Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1), Vec2(x0, y0)};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, and so on. Both ends are
        // included, so each corner gives 7 points and the outline 28; the straight sides are the
        // gaps between corners.
        const float start = -static_cast<float>(M_PI) / 2 + corner * static_cast<float>(M_PI) / 2;
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a = start + (static_cast<float>(M_PI) / 2) * i / kCornerSteps;
            points.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return points;
}

// The corner radius of the outline grown `grow` beyond a box, concentric with the frame's.
float cornerRadiusFor(const Rect& box, float grow) {
    // A 100 x 100 box gets a base of 30, so the gold's inner edge (grow 6) has radius 30 and its
    // outer edge (grow 13) 37. Boxes with a shorter side under 60 use the fixed minimum of 18.
    const float base = std::max(FocusRing::kCornerRadius, 0.3f * std::min(box.size.width, box.size.height));
    return std::max(2.0f, base + grow - FocusRing::kGap);
}

// A closed band between the outline grown by `outer` and by `inner`, as triangles in window pixels.
void strokeBand(Renderer& renderer, const AffineTransform& toWindow, const Rect& box, float inner, float outer,
                Color4B color) {
    const Rect in(box.origin.x - inner, box.origin.y - inner, box.size.width + 2 * inner, box.size.height + 2 * inner);
    const Rect out(box.origin.x - outer, box.origin.y - outer, box.size.width + 2 * outer,
                   box.size.height + 2 * outer);
    // Both outlines have the same number of points in the same order, so point i of one faces
    // point i of the other. The loop below relies on this.
    const std::vector<Vec2> a = roundedOutline(in, cornerRadiusFor(box, inner));
    const std::vector<Vec2> b = roundedOutline(out, cornerRadiusFor(box, outer));
    std::vector<Vertex> v;
    v.reserve(a.size() * 6);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Wrapping the last index to 0 closes the band; each step adds one quad as two triangles.
        const std::size_t j = (i + 1) % a.size();
        const Vec2 p0 = toWindow.apply(a[i]), p1 = toWindow.apply(b[i]);
        const Vec2 p2 = toWindow.apply(b[j]), p3 = toWindow.apply(a[j]);
        for (const Vec2& p : {p0, p1, p2, p0, p2, p3}) v.push_back({p, color, {0, 0}});
    }
    renderer.drawTriangles(nullptr, v.data(), static_cast<int>(v.size()), BlendMode::Alpha);
}

}  // namespace

FocusKey focusKeyFor(KeyCode key) {
    switch (key) {
        case KeyCode::Left:
        case KeyCode::PadLeft: return FocusKey::Left;
        case KeyCode::Right:
        case KeyCode::PadRight: return FocusKey::Right;
        case KeyCode::Up:
        case KeyCode::PadUp: return FocusKey::Up;
        case KeyCode::Down:
        case KeyCode::PadDown: return FocusKey::Down;
        case KeyCode::Return:
        case KeyCode::PadA: return FocusKey::Press;
        case KeyCode::Escape:
        case KeyCode::Back:
        case KeyCode::Backspace:
        case KeyCode::PadB:
        case KeyCode::PadBack: return FocusKey::Back;
        default: return FocusKey::None;
    }
}

FocusRing* FocusRing::create() { return createRef<FocusRing>(); }

FocusRing::~FocusRing() {
    clearButtons();
    if (keys_) keys_->release();
    if (wall_) wall_->release();
    if (touches_) touches_->release();
}

bool FocusRing::init() {
    if (!Node::init()) return false;
    keys_ = EventListenerKeyboard::create();
    // The ring keeps its own reference until the destructor, because the same listener objects are
    // registered again on every enter.
    keys_->retain();
    keys_->onKeyPressed = [this](KeyCode key, Event* event) {
        if (handleKey(key, true)) event->stopPropagation();
    };
    wall_ = EventListenerKeyboard::create();
    wall_->retain();
    // Only presses are stopped; the wall has no release callback, so releases pass.
    wall_->onKeyPressed = [](KeyCode, Event* event) { event->stopPropagation(); };
    keys_->onKeyReleased = [this](KeyCode key, Event*) { handleKey(key, false); };
    touches_ = EventListenerTouchOneByOne::create();
    touches_->retain();
    // Never claims: it only notes that the player went back to touching.
    touches_->onTouchBegan = [](Touch*, Event*) {
        keysInUse_ = false;
        return false;
    };
    return true;
}

void FocusRing::onEnter() {
    Node::onEnter();
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(keys_, this);
    // Read only here, so changing the modal flag while the ring is entered has no effect until the
    // next enter.
    if (modal_ && getParent()) events.addEventListenerWithSceneGraphPriority(wall_, getParent());
    events.addEventListenerWithFixedPriority(touches_, -1);
    // The phase wraps within 0 to 1, a whole sine cycle in draw, so the brightness does not jump
    // at the wrap.
    schedule([this](float dt) { pulse_ = std::fmod(pulse_ + dt * kPulseRate, 1.0f); }, 0, "focuspulse");
}

void FocusRing::onExit() {
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    events.removeEventListener(keys_);
    events.removeEventListener(wall_);
    events.removeEventListener(touches_);
    Node::onExit();
}

void FocusRing::addButton(Widget* button) {
    // Refusing duplicates keeps one retain per entry, matching the single release in clearButtons.
    if (!button || std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end()) return;
    button->retain();
    buttons_.push_back(button);
    if (!focused_) focused_ = button;
}

void FocusRing::clearButtons() {
    for (Widget* button : buttons_) button->release();
    buttons_.clear();
    focused_ = nullptr;
}

bool FocusRing::usable(Widget* button) const {
    return button && button->isTouchEnabled() && button->isEnabled() && button->isVisibleInTree();
}

bool FocusRing::focus(Widget* button) {
    if (!usable(button) || std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end()) return false;
    focused_ = button;
    return true;
}

// Not a plain getter: when the focused button is unusable, the focus moves for good to the first
// usable one. If none is usable, focused_ stays, so that button has the focus again once it can be
// pressed.
Widget* FocusRing::getFocused() {
    if (usable(focused_)) return focused_;
    for (Widget* button : buttons_)
        if (usable(button)) return focused_ = button;
    return nullptr;
}

bool FocusRing::isShowing() { return keysInUse_ && isVisibleInTree() && getFocused() != nullptr; }

// Scores the other usable buttons by the offset between box centres, with y growing upwards; null
// when none lies that way.
Widget* FocusRing::nearestToward(Widget* from, FocusKey direction) const {
    const Vec2 start = centreOf(boxIn(from, this));
    Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Widget* button : buttons_) {
        if (button == from || !usable(button)) continue;
        const Vec2 d = centreOf(boxIn(button, this)) - start;
        float ahead = 0, sideways = 0;
        switch (direction) {
            case FocusKey::Left: ahead = -d.x, sideways = d.y; break;
            case FocusKey::Right: ahead = d.x, sideways = d.y; break;
            case FocusKey::Up: ahead = d.y, sideways = d.x; break;
            case FocusKey::Down: ahead = -d.y, sideways = d.x; break;
            default: return nullptr;
        }
        // Only buttons more ahead than aside count as that way.
        if (ahead <= 1.0f || std::fabs(sideways) > ahead * 2) continue;
        // Lower is better: 100 ahead and 50 aside scores 200. A later button straight ahead at 180
        // beats it, being under 200 - 8, but one at 195 does not.
        const float score = ahead + kSidewaysWeight * std::fabs(sideways);
        // Near ties (buttons set symmetrically) go to the one added first.
        if (score < bestScore - kTieMargin) bestScore = score, best = button;
    }
    return best;
}

Widget* FocusRing::nextInOrder(Widget* from, int step) const {
    const int count = static_cast<int>(buttons_.size());
    const int at = static_cast<int>(std::find(buttons_.begin(), buttons_.end(), from) - buttons_.begin());
    for (int i = 1; i < count; ++i) {
        // Adding count before the second remainder keeps the index from going negative: with 4
        // buttons, from index 0 and step -1, (-1 + 4) % 4 = 3. Since i stops below count, `from`
        // itself is never returned.
        Widget* button = buttons_[static_cast<std::size_t>(((at + step * i) % count + count) % count)];
        if (usable(button)) return button;
    }
    return nullptr;
}

bool FocusRing::move(FocusKey direction) {
    Widget* from = getFocused();
    if (!from) return false;
    Widget* to = nearestToward(from, direction);
    // Nothing that way: the order they were added reaches every button.
    if (!to) to = nextInOrder(from, direction == FocusKey::Left || direction == FocusKey::Up ? -1 : 1);
    if (to) focused_ = to;
    // True even if the focus stayed put, as with a single usable button, so the key still counts
    // as handled.
    return true;
}

bool FocusRing::pressFocused() {
    Widget* button = getFocused();
    return button && button->pressWithoutTouch();
}

bool FocusRing::handleKey(KeyCode key, bool pressed) {
    // The handler comes before every built-in meaning, so it can take over arrows or back keys. A
    // release it handles does not turn the frame on.
    if (handler_ && handler_(key, pressed)) {
        if (pressed) keysInUse_ = true;
        return true;
    }
    const FocusKey what = focusKeyFor(key);
    if (what == FocusKey::Back && back_ && backOnRelease_) {
        if (pressed) {
            backPressHeard_ = true;
            return true;  // the release acts
        }
        // A release whose press a popup above took (and acted on) is not ours.
        if (!backPressHeard_) return false;
        // Cleared before the action runs, so another release needs a fresh press to act again.
        backPressHeard_ = false;
        keysInUse_ = true;
        back_();
        return true;
    }
    if (what == FocusKey::Back && back_ && pressed) {
        keysInUse_ = true;
        back_();
        return true;
    }
    if (!pressed) return false;
    switch (what) {
        case FocusKey::None: return false;
        case FocusKey::Back: return back_ != nullptr;  // the release acts
        case FocusKey::Press:
            if (!getFocused()) return false;
            keysInUse_ = true;
            // The result is ignored: with a usable button focused, the key counts as handled
            // whatever the press does. Unlike a move, it acts even while the frame is hidden.
            pressFocused();
            return true;
        default: {
            if (!getFocused()) return false;
            // The first key only shows where the focus is.
            const bool wasShowing = keysInUse_;
            // The old value is read first: after a touch, one Right only brings the frame back and
            // the second moves the focus.
            keysInUse_ = true;
            if (wasShowing) move(what);
            return true;
        }
    }
}

void FocusRing::draw(Renderer& renderer, const RenderState& self) {
    if (!isShowing()) return;
    // isShowing has just found a usable button, so getFocused is not null here.
    const Rect box = boxIn(getFocused(), this);
    // Brightness breathes between 75 % and 100 %.
    const float glow = 0.875f + 0.125f * std::sin(pulse_ * 2 * static_cast<float>(M_PI));
    auto faded = [&self](Color4B c, float share) {
        // Scales only the alpha: 70 at full share and opacity 128 gives 35.
        c.a = static_cast<uint8_t>(std::lround(c.a * share * self.opacity / 255.0f));
        return c;
    };
    // With the constants, gold spans 6 to 13 units outside the box, the edge 3 to 16 and the glow
    // 16 to 26. The edge is drawn first as one wide band and the gold over it, leaving 3 dark
    // units on each side.
    const float goldIn = kGap, goldOut = kGap + kGoldWidth;
    const float edgeIn = goldIn - kEdgeWidth, edgeOut = goldOut + kEdgeWidth;
    strokeBand(renderer, self.transform, box, edgeOut, edgeOut + kGlowWidth, faded(kGlow, glow));
    strokeBand(renderer, self.transform, box, edgeIn, edgeOut, faded(kEdge, 1.0f));
    strokeBand(renderer, self.transform, box, goldIn, goldOut, faded(kGold, glow));
    // A thin light line along the gold's inner side, as on the popups' borders.
    strokeBand(renderer, self.transform, box, goldIn + 1.0f, goldIn + 2.5f, faded(kHighlight, glow));
}

}  // namespace engine::ui
