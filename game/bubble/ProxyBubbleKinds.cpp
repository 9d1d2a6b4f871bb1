#include "game/bubble/ProxyBubbleKinds.h"

#include "game/bubble/BubbleProxy.h"
#include "game/bubble/BubbleProxy_Factory.h"

ProxyBubbleKinds::ProxyBubbleKinds() {
    // The proxies are asked about kinds only: they get no owner and no init(),
    // so none of them touches a screen.
    for (int t = 0; t < kBubbleTypeCount; ++t)
        proxies_[t].reset(BubbleProxy_Factory::createProxy(static_cast<BubbleType>(t)));
}

ProxyBubbleKinds::~ProxyBubbleKinds() = default;

BubbleProxy* ProxyBubbleKinds::proxyOf(int type) const {
    return isValidBubbleType(type) ? proxies_[type].get() : nullptr;
}

bool ProxyBubbleKinds::isSameColor(int boardType, int searchedType) const {
    BubbleProxy* proxy = proxyOf(boardType);
    return proxy && proxy->isSameType(static_cast<BubbleType>(searchedType));
}

bool ProxyBubbleKinds::isJoker(int type) const { return type == AnyColor; }

bool ProxyBubbleKinds::letsShotPass(int type) const {
    BubbleProxy* proxy = proxyOf(type);
    return proxy && proxy->canPassThrough();
}

bool ProxyBubbleKinds::swallowsShot(int type) const { return type == XuanWo || type == Fuzhi; }

bool ProxyBubbleKinds::holdsUp(int type) const { return type == ShiTou; }
