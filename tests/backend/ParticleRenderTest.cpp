// Particle effects drawn by the real SDL software renderer, probed by pixel.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/base/Base64.h"
#include "engine/base/Compression.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/ParticleFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;
using testing_support::smallEffect;
using testing_support::withKeys;

namespace {

// Opaque mid-dark grey, so a covering draw and an adding draw both change it measurably. lit()
// measures against it, and the expected blends below are worked out from it.
constexpr Color4B kBackground(40, 40, 40, 255);

Image solid(int w, int h, Color4B c) { return Image::filled(w, h, c.r, c.g, c.b, c.a); }

// Fixture for probing rendered effects. A test loads an effect, advances it with step(), calls
// draw() to copy the renderer's pixels into `frame`, and then asks at() or litInsideOutside()
// about that copy. The probes never look at the scene itself, so a moved, scaled or faded node
// shows up in them only after another draw().
class ParticleRenderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        testing_support::EngineTest::SetUp();
        installSdlImageCodec();
        renderer = SdlRenderer::createSoftware(200, 100);
        ASSERT_NE(renderer, nullptr);
        auto& d = Director::getInstance();
        d.setFrameSize(Size(200, 100));
        d.setDesignResolutionSize(100, 50, ResolutionPolicy::FixedHeight);  // 2 px per design unit
        d.setRenderer(renderer.get());
        // Order -10 keeps the background under the effects, which load() adds with the default
        // order. At 2 px per unit the layer's 100 x 50 units fill the 200 x 100 frame.
        scene->addChild(LayerColor::create(kBackground, 100, 50), -10);
        // whiteSquares() names this picture without a folder, so it is written to the directory of
        // `files`.
        ASSERT_TRUE(saveImage(solid(8, 8, {255, 255, 255, 255}), (files.dir() / "white.png").string()));
    }
    // The Director was handed a raw pointer, so it lets go of the renderer first. The renderer
    // itself is destroyed last, after the base fixture has torn down.
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        testing_support::EngineTest::TearDown();
        renderer.reset();
    }
    // A still white-square effect at `where`, loaded from a file.
    ParticleSystem* load(const PlistValue& dict, Vec2 where, Node* parent = nullptr) {
        // The running number gives each effect its own file, so several loads in one test never
        // overwrite each other.
        ParticleSystem* system =
            ParticleSystem::create(files.write("effect" + std::to_string(++written) + ".plist", dict));
        // ASSERT_NE needs a function returning void, so the failure is recorded here and null goes
        // back to the caller, which asserts on it.
        EXPECT_NE(system, nullptr);
        if (!system) return nullptr;
        system->setPosition(where);
        (parent ? parent : scene)->addChild(system);
        return system;
    }
    // Callers pass the result through withKeys() again to add or replace keys, as the blend test
    // does when it sets both variances to 0.
    static PlistValue whiteSquares() {
        return withKeys(smallEffect(), {{"textureFileName", PlistValue::string("white.png")},
                                        {"startParticleSize", PlistValue::real(6)},
                                        {"sourcePositionVariancex", PlistValue::real(3)},
                                        {"sourcePositionVariancey", PlistValue::real(3)}});
    }
    // Draws one frame and keeps its pixels.
    void draw() {
        Director::getInstance().drawScene();
        // A fatal failure here leaves draw() only; the calling test runs on.
        ASSERT_TRUE(renderer->readPixels(frame));
    }
    // Reads the pixel that contains a design point: (30, 25) at 2 px per unit lands in pixel (60,
    // 50). The point must lie within the frame.
    Color4B at(float x, float y) const {
        const Vec2 px = Director::getInstance().convertToWindow(Vec2(x, y));
        const uint8_t* p = frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Lit means different from the background in either direction: with 40 in each channel, a
    // value of 29 or less or 51 or more counts. Alpha is ignored.
    static bool lit(Color4B c) {
        return std::abs(c.r - kBackground.r) > 10 || std::abs(c.g - kBackground.g) > 10 ||
               std::abs(c.b - kBackground.b) > 10;
    }
    // Lit pixels inside and outside a square of half-width `reach` (design units) round `centre`.
    std::pair<int, int> litInsideOutside(Vec2 centre, float reach) const {
        int inside = 0, outside = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* p = frame.pixel(x, y);
                if (!lit(Color4B(p[0], p[1], p[2], 255))) continue;
                // Measures from the pixel's centre. Pixel column 60 spans design x 30 to 30.5, so
                // it is judged at 30.25; using its corner would shift the count to one side.
                const Vec2 d = Director::getInstance().convertToDesign(Vec2(x + 0.5f, y + 0.5f)) - centre;
                (std::fabs(d.x) <= reach && std::fabs(d.y) <= reach ? inside : outside)++;
            }
        return {inside, outside};
    }

    std::unique_ptr<SdlRenderer> renderer;
    testing_support::ParticleFiles files;
    int written = 0;
    Image frame;
};

