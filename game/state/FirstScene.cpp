/*
 * Builds a plain scene from a coloured background and a centred title. init creates the two
 * children and gives them names; onVisibleSizeChanged finds them by name and places them, both at
 * the end of init and on later size changes.
 */
#include "game/state/FirstScene.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"

FirstScene* FirstScene::create() { return engine::createRef<FirstScene>(); }

bool FirstScene::init() {
    if (!Scene::init()) return false;
    setName(kName);
    auto* background = engine::LayerColor::create(engine::Color4B(kRed, kGreen, kBlue, 255));
    background->setName("background");
    addChild(background, -10);

    auto* title = engine::Label::createWithSystemFont("Tessarine", "", 72);
    title->setName("title");
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setTextColor(engine::Color4B(255, 240, 200, 255));
    addChild(title, 0);
    onVisibleSizeChanged(engine::Director::getInstance().getVisibleSize());
    return true;
}

void FirstScene::onVisibleSizeChanged(const engine::Size& visible) {
    Scene::onVisibleSizeChanged(visible);
    const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
    // The null checks let this run before init has added the children.
    if (engine::Node* background = getChildByName("background")) {
        background->setPosition(origin);
        background->setContentSize(visible);
    }
    // With the origin at 0,0 and a visible size of 640 x 1136, the title is centred on 320, 681.6.
    if (engine::Node* title = getChildByName("title"))
        title->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.6f);
}
