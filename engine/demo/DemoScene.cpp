/*
 * Builds a fixed showcase scene from pictures computed at start-up and runs it as an application.
 * The helpers fill images pixel by pixel and turn them into textures, and init() places these as
 * sprites and labels, some of them tinted, nested or animated. The application sets the design
 * size before it creates the scene, because init() takes the background size and the title
 * position from the scene's size at that moment.
 */
#include "engine/demo/DemoScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextRasterizer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine {

namespace {

Texture2D* solidTexture(int size, Color4B c) {
    return Texture2D::createWithImage(Image::filled(size, size, c.r, c.g, c.b, c.a), "demo-solid");
}

// A round, shaded bubble picture.
Texture2D* bubbleTexture(int size) {
    Image image;
    image.allocate(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = image.pixel(x, y);
            if (d > 1.0f) continue;
            const float hx = dx + 0.35f, hy = dy + 0.35f;
            // The highlight sits at (-0.35, -0.35) and fades to nothing 0.625 radii away (1 /
            // 1.6). At its centre the colour reaches 255, 255, 255; outside it the base 90, 160,
            // 255 remains.
            const float light = std::max(0.0f, 1.0f - std::sqrt(hx * hx + hy * hy) * 1.6f);
            p[0] = static_cast<uint8_t>(std::min(255.0f, 90 + 165 * light));
            p[1] = static_cast<uint8_t>(std::min(255.0f, 160 + 95 * light));
            p[2] = 255;
            // Softens the rim: alpha is full up to d = 11/12 and falls to zero at 1, which is a
            // band of under three pixels for a 64-pixel bubble.
            p[3] = static_cast<uint8_t>(255 * std::min(1.0f, (1.0f - d) * 12));
        }
    return Texture2D::createWithImage(std::move(image), "demo-bubble");
}

// Digits 0-9 drawn with the text rasterizer into 30 × 40 cells, gold.
Texture2D* digitMapTexture() {
    constexpr int kCellW = 30, kCellH = 40;
    Image map;
    // One row of ten cells, 300 × 40 in all, with digit n starting at x = 30n.
    map.allocate(kCellW * 10, kCellH);
    for (int digit = 0; digit < 10; ++digit) {
        TextRequest request;
        request.text = std::string(1, static_cast<char>('0' + digit));
        request.fontSize = 34;
        request.bold = true;
        Image glyph;
        if (!rasterizeText(request, glyph)) {
            // No rasterizer: a block per digit still shows the cells.
            for (int y = 6; y < kCellH - 6; ++y)
                for (int x = 4; x < kCellW - 4; ++x) {
                    uint8_t* p = map.pixel(digit * kCellW + x, y);
                    p[0] = 255, p[1] = 200, p[2] = 40, p[3] = 255;
                }
            continue;
        }
        // Centres the glyph in its cell: a 20-pixel-wide glyph for digit 3 starts at 90 + 5 = 95.
        // A glyph larger than the cell gets a negative margin, which the bounds test below
        // handles.
        const int ox = digit * kCellW + (kCellW - glyph.width) / 2, oy = (kCellH - glyph.height) / 2;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const int tx = ox + x, ty = oy + y;
                // Clips at the cell and not just at the picture, so a wide digit cannot spill into
                // its neighbour.
                if (tx < digit * kCellW || tx >= (digit + 1) * kCellW || ty < 0 || ty >= kCellH) continue;
                const uint8_t* g = glyph.pixel(x, y);
                uint8_t* p = map.pixel(tx, ty);
                // The gold is fixed and only the glyph's alpha is taken over, so the colour the
                // rasterizer used does not matter.
                p[0] = 255, p[1] = 205, p[2] = 50, p[3] = g[3];
            }
    }
    return Texture2D::createWithImage(std::move(map), "demo-digits");
}

}  // namespace

DemoScene* DemoScene::create() { return createRef<DemoScene>(); }

bool DemoScene::init() {
    if (!Scene::init()) return false;
    setName("demo");
    const Size size = getContentSize();
    // The low order puts the background behind everything else, whatever is added later.
    addChild(LayerColor::create(Color4B(20, 24, 60, 255), size.width, size.height), -10, "background");

    Sprite* red = Sprite::createWithTexture(solidTexture(80, Color4B(230, 40, 40, 255)));
    red->setPosition(kRedX, kRedY);
    red->setRotation(45);
    red->setScale(1.5f);
    addChild(red, 0, "red");

    Sprite* green = Sprite::createWithTexture(solidTexture(100, Color4B(255, 255, 255, 255)));
    green->setPosition(kGreenX, kGreenY);
    green->setColor(Color3B(40, 200, 60));
    addChild(green, 0, "green");

    Sprite* ghost = Sprite::createWithTexture(solidTexture(120, Color4B(255, 255, 255, 255)));
    ghost->setPosition(kGhostX, kGhostY);
    ghost->setOpacity(128);
    addChild(ghost, 0, "ghost");

    // A turned parent with a scaled, turned child out along its arm.
    Node* arm = Node::create();
    arm->setPosition(kArmX, kArmY);
    arm->setRotation(30);
    addChild(arm, 0, "arm");
    Sprite* hub = Sprite::createWithTexture(solidTexture(30, Color4B(250, 250, 250, 255)));
    arm->addChild(hub, 0, "hub");
    Sprite* tip = Sprite::createWithTexture(bubbleTexture(64));
    tip->setPosition(kArmLength, 0);
    tip->setScale(1.25f, 0.75f);
    // Cancels the arm's turn of 30, so the tip sits out along the arm but is not itself turned.
    // Its x comes to 360 + 200 · cos 30°, about 533.
    tip->setRotation(-30);
    arm->addChild(tip, 0, "tip");

    // Running actions: a bobbing, spinning bubble.
    Sprite* bubble = Sprite::createWithTexture(bubbleTexture(64));
    bubble->setPosition(600, 640);
    // The two moves add up to zero, so the loop does not drift. Easing out on the way up and in on
    // the way down makes the bubble slow at the top, like a thrown ball.
    bubble->runAction(RepeatForever::create(
        Sequence::create(EaseSineOut::create(MoveBy::create(0.6, Vec2(0, 60))),
                         EaseSineIn::create(MoveBy::create(0.6, Vec2(0, -60))))));
    // A separate action, so the spin runs alongside the bobbing: cycles of 2.0 s and 1.2 s line up
    // again every 6 s.
    bubble->runAction(RepeatForever::create(RotateBy::create(2.0, 360)));
    addChild(bubble, 1, "bubble");

    // The cell size must match the one used in digitMapTexture(), and '0' names the character in
    // the first cell; '2' therefore takes the cell that starts at x = 60.
    LabelAtlas* score = LabelAtlas::create("2026", digitMapTexture(), 30, 40, '0');
    score->setPosition(60, 1160);
    score->setScale(1.5f);
    addChild(score, 2, "score");

    Label* title = Label::createWithSystemFont("Tessarine", "", 64);
    title->enableOutline(Color4B(40, 0, 60, 255), 3);
    title->setPosition(size.width * 0.5f, 1060);
    title->setTextColor(Color4B(255, 240, 200, 255));
    addChild(title, 2, "title");
    return true;
}

bool DemoApplication::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedHeight);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(DemoScene::create());
    return true;
}

void DemoApplication::applicationDidEnterBackground() { Director::getInstance().stopAnimation(); }

void DemoApplication::applicationWillEnterForeground() { Director::getInstance().startAnimation(); }

}  // namespace engine
