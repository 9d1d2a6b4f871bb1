/*
 * Chooses the type that ice turns into from the type of the crushed neighbour, using fixed ranges
 * and no state.
 */
#include "game/bubble/IceTables.h"

BubbleType iceTargetType(int v) {
    if (v >= HongSe && v <= ChengSe) return static_cast<BubbleType>(v);
    // Subtracting the family offset leaves the plain colour: 10 - 7 gives 3.
    if (v >= HongSe_JieJiu && v <= ChengSe_JieJiu) return static_cast<BubbleType>(v - kJieJiuOffset);
    if (v >= HongSe_Du && v <= ChengSe_Du) return static_cast<BubbleType>(v - kDuOffset);
    if (v >= HongSe_JiaXue && v <= ChengSe_JiaXue) return static_cast<BubbleType>(v - kJiaXueOffset);
    switch (v) {
        case MuTou:
        case MuTou_WithStar:
            return MuTou;
        case TouMing:
        case TouMing_WithStar:
            return TouMing;
        case ShanDian:
            return ShanDian;
        case Guanghuan:
            return Guanghuan;
        default:
            return HongSe;
    }
}

// Unlike the plain version, colour families are not reduced here: neighbour 3 gives 10, but
// neighbour 10 gives starred wood.
BubbleType starredIceTargetType(int v) {
    if (v >= HongSe && v <= ChengSe) return static_cast<BubbleType>(v + kJieJiuOffset);
    if (v == TouMing) return TouMing_WithStar;
    return MuTou_WithStar;
}
