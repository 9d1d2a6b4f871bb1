#pragma once
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class LabelAtlas;
}

namespace engine::ui {

/// Text from a character-map picture (digits for scores and counters), an
/// engine LabelAtlas drawn by the widget. Its size follows the text.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    bool init() override;
    ~TextAtlas() override;
    const char* getTypeName() const override { return "TextAtlas"; }

    /// The map holds cells of itemWidth × itemHeight; the first shows the
    /// first character of `startCharMap` ("0" when empty), each next cell the
    /// next character code.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const;
    const std::string& getCharMapFile() const { return charMapFile_; }
    LabelAtlas* getLabel() const { return label_; }

    void draw(Renderer& renderer, const RenderState& self) override;

private:
    void syncSize();

    LabelAtlas* label_ = nullptr;  // owned (retained), not a child
    std::string charMapFile_;
};

}  // namespace engine::ui
