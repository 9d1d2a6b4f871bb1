#pragma once
#include "game/board/BubbleKinds.h"
#include "game/bubble/BubbleType.h"

#include <array>
#include <memory>

class BubbleProxy;

/// `BubbleKinds` answered by the bubbles' own behaviour objects: one proxy per
/// kind, made by `BubbleProxy_Factory` and asked `isSameType` and
/// `canPassThrough`. Kinds without a proxy (0, 48..50, out of range) match
/// nothing and stop shots. Swallowing and holding up are what the vortex and
/// copier (swallow on a pass) and the stone (holds up its neighbours) do.
class ProxyBubbleKinds : public BubbleKinds {
public:
    ProxyBubbleKinds();
    ~ProxyBubbleKinds() override;
    ProxyBubbleKinds(const ProxyBubbleKinds&) = delete;
    ProxyBubbleKinds& operator=(const ProxyBubbleKinds&) = delete;

    bool isSameColor(int boardType, int searchedType) const override;
    bool isJoker(int type) const override;
    bool letsShotPass(int type) const override;
    bool swallowsShot(int type) const override;
    bool holdsUp(int type) const override;

private:
    /// The proxy of a kind, or null.
    BubbleProxy* proxyOf(int type) const;

    std::array<std::unique_ptr<BubbleProxy>, kBubbleTypeCount> proxies_;
};
