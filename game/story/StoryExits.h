#pragma once
#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

class BubbleStoryLayer;

/// What the story screens ask of the level map they go back to. The level map
/// (game/ui) implements it; the story popups configure a new map through it
/// before the map's scene is shown.
class LevelMapScreen {
public:
    virtual ~LevelMapScreen() = default;
    /// One heart back at once (both arguments are ignored by the map).
    virtual void rewardEnergy(int count, bool fromLevelButton) = 0;
    /// A coin reward that flies to the coin counter; from the level's button when
    /// `fromLevelButton`, otherwise from the centre of the screen.
    virtual void rewardCoin(int count, bool fromLevelButton) = 0;
    /// Walk the marker to the next level and open its popup once the rewards have landed.
    virtual void setPendingNextLevel(bool pending) = 0;
    /// Reopen the level-start popup of the level just played.
    virtual void pendingRestart() = 0;
};

/// A new level map: its scene (not yet running) and the map inside it.
struct LevelMapEntry {
    engine::Scene* scene = nullptr;
    LevelMapScreen* map = nullptr;
};

/// The screens the story mode opens that live above it (the level map, the
/// pause popup, the tutorial overlay, the confirmation popup). The menus
/// install a maker for each once at start-up; until then the story falls back
/// to what keeps a player safe (the first scene, no popup).
class StoryExits {
public:
    using MapMaker = std::function<LevelMapEntry()>;
    using PopupMaker = std::function<engine::Node*(BubbleStoryLayer& owner)>;
    using ConfirmMaker = std::function<engine::Node*(std::function<void()> onYes, std::function<void()> onNo)>;

    static void setLevelMapMaker(MapMaker maker);
    static void setPausePopupMaker(PopupMaker maker);
    static void setGuideOverlayMaker(PopupMaker maker);
    static void setConfirmationMaker(ConfirmMaker maker);

    /// A new level map; without a maker, the first scene and no map.
    static LevelMapEntry makeLevelMap();
    /// A new story pause popup owned by `owner`, not yet added; null without a maker.
    static engine::Node* makePausePopup(BubbleStoryLayer& owner);
    /// A new tutorial overlay owned by `owner` (it calls `preReadyGo()` when dismissed); null without a maker.
    static engine::Node* makeGuideOverlay(BubbleStoryLayer& owner);
    /// A new yes/no popup (closing counts as "no"), not yet added; null without a maker.
    static engine::Node* makeConfirmation(std::function<void()> onYes, std::function<void()> onNo);
};
