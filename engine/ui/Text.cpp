/*
 * Shows text by wrapping a Label that is not a child node: draw visits it by hand, with the
 * widget's render state as its parent state. Setters that can change the text's extent forward to
 * the label and then call syncSize, so the widget's content box, which hit tests use, matches the
 * drawn text.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine::ui {

Text* Text::create() { return createRef<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* widget = create();
    if (!fontFile.empty()) widget->setFontName(fontFile);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::create();
    if (!label_) return false;
    // The label has no parent to hold it, so this reference keeps it alive until the destructor
    // releases it.
    label_->retain();
    label_->setAnchorPoint(Vec2(0, 0));
    return true;
}

Text::~Text() {
    if (label_) label_->release();
}

void Text::syncSize() { setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    syncSize();
}

const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    syncSize();
}

float Text::getFontSize() const { return label_->getFontSize(); }

void Text::setFontName(const std::string& fontFile) {
    // Keeps the name as it was asked for, whatever font the label ends up using.
    fontName_ = fontFile;
    label_->setFontFile(fontFile);
    syncSize();
}

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::setTextHorizontalAlignment(TextAlignment alignment) {
    label_->setAlignment(alignment);
    syncSize();
}

TextAlignment Text::getTextHorizontalAlignment() const { return label_->getAlignment(); }

void Text::visit(Renderer& renderer, const RenderState& parent) {
    // A rasterizer installed after the text was set changes the size late.
    if (visible_ && label_->getContentSize() != contentSize_) syncSize();
    Widget::visit(renderer, parent);
}

void Text::draw(Renderer& renderer, const RenderState& self) { label_->visit(renderer, self); }

}  // namespace engine::ui
