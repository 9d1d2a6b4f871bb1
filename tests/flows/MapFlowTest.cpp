// The real game from the title into the story mode: the story button opens
// the level map, the first day's bonus is collected (and kept even when the
// popup is closed while coins are still flying), the first level's popup
// starts the level, and after a won level "next" brings a map where the
// reward lands, the marker walks and the next level's popup opens by itself.
#include "FlowSupport.h"
#include "engine/io/KeyValueStore.h"
#include "flows/StoryFlowSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class MapFlow : public flows::FlowTest {
protected:
    static constexpr const char* kArgs = "--size 180x320 --seed 5";
    static constexpr const char* kToTheMap =
        "wait 3\n"
        "tap-node btnstory\n"
        "wait 0.5\n"
        "expect-node selectmenu\n"
        "expect-node Panel_level\n"
        "expect-node btncollect\n";

    struct Wallet {
        int energy = -1, coin = -1;
    };
    // The first two fields of the saved misc record (little-endian int32).
    Wallet savedMisc() {
        engine::KeyValueStore store;
        EXPECT_TRUE(store.open((dir / "data" / "tessarine.sqlite").string()));
        const std::vector<uint8_t> bytes = store.getDataForKey("playermiscdata");
        store.close();
        auto field = [&](std::size_t i) {
            uint32_t v = 0;
            for (int b = 3; b >= 0; --b) v = (v << 8) | bytes[i * 4 + b];
            return static_cast<int>(v);
        };
        Wallet wallet;
        if (bytes.size() >= 8) wallet = {field(0), field(1)};
        return wallet;
    }
};

TEST_F(MapFlow, TitleToMapToTheFirstLevelWithTheDailyBonusCollected) {
    const auto r = run(kArgs, std::string(kToTheMap) +
                                  "wait 0.4\n"
                                  "tap-node btncollect\n"
                                  "wait 4\n"
                                  "tap-node 1\n"
                                  "wait 0.6\n"
                                  "expect-node retrybtn\n"
                                  "tap-node retrybtn\n"
                                  "wait 2.5\n"
                                  "expect-node storylayer\n"
                                  "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Wallet misc = savedMisc();
    EXPECT_EQ(misc.coin, 20);
    EXPECT_EQ(misc.energy, 5) << "full hearts: the daily heart stays for later";
}

TEST_F(MapFlow, ClosingTheBonusWhileCoinsFlyStillCreditsThemAll) {
    const auto r = run(kArgs, std::string(kToTheMap) +
                                  "wait 0.4\n"
                                  "tap-node btncollect\n"
                                  "wait 0.6\n"
                                  "tap-node Button_close\n"
                                  "frames 2\n"
                                  "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(savedMisc().coin, 20);
}

using MapLoopFlow = flows::StoryFlowTest;

TEST_F(MapLoopFlow, AWonLevelsNextButtonWalksTheMapOnToTheNextLevelsPopup) {
    seedPlayer(5, 0, 0, 1);
    const auto r = run("--size 90x160 " + testLevelOptions(),
                       "wait 4\ntap-node btnstory\nwait 1\ntap-node btncollect\nwait 4\n"
                       "tap-node 1\nwait 1\ntap-node retrybtn\nwait 3\n"
                       "expect-node guide_text\ntap 360 640\nwait 4\n"
                       "press 360 800\nmove 360 800\nrelease 360 800\n"
                       "wait 10\ntap-node nextlevelbtn\n"
                       // The coin lands at 1.4 s, the walk ends at 2.4 s, the popup opens at 3 s.
                       "wait 4\nexpect-node selectmenu\nexpect-node retrybtn\ntap-node retrybtn\nwait 3\n"
                       "expect-node storylayer\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const flows::MiscRecord saved = savedPlayer();
    EXPECT_EQ(saved[flows::MiscRecord::Coin], 20 + 3) << "the daily bonus, then three stars' coins";
    EXPECT_EQ(saved[flows::MiscRecord::PlayLevel], 2);
    EXPECT_EQ(saved[flows::MiscRecord::Energy], 5) << "level 1's heart came back";
}

}  // namespace
