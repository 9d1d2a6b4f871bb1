// SdlAudioBackend on a real SDL2_mixer. The disk audio driver stands in for a
// sound card (it writes the mixed output to a file), and the sounds are WAV
// files written here.
#include "engine/backend/SdlAudioBackend.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/RecordingAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SdlAudioBackend;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Counts newline characters, so text without a final newline does not count as a line. The tests
// use it to check how many reports reached stderr.
std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Writes the lowest byte first, whatever the host's byte order, and drops anything above `bytes`.
// 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV of a 440 Hz sine at half scale.
void writeSineWav(const fs::path& path, double seconds, int rate, int channels) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    // Two bytes per sample: 0.2 s of stereo at 44100 Hz is 8820 frames, or 8820 x 2 x 2 = 35280
    // bytes.
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of fmt chunk and 8 of data
    // header make 36, plus the samples.
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);  // fmt chunk size
    putLe(out, 1, 2);   // PCM
    putLe(out, static_cast<std::uint32_t>(channels), 2);
    putLe(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame, then bits per sample. They must agree with the rate
    // and channel count above: 44100 Hz stereo gives 176400, 4 and 16.
    putLe(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    putLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        auto sample = static_cast<std::int16_t>(16000.0 * std::sin(2.0 * M_PI * 440.0 * t));
        // Every channel gets the same sample. The cast keeps the two's complement bits, so -1 is
        // written as FF FF.
        for (int c = 0; c < channels; ++c) putLe(out, static_cast<std::uint16_t>(sample), 2);
    }
}

// One temporary folder for the whole run: the WAV files and the disk
// driver's output.
class AudioFiles {
public:
    // Built on the first call, so the files exist before a test can ask for a path, and destroyed
    // at normal process exit, when the folder goes too.
    static AudioFiles& get() {
        static AudioFiles files;
        return files;
    }
    const fs::path& dir() const { return dir_; }
    std::string beep() const { return (dir_ / "beep.wav").string(); }
    std::string pop() const { return (dir_ / "pop.wav").string(); }
    std::string song() const { return (dir_ / "song.wav").string(); }
    // The constructor never writes this one, so the path leads to no file.
    std::string missing() const { return (dir_ / "missing.wav").string(); }
    std::string empty() const { return (dir_ / "empty.wav").string(); }
    std::string garbage() const { return (dir_ / "garbage.wav").string(); }

