#pragma once
#include "game/bubble/BubbleProxy.h"

/// Base of the bubbles that hold a rescue target (a story goal): counts the
/// goal when attached, uncounts it when the bubble changes type, and frees
/// the creature at most once however many events ask for it.
class BubbleProxy_RescueTarget : public BubbleProxy {
public:
    void init() override;
    void onSetNewType() override;

protected:
    void freeCreatureOnce();

private:
    bool freed_ = false;
};

/// Wood: matches nothing.
class BubbleProxy_MuTou : public BubbleProxy {};

/// Transparent: shots pass through and break it.
class BubbleProxy_TouMing : public BubbleProxy {
public:
    bool canPassThrough() override { return true; }
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Ice: takes the colour of a crushed neighbour.
class BubbleProxy_BingKuai : public BubbleProxy {
public:
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Lightning: clears its row when popped or when a shot lands next to it (once).
class BubbleProxy_ShanDian : public BubbleProxy {
public:
    void processBubbleEvent(BubbleEvent& event) override;

private:
    bool blasted_ = false;
};

/// Wood holding a rescue target.
class BubbleProxy_MuTou_WithStar : public BubbleProxy_RescueTarget {
public:
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Transparent holding a rescue target: a passing shot frees it.
class BubbleProxy_TouMing_WithStar : public BubbleProxy_RescueTarget {
public:
    bool canPassThrough() override { return true; }
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Ice holding a rescue target: becomes a rescue bubble of a crushed neighbour's colour.
class BubbleProxy_BingKuai_WithStar : public BubbleProxy_RescueTarget {
public:
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Stone: never blasted; holds up everything connected to it.
class BubbleProxy_ShiTou : public BubbleProxy {
public:
    bool canBlast() override { return false; }
    void calcFallable() override;
};

/// Halo: blasts every bubble of the colour of a shot landing next to it.
class BubbleProxy_Guanghuan : public BubbleProxy {
public:
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Death: a shot passing through ends the level's shots.
class BubbleProxy_Dead : public BubbleProxy {
public:
    bool canPassThrough() override { return true; }
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Vortex: swallows a shot passing through.
class BubbleProxy_XuanWo : public BubbleProxy {
public:
    bool canPassThrough() override { return true; }
    void processBubbleEvent(BubbleEvent& event) override;

protected:
    /// The vortex effect, hiding the owner and swallowing the shot.
    void swallowShot();
};

/// Colour changer: turns into a random plain colour once.
class BubbleProxy_HuanCai : public BubbleProxy {
public:
    void processBubbleEvent(BubbleEvent& event) override;
    bool changed = false;
};

/// Bomb: blasts two rings around itself when a shot lands next to it.
class BubbleProxy_Bomb : public BubbleProxy {
public:
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Copier: paints its neighbours with a passing shot's colour, then swallows it.
class BubbleProxy_Fuzhi : public BubbleProxy_XuanWo {
public:
    void processBubbleEvent(BubbleEvent& event) override;
};

/// Fragile: breaks the first time a neighbour is crushed.
class BubbleProxy_YiSui : public BubbleProxy {
public:
    void processBubbleEvent(BubbleEvent& event) override;
    bool broken = false;
};

/// Joker: matches every colour.
class BubbleProxy_AnyColor : public BubbleProxy {
public:
    bool isSameType(BubbleType t) override {
        (void)t;
        return true;
    }
};
