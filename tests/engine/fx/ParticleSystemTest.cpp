// ParticleSystem on the real scene graph, loaded from plists the tests write,
// stepped in exact 1/60 s frames.
#include "engine/core/LoadingMode.h"
#include "engine/fx/ParticlePlist.h"
#include "engine/fx/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "support/ParticleFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::smallEffect;
using testing_support::withKeys;

namespace {

// Length of one step in seconds, used to turn frame counts into expected times and distances.
constexpr float kFrame = 1.0f / 60.0f;

// Most tests call load with a dictionary, advance with step and compare particle counts or
// positions against arithmetic done by hand. A test that needs the system off the scene, or
// expects a refusal, calls ParticleSystem::create itself.
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // Loads `dict` through a file, as the game does; the system is on the scene.
    ParticleSystem* load(const PlistValue& dict, Node* parent = nullptr) {
        // The counter gives each dictionary its own file name, effect1.plist, effect2.plist and so
        // on, so one test can load several effects without reusing a path.
        ParticleSystem* system =
            ParticleSystem::create(files.write("effect" + std::to_string(++written) + ".plist", dict));
        // The ASSERT macros need a function returning void, so this records the failure and
        // returns null; callers must check the pointer before using it.
        EXPECT_NE(system, nullptr);
        if (system) (parent ? parent : scene)->addChild(system);
        return system;
    }
    // A snapshot in index order. Tests compare two snapshots index by index, which is meaningful
    // while the particles at those indices have not died.
    std::vector<Vec2> worldPositions(const ParticleSystem* system) const {
        std::vector<Vec2> out;
        for (int i = 0; i < system->getParticleCount(); ++i) out.push_back(system->getParticleWorldPosition(i));
        return out;
    }

    testing_support::ParticleFiles files;
    int written = 0;
};

// --- reading -----------------------------------------------------------------

struct KeyCase {
    const char* key;
    double value;
    // Returns float whatever the field's own type, so a single loop can compare the integer
    // particle count and the float fields alike.
    std::function<float(const ParticleEmitterConfig&)> field;
};