    ~AudioFiles() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

private:
    AudioFiles() {
        std::string pattern = (fs::temp_directory_path() / "tessarine-audio-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so it needs a
        // writable, null-terminated copy of the pattern.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        dir_ = mkdtemp(buffer.data());
        writeSineWav(beep(), 0.2, 44100, 2);
        // Mono at 22050 Hz, unlike the 44100 Hz stereo device, so playing it also takes a
        // conversion.
        writeSineWav(pop(), 0.1, 22050, 1);
        // Long enough that a track played once is still on while a test looks.
        writeSineWav(song(), 20.0, 8000, 1);
        // Opening the stream and dropping it at once leaves a file of zero bytes.
        std::ofstream(empty(), std::ios::binary);
        // Starts with the right four letters but has no valid chunk after them, so looking at the
        // tag alone would not reject it.
        std::ofstream(garbage(), std::ios::binary) << "RIFF this is not a sound at all";
    }
    fs::path dir_;
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null `value` removes the variable for the scope. The old value is copied before the change
    // because setenv may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadValue_ = old != nullptr;
        if (hadValue_) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back absence as well as a value: hadValue_ tells a variable that was unset from one
    // that was set to an empty string.
    ~ScopedEnv() {
        if (hadValue_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // A copy would restore the old value a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_, old_;
    bool hadValue_ = false;
};

// Points SDL at the disk driver, which mixes into a file in the temporary folder.
struct DiskAudioDriver {
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    // The temporary path lives until this initializer is done, and setenv copies the text, so no
    // pointer into it remains.
    ScopedEnv file{"SDL_DISKAUDIOFILE", (AudioFiles::get().dir() / "mixed.raw").c_str()};
};

// Gives each test a freshly opened backend on the disk driver. Tests act through the backend and
// then ask SDL_mixer directly, so they check the mixer's real state and not just what the backend
// says about itself.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlAudioBackend::tryCreate();
        ASSERT_NE(backend, nullptr) << "the disk audio driver should always open";
    }
    // Closes the device while the driver variables are still set. When a test has moved the
    // backend away, this reset does nothing.
    void TearDown() override { backend.reset(); }

    // A looping instance stays on its channel until stopped, so state checks
    // do not depend on how fast the mixer thread runs.
    unsigned loopBeep(float gain = 1.0f, float pan = 0.0f) {
        // The argument order differs: playEffect takes pitch, pan, gain, while this helper takes
        // gain first because most tests vary only that.
        return backend->playEffect(files.beep(), true, 1.0f, pan, gain);
    }
    // A volume of -1 asks without changing anything. Pass the id of a successful play: for channel
    // -1 the mixer would answer with an average over all channels.
    static int volumeOf(unsigned id) { return Mix_Volume(SdlAudioBackend::channelOf(id), -1); }

    const AudioFiles& files = AudioFiles::get();
    // As a member it is set up before SetUp() runs, so the variables are in place when the device
    // opens.
    DiskAudioDriver driver;
    std::unique_ptr<SdlAudioBackend> backend;
};

// --- Opening and closing the device ---

TEST(SdlAudioBackendCreate, UnusableDriversGiveNullWithoutAWordOnStderr) {
    // SDL has no driver of the first name, whereas dummy is a real SDL driver that discards the
    // sound. The backend must turn down both.
    for (const char* name : {"no-such-driver", "dummy"}) {
        SCOPED_TRACE(name);
        ScopedEnv driver("SDL_AUDIODRIVER", name);
        testing::internal::CaptureStderr();
        auto backend = SdlAudioBackend::tryCreate();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(backend, nullptr);
        EXPECT_EQ(err, "");
        // A refused start leaves nothing of SDL's audio running.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

TEST(SdlAudioBackendCreate, DefaultDeviceOpensOrStaysSilent) {
    // Null unsets the variable and leaves the choice to SDL. The result then depends on the
    // machine, so the test checks only that a refusal is silent.
    ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
    testing::internal::CaptureStderr();
    auto backend = SdlAudioBackend::tryCreate();
    std::string err = testing::internal::GetCapturedStderr();
    if (backend == nullptr) {
        EXPECT_EQ(err, "") << "a machine without sound must start quietly";
    }
}

TEST(SdlAudioBackendCreate, OneInstanceAtATimeAndShutdownClosesEverything) {
    DiskAudioDriver driver;
    auto first = SdlAudioBackend::tryCreate();
    ASSERT_NE(first, nullptr);
    // Looping, so the sound is still on when the playing channels are counted after the refused
    // start.
    ASSERT_NE(first->playEffect(AudioFiles::get().beep(), true, 1.0f, 0.0f, 1.0f), 0u);

    testing::internal::CaptureStderr();
    auto second = SdlAudioBackend::tryCreate();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(second, nullptr);
    // Unlike an unusable driver, a second instance is reported, with exactly one line.
    EXPECT_EQ(countLines(err), 1u) << err;
    EXPECT_EQ(Mix_Playing(-1), 1) << "the refused second start must not disturb the first";

    first.reset();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the mixer should be closed";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    // Opening again after the shutdown shows that the first instance left nothing behind that
    // blocks a new one.
    auto again = SdlAudioBackend::tryCreate();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(channels, 2);
    // Asking for -1 channels returns the present count without changing it.
    EXPECT_EQ(Mix_AllocateChannels(-1), SdlAudioBackend::kChannels);
}

// --- Effects ---

TEST_F(SdlAudioBackendTest, PreloadedEffectPlaysAndStops) {
    backend->preloadEffect(files.beep());
    EXPECT_TRUE(backend->isEffectLoaded(files.beep()));
    unsigned id = loopBeep();
    ASSERT_NE(id, 0u);
    // Kept from before the stop, so the mixer can be asked about the same channel afterwards.
    int channel = SdlAudioBackend::channelOf(id);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_TRUE(backend->isEffectPlaying(id));

    backend->stopEffect(id);
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_FALSE(backend->isEffectPlaying(id));
    EXPECT_TRUE(backend->isEffectLoaded(files.beep())) << "stopping keeps the sound cached";
}

TEST_F(SdlAudioBackendTest, PlayParametersAreAcceptedAndPitchIsIgnored) {
    struct Case {
        const char* name;
        bool loop;
        float pitch, pan, gain;
    };
    const Case cases[] = {
        {"plain once", false, 1.0f, 0.0f, 1.0f}, {"low pitch", true, 0.5f, 0.0f, 1.0f},
        {"high pitch", true, 2.0f, 0.0f, 1.0f},  {"hard left", true, 1.0f, -1.0f, 1.0f},
        {"hard right", true, 1.0f, 1.0f, 0.3f},  {"pan beyond range", true, 1.0f, 7.0f, 1.0f},
        {"zero pitch", true, 0.0f, 0.5f, 1.0f},  {"negative pitch", true, -3.0f, -0.5f, 0.5f},
    };
    std::set<unsigned> ids;
    // Nothing is stopped between cases, so the looping ones pile up on separate channels. The test
    // checks that each combination yields a new nonzero id in silence; it does not examine the
    // mixed sound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        unsigned id = backend->playEffect(files.pop(), c.loop, c.pitch, c.pan, c.gain);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << "ids must be distinct";
    }
}

// A channel number alone cannot identify a sound, because a freed channel is handed out again.
// Each play therefore needs an id of its own, and an old id must stay dead even when its channel
// is busy.
TEST_F(SdlAudioBackendTest, OldIdDoesNotStopTheNextSoundOnItsChannel) {
    unsigned first = loopBeep();
    ASSERT_NE(first, 0u);
    backend->stopEffect(first);
    unsigned second = loopBeep();
    ASSERT_NE(second, 0u);
    ASSERT_EQ(SdlAudioBackend::channelOf(second), SdlAudioBackend::channelOf(first))
        << "the freed channel is the first free one and gets reused";
    EXPECT_NE(second, first);

    backend->stopEffect(first);
    EXPECT_TRUE(backend->isEffectPlaying(second));
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend->stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, IdsThatNoPlayReturnsAreIgnored) {
    unsigned playing = loopBeep();
    ASSERT_NE(playing, 0u);
    // Covers the failure value 0, small and huge numbers, and a near relative of the live id, 64
    // above it.
    for (unsigned id : {0u, 1u, 31u, 0xffffffffu, playing + (1u << 6)}) {
        SCOPED_TRACE(id);
        backend->stopEffect(id);
        EXPECT_FALSE(backend->isEffectPlaying(id));
    }
    // Zero is what a failed play returns, and it maps to no channel. To many mixer calls -1 means
    // all channels, so check the result before passing it on.
    EXPECT_EQ(SdlAudioBackend::channelOf(0), -1);
    EXPECT_TRUE(backend->isEffectPlaying(playing));
}

TEST_F(SdlAudioBackendTest, AllChannelsBusyGivesZeroAndStopAllFreesThem) {
    std::set<unsigned> ids;
    // The set exposes failures: a repeated id would leave it short of kChannels, and a refused
    // play would put a 0 in it.
    for (int i = 0; i < SdlAudioBackend::kChannels; ++i) ids.insert(loopBeep());
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(SdlAudioBackend::kChannels));
    EXPECT_EQ(ids.count(0u), 0u);
    EXPECT_EQ(Mix_Playing(-1), SdlAudioBackend::kChannels);

    // With every channel busy a new sound is refused; no playing one is cut off to make room.
    EXPECT_EQ(loopBeep(), 0u);

    backend->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(loopBeep(), 0u);
}

TEST_F(SdlAudioBackendTest, PauseAndResumeAllEffects) {
    unsigned a = loopBeep();
    unsigned b = loopBeep();
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    backend->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_TRUE(backend->isEffectPlaying(a)) << "a paused instance keeps its channel";
    // Paused channels are not handed to new sounds.
    unsigned c = loopBeep();
    EXPECT_NE(SdlAudioBackend::channelOf(c), SdlAudioBackend::channelOf(a));
    EXPECT_NE(SdlAudioBackend::channelOf(c), SdlAudioBackend::channelOf(b));

    backend->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // The mixer counts paused channels as playing too, so this alone does not prove the resume;
    // the zero paused channels above do. The three are a, b and c.
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(SdlAudioBackendTest, UnloadStopsItsInstancesAndLaterPlaysReload) {
    unsigned id = loopBeep();
    ASSERT_NE(id, 0u);
    // Unloading a sound in use stops its looping instance as well as dropping it from the cache.
    backend->unloadEffect(files.beep());
    EXPECT_FALSE(backend->isEffectLoaded(files.beep()));
    EXPECT_EQ(Mix_Playing(-1), 0);
    backend->unloadEffect(files.beep());  // twice is harmless

    // Played without a preload, so playEffect has to load the file again by itself.
    EXPECT_NE(loopBeep(), 0u);
    EXPECT_TRUE(backend->isEffectLoaded(files.beep()));
}

TEST_F(SdlAudioBackendTest, UnloadableFilesGiveZeroAndOneLinePerPath) {
    for (const std::string& path : {files.missing(), files.empty(), files.garbage()}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        // One preload and two plays make three attempts on the same path, yet one line is
        // expected: the failure is remembered, and later attempts return 0 quietly.
        backend->preloadEffect(path);
        unsigned first = backend->playEffect(path, false, 1.0f, 0.0f, 1.0f);
        unsigned second = backend->playEffect(path, true, 1.0f, 0.0f, 1.0f);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(second, 0u);
        EXPECT_EQ(countLines(err), 1u) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_FALSE(backend->isEffectLoaded(path));
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, UnloadingAFailedPathLetsItBeTriedAgain) {
    testing::internal::CaptureStderr();
    backend->playEffect(files.missing(), false, 1.0f, 0.0f, 1.0f);
    // Unloading also forgets a remembered failure. The next play tries the file again and reports
    // again, hence two lines in all.
    backend->unloadEffect(files.missing());
    backend->playEffect(files.missing(), false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 2u);
}

// The mixer's range is 0 to 128, and each factor is clamped to 0..1 before they are multiplied.
// Volume 0.25 with gain 4 shows the order: the gain becomes 1 and the result is 32, whereas
// clamping the product would give 128.
TEST_F(SdlAudioBackendTest, ChannelVolumeIsGainTimesEffectsVolumeClamped) {
    struct Case {
        float effectsVolume, gain;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 128}, {0.5f, 1.0f, 64},  {1.0f, 0.5f, 64}, {0.5f, 0.5f, 32}, {0.0f, 1.0f, 0},   {1.0f, 0.0f, 0},
        {2.0f, 1.0f, 128}, {1.0f, 3.0f, 128}, {-1.0f, 1.0f, 0}, {1.0f, -2.0f, 0}, {0.25f, 4.0f, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effectsVolume << " gain " << c.gain);
        testing::internal::CaptureStderr();
        backend->setEffectsVolume(c.effectsVolume);
        unsigned id = loopBeep(c.gain);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "out of range is clamped, not reported";
        ASSERT_NE(id, 0u);
        EXPECT_EQ(volumeOf(id), c.expected);
        EXPECT_GE(backend->effectsVolume(), 0.0f);
        EXPECT_LE(backend->effectsVolume(), 1.0f);
        // Frees the channel, so the cases do not add up and run out of channels.
        backend->stopEffect(id);
    }
}

// Each instance's gain has to be remembered, since a new effects volume is applied on top of it:
// 0.5 x 0.5 x 128 = 32 for the first and 1 x 0.5 x 128 = 64 for the second.
TEST_F(SdlAudioBackendTest, EffectsVolumeReachesInstancesAlreadyPlaying) {
    unsigned half = loopBeep(0.5f);
    unsigned full = loopBeep(1.0f);
    ASSERT_EQ(volumeOf(half), 64);
    backend->setEffectsVolume(0.5f);
    EXPECT_EQ(volumeOf(half), 32);
    EXPECT_EQ(volumeOf(full), 64);

    testing::internal::CaptureStderr();
    // NaN cannot be clamped to a meaningful level, so it is reported once and the volume of 0.5
    // stays in force.
    backend->setEffectsVolume(kNaN);
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 1u);
    EXPECT_FLOAT_EQ(backend->effectsVolume(), 0.5f);
    EXPECT_EQ(volumeOf(full), 64);
}

TEST_F(SdlAudioBackendTest, NotANumberGainOrPanIsReportedAndStillPlays) {
    struct Case {
        const char* name;
        float pan, gain;
        int volume;
    };
    // A NaN gain counts as full gain, 128. A NaN pan leaves the gain alone, so 0.5 still gives 64.
    const Case cases[] = {{"gain", 0.0f, kNaN, 128}, {"pan", kNaN, 0.5f, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        unsigned id = loopBeep(c.gain, c.pan);
        EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 1u);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(volumeOf(id), c.volume);
    }
}

TEST(SdlAudioBackendPan, LevelsPerSide) {
    struct Case {
        float pan;
        int left, right;
    };
    // The side panned towards keeps 255 and the other falls in a straight line, rounded to
    // nearest: pan 0.25 leaves 0.75 x 255 = 191.25, so 191 on the left, and 0.5 leaves 127.5, so
    // 128. Values beyond -1..1 are clamped, and NaN is treated as the centre.
    const Case cases[] = {
        {0.0f, 255, 255},  {-1.0f, 255, 0}, {1.0f, 0, 255}, {-0.5f, 255, 128}, {0.5f, 128, 255},
        {0.25f, 191, 255}, {-9.0f, 255, 0}, {9.0f, 0, 255}, {kNaN, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        auto levels = SdlAudioBackend::panLevels(c.pan);
        EXPECT_EQ(levels.first, c.left);
        EXPECT_EQ(levels.second, c.right);
    }
}

// --- Music ---

TEST_F(SdlAudioBackendTest, MusicPlayPauseResumeStop) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        backend->playMusic(files.song(), loop);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_TRUE(backend->isMusicPlaying());

        backend->pauseMusic();
        EXPECT_EQ(Mix_PausedMusic(), 1);
        // The mixer still counts paused music as playing, so isMusicPlaying() has to take the
        // pause into account as well.
        EXPECT_FALSE(backend->isMusicPlaying());

        backend->resumeMusic();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_TRUE(backend->isMusicPlaying());

        backend->stopMusic();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_FALSE(backend->isMusicPlaying());
    }
    EXPECT_TRUE(backend->isMusicLoaded(files.song())) << "the track stays cached";
}

