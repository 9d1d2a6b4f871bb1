// The renderer's fast paths against its plain ones, on the software surface:
// copies against geometry, skipped and partly redrawn frames against full
// ones, and big pictures drawn 1:1 against their source pixels.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlQuadRaster.h"
#include "engine/backend/SdlQuads.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#if defined(TESSARINE_X11_SHM)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

using namespace engine;

namespace {

struct Difference {
    double mean = 0;  // per channel, 0..255
    int max = 0;
};

Difference compare(const Image& a, const Image& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height) return Difference{255, 255};
    long long sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int k = 0; k < 3; ++k) {
                const int diff = std::abs(int(a.pixel(x, y)[k]) - int(b.pixel(x, y)[k]));
                sum += diff;
                d.max = std::max(d.max, diff);
            }
    d.mean = static_cast<double>(sum) / (3.0 * a.width * a.height);
    return d;
}

// A picture with detail in every pixel, so any shift in sampling shows.
Image pattern(int w, int h, uint8_t alpha) {
    Image image;
    image.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 3);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>((x ^ y) * 7);
            p[3] = alpha;
        }
    return image;
}

class RendererPathsTest : public testing_support::EngineTest {
protected:
    void open(int w, int h) {
        renderer = SdlRenderer::createSoftware(w, h);
        ASSERT_NE(renderer, nullptr);
        Director& d = Director::getInstance();
        d.setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
        d.setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h), ResolutionPolicy::FixedHeight);
        d.setRenderer(renderer.get());
    }
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        testing_support::EngineTest::TearDown();
        renderer.reset();
    }
    // One frame drawn by the Director's renderer, and what that renderer holds.
    Image frame() {
        Director& director = Director::getInstance();
        director.drawScene();
        Image out;
        EXPECT_TRUE(director.getRenderer() && director.getRenderer()->readPixels(out));
        return out;
    }
    Sprite* add(Texture2D* texture, float x, float y) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

// The full-screen backgrounds at 720 x 1280: one triangle of the pair used
// to sample from shifted places (mean difference about 9 on the real picture
// and over 30 on a detailed one).
TEST_F(RendererPathsTest, FullScreenPicturesDrawnOneToOneMatchTheirSource) {
    open(720, 1280);
    installSdlImageCodec();
    Image background;
    std::string error;
    const std::string file = std::string(TESSARINE_RESOURCES) + "/bks/story_gamelayer_bg.jpg";
    ASSERT_TRUE(decodeImage(FileUtils::getInstance().getDataFromFile(file), background, error)) << error;
    ASSERT_EQ(background.width, 720);
    ASSERT_EQ(background.height, 1280);
    const Image detailed = pattern(720, 1280, 255);
    for (const Image* source : {static_cast<const Image*>(&background), &detailed}) {
        Sprite* sprite = add(Texture2D::createWithImage(*source), 360, 640);
        // Plain copies, quads drawn straight into the pixels, SDL's triangles.
        for (int path = 0; path < 3; ++path) {
            SCOPED_TRACE(path == 0 ? "plain copies" : path == 1 ? "direct quads" : "SDL triangles");
            renderer->setPlainCopies(path == 0);
            renderer->setDirectQuads(path == 1);
            const Difference d = compare(frame(), *source);
            if (path == 0) {
                EXPECT_EQ(d.max, 0);
            }
            // SDL's triangles sample at half-pixel precision: small
            // differences on fine detail, never a shifted half.
            EXPECT_LT(d.mean, path == 2 && source == &detailed ? 16.0 : 1.5);
        }
        sprite->removeFromParent();
    }
}

// A scene of every kind of draw, through copies, through quads drawn
// straight into the pixels and through SDL's triangles only: the same
// picture but for the last bit of rounding.
TEST_F(RendererPathsTest, CopiesDrawWhatGeometryDraws) {
    open(320, 240);
    scene->addChild(LayerColor::create(Color4B(40, 60, 200, 255), 320, 240), -1);
    Texture2D* opaque = Texture2D::createWithImage(pattern(64, 48, 255));
    Texture2D* seeThrough = Texture2D::createWithImage(pattern(40, 40, 120));
    add(opaque, 60, 60);
    add(seeThrough, 90, 70);
    add(opaque, 200, 80)->setColor(Color3B(255, 128, 0));
    add(opaque, 250, 180)->setOpacity(100);
    add(seeThrough, 150, 170)->setScale(2.0f);
    add(opaque, 60, 180)->setRotation(30);
    add(seeThrough, 300, 40)->setFlippedX(true);
    Sprite* additive = add(seeThrough, 120, 120);
    additive->setBlendMode(BlendMode::Additive);
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 70), 100, 50), 5);

    const Image viaCopies = frame();
    renderer->setPlainCopies(false);
    const Image viaDirectQuads = frame();
    EXPECT_GE(renderer->stats().directQuads, 4u) << "the turned, mirrored, scaled and additive sprites";
    renderer->setDirectQuads(false);
    const Image viaTriangles = frame();
    EXPECT_LT(compare(viaCopies, viaTriangles).mean, 1.5);
    EXPECT_LT(compare(viaDirectQuads, viaTriangles).mean, 1.5);
    EXPECT_GT(renderer->stats().copies, 0u);
}

