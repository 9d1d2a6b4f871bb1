/*
 * Sound calls that name a file go through resolve() first, and an empty path ends the call before
 * the backend sees it; the pause, resume and stop calls go straight to the backend. The volumes
 * and the last started track are kept here as well, so a new backend can be given the volumes and
 * rewind can start the track again. The constructor and setBackend() both leave a non-null
 * backend, which is why the other methods use it without a check.
 */
#include "engine/media/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/media/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The silent backend keeps only recent calls, so running without sound for a
// long session does not grow memory.
constexpr std::size_t kSilentCallLimit = 4096;

std::unique_ptr<AudioBackend> makeSilentBackend() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    backend->setCallLimit(kSilentCallLimit);
    return backend;
}

std::string identityPath(const std::string& file) { return file; }

// Clamps to 0..1. NaN keeps `current`, after a line on stderr.
float clampVolume(float volume, float current, const char* what) {
    // This test has to come before the clamp: comparisons with NaN are false, so std::clamp would
    // hand the NaN back.
    if (std::isnan(volume)) {
        logError("audio: %s volume is not a number, keeping %.2f", what, current);
        return current;
    }
    // For example, 1.5 becomes 1 and -0.2 becomes 0.
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(makeSilentBackend()), resolver_(identityPath) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        logError("audio: null backend given, running silent");
        backend = makeSilentBackend();
    }
    // The assignment destroys the previous backend, so pointers obtained earlier from getBackend()
    // dangle from here on.
    backend_ = std::move(backend);
    // Whatever was playing belonged to the old backend.
    musicPath_.clear();
    musicLoop_ = false;
    // The new backend knows nothing of earlier volume calls, so both stored values are sent again.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    // Calling an empty std::function throws, so an empty resolver is swapped for the identity one
    // and resolve() can call it unchecked.
    resolver_ = resolver ? std::move(resolver) : PathResolver(identityPath);
}

std::string AudioEngine::resolve(const std::string& file) const {
    if (file.empty()) {
        logError("audio: empty sound file name");
        return {};
    }
    std::string path = resolver_(file);
    if (path.empty()) logError("audio: cannot find sound file '%s'", file.c_str());
    return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = resolve(file);
    // A failed lookup returns before the stored track changes, so rewind still refers to the
    // previous one.
    if (path.empty()) return;
    // The resolved path is stored, so a rewind does not ask the resolver again.
    musicPath_ = path;
    musicLoop_ = loop;
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    musicPath_.clear();
    musicLoop_ = false;
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

void AudioEngine::rewindBackgroundMusic() {
    if (musicPath_.empty()) return;
    backend_->playMusic(musicPath_, musicLoop_);
}

bool AudioEngine::isBackgroundMusicPlaying() { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored, so the getter reports exactly what the backend was given.
    musicVolume_ = clampVolume(volume, musicVolume_, "music");
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& file) {
    std::string path = resolve(file);
    if (!path.empty()) backend_->unloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    std::string path = resolve(file);
    if (path.empty()) return 0;
    return backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }

void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume, effectsVolume_, "effects");
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
