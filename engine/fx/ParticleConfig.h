#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Renderer.h"

namespace engine {

/// A colour with float channels in 0..1, so fades stay smooth over many frames.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

/// How particles move: straight lines bent by accelerations, or circles round the emitter.
enum class EmitterMode { Gravity, Radius };

/// Free: a particle stays where it was born in world space when the node moves.
/// Relative and Grouped: particles live in the node's space and move with it.
enum class ParticlePositionType { Free, Relative, Grouped };

/// Everything that shapes an effect. Each `...Var` is a spread: a particle
/// gets `value ± var`, uniformly. Angles are degrees counter-clockwise from
/// +x (90 = up); lengths are in the node's units; times in seconds.
struct ParticleEmitterConfig {
    /// Marks an end size that repeats the particle's start size.
    static constexpr float kSameAsStart = -1.0f;

    int totalParticles = 0;
    /// Seconds of emission; negative = endless.
    float duration = -1;
    /// Particles born per second.
    float emissionRate = 0;
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    /// Spread of the birth point around the emitter.
    Vec2 posVar;

    float startSize = 16, startSizeVar = 0;
    float endSize = kSameAsStart, endSizeVar = 0;
    /// Spin in degrees, clockwise like node rotation.
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};

    EmitterMode mode = EmitterMode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    /// Along the line from the emitter (positive = outwards).
    float radialAccel = 0, radialAccelVar = 0;
    /// Across that line (positive = counter-clockwise).
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode: a particle starts at startRadius and reaches endRadius when it dies.
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    /// Degrees per second round the emitter (positive = counter-clockwise).
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    ParticlePositionType positionType = ParticlePositionType::Free;
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace engine
