// The real game from the title into the story mode: the story button opens
// the level map, the first day's bonus is collected (and kept even when the
// popup is closed while coins are still flying), and the first level's
// popup starts the level.
#include "FlowSupport.h"
#include "engine/io/KeyValueStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class MapFlow : public flows::FlowTest {
protected:
    static constexpr const char* kArgs = "--size 450x800 --seed 5";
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
                                  "shot map.png\n"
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
    const engine::Image map = picture("map.png");
    EXPECT_EQ(map.width, 450);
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

}  // namespace
