#pragma once
#include "engine/fx/ParticleConfig.h"
#include "engine/fx/ParticleMotion.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

/// A particle effect node. The node's position is the emitter; particles are
/// textured quads drawn in one batch. It updates itself every frame through
/// the scheduler (so it waits while off-scene) and draws its random numbers
/// from its own generator, so the same effect with the same seed always
/// gives the same particles.
class ParticleSystem : public Node {
public:
    /// From a particle-editor plist (found through FileUtils). A missing or
    /// broken file logs one line and gives null.
    static ParticleSystem* create(const std::string& plistFile);
    /// An empty effect with room for `totalParticles`, tuned with the setters:
    /// endless, life 1 s, emission rate totalParticles per second, no texture
    /// (particles draw as flat squares).
    static ParticleSystem* createWithTotalParticles(int totalParticles);
    bool initWithConfig(const ParticleEmitterConfig& config);
    ~ParticleSystem() override;
    const char* getTypeName() const override { return "ParticleSystem"; }

    // --- running ---------------------------------------------------------
    /// Kills every live particle and starts emitting again from time 0.
    void resetSystem();
    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// True while emitting (the duration has not ended and stopSystem was not called).
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Once emission has ended and the last particle has died, the node
    /// removes itself from its parent.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    /// Reseeds the generator (default ParticleRandom::kDefaultSeed).
    void setRandomSeed(uint32_t seed);
    uint32_t getRandomSeed() const { return seed_; }

    // --- live particles (for tools and tests) ----------------------------
    /// Where live particle `index` is, in world (scene) space; (0, 0) out of range.
    Vec2 getParticleWorldPosition(int index) const;
    /// The same point in the node's own space.
    Vec2 getParticlePosition(int index) const;

    // --- tuning ----------------------------------------------------------
    const ParticleEmitterConfig& getConfig() const { return config_; }
    /// Room for `count` particles (clamped to 0..kMaxParticlesPerSystem); extra live ones are dropped.
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.totalParticles; }
    /// Seconds of emission; negative = endless.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    /// Particles per second (the life setters leave it as it is).
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond > 0 ? perSecond : 0; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setLife(float seconds) { config_.life = seconds > 0 ? seconds : 0; }
    void setLifeVar(float seconds) { config_.lifeVar = seconds; }
    float getLife() const { return config_.life; }
    void setAngle(float degrees) { config_.angle = degrees; }
    void setAngleVar(float degrees) { config_.angleVar = degrees; }
    void setPosVar(const Vec2& spread) { config_.posVar = spread; }
    void setStartSize(float size) { config_.startSize = size; }
    void setStartSizeVar(float size) { config_.startSizeVar = size; }
    /// ParticleEmitterConfig::kSameAsStart keeps each particle's start size.
    void setEndSize(float size) { config_.endSize = size; }
    void setEndSizeVar(float size) { config_.endSizeVar = size; }
    void setStartSpin(float degrees) { config_.startSpin = degrees; }
    void setStartSpinVar(float degrees) { config_.startSpinVar = degrees; }
    void setEndSpin(float degrees) { config_.endSpin = degrees; }
    void setEndSpinVar(float degrees) { config_.endSpinVar = degrees; }
    void setStartColor(const Color4F& c) { config_.startColor = c; }
    void setStartColorVar(const Color4F& c) { config_.startColorVar = c; }
    void setEndColor(const Color4F& c) { config_.endColor = c; }
    void setEndColorVar(const Color4F& c) { config_.endColorVar = c; }
    void setEmitterMode(EmitterMode mode) { config_.mode = mode; }
    EmitterMode getEmitterMode() const { return config_.mode; }
    // Gravity mode.
    void setGravity(const Vec2& g) { config_.gravity = g; }
    void setSpeed(float speed) { config_.speed = speed; }
    void setSpeedVar(float speed) { config_.speedVar = speed; }
    void setRadialAccel(float a) { config_.radialAccel = a; }
    void setRadialAccelVar(float a) { config_.radialAccelVar = a; }
    void setTangentialAccel(float a) { config_.tangentialAccel = a; }
    void setTangentialAccelVar(float a) { config_.tangentialAccelVar = a; }
    // Radius mode.
    void setStartRadius(float r) { config_.startRadius = r; }
    void setStartRadiusVar(float r) { config_.startRadiusVar = r; }
    void setEndRadius(float r) { config_.endRadius = r; }
    void setEndRadiusVar(float r) { config_.endRadiusVar = r; }
    void setRotatePerSecond(float degrees) { config_.rotatePerSecond = degrees; }
    void setRotatePerSecondVar(float degrees) { config_.rotatePerSecondVar = degrees; }
    /// Applies to particles born from now on.
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    void setBlendMode(BlendMode blend) { config_.blend = blend; }
    BlendMode getBlendMode() const { return config_.blend; }
    /// Null draws flat squares.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    /// Schedules the update again if a removal with cleanup dropped it.
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const RenderState& self) override;

private:
    void emit(int count);
    /// Node space to world space for `p` as it lives now.
    AffineTransform particleToWorld(const Particle& p) const;

    ParticleEmitterConfig config_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    Texture2D* texture_ = nullptr;
    ParticleRandom random_;
    uint32_t seed_ = ParticleRandom::kDefaultSeed;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
