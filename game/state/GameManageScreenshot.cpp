// GameManage::saveScreenshot: the running scene as a picture in the writable
// folder, for sharing.
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "game/state/GameManage.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A bare file name that stays inside the writable folder: no folder
// separators, no "..", no control characters, and something before the
// extension.
bool isPlainPictureName(const std::string& file) {
    if (!endsWith(file, ".png") && !endsWith(file, ".jpg")) return false;
    if (file.size() <= 4) return false;
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos) return false;
    if (file.find("..") != std::string::npos) return false;
    for (char c : file)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

bool GameManage::saveScreenshot(const std::string& file, const std::function<void(const std::string&)>& done) {
    if (!isPlainPictureName(file)) {
        engine::logError("screenshot '%.100s' refused: a plain file name ending .png or .jpg is needed", file.c_str());
        return false;
    }
    const std::string fullPath = engine::FileUtils::getInstance().getWritablePath() + file;
    engine::Director& director = engine::Director::getInstance();
    if (!director.saveScreenshot(fullPath)) {
        engine::logError("screenshot '%s' could not be saved", fullPath.c_str());
        return false;
    }
    engine::Scheduler& scheduler = director.getScheduler();
    void* target = getInstance();
    // A second screenshot before the first one's tick replaces it: only the newest caller hears back.
    scheduler.unschedule("screenshot", target);
    scheduler.schedule(
        [done, fullPath](float) {
            if (done) done(fullPath);
        },
        target, 0.0f, 0, 0.0f, false, "screenshot");
    return true;
}
