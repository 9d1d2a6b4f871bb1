/*
 * Holds the one process-wide picture codec and forwards decoding and saving to it. Each call fails
 * with a message while its function is not set.
 */
#include "engine/media/Image.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a codec can be installed even during static
// initialisation.
ImageCodec& installedCodec() {
    static ImageCodec codec;
    return codec;
}
}  // namespace

void setImageCodec(ImageCodec codec) { installedCodec() = std::move(codec); }

const ImageCodec& imageCodec() { return installedCodec(); }

bool decodeImage(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    if (!installedCodec().decode) {
        error = "no picture decoder installed";
        return false;
    }
    return installedCodec().decode(bytes, out, error);
}

bool saveImage(const Image& image, const std::string& fullPath) {
    if (!installedCodec().save) {
        logError("cannot save '%s': no picture encoder installed", fullPath.c_str());
        return false;
    }
    return installedCodec().save(image, fullPath);
}

}  // namespace engine
