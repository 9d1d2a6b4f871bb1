#pragma once
#include "game/bubble/BubbleProxy.h"

/// Common behaviour of the four bubbles of one colour (plain, rescue, poison,
/// bonus): each counts {c, c + 7, c + 21, c + 28, AnyColor} as its colour.
class BubbleProxy_ColorFamily : public BubbleProxy {
public:
    explicit BubbleProxy_ColorFamily(int color) : color_(color) {}
    bool isSameType(BubbleType t) override;
    int getColor() const { return color_; }

private:
    int color_;
};

/// A plain colour bubble: takes the colour a copier gives it.
class BubbleProxy_PlainColor : public BubbleProxy_ColorFamily {
public:
    using BubbleProxy_ColorFamily::BubbleProxy_ColorFamily;
    void processBubbleEvent(BubbleEvent& event) override;
};

/// A colour bubble holding a creature to rescue: a story goal, freed once.
class BubbleProxy_JieJiuColor : public BubbleProxy_ColorFamily {
public:
    using BubbleProxy_ColorFamily::BubbleProxy_ColorFamily;
    void init() override;
    void onSetNewType() override;
    void processBubbleEvent(BubbleEvent& event) override;

private:
    bool freed_ = false;
};

/// A poison colour bubble: the minus-three flight when popped.
class BubbleProxy_DuColor : public BubbleProxy_ColorFamily {
public:
    using BubbleProxy_ColorFamily::BubbleProxy_ColorFamily;
    void processBubbleEvent(BubbleEvent& event) override;
};

/// A bonus colour bubble: the plus-three flight when popped.
class BubbleProxy_JiaXueColor : public BubbleProxy_ColorFamily {
public:
    using BubbleProxy_ColorFamily::BubbleProxy_ColorFamily;
    void processBubbleEvent(BubbleEvent& event) override;
};

// The 28 named colour proxies: one class per colour and family.
#define TESSARINE_COLOR_PROXIES(Word, c)                                       \
    class BubbleProxy_##Word final : public BubbleProxy_PlainColor {           \
    public:                                                                    \
        BubbleProxy_##Word() : BubbleProxy_PlainColor(c) {}                    \
    };                                                                         \
    class BubbleProxy_##Word##_JieJiu final : public BubbleProxy_JieJiuColor { \
    public:                                                                    \
        BubbleProxy_##Word##_JieJiu() : BubbleProxy_JieJiuColor(c) {}          \
    };                                                                         \
    class BubbleProxy_##Word##_Du final : public BubbleProxy_DuColor {         \
    public:                                                                    \
        BubbleProxy_##Word##_Du() : BubbleProxy_DuColor(c) {}                  \
    };                                                                         \
    class BubbleProxy_##Word##_JiaXue final : public BubbleProxy_JiaXueColor { \
    public:                                                                    \
        BubbleProxy_##Word##_JiaXue() : BubbleProxy_JiaXueColor(c) {}          \
    };

TESSARINE_COLOR_PROXIES(HongSe, 1)
TESSARINE_COLOR_PROXIES(ZiSe, 2)
TESSARINE_COLOR_PROXIES(ShenLanSe, 3)
TESSARINE_COLOR_PROXIES(QianLanSe, 4)
TESSARINE_COLOR_PROXIES(LvSe, 5)
TESSARINE_COLOR_PROXIES(HuangSe, 6)
TESSARINE_COLOR_PROXIES(ChengSe, 7)

#undef TESSARINE_COLOR_PROXIES
