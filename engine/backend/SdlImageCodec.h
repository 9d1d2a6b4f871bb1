#pragma once

namespace engine {
/// Installs PNG/JPEG decoding and saving through SDL2_image as the engine's
/// picture codec. Safe to call more than once.
void installSdlImageCodec();
}  // namespace engine