TEST_F(ParticleRenderTest, SquaresLightUpAroundTheEmitterAndNowhereElse) {
    Node* holder = Node::create();
    scene->addChild(holder);
    // Relative, so the particles already born follow the node's scale.
    ParticleSystem* system =
        load(withKeys(whiteSquares(), {{"positionType", PlistValue::integer(1)}}), Vec2(30, 25), holder);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    step(30);
    ASSERT_GT(system->getParticleCount(), 5);
    draw();
    // Birth points spread ±3 units, squares reach 3 more.
    const auto [inside, outside] = litInsideOutside(Vec2(30, 25), 6.5f);
    // A 6-unit square is 12 x 12 = 144 pixels, so this floor lies well under one full-size square.
    // The 6.5 above is the reach of 6 plus one pixel of margin.
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    const Color4B centre = at(30, 25);
    EXPECT_GT(centre.r, 200);
    EXPECT_FALSE(lit(at(80, 25)));

    // Scaled like any node: three times as far out.
    system->setScale(3);
    // No step() runs between these draws, so the same particles are drawn and the scale alone
    // makes the difference.
    draw();
    EXPECT_GT(litInsideOutside(Vec2(30, 25), 6.5f).second, 0);
    // 3 x 6.5 = 19.5. Around y = 25 this still fits in the 50-unit height, so a stray pixel could
    // not hide beyond the edge.
    EXPECT_EQ(litInsideOutside(Vec2(30, 25), 19.5f).second, 0);

    // The displayed opacity multiplies in: a clear parent hides the effect.
    system->setScale(1);
    holder->setOpacity(0);
    draw();
    EXPECT_EQ(litInsideOutside(Vec2(30, 25), 6.5f).first, 0);
}

TEST_F(ParticleRenderTest, AdditiveBlendBrightensWhereAlphaCovers) {
    struct Case {
        int source, destination;
        const char* name;
    };
    // Both pairs share the source factor; the destination factor alone decides between covering
    // the background and adding to it.
    const Case cases[] = {{770, 771, "alpha"}, {770, 1, "additive"}};
    int level[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // Grey squares all stacked on the emitter.
        PlistValue dict =
            withKeys(whiteSquares(), {{"sourcePositionVariancex", PlistValue::real(0)},
                                      {"sourcePositionVariancey", PlistValue::real(0)},
                                      {"blendFuncSource", PlistValue::integer(cases[i].source)},
                                      {"blendFuncDestination", PlistValue::integer(cases[i].destination)}});
        for (const char* channel : {"Red", "Green", "Blue"})
            dict.set(std::string("startColor") + channel, PlistValue::real(0.5));
        // Finish matches start, so the grey does not drift as a particle ages.
        for (const char* channel : {"Red", "Green", "Blue"})
            dict.set(std::string("finishColor") + channel, PlistValue::real(0.5));
        ParticleSystem* system = load(dict, Vec2(50, 25));
        ASSERT_NE(system, nullptr);
        step(30);
        ASSERT_GE(system->getParticleCount(), 5);
        draw();
        level[i] = at(50, 25).g;
        // Ten units from the emitter, while the stacked squares reach only 3.
        EXPECT_FALSE(lit(at(50, 35))) << cases[i].name;
        // Leaves a bare background for the next case.
        system->removeFromParent();
    }
    // Opaque squares replace one another, so the height of the stack does not matter: half of 255
    // is about 128.
    EXPECT_NEAR(level[0], 128, 4) << "alpha covers: grey over the background";
    // One added square gives 40 + 128 = 168, so passing takes at least two of them; the sum tops
    // out at 255.
    EXPECT_GT(level[1], 128 + kBackground.g) << "additive adds the stacked squares onto the background";
}

