#pragma once
#include "engine/fx/ParticleConfig.h"
#include "engine/scene/Renderer.h"

#include <string>

namespace engine {

class PlistValue;
class Texture2D;

/// Upper bound on particles per system, so a broken file cannot ask for millions.
constexpr int kMaxParticlesPerSystem = 20000;

/// GL blend factors as particle editors store them: destination ONE (1) is
/// additive; source ONE with ONE_MINUS_SRC_ALPHA (1/771) is premultiplied;
/// anything else is ordinary alpha blending.
BlendMode blendModeFromGlFactors(int source, int destination);

/// Fills `config` from a particle-editor dictionary. Missing keys keep what
/// `config` holds; unusable numbers (not finite, negative counts or lives)
/// fall back to sensible values with one line on stderr naming `fileLabel`.
/// The emission rate becomes totalParticles / life.
void readParticleConfig(const PlistValue& dict, const std::string& fileLabel, ParticleEmitterConfig& config);

/// The picture an effect names: `textureFileName` next to the plist, then
/// through the search paths; failing that the embedded `textureImageData`
/// (base64 of a zlib- or gzip-compressed picture). Null when neither gives a
/// picture (one line on stderr when one was named). Cached in TextureCache.
Texture2D* loadParticleTexture(const PlistValue& dict, const std::string& plistFullPath);

}  // namespace engine
