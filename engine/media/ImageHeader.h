#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// The pixel size written in a PNG or JPEG file's header, without decoding
/// the pixels; false for anything else or a header cut short.
bool readImageSize(const std::vector<uint8_t>& bytes, int& width, int& height);

/// Installs a codec that "decodes" a picture to its size alone (no pixels):
/// for runs that never draw, such as the logic-only bot mode. Textures made
/// from such pictures know their size and are never uploaded.
void installSizeOnlyImageCodec();

}  // namespace engine