TEST_F(ParticleRenderTest, EmbeddedPictureStandsInForAMissingFile) {
    const std::string greenPath = (files.dir() / "green.png").string();
    ASSERT_TRUE(saveImage(solid(8, 8, {0, 255, 0, 255}), greenPath));
    // The file exists only to obtain real PNG bytes. It is read before being removed, and after
    // that its name leads to no picture.
    const std::vector<uint8_t> png = FileUtils::getInstance().getDataFromFile(greenPath);
    std::filesystem::remove(greenPath);
    for (bool gzip : {true, false}) {
        const PlistValue dict =
            withKeys(whiteSquares(), {{"textureFileName", PlistValue::string("green.png")},
                                      {"textureImageData", PlistValue::string(base64Encode(deflateData(png, gzip)))}});
        // Captures the load alone, since that is where a missing picture would be reported.
        testing::internal::CaptureStderr();
        ParticleSystem* system = load(dict, Vec2(50, 25));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the embedded copy serves quietly";
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr) << (gzip ? "gzip" : "zlib");
        step(30);
        draw();
        const Color4B c = at(50, 25);
        // The background's red is 40, so a value under 20 shows that the green picture covers it
        // rather than mixing with it.
        EXPECT_LT(c.r, 20) << (gzip ? "gzip" : "zlib");
        EXPECT_GT(c.g, 235) << (gzip ? "gzip" : "zlib");
        system->removeFromParent();
    }
}

TEST_F(ParticleRenderTest, FreeParticlesAreDrawnWhereTheyWereBorn) {
    for (int positionType : {0, 1}) {
        ParticleSystem* system =
            load(withKeys(whiteSquares(), {{"positionType", PlistValue::integer(positionType)}}), Vec2(30, 25));
        ASSERT_NE(system, nullptr);
        step(30);
        // Moved after the last step(), so nothing is born at the new place. Type 0 leaves the
        // particles around x = 30; type 1 carries them to x = 70, far beyond their 6-unit reach.
        system->setPosition(70, 25);
        draw();
        EXPECT_EQ(lit(at(30, 25)), positionType == 0) << "position type " << positionType;
        EXPECT_EQ(lit(at(70, 25)), positionType == 1) << "position type " << positionType;
        system->removeFromParent();
    }
}

TEST_F(ParticleRenderTest, SpinTurnsTheSquareAndOpacityFadesIt) {
    RefPtr<Texture2D> white(Texture2D::createWithImage(solid(8, 8, {255, 255, 255, 255})));
    for (float spin : {0.0f, 45.0f}) {
        Node* holder = Node::create();
        scene->addChild(holder);
        // One 10-unit square, born in the first frame and living on.
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
        ASSERT_NE(system, nullptr);
        system->setTexture(white.get());
        system->setLife(10);
        // The system holds one particle, so this rate fills the slot at once and can add no second
        // square.
        system->setEmissionRate(60);
        system->setStartSize(10);
        system->setStartSpin(spin);
        // Equal start and end spin hold the angle constant while the particle lives.
        system->setEndSpin(spin);
        system->setPosition(50, 25);
        holder->addChild(system);
        step(2);
        ASSERT_EQ(system->getParticleCount(), 1);
        draw();
        // A corner of the upright square; a point past its side but inside the diamond.
        EXPECT_EQ(lit(at(54, 29)), spin == 0) << spin;
        // The upright square reaches 5 units sideways and the 45 degree diamond 5 x 1.414 = 7.07,
        // so 5.8 lies between them. The corner point is 4 + 4 = 8 away along the axes, past the
        // diamond's edge.
        EXPECT_EQ(lit(at(55.8f, 25)), spin == 45) << spin;
        EXPECT_GT(at(50, 25).r, 250);
        // A half-clear parent lets half the background through.
        holder->setOpacity(128);
        draw();
        // (255 + 40) / 2 is about 147, with a tolerance of 4 for rounding and for 128 being
        // slightly over half of 255.
        EXPECT_NEAR(at(50, 25).r, (255 + kBackground.r) / 2, 4);
        holder->removeFromParent();
    }
}

}  // namespace
