#pragma once
#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

class BubbleClassicLayer;

/// The screens the classic mode hands over to that live above it: the title
/// screen and the pause popup. Whoever builds those installs a maker once at
/// start-up. Until then the result popup's way home leads to the plain first
/// scene and the pause button saves the game but opens nothing.
class ClassicExits {
public:
    using SceneMaker = std::function<engine::Scene*()>;
    using PopupMaker = std::function<engine::Node*(BubbleClassicLayer& owner)>;

    /// Installs the title screen's scene maker (an empty one removes it).
    static void setTitleSceneMaker(SceneMaker maker);
    /// Installs the pause popup's maker (an empty one removes it).
    static void setPausePopupMaker(PopupMaker maker);

    /// A new scene holding the title screen; the first scene when no maker is installed.
    static engine::Scene* makeTitleScene();
    /// A new pause popup whose owner is `owner`, not yet added anywhere; null without a maker.
    static engine::Node* makePausePopup(BubbleClassicLayer& owner);
};
