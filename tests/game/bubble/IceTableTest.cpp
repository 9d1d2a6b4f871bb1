// What ice and starred ice become next to a crushed bubble, as pure tables
// and through the bubbles' events on a story board.
#include "game/bubble/IceTables.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingStoryScreen.h"

#include <string>

namespace {

using game_testing::GameStateTest;
using game_testing::RecordingStoryScreen;

// Crushed kinds -1..53 and what ice turns into.
int expectedIce(int v) {
    // The coloured ranges all reduce to the plain colour 1 to 7. For colour 5, the crushed kinds
    // 5, 12, 26 and 33 give 5, 12 - 7, 26 - 21 and 33 - 28, all 5.
    if (v >= 1 && v <= 7) return v;
    if (v >= 8 && v <= 14) return v - 7;
    if (v >= 22 && v <= 28) return v - 21;
    if (v >= 29 && v <= 35) return v - 28;
    if (v == 15 || v == 19) return 15;
    if (v == 16 || v == 20) return 16;
    if (v == 18) return 18;
    if (v == 37) return 37;
    // Whatever has no entry above falls back to kind 1, including -1, 0, both ice kinds 17 and 21,
    // and numbers past the last kind.
    return 1;
}

int expectedStarredIce(int v) {
    // Just the plain colours shift by 7, so 5 gives 12. The other kinds of a colour do not: 12, 26
    // and 33 all give 19.
    if (v >= 1 && v <= 7) return v + 7;
    if (v == 16) return 20;
    return 19;
}

TEST(IceTables, IceTakesTheCrushedNeighboursColour) {
    // Both tables are joined into one string each, so a failure shows every wrong entry together
    // and not just the first.
    std::string expected, actual;
    for (int v = -1; v <= 53; ++v) {
        expected += std::to_string(v) + "->" + std::to_string(expectedIce(v)) + " ";
        actual += std::to_string(v) + "->" + std::to_string(iceTargetType(v)) + " ";
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(iceTargetType(LvSe_JieJiu), LvSe);
    EXPECT_EQ(iceTargetType(ShiTou), HongSe);
    EXPECT_EQ(iceTargetType(BingKuai), HongSe);
}

TEST(IceTables, StarredIceBecomesARescueTarget) {
    std::string expected, actual;
    for (int v = -1; v <= 53; ++v) {
        expected += std::to_string(v) + "->" + std::to_string(expectedStarredIce(v)) + " ";
        actual += std::to_string(v) + "->" + std::to_string(starredIceTargetType(v)) + " ";
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(starredIceTargetType(HongSe), HongSe_JieJiu);
}

class IceEventTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // The ice proxies queue their change on this recording screen, which keeps it in a list
        // and lets the test read it back.
        gEnv->pStoryLayer = &story;
    }
    RecordingStoryScreen story;
};

TEST_F(IceEventTest, ACrushedNeighbourQueuesTheChangeOfBothIceKinds) {
    for (int v = -1; v <= 53; ++v) {
        for (BubbleType ice : {BingKuai, BingKuai_WithStar}) {
            // Both records are emptied for each pair, so the size check below proves that this one
            // event queued exactly one change.
            story.log.clear();
            story.changes.clear();
            Bubble* b = story.put(ice, 3, 4);
            BubbleEvent e(BubbleEvent::kNeighbourCrushed);
            // The first argument carries the kind of the crushed neighbour, the same number that
            // the pure tables take.
            e.args[0] = v;
            b->getProxy()->processBubbleEvent(e);
            const int want = ice == BingKuai ? expectedIce(v) : expectedStarredIce(v);
            ASSERT_EQ(story.changes.size(), 1u) << "ice " << ice << " next to " << v;
            EXPECT_EQ(story.changes[0].bubble, b);
            EXPECT_EQ(story.changes[0].newType, want) << "ice " << ice << " next to " << v;
        }
    }
}

}  // namespace
