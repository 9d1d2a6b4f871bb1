/*
 * Builds particle effects as property lists in memory and writes them to disk for tests that need
 * a real file. A test usually starts from smallEffect, changes a few keys through withKeys and
 * hands the result to a ParticleFiles object, which answers the path. That path is good while the
 * object lives, since its destructor deletes the folder.
 */
#pragma once
// Particle plists written by tests into a temporary folder of their own.
#include "engine/io/PropertyList.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

namespace testing_support {

using PlistEntry = std::pair<const char*, engine::PlistValue>;

/// A small gravity effect: 100 particles living 5 s (20 per second), endless,
/// born still at the emitter, 8 units wide, white, no texture.
inline engine::PlistValue smallEffect() {
    using engine::PlistValue;
    PlistValue d = PlistValue::dict();
    d.set("configName", PlistValue::string("test effect"));
    d.set("maxParticles", PlistValue::integer(100));
    d.set("particleLifespan", PlistValue::real(5));
    d.set("particleLifespanVariance", PlistValue::real(0));
    d.set("duration", PlistValue::real(-1));
    d.set("emitterType", PlistValue::integer(0));
    d.set("angle", PlistValue::real(90));
    d.set("speed", PlistValue::real(0));
    d.set("gravityx", PlistValue::real(0));
    d.set("gravityy", PlistValue::real(0));
    d.set("sourcePositionx", PlistValue::real(160));
    d.set("sourcePositiony", PlistValue::real(240));
    d.set("startParticleSize", PlistValue::real(8));
    d.set("finishParticleSize", PlistValue::real(-1));
    // Sets eight keys, from startColorRed to finishColorAlpha; start and finish are equal, so the
    // colour gives a test no change over a particle's life.
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
        d.set(std::string("startColor") + channel, PlistValue::real(1));
        d.set(std::string("finishColor") + channel, PlistValue::real(1));
    }
    d.set("blendFuncSource", PlistValue::integer(770));
    d.set("blendFuncDestination", PlistValue::integer(771));
    d.set("positionType", PlistValue::integer(0));
    return d;
}

/// `base` with some keys set or replaced.
inline engine::PlistValue withKeys(engine::PlistValue base, std::initializer_list<PlistEntry> entries) {
    // Entries are applied in order, so a key listed twice ends up with its later value.
    for (const auto& entry : entries) base.set(entry.first, entry.second);
    return base;
}

// Owns one temporary folder from construction to destruction.
class ParticleFiles {
public:
    ParticleFiles() {
        // The process id keeps parallel test processes apart, and the counter keeps objects within
        // one process apart: the first folder ends in -1, the next in -2.
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("tessarine-particles-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
    }
    ~ParticleFiles() {
        // With an error code, a failed removal is not thrown; an exception leaving a destructor
        // would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    ParticleFiles(const ParticleFiles&) = delete;
    ParticleFiles& operator=(const ParticleFiles&) = delete;

    /// Writes `text` as `name` in the folder; gives the full path.
    std::string writeText(const std::string& name, const std::string& text) const {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // the path is returned. A file of the same name is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string write(const std::string& name, const engine::PlistValue& dict) const {
        return writeText(name, engine::writePlist(dict));
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace testing_support
