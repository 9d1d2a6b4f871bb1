/*
 * Registers three makers with StoryExits, each building a new popup on every call and wiring it to
 * the story layer or callbacks it is given. The makers return the popup without adding it to a
 * scene, or null when it can't be created.
 */
#include "game/ui/StoryPopupLinks.h"

#include "game/story/StoryExits.h"
#include "game/ui/CommonSure.h"
#include "game/ui/GameGuideLayer.h"
#include "game/ui/GamePauseLayer.h"

#include <utility>

void installStoryPopupLinks() {
    StoryExits::setPausePopupMaker([](BubbleStoryLayer& owner) -> engine::Node* {
        GamePauseLayer* popup = GamePauseLayer::create();
        if (popup) {
            popup->setStoryOwner(&owner);
            popup->setStoryMode(true);
        }
        return popup;
    });
    StoryExits::setGuideOverlayMaker([](BubbleStoryLayer& owner) -> engine::Node* {
        GameGuideLayer* card = GameGuideLayer::create();
        if (card) card->setOwner(&owner);
        return card;
    });
    StoryExits::setConfirmationMaker([](std::function<void()> onYes, std::function<void()> onNo) -> engine::Node* {
        CommonSure* popup = CommonSure::create();
        if (!popup) return nullptr;
        popup->InitMenu(0);
        // An empty std::function throws when called, so a missing answer gets no callback at all.
        if (onYes)
            popup->RegisterSureCallBack([yes = std::move(onYes)](engine::Ref*, engine::ui::TouchEventType) { yes(); });
        if (onNo)
            popup->RegisterCancelCallBack([no = std::move(onNo)](engine::Ref*, engine::ui::TouchEventType) { no(); });
        return popup;
    });
}