// Frames that repeat the last one, or change a small part of it, give the
// same pixels as frames drawn in full, and are counted as shortcuts.
TEST_F(RendererPathsTest, SkippedAndPartlyRedrawnFramesEqualFullFrames) {
    open(300, 200);
    scene->addChild(LayerColor::create(Color4B(10, 90, 30, 255), 300, 200), -1);
    add(Texture2D::createWithImage(pattern(300, 200, 255)), 150, 100);
    Texture2D* ball = Texture2D::createWithImage(pattern(16, 16, 160));
    Sprite* moving = add(ball, 20, 20);
    Sprite* turning = add(ball, 250, 150);

    std::unique_ptr<SdlRenderer> full = SdlRenderer::createSoftware(300, 200);
    ASSERT_NE(full, nullptr);
    full->setRedrawShortcuts(false);
    Director& director = Director::getInstance();
    Sprite* background = dynamic_cast<Sprite*>(scene->getChildren()[1]);
    ASSERT_NE(background, nullptr);
    const std::vector<std::function<void()>> changes = {
        [] {},  // the first frame
        [] {},  // nothing moved
        [&] { moving->setPosition(23.5f, 21); },
        [&] { turning->setRotation(40); },
        [&] { moving->setVisible(false); },
        [&] { background->setColor(Color3B(200, 200, 255)); },  // most of the screen
        [&] { moving->setVisible(true); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        changes[i]();
        director.setRenderer(renderer.get());
        const Image shortcut = frame();
        director.setRenderer(full.get());
        const Image reference = frame();
        EXPECT_EQ(compare(shortcut, reference).max, 0);
    }
    EXPECT_EQ(renderer->stats().frames, changes.size());
    EXPECT_EQ(renderer->stats().skippedFrames, 1u);
    // The third changed frame in a row is drawn in full to keep the two
    // layers that stayed the same; the background's change drops them.
    EXPECT_EQ(renderer->stats().damagedFrames, 3u);
    EXPECT_EQ(full->stats().skippedFrames + full->stats().damagedFrames, 0u);
}

// The copy path takes only what it draws exactly; the rest stays geometry.
TEST(SdlQuads, PlainQuadsAreAxisAlignedUnmirroredAndEvenlyColoured) {
    const Color4B white(255, 255, 255, 255);
    auto quad = [&](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t2, Vec2 t3, Color4B c3) {
        std::vector<Vertex> v = {{p0, white, t0}, {p1, white, t1}, {p2, white, t2},
                                 {p0, white, t0}, {p2, white, t2}, {p3, c3, t3}};
        return v;
    };
    // Sprite corners: bottom-left, bottom-right, top-right, top-left (y down).
    const Vec2 bl(10, 30), br(50, 30), tr(50, 10), tl(10, 10);
    const Vec2 uBL(0, 1), uBR(1, 1), uTR(1, 0), uTL(0, 0);
    struct Case {
        const char* name;
        std::vector<Vertex> v;
        bool plain;
    } cases[] = {
        {"upright", quad(bl, br, tr, tl, uBL, uBR, uTR, uTL, white), true},
        {"tinted corner", quad(bl, br, tr, tl, uBL, uBR, uTR, uTL, Color4B(255, 0, 0, 255)), false},
        {"mirrored", quad(bl, br, tr, tl, uBR, uBL, uTL, uTR, white), false},
        {"upside down", quad(bl, br, tr, tl, uTL, uTR, uBR, uBL, white), false},
        {"turned 90", quad(bl, br, tr, tl, uTL, uBL, uBR, uTR, white), false},
        {"skewed", quad(bl, Vec2(50, 32), tr, tl, uBL, uBR, uTR, uTL, white), false},
        {"rotated", quad(Vec2(10, 30), Vec2(40, 40), Vec2(50, 10), Vec2(20, 0), uBL, uBR, uTR, uTL, white), false},
    };
    for (const Case& c : cases) {
        PlainQuad q;
        EXPECT_EQ(asPlainQuad(c.v.data(), 40, 20, q), c.plain) << c.name;
    }
    PlainQuad q;
    ASSERT_TRUE(asPlainQuad(cases[0].v.data(), 40, 20, q));
    EXPECT_EQ(q.dstX, 10);
    EXPECT_EQ(q.dstY, 10);
    EXPECT_EQ(q.dstW, 40);
    EXPECT_EQ(q.dstH, 20);
    EXPECT_EQ(q.srcW, 40);
    EXPECT_EQ(q.srcH, 20);
}

// Big triangles are cut until each is safe; the pieces cover the same area
// and small triangles pass unchanged.
TEST(SdlQuads, OnlyOversizedTrianglesAreSplit) {
    const Color4B white(255, 255, 255, 255);
    const Vertex big[3] = {
        {Vec2(0, 1280), white, Vec2(0, 1)}, {Vec2(720, 1280), white, Vec2(1, 1)}, {Vec2(720, 0), white, Vec2(1, 0)}};
    std::vector<Vertex> out;
    appendSafeTriangles(big, 3, 720, 1280, out);
    ASSERT_GT(out.size(), 3u);
    ASSERT_EQ(out.size() % 3, 0u);
    double area = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        const Vec2 a = out[i].position, b = out[i + 1].position, c = out[i + 2].position;
        const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Same winding as the original, and each piece inside the limit.
        EXPECT_LT(twice, 0);
        EXPECT_LT(std::fabs(twice) * 4.0 * 1280, 2147483648.0);
        area += std::fabs(twice) / 2;
    }
    EXPECT_NEAR(area, 720.0 * 1280 / 2, 1.0);
    out.clear();
    const Vertex small[3] = {
        {Vec2(0, 128), white, Vec2(0, 1)}, {Vec2(72, 128), white, Vec2(1, 1)}, {Vec2(72, 0), white, Vec2(1, 0)}};
    appendSafeTriangles(small, 3, 72, 128, out);
    EXPECT_EQ(out.size(), 3u);
}

}  // namespace

