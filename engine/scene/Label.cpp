/*
 * Turns a string into one textured quad. Setters compare the new value with the old one and mark
 * the picture stale; updateTexture then redraws it once, however many setters ran, when a size, a
 * bounding box, the texture or a visit needs it. The picture's size becomes the node's content
 * size, which places the anchor, so it has to be current before the node's transform is taken. The
 * picture bytes of all labels are summed in one plain counter, without a lock, and each redraw is
 * checked against that sum.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr float kDefaultFontSize = 24;

// Scales one 0..255 channel by another, with 255 as one; adding 127 rounds to the nearest value.
// 200 by 128 gives (25600 + 127) / 255 = 100, and 255 by 255 stays 255.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
}  // namespace

Label* Label::create() { return createRef<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextAlignment hAlign) {
    // text_ and alignment_ are written directly, without marking anything: a new label starts out
    // stale, so its first update reads them anyway.
    Label* label = create();
    label->text_ = text;
    label->setFontFile(fontFile);
    label->setFontSize(fontSize);
    label->setDimensions(dimensions);
    label->alignment_ = hAlign;
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
    (void)font;
    // The font file stays empty, which means the default font. setFontFile is not called because
    // it would log the empty name.
    Label* label = create();
    label->text_ = text;
    label->setFontSize(fontSize);
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    anchorPoint_ = Vec2(0.5f, 0.5f);
    return true;
}

namespace {
// Sum of heldBytes_ over the living labels. Every change to a label's heldBytes_ has to be matched
// here, or the budget check drifts.
int64_t gTextBytesInUse = 0;
}  // namespace

int64_t Label::textBytesInUse() { return gTextBytesInUse; }

Label::~Label() {
    if (texture_) texture_->release();
    gTextBytesInUse -= heldBytes_;
}

// Gives the full path, or an empty string that stands for the default font. The default's name is
// only put in the log line, so a default font set later still applies to labels that fell back.
std::string Label::resolveFontFile(const std::string& fontFile) {
    const std::string fallback = defaultFontFile().empty() ? std::string("(none set)") : defaultFontFile();
    if (fontFile.empty()) {
        logError("label has no font file, using the default font %s", fallback.c_str());
        return std::string();
    }
    std::string full = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (full.empty()) {
        logError("font '%s' not found, using the default font %s", fontFile.c_str(), fallback.c_str());
        return std::string();
    }
    return full;
}

float Label::saneFontSize(float size) {
    // isfinite turns away NaN and infinity, which a test for > 0 alone would not do for infinity.
    if (std::isfinite(size) && size > 0) return size;
    logError("label font size %g is not usable, using %g", static_cast<double>(size),
             static_cast<double>(kDefaultFontSize));
    return kDefaultFontSize;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    markTextDirty();
}

void Label::enableOutline(const Color4B& color, int size) {
    if (size < 0) {
        logError("label outline size %d is negative, turning the outline off", size);
        size = 0;
    }
    // With the outline off before and after, the colour makes no difference to the picture, so the
    // call ends here and the stored colour stays as it was.
    if (size == outlineSize_ && (size == 0 || color == outlineColor_)) return;
    outlineColor_ = color;
    outlineSize_ = size;
    markTextDirty();
}

const std::string& Label::getFontFile() const { return fontFile_.empty() ? defaultFontFile() : fontFile_; }

void Label::setFontFile(const std::string& fontFile) {
    std::string resolved = resolveFontFile(fontFile);
    // Compares resolved paths, so two names that lead to the same file cause no redraw.
    if (resolved == fontFile_) return;
    fontFile_ = std::move(resolved);
    markTextDirty();
}

void Label::setFontSize(float size) {
    size = saneFontSize(size);
    if (size == fontSize_) return;
    fontSize_ = size;
    markTextDirty();
}

void Label::setDimensions(float width, float height) {
    // Written as a negated >= so that NaN is caught too; width < 0 would let it through.
    if (!(width >= 0) || !(height >= 0)) {
        logError("label dimensions %gx%g are not usable, using no text box", static_cast<double>(width),
                 static_cast<double>(height));
        width = height = 0;
    }
    const Size dimensions(width, height);
    if (dimensions == dimensions_) return;
    // Only the width changes the picture.
    if (dimensions.width != dimensions_.width) markTextDirty();
    // Stored after the width comparison above, which needs the old value.
    dimensions_ = dimensions;
}

void Label::setAlignment(TextAlignment hAlign) {
    if (hAlign == alignment_) return;
    alignment_ = hAlign;
    markTextDirty();
}

void Label::setMaxLineWidth(float width) {
    if (!(width >= 0)) {
        logError("label line width %g is not usable, not wrapping", static_cast<double>(width));
        width = 0;
    }
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    markTextDirty();
}

void Label::updateTexture() {
    if (!textDirty_) return;
    // Cleared before the work, so a text that cannot be drawn is not tried again each frame but
    // only after the next change. It also ends the recursion if a content-size hook asks for the
    // size again.
    textDirty_ = false;

    TextRequest request;
    request.text = text_;
    request.fontFile = fontFile_;
    request.fontSize = fontSize_;
    float wrap = dimensions_.width;
    // The narrower positive limit wins: a box of 200 with a line width of 150 wraps at 150, and a
    // box of 0 leaves the 150 alone in force.
    if (maxLineWidth_ > 0 && (wrap <= 0 || maxLineWidth_ < wrap)) wrap = maxLineWidth_;
    // 0 tells the rasterizer not to wrap, so a tiny limit must not round down to it: 0.3 rounds to
    // 0 and is raised to 1.
    request.maxWidth = wrap > 0 ? std::max(1, static_cast<int>(std::lround(wrap))) : 0;
    request.alignment = alignment_;
    request.outline = outlineSize_;
    request.outlineColor[0] = outlineColor_.r;
    request.outlineColor[1] = outlineColor_.g;
    request.outlineColor[2] = outlineColor_.b;
    request.outlineColor[3] = outlineColor_.a;

    Image image;
    bool usable = rasterizeText(request, image) && !image.empty();
    // Four bytes a pixel, so 512x64 counts as 131072. The first factor is widened to keep the
    // product out of int range limits.
    const int64_t bytes = usable ? int64_t(image.width) * image.height * 4 : 0;
    // The old picture is taken off the sum before the check, since the new one replaces it;
    // otherwise a redraw near the budget would count this label twice.
    gTextBytesInUse -= heldBytes_;
    heldBytes_ = 0;
    if (usable && gTextBytesInUse + bytes > kTextMemoryBudget) {
        // Said once: a layout that passes the budget would repeat it for every label.
        static bool reported = false;
        if (!reported)
            logError(
                "text '%s' and any more past the budget are not drawn: all labels together would hold more "
                "than %lld MB of text pictures",
                escapeForLog(text_, 40).c_str(), static_cast<long long>(kTextMemoryBudget >> 20));
        reported = true;
        usable = false;
    }
    if (!usable) {
        // No rasterizer, no usable font or no budget left: nothing to show, the text is kept.
        if (texture_) texture_->release();
        texture_ = nullptr;
        Node::setContentSize(Size());
        return;
    }
    heldBytes_ = bytes;
    gTextBytesInUse += bytes;
    if (texture_) {
        // Reuses the texture object, so a pointer from getTexture stays valid across a text change
        // as long as there is something to show.
        texture_->updateImage(std::move(image));
    } else {
        texture_ = Texture2D::createWithImage(std::move(image), "label");
        // This reference is the label's own; it is given back in the destructor or when a later
        // update has nothing to show.
        if (texture_) texture_->retain();
    }
    Node::setContentSize(texture_ ? texture_->getContentSize() : Size());
}

const Size& Label::getContentSize() const {
    // The query is const to callers, yet it may rasterize and change the size, so its first call
    // after a change can be costly.
    const_cast<Label*>(this)->updateTexture();
    return contentSize_;
}

Rect Label::getBoundingBox() const {
    const_cast<Label*>(this)->updateTexture();
    return Node::getBoundingBox();
}

Texture2D* Label::getTexture() const {
    const_cast<Label*>(this)->updateTexture();
    return texture_;
}

void Label::visit(Renderer& renderer, const RenderState& parent) {
    // Before the transform is taken: the anchor depends on the new size.
    if (visible_) updateTexture();
    Node::visit(renderer, parent);
}

void Label::draw(Renderer& renderer, const RenderState& self) {
    // Does nothing after a visit, which has already updated the picture; it covers a draw called
    // directly.
    updateTexture();
    if (!texture_) return;
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    const Color4B c(multiply(self.color.r, textColor_.r), multiply(self.color.g, textColor_.g),
                    multiply(self.color.b, textColor_.b), multiply(self.opacity, textColor_.a));
    // Node space has y up, picture rows go down: the bottom edge samples v = 1.
    const Vec2 p0 = self.transform.apply({0, 0}), p1 = self.transform.apply({w, 0});
    const Vec2 p2 = self.transform.apply({w, h}), p3 = self.transform.apply({0, h});
    // Two triangles, p0 p1 p2 and p0 p2 p3, share the diagonal from bottom left to top right.
    const Vertex v[6] = {{p0, c, {0, 1}}, {p1, c, {1, 1}}, {p2, c, {1, 0}},
                         {p0, c, {0, 1}}, {p2, c, {1, 0}}, {p3, c, {0, 0}}};
    renderer.drawTriangles(texture_, v, 6, BlendMode::Alpha);
}

}  // namespace engine
