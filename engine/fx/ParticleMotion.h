#pragma once
#include "engine/base/Math.h"
#include "engine/fx/ParticleConfig.h"

#include <cstdint>
#include <random>

namespace engine {

/// Deterministic random numbers for particles: the same seed gives the same
/// sequence on every platform (the mapping to floats is done here, not by a
/// standard-library distribution whose algorithm may differ between libraries).
class ParticleRandom {
public:
    static constexpr uint32_t kDefaultSeed = 0x7e55a21u;

    explicit ParticleRandom(uint32_t seed = kDefaultSeed) : engine_(seed) {}
    void seed(uint32_t seed) { engine_.seed(seed); }
    /// Uniform in [0, 1).
    float unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }
    /// `value ± spread`.
    float spread(float value, float spread) { return value + spread * signedUnit(); }

private:
    std::mt19937 engine_;
};

/// One live particle. `pos` is relative to the emitter in the frame the
/// particle lives in (the node's space, or its birth frame when free).
struct Particle {
    Vec2 pos;
    Vec2 birthOffset;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (angle in radians).
    float angle = 0, angularSpeed = 0, radius = 0, deltaRadius = 0;
    /// Free particles keep the node-to-world transform of their birth frame.
    bool free = false;
    AffineTransform birth;
};

/// A new particle drawn from `config` with `random`, at the emitter.
Particle spawnParticle(const ParticleEmitterConfig& config, ParticleRandom& random);

/// Ages `p` by `dt` alone; false when it has died (as `stepParticle` would say).
bool ageParticle(Particle& p, float dt);
/// Ages and moves `p` by `dt`; false when it has died.
bool stepParticle(Particle& p, const ParticleEmitterConfig& config, float dt);

}  // namespace engine