namespace {

// Quarter turns and mirrors map texels to pixels one to one: the quads drawn
// straight into the pixels must give exactly the turned picture, tinted and
// blended as asked.
TEST(SdlQuadRaster, QuarterTurnsGiveTheExactTurnedPicture) {
    constexpr int W = 6, H = 4;
    uint32_t texels[W * H];
    for (int i = 0; i < W * H; ++i) texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 9 + 3) << 8;
    const PixelTarget texture{texels, W, W, H};
    const Color4B white(255, 255, 255, 255);
    // Texture corners (0,0) (1,0) (1,1) (0,1) placed at the given pixels.
    auto quad = [&](Vec2 q00, Vec2 q10, Vec2 q11, Vec2 q01, Color4B c) {
        return std::vector<Vertex>{{q01, c, Vec2(0, 1)}, {q11, c, Vec2(1, 1)}, {q10, c, Vec2(1, 0)},
                                   {q01, c, Vec2(0, 1)}, {q10, c, Vec2(1, 0)}, {q00, c, Vec2(0, 0)}};
    };
    struct Case {
        const char* name;
        std::vector<Vertex> v;
        // Texel (tx, ty) expected at pixel (px, py).
        int (*px)(int tx, int ty);
        int (*py)(int tx, int ty);
    } cases[] = {
        {"upright", quad({2, 1}, {8, 1}, {8, 5}, {2, 5}, white), [](int x, int) { return 2 + x; },
         [](int, int y) { return 1 + y; }},
        {"quarter turn", quad({6, 1}, {6, 7}, {2, 7}, {2, 1}, white), [](int, int y) { return 5 - y; },
         [](int x, int) { return 1 + x; }},
        {"half turn", quad({8, 5}, {2, 5}, {2, 1}, {8, 1}, white), [](int x, int) { return 7 - x; },
         [](int, int y) { return 4 - y; }},
        {"mirrored", quad({8, 1}, {2, 1}, {2, 5}, {8, 5}, white), [](int x, int) { return 7 - x; },
         [](int, int y) { return 1 + y; }},
    };
    const int clip[4] = {0, 0, 10, 10};
    for (const Case& c : cases) {
        uint32_t pixels[100];
        std::fill(std::begin(pixels), std::end(pixels), 0xFF000000u);
        const PixelTarget dst{pixels, 10, 10, 10};
        ASSERT_TRUE(rasterQuad(dst, clip, texture, c.v.data(), BlendMode::Alpha)) << c.name;
        int drawn = 0;
        for (int i = 0; i < 100; ++i) drawn += pixels[i] != 0xFF000000u;
        EXPECT_EQ(drawn, W * H) << c.name;
        for (int ty = 0; ty < H; ++ty)
            for (int tx = 0; tx < W; ++tx)
                EXPECT_EQ(pixels[c.py(tx, ty) * 10 + c.px(tx, ty)], texels[ty * W + tx])
                    << c.name << " " << tx << "," << ty;
    }

