// Effects of the story screen: one-shot skeletal animations and what their
// ends mean, the ready-go sequence, and the poison and bonus flights.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "game/bubble/Bubble.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/Some_Trail.h"
#include "game/story/StoryArt.h"

using engine::Vec2;

namespace {

constexpr int kEffectZOrder = 31;
constexpr int kReadyGoZOrder = 200;
constexpr int kSparkleZOrder = 2000;
constexpr float kReadyGoY = 453.0f;

}  // namespace

// The end of the movement reaches animationEvent, where game state may depend on it. A null file
// or movement name returns without such an end. With onBoard the position is in the board node's
// space and the effect scrolls along.
void BubbleStoryLayer::playArmatureEffect(const char* animationFile, const Vec2& position, const char* movement,
                                          bool onBoard, float scale) {
    if (!animationFile || !movement) return;
    // Without its animation the effect still ends, so whatever waits for it goes on.
    auto endNow = [this, name = std::string(movement)] {
        runLater(0.0f, [this, name] {
            animationEvent(nullptr, static_cast<int>(engine::MovementEventType::Complete), name);
        });
    };
    engine::Armature* effect = StoryArt::createArmature(animationFile);
    if (!effect) {
        endNow();
        return;
    }
    effect->getAnimation()->play(movement);
    // Reading the movement back shows whether the animation really has it. If not, no end would
    // ever come from the armature, so one is supplied, and the effect is never added to the scene.
    if (effect->getAnimation()->getCurrentMovementID() != movement) {
        endNow();
        return;
    }
    effect->setPosition(position);
    effect->setScale(scale);
    effect->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& name) {
            animationEvent(armature, static_cast<int>(type), name);
        });
    if (onBoard) boardNode_->addChild(effect, kEffectZOrder);
    else addChild(effect, kEffectZOrder);
}

// The movement's name alone decides what its end means, so a name must keep its meaning across all
// animation files. Ends with other names change nothing and leave their node in the scene. The
// armature is null when the end was supplied without an animation.
void BubbleStoryLayer::animationEvent(engine::Armature* armature, int movementType, const std::string& movement) {
    if (movementType != static_cast<int>(engine::MovementEventType::Complete)) return;
    // The node leaves through an action: it must not free itself inside its own update.
    auto remove = [armature] {
        if (armature) armature->runAction(engine::RemoveSelf::create());
    };
    if (movement == "Animation1" || movement == "circleanim" || movement == "leftanim" || movement == "rightanim") {
        remove();
    } else if (movement == "bingdu_sub3") {
        remove();
        // The count changes while poisonPending_ still blocks shooting; only then is the block
        // lifted.
        addLeftBubbleCount(-3);
        poisonPending_ = false;
    } else if (movement == "bingdu_add3") {
        remove();
        addLeftBubbleCount(3);
        bonusPending_ = false;
    } else if (movement == "goanim") {
        remove();
        // In the opening sequence this is what lets the player shoot, so the end of "goanim" must
        // arrive even when its armature is missing.
        canShoot_ = true;
    } else if (movement == "daojusiwang") {
        effectPending_ = false;
        remove();
        // Taking away the whole count asks for zero whatever is left: with 7 shots the change is
        // -7.
        addLeftBubbleCount(-leftBubbleCount_);
    } else if (movement == "daojuheidong") {
        effectPending_ = false;
        remove();
    }
}

// Runs the sparkle at once and the ready-go animation 0.3 s later. Shooting is opened by the end
// of "goanim", not by a timer here.
void BubbleStoryLayer::preReadyGo() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    if (engine::Node* sparkle = StoryArt::createParticle("readygoxingxingheng2.plist", true)) {
        sparkle->setPosition(visible.width, kReadyGoY);
        addChild(sparkle, kSparkleZOrder);
    }
    // The size is captured by value because the lambda runs after this method has returned.
    runLater(0.3f, [this, visible] {
        StoryArt::playDirect("ready.mp3");
        engine::Armature* go = StoryArt::createArmature("readygo");
        if (!go) {
            // Without the armature the end is reported directly, otherwise the launcher would stay
            // locked.
            animationEvent(nullptr, static_cast<int>(engine::MovementEventType::Complete), "goanim");
            return;
        }
        go->setPosition(visible.width / 2, kReadyGoY);
        go->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType type, const std::string& name) {
                animationEvent(armature, static_cast<int>(type), name);
            });
        // The animation's own frames time the bursts and the "go" sound, so they follow its speed;
        // the event names must match those in the animation data.
        go->getAnimation()->setFrameEventCallFunc([this, visible](engine::Bone*, const std::string& event, int, int) {
            if (event == "bofangreadygoand2") {
                for (const char* file : {"readygo.plist", "readygo2.plist"})
                    if (engine::Node* burst = StoryArt::createParticle(file, true)) {
                        burst->setPosition(visible.width / 2, kReadyGoY);
                        addChild(burst, kSparkleZOrder);
                    }
            } else if (event == "playgo") {
                StoryArt::playDirect("go.mp3");
            }
        });
        // Started only after both callbacks are set, so no early frame event is missed.
        go->getAnimation()->play("goanim");
        addChild(go, kReadyGoZOrder);
    });
}

// A poison flight blocks shooting only when its loss of 3 could use up the shots: with 3 left
// nothing would remain, with 4 one does and play goes on. The flags are cleared by the ends of
// "bingdu_sub3" and "bingdu_add3" in animationEvent.
void BubbleStoryLayer::flySomeEffect(Bubble* bubble, bool bonus) {
    if (!bubble) return;
    if (bonus) bonusPending_ = true;
    else if (leftBubbleCount_ <= 3) poisonPending_ = true;
    // The bubble's origin goes through world space into the layer's space, so a scrolled board
    // does not shift the start of the flight.
    Some_Trail::launch(this, bonus, convertToNodeSpace(bubble->convertToWorldSpaceAR(Vec2())), stepCounterPos_);
}
