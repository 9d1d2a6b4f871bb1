/*
 * Translates a particle-editor dictionary into emitter settings and finds the picture the effect
 * is drawn with. Numbers pass through NumberReader, which falls back to the value the caller
 * supplies, mostly the one already in the config, so a partial file overrides just what it
 * mentions. The emission rate is worked out last because it needs the corrected particle count and
 * life: 200 particles living 2 s give 100 per second. The texture is a separate step that tries a
 * picture file first and embedded data second, and both routes share TextureCache.
 */
#include "engine/fx/ParticlePlist.h"

#include "engine/base/Base64.h"
#include "engine/base/Compression.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {

// Reads one number; a missing key keeps `current`, a non-finite one is reported.
class NumberReader {
public:
    // Both arguments are held by reference, so they must outlive the reader; readParticleConfig
    // keeps it as a local for that reason.
    NumberReader(const PlistValue& dict, const std::string& label) : dict_(dict), label_(label) {}

    float get(const char* key, float current) {
        const PlistValue& v = dict_[key];
        if (v.isNone()) return current;
        // If asDouble hands back its fallback, the NaN fails the test below and the value is
        // reported like any other unusable one.
        const double d = v.asDouble(std::nan(""));
        // The 1e9 limit also keeps the casts to int in readParticleConfig within range, since a
        // 32-bit int ends a little above 2.1e9.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            report(key);
            return current;
        }
        return static_cast<float>(d);
    }
    // The first of two spellings that is present.
    float get(const char* key, const char* otherKey, float current) {
        // A first spelling that is present but unusable gives `current`; the second is not tried
        // then.
        return dict_.has(key) ? get(key, current) : get(otherKey, current);
    }
    Color4F color(const char* prefix, Color4F current) {
        // The prefix "startColor" reads "startColorRed" and so on. Each channel falls back by
        // itself, so a file may set alpha alone.
        const std::string p(prefix);
        current.r = get((p + "Red").c_str(), current.r);
        current.g = get((p + "Green").c_str(), current.g);
        current.b = get((p + "Blue").c_str(), current.b);
        current.a = get((p + "Alpha").c_str(), current.a);
        return current;
    }
    // Values that make no sense are reported once per file (one line in all).
    void report(const char* key) {
        // The flag is never cleared, so the limit of one line holds per reader, and each
        // readParticleConfig call makes its own.
        if (reported_) return;
        reported_ = true;
        logError("particles '%s': unusable value for '%s'; using a default", label_.c_str(), key);
    }

private:
    const PlistValue& dict_;
    const std::string& label_;
    bool reported_ = false;
};

std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