    // Tinted to black at half strength over white: every channel halves.
    uint32_t pixels[100];
    std::fill(std::begin(pixels), std::end(pixels), 0xFFFFFFFFu);
    const PixelTarget dst{pixels, 10, 10, 10};
    const std::vector<Vertex> half = quad({2, 1}, {8, 1}, {8, 5}, {2, 5}, Color4B(255, 0, 255, 128));
    ASSERT_TRUE(rasterQuad(dst, clip, texture, half.data(), BlendMode::Alpha));
    EXPECT_EQ(pixels[1 * 10 + 2], 0xFF7F7F7Fu);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu) << "outside the quad";
    // Added onto dark grey: the texel's green adds, the rest stays.
    std::fill(std::begin(pixels), std::end(pixels), 0xFF101010u);
    const std::vector<Vertex> added = quad({2, 1}, {8, 1}, {8, 5}, {2, 5}, white);
    ASSERT_TRUE(rasterQuad(dst, clip, texture, added.data(), BlendMode::Additive));
    EXPECT_EQ(pixels[1 * 10 + 2], 0xFF000000u | 0x10u << 16 | (0x10u + ((texels[0] >> 8) & 255)) << 8 | 0x10u);

    // Not a parallelogram: refused, nothing drawn.
    std::vector<Vertex> bent = added;
    bent[5].position = Vec2(1, 0);
    EXPECT_FALSE(rasterQuad(dst, clip, texture, bent.data(), BlendMode::Alpha));
}

// Each channel is tinted, weighed by alpha and blended on its own, rounded to
// the nearest step, whatever its neighbours do: a red or blue channel that
// overflows or borrows never spills into the next one, nor into the alpha
// byte of the target.
TEST(SdlQuadRaster, BlendsEveryChannelOnItsOwn) {
    struct Case {
        const char* name;
        BlendMode blend;
        Color4B tint;
        uint32_t texel, under, expected;
    } cases[] = {
        {"added, blue overflows", BlendMode::Additive, Color4B(255, 255, 255, 255), 0xFF1000F0u, 0x7F304020u,
         0x7F4040FFu},
        {"added, red overflows", BlendMode::Additive, Color4B(255, 255, 255, 255), 0xFFF00010u, 0xFF204030u,
         0xFFFF4040u},
        // 200, 0, 25 after the tint, alpha 128, over 16, 240, 255.
        {"blended, every channel tinted apart", BlendMode::Alpha, Color4B(255, 0, 128, 128), 0xFFC86432u,
         0xFF10F0FFu, 0xFF6C788Cu},
        // Red and blue tinted alike: 100 and 25, added at alpha 204 onto 250 and 0.
        {"added, tinted alike", BlendMode::Additive, Color4B(128, 255, 128, 204), 0xFFC8FF32u, 0xFFFA0000u,
         0xFFFFCC14u},
        {"added, blue tinted away", BlendMode::Additive, Color4B(255, 255, 0, 255), 0xFF808080u, 0xFF000000u,
         0xFF808000u},
        {"see-through texel", BlendMode::Additive, Color4B(255, 255, 255, 255), 0x00FFFFFFu, 0xFF123456u,
         0xFF123456u},
    };
    const int clip[4] = {0, 0, 4, 4};
    for (const Case& c : cases) {
        uint32_t texel = c.texel;
        const PixelTarget texture{&texel, 1, 1, 1};
        uint32_t pixels[16];
        std::fill(std::begin(pixels), std::end(pixels), c.under);
        const PixelTarget dst{pixels, 4, 4, 4};
        // A 3 x 3 square: the one texel, scaled up.
        const std::vector<Vertex> v{{Vec2(0, 3), c.tint, Vec2(0, 1)}, {Vec2(3, 3), c.tint, Vec2(1, 1)},
                                    {Vec2(3, 0), c.tint, Vec2(1, 0)}, {Vec2(0, 3), c.tint, Vec2(0, 1)},
                                    {Vec2(3, 0), c.tint, Vec2(1, 0)}, {Vec2(0, 0), c.tint, Vec2(0, 0)}};
        ASSERT_TRUE(rasterQuad(dst, clip, texture, v.data(), c.blend)) << c.name;
        EXPECT_EQ(pixels[1 * 4 + 1], c.expected) << c.name;
        EXPECT_EQ(pixels[3 * 4 + 3], c.under) << c.name << ": outside the square";
    }
}

