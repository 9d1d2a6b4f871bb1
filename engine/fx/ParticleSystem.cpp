#include "engine/fx/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/core/LoadingMode.h"
#include "engine/core/Scheduler.h"
#include "engine/fx/ParticlePlist.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/media/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t toByte(float unit) { return static_cast<uint8_t>(std::lround(clampf(unit, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (path.empty()) {
        logError("particles: cannot find '%s'", plistFile.c_str());
        return nullptr;
    }
    // A broken file has already been reported by the reader.
    const PlistValue root = loadPlistFile(path);
    if (root.isNone()) return nullptr;
    if (!root.isDict()) {
        logError("particles '%s': the plist does not hold a dictionary", path.c_str());
        return nullptr;
    }
    ParticleEmitterConfig config;
    readParticleConfig(root, path, config);
    ParticleSystem* system = createRef<ParticleSystem>();
    if (!system || !system->initWithConfig(config)) return nullptr;
    system->setTexture(loadParticleTexture(root, path));
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    ParticleSystem* system = createRef<ParticleSystem>();
    if (!system) return nullptr;
    ParticleEmitterConfig config;
    config.totalParticles = std::clamp(totalParticles, 0, kMaxParticlesPerSystem);
    config.life = 1;
    config.emissionRate = static_cast<float>(config.totalParticles);
    system->initWithConfig(config);
    return system;
}

bool ParticleSystem::initWithConfig(const ParticleEmitterConfig& config) {
    config_ = config;
    config_.totalParticles = std::clamp(config_.totalParticles, 0, kMaxParticlesPerSystem);
    particles_.clear();
    particles_.reserve(static_cast<size_t>(config_.totalParticles));
    random_.seed(seed_);
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = true;
    // Paused until the node enters a running scene, like every schedule.
    scheduleUpdate();
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = true;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::setRandomSeed(uint32_t seed) {
    seed_ = seed;
    random_.seed(seed);
}

void ParticleSystem::setTotalParticles(int count) {
    config_.totalParticles = std::clamp(count, 0, kMaxParticlesPerSystem);
    if (particles_.size() > static_cast<size_t>(config_.totalParticles)) particles_.resize(config_.totalParticles);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

AffineTransform ParticleSystem::particleToWorld(const Particle& p) const {
    return p.free ? p.birth : getNodeToWorldTransform();
}

Vec2 ParticleSystem::getParticleWorldPosition(int index) const {
    if (index < 0 || index >= getParticleCount()) return Vec2();
    const Particle& p = particles_[static_cast<size_t>(index)];
    return particleToWorld(p).apply(p.pos);
}

Vec2 ParticleSystem::getParticlePosition(int index) const {
    return getWorldToNodeTransform().apply(getParticleWorldPosition(index));
}

void ParticleSystem::emit(int count) {
    const bool free = config_.positionType == ParticlePositionType::Free;
    const AffineTransform birth = free ? getNodeToWorldTransform() : AffineTransform();
    for (int i = 0; i < count; ++i) {
        Particle p = spawnParticle(config_, random_);
        p.free = free;
        p.birth = birth;
        particles_.push_back(p);
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A second schedule of a live update is ignored by the scheduler.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // Age first, then emit: a particle lives `life` seconds from the frame it
    // was born in, so an endless effect holds close to its maximum. When
    // nothing is drawn, aging is all that matters of a particle.
    const bool ageOnly = nothingDrawn();
    for (size_t i = 0; i < particles_.size();) {
        if (ageOnly ? ageParticle(particles_[i], dt) : stepParticle(particles_[i], config_, dt)) {
            ++i;
        } else {
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }

    if (active_) {
        const size_t room = static_cast<size_t>(config_.totalParticles) -
                            std::min(particles_.size(), static_cast<size_t>(config_.totalParticles));
        if (room > 0 && config_.emissionRate > 0) {
            emitCounter_ += static_cast<double>(dt) * config_.emissionRate;
            const double whole = std::floor(emitCounter_);
            emitCounter_ -= whole;
            emit(static_cast<int>(std::min(whole, static_cast<double>(room))));
        }
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ + Scheduler::kTimeEpsilon >= config_.duration) stopSystem();
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        // Removing drops the parent's reference; keep this node alive until
        // the frame ends, since this call is still running inside it.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const RenderState& self) {
    if (particles_.empty()) return;
    // Free particles were born in world space: world -> window is the node's
    // window transform undone by its current world transform.
    const AffineTransform worldToWindow = self.transform * getNodeToWorldTransform().inverse();
    const float opacity = self.opacity / 255.0f;
    const bool premultiplied = config_.blend == BlendMode::Premultiplied;
    static const Vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Texture y runs down, node y up: the top corners take v = 0.
    static const Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

    vertices_.resize(particles_.size() * 6);
    Vertex* out = vertices_.data();
    for (const Particle& p : particles_) {
        const AffineTransform m = p.free ? worldToWindow * p.birth : self.transform;
        // Spin is clockwise, like node rotation, in a y-up space.
        const float rad = -degreesToRadians(p.rotation);
        const float c = std::cos(rad) * p.size * 0.5f, s = std::sin(rad) * p.size * 0.5f;
        const float alpha = p.color.a * opacity;
        const float tint = premultiplied ? alpha : 1.0f;
        const Color4B color(toByte(p.color.r * self.color.r / 255.0f * tint),
                            toByte(p.color.g * self.color.g / 255.0f * tint),
                            toByte(p.color.b * self.color.b / 255.0f * tint), toByte(alpha));
        Vertex quad[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 corner(p.pos.x + kCorners[k].x * c - kCorners[k].y * s,
                              p.pos.y + kCorners[k].x * s + kCorners[k].y * c);
            quad[k] = {m.apply(corner), color, kUv[k]};
        }
        *out++ = quad[0];
        *out++ = quad[1];
        *out++ = quad[2];
        *out++ = quad[0];
        *out++ = quad[2];
        *out++ = quad[3];
    }
    renderer.drawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()), config_.blend);
}

}  // namespace engine