Texture2D* textureFromEmbeddedData(const PlistValue& data, const std::string& key, const std::string& label) {
    // A hit skips decoding altogether, so effects made repeatedly from one plist unpack the
    // picture once.
    if (Texture2D* cached = TextureCache::getInstance().getTextureForKey(key)) return cached;
    bool ok = true;
    // A data element already holds the packed bytes, so `ok` stays true for it; only a string
    // needs base64 decoding and can clear the flag.
    std::vector<uint8_t> packed = data.isData() ? data.asData() : base64Decode(data.asString(), &ok);
    std::vector<uint8_t> bytes;
    if (!ok || !inflateZlibOrGzip(packed, bytes)) {
        logError("particles '%s': textureImageData is not base64 of zlib or gzip data", label.c_str());
        return nullptr;
    }
    Image image;
    std::string error;
    if (!decodeImage(bytes, image, error)) {
        logError("particles '%s': textureImageData holds no picture (%s)", label.c_str(), error.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(std::move(image), key);
    if (!texture) {
        logError("particles '%s': textureImageData holds an empty picture", label.c_str());
        return nullptr;
    }
    // Stored under the same key that is looked up at the top, which is what lets the next call
    // return early.
    TextureCache::getInstance().addTexture(key, texture);
    return texture;
}

}  // namespace

BlendMode blendModeFromGlFactors(int source, int destination) {
    constexpr int kOne = 1, kOneMinusSrcAlpha = 771;
    // The destination is tested first, so ONE/ONE (1, 1) is additive although its source is ONE.
    // By the same order 770/1 is additive, 1/771 premultiplied and 770/771 plain alpha.
    if (destination == kOne) return BlendMode::Additive;
    if (source == kOne && destination == kOneMinusSrcAlpha) return BlendMode::Premultiplied;
    return BlendMode::Alpha;
}

void readParticleConfig(const PlistValue& dict, const std::string& fileLabel, ParticleEmitterConfig& c) {
    NumberReader n(dict, fileLabel);

    const float total = n.get("maxParticles", static_cast<float>(c.totalParticles));
    if (total < 0 || total > kMaxParticlesPerSystem) n.report("maxParticles");
    // The count is clamped as well as reported: 50000 becomes 20000 and -5 becomes 0. A fraction
    // is cut off, so 10.9 gives 10.
    c.totalParticles = static_cast<int>(clampf(total, 0, static_cast<float>(kMaxParticlesPerSystem)));
    c.life = n.get("particleLifespan", c.life);
    // A life of exactly 0 passes and leads to an emission rate of 0 at the end, with which
    // ParticleSystem::update emits nothing.
    if (c.life < 0) {
        n.report("particleLifespan");
        c.life = 1;
    }
    c.lifeVar = n.get("particleLifespanVariance", c.lifeVar);
    c.duration = n.get("duration", c.duration);
    c.angle = n.get("angle", c.angle);
    c.angleVar = n.get("angleVariance", c.angleVar);
    c.posVar.x = n.get("sourcePositionVariancex", c.posVar.x);
    c.posVar.y = n.get("sourcePositionVariancey", c.posVar.y);

    c.startSize = n.get("startParticleSize", c.startSize);
    c.startSizeVar = n.get("startParticleSizeVariance", c.startSizeVar);
    c.endSize = n.get("finishParticleSize", c.endSize);
    c.endSizeVar = n.get("finishParticleSizeVariance", c.endSizeVar);
    c.startSpin = n.get("rotationStart", c.startSpin);
    c.startSpinVar = n.get("rotationStartVariance", c.startSpinVar);
    c.endSpin = n.get("rotationEnd", c.endSpin);
    c.endSpinVar = n.get("rotationEndVariance", c.endSpinVar);
    c.startColor = n.color("startColor", c.startColor);
    c.startColorVar = n.color("startColorVariance", c.startColorVar);
    c.endColor = n.color("finishColor", c.endColor);
    c.endColorVar = n.color("finishColorVariance", c.endColorVar);

    // The present mode is passed as 1 or 0, so a missing key leaves it unchanged. Of the values
    // read, only those that truncate to 1 select Radius; the rest mean Gravity.
    const int mode = static_cast<int>(n.get("emitterType", c.mode == EmitterMode::Radius ? 1.0f : 0.0f));
    c.mode = mode == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.gravity.x = n.get("gravityx", c.gravity.x);
    c.gravity.y = n.get("gravityy", c.gravity.y);
    c.speed = n.get("speed", c.speed);
    c.speedVar = n.get("speedVariance", c.speedVar);
    c.radialAccel = n.get("radialAcceleration", c.radialAccel);
    c.radialAccelVar = n.get("radialAccelVariance", "radialAccelerationVariance", c.radialAccelVar);
    c.tangentialAccel = n.get("tangentialAcceleration", c.tangentialAccel);
    c.tangentialAccelVar = n.get("tangentialAccelVariance", "tangentialAccelerationVariance", c.tangentialAccelVar);
    // The editor's maximum is the start and its minimum the end, so particles normally travel
    // inwards: 100 to 0 over 2 s shrinks the radius by 50 per second.
    c.startRadius = n.get("maxRadius", c.startRadius);
    c.startRadiusVar = n.get("maxRadiusVariance", c.startRadiusVar);
    c.endRadius = n.get("minRadius", c.endRadius);
    c.endRadiusVar = n.get("minRadiusVariance", c.endRadiusVar);
    c.rotatePerSecond = n.get("rotatePerSecond", c.rotatePerSecond);
    c.rotatePerSecondVar = n.get("rotatePerSecondVariance", c.rotatePerSecondVar);

    const int positionType = static_cast<int>(n.get("positionType", static_cast<float>(c.positionType)));
    // Values other than 1 and 2 end up as Free.
    c.positionType = positionType == 1   ? ParticlePositionType::Relative
                     : positionType == 2 ? ParticlePositionType::Grouped
                                         : ParticlePositionType::Free;
    // With neither key the blend mode is left alone. With just one, the other takes the ordinary
    // alpha factor, so a lone source of 1 becomes 1/771, premultiplied.
    if (dict.has("blendFuncSource") || dict.has("blendFuncDestination")) {
        c.blend = blendModeFromGlFactors(static_cast<int>(n.get("blendFuncSource", 770)),
                                         static_cast<int>(n.get("blendFuncDestination", 771)));
    }
    // A whole pool over one life keeps the count steady at the maximum.
    c.emissionRate = c.life > 0 ? static_cast<float>(c.totalParticles) / c.life : 0.0f;
}

Texture2D* loadParticleTexture(const PlistValue& dict, const std::string& plistFullPath) {
    const std::string name = dict["textureFileName"].asString();
    const PlistValue& embedded = dict["textureImageData"];
    // An element that is there but empty counts as absent, so the not-found message below can
    // still appear.
    const bool hasEmbedded = embedded.isData() ? !embedded.asData().empty() : !embedded.asString().empty();
    FileUtils& files = FileUtils::getInstance();
    bool fileFound = false;
    if (!name.empty()) {
        // Effects usually ship with their picture beside them.
        const std::string beside = (std::filesystem::path(folderOf(plistFullPath)) / name).string();
        // The neighbour wins over a file of the same name in the search paths. An absolute name
        // replaces the folder when the paths are joined, so it is tested as it stands.
        const std::string found = files.isFileExist(beside) ? beside : files.fullPathForFilename(name);
        if (!found.empty()) {
            // A broken picture is reported by the cache; the embedded copy may still serve.
            fileFound = true;
            if (Texture2D* texture = TextureCache::getInstance().addImage(found)) return texture;
        }
    }
    // The key is built from the plist's path, so two effects with embedded pictures do not share
    // an entry.
    if (hasEmbedded) return textureFromEmbeddedData(embedded, plistFullPath + "#textureImageData", plistFullPath);
    if (!name.empty() && !fileFound)
        logError("particles '%s': texture '%s' not found", plistFullPath.c_str(), name.c_str());
    return nullptr;
}

}  // namespace engine
