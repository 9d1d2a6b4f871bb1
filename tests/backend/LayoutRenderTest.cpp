// A small layout read from text and drawn by the real SDL software renderer:
// panel colours, pictures, a loading bar's share, a disabled button's grey,
// and a clipping panel cutting its child off at the panel's edge.
#include "engine/backend/SdlRenderer.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

void addPicture(const std::string& name, int w, int h, Color4B c) {
    Image image = Image::filled(w, h, c.r, c.g, c.b, c.a);
    TextureCache::getInstance().addTexture(name, Texture2D::createWithImage(std::move(image), name));
}

// Design units are 2 pixels each, so edges fall between whole pixels cleanly.
const char* const kLayout = R"({
  "designWidth": 200, "designHeight": 100,
  "root": {"type": "Layout", "name": "root", "backgroundColor": [40, 40, 40], "children": [
    {"type": "Layout", "name": "panel", "x": 10, "y": 10, "width": 80, "height": 60,
     "backgroundColor": [0, 0, 255], "clipping": true, "children": [
      {"type": "ImageView", "name": "sticksOut", "image": "render-green.png", "x": 70, "y": 30}
    ]},
    {"type": "ImageView", "name": "free", "image": "render-red.png", "x": 150, "y": 80},
    {"type": "LoadingBar", "name": "bar", "image": "render-green.png", "percent": 25,
     "anchorX": 0, "anchorY": 0, "x": 110, "y": 10},
    {"type": "Button", "name": "off", "normal": "render-white.png", "x": 170, "y": 40}
  ]}
})";

class LayoutRenderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = SdlRenderer::createSoftware(400, 200);
        ASSERT_NE(renderer, nullptr);
        auto& d = Director::getInstance();
        d.setFrameSize(Size(400, 200));
        d.setDesignResolutionSize(200, 100, ResolutionPolicy::FixedHeight);
        d.setRenderer(renderer.get());
        addPicture("render-green.png", 40, 20, {0, 255, 0, 255});
        addPicture("render-red.png", 20, 20, {255, 0, 0, 255});
        addPicture("render-white.png", 20, 20, {255, 255, 255, 255});
        std::string error;
        root = LayoutReader::createFromText(kLayout, error);
        ASSERT_NE(root, nullptr) << error;
        scene->addChild(root);
    }
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        EngineTest::TearDown();
        renderer.reset();
    }
    void drawFrame() {
        Director::getInstance().drawScene();
        ASSERT_TRUE(renderer->readPixels(frame));
    }
    Color4B at(float x, float y) const {
        const Vec2 px = Director::getInstance().convertToWindow(Vec2(x, y));
        const uint8_t* p = frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    static void expectColor(Color4B got, Color4B want) {
        EXPECT_NEAR(got.r, want.r, 3);
        EXPECT_NEAR(got.g, want.g, 3);
        EXPECT_NEAR(got.b, want.b, 3);
    }

    std::unique_ptr<SdlRenderer> renderer;
    Widget* root = nullptr;
    Image frame;
};

const Color4B kBackdrop(40, 40, 40, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kRed(255, 0, 0, 255);

TEST_F(LayoutRenderTest, PanelsAndPicturesLandWhereTheLayoutSays) {
    drawFrame();
    expectColor(at(20, 20), kBlue);
    expectColor(at(5, 5), kBackdrop);
    expectColor(at(150, 80), kRed);
    expectColor(at(165, 80), kBackdrop);
    // 25 % of a 40-unit bar from x 110: up to 120.
    expectColor(at(111, 15), kGreen);
    expectColor(at(119, 15), kGreen);
    expectColor(at(121, 15), kBackdrop);
}

TEST_F(LayoutRenderTest, AClippingPanelCutsItsChildOffAtItsEdge) {
    // The picture spans panel x 50..90, the panel ends at 80 (design x 90).
    drawFrame();
    expectColor(at(85, 40), kGreen);
    expectColor(at(89, 40), kGreen);
    expectColor(at(91, 40), kBackdrop);
    expectColor(at(95, 40), kBackdrop);

    // Nothing of the child is left over for the next frame either.
    Helper::seek<Layout>(root, "panel")->setClippingEnabled(false);
    drawFrame();
    expectColor(at(95, 40), kGreen);
    expectColor(at(20, 20), kBlue);
}

TEST_F(LayoutRenderTest, NestedClipsIntersect) {
    root->removeFromParent();
    // Outer clip: design x 10..60. Inner panels reach past it.
    Layout* outer = Layout::create();
    outer->setContentSize(Size(50, 80));
    outer->setPosition(10, 10);
    outer->setClippingEnabled(true);
    Layout* wide = Layout::create();
    wide->setContentSize(Size(100, 30));  // x 10..110, y 10..40
    wide->setClippingEnabled(true);
    wide->setBackGroundColor(Color3B(0, 0, 255));
    Layout* away = Layout::create();
    away->setContentSize(Size(30, 30));
    away->setPosition(80, 45);  // x 90..120: wholly outside the outer clip
    away->setClippingEnabled(true);
    away->setBackGroundColor(Color3B(255, 0, 0));
    outer->addChild(wide);
    outer->addChild(away);
    scene->addChild(outer);
    // Drawn after the panels: nothing is left clipped behind them.
    Layout* after = Layout::create();
    after->setContentSize(Size(20, 20));
    after->setPosition(150, 70);
    after->setBackGroundColor(Color3B(0, 255, 0));
    scene->addChild(after);

    drawFrame();
    expectColor(at(30, 20), kBlue);
    expectColor(at(65, 20), {0, 0, 0, 255});
    expectColor(at(100, 60), {0, 0, 0, 255});
    expectColor(at(160, 80), kGreen);
}

TEST_F(LayoutRenderTest, ADisabledButtonWithoutADisabledPictureIsGrey) {
    drawFrame();
    expectColor(at(170, 40), {255, 255, 255, 255});
    Helper::seek<Button>(root, "off")->setEnabled(false);
    drawFrame();
    const uint8_t grey = Button::kDisabledTint.r;
    expectColor(at(170, 40), {grey, grey, grey, 255});
}

}  // namespace
