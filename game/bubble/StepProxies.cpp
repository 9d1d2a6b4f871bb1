/*
 * Gives bubbles behaviour that advances once per shot. Placing a bubble runs `postInit`, which
 * registers its proxy with the story screen; the screen then calls `OnStep` until the proxy
 * unregisters. The countdown queues its own bubble for crushing at zero, while the germ asks the
 * screen for a neighbour on each step.
 */
#include "game/bubble/StepProxies.h"

#include "engine/scene/LabelAtlas.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleArtFactory.h"
#include "game/bubble/BubbleEvent.h"
#include "game/bubble/StoryScreen.h"

#include <string>

BubbleProxy_StepListener::~BubbleProxy_StepListener() { unregisterFromSteps(); }

void BubbleProxy_StepListener::processBubbleEvent(BubbleEvent& event) {
    if (event.kind == BubbleEvent::kPopped || event.kind == BubbleEvent::kFell) unregisterFromSteps();
}

void BubbleProxy_StepListener::onSetNewType() { unregisterFromSteps(); }

void BubbleProxy_StepListener::registerForSteps() {
    StoryScreen* screen = story();
    // Outside a story level `registeredWith_` stays null, which makes a later unregister harmless.
    if (!screen) return;
    screen->AddStepChangeListener(this);
    registeredWith_ = screen;
}

// Only while the screen it registered with is still the running story screen:
// a screen that has gone took its listener list with it.
void BubbleProxy_StepListener::unregisterFromSteps() {
    if (registeredWith_ && registeredWith_ == story()) registeredWith_->RemoveStepChangeListener(this);
    registeredWith_ = nullptr;
}

void BubbleProxy_DaoJiShi::postInit() {
    const engine::Vec2 centre(owner->getContentSize().width / 2, owner->getContentSize().height / 2);
    BubbleArtFactory* art = BubbleArtFactory::getInstance();
    // The clock may be null, so each later use checks it.
    clock = art ? art->createArmature("daoju_naozhong", "Animation1", true) : nullptr;
    if (clock) {
        clock->setPosition(centre);
        clock->setVisible(false);
        owner->addChild(clock, 1);
    }
    label = engine::LabelAtlas::create(std::to_string(count), "shuzi_nz_22032.png", 22, 32, '0');
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(centre);
    owner->addChild(label, 2);
    registerForSteps();
}

void BubbleProxy_DaoJiShi::OnStep() {
    // Stops when taken by a blast or fall, and after it has run out.
    if (owner->isRemoving || count <= 0) return;
    // From a start of 3, the shots show 2 with the clock, then 1 with the clock, and the third
    // queues the crush.
    --count;
    if (count == 0) {
        StoryScreen* screen = story();
        if (!screen) return;
        playEffectAtCell("daoju_siwang", "daojusiwang");
        // Holds back shooting while the death effect plays; the bubble itself is only queued here,
        // not removed.
        screen->setEffectPending(true);
        screen->push2PendingCrushArray(owner);
        return;
    }
    // Zero has already returned above, so the label is not changed to 0.
    if (label) label->setString(std::to_string(count));
    if (count <= 2 && clock) clock->setVisible(true);
}

void BubbleProxy_FenLie::postInit() { registerForSteps(); }

void BubbleProxy_FenLie::OnStep() {
    // A bubble already being removed must not spawn another.
    if (owner->isRemoving) return;
    StoryScreen* screen = story();
    if (!screen) return;
    playEffectAtCell("daoju_xijun", "Animation1");
    screen->spawnBubbleAround(owner);
}