// Long rows are blended several pixels at a time: every pixel of them, and
// of the rows' ends, must equal the per-channel formula, for random texels
// (see-through, opaque and between) over random pixels, each blend and tint.
// The rows end at the target's edge, or short of it, where the pixels past
// them (outside the clip) must stay as they were.
TEST(SdlQuadRaster, LongRowsBlendEveryPixelByTheFormula) {
    constexpr int W = 37, H = 5;
    std::mt19937 random(7);
    auto byte = [&] { return static_cast<uint32_t>(random() & 255); };
    auto mul = [](uint32_t a, uint32_t b) { return (a * b + 127) / 255; };
    for (const int targetWidth : {W, W + 3, W + 6}) {
        std::vector<uint32_t> texels(W * H), under(targetWidth * H);
        for (int i = 0; i < W * H; ++i) {
            const uint32_t alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : byte();
            texels[i] = alpha << 24 | byte() << 16 | byte() << 8 | byte();
        }
        for (uint32_t& pixel : under) pixel = byte() << 24 | byte() << 16 | byte() << 8 | byte();
        const PixelTarget texture{texels.data(), W, W, H};
        const int clip[4] = {0, 0, W, H};
        for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
            for (Color4B tint : {Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 90),
                                 Color4B(200, 30, 200, 255), Color4B(250, 128, 7, 180)}) {
                // One texel to a pixel: pixel (x, y) samples texel (x, y).
                const std::vector<Vertex> v{{Vec2(0, H), tint, Vec2(0, 1)}, {Vec2(W, H), tint, Vec2(1, 1)},
                                            {Vec2(W, 0), tint, Vec2(1, 0)}, {Vec2(0, H), tint, Vec2(0, 1)},
                                            {Vec2(W, 0), tint, Vec2(1, 0)}, {Vec2(0, 0), tint, Vec2(0, 0)}};
                std::vector<uint32_t> pixels = under;
                const PixelTarget dst{pixels.data(), targetWidth, targetWidth, H};
                ASSERT_TRUE(rasterQuad(dst, clip, texture, v.data(), blend));
                const uint32_t tints[3] = {tint.b, tint.g, tint.r};
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < targetWidth; ++x) {
                        const uint32_t texel = x < W ? texels[y * W + x] : 0, below = under[y * targetWidth + x];
                        const uint32_t a = mul(texel >> 24, tint.a);
                        uint32_t expected = below & 0xFF000000u;
                        for (int channel = 0; channel < 3; ++channel) {
                            const int shift = 8 * channel;
                            const uint32_t c = mul((texel >> shift) & 255, tints[channel]), d = (below >> shift) & 255;
                            const uint32_t out = blend == BlendMode::Additive ? std::min(255u, d + mul(c, a))
                                                                              : mul(c, a) + mul(d, 255 - a);
                            expected |= out << shift;
                        }
                        if (x >= W) expected = below;
                        ASSERT_EQ(pixels[y * targetWidth + x], expected)
                            << "pixel " << x << "," << y << " of a target " << targetWidth << " wide, blend "
                            << static_cast<int>(blend) << " tint " << int(tint.r) << "," << int(tint.g) << ","
                            << int(tint.b) << "," << int(tint.a);
                    }
            }
        }
    }
}

// A picture with random colours in its see-through texels (as pictures
// have), filled where `filled` says: its RGBA bytes and its texels.
struct TestPicture {
    int width, height;
    std::vector<uint8_t> rgba;
    std::vector<uint32_t> texels;
};
TestPicture sparsePicture(int width, int height, const std::function<bool(int, int)>& filled) {
    TestPicture p{width, height, std::vector<uint8_t>(width * height * 4), std::vector<uint32_t>(width * height)};
    std::mt19937 random(11);
    for (int i = 0; i < width * height; ++i) {
        const uint32_t r = random() & 255, g = random() & 255, b = random() & 255;
        const uint32_t a = filled(i % width, i / width) ? 1 + random() % 255 : 0;
        p.rgba[i * 4] = static_cast<uint8_t>(r), p.rgba[i * 4 + 1] = static_cast<uint8_t>(g);
        p.rgba[i * 4 + 2] = static_cast<uint8_t>(b), p.rgba[i * 4 + 3] = static_cast<uint8_t>(a);
        p.texels[i] = a << 24 | r << 16 | g << 8 | b;
    }
    return p;
}

// Turned, upright, mirrored, scaled and clipped, quads of the picture must
// draw exactly what they draw without its maps.
void expectMapsChangeNoPixel(const TestPicture& picture, const SeeThroughMaps& maps) {
    const int W = picture.width, H = picture.height;
    const PixelTarget texture{const_cast<uint32_t*>(picture.texels.data()), W, W, H};
    constexpr int S = 90;
    const int clips[2][4] = {{0, 0, S, S}, {13, 21, 61, 70}};
    for (float degrees : {0.0f, 17.0f, 90.0f, 180.0f, 200.0f, 333.0f}) {
        for (float scale : {0.15f, 0.6f, 1.0f, 1.7f, 3.1f}) {
            const float rad = degrees * 3.14159265f / 180.0f, c = std::cos(rad) * scale, s = std::sin(rad) * scale;
            auto at = [&](float u, float v) { return Vec2(45 + c * (u - W / 2.0f) - s * (v - H / 2.0f),
                                                          45 + s * (u - W / 2.0f) + c * (v - H / 2.0f)); };
            const Color4B tint(250, 200, 100, 220);
            const std::vector<Vertex> v{{at(0, H), tint, Vec2(0, 1)}, {at(W, H), tint, Vec2(1, 1)},
                                        {at(W, 0), tint, Vec2(1, 0)}, {at(0, H), tint, Vec2(0, 1)},
                                        {at(W, 0), tint, Vec2(1, 0)}, {at(0, 0), tint, Vec2(0, 0)}};
            for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
                for (const auto& clip : clips) {
                    std::vector<uint32_t> without(S * S, 0xFF405060u), with = without;
                    const PixelTarget a{without.data(), S, S, S}, b{with.data(), S, S, S};
                    ASSERT_TRUE(rasterQuad(a, clip, texture, v.data(), blend));
                    ASSERT_TRUE(rasterQuad(b, clip, texture, v.data(), blend, &maps));
                    EXPECT_EQ(with, without) << W << " x " << H << " picture, " << degrees << " degrees, scale "
                                             << scale << ", blend " << static_cast<int>(blend) << ", clip " << clip[0];
                }
            }
        }
    }
}

