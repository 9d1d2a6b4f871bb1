#pragma once

namespace engine {
/// Installs TrueType text drawing through SDL2_ttf as the engine's text
/// rasterizer (no display needed) and, unless one is set already, makes
/// DejaVu Sans Bold (else DejaVu Sans) the default font. Safe to call more
/// than once.
void installSdlTextRasterizer();
/// Uninstalls the rasterizer, closes the fonts it opened and shuts SDL2_ttf
/// down again if installing started it.
void shutdownSdlTextRasterizer();
}  // namespace engine