TEST_F(ParticleSystemTest, EveryEditorKeyLandsInItsField) {
    // Related keys get different values, such as 33 for the angle and 12 for its variance, so a
    // reader that swaps the two is caught. Note that maxRadius lands in startRadius and minRadius
    // in endRadius: a particle travels from the first to the second.
    const std::vector<KeyCase> cases = {
        {"maxParticles", 37, [](auto& c) { return float(c.totalParticles); }},
        {"particleLifespan", 2.5, [](auto& c) { return c.life; }},
        {"particleLifespanVariance", 0.25, [](auto& c) { return c.lifeVar; }},
        {"duration", 3.5, [](auto& c) { return c.duration; }},
        {"angle", 33, [](auto& c) { return c.angle; }},
        {"angleVariance", 12, [](auto& c) { return c.angleVar; }},
        {"speed", 140, [](auto& c) { return c.speed; }},
        {"speedVariance", 14, [](auto& c) { return c.speedVar; }},
        {"gravityx", 7, [](auto& c) { return c.gravity.x; }},
        {"gravityy", -70, [](auto& c) { return c.gravity.y; }},
        {"sourcePositionVariancex", 5, [](auto& c) { return c.posVar.x; }},
        {"sourcePositionVariancey", 6, [](auto& c) { return c.posVar.y; }},
        {"radialAcceleration", 21, [](auto& c) { return c.radialAccel; }},
        {"radialAccelVariance", 2, [](auto& c) { return c.radialAccelVar; }},
        {"tangentialAcceleration", 31, [](auto& c) { return c.tangentialAccel; }},
        {"tangentialAccelVariance", 3, [](auto& c) { return c.tangentialAccelVar; }},
        {"startParticleSize", 40, [](auto& c) { return c.startSize; }},
        {"startParticleSizeVariance", 4, [](auto& c) { return c.startSizeVar; }},
        {"finishParticleSize", 10, [](auto& c) { return c.endSize; }},
        {"finishParticleSizeVariance", 1, [](auto& c) { return c.endSizeVar; }},
        {"rotationStart", 15, [](auto& c) { return c.startSpin; }},
        {"rotationStartVariance", 1.5, [](auto& c) { return c.startSpinVar; }},
        {"rotationEnd", 270, [](auto& c) { return c.endSpin; }},
        {"rotationEndVariance", 27, [](auto& c) { return c.endSpinVar; }},
        {"startColorRed", 0.1, [](auto& c) { return c.startColor.r; }},
        {"startColorGreen", 0.2, [](auto& c) { return c.startColor.g; }},
        {"startColorBlue", 0.3, [](auto& c) { return c.startColor.b; }},
        {"startColorAlpha", 0.4, [](auto& c) { return c.startColor.a; }},
        {"startColorVarianceRed", 0.05, [](auto& c) { return c.startColorVar.r; }},
        {"startColorVarianceAlpha", 0.06, [](auto& c) { return c.startColorVar.a; }},
        {"finishColorRed", 0.6, [](auto& c) { return c.endColor.r; }},
        {"finishColorGreen", 0.7, [](auto& c) { return c.endColor.g; }},
        {"finishColorBlue", 0.8, [](auto& c) { return c.endColor.b; }},
        {"finishColorAlpha", 0.9, [](auto& c) { return c.endColor.a; }},
        {"finishColorVarianceBlue", 0.07, [](auto& c) { return c.endColorVar.b; }},
        {"maxRadius", 120, [](auto& c) { return c.startRadius; }},
        {"maxRadiusVariance", 12, [](auto& c) { return c.startRadiusVar; }},
        {"minRadius", 8, [](auto& c) { return c.endRadius; }},
        {"minRadiusVariance", 0.8, [](auto& c) { return c.endRadiusVar; }},
        {"rotatePerSecond", 180, [](auto& c) { return c.rotatePerSecond; }},
        {"rotatePerSecondVariance", 18, [](auto& c) { return c.rotatePerSecondVar; }},
    };
    PlistValue dict = smallEffect();
    // Every value is written as a real, so maxParticles also shows that a whole number is accepted
    // in that form.
    for (const KeyCase& k : cases) dict.set(k.key, PlistValue::real(k.value));
    dict.set("emitterType", PlistValue::integer(1));
    dict.set("positionType", PlistValue::integer(2));

    testing::internal::CaptureStderr();
    ParticleSystem* system = load(dict);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a good file loads quietly";
    ASSERT_NE(system, nullptr);
    const ParticleEmitterConfig& config = system->getConfig();
    // The expected value is narrowed to float first, because 0.1 as a double is not the number the
    // field can hold.
    for (const KeyCase& k : cases) EXPECT_FLOAT_EQ(k.field(config), static_cast<float>(k.value)) << k.key;
    EXPECT_EQ(config.mode, EmitterMode::Radius);
    EXPECT_EQ(config.positionType, ParticlePositionType::Grouped);
    // The rate is derived, not read from the file: 37 particles over a life of 2.5 s make 14.8 a
    // second, which keeps births and deaths in balance at the maximum.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 37 / 2.5f);
}

TEST_F(ParticleSystemTest, GlBlendFactorsMapToBlendModes) {
    struct Case {
        int source, destination;
        BlendMode want;
    };
    // A destination of 1 gives Additive with either source. With 771 the source decides: 1 gives
    // Premultiplied and 770 gives Alpha.
    const Case cases[] = {{1, 771, BlendMode::Premultiplied},
                          {770, 771, BlendMode::Alpha},
                          {770, 1, BlendMode::Additive},
                          {1, 1, BlendMode::Additive}};
    for (const Case& c : cases) {
        // Checks the mapping on its own first, then through a file, so a failure shows whether the
        // mapping or the reading of the keys is at fault.
        EXPECT_EQ(blendModeFromGlFactors(c.source, c.destination), c.want) << c.source << "/" << c.destination;
        ParticleSystem* system =
            load(withKeys(smallEffect(), {{"blendFuncSource", PlistValue::integer(c.source)},
                                          {"blendFuncDestination", PlistValue::integer(c.destination)}}));
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getBlendMode(), c.want) << c.source << "/" << c.destination;
    }
}

