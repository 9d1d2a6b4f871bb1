#pragma once
#include "engine/base/Math.h"

namespace engine {
class Node;
}

class SelectMenu;
class ShowLayer;

/// A coin reward flying to the level map's coin counter: a pause, three hops
/// down to the right, a move to the target, then the map settles it
/// (credits `amount` coins for kind 2 and deletes the record). The sprite is
/// a child of the map's scene; a sprite removed before it lands credits
/// nothing and leaves the record with the map's list, which frees it.
class RewardEffects {
public:
    static constexpr int kCoinKind = 2;
    static constexpr double kHopSeconds = 0.75;
    static constexpr double kFlySeconds = 0.6;

    engine::Node* sprite = nullptr;
    /// In world space.
    engine::Vec2 target;
    float delay = 0.0f;
    SelectMenu* owner = nullptr;
    int kind = 0;
    int amount = 0;

    /// Starts the flight on the sprite.
    void Anim();
};

/// One coin of the daily bonus flying on a curve to the map's coin icon;
/// each credits 2 coins when it lands and tells the popup. After Anim() the
/// flight owns the record: it is deleted when the flight ends or its sprite
/// goes away.
class CoinTrailEffects {
public:
    static constexpr int kCoinsPerTrail = 2;
    static constexpr double kFlySeconds = 1.0;

    engine::Node* sprite = nullptr;
    /// In the space of the sprite's parent, like `base`.
    engine::Vec2 target;
    engine::Vec2 base;
    float delay = 0.0f;
    ShowLayer* owner = nullptr;

    void Anim();
};

/// The heart flying from the map's hearts into the level-start popup; its
/// landing lets the popup start the level. After Anim() the flight owns the
/// record, as for CoinTrailEffects.
class EnergyTrailEffects {
public:
    static constexpr double kFlySeconds = 0.8;

    engine::Node* sprite = nullptr;
    /// In the space of the sprite's parent, like `base`.
    engine::Vec2 target;
    engine::Vec2 base;
    float delay = 0.0f;
    ShowLayer* owner = nullptr;

    void Anim();
};
