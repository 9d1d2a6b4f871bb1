/*
 * Tests the audio facade by giving it a backend that writes down the calls it gets. A test calls
 * the engine, then reads the recorded operation, resolved path, loop flag, volumes and effect id,
 * and clears the log first where earlier calls would get in the way. Errors are expected as single
 * lines on stderr, which are captured and counted. The closing tests cover the shared instance and
 * use the recording backend on its own, since the other results rest on its bookkeeping.
 */
#include "engine/media/AudioEngine.h"
#include "engine/media/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::RecordingAudioBackend;

// Counts line breaks, so a message counts only once it is ended by one. The comparison adds 0 or
// 1.
std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// An engine with its own recording backend and a resolver that puts files
// under /res/ and knows nothing called "missing.ogg".
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, which hands ownership to the engine.
        rec = backend.get();
        audio.setBackend(std::move(backend));
        // An empty result means the file was not found. An empty name would resolve to "/res/", so
        // the engine cannot leave it to this resolver to refuse one.
        audio.setPathResolver([](const std::string& file) {
            return file == "missing.ogg" ? std::string() : "/res/" + file;
        });
        // Drops whatever was logged while the backend was installed, so a test starts with an
        // empty log.
        rec->clear();
    }

    AudioEngine audio;
    // Not owned. Once a test installs another backend, this pointer must no longer be used.
    RecordingAudioBackend* rec = nullptr;
};

// One row of the forwarding test: what to call and what the backend must have logged. Calls
// without a file expect an empty path and no loop.
struct ForwardCase {
    const char* label;
    std::function<void(AudioEngine&)> action;
    const char* op;
    const char* path;
    bool loop;
};

TEST_F(AudioEngineTest, ForwardsEachCallOnceWithResolvedPath) {
    // The rows run in order on one engine, so state carries over. Pause and resume come after the
    // stop row and must still reach the backend, though no track is current by then.
    const std::vector<ForwardCase> cases = {
        {"preload music", [](AudioEngine& a) { a.preloadBackgroundMusic("theme.ogg"); }, "preloadMusic", "/res/theme.ogg", false},
        {"play music once", [](AudioEngine& a) { a.playBackgroundMusic("theme.ogg"); }, "playMusic", "/res/theme.ogg", false},
        {"play music looped", [](AudioEngine& a) { a.playBackgroundMusic("menu.ogg", true); }, "playMusic", "/res/menu.ogg", true},
        {"stop music", [](AudioEngine& a) { a.stopBackgroundMusic(); }, "stopMusic", "", false},
        {"pause music", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, "pauseMusic", "", false},
        {"resume music", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, "resumeMusic", "", false},
        {"preload effect", [](AudioEngine& a) { a.preloadEffect("pop.wav"); }, "preloadEffect", "/res/pop.wav", false},
        {"unload effect", [](AudioEngine& a) { a.unloadEffect("pop.wav"); }, "unloadEffect", "/res/pop.wav", false},
        {"play effect", [](AudioEngine& a) { a.playEffect("pop.wav"); }, "playEffect", "/res/pop.wav", false},
        {"play effect looped", [](AudioEngine& a) { a.playEffect("fuse.wav", true); }, "playEffect", "/res/fuse.wav", true},
        {"pause effects", [](AudioEngine& a) { a.pauseAllEffects(); }, "pauseAllEffects", "", false},
        {"resume effects", [](AudioEngine& a) { a.resumeAllEffects(); }, "resumeAllEffects", "", false},
        {"stop effects", [](AudioEngine& a) { a.stopAllEffects(); }, "stopAllEffects", "", false},
    };
    for (const ForwardCase& c : cases) {
        SCOPED_TRACE(c.label);
        rec->clear();
        c.action(audio);
        // Exactly one call: the facade may not add a stop or a preload of its own before it plays
        // something.
        ASSERT_EQ(rec->calls().size(), 1u);
        const AudioCall& call = rec->calls()[0];
        EXPECT_EQ(call.op, c.op);
        EXPECT_EQ(call.path, c.path);
        EXPECT_EQ(call.loop, c.loop);
    }
}

