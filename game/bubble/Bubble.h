#pragma once
#include "engine/scene/Sprite.h"
#include "game/bubble/BubbleType.h"

#include <memory>
#include <string>

class BubbleProxy;

/// One bubble sprite: on a board cell, in the launcher, in the queue or in
/// flight. Its behaviour beyond colour matching lives in its proxy, chosen by
/// its type; the bubble owns the proxy.
class Bubble : public engine::Sprite {
public:
    /// A new autoreleased bubble of `type`, showing its picture, with its
    /// proxy created, attached and initialised (postInit is not called).
    /// Kinds without a proxy (0, 48..50) give a bubble without one.
    static Bubble* initWithType(BubbleType type);
    ~Bubble() override;
    const char* getTypeName() const override { return "Bubble"; }

    /// Becomes `type`: new picture, the old proxy told (onSetNewType) and
    /// destroyed, the new one attached and initialised (postInit is not called).
    void setNewType(BubbleType type);

    /// Picture file of a kind; the classic mode has its own plain colours.
    static std::string getStringByType(int type);
    /// Dot picture of the aiming line for this bubble in the launcher.
    std::string getAuxLineType() const;
    /// Creature animation of this rescue bubble ("konglong_cheng" for anything else).
    std::string getJieJiuArmatureType() const;

    /// The behaviour object; null only for kinds without one.
    BubbleProxy* getProxy() const { return proxy_.get(); }

    virtual BubbleType getType() const { return type_; }
    virtual void setType(BubbleType type) { type_ = type; }
    virtual bool getIsSame() const { return isSame_; }
    virtual void setIsSame(bool value) { isSame_ = value; }
    virtual bool getIsPass() const { return isPass_; }
    virtual void setIsPass(bool value) { isPass_ = value; }
    /// True when the bubble's row is not shifted.
    virtual bool getFlag() const { return flag_; }
    virtual void setFlag(bool value) { flag_ = value; }
    virtual bool getIsMove() const { return isMove_; }
    virtual void setIsMove(bool value) { isMove_ = value; }
    virtual bool getIsDie() const { return isDie_; }
    virtual void setIsDie(bool value) { isDie_ = value; }

    /// Already taken by a blast, bomb or fall (story mode): skipped by the
    /// same-colour search; its step counters stop.
    bool isRemoving = false;
    /// Set on the flying shot when a vortex or copier swallows it.
    bool isSwallowed = false;
    /// In the story screen's list of bubbles crushed during the next shot.
    bool isPendingCrush = false;
    /// Points this bubble gives when crushed.
    int score = 0;
    /// Board cell it occupies.
    int row = 0;
    int col = 0;

private:
    Bubble() = default;
    void showPicture();
    void attachProxy();

    BubbleType type_ = None;
    bool isSame_ = false;
    bool isPass_ = false;
    bool flag_ = false;
    bool isMove_ = false;
    bool isDie_ = false;
    std::unique_ptr<BubbleProxy> proxy_;
};
