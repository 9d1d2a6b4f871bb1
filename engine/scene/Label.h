#pragma once
#include "engine/media/TextRasterizer.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>

namespace engine {

class Texture2D;

/// TrueType text. The text is drawn into a picture by the installed text
/// rasterizer (white glyphs, outline in its own colour) and shown like a
/// sprite, tinted by the displayed colour times the text colour. The picture
/// is redrawn lazily, on the next visit or size query, and only after the
/// text, font, size, outline, wrap width or alignment changed; the content
/// size is the picture's size. Without a rasterizer the label keeps its text,
/// has a zero size and draws nothing.
///
/// The text colour tints the whole picture, outline included: a black
/// outline stays black, a coloured one goes best with white text.
class Label : public Node {
public:
    static Label* create();
    /// `fontFile` is found through FileUtils (an existing absolute path is
    /// used as is); an empty or unknown name logs one line and falls back to
    /// the default font. `dimensions.width` > 0 wraps lines at that width.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextAlignment hAlign = TextAlignment::Left);
    /// Text in the default font; `font` names a family, which is not looked up.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize);
    bool init() override;
    ~Label() override;

    /// All labels together hold at most this many bytes of text pixels; a
    /// label whose picture would pass it draws nothing (one line on stderr),
    /// so many huge texts in one layout cannot exhaust memory.
    static constexpr int64_t kTextMemoryBudget = int64_t(256) << 20;
    /// Bytes of text pixels all labels hold now.
    static int64_t textBytesInUse();
    const char* getTypeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Tint (and alpha) of the text, multiplied with the displayed colour and opacity.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    /// An outline `size` pixels thick around the glyphs; 0 turns it off.
    void enableOutline(const Color4B& color, int size);
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    /// The font file (full path) used, or the default font when it fell back.
    const std::string& getFontFile() const;
    /// Same lookup and fallback as createWithTTF.
    void setFontFile(const std::string& fontFile);
    /// Pixels; a size that is not positive logs one line and becomes 24.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    /// The text box: its width (> 0) is the wrap width; the height is kept
    /// for layout code and does not clip the text.
    void setDimensions(float width, float height);
    void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return dimensions_; }
    /// How lines line up within the widest one.
    void setAlignment(TextAlignment hAlign);
    TextAlignment getAlignment() const { return alignment_; }
    /// Wrap width in pixels (0 = none); with dimensions too, the narrower wins.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

    /// Hide Node's versions: the picture is brought up to date first.
    const Size& getContentSize() const;
    Rect getBoundingBox() const;
    /// The current picture (null when there is nothing to show).
    Texture2D* getTexture() const;

    void visit(Renderer& renderer, const RenderState& parent) override;
    void draw(Renderer& renderer, const RenderState& self) override;

private:
    void markTextDirty() { textDirty_ = true; }
    void updateTexture();
    static std::string resolveFontFile(const std::string& fontFile);
    static float saneFontSize(float size);

    std::string text_;
    std::string fontFile_;  // empty: the default font
    float fontSize_ = 24;
    Size dimensions_;
    float maxLineWidth_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    Color4B textColor_;
    Color4B outlineColor_ = Color4B(0, 0, 0, 255);
    int outlineSize_ = 0;

    Texture2D* texture_ = nullptr;
    bool textDirty_ = true;
    /// Bytes of text pixels this label holds, counted against the budget below.
    int64_t heldBytes_ = 0;
};

}  // namespace engine