TEST_F(AudioEngineTest, PlayEffectPassesPitchPanGainUnchangedAndReturnsBackendId) {
    struct Case { float pitch, pan, gain; };
    // Values outside the usual ranges too: the facade must not touch them.
    const std::vector<Case> cases = {
        {1.0f, 0.0f, 1.0f}, {0.5f, -1.0f, 0.25f}, {2.5f, 0.75f, 0.0f}, {1.25f, 1.5f, 1.8f}};
    // A volume other than 1 shows up any mixing: a gain of 0.25 must arrive as 0.25 and not as
    // 0.125. The volume travels beside it in its own field.
    audio.setEffectsVolume(0.5f);
    std::set<unsigned> ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " pan " << c.pan << " gain " << c.gain);
        rec->clear();
        const unsigned id = audio.playEffect("pop.wav", false, c.pitch, c.pan, c.gain);
        ASSERT_EQ(rec->calls().size(), 1u);
        const AudioCall& call = rec->calls()[0];
        // Exact comparison is right here, since the values are passed on without arithmetic.
        EXPECT_EQ(call.pitch, c.pitch);
        EXPECT_EQ(call.pan, c.pan);
        EXPECT_EQ(call.gain, c.gain);  // the effects volume is not folded in
        EXPECT_EQ(call.effectsVolume, 0.5f);
        // Zero is kept for failure, so a sound that started must have another id.
        EXPECT_NE(id, 0u);
        EXPECT_EQ(id, call.id);
        ids.insert(id);
    }
    // A set drops duplicates, so equal sizes mean that no id was handed out twice.
    EXPECT_EQ(ids.size(), cases.size());
}

TEST_F(AudioEngineTest, VolumesAreClampedKeptAndForwarded) {
    const float inf = std::numeric_limits<float>::infinity();
    // Pairs of input and expected volume. The range is 0 to 1, so 1.7 becomes 1 and -0.5 becomes
    // 0, and the infinities end at the same limits.
    const std::vector<std::pair<float, float>> cases = {
        {0.3f, 0.3f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {inf, 1.0f}, {-inf, 0.0f}};
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << input);
        audio.setBackgroundMusicVolume(input);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), expected);
        // The clamped value must be both what the engine reports and what the backend received.
        EXPECT_EQ(rec->musicVolume(), expected);
        audio.setEffectsVolume(input);
        EXPECT_EQ(audio.getEffectsVolume(), expected);
        EXPECT_EQ(rec->effectsVolume(), expected);
    }
}

TEST_F(AudioEngineTest, NanVolumeIsReportedAndKeepsThePreviousOne) {
    // NaN compares false with every number, so an ordinary range clamp does not deal with it
    // reliably and it needs a rule of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    audio.setBackgroundMusicVolume(0.4f);
    audio.setEffectsVolume(0.6f);
    testing::internal::CaptureStderr();
    audio.setBackgroundMusicVolume(nan);
    audio.setEffectsVolume(nan);
    // One line from each of the two setters.
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 2u);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.4f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.6f);
    EXPECT_EQ(rec->musicVolume(), 0.4f);
    EXPECT_EQ(rec->effectsVolume(), 0.6f);
}

