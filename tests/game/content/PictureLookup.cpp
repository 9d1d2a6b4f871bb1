/*
 * Finds resources by name through locate and reads them with the engine's image decoder and
 * property list reader. A missing picture is reported through the return value and error, a
 * missing sheet as an empty set. The preloaded frames are gathered through the same sheet lookup.
 */
#include "PictureLookup.h"

#include "ContentPaths.h"

#include "engine/io/PropertyList.h"

namespace content_check {

bool decodePicture(const std::string& name, engine::Image& out, std::string& error) {
    const auto path = locate(name);
    if (path.empty()) {
        error = "not in the resource folders";
        return false;
    }
    const auto bytes = readBytes(path);
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    if (!engine::decodeImage(data, out, error)) {
        if (error.empty()) error = "does not decode";
        return false;
    }
    return true;
}

std::set<std::string> sheetFrameNames(const std::string& sheet) {
    std::set<std::string> names;
    const auto path = locate(sheet);
    if (path.empty()) return names;
    const engine::PlistValue root = engine::loadPlistFile(path.string());
    for (const std::string& frame : root["frames"].keys()) names.insert(frame);
    return names;
}

const std::set<std::string>& preloadedFrameNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and later changes to the sheets go unseen.
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (const char* sheet : {"element.plist", "bubbles.plist"}) {
            const auto frames = sheetFrameNames(sheet);
            all.insert(frames.begin(), frames.end());
        }
        return all;
    }();
    return names;
}

}  // namespace content_check
