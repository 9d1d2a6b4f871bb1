/*
 * Shows the platform's quit question and its notices as CommonSure popups on the running scene. No
 * pointer to an open popup is kept: each is looked up by its node name among the scene's direct
 * children, so the name set before addChild is what a later call relies on.
 */
#include "game/ui/InGameDialogs.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/ui/CommonSure.h"

#include <memory>

namespace {

engine::Scene* runningScene() { return engine::Director::getInstance().getRunningScene(); }

}  // namespace

void InGameDialogs::install() { PlatformDialogs::install(std::make_unique<InGameDialogs>()); }

bool InGameDialogs::askQuit() {
    engine::Scene* scene = runningScene();
    if (!scene) return false;
    // Asked again while open (the back key once more): that answers no.
    if (auto* open = dynamic_cast<CommonSure*>(scene->getChildByName(kQuitName))) {
        // Ended with no sender stands in for a finished tap on the no button.
        open->onNo(nullptr, engine::ui::TouchEventType::Ended);
        return true;
    }
    CommonSure* popup = CommonSure::create();
    if (!popup) return false;
    popup->InitQuestion(kQuitQuestion);
    // The callback captures nothing, so it depends on neither this object nor the popup.
    popup->RegisterSureCallBack([](engine::Ref*, engine::ui::TouchEventType) { quitGame(); });
    popup->setName(kQuitName);
    scene->addChild(popup, kZOrder);
    return true;
}

bool InGameDialogs::showNotice(const std::string& text) {
    engine::Scene* scene = runningScene();
    if (!scene) return false;
    // Removed before the new one is added, so two notices never share the name.
    if (engine::Node* open = scene->getChildByName(kNoticeName)) open->removeFromParent();
    CommonSure* popup = CommonSure::create();
    if (!popup) return false;
    popup->InitNotice(text);
    popup->setName(kNoticeName);
    scene->addChild(popup, kZOrder);
    return true;
}

void InGameDialogs::quitGame() {
    // Leaving ends the process without a trip to the background: save as
    // that trip would.
    if (engine::Application* app = engine::Application::getInstance()) app->enterBackground();
    engine::logInfo("quit: the player chose to quit; the game is saved");
    engine::Director::getInstance().end();
}
