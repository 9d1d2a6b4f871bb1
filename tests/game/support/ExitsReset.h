#pragma once
// Takes the screens' links out again after a test that installed them.
#include "game/classic/ClassicExits.h"
#include "game/story/StoryExits.h"

namespace game_testing {

inline void resetClassicExits() {
    ClassicExits::setTitleSceneMaker({});
    ClassicExits::setPausePopupMaker({});
}

inline void resetStoryExits() {
    StoryExits::setLevelMapMaker({});
    StoryExits::setPausePopupMaker({});
    StoryExits::setGuideOverlayMaker({});
    StoryExits::setConfirmationMaker({});
}

}  // namespace game_testing
