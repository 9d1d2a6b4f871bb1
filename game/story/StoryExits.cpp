/*
 * Stores four replaceable makers and calls them when the story needs a level map or a popup. Each
 * setter overwrites the maker held before. Each make call first tests for an empty maker, then
 * logs an error and returns a fallback: the first scene for the map, null for the popups. Callers
 * must therefore accept a null popup and a null map pointer.
 */
#include "game/story/StoryExits.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/state/FirstScene.h"

#include <utility>

namespace {

// A function-local static is constructed on first use, so installing a maker does not depend on
// the initialisation order of source files.
StoryExits::MapMaker& mapMaker() {
    static StoryExits::MapMaker maker;
    return maker;
}

StoryExits::PopupMaker& pauseMaker() {
    static StoryExits::PopupMaker maker;
    return maker;
}

StoryExits::PopupMaker& guideMaker() {
    static StoryExits::PopupMaker maker;
    return maker;
}

StoryExits::ConfirmMaker& confirmMaker() {
    static StoryExits::ConfirmMaker maker;
    return maker;
}

}  // namespace

void StoryExits::setLevelMapMaker(MapMaker maker) { mapMaker() = std::move(maker); }
void StoryExits::setPausePopupMaker(PopupMaker maker) { pauseMaker() = std::move(maker); }
void StoryExits::setGuideOverlayMaker(PopupMaker maker) { guideMaker() = std::move(maker); }
void StoryExits::setConfirmationMaker(ConfirmMaker maker) { confirmMaker() = std::move(maker); }

LevelMapEntry StoryExits::makeLevelMap() {
    if (mapMaker()) {
        LevelMapEntry entry = mapMaker()();
        // An entry without a scene counts as a missing maker, and its map pointer is dropped too.
        if (entry.scene) return entry;
    }
    engine::logError("story: no level map is installed; going back to the first scene");
    return {FirstScene::create(), nullptr};
}

engine::Node* StoryExits::makePausePopup(BubbleStoryLayer& owner) {
    if (!pauseMaker()) {
        engine::logError("story: no pause popup is installed");
        return nullptr;
    }
    return pauseMaker()(owner);
}

engine::Node* StoryExits::makeGuideOverlay(BubbleStoryLayer& owner) {
    if (!guideMaker()) {
        engine::logError("story: no tutorial overlay is installed; the level starts at once");
        return nullptr;
    }
    return guideMaker()(owner);
}

engine::Node* StoryExits::makeConfirmation(std::function<void()> onYes, std::function<void()> onNo) {
    if (!confirmMaker()) {
        engine::logError("story: no confirmation popup is installed; the question is skipped");
        return nullptr;
    }
    return confirmMaker()(std::move(onYes), std::move(onNo));
}