// A sparse picture's maps let quads pass over its empty blocks and the empty
// ends of its rows.
TEST(SdlQuadRaster, SkippingWhatIsSeeThroughChangesNoPixel) {
    constexpr int W = 43, H = 29;
    // A few filled texels sit on block edges and corners.
    const TestPicture small = sparsePicture(W, H, [](int x, int y) {
        return (x == 7 && y == 8) || (x == 8 && y == 7) || (x == 42 && y == 28) || (x == 0 && y == 0) ||
               (x >= 20 && x < 23 && y >= 10 && y < 20);
    });
    const SeeThroughMaps maps = findSeeThrough(small.rgba.data(), W, H);
    const std::vector<uint16_t>& blocks = maps.blockTiles;
    ASSERT_EQ(blocks.size(), 6u * 4u);
    EXPECT_NE(blocks[0], 0) << "texel 0,0";
    EXPECT_NE(blocks[1 * 6 + 0], 0) << "texel 7,8";
    EXPECT_NE(blocks[0 * 6 + 1], 0) << "texel 8,7";
    EXPECT_NE(blocks[3 * 6 + 5], 0) << "texel 42,28, in the last, partial block";
    EXPECT_EQ(blocks[1 * 6 + 1], 0);
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), 0), 24 - 6) << "those four and blocks 2,1 and 2,2 filled";
    ASSERT_EQ(maps.tiles.size(), 7u * 64u) << "the six filled blocks after the empty blocks' one";
    EXPECT_TRUE(std::all_of(maps.tiles.begin(), maps.tiles.begin() + 64, [](uint32_t t) { return t == 0; }));
    // Texel 42,28 sits at 2,4 in its block, in the texture's layout.
    EXPECT_EQ(maps.tiles[blocks[3 * 6 + 5] * 64 + 4 * 8 + 2], small.texels[28 * W + 42]);
    ASSERT_EQ(maps.rowSpans.size(), 2u * H);
    EXPECT_EQ(maps.rowSpans[0], 0);
    EXPECT_EQ(maps.rowSpans[1], 1) << "row 0 shows texel 0 only";
    EXPECT_EQ(maps.rowSpans[7 * 2], 8);
    EXPECT_EQ(maps.rowSpans[10 * 2], 20);
    EXPECT_EQ(maps.rowSpans[10 * 2 + 1], 23);
    EXPECT_EQ(maps.rowSpans[2 * 2], maps.rowSpans[2 * 2 + 1]) << "row 2 shows nothing";
    expectMapsChangeNoPixel(small, maps);

    // Mostly empty, with a thin slanted line and single texels, crossed by
    // rows at every scale.
    const TestPicture wide = sparsePicture(150, 90, [](int x, int y) {
        return (x == 75 && y == 45) || (x == 3 && y == 3) || (x == 146 && y == 5) ||
               (x >= 20 && x < 60 && y == 80 - (x - 20) / 2);
    });
    const SeeThroughMaps wideMaps = findSeeThrough(wide.rgba.data(), 150, 90);
    ASSERT_FALSE(wideMaps.blockTiles.empty());
    expectMapsChangeNoPixel(wide, wideMaps);
}

}  // namespace

