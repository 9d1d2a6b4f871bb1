/*
 * Resolves a resource name to a full path, decodes the picture with SDL_image and gives it to SDL
 * as the window's icon; a failure returns false before the window is touched.
 */
#include "engine/backend/WindowIcon.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool setWindowIcon(SDL_Window* window, const std::string& file) {
    if (!window || file.empty()) return false;
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logError("window icon '%s' not found", file.c_str());
        return false;
    }
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
        logError("window icon '%s' cannot be read: %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, picture);
    // SDL keeps its own copy of the pixels.
    SDL_FreeSurface(picture);
    return true;
}

}  // namespace engine
