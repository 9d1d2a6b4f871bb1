#include "engine/backend/SdlImageCodec.h"

#include "engine/base/Log.h"
#include "engine/media/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

namespace engine {

namespace {

bool decodeWithSdl(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.allocate(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

bool saveWithSdl(const Image& image, const std::string& fullPath) {
    if (image.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("cannot save '%s': %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // Write beside the target, then rename, so a crash never leaves half a picture.
    const std::string temp = fullPath + ".part";
    int result = -1;
    if (endsWith(fullPath, ".jpg") || endsWith(fullPath, ".jpeg")) result = IMG_SaveJPG(surface, temp.c_str(), 90);
    else if (endsWith(fullPath, ".png")) result = IMG_SavePNG(surface, temp.c_str());
    else logError("cannot save '%s': only .png and .jpg pictures", fullPath.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        if (endsWith(fullPath, ".png") || endsWith(fullPath, ".jpg") || endsWith(fullPath, ".jpeg"))
            logError("cannot save '%s': %s", fullPath.c_str(), IMG_GetError());
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        logError("cannot save '%s': rename failed", fullPath.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

void installSdlImageCodec() {
    static bool started = false;
    if (!started) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        started = true;
    }
    setImageCodec(ImageCodec{decodeWithSdl, saveWithSdl});
}

}  // namespace engine
