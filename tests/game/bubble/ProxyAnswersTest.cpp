// The factory's classes and the proxies' answers: colour matching for every
// kind against every kind, pass-through and blasting.
#include "game/bubble/BubbleProxy_Factory.h"
#include "game/bubble/ColorProxies.h"
#include "game/bubble/PowerProxies.h"
#include "game/bubble/StepProxies.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

template <typename T>
bool isA(BubbleProxy* p) {
    // A null pointer gives false here, and so does a class that T is not a base of. A kind without
    // a proxy would therefore look like a wrong class, which is why the factory test checks for
    // null first.
    return dynamic_cast<T*>(p) != nullptr;
}

struct FactoryRow {
    int type;
    std::function<bool(BubbleProxy*)> isExpectedClass;
    const char* className;
};

// Number, class check and printed name come from one row entry, so the failure text cannot name a
// different class from the one tested.
#define ROW(type, cls) \
    { type, isA<cls>, #cls }
// Kinds 39 to 41 share one class and differ in their starting count. Numbers 0 and 48 to 50 have
// no row because the factory gives them no proxy; loops over this table can therefore use each
// proxy without a null check.
const FactoryRow kFactory[] = {
    ROW(1, BubbleProxy_HongSe),
    ROW(2, BubbleProxy_ZiSe),
    ROW(3, BubbleProxy_ShenLanSe),
    ROW(4, BubbleProxy_QianLanSe),
    ROW(5, BubbleProxy_LvSe),
    ROW(6, BubbleProxy_HuangSe),
    ROW(7, BubbleProxy_ChengSe),
    ROW(8, BubbleProxy_HongSe_JieJiu),
    ROW(9, BubbleProxy_ZiSe_JieJiu),
    ROW(10, BubbleProxy_ShenLanSe_JieJiu),
    ROW(11, BubbleProxy_QianLanSe_JieJiu),
    ROW(12, BubbleProxy_LvSe_JieJiu),
    ROW(13, BubbleProxy_HuangSe_JieJiu),
    ROW(14, BubbleProxy_ChengSe_JieJiu),
    ROW(15, BubbleProxy_MuTou),
    ROW(16, BubbleProxy_TouMing),
    ROW(17, BubbleProxy_BingKuai),
    ROW(18, BubbleProxy_ShanDian),
    ROW(19, BubbleProxy_MuTou_WithStar),
    ROW(20, BubbleProxy_TouMing_WithStar),
    ROW(21, BubbleProxy_BingKuai_WithStar),
    ROW(22, BubbleProxy_HongSe_Du),
    ROW(23, BubbleProxy_ZiSe_Du),
    ROW(24, BubbleProxy_ShenLanSe_Du),
    ROW(25, BubbleProxy_QianLanSe_Du),
    ROW(26, BubbleProxy_LvSe_Du),
    ROW(27, BubbleProxy_HuangSe_Du),
    ROW(28, BubbleProxy_ChengSe_Du),
    ROW(29, BubbleProxy_HongSe_JiaXue),
    ROW(30, BubbleProxy_ZiSe_JiaXue),
    ROW(31, BubbleProxy_ShenLanSe_JiaXue),
    ROW(32, BubbleProxy_QianLanSe_JiaXue),
    ROW(33, BubbleProxy_LvSe_JiaXue),
    ROW(34, BubbleProxy_HuangSe_JiaXue),
    ROW(35, BubbleProxy_ChengSe_JiaXue),
    ROW(36, BubbleProxy_ShiTou),
    ROW(37, BubbleProxy_Guanghuan),
    ROW(38, BubbleProxy_Dead),
    ROW(39, BubbleProxy_DaoJiShi),
    ROW(40, BubbleProxy_DaoJiShi),
    ROW(41, BubbleProxy_DaoJiShi),
    ROW(42, BubbleProxy_XuanWo),
    ROW(43, BubbleProxy_HuanCai),
    ROW(44, BubbleProxy_Bomb),
    ROW(45, BubbleProxy_Fuzhi),
    ROW(46, BubbleProxy_FenLie),
    ROW(47, BubbleProxy_YiSui),
    ROW(51, BubbleProxy_AnyColor),
};
#undef ROW

std::unique_ptr<BubbleProxy> make(int type) {
    // The factory returns a raw pointer; wrapping it here makes the caller the owner, so each
    // proxy is deleted when its test is done with it.
    return std::unique_ptr<BubbleProxy>(BubbleProxy_Factory::createProxy(static_cast<BubbleType>(type)));
}

TEST(ProxyFactory, EachKindGetsItsNamedClass) {
    for (const FactoryRow& row : kFactory) {
        auto proxy = make(row.type);
        ASSERT_NE(proxy, nullptr) << "type " << row.type;
        EXPECT_TRUE(row.isExpectedClass(proxy.get())) << "type " << row.type << " should be " << row.className;
    }
    // The four classes of a colour are distinct.
    EXPECT_FALSE(isA<BubbleProxy_HongSe>(make(8).get()));
    // Kinds 8 and 29 belong to colour 1 like the plain bubble, so a factory that confused two
    // offsets of the same colour would be caught here.
    EXPECT_FALSE(isA<BubbleProxy_HongSe_Du>(make(29).get()));
}

TEST(ProxyFactory, KindsWithoutBehaviourGetNone) {
    // Includes gaps inside the range of kinds (0 and 48 to 50) as well as numbers outside it (-1,
    // 52 and 99).
    for (int type : {0, 48, 49, 50, -1, 52, 99}) EXPECT_EQ(make(type), nullptr) << type;
}

TEST(ProxyFactory, CountdownsStartAtTheirKindsCount) {
    const std::pair<int, int> starts[] = {{39, 4}, {40, 15}, {41, 36}};
    for (const auto& [type, count] : starts) {
        auto proxy = make(type);
        // The unchecked cast relies on the factory pairing these kinds with the countdown class.
        // The count is read right after creation, so it has to be set without an owner bubble or
        // postInit.
        EXPECT_EQ(static_cast<BubbleProxy_DaoJiShi*>(proxy.get())->count, count) << type;
    }
    EXPECT_FALSE(static_cast<BubbleProxy_HuanCai*>(make(43).get())->changed);
    EXPECT_FALSE(static_cast<BubbleProxy_YiSui*>(make(47).get())->broken);
}

// The colour family of a kind: 1..7 for the four bubbles of a colour, 0 for none.
int familyOf(int type) {
    // Tries the offset of each range in turn. For 33 the differences are 33, 26, 12 and then 5, so
    // the family is 5. The ranges do not overlap, so at most one offset fits.
    for (int offset : {0, 7, 21, 28})
        if (type - offset >= 1 && type - offset <= 7) return type - offset;
    return 0;
}

TEST(ProxyAnswers, SameColourForEveryKindAgainstEveryKind) {
    // One row per kind with a proxy, one column per asked kind 0..51: '#' same colour, '.' not.
    std::string expected, actual;
    for (const FactoryRow& row : kFactory) {
        auto proxy = make(row.type);
        std::string e = std::to_string(row.type) + "\t", a = e;
        for (int t = 0; t < kBubbleTypeCount; ++t) {
            const int f = familyOf(row.type);
            // The joker's row is '#' in every column, even for 0. A colour matches its four kinds
            // and the joker. A kind without a family matches nothing, so wood asked about the
            // joker says no although the joker asked about wood says yes.
            const bool same = row.type == AnyColor || (f != 0 && (familyOf(t) == f || t == AnyColor));
            e += same ? '#' : '.';
            a += proxy->isSameType(static_cast<BubbleType>(t)) ? '#' : '.';
        }
        expected += e + "\n";
        actual += a + "\n";
    }
    EXPECT_EQ(actual, expected);
}

TEST(ProxyAnswers, NamedMatchingCases) {
    // Orange poison counts as orange for every orange proxy; yellow poison does not.
    for (int orange : {7, 14, 28, 35}) {
        // Orange poison is 28 and 28 - 21 = 7, while yellow poison is 27 and gives 6. The two
        // numbers are neighbours, so a range that is off by one would mix them up.
        EXPECT_TRUE(make(orange)->isSameType(ChengSe_Du)) << orange;
        EXPECT_FALSE(make(orange)->isSameType(HuangSe_Du)) << orange;
        EXPECT_TRUE(make(orange)->isSameType(AnyColor)) << orange;
    }
    // Asks the joker about the plain colours; the loop above asked the orange proxies about the
    // joker. Both directions are checked because each proxy answers for itself.
    for (int t = 1; t <= 7; ++t) EXPECT_TRUE(make(AnyColor)->isSameType(static_cast<BubbleType>(t)));
}

TEST(ProxyAnswers, PassThroughAndBlast) {
    std::string expected, actual;
    for (const FactoryRow& row : kFactory) {
        auto proxy = make(row.type);
        // The answers are those of fresh proxies without an owner bubble, so they describe the
        // kind and not a state reached in play.
        const bool passes = row.type == 16 || row.type == 20 || row.type == 38 || row.type == 42 || row.type == 45;
        // Kind 36, the stone, is the single one in the table that a blast leaves in place.
        const bool blasts = row.type != 36;
        expected += std::to_string(row.type) + (passes ? " passes" : " stops") + (blasts ? " blasts\n" : " holds\n");
        actual += std::to_string(row.type) + (proxy->canPassThrough() ? " passes" : " stops") +
                  (proxy->canBlast() ? " blasts\n" : " holds\n");
    }
    EXPECT_EQ(actual, expected);
}

}  // namespace
