/*
 * Registers maker callbacks with the classic and story modes; a screen is built only when its
 * maker is called, not at registration.
 */
#include "game/ui/ScreenLinks.h"

#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/ClassicExits.h"
#include "game/story/StoryExits.h"
#include "game/ui/GamePauseLayer.h"
#include "game/ui/InGameDialogs.h"
#include "game/ui/MainMenuLayer.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/StoryPopupLinks.h"

void installScreenLinks() {
    ClassicExits::setTitleSceneMaker([] { return MainMenuLayer::createScene(); });
    ClassicExits::setPausePopupMaker([](BubbleClassicLayer& owner) -> engine::Node* {
        GamePauseLayer* popup = GamePauseLayer::create();
        // The popup needs the layer that asked for it; a failed create passes null on to the
        // caller.
        if (popup) popup->setOwner(&owner);
        return popup;
    });
    StoryExits::setLevelMapMaker([] { return SelectMenu::createEntry(); });
    installStoryPopupLinks();
    InGameDialogs::install();
}
