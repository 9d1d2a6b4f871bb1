/*
 * Checks the answers about bubble kinds that are given for plain type numbers, without creating
 * bubbles or a screen. Colour matching is tested by families, where one case is put to all four
 * kinds of a colour, and by the joker and the special kinds. Passing, swallowing and holding up
 * are then compared with explicit lists over the whole range of kinds. Numbers that have no
 * behaviour must get a plain no, even far outside that range.
 */
#include "game/bubble/ProxyBubbleKinds.h"

#include "game/bubble/BubbleType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FamilyCase {
    const char* name;
    int searched;
    int color;  // family whose four members must answer
    bool same;
};

class ProxyKindsFamilies : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(ProxyKindsFamilies, EveryMemberOfTheFamilyAnswersAlike) {
    const FamilyCase& c = GetParam();
    const ProxyBubbleKinds kinds;
    // Derives the family from its base colour, so a new case needs just that one number.
    const int members[] = {c.color, c.color + kJieJiuOffset, c.color + kDuOffset, c.color + kJiaXueOffset};
    for (int m : members) EXPECT_EQ(kinds.isSameColor(m, c.searched), c.same) << "member " << m;
}

INSTANTIATE_TEST_SUITE_P(Families, ProxyKindsFamilies,
                         ::testing::Values(FamilyCase{"OrangePoisonIsOrange", ChengSe_Du, ChengSe, true},
                                           FamilyCase{"YellowPoisonIsNotOrange", HuangSe_Du, ChengSe, false},
                                           FamilyCase{"RedRescueIsRed", HongSe_JieJiu, HongSe, true},
                                           FamilyCase{"JokerJoinsEveryColour", AnyColor, LvSe, true},
                                           FamilyCase{"WoodJoinsNoColour", MuTou, ZiSe, false}),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

TEST(ProxyKinds, OnlyTheJokerMatchesEveryKindAndSpecialsMatchNothing) {
    const ProxyBubbleKinds kinds;
    // The joker is the first argument here, the kind that is asked, and it says yes to wood and
    // stone as well. The order of the arguments matters, as the specials below refuse red when
    // they are asked.
    for (int t = 1; t <= ChengSe_JiaXue; ++t) EXPECT_TRUE(kinds.isSameColor(AnyColor, t)) << t;
    const int specials[] = {MuTou, TouMing, BingKuai, ShanDian, ShiTou, Guanghuan, Dead, XuanWo, Bomb, Fuzhi};
    for (int s : specials) EXPECT_FALSE(kinds.isSameColor(s, HongSe)) << s;
}

TEST(ProxyKinds, ShotsPassExactlyTheTransparentDeathVortexAndCopier) {
    const ProxyBubbleKinds kinds;
    for (int t = 0; t < kBubbleTypeCount; ++t) {
        const bool passes = t == TouMing || t == TouMing_WithStar || t == Dead || t == XuanWo || t == Fuzhi;
        EXPECT_EQ(kinds.letsShotPass(t), passes) << t;
        // Swallowing is narrower than passing: both kinds listed here also let the shot pass,
        // while transparent and death bubbles let it pass without swallowing it.
        EXPECT_EQ(kinds.swallowsShot(t), t == XuanWo || t == Fuzhi) << t;
        EXPECT_EQ(kinds.holdsUp(t), t == ShiTou) << t;
    }
}

TEST(ProxyKinds, KindsWithoutBehaviourAnswerNo) {
    const ProxyBubbleKinds kinds;
    const int none[] = {None, StarPicture1, StarPicture3, -1, 52, 1000};
    for (int t : none) {
        EXPECT_FALSE(kinds.isSameColor(t, HongSe)) << t;
        EXPECT_FALSE(kinds.letsShotPass(t)) << t;
    }
}

}  // namespace
