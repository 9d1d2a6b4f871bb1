#include "game/state/FirstScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"

FirstScene* FirstScene::create() { return engine::createRef<FirstScene>(); }

bool FirstScene::init() {
    if (!Scene::init()) return false;
    setName(kName);
    engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();

    auto* background =
        engine::LayerColor::create(engine::Color4B(kRed, kGreen, kBlue, 255), visible.width, visible.height);
    background->setPosition(origin);
    background->setName("background");
    addChild(background, -10);

    auto* title = engine::Label::createWithSystemFont("Tessarine", "", 72);
    title->setName("title");
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setTextColor(engine::Color4B(255, 240, 200, 255));
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.6f);
    addChild(title, 0);
    return true;
}
