/*
 * Flies a particle effect to a target and plays a closing effect there. launch() builds the trail,
 * hangs the effect node on the owner and runs one action sequence on it, whose last step calls
 * arrive(). The callback in that sequence holds the shared pointer once launch() returns, so the
 * trail lives no longer than its action.
 */
#include "game/story/Some_Trail.h"

#include "engine/actions/Actions.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/StoryArt.h"
#include "game/story/StoryRules.h"

#include <memory>

namespace {

constexpr int kTrailZOrder = 2000;

}  // namespace

Some_Trail::Some_Trail(BubbleStoryLayer* owner, bool bonus, engine::Vec2 start, engine::Vec2 target, float delay)
    : owner_(owner), target_(target), start_(start), delay_(delay), bonus_(bonus) {}

Some_Trail::~Some_Trail() = default;

const char* Some_Trail::particleFile() const { return bonus_ ? "jia3.plist" : "lizi_bingdu_-3.plist"; }

// Only the heights count; a sideways distance does not change the time.
float Some_Trail::flightTime() const { return StoryRules::trailTime(start_.y, target_.y); }

void Some_Trail::launch(BubbleStoryLayer* owner, bool bonus, engine::Vec2 start, engine::Vec2 target) {
    auto trail = std::make_shared<Some_Trail>(owner, bonus, start, target);
    engine::Node* effect = StoryArt::createParticle(trail->particleFile());
    // Without its particles the flight still happens, carried by an empty node.
    if (!effect) effect = engine::Node::create();
    trail->effect_ = effect;
    effect->setPosition(start);
    owner->addChild(effect, kTrailZOrder);
    const float t = trail->flightTime();
    // Shrinking and moving share the same duration, so both are finished when the callback runs.
    effect->runAction(engine::Sequence::create(
        engine::DelayTime::create(trail->delay_),
        engine::Spawn::create(engine::ScaleTo::create(t, 0.68f),
                              engine::EaseOut::create(engine::MoveTo::create(t, target), 1.3f)),
        engine::CallFunc::create([trail]() mutable {
            trail->arrive();
            trail.reset();
        })));
}

void Some_Trail::arrive() {
    if (bonus_) owner_->playArmatureEffect("jiasan", target_, "bingdu_add3", false, 1.0f);
    else owner_->playArmatureEffect("bingdu_j3", target_, "bingdu_sub3", false, 1.0f);
    // arrive() is called from a sequence running on this very node, so the removal is given to a
    // new action and not done on the spot.
    if (effect_) effect_->runAction(engine::RemoveSelf::create());
    effect_ = nullptr;
}
