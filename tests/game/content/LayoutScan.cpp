/*
 * Collects the names a layout document refers to, without building any widget or opening the files
 * named. The caller parses the text with parseJson and hands the result to scanLayout, which
 * copies the texture list and then walks the widget tree from the root. Each widget adds to the
 * same LayoutUses before its children do, so the lists follow document order.
 */
#include "LayoutScan.h"

#include <memory>

namespace content_check {

namespace {

void scanWidget(const Json::Value& widget, LayoutUses& uses, int depth) {
    // A missing root or a child that is not an object ends the branch. The root has depth 0, so
    // depth 64 is the last one scanned.
    if (!widget.isObject() || depth > 64) return;
    const std::string name = widget["name"].asString();
    // One flag covers all picture fields of the widget and its character map.
    const bool frame = widget["plist"].isBool() && widget["plist"].asBool();
    for (const char* field : {"image", "normal", "pressed", "disabled", "backgroundImage"}) {
        const Json::Value& value = widget[field];
        if (value.isString() && !value.asString().empty())
            uses.pictures.push_back({name, field, value.asString(), frame});
    }
    if (widget["type"].asString() == "TextAtlas") {
        CharMapUse map;
        map.widget = name;
        map.charMapFile = widget["charMapFile"].asString();
        map.itemWidth = widget["itemWidth"].asInt();
        map.itemHeight = widget["itemHeight"].asInt();
        // The first character may be text or a code: "0" and 48 both give 48. Otherwise the
        // default '0' stays.
        const Json::Value& start = widget["startChar"];
        if (start.isString() && !start.asString().empty())
            map.startChar = static_cast<unsigned char>(start.asString()[0]);
        else if (start.isIntegral())
            map.startChar = start.asInt();
        map.text = widget["text"].asString();
        map.spriteFrame = frame;
        uses.charMaps.push_back(map);
    }
    if (widget["fontFile"].isString() && !widget["fontFile"].asString().empty())
        uses.fonts.push_back(widget["fontFile"].asString());
    for (const Json::Value& child : widget["children"]) scanWidget(child, uses, depth + 1);
}

}  // namespace

LayoutUses scanLayout(const Json::Value& document) {
    LayoutUses uses;
    if (!document.isObject()) return uses;
    for (const Json::Value& texture : document["textures"])
        if (texture.isString()) uses.textures.push_back(texture.asString());
    scanWidget(document["root"], uses, 0);
    return uses;
}

bool parseJson(const std::string& text, Json::Value& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &out, &error);
}

}  // namespace content_check
