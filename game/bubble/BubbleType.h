#pragma once

/// The kinds of bubble. The numbers are part of the data formats: level files
/// and the saved classic board store them as they are. Colour c (1..7) has a
/// plain bubble c, a rescue bubble c + 7, a poison bubble c + 21 and a bonus
/// bubble c + 28.
enum BubbleType : int {
    None = 0,
    HongSe = 1,
    ZiSe = 2,
    ShenLanSe = 3,
    QianLanSe = 4,
    LvSe = 5,
    HuangSe = 6,
    ChengSe = 7,
    HongSe_JieJiu = 8,
    ZiSe_JieJiu = 9,
    ShenLanSe_JieJiu = 10,
    QianLanSe_JieJiu = 11,
    LvSe_JieJiu = 12,
    HuangSe_JieJiu = 13,
    ChengSe_JieJiu = 14,
    MuTou = 15,
    TouMing = 16,
    BingKuai = 17,
    ShanDian = 18,
    MuTou_WithStar = 19,
    TouMing_WithStar = 20,
    BingKuai_WithStar = 21,
    HongSe_Du = 22,
    ZiSe_Du = 23,
    ShenLanSe_Du = 24,
    QianLanSe_Du = 25,
    LvSe_Du = 26,
    HuangSe_Du = 27,
    ChengSe_Du = 28,
    HongSe_JiaXue = 29,
    ZiSe_JiaXue = 30,
    ShenLanSe_JiaXue = 31,
    QianLanSe_JiaXue = 32,
    LvSe_JiaXue = 33,
    HuangSe_JiaXue = 34,
    ChengSe_JiaXue = 35,
    ShiTou = 36,
    Guanghuan = 37,
    Dead = 38,
    DaoJiShi4 = 39,
    DaoJiShi15 = 40,
    DaoJiShi36 = 41,
    XuanWo = 42,
    HuanCai = 43,
    Bomb = 44,
    Fuzhi = 45,
    FenLie = 46,
    YiSui = 47,
    StarPicture1 = 48,
    StarPicture2 = 49,
    StarPicture3 = 50,
    AnyColor = 51,
};

/// Number of bubble kinds (0..51).
constexpr int kBubbleTypeCount = 52;
/// Number of plain colours.
constexpr int kColorCount = 7;
/// Offsets from a plain colour to the other members of its family.
constexpr int kJieJiuOffset = 7;
constexpr int kDuOffset = 21;
constexpr int kJiaXueOffset = 28;

/// True for 0..51.
inline bool isValidBubbleType(int value) { return value >= 0 && value < kBubbleTypeCount; }
/// True for the seven plain colours, the only kinds the launcher deals at random.
inline bool isPlainColor(int value) { return value >= HongSe && value <= ChengSe; }
/// True for the kinds a bubble can be made with a behaviour: 1..47 and 51.
inline bool hasBubbleBehaviour(int value) { return (value >= HongSe && value <= YiSui) || value == AnyColor; }
