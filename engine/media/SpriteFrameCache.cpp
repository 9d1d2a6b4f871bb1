/*
 * Reads a sheet's property list into SpriteFrame objects and keeps them by name. Loading resolves
 * the sheet, gets its picture through TextureCache, then checks each frame against the picture's
 * size before addSpriteFrame stores it. frames_ owns one reference per frame, while framesOfFile_
 * remembers which names a sheet added, both to refuse a second load and to remove them together.
 * Lookups hand out borrowed pointers, so a caller that keeps a frame beyond its removal must
 * retain it.
 */
#include "engine/media/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/TextureCache.h"

#include <cstdio>

namespace engine {

namespace {

// "{12,34}" / "{{1,2},{3,4}}": every number in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            // strtof makes no progress on a lone '-' or '.', and without this step the loop would
            // never end. The 0 pushed for it still counts, so the callers' length check may then
            // refuse the text.
            if (end == p) ++p;
            else p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Needs exactly four numbers and no negative size; out is left alone on failure.
bool readRect(const PlistValue& v, Rect& out) {
    const auto n = numbersIn(v.asString());
    if (n.size() != 4 || n[2] < 0 || n[3] < 0) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// On failure a and b keep their values, so callers can set defaults first and ignore the result.
bool readPair(const PlistValue& v, float& a, float& b) {
    const auto n = numbersIn(v.asString());
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the slash so a file name can be appended: "ui/a.plist" gives "ui/", and "a.plist" gives an
// empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return framesOfFile_.count(plistFile) > 0;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    if (isSpriteFramesWithFileLoaded(plistFile)) return 0;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        logError("sprite sheet '%s': file not found", plistFile.c_str());
        return 0;
    }
    const PlistValue root = loadPlistFile(fullPath);
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        logError("sprite sheet '%s': no frames dictionary", plistFile.c_str());
        return 0;
    }
    const PlistValue& metadata = root["metadata"];
    const int format = metadata["format"].asInt(2);
    std::string textureFile = metadata["textureFileName"].asString();
    if (textureFile.empty()) textureFile = metadata["realTextureFileName"].asString();
    if (textureFile.empty()) {
        const auto dot = plistFile.find_last_of('.');
        textureFile = plistFile.substr(0, dot) + ".png";
    }
    // The picture sits beside the sheet; fall back to the search paths.
    std::string texturePath = folderOf(fullPath) + textureFile;
    // A name derived from the sheet already carries its folder: for "ui/a.plist" found at
    // "/res/ui/a.plist" the joined path is "/res/ui/ui/a.png". If no such file exists, "ui/a.png"
    // is looked up by itself.
    if (!FileUtils::getInstance().isFileExist(texturePath)) texturePath = textureFile;
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        logError("sprite sheet '%s': picture '%s' missing", plistFile.c_str(), textureFile.c_str());
        return 0;
    }

    // From here on the sheet counts as loaded, even if all its frames turn out broken. The earlier
    // returns leave no entry, so those failures can be retried.
    std::vector<std::string>& names = framesOfFile_[plistFile];
    int added = 0;
    for (const std::string& name : frames.keys()) {
        const PlistValue& f = frames[name];
        Rect rect;
        bool rotated = false;
        float ox = 0, oy = 0, sw = 0, sh = 0;
        bool ok = false;
        // Format 3 needs both the rectangle and the source size; an unreadable offset stays 0, 0.
        if (format == 3) {
            ok = readRect(f["textureRect"], rect) && readPair(f["spriteSourceSize"], sw, sh);
            readPair(f["spriteOffset"], ox, oy);
            rotated = f["textureRotated"].asBool();
        } else if (format == 0) {
            rect = Rect(f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat());
            ox = f["offsetX"].asFloat();
            oy = f["offsetY"].asFloat();
            sw = f["originalWidth"].asFloat(rect.size.width);
            sh = f["originalHeight"].asFloat(rect.size.height);
            ok = rect.size.width > 0 && rect.size.height > 0;
        } else {
            ok = readRect(f["frame"], rect);
            readPair(f["offset"], ox, oy);
            if (!readPair(f["sourceSize"], sw, sh)) {
                sw = rect.size.width;
                sh = rect.size.height;
            }
            rotated = f["rotated"].asBool();
        }
        // The frame must lie inside the picture (a rotated one is stored turned).
        const float usedW = rotated ? rect.size.height : rect.size.width;
        // A 30x50 frame at x = 90 ends at 120 in a 128-wide picture, but rotated it takes 50
        // across, ends at 140 and is refused.
        const float usedH = rotated ? rect.size.width : rect.size.height;
        if (ok && (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + usedW > texture->getPixelsWide() ||
                   rect.origin.y + usedH > texture->getPixelsHigh()))
            ok = false;
        if (!ok) {
            logError("sprite sheet '%s': frame '%s' is broken; skipped", plistFile.c_str(), name.c_str());
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, rect, rotated, Vec2(ox, oy), Size(sw, sh)), name);
        names.push_back(name);
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old one is released, so storing the same frame again under its name
    // cannot destroy it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) it->second->release();
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

// Names already removed singly are skipped. Erasing the entry lets the sheet be loaded again.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto it = framesOfFile_.find(plistFile);
    if (it == framesOfFile_.end()) return;
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    framesOfFile_.erase(it);
}

// Also forgets which missing names were logged, so they can be reported again.
void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    framesOfFile_.clear();
    reported_.clear();
}

void SpriteFrameCache::reportMissingFrame(const std::string& name) {
    if (reported_.insert(name).second) logError("sprite frame '%s' not found", name.c_str());
}

}  // namespace engine
