/*
 * Shows a panel with a text and up to three buttons and passes the answer to the caller's
 * handlers. InitMenu builds the panel once, and InitQuestion and InitNotice call it first and then
 * rewrite the text through showMessage. A press ends in onSure or, for no, close and back, in
 * answerNo; both set answered_, call the registered handler if there is one, and remove the popup.
 * Handlers are looked up at the press, so they may be registered before or after the Init call.
 */
#include "game/ui/CommonSure.h"

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

using engine::ui::TouchEventType;

CommonSure* CommonSure::create() { return engine::createRef<CommonSure>(); }

void CommonSure::InitMenu(int) {
    // An existing layout means the panel is built; InitQuestion or InitNotice after InitMenu then
    // reuses it.
    if (getLayout()) return;
    buildFrame();
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    engine::ui::Widget* layout = showLayout(
        kLayoutFile, director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2), 1.0f);
    if (!layout) return;

    // Widget names paired with member functions, so one loop can connect the buttons; a name not
    // found in the layout is skipped.
    const std::pair<const char*, void (CommonSure::*)(engine::Ref*, TouchEventType)> buttons[] = {
        {"btnyes", &CommonSure::onSure},
        {"btnno", &CommonSure::onNo},
        {"Button_close", &CommonSure::onClose},
    };
    for (const auto& [name, handler] : buttons) {
        engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(layout, name);
        if (!button) continue;
        // The init-capture copies handler because C++17 does not allow a structured binding to be
        // captured by name alone.
        button->addTouchEventListener(
            [this, handler = handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        getFocusRing()->addButton(button);
    }
    // Back is the close button: the answer no.
    getFocusRing()->setBackAction([this] { onClose(this, TouchEventType::Ended); });
    if (auto* text = engine::ui::Helper::seek<engine::ui::Text>(layout, "textexp")) text->setString(kQuestion);
}

void CommonSure::InitQuestion(const std::string& question) {
    InitMenu(0);
    showMessage(question);
}

void CommonSure::InitNotice(const std::string& message) {
    // The panel has to exist first: showMessage does nothing without a layout, and InitMenu would
    // write the rating question over a text set earlier.
    InitMenu(0);
    showMessage(message);
    notice_ = true;
    engine::ui::Widget* layout = getLayout();
    if (!layout) return;
    if (engine::ui::Widget* no = engine::ui::Helper::seekWidgetByName(layout, "btnno")) no->setVisible(false);
    // The notice keeps "btnyes" with its listener, so pressing it still runs onSure and any sure
    // handler registered.
    if (auto* ok = engine::ui::Helper::seek<engine::ui::Button>(layout, "btnyes")) {
        ok->loadTextureNormal(kNoticeButton);
        ok->setPositionX(layout->getContentSize().width / 2);
    }
}

void CommonSure::showMessage(const std::string& text) {
    engine::ui::Widget* layout = getLayout();
    if (!layout) return;
    for (const char* rating : {"title", "stars"})
        if (engine::ui::Widget* picture = engine::ui::Helper::seekWidgetByName(layout, rating))
            picture->setVisible(false);
    auto* label = engine::ui::Helper::seek<engine::ui::Text>(layout, "textexp");
    if (!label) return;
    label->setTextHorizontalAlignment(engine::TextAlignment::Center);
    // The wrap width is set before the text, since the loop below decides by the height of the
    // wrapped lines.
    if (label->getLabel()) label->getLabel()->setDimensions(kMessageWidth, 0);
    // The text goes in before it is measured. From size 24 the loop tries 22, 20 and 18 and stops
    // there, even if the text is still too tall.
    label->setString(text);
    // A long text gets smaller letters rather than running into the buttons.
    while (label->getContentSize().height > kMessageMaxHeight && label->getFontSize() > kMessageMinFontSize)
        label->setFontSize(label->getFontSize() - 2);
    label->setPosition(engine::Vec2(layout->getContentSize().width / 2, kMessageY));
}

void CommonSure::placeOnScreen() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    // Must use the same centre and scale as InitMenu, or the panel would jump on a resize.
    placeFrame(director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2), 1.0f);
}

void CommonSure::onSure(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended || answered_) return;
    // Set before the handler runs, so another press arriving during it cannot answer twice.
    answered_ = true;
    // The handler may open a new screen; the popup stays alive until it returns.
    engine::RefPtr<CommonSure> self(this);
    if (onYes_) onYes_(sender, TouchEventType::Ended);
    removeFromParent();
}

void CommonSure::onNo(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended || answered_) return;
    answerNo(sender);
}

// Serves the close button and the back action. Back passes the popup itself as sender, so a cancel
// handler cannot count on getting a button.
void CommonSure::onClose(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended || answered_) return;
    answerNo(sender);
}

void CommonSure::answerNo(engine::Ref* sender) {
    answered_ = true;
    // onNo_ is a member of this object; if its handler drops the popup, self keeps the running
    // function and the removal below valid.
    engine::RefPtr<CommonSure> self(this);
    // The mask is hidden before the handler runs, while the popup itself stays in place until the
    // handler returns; onSure leaves the mask alone.
    if (getMask()) getMask()->setVisible(false);
    if (onNo_) onNo_(sender, TouchEventType::Ended);
    removeFromParent();
}
