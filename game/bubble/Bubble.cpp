/*
 * Creates bubbles and keeps type, picture and proxy in step. Both creation and a change of type
 * set the type first, then the picture, then attach a proxy, since the later steps read `type_`.
 * The remaining functions turn a type into the name of a picture or animation.
 */
#include "game/bubble/Bubble.h"

#include "engine/base/Log.h"
#include "game/state/GameManage.h"
#include "game/bubble/BubbleNames.h"
#include "game/bubble/BubbleProxy.h"
#include "game/bubble/BubbleProxy_Factory.h"

Bubble* Bubble::initWithType(BubbleType type) {
    auto* bubble = new Bubble();
    if (!bubble->init()) {
        // Deleted directly because it has not been given to the autorelease pool yet; doing both
        // would free it twice.
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    bubble->setType(type);
    bubble->showPicture();
    bubble->attachProxy();
    return bubble;
}

// The proxy goes first: it may still look at its owner while it is destroyed.
Bubble::~Bubble() { proxy_.reset(); }

void Bubble::setNewType(BubbleType type) {
    // The old proxy is told after the type and picture have changed, so its owner already reports
    // the new type during `onSetNewType`.
    setType(type);
    showPicture();
    if (proxy_) proxy_->onSetNewType();
    // Destroys the old proxy before the new one is created; the reset inside `attachProxy` alone
    // would create the new one first.
    proxy_.reset();
    attachProxy();
}

void Bubble::showPicture() {
    const std::string picture = getStringByType(type_);
    if (picture.empty()) {
        // The cast picks the texture overload, as a bare null could also match the string one.
        setTexture(static_cast<engine::Texture2D*>(nullptr));
        return;
    }
    // A bubble shows its picture file; sheet frames of the same names are the
    // classic aiming line's dots.
    setTexture(picture);
}

void Bubble::attachProxy() {
    proxy_.reset(BubbleProxy_Factory::createProxy(type_));
    if (!proxy_) {
        if (type_ != None) engine::logError("bubble type %d has no behaviour; it only shows its picture", type_);
        return;
    }
    // The owner is set before `init` so that the proxy can reach its bubble there.
    proxy_->owner = this;
    proxy_->init();
}

std::string Bubble::getStringByType(int type) {
    // Guards the `BubbleNames` index below. The empty name makes `showPicture` remove the texture.
    if (!isValidBubbleType(type)) {
        engine::logError("bubble type %d does not exist; it has no picture", type);
        return "";
    }
    // Picture numbers start at 0 and plain colours at 1, so type 1 gives
    // "classic_bubbles_bubble_0.png".
    if (GameManage::bClassicModeBubbles && isPlainColor(type))
        return "classic_bubbles_bubble_" + std::to_string(type - 1) + ".png";
    return BubbleNames[type];
}

// Ignores the classic mode flag: type 3 gives "bubbles_bubble_2.png" in either mode.
std::string Bubble::getAuxLineType() const {
    if (isPlainColor(type_)) return "bubbles_bubble_" + std::to_string(type_ - 1) + ".png";
    return "defaultline.png";
}

std::string Bubble::getJieJiuArmatureType() const {
    switch (type_) {
        case HongSe_JieJiu:
            return "konglong_hong";
        case ZiSe_JieJiu:
            return "konglong_zise";
        case ShenLanSe_JieJiu:
            return "konglong_lan";
        case QianLanSe_JieJiu:
            return "konglong_fen";
        case LvSe_JieJiu:
            return "konglong_lvse";
        case HuangSe_JieJiu:
            return "konglong_huang";
        default:
            return "konglong_cheng";
    }
}