TEST_F(SdlAudioBackendTest, PreloadedMusicIsCachedByPath) {
    // Each test opens a new backend, so the cache starts empty even if another test has played
    // this file.
    EXPECT_FALSE(backend->isMusicLoaded(files.song()));
    backend->preloadMusic(files.song());
    EXPECT_TRUE(backend->isMusicLoaded(files.song()));
    EXPECT_FALSE(backend->isMusicPlaying()) << "preloading does not start the track";
    backend->playMusic(files.song(), true);
    EXPECT_TRUE(backend->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, MusicVolumeMapsToMixerRangeClamped) {
    struct Case {
        float volume;
        int expected;
    };
    // Clamped to 0..1, scaled to 128 and rounded to nearest: 0.1 gives 12.8, hence 13.
    const Case cases[] = {{1.0f, 128}, {0.5f, 64}, {0.0f, 0}, {0.1f, 13}, {2.5f, 128}, {-0.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        backend->setMusicVolume(c.volume);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.expected);
    }
    testing::internal::CaptureStderr();
    backend->setMusicVolume(kNaN);
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 1u);
    // The 0 comes from the last case in the table, -0.5 clamped. Reordering the cases changes what
    // is expected here.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "NaN keeps the previous volume";
}

TEST_F(SdlAudioBackendTest, UnloadableMusicStopsTheTrackAndIsReportedOncePerPath) {
    backend->playMusic(files.song(), true);
    ASSERT_TRUE(backend->isMusicPlaying());
    testing::internal::CaptureStderr();
    // The missing path is tried three times, by play and by preload, and the garbage one once.
    // Both calls share the memory of failed paths, so two lines come out.
    backend->playMusic(files.missing(), true);
    backend->playMusic(files.missing(), false);
    backend->preloadMusic(files.missing());
    backend->playMusic(files.garbage(), true);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(err), 2u) << err;
    EXPECT_NE(err.find(files.missing()), std::string::npos);
    EXPECT_NE(err.find(files.garbage()), std::string::npos);
    // A failed request does not leave the earlier song running.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(backend->isMusicLoaded(files.missing()));
}

// --- Behind the facade ---

TEST_F(SdlAudioBackendTest, AudioEngineHandsItsVolumesToTheBackend) {
    // The volumes are set before the SDL backend is attached, so they reach the mixer only if
    // setBackend() passes them on.
    engine::AudioEngine audio;
    audio.setEffectsVolume(0.25f);
    audio.setBackgroundMusicVolume(0.5f);
    // Kept because the fixture's pointer is empty after the move. It is valid only until the
    // backend is replaced below.
    SdlAudioBackend* sdl = backend.get();
    audio.setBackend(std::move(backend));
    EXPECT_FLOAT_EQ(sdl->effectsVolume(), 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);

    unsigned id = audio.playEffect(files.beep(), true);
    ASSERT_NE(id, 0u);
    // Effects volume 0.25 at full gain: 0.25 x 128 = 32.
    EXPECT_EQ(volumeOf(id), 32);
    audio.playBackgroundMusic(files.song(), true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.stopEffect(id);
    // Mix_Playing counts effect channels only, so the paused music does not show up here.
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Switching to the silent backend closes the SDL one.
    audio.setBackend(std::make_unique<engine::RecordingAudioBackend>());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The engine owned the SDL backend, so replacing it destroyed it, and that closed the device.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
}

}  // namespace
