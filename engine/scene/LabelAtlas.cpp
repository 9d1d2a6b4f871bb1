/*
 * Draws text by cutting one cell per character out of a grid picture. setString decodes the text
 * once into code points, and draw turns each one into a cell index, texture coordinates and two
 * triangles, sent together in one call. The content size follows from the character count and the
 * cell size alone, so it is the same with or without a picture. setCharMap lets a texture in only
 * with positive cell sizes and room for at least one cell, and draw's divisions depend on that.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace engine {

namespace {

// UTF-8 to code points; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Counts the continuation bytes that should follow. For the bytes C3 A9 the lead gives n =
        // 1 and cp = 3, and the next byte adds its low six bits: (3 << 6) | 0x29 = 0xE9.
        std::size_t n = 0;
        uint32_t cp = lead;
        if (lead >= 0xC0 && lead < 0xE0) n = 1, cp = lead & 0x1F;
        else if (lead >= 0xE0 && lead < 0xF0) n = 2, cp = lead & 0x0F;
        else if (lead >= 0xF0 && lead < 0xF8) n = 3, cp = lead & 0x07;
        // The last byte of the sequence must lie inside the text, so a sequence cut off at the end
        // is not read past it.
        bool valid = i + n < text.size();
        for (std::size_t k = 1; valid && k <= n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is used up; the bytes after it are decoded afresh, so a bad byte
            // does not swallow a good character behind it.
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

}  // namespace

LabelAtlas* LabelAtlas::create() { return createRef<LabelAtlas>(); }

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    // A missing picture is reported by the cache; the label stays blank.
    Texture2D* texture = charMapFile.empty() ? nullptr : TextureCache::getInstance().addImage(charMapFile);
    return create(text, texture, itemWidth, itemHeight, startCharMap);
}

LabelAtlas* LabelAtlas::create(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                               int startCharMap) {
    LabelAtlas* label = create();
    // Sets the size even for an empty text, for which setString returns early: the label is then
    // zero wide and one cell high.
    label->setCharMap(charMap, itemWidth, itemHeight, startCharMap);
    label->setString(text);
    return label;
}

bool LabelAtlas::init() {
    if (!Node::init()) return false;
    anchorPoint_ = Vec2(0, 0);
    return true;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

void LabelAtlas::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    // Zero or negative cells would break the divisions in draw. Dropping the texture makes draw
    // return before it reaches them.
    if (itemWidth <= 0 || itemHeight <= 0) {
        logError("character-map cells of %dx%d are not usable, the label stays blank", itemWidth, itemHeight);
        itemWidth = itemHeight = 0;
        texture = nullptr;
    } else if (texture && (texture->getPixelsWide() < itemWidth || texture->getPixelsHigh() < itemHeight)) {
        logError("character map '%s' (%dx%d) is smaller than one %dx%d cell, the label stays blank",
                 texture->getName().c_str(), texture->getPixelsWide(), texture->getPixelsHigh(), itemWidth,
                 itemHeight);
        // Only the picture is dropped; the cell size stays, so the label keeps its place in a
        // layout.
        texture = nullptr;
    }
    // Retained before the old one is released, because both may be the same texture and the
    // release could otherwise destroy it.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startCharMap_ = startCharMap;
    updateContentSize();
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    chars_ = decodeUtf8(text);
    updateContentSize();
}

void LabelAtlas::updateContentSize() {
    // Five characters in cells of 20x32 give 100x32, counting characters that have no cell.
    setContentSize(Size(static_cast<float>(chars_.size()) * static_cast<float>(itemWidth_),
                        static_cast<float>(itemHeight_)));
}

void LabelAtlas::draw(Renderer& renderer, const RenderState& self) {
    if (!texture_ || chars_.empty()) return;
    // Whole cells only: a picture 330 wide with cells of 32 has 10 columns, and the 10 pixels left
    // over are not used.
    const int columns = texture_->getPixelsWide() / itemWidth_;
    const int cells = columns * (texture_->getPixelsHigh() / itemHeight_);
    const float texW = static_cast<float>(texture_->getPixelsWide());
    const float texH = static_cast<float>(texture_->getPixelsHigh());
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    const Color4B c(self.color.r, self.color.g, self.color.b, self.opacity);

    vertices_.clear();
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        // Widened to a signed type, so a character before the first one gives a negative index
        // instead of wrapping around. With startCharMap 48, the character '7' (55) gives index 7.
        const long long index = static_cast<long long>(chars_[i]) - startCharMap_;
        if (index < 0 || index >= cells) continue;  // no cell: blank, but it keeps its width
        // Cells count along a row first: with 10 columns, index 13 is column 3 of row 1. At 32
        // pixels in a picture 320 wide, that column spans 0.3 to 0.4.
        const int col = static_cast<int>(index % columns), row = static_cast<int>(index / columns);
        const float L = col * w / texW, R = (col + 1) * w / texW;
        const float T = row * h / texH, B = (row + 1) * h / texH;
        // Node space has y up: the cell's bottom row sits at y = 0.
        const float x0 = static_cast<float>(i) * w, x1 = x0 + w;
        const Vertex bl{self.transform.apply({x0, 0}), c, {L, B}};
        const Vertex br{self.transform.apply({x1, 0}), c, {R, B}};
        const Vertex tr{self.transform.apply({x1, h}), c, {R, T}};
        const Vertex tl{self.transform.apply({x0, h}), c, {L, T}};
        // Six vertices a cell, as two triangles sharing the diagonal from bottom left to top
        // right.
        vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    }
    // A text made up of blanks alone leaves nothing to send.
    if (!vertices_.empty())
        renderer.drawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()), BlendMode::Alpha);
}

}  // namespace engine
