/*
 * Gives bubble behaviours their shared ways of acting on the game: playing an effect at the
 * owner's cell, asking for a type change, adjusting the rescue goals and sending a freed creature
 * off the board. The helpers fetch the story screen from gEnv when called and return quietly
 * without one, but gEnv itself must already be set.
 */
#include "game/bubble/BubbleProxy.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleArtFactory.h"
#include "game/bubble/StoryScreen.h"

#include <cstdlib>

namespace {
// How long the freed creature takes to run off the board, picked at random.
constexpr double kRunOffSeconds[7] = {5.0, 4.6, 5.6, 6.6, 5.2, 6.0, 5.86};
constexpr int kRescueZOrder = 15;
}  // namespace

StoryScreen* BubbleProxy::story() { return gEnv->pStoryLayer; }

void BubbleProxy::playEffectAtCell(const char* file, const char* movement, float scale) {
    StoryScreen* screen = story();
    if (!screen || !owner) return;
    screen->playArmatureEffect(file, screen->getPointByRowAndCol(owner->row, owner->col), movement, true, scale);
}

// The change is queued on the screen, so the owner keeps its present type and proxy when this
// returns. Types 0, 48 to 50 and out-of-range numbers are logged and dropped.
void BubbleProxy::queueTypeChange(int type) {
    StoryScreen* screen = story();
    if (!screen || !owner) return;
    if (!hasBubbleBehaviour(type)) {
        engine::logError("bubble change to type %d ignored: no such bubble", type);
        return;
    }
    BubbleChange2Color change;
    change.bubble = owner;
    change.newType = static_cast<BubbleType>(type);
    screen->push2ChangeColorArray(change);
}

void BubbleProxy::countRescueTarget(int delta) {
    StoryScreen* screen = story();
    if (!screen) return;
    // Both counters move by the same delta, so the difference between them survives a goal being
    // added or withdrawn.
    screen->setPendingJieJiuCount(screen->getPendingJieJiuCount() + delta);
    screen->setAllJieJiuCount(screen->getAllJieJiuCount() + delta);
}

void BubbleProxy::createJieJiuBubble() {
    StoryScreen* screen = story();
    engine::Node* board = screen ? screen->getBoardNode() : nullptr;
    if (!board || !owner) return;
    GameManage::playSoundEffect("bonus.mp3");
    const engine::Vec2 at = owner->getPosition();
    BubbleArtFactory* art = BubbleArtFactory::getInstance();

    if (engine::Node* sparkles = art ? art->createParticle("konglongchuxian.plist") : nullptr) {
        sparkles->setPosition(at);
        board->addChild(sparkles, kRescueZOrder);
    }

    // Without the animation an empty node carries the creature's timing, so
    // the goal is still counted freed at the same moment.
    engine::Node* creature = art ? art->createArmature(owner->getJieJiuArmatureType(), "Animation1", true) : nullptr;
    if (!creature) creature = engine::Node::create();
    creature->setPosition(at);
    creature->setVisible(false);
    creature->setScale(0.9f);
    board->addChild(creature, kRescueZOrder);

    // lrand48 is never negative, so the remainder is a valid index from 0 to 6.
    const double runOff = kRunOffSeconds[lrand48() % 7];
    // The steps run one after another. The creature stays hidden for 0.1 + 0.2 = 0.3 s, then
    // appears and is counted in the same callback. With a run of 5.0 s it covers 1060 units
    // downwards, fades for 0.3 s and removes itself about 5.6 s after the start.
    creature->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1), engine::CallFunc::create([] { GameManage::playSoundEffect("long3.mp3"); }),
        engine::DelayTime::create(0.2), engine::CallFunc::create([creature, screen] {
            // The creature lives on this screen's board, so the screen outlives the action.
            creature->setVisible(true);
            screen->subPendingJieJiuCount();
        }),
        engine::MoveBy::create(runOff, engine::Vec2(0, -1060)), engine::FadeOut::create(0.3),
        engine::RemoveSelf::create()));
}
