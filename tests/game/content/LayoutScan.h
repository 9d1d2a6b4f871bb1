#pragma once
// What a layout document refers to, read from its JSON: every picture a
// widget shows and every character map, so the checks can resolve them.
#include <json/json.h>

#include <string>
#include <vector>

namespace content_check {

/// One picture name a widget field holds.
struct PictureUse {
    std::string widget;  // the widget's name, for messages
    std::string field;   // "image", "normal", ...
    std::string name;
    bool spriteFrame = false;  // the widget's "plist": true
};

/// One character-map label.
struct CharMapUse {
    std::string widget;
    std::string charMapFile;
    int itemWidth = 0, itemHeight = 0;
    int startChar = '0';
    std::string text;
    bool spriteFrame = false;
};

struct LayoutUses {
    /// The document's "textures" list.
    std::vector<std::string> textures;
    std::vector<PictureUse> pictures;
    std::vector<CharMapUse> charMaps;
    /// Font files of texts and buttons.
    std::vector<std::string> fonts;
};

/// Walks the document's root widget tree; a document without one gives nothing.
LayoutUses scanLayout(const Json::Value& document);

/// Parses JSON text with comments allowed (as the layout reader does); false on broken text.
bool parseJson(const std::string& text, Json::Value& out, std::string& error);

}  // namespace content_check
