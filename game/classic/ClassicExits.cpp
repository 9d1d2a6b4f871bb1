/*
 * Keeps one replaceable maker each for the title scene and the pause popup in static storage; the
 * setters overwrite it and the make functions call it, with a fallback when it is empty.
 */
#include "game/classic/ClassicExits.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/state/FirstScene.h"

namespace {

// Built on the first call, so a maker can be installed even during static initialisation.
ClassicExits::SceneMaker& titleMaker() {
    static ClassicExits::SceneMaker maker;
    return maker;
}

ClassicExits::PopupMaker& pauseMaker() {
    static ClassicExits::PopupMaker maker;
    return maker;
}

}  // namespace

void ClassicExits::setTitleSceneMaker(SceneMaker maker) { titleMaker() = std::move(maker); }

void ClassicExits::setPausePopupMaker(PopupMaker maker) { pauseMaker() = std::move(maker); }

engine::Scene* ClassicExits::makeTitleScene() {
    // A maker that returns null leads to the first scene as well.
    if (titleMaker())
        if (engine::Scene* scene = titleMaker()()) return scene;
    engine::logError("classic: no title screen is installed; going back to the first scene");
    return FirstScene::create();
}

engine::Node* ClassicExits::makePausePopup(BubbleClassicLayer& owner) {
    if (!pauseMaker()) {
        engine::logError("classic: no pause popup is installed; the game was saved and goes on");
        return nullptr;
    }
    return pauseMaker()(owner);
}
