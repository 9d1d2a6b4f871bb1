/*
 * Turns a JSON layout document into a widget tree with its timelines. The file and text entry
 * points share one build step, which parses, insists on a root object, loads the listed textures,
 * then creates the widgets and finally the timelines. Failures travel back as an error string; the
 * file route logs it, the text route leaves it to the caller. A separate walk over a parsed
 * document collects picture names without building anything.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutJson.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace engine::ui {

namespace {

// The parser's own nesting limit; deeper documents are refused, not recursed into.
constexpr int kJsonDepthLimit = 256;

// Comments in the text are accepted and dropped, but anything after the document's end is a
// failure. The error string is written only when parsing fails.
bool parseJson(std::string_view text, Json::Value& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = kJsonDepthLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string messages;
    bool ok = false;
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), &out, &messages);
    } catch (const std::exception& e) {
        // The parser throws when the nesting limit is passed.
        ok = false;
        messages = e.what();
    }
    if (ok) return true;
    // The parser writes several lines; the first says enough.
    const auto end = messages.find_first_of("\r\n");
    error = "not valid JSON: " + (end == std::string::npos ? messages : messages.substr(0, end));
    // Replaces the text set above when the parser left only blanks, so the message does not end in
    // a bare colon.
    if (messages.find_first_not_of(" \r\n") == std::string::npos) error = "not valid JSON";
    return false;
}

// A bad entry is reported and skipped, and the remaining ones still load.
void loadTextures(const detail::JsonFields& doc) {
    const Json::Value* textures = doc.find("textures");
    if (!textures) return;
    if (!textures->isArray()) {
        doc.complain("textures", "an array of sprite sheet or picture names");
        return;
    }
    for (const Json::Value& entry : *textures) {
        if (!entry.isString()) {
            doc.complain("textures", "an array of sprite sheet or picture names");
            continue;
        }
        const std::string name = entry.asString();
        // The length test keeps size() - 6 from wrapping below zero and asks for a character
        // before the ending: "a.plist" is a sheet, while ".plist" alone is taken as a picture.
        const bool sheet = name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0;
        if (!sheet)
            TextureCache::getInstance().addImage(name);
        else if (!SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(name))
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
    }
}

bool namesPicture(const std::string& text) {
    for (const char* ending : {".png", ".jpg", ".jpeg"}) {
        const size_t n = std::strlen(ending);
        if (text.size() > n && text.compare(text.size() - n, n, ending) == 0) return true;
    }
    return false;
}

// Looks at string values under whatever key they stand, not at the keys themselves. The linear
// search drops repeats and keeps the order of first appearance. Recursion depth is bounded by the
// parser's nesting limit.
void collectPictures(const Json::Value& value, std::vector<std::string>& out) {
    if (value.isString()) {
        const std::string text = value.asString();
        if (namesPicture(text) && std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
    } else if (value.isArray() || value.isObject()) {
        for (const Json::Value& child : value) collectPictures(child, out);
    }
}

}  // namespace

std::vector<std::string> LayoutReader::picturesIn(const std::string& file) {
    std::vector<std::string> pictures;
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return pictures;
    Json::Value doc;
    std::string error;
    // The parse error is dropped on purpose: the result simply stays empty.
    if (parseJson(FileUtils::getInstance().getStringFromFile(path), doc, error)) collectPictures(doc, pictures);
    return pictures;
}

Widget* LayoutReader::build(std::string_view json, const std::string& source, std::string& error) {
    Json::Value doc;
    if (!parseJson(json, doc, error)) return nullptr;
    if (!doc.isObject()) {
        error = "the document should be a JSON object";
        return nullptr;
    }
    const detail::JsonFields fields(doc, source);
    const Json::Value* root = fields.find("root");
    if (!root || !root->isObject()) {
        error = "no \"root\" widget object";
        return nullptr;
    }
    // Comes before the widgets, which may refer to frames that these sheets supply.
    loadTextures(fields);
    // Zero when the document gives none; it serves as the root's size if the root has no size of
    // its own.
    const Size design(fields.size("designWidth", 0), fields.size("designHeight", 0));
    Widget* widget = detail::readWidget(*root, source, design);
    // Timelines are attached to the root widget, so the tree has to exist first.
    if (const Json::Value* animations = fields.find("animations")) detail::readTimelines(*animations, widget, source);
    return widget;
}

Widget* LayoutReader::createFromText(std::string_view json, std::string& error) {
    error.clear();
    return build(json, "layout", error);
}

Widget* LayoutReader::createFromFile(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logError("layout '%s': file not found", file.c_str());
        return nullptr;
    }
    const std::string text = FileUtils::getInstance().getStringFromFile(path);
    std::string error;
    Widget* widget = build(text, "layout '" + file + "'", error);
    if (!widget) {
        logError("layout '%s': %s", file.c_str(), error.c_str());
        return nullptr;
    }
    // Registers the name as passed in, not the resolved path. The manager compares names exactly,
    // so later calls by file must spell it the same way.
    widget->getAnimations()->setSourceFile(file);
    return widget;
}

}  // namespace engine::ui
