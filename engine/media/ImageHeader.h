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

/// False for a PNG without its closing "IEND" chunk or a JPEG without its
/// end-of-image marker near the end: a file cut short (or overwritten), which
/// the decoders would show half drawn without a word. True for anything else.
bool imageLooksComplete(const std::vector<uint8_t>& bytes);

}  // namespace engine
