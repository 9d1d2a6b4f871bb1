/*
 * Draws text from a character-map picture through a LabelAtlas that the widget retains and visits
 * itself in draw. A change of map builds a whole new label, while a change of text reuses the
 * current one; both then copy the label's size to the widget.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/scene/LabelAtlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() { return createRef<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap) {
    TextAtlas* widget = create();
    widget->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return widget;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    label_ = LabelAtlas::create();
    if (!label_) return false;
    label_->retain();
    return true;
}

TextAtlas::~TextAtlas() {
    if (label_) label_->release();
}

void TextAtlas::syncSize() { setContentSize(label_->getContentSize()); }

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    // The cast keeps bytes above 127 from becoming negative character codes.
    const int first = startCharMap.empty() ? '0' : static_cast<unsigned char>(startCharMap[0]);
    LabelAtlas* fresh = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, first);
    // On failure the old label, its text and the stored file name all stay as they were.
    if (!fresh) return;
    fresh->retain();
    label_->release();
    label_ = fresh;
    // Set on each new label, since the replaced one takes its settings with it.
    label_->setAnchorPoint(Vec2(0, 0));
    charMapFile_ = charMapFile;
    syncSize();
}

void TextAtlas::setString(const std::string& text) {
    label_->setString(text);
    syncSize();
}

const std::string& TextAtlas::getString() const { return label_->getString(); }

void TextAtlas::draw(Renderer& renderer, const RenderState& self) { label_->visit(renderer, self); }

}  // namespace engine::ui
