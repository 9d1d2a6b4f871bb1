/*
 * Gives the engine a picture codec built on SDL_image. Decoding turns file bytes in memory into
 * RGBA rows in an Image, whatever pixel format the file had. Saving picks PNG or JPEG by the file
 * name, writes a temporary file and renames it over the target. installSdlImageCodec() registers
 * both, with a hook that frees SDL's per-thread data.
 */
#include "engine/backend/SdlImageCodec.h"

#include "engine/base/Log.h"
#include "engine/media/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool decodeWithSdl(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to IMG_Load_RW, which closes it on success and failure alike, so no path
    // here frees it.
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
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Only the characters of `s` are lowered, so `suffix` must be given in lower case: "A.JPG" matches
// ".jpg".
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

bool saveWithSdl(const Image& image, const std::string& fullPath) {
    if (image.empty()) return false;
    // The surface borrows the image's pixels without copying them, so freeing it leaves them
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("cannot save '%s': %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // Write beside the target, then rename, so a crash never leaves half a
    // picture. The temporary file gets a fresh name and is created
    // exclusively: a file or link planted under a guessable name is never
    // followed or reused.
    const bool jpeg = endsWith(fullPath, ".jpg") || endsWith(fullPath, ".jpeg");
    if (!jpeg && !endsWith(fullPath, ".png")) {
        logError("cannot save '%s': only .png and .jpg pictures", fullPath.c_str());
        SDL_FreeSurface(surface);
        return false;
    }
    std::string temp = fullPath + ".XXXXXX.part";
    // The 5 is the length of ".part", which mkstemps leaves in place while it fills in the six X's
    // before it. Keeping the file in the target's directory lets the rename stay within one file
    // system.
    const int fd = ::mkstemps(temp.data(), 5);
    FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    SDL_RWops* out = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (!out) {
        logError("cannot save '%s': %s", fullPath.c_str(), fd < 0 ? std::strerror(errno) : "cannot open the file");
        if (stream)
            std::fclose(stream);
        else if (fd >= 0)
            ::close(fd);
        if (fd >= 0) ::unlink(temp.c_str());
        SDL_FreeSurface(surface);
        return false;
    }
    ::fchmod(fd, 0644);
    // The 0 keeps `out` open after encoding, since the flush and fsync below still need the stream
    // and its descriptor.
    int result = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
    SDL_FreeSurface(surface);
    // The order matters: fflush hands stdio's buffer to the kernel, then fsync pushes it to disk,
    // all before the rename makes the file visible under its final name.
    if (result == 0 && (std::fflush(stream) != 0 || ::fsync(fd) != 0)) result = -1;
    const std::string saveError = result != 0 ? IMG_GetError() : "";
    // Closing `out` also closes the stream and fd, as it was created owning them; a failed close
    // counts as a failed save.
    if (SDL_RWclose(out) != 0 && result == 0) result = -1;
    if (result != 0) {
        logError("cannot save '%s': %s", fullPath.c_str(), saveError.empty() ? "write failed" : saveError.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        logError("cannot save '%s': rename failed", fullPath.c_str());
        ::unlink(temp.c_str());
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
    // SDL keeps the last error text per thread and frees it itself only for
    // threads it started; the texture cache's workers are not.
    setImageCodec(ImageCodec{decodeWithSdl, saveWithSdl, [] { SDL_TLSCleanup(); }});
}

}  // namespace engine
