#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

/// Text from a character-map picture (score digits and the like). The
/// picture holds cells of itemWidth × itemHeight, left to right, then top to
/// bottom; the first cell shows character `startCharMap`, each next cell the
/// next character. Every character of the text takes one cell width; those
/// the map has no cell for are blank. All characters go out in one draw call.
///
/// A missing picture leaves the label blank (the texture cache reports it)
/// while it keeps its size, so layouts do not jump.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create();
    /// The picture comes through the texture cache; an empty name leaves the
    /// label blank until setTexture.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startCharMap);
    static LabelAtlas* create(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                              int startCharMap);
    bool init() override;
    ~LabelAtlas() override;
    const char* getTypeName() const override { return "LabelAtlas"; }

    /// UTF-8; each character is one cell.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Swaps the character map, keeping cell size and first character.
    void setTexture(Texture2D* charMap) { setCharMap(charMap, itemWidth_, itemHeight_, startCharMap_); }
    Texture2D* getTexture() const { return texture_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartCharMap() const { return startCharMap_; }

    void draw(Renderer& renderer, const RenderState& self) override;

private:
    void setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    void updateContentSize();

    std::string text_;
    std::vector<uint32_t> chars_;  // the text's code points
    Texture2D* texture_ = nullptr;
    int itemWidth_ = 0, itemHeight_ = 0;
    int startCharMap_ = 0;
    std::vector<Vertex> vertices_;  // reused between frames
};

}  // namespace engine