namespace {

// A window on SDL's dummy video driver: the software renderer draws into the
// window's own surface and sends only the changed rectangles; what it holds
// must equal full frames drawn off screen.
TEST_F(RendererPathsTest, AWindowGetsTheSameFramesAsAFullRedraw) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("paths", 0, 0, 240, 160, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        std::unique_ptr<SdlRenderer> onWindow = SdlRenderer::createForWindow(window, false);
        ASSERT_NE(onWindow, nullptr);
        EXPECT_EQ(onWindow->driverName(), "software");
        open(240, 160);
        renderer->setRedrawShortcuts(false);
        scene->addChild(LayerColor::create(Color4B(30, 40, 90, 255), 240, 160), -1);
        add(Texture2D::createWithImage(pattern(240, 160, 255)), 120, 80);
        Sprite* turning = add(Texture2D::createWithImage(pattern(20, 12, 200)), 60, 50);
        Sprite* moving = add(Texture2D::createWithImage(pattern(16, 16, 140)), 180, 120);
        moving->setBlendMode(BlendMode::Additive);
        Director& director = Director::getInstance();
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            turning->setRotation(15.0f * i);
            if (i % 2) moving->setPosition(180.0f - 7 * i, 120);
            director.setRenderer(onWindow.get());
            const Image windowed = frame();
            director.setRenderer(renderer.get());
            const Image full = frame();
            EXPECT_EQ(compare(windowed, full).max, 0);
        }
        EXPECT_GT(onWindow->stats().damagedFrames + onWindow->stats().skippedFrames, 0u);
        EXPECT_GT(onWindow->stats().directQuads, 0u);
        EXPECT_GT(onWindow->stats().cachedFrames, 0u) << "the window's lower layers were never kept";
        director.setRenderer(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace {

// The kept pixels of the lower layers must never show a stale picture:
// while a sparkle on top moves every frame, each change to the kept draws
// (moved, recoloured, hidden, new pixels, a new picture, a draw added among
// them) and a new size give exactly the pixels of a full redraw.
TEST_F(RendererPathsTest, KeptLowerLayersNeverShowAStalePicture) {
    open(200, 150);
    std::unique_ptr<SdlRenderer> full = SdlRenderer::createSoftware(200, 150);
    ASSERT_NE(full, nullptr);
    full->setRedrawShortcuts(false);
    scene->addChild(LayerColor::create(Color4B(10, 90, 30, 255), 200, 150), -1);
    Texture2D* backdrop = Texture2D::createWithImage(pattern(200, 150, 255));
    Sprite* background = add(backdrop, 100, 75);
    Texture2D* ball = Texture2D::createWithImage(pattern(16, 16, 160));
    Sprite* board = add(ball, 70, 80);
    Sprite* launcher = add(ball, 120, 40);
    launcher->setRotation(25);
    Sprite* sparkle = Sprite::createWithTexture(ball);
    scene->addChild(sparkle, 10);

    Director& director = Director::getInstance();
    int tick = 0;
    // One frame through both renderers, the sparkle moved first.
    auto frameBoth = [&](const std::string& what) {
        ++tick;
        sparkle->setPosition(30.0f + 9 * (tick % 7), 30.0f + 4 * (tick % 5));
        sparkle->setRotation(13.0f * (tick % 11));
        director.setRenderer(full.get());
        const Image reference = frame();
        director.setRenderer(renderer.get());
        const Image shortcut = frame();
        EXPECT_EQ(compare(shortcut, reference).max, 0) << what << ", frame " << tick;
    };
    // Frames until the lower layers are kept (the cache must come back after
    // each change; it waits longer after changes that come soon).
    auto settle = [&](const std::string& what) {
        for (int i = 0; i < 2 * SdlRenderer::kMaxSettle && renderer->cachedLayerDraws() == 0; ++i) frameBoth(what);
        ASSERT_GT(renderer->cachedLayerDraws(), 0u) << "never kept, before: " << what;
    };
    Texture2D* other = Texture2D::createWithImage(pattern(24, 10, 255));
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a kept sprite moved", [&] { board->setPosition(75, 84); }},
        {"a kept sprite recoloured", [&] { board->setColor(Color3B(255, 100, 40)); }},
        {"a kept picture turned", [&] { launcher->setRotation(50); }},
        {"a kept layer seen through", [&] { background->setOpacity(120); }},
        {"a kept picture's pixels changed", [&] { backdrop->updateImage(pattern(200, 150, 200)); }},
        {"a kept sprite given another picture", [&] { board->setTexture(other); }},
        {"a draw added among the kept", [&] { add(other, 150, 110); }},
        {"a kept sprite hidden", [&] { launcher->setVisible(false); }},
        {"a new size",
         [&] {
             // Not 1 : 1 any more: every picture is scaled.
             ASSERT_TRUE(renderer->resizeSoftware(180, 160));
             ASSERT_TRUE(full->resizeSoftware(180, 160));
             director.setFrameSize(Size(180, 160));
         }},
        {"the sparkle gone", [&] { sparkle->setVisible(false); }},
    };
    for (const auto& change : changes) {
        settle(change.first);
        const uint64_t cachedBefore = renderer->stats().cachedFrames;
        frameBoth("just before: " + change.first);
        EXPECT_GT(renderer->stats().cachedFrames, cachedBefore) << "the kept layers were not used";
        change.second();
        for (int i = 0; i < 4; ++i) frameBoth(change.first);
    }
    // The last change leaves nothing moving: frames are skipped, still right.
    EXPECT_GT(renderer->stats().skippedFrames, 0u);
    director.setRenderer(nullptr);
}

}  // namespace

#if defined(TESSARINE_X11_SHM)
namespace {

// An X server of the test's own (Xvfb), stopped with the test; DISPLAY and
// SDL's video driver point at it meanwhile.
class OwnXServer {
public:
    OwnXServer() : display_(getenv("DISPLAY")), driver_(getenv("SDL_VIDEODRIVER")) {
        const char* xvfb = "/usr/bin/Xvfb";
        int ready[2];
        if (access(xvfb, X_OK) != 0 || pipe(ready) != 0) return;
        // Xvfb picks a free display itself and writes its number to the pipe.
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1), dup2(null, 2);
            const std::string fd = std::to_string(ready[1]);
            execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&wait, 1, 5000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty() || c != '\n') {
            stop();
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~OwnXServer() {
        stop();
        restore("DISPLAY", display_);
        restore("SDL_VIDEODRIVER", driver_);
    }
    bool running() const { return pid_ > 0; }

private:
    struct Saved {
        explicit Saved(const char* value) : set(value != nullptr), value(value ? value : "") {}
        bool set;
        std::string value;
    };
    static void restore(const char* name, const Saved& saved) {
        if (saved.set) setenv(name, saved.value.c_str(), 1);
        else unsetenv(name);
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    Saved display_, driver_;
    pid_t pid_ = -1;
};

// What X shows in the window, as an opaque RGBA image.
Image shownInWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Image out;
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return out;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!shown) return out;
    out.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(shown, x, y);
            uint8_t* rgba = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
            rgba[0] = static_cast<uint8_t>(p >> 16), rgba[1] = static_cast<uint8_t>(p >> 8);
            rgba[2] = static_cast<uint8_t>(p), rgba[3] = 255;
        }
    XDestroyImage(shown);
    return out;
}