TEST_F(AudioEngineTest, MissingOrEmptyFileIsReportedOnceAndNothingIsPlayed) {
    // Each action takes the file name as a parameter, so the same five are run with a missing and
    // with an empty name. The effect case also checks that the returned id is 0.
    const std::vector<std::pair<const char*, std::function<void(AudioEngine&, const std::string&)>>> actions = {
        {"preload music", [](AudioEngine& a, const std::string& f) { a.preloadBackgroundMusic(f); }},
        {"play music", [](AudioEngine& a, const std::string& f) { a.playBackgroundMusic(f, true); }},
        {"preload effect", [](AudioEngine& a, const std::string& f) { a.preloadEffect(f); }},
        {"unload effect", [](AudioEngine& a, const std::string& f) { a.unloadEffect(f); }},
        {"play effect", [](AudioEngine& a, const std::string& f) { EXPECT_EQ(a.playEffect(f), 0u); }},
    };
    // The list holds C strings, and each is converted to its own std::string for the loop.
    for (const std::string file : {"missing.ogg", ""}) {
        for (const auto& [label, action] : actions) {
            SCOPED_TRACE(testing::Message() << label << " '" << file << "'");
            testing::internal::CaptureStderr();
            action(audio, file);
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(countLines(err), 1u);
            // Searching for an empty string succeeds in any text, so the check would prove nothing
            // for the empty name.
            if (!file.empty()) {
                EXPECT_NE(err.find(file), std::string::npos) << err;
            }
            // The log is not cleared between rounds, because nothing may reach the backend in any
            // of them.
            EXPECT_TRUE(rec->calls().empty());
        }
    }
}

TEST_F(AudioEngineTest, MissingTrackLeavesTheCurrentOneAlone) {
    audio.playBackgroundMusic("theme.ogg", true);
    testing::internal::CaptureStderr();
    audio.playBackgroundMusic("missing.ogg");
    // Only ends the capture; the message itself is covered by the test above.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    rec->clear();
    // Rewinding plays the remembered track again, which shows from outside which path and loop
    // flag the engine still holds.
    audio.rewindBackgroundMusic();
    ASSERT_EQ(rec->calls().size(), 1u);
    EXPECT_EQ(rec->calls()[0].path, "/res/theme.ogg");
    EXPECT_TRUE(rec->calls()[0].loop);
}

TEST_F(AudioEngineTest, BackendFailureGivesZeroAndStoppingZeroIsIgnored) {
    // The backend sees resolved paths, so the failure has to be registered under the full one.
    rec->failEffect("/res/broken.wav");
    EXPECT_EQ(audio.playEffect("broken.wav"), 0u);
    rec->clear();
    // A caller may pass on the 0 from a failed play without checking it; the engine must not
    // forward it.
    audio.stopEffect(0);
    EXPECT_TRUE(rec->calls().empty());
    // Looped, because the recording backend counts only looping effects as active. A one-shot
    // would be inactive even without the stop.
    const unsigned id = audio.playEffect("fuse.wav", true);
    audio.stopEffect(id);
    EXPECT_EQ(rec->calls().back().op, "stopEffect");
    EXPECT_EQ(rec->calls().back().id, id);
    EXPECT_FALSE(rec->isEffectActive(id));
}

TEST_F(AudioEngineTest, MusicPauseResumeRewindAndStopState) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("theme.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // A paused track does not count as playing, although it is kept and can be resumed.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Rewinding a paused track starts it again from the top, same loop setting.
    audio.pauseBackgroundMusic();
    rec->clear();
    audio.rewindBackgroundMusic();
    ASSERT_EQ(rec->calls().size(), 1u);
    // A rewind reaches the backend as a fresh play call, with no separate operation for it.
    EXPECT_EQ(rec->calls()[0].op, "playMusic");
    EXPECT_EQ(rec->calls()[0].path, "/res/theme.ogg");
    EXPECT_TRUE(rec->calls()[0].loop);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    rec->clear();
    audio.rewindBackgroundMusic();  // nothing to rewind after a stop
    EXPECT_TRUE(rec->calls().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, NewBackendGetsTheKeptVolumesAndNoOldTrack) {
    audio.setBackgroundMusicVolume(0.2f);
    audio.setEffectsVolume(0.7f);
    // Gives the engine a current track, so the rewind at the end would have something to play if
    // the change of backend did not forget it.
    audio.playBackgroundMusic("theme.ogg");
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* nextRec = next.get();
    // From here on the fixture's rec is out of use, and the checks go through nextRec.
    audio.setBackend(std::move(next));
    EXPECT_EQ(audio.getBackend(), nextRec);
    EXPECT_EQ(nextRec->musicVolume(), 0.2f);
    EXPECT_EQ(nextRec->effectsVolume(), 0.7f);
    // Removes what the installation logged, so that only the rewind could fill the log again.
    nextRec->clear();
    audio.rewindBackgroundMusic();
    EXPECT_TRUE(nextRec->calls().empty());
}

TEST_F(AudioEngineTest, NullBackendAndNullResolverFallBackToDefaults) {
    testing::internal::CaptureStderr();
    audio.setBackend(nullptr);
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr()), 1u);
    auto* silent = dynamic_cast<RecordingAudioBackend*>(audio.getBackend());
    ASSERT_NE(silent, nullptr);
    audio.setPathResolver(nullptr);
    EXPECT_NE(audio.playEffect("pop.wav"), 0u);
    // With the default resolver the name arrives unchanged, without the "/res/" that the fixture's
    // resolver puts in front.
    EXPECT_EQ(silent->effectsPlayed(), std::vector<std::string>{"pop.wav"});
}

