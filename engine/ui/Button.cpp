/*
 * Draws a button from up to three pictures plus an optional title label. The loaders fill the
 * pictures, and only the normal one may change the content size. Title settings are stored in the
 * button as well, so they can be given before a label exists. Each draw picks a picture, or a tint
 * or zoom in its place, and then draws the title with that same look.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"
#include "engine/scene/Renderer.h"

namespace engine::ui {

namespace {
// Multiplies two colour channels as fractions of 255; the added 127 rounds to nearest. For example
// 200 and 128 give (25600 + 127) / 255 = 100.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
}  // namespace

Button* Button::create() { return createRef<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

Button::~Button() {
    if (title_) title_->release();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (normal_.load(name, type)) {
        if (sizeFromPicture_) setContentSize(normal_.getSize());
    } else if (sizeFromPicture_ && !name.empty() && getContentSize().width <= 0 && getContentSize().height <= 0) {
        // Reached only when a named picture fails to load and neither side has a size yet, so a
        // size set earlier survives a failed load.
        setContentSize(Size(kStandInSide, kStandInSide));
    }
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_.load(name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { disabled_.load(name, type); }

void Button::setSizeFromPicture(bool follow) {
    sizeFromPicture_ = follow;
    if (follow && !normal_.empty()) setContentSize(normal_.getSize());
}

// Creates the label on first use with the size, font and colour stored so far; later setter calls
// update it directly.
void Button::ensureTitle() {
    if (title_) return;
    title_ = Label::create();
    title_->retain();
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    title_->setFontSize(titleFontSize_);
    if (!titleFont_.empty()) title_->setFontFile(titleFont_);
    title_->setTextColor(Color4B(titleColor_.r, titleColor_.g, titleColor_.b, 255));
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that was never set creates no label.
    if (text.empty() && !title_) return;
    ensureTitle();
    title_->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (title_) title_->setFontSize(size);
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile;
    if (title_ && !fontFile.empty()) title_->setFontFile(fontFile);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_) title_->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

void Button::draw(Renderer& renderer, const RenderState& self) {
    const WidgetPicture* picture = &normal_;
    RenderState look = self;
    if (!isBright()) {
        if (!disabled_.empty())
            picture = &disabled_;
        else
            look.color = Color3B(times(self.color.r, kDisabledTint.r), times(self.color.g, kDisabledTint.g),
                                 times(self.color.b, kDisabledTint.b));
    } else if (isHighlighted()) {
        if (!pressed_.empty())
            picture = &pressed_;
        else
            look.transform = self.transform * zoomAround(contentSize_, pressedZoom_);
    }
    picture->draw(renderer, look.transform, Color4B(look.color.r, look.color.g, look.color.b, look.opacity),
                  contentSize_);
    if (title_ && !title_->getString().empty()) {
        // Placing the title at draw time keeps it centred after the content size changes.
        title_->setPosition(contentSize_.width * 0.5f, contentSize_.height * 0.5f);
        title_->visit(renderer, look);
    }
}

}  // namespace engine::ui
