/*
 * Turns an emitter's configuration into single particles and carries them forward in time. At
 * birth the start and end of each animated value are drawn once and their difference is divided by
 * the life, so a later step only adds delta times dt and draws nothing. ParticleSystem::update
 * ages or steps its live particles before it emits new ones, and drops those for which the call
 * returned false. The order of the draws is part of the result: adding, removing or swapping one
 * changes what a given seed produces.
 */
#include "engine/fx/ParticleMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clamp01(float v) { return clampf(v, 0.0f, 1.0f); }

Color4F spreadColor(const Color4F& base, const Color4F& var, ParticleRandom& random) {
    // Drawn in a fixed order (r, g, b, a) so the sequence does not depend on
    // the compiler's argument evaluation order.
    const float r = clamp01(random.spread(base.r, var.r));
    const float g = clamp01(random.spread(base.g, var.g));
    const float b = clamp01(random.spread(base.b, var.b));
    const float a = clamp01(random.spread(base.a, var.a));
    return {r, g, b, a};
}

}  // namespace

Particle spawnParticle(const ParticleEmitterConfig& config, ParticleRandom& random) {
    Particle p;
    // A spread wider than the life can go below zero: life 0.1 with lifeVar 0.5 may draw -0.3,
    // which becomes 0.
    p.timeToLive = std::max(0.0f, random.spread(config.life, config.lifeVar));
    // Deltas are per second over the whole life; a particle born dead never steps.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    const float offsetX = config.posVar.x * random.signedUnit();
    const float offsetY = config.posVar.y * random.signedUnit();
    p.birthOffset = Vec2(offsetX, offsetY);
    p.pos = p.birthOffset;

    p.color = spreadColor(config.startColor, config.startColorVar, random);
    const Color4F end = spreadColor(config.endColor, config.endColorVar, random);
    // Red going from 1 to 0 over a life of 2 s gives -0.5 per second.
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond, (end.b - p.color.b) * perSecond,
                    (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, random.spread(config.startSize, config.startSizeVar));
    // With kSameAsStart no end size is drawn, so the values after it take earlier numbers of the
    // sequence.
    const float endSize = config.endSize == ParticleEmitterConfig::kSameAsStart
                              ? p.size
                              : std::max(0.0f, random.spread(config.endSize, config.endSizeVar));
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = random.spread(config.startSpin, config.startSpinVar);
    const float endSpin = random.spread(config.endSpin, config.endSpinVar);
    p.deltaRotation = (endSpin - p.rotation) * perSecond;

    const float angle = degreesToRadians(random.spread(config.angle, config.angleVar));
    if (config.mode == EmitterMode::Gravity) {
        const float speed = random.spread(config.speed, config.speedVar);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = random.spread(config.radialAccel, config.radialAccelVar);
        p.tangentialAccel = random.spread(config.tangentialAccel, config.tangentialAccelVar);
    } else {
        p.radius = random.spread(config.startRadius, config.startRadiusVar);
        const float endRadius = random.spread(config.endRadius, config.endRadiusVar);
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.angle = angle;
        p.angularSpeed = degreesToRadians(random.spread(config.rotatePerSecond, config.rotatePerSecondVar));
        // Places the particle on its circle at once, since it can be drawn before its first step.
        p.pos = p.birthOffset + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    return p;
}

bool ageParticle(Particle& p, float dt) {
    p.timeToLive -= dt;
    // Exactly zero counts as dead: 0.5 s left and a dt of 0.5 ends it.
    return !(p.timeToLive <= 0);
}

bool stepParticle(Particle& p, const ParticleEmitterConfig& config, float dt) {
    if (!ageParticle(p, dt)) return false;

    if (config.mode == EmitterMode::Gravity) {
        // Radial pushes along the line from the emitter, tangential turns across it.
        const Vec2 radial = p.pos.normalized();
        // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config.gravity;
        // Velocity changes before position, so this step already moves with the new velocity: from
        // rest, an acceleration of 100 over 0.1 s gives speed 10 and a move of 1.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        // Rebuilt from angle and radius each time, so position errors do not add up.
        p.pos = p.birthOffset + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }

    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

}  // namespace engine