// On X the software renderer draws into shared memory and presents without
// waiting: what X shows must be the full frame drawn off screen, frame after
// frame, its completions handed back through SDL's events, and after the
// window is resized (a new frame, the pictures' uploads moved over).
TEST_F(RendererPathsTest, AWindowOnXShowsTheSameFramesThroughSharedMemory) {
    OwnXServer server;
    if (!server.running()) GTEST_SKIP() << "no Xvfb to show a window on";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("shared", 0, 0, 240, 160, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    {
        std::unique_ptr<SdlRenderer> onWindow = SdlRenderer::createForWindow(window, false);
        ASSERT_NE(onWindow, nullptr);
        ASSERT_TRUE(onWindow->presentsThroughSharedMemory());
        open(240, 160);
        renderer->setRedrawShortcuts(false);
        scene->addChild(LayerColor::create(Color4B(30, 40, 90, 255), 240, 160), -1);
        add(Texture2D::createWithImage(pattern(120, 100, 255)), 120, 80);
        Sprite* turning = add(Texture2D::createWithImage(pattern(20, 12, 200)), 60, 50);
        Director& director = Director::getInstance();
        auto pumpEvents = [&] {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_SYSWMEVENT && event.syswm.msg) onWindow->noteWindowSystemEvent(*event.syswm.msg);
        };
        auto sameFrames = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                SCOPED_TRACE("frame " + std::to_string(i));
                turning->setRotation(turning->getRotation() + 15.0f);
                pumpEvents();
                director.setRenderer(onWindow.get());
                frame();
                director.setRenderer(renderer.get());
                const Image full = frame();
                const Image shown = shownInWindow(window);
                ASSERT_EQ(shown.width, full.width);
                ASSERT_EQ(shown.height, full.height);
                EXPECT_EQ(compare(shown, full).max, 0);
            }
        };
        sameFrames(6);
        EXPECT_GT(onWindow->stats().damagedFrames, 0u) << "only the turning picture's rectangle was sent";

        SDL_SetWindowSize(window, 180, 200);
        int w = 0, h = 0;
        for (int i = 0; i < 100 && (w != 180 || h != 200); ++i) {
            pumpEvents();
            SDL_GetWindowSizeInPixels(window, &w, &h);
            SDL_Delay(20);
        }
        ASSERT_EQ(w, 180);
        ASSERT_EQ(h, 200);
        const std::size_t uploads = onWindow->uploadedTextureCount();
        onWindow->followWindowSize();
        EXPECT_EQ(onWindow->width(), 180);
        EXPECT_EQ(onWindow->height(), 200);
        EXPECT_EQ(onWindow->uploadedTextureCount(), uploads) << "the uploads were not moved to the new frame";
        ASSERT_TRUE(renderer->resizeSoftware(180, 200));
        director.setFrameSize(Size(180, 200));
        sameFrames(3);
        director.setRenderer(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
#endif