TEST_F(ParticleSystemTest, MissingOrBrokenFilesGiveNullWithOneLine) {
    struct Case {
        const char* name;
        const char* text;  // null: the file is not written
    };
    // The cases fail at different stages: no file, no XML, XML cut off inside a value, no bytes at
    // all, and a well-formed list whose root is an array where a dictionary is needed.
    const Case cases[] = {
        {"missing.plist", nullptr},
        {"not-xml.plist", "this is not a property list"},
        {"truncated.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>5"},
        {"empty.plist", ""},
        {"array-root.plist", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
    };
    for (const Case& c : cases) {
        const std::string path = c.text ? files.writeText(c.name, c.text) : (files.dir() / c.name).string();
        testing::internal::CaptureStderr();
        ParticleSystem* system = ParticleSystem::create(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(system, nullptr) << c.name;
        EXPECT_NE(err.find(c.name), std::string::npos) << c.name << ": " << err;
        // The first newline must also be the last character. Empty output would satisfy this
        // comparison, but the search for the file name above has already ruled it out.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ": one line, got: " << err;
    }
}

TEST_F(ParticleSystemTest, UnusableNumbersAreReportedAndReplaced) {
    struct Case {
        const char* key;
        PlistValue value;
    };
    // Two kinds of bad value: numbers out of range, and strings where a number belongs. Each case
    // spoils one key, so exactly one line naming that key is expected.
    const Case cases[] = {
        {"maxParticles", PlistValue::integer(-5)},  {"maxParticles", PlistValue::integer(50000000)},
        {"particleLifespan", PlistValue::real(-2)}, {"particleLifespan", PlistValue::string("long")},
        {"speed", PlistValue::string("nan")},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        ParticleSystem* system = load(withKeys(smallEffect(), {{c.key, c.value}}));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(system, nullptr) << c.key;
        EXPECT_NE(err.find(c.key), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line, got: " << err;
        const ParticleEmitterConfig& config = system->getConfig();
        EXPECT_GE(config.totalParticles, 0);
        EXPECT_LE(config.totalParticles, kMaxParticlesPerSystem);
        // Life must stay above zero because the emission rate divides by it.
        EXPECT_GT(config.life, 0);
        EXPECT_TRUE(std::isfinite(config.speed));
        // Half a second of frames puts the replacement values to use, beyond checking that they
        // were stored.
        step(30);
        EXPECT_LE(system->getParticleCount(), config.totalParticles);
    }
}

// --- emission ----------------------------------------------------------------

TEST_F(ParticleSystemTest, EmissionFollowsRateTimesTimeAndWaitsOffScene) {
    struct Case {
        int maxParticles;
        double life;
        int frames;
    };
    // Every run is shorter than the particle life, so nothing dies and the live count equals the
    // births. For 100 particles over 5 s the rate is 20 a second, and 45 frames give 15; the other
    // cases give 22.5, 0.35 and 50.
    const Case cases[] = {{100, 5, 45}, {60, 4, 90}, {30, 10, 7}, {240, 8, 100}};
    for (const Case& c : cases) {
        ParticleSystem* system = ParticleSystem::create(
            files.write("rate.plist", withKeys(smallEffect(), {{"maxParticles", PlistValue::integer(c.maxParticles)},
                                                               {"particleLifespan", PlistValue::real(c.life)}})));
        ASSERT_NE(system, nullptr);
        // Keeps the system alive through the frames in which no parent holds it.
        RefPtr<ParticleSystem> hold(system);
        // Time off the scene must not be saved up either: at 20 a second, these 20 frames would
        // add nearly 7 particles to the first case and break the tolerance of 1 below.
        step(20);
        EXPECT_EQ(system->getParticleCount(), 0) << "nothing happens off the scene";
        scene->addChild(system);
        step(c.frames);
        const double expected = c.maxParticles / c.life * c.frames / 60.0;
        EXPECT_NEAR(system->getParticleCount(), expected, 1.0) << c.maxParticles << " over " << c.life << " s";
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveWaitsForTheLastParticle) {
    for (bool autoRemove : {true, false}) {
        // 160 particles a second for half a second, each living a quarter second.
        ParticleSystem* system = load(withKeys(smallEffect(), {{"maxParticles", PlistValue::integer(40)},
                                                               {"particleLifespan", PlistValue::real(0.25)},
                                                               {"duration", PlistValue::real(0.5)}}));
        ASSERT_NE(system, nullptr);
        // Auto-remove takes the system out of its parent during a step, so the test needs its own
        // reference to go on asking it questions.
        RefPtr<ParticleSystem> hold(system);
        system->setAutoRemoveOnFinish(autoRemove);
        // After 29 frames 0.483 s have passed, just short of the 0.5 s duration; the next frame
        // reaches it.
        step(29);
        EXPECT_TRUE(system->isActive());
        step(1);
        EXPECT_FALSE(system->isActive()) << "stops at frame 30";
        int last = system->getParticleCount();
        EXPECT_GT(last, 0);
        int frames = 0;
        // The frame limit ends the loop even if particles never die; the check after it then fails
        // instead of the test hanging.
        while (system->getParticleCount() > 0 && frames < 120) {
            EXPECT_EQ(system->getParent(), scene) << "still on the scene while particles live";
            step(1);
            ++frames;
            EXPECT_LE(system->getParticleCount(), last) << "no particle is born after the end";
            last = system->getParticleCount();
        }
        EXPECT_EQ(system->getParticleCount(), 0);
        // A quarter second is 15 frames, with one more allowed for rounding.
        EXPECT_LE(frames, 16) << "the last ones live a quarter second";
        // One extra frame, since the removal may follow the frame in which the last particle died.
        step(1);
        // One comparison covers both passes: the parent must be gone with auto-remove on and still
        // there with it off.
        EXPECT_EQ(system->getParent() == nullptr, autoRemove);
        // Taken out and cleaned up, or not: reset and on a scene again, it plays again.
        system->removeFromParent();
        // Without the reset the effect would still be past its duration. Ten frames at 160 a
        // second are then ample for new births.
        system->resetSystem();
        scene->addChild(system);
        step(10);
        EXPECT_GT(system->getParticleCount(), 0);
        system->removeFromParent();
    }
}

// Nothing drawn (the logic-only mode): the same births, deaths and end of the
// effect, frame by frame, but the particles stay where they were born.
TEST_F(ParticleSystemTest, WhenNothingIsDrawnParticlesOnlyAgeAndTheEffectEndsOnTheSameFrame) {
    // The record of one run, compared between drawn and undrawn. A removedAt of -1 means the
    // system never left the scene; otherwise it is an index into the counting loop, which starts
    // after the first four frames.
    struct Run {
        std::vector<int> counts;
        int removedAt = -1;
        std::vector<Vec2> bornAt, after;
    };
    auto run = [&](bool undrawn) {
        setNothingDrawn(undrawn);
        Run r;
        ParticleSystem* system = load(withKeys(smallEffect(), {{"maxParticles", PlistValue::integer(40)},
                                                               {"particleLifespan", PlistValue::real(0.4)},
                                                               {"particleLifespanVariance", PlistValue::real(0.2)},
                                                               {"speed", PlistValue::real(120)},
                                                               {"gravityy", PlistValue::real(-50)},
                                                               {"duration", PlistValue::real(0.5)}}));
        if (!system) return r;
        RefPtr<ParticleSystem> hold(system);
        system->setAutoRemoveOnFinish(true);
        // The rate is 40 / 0.4 = 100 a second, so the first frame already brings a birth. The
        // shortest life is 0.2 s or 12 frames, so those particles outlast the three steps that
        // follow.
        step(1);
        r.bornAt = worldPositions(system);
        step(3);
        // The first ones born are still alive and still first.
        r.after = worldPositions(system);
        // More particles are born during the three steps; cutting the list to the earlier length
        // leaves the same particles in both snapshots.
        r.after.resize(std::min(r.after.size(), r.bornAt.size()));
        // Emission stops after 30 frames and the longest life is 0.6 s or 36 frames, so 120 frames
        // leave ample room for the removal.
        for (int frame = 0; frame < 120 && r.removedAt < 0; ++frame) {
            r.counts.push_back(system->getParticleCount());
            step(1);
            if (!system->getParent()) r.removedAt = frame;
        }
        setNothingDrawn(false);
        return r;
    };
    const Run drawn = run(false);
    const Run undrawn = run(true);
    // Lives vary at random here, so equal counts on each frame also require both runs to draw the
    // same random numbers for the same births.
    EXPECT_EQ(undrawn.counts, drawn.counts);
    // Two runs that both stayed at -1 would compare equal, so the drawn one must really have been
    // removed.
    ASSERT_GE(drawn.removedAt, 0);
    EXPECT_EQ(undrawn.removedAt, drawn.removedAt);
    ASSERT_FALSE(undrawn.after.empty());
    EXPECT_EQ(std::vector<Vec2>(undrawn.bornAt.begin(), undrawn.bornAt.begin() + undrawn.after.size()), undrawn.after);
    // The counterpart that gives the check above its meaning: when drawn, the same particles must
    // have moved within those three steps.
    EXPECT_NE(std::vector<Vec2>(drawn.bornAt.begin(), drawn.bornAt.begin() + drawn.after.size()), drawn.after);
}

TEST_F(ParticleSystemTest, EndlessEffectHoldsSteadyNearItsMaximum) {
    ParticleSystem* system = load(withKeys(
        smallEffect(), {{"maxParticles", PlistValue::integer(50)}, {"particleLifespan", PlistValue::real(1)}}));
    ASSERT_NE(system, nullptr);
    // Waits 1.5 s, past the first deaths at 1 s. From then on 50 births and 50 deaths a second
    // balance out, and the lower bound of 48 allows for the two falling on different frames.
    step(90);
    for (int frame = 0; frame < 240; ++frame) {
        step(1);
        EXPECT_GE(system->getParticleCount(), 48);
        EXPECT_LE(system->getParticleCount(), 50);
    }
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndResetStartsAgain) {
    ParticleSystem* system = load(withKeys(
        smallEffect(), {{"maxParticles", PlistValue::integer(30)}, {"particleLifespan", PlistValue::real(1)}}));
    ASSERT_NE(system, nullptr);
    step(30);
    const int live = system->getParticleCount();
    // About 15 are expected from 30 a second over half a second. Requiring more than 10 makes sure
    // the stop has live particles to spare.
    ASSERT_GT(live, 10);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    step(1);
    // The oldest particle is about half way through its 1 s life, so neither a birth nor a death
    // may change the count in this frame.
    EXPECT_EQ(system->getParticleCount(), live) << "live particles go on";
    // With the frame before, 61 frames have passed since the stop, more than the life of the
    // youngest particle.
    step(60);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene) << "no auto-remove unless asked";
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(30);
    // The same 30 frames from a fresh start must build up the same number again, give or take one
    // birth at a frame edge.
    EXPECT_NEAR(system->getParticleCount(), live, 1);
}

TEST_F(ParticleSystemTest, CodeMadeEffectsEmitWithTheirSetters) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(25);
    ASSERT_NE(system, nullptr);
    system->setLife(10);
    system->setEmissionRate(12);
    system->setDuration(1);
    scene->addChild(system);
    step(60);
    EXPECT_FALSE(system->isActive());
    // Twelve a second for one second, and a life of 10 s means none has died. The limit of 25 is
    // not reached, so the rate alone sets the count.
    EXPECT_NEAR(system->getParticleCount(), 12, 1);
    system->setTotalParticles(5);
    // Lowering the maximum drops the surplus particles at once, without waiting for a step.
    EXPECT_EQ(system->getParticleCount(), 5);
}

// --- motion ------------------------------------------------------------------

TEST_F(ParticleSystemTest, GravityPullsParticlesItsWay) {
    const Vec2 pulls[] = {{0, -200}, {0, 200}, {300, 0}, {-150, -150}};
    for (const Vec2 g : pulls) {
        ParticleSystem* system =
            load(withKeys(smallEffect(), {{"gravityx", PlistValue::real(g.x)}, {"gravityy", PlistValue::real(g.y)}}));
        ASSERT_NE(system, nullptr);
        // Set before the first step, so every particle is born at this point and its offset from
        // it is purely the fall.
        system->setPosition(300, 400);
        step(40);
        // The second vector is the first turned by 90 degrees: a pull of (0, -200) gives along (0,
        // -1) and across (1, 0). Any offset along it would be movement gravity did not cause.
        const Vec2 along = g.normalized(), across(-along.y, along.x);
        float farthest = 0;
        for (const Vec2 p : worldPositions(system)) {
            const Vec2 offset = p - Vec2(300, 400);
            EXPECT_GE(offset.dot(along), 0) << "falls with gravity (" << g.x << ", " << g.y << ")";
            EXPECT_NEAR(offset.dot(across), 0, 1e-3);
            farthest = std::max(farthest, offset.dot(along));
        }
        // The oldest was born in frame 3 or 4 and has fallen ever since, for
        // about 37 steps: between ½ g t² at 34 and at 40 steps.
        const float early = 34 * kFrame, late = 40 * kFrame;
        // For a pull of 200 the bounds come to about 32.1 and 44.4 units.
        EXPECT_GT(farthest, 0.5f * g.length() * early * early);
        EXPECT_LT(farthest, 0.5f * g.length() * late * late);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SpeedAndAngleSendParticlesOut) {
    ParticleSystem* system =
        load(withKeys(smallEffect(), {{"speed", PlistValue::real(120)}, {"angle", PlistValue::real(30)}}));
    ASSERT_NE(system, nullptr);
    step(61);
    // Every particle flies out along 30° from +x, 2 units a frame.
    ASSERT_GT(system->getParticleCount(), 10);
    for (int i = 0; i < system->getParticleCount(); ++i) {
        const Vec2 p = system->getParticlePosition(i);
        // At 120 units a second and 60 frames a second each step covers 2 units, so the distance
        // halved must come out as a whole number of steps.
        const float steps = p.length() / 2.0f;
        EXPECT_NEAR(steps, std::round(steps), 1e-2) << i;
        // A particle just born still sits on the emitter, where atan2(0, 0) yields 0 and says
        // nothing about its direction.
        if (steps > 0.5f) {
            EXPECT_NEAR(radiansToDegrees(std::atan2(p.y, p.x)), 30, 1e-2) << i;
        }
    }
    // 57 frames at 2 units make 114, with two frames of flight allowed either way.
    EXPECT_NEAR(system->getParticlePosition(0).length(), 120 * 57 * kFrame, 2 * 2.0f) << "the first flew ~57 frames";
}

TEST_F(ParticleSystemTest, RadiusModeMovesBetweenMaxAndMinRadius) {
    struct Case {
        float maxRadius, minRadius;
    };
    // One case shrinks and one grows, so the maximum has to act as the starting radius even when
    // it is the smaller number.
    const Case cases[] = {{100, 0}, {20, 140}};
    for (const Case& c : cases) {
        // Ten a second living two seconds: the first particle stays at index 0.
        ParticleSystem* system = load(withKeys(smallEffect(), {{"emitterType", PlistValue::integer(1)},
                                                               {"maxParticles", PlistValue::integer(20)},
                                                               {"particleLifespan", PlistValue::real(2)},
                                                               {"maxRadius", PlistValue::real(c.maxRadius)},
                                                               {"minRadius", PlistValue::real(c.minRadius)},
                                                               {"rotatePerSecond", PlistValue::real(90)},
                                                               {"angle", PlistValue::real(0)}}));
        ASSERT_NE(system, nullptr);
        system->setPosition(200, 200);
        // Ten births a second mean one every six frames, so eight frames yield the first particle
        // and not yet the second.
        step(8);
        ASSERT_GE(system->getParticleCount(), 1);
        auto distance = [&] { return system->getParticlePosition(0).length(); };
        float previous = distance();
        // Born one or two frames ago at the max radius.
        EXPECT_NEAR(previous, c.maxRadius, std::fabs(c.minRadius - c.maxRadius) * 2 * kFrame / 2 + 1e-3f);
        // One second is half of the particle's life, so it stays alive at index 0 and its radius
        // keeps changing in one direction throughout.
        for (int frame = 0; frame < 60; ++frame) {
            step(1);
            const float now = distance();
            if (c.minRadius < c.maxRadius) {
                EXPECT_LT(now, previous);
            } else {
                EXPECT_GT(now, previous);
            }
            previous = now;
        }
        // Turning at 90°/s counter-clockwise from +x, the angle tells the age,
        // and the radius is that far along from max to min over its 2 s life.
        const Vec2 p = system->getParticlePosition(0);
        // After about 61 frames the particle has turned some 91.5 degrees, well below the 180 at
        // which atan2 would wrap to negative angles.
        const float age = std::atan2(p.y, p.x) / degreesToRadians(90);
        EXPECT_NEAR(age, 61 * kFrame, 1.5f * kFrame);
        // At an age of 61 frames this expects about 49.2 for the shrinking case and 81 for the
        // growing one.
        EXPECT_NEAR(p.length(), c.maxRadius + (c.minRadius - c.maxRadius) * age / 2, 0.05f);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheEmitterMoves) {
    struct Case {
        int positionType;
        bool staysBehind;
        bool moveParent;
    };
    // Type 0 must stay behind whether the system itself or its parent moves; types 1 and 2 follow
    // the system, and type 2 is also tried with a moving parent.
    const Case cases[] = {{0, true, false}, {1, false, false}, {2, false, false}, {0, true, true}, {2, false, true}};
    for (const Case& c : cases) {
        Node* holder = Node::create();
        scene->addChild(holder);
        ParticleSystem* system =
            load(withKeys(smallEffect(), {{"positionType", PlistValue::integer(c.positionType)}}), holder);
        ASSERT_NE(system, nullptr);
        system->setPosition(100, 100);
        step(20);
        const int before = system->getParticleCount();
        ASSERT_GT(before, 0);
        (c.moveParent ? static_cast<Node*>(holder) : system)
            ->setPosition(c.moveParent ? Vec2(200, 50) : Vec2(300, 150));
        // Both kinds of move lead to the same place: the holder at (200, 50) plus the system at
        // (100, 100) gives (300, 150), just as moving the system directly does.
        const Vec2 emitterNow = system->convertToWorldSpace(Vec2());
        step(10);
        // Births after the move are needed, so that free particles are seen at the old place and
        // the new one together.
        ASSERT_GT(system->getParticleCount(), before);
        const std::vector<Vec2> where = worldPositions(system);
        int atOld = 0, atNew = 0;
        for (const Vec2 p : where) {
            if (p.distance(Vec2(100, 100)) < 1e-3f) ++atOld;
            if (p.distance(emitterNow) < 1e-3f) ++atNew;
        }
        // The particles of this effect do not move by themselves, so each must sit exactly on the
        // old or the new emitter position.
        EXPECT_EQ(atOld + atNew, static_cast<int>(where.size()));
        // Those born before the move either all stay or all follow; later births belong at the new
        // place in both cases.
        EXPECT_EQ(atOld, c.staysBehind ? before : 0) << "position type " << c.positionType;
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const PlistValue lively = withKeys(smallEffect(), {{"speed", PlistValue::real(80)},
                                                       {"speedVariance", PlistValue::real(40)},
                                                       {"angleVariance", PlistValue::real(180)},
                                                       {"sourcePositionVariancex", PlistValue::real(20)},
                                                       {"particleLifespanVariance", PlistValue::real(2)},
                                                       {"gravityy", PlistValue::real(-50)}});
    ParticleSystem* a = load(lively);
    ParticleSystem* b = load(lively);
    ParticleSystem* c = load(lively);
    ASSERT_TRUE(a && b && c);
    // Seeded before the first step, so every birth in this system draws from the new sequence. The
    // other two keep the default seed.
    c->setRandomSeed(12345);
    step(40);
    const std::vector<Vec2> pa = worldPositions(a), pb = worldPositions(b), pc = worldPositions(c);
    ASSERT_EQ(pa.size(), pb.size());
    ASSERT_FALSE(pa.empty());
    int differing = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i], pb[i]) << i;
        // Lives vary with the seed, so the third system may hold fewer particles; indices it lacks
        // are not counted as differing.
        if (i < pc.size() && pa[i].distance(pc[i]) > 1e-3f) ++differing;
    }
    EXPECT_GT(differing, static_cast<int>(pa.size()) / 2) << "another seed, other particles";
    std::vector<float> spread;
    for (const Vec2 p : pa) spread.push_back(p.x);
    // Guards against an empty success: if the variances had no effect, the equality above would
    // hold without the random numbers being used at all.
    EXPECT_NE(*std::min_element(spread.begin(), spread.end()), *std::max_element(spread.begin(), spread.end()));
}

}  // namespace
