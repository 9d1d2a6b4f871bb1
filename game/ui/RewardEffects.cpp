/*
 * Turns a reward record into one action sequence on its sprite: a pause, the movement, then a
 * closing callback that settles the reward and takes the sprite away through land. The classes
 * differ in who frees the record: RewardEffects is settled by its map, or deletes itself when it
 * has none, while the coin and heart trails live in a shared pointer captured by the closing
 * callback. Fill in the fields before calling Anim, since target and delay are read at once.
 */
#include "game/ui/RewardEffects.h"

#include "engine/actions/Actions.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Node.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/ShowLayer.h"

#include <memory>

namespace {

/// `target` (world space) in the space of the sprite's parent, where its moves happen.
engine::Vec2 inParentSpace(engine::Node* sprite, const engine::Vec2& target) {
    // A sprite without a parent gets the target back unconverted.
    engine::Node* parent = sprite->getParent();
    return parent ? parent->convertToNodeSpace(target) : target;
}

engine::BezierConfig curveTo(const engine::Vec2& end, const engine::Vec2& first, const engine::Vec2& second) {
    engine::BezierConfig curve;
    curve.endPosition = end;
    curve.controlPoint_1 = first;
    curve.controlPoint_2 = second;
    return curve;
}

void land(engine::Node* sprite) {
    // Hidden before the removal, because removeFromParent may drop the last reference to the
    // sprite; nothing may touch it afterwards.
    sprite->setVisible(false);
    sprite->removeFromParent();
}

}  // namespace

void RewardEffects::Anim() {
    // Without a sprite no flight starts and the record is not freed here, unlike the two trail
    // classes below.
    if (!sprite) return;
    engine::Node* flying = sprite;
    flying->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::JumpBy::create(kHopSeconds, engine::Vec2(40, -60), 40, 3),
        engine::MoveTo::create(kFlySeconds, inParentSpace(flying, target)), engine::CallFunc::create([this, flying] {
            // Settling deletes this record: nothing of it is used afterwards.
            SelectMenu* map = owner;
            land(flying);
            if (map)
                map->removeRewardEffect(this);
            else
                delete this;
        })));
}

void CoinTrailEffects::Anim() {
    if (!sprite) {
        delete this;
        return;
    }
    // From here the flight owns the record: it goes when the flight's actions go,
    // whether the coin lands or its sprite is removed first.
    std::shared_ptr<CoinTrailEffects> self(this);
    // Keeps the popup alive as long as the flight's callbacks exist, so they can still call it
    // after it has left the scene.
    engine::RefPtr<ShowLayer> popup(owner);
    engine::Node* flying = sprite;
    // With base (100, 100) and end (300, 900) the curve is pulled towards (300, 500), then (550,
    // 1000), while the coin makes two full turns.
    const engine::Vec2 end = target;
    flying->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([flying, popup] {
            GameManage::playSoundEffect("coins.mp3");
            flying->setVisible(true);
            if (popup) popup->subLeftRewardCount();
        }),
        engine::Spawn::create(
            engine::EaseOut::create(engine::BezierTo::create(kFlySeconds, curveTo(end, base + engine::Vec2(200, 400),
                                                                                  end + engine::Vec2(250, 100))),
                                    1.3f),
            engine::ScaleTo::create(kFlySeconds, 0.525f), engine::RotateBy::create(kFlySeconds, 720.0f)),
        engine::CallFunc::create([self, flying, popup] {
            if (gEnv->pPlayerDataManager) gEnv->pPlayerDataManager->GetPlayerMiscData().AddCoin(kCoinsPerTrail);
            if (popup) popup->rewardReachTarget();
            land(flying);
        })));
}

void EnergyTrailEffects::Anim() {
    if (!sprite) {
        delete this;
        return;
    }
    // The record must come from new and have no other owner, since this pointer deletes it
    // together with the last callback.
    std::shared_ptr<EnergyTrailEffects> self(this);
    engine::RefPtr<ShowLayer> popup(owner);
    engine::Node* flying = sprite;
    const engine::Vec2 end = target;
    flying->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseOut::create(engine::BezierTo::create(kFlySeconds, curveTo(end, base + engine::Vec2(200, 200),
                                                                              end + engine::Vec2(150, 50))),
                                1.3f),
        engine::CallFunc::create([self, flying, popup] {
            engine::AudioEngine::getInstance().playEffect("xingxing_sankai.mp3", false, 1.0f, 0.0f, 1.0f);
            if (popup) popup->onEnterGame();
            land(flying);
        })));
}