TEST(AudioEngineInstance, IsOneObjectWithABackend) {
    EXPECT_EQ(&AudioEngine::getInstance(), &AudioEngine::getInstance());
    EXPECT_NE(AudioEngine::getInstance().getBackend(), nullptr);
}

TEST(AudioRecordingBackend, TracksIdsLoopsAndPreloads) {
    RecordingAudioBackend rec;
    const unsigned once = rec.playEffect("a", false, 1, 0, 1);
    const unsigned loopA = rec.playEffect("b", true, 1, 0, 1);
    const unsigned loopB = rec.playEffect("c", true, 1, 0, 1);
    // Ids rise with each play, which lets a later test tell the order of calls from them.
    EXPECT_LT(once, loopA);
    EXPECT_LT(loopA, loopB);
    // A one-shot effect is never listed as active, since no real playback exists that could end
    // it.
    EXPECT_FALSE(rec.isEffectActive(once));
    EXPECT_TRUE(rec.isEffectActive(loopA));
    rec.stopEffect(loopA);
    EXPECT_FALSE(rec.isEffectActive(loopA));
    EXPECT_TRUE(rec.isEffectActive(loopB));
    rec.stopAllEffects();
    EXPECT_EQ(rec.activeEffectCount(), 0u);
    // The list of played effects outlives the stop. The extra parentheses keep the macro from
    // splitting its arguments at the commas in the braces.
    EXPECT_EQ(rec.effectsPlayed(), (std::vector<std::string>{"a", "b", "c"}));

    rec.preloadEffect("x");
    rec.preloadMusic("m");
    EXPECT_TRUE(rec.isEffectPreloaded("x"));
    EXPECT_TRUE(rec.isMusicPreloaded("m"));
    // Music and effects are tracked apart, so a name preloaded as one is not found as the other.
    EXPECT_FALSE(rec.isEffectPreloaded("m"));
    rec.unloadEffect("x");
    EXPECT_FALSE(rec.isEffectPreloaded("x"));

    // clear() forgets the log only: state and the id counter carry on.
    rec.clear();
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_TRUE(rec.isMusicPreloaded("m"));
    EXPECT_GT(rec.playEffect("d", false, 1, 0, 1), loopB);
}

TEST(AudioRecordingBackend, CallLimitKeepsTheNewestCalls) {
    RecordingAudioBackend rec;
    rec.setCallLimit(10);
    for (int i = 0; i < 100; ++i) rec.playEffect("e" + std::to_string(i), false, 1, 0, 1);
    // At most 10, not exactly 10: the backend is free to drop old calls in larger steps, as long
    // as some remain.
    EXPECT_LE(rec.calls().size(), 10u);
    EXPECT_FALSE(rec.calls().empty());
    EXPECT_EQ(rec.calls().back().path, "e99");
    // Ids start at 1 in a new backend and go on counting for dropped calls, so the hundredth play,
    // "e99", has id 100.
    EXPECT_EQ(rec.calls().back().id, 100u);
    // The kept calls are the most recent ones, still in order.
    for (std::size_t i = 1; i < rec.calls().size(); ++i)
        EXPECT_EQ(rec.calls()[i].id, rec.calls()[i - 1].id + 1);
}

}  // namespace
