/*
 * Fills one global table with the picture file name of each bubble type, so that other code can
 * look a picture up by type number. The loader overwrites the entries in place, and until it has
 * run the strings are empty. Several types share a picture, so a file name can't be turned back
 * into a type.
 */
#include "game/bubble/BubbleNames.h"

std::string BubbleNames[kBubbleTypeCount];

void loadBubbleNames() {
    BubbleNames[None] = "";
    // Here c counts from 0, so the digit in the file name is one less than the colour number. With
    // c = 2, type 3 gets bubbles_bubble_2.png, and types 10, 24 and 31 get the same name ending in
    // _1, _2 and _3.
    for (int c = 0; c < kColorCount; ++c) {
        const std::string n = std::to_string(c);
        BubbleNames[HongSe + c] = "bubbles_bubble_" + n + ".png";
        BubbleNames[HongSe_JieJiu + c] = "bubbles_bubble_" + n + "_1.png";
        BubbleNames[HongSe_Du + c] = "bubbles_bubble_" + n + "_2.png";
        BubbleNames[HongSe_JiaXue + c] = "bubbles_bubble_" + n + "_3.png";
    }
    BubbleNames[MuTou] = "bubbles_mutou.png";
    BubbleNames[TouMing] = "bubbles_bubble_8.png";
    BubbleNames[BingKuai] = "bubbles_bubble_9.png";
    BubbleNames[ShanDian] = "bubbles_bubble_10.png";
    BubbleNames[MuTou_WithStar] = "bubbles_mutou_star.png";
    BubbleNames[TouMing_WithStar] = "bubbles_bubble_8_1.png";
    BubbleNames[BingKuai_WithStar] = "bubbles_bubble_9_1.png";
    BubbleNames[ShiTou] = "bubble_shitou.png";
    BubbleNames[Guanghuan] = "bubble_guanghuan.png";
    BubbleNames[Dead] = "bubbles_bubble_15.png";
    BubbleNames[DaoJiShi4] = "bubble_naozhong111.png";
    BubbleNames[DaoJiShi15] = "bubble_naozhong111.png";
    BubbleNames[DaoJiShi36] = "bubble_naozhong111.png";
    BubbleNames[XuanWo] = "bubbles_bubble_17.png";
    BubbleNames[HuanCai] = "bubbles_bubble_18.png";
    BubbleNames[Bomb] = "bubble_bomb.png";
    BubbleNames[Fuzhi] = "bubble_fuzhi.png";
    BubbleNames[FenLie] = "bubble_xijun.png";
    // The fragile bubble looks like stone until it breaks.
    BubbleNames[YiSui] = "bubble_shitou.png";
    BubbleNames[StarPicture1] = "bubbles_star_happy.png";
    BubbleNames[StarPicture2] = "bubbles_star_happy.png";
    BubbleNames[StarPicture3] = "bubbles_star_happy.png";
    BubbleNames[AnyColor] = "bubbles_bubble_18.png";
}
