#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;
class PlistValue;

/// Frames of sprite sheets in the packer's `.plist` format (frames
/// dictionary, rotated frames, trimmed offsets), by frame name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Loads a sheet and its picture (named in the sheet, else the sheet's
    /// name with ".png"). A missing or broken sheet logs and adds nothing.
    /// Returns the number of frames added.
    int addSpriteFramesWithFile(const std::string& plistFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrames();
    std::size_t frameCount() const { return frames_.size(); }
    /// One stderr line per missing frame name.
    void reportMissingFrame(const std::string& name);

private:
    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::vector<std::string>> framesOfFile_;
    std::set<std::string> reported_;
};

}  // namespace engine
