// The level map on the real content: the state of the level buttons and the
// marker by play level, where it opens the scroll, the energy display and
// countdown, the settings panel, taps on levels, the marker's walk after a
// coin reward, and the one-time entity clean-up.
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "game/ui/BuyXinLayer.h"
#include "game/ui/MainMenuLayer.h"
#include "game/ui/SelectMenuFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using engine::ui::Button;
using engine::ui::ImageView;
using game_testing::SelectMenuTest;

// Where a level's button shows on screen (world y of its position).
float screenY(SelectMenu* map, int level) {
    Button* button = map->getLevelButton(level);
    // A button's position is in its parent's space, so the parent converts it, and the result
    // changes as the map scrolls. The level needs a button, as a null one is not caught here.
    return button->getParent()->convertToWorldSpace(button->getPosition()).y;
}

TEST_F(SelectMenuTest, ButtonsAndMarkerFollowThePlayLevel) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // Set before showMap, because the map reads the results while it builds. The stored number
    // counts from zero: 2 shows xingxing_3.png and 0 shows xingxing_1.png. Level 4 has no entry
    // and reads as 0.
    store.setIntegerForKey("star1", 2);
    store.setIntegerForKey("star2", 0);
    store.setIntegerForKey("star3", 7);  // not a star index: the layout's picture stays
    misc().setPlayLevel(5);
    SelectMenu* map = showMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getLevelPanel(), nullptr);
    EXPECT_EQ(gEnv->pSelectMenu, map);

    // The rows cover each state at play level 5: levels below it are open with stars, 5 itself is
    // open but has no stars yet, and those above are closed, with neither stars nor number.
    struct Case {
        int level;
        const char* picture;
        bool touchable, starShown, numberShown;
    } cases[] = {{1, "xuanguan_yitongguo.png", true, true, true},
                 {3, "xuanguan_yitongguo.png", true, true, true},
                 {5, "xuanguan_yitongguo.png", true, false, true},
                 {6, "xuanguan_weitongguo.png", false, false, false},
                 {300, "xuanguan_weitongguo.png", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Button* button = map->getLevelButton(c.level);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getNormalTextureName(), c.picture);
        EXPECT_EQ(button->isTouchEnabled(), c.touchable);
        EXPECT_EQ(button->getTag(), c.level + 1000);
        const std::string n = std::to_string(c.level);
        EXPECT_EQ(widget(button, "star" + n)->isVisible(), c.starShown);
        EXPECT_EQ(widget(map->getLevelPanel(), "level" + n)->isVisible(), c.numberShown);
        EXPECT_FALSE(widget(map->getLevelPanel(), "level" + n + "_0")->isVisible());
    }
    auto starPicture = [&](int level) {
        return dynamic_cast<ImageView*>(widget(map->getLevelButton(level), "star" + std::to_string(level)))
            ->getTextureName();
    };
    EXPECT_EQ(starPicture(1), "xingxing_3.png");
    EXPECT_EQ(starPicture(2), "xingxing_1.png");
    EXPECT_EQ(starPicture(3), "xingxing_1.png") << "the layout's own picture";
    EXPECT_EQ(starPicture(4), "xingxing_1.png") << "no stored result reads as one star";

    engine::ui::Widget* marker = widget(map->getLevelPanel(), "Image_icon");
    ASSERT_NE(marker, nullptr);
    // The marker stands 5 right of and 70 above the button's position. The walk tests below use
    // the same offset to tell which level it is on.
    EXPECT_EQ(marker->getPosition(), map->getLevelButton(5)->getPosition() + engine::Vec2(5, 70));
}

TEST_F(SelectMenuTest, LevelButtonsAreBigEnoughForAFingerAndNeverTouch) {
    // The map is 768 units across the width of an upright phone (about 7 cm):
    // a button's disc (88 units of its picture) must stay at least 72 units
    // wide, about 6.5 mm, its number at least 24 units tall (three digits
    // share the disc at 0.8), and two neighbours' discs must not overlap.
    collectedToday(true, true);
    SelectMenu* map = showMap();
    ASSERT_NE(map->getLevelPanel(), nullptr);
    for (int n = 1; n <= 300; ++n) {
        SCOPED_TRACE(n);
        Button* button = map->getLevelButton(n);
        ASSERT_NE(button, nullptr);
        // The disc scales with the button: 88 * scale >= 72 needs a scale of at least 0.82. The
        // number's own scale multiplies with the button's, so at 0.82 the number needs about 0.77
        // to reach 24 units from its 38.
        const float disc = 88.0f * button->getScaleX();
        EXPECT_GE(disc, 72.0f);
        engine::ui::Widget* number = widget(map->getLevelPanel(), "level" + std::to_string(n));
        ASSERT_NE(number, nullptr);
        EXPECT_GE(38.0f * number->getScaleY() * button->getScaleY(), 24.0f);
        // Each level is measured against the next four, cut off at 300, so two stretches of the
        // path further apart in number are not compared. Two discs of equal width touch when their
        // centres are one width apart.
        for (int m = n + 1; m <= std::min(n + 4, 300); ++m)
            EXPECT_GE(button->getPosition().distance(map->getLevelButton(m)->getPosition()), disc) << "and " << m;
    }
}

TEST_F(SelectMenuTest, TheMapOpensWithThePlayersLevelInView) {
    const float winHeight = 1280.0f * 768.0f / 720.0f;
    // 5 and 6 lie on either side of the change from a map resting at the bottom to one scrolled to
    // the level. From 6 on the button stands at 0.268 * 1365.33, about 366 units up the screen.
    for (int level : {1, 5, 6, 40, 150}) {
        SCOPED_TRACE(level);
        misc().setPlayLevel(level);
        SelectMenu* map = showMap();
        ASSERT_NE(map->getScrollView(), nullptr);
        EXPECT_FLOAT_EQ(engine::Director::getInstance().getWinSize().height, winHeight);
        if (level <= 5) {
            EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainerPosition().y, 0.0f) << "at the bottom";
        } else {
            // The current level stands a bit above the lower quarter of the screen.
            EXPECT_NEAR(screenY(map, level), 0.268f * winHeight, 0.5f);
        }
        const float y = screenY(map, level);
        EXPECT_GT(y, 0.0f);
        EXPECT_LT(y, winHeight);
    }
}

TEST_F(SelectMenuTest, TheScrollPercentIsClampedBelowAtMinusTen) {
    // A button near the top of a short content asks for far less than 0 percent.
    EXPECT_FLOAT_EQ(SelectMenu::scrollPercentFor(1990, 2000, 1366, 1366), -10.0f);
    // At the other end, a button 10 units up a content 16392 high gives exactly 100, since 100
    // percent is the bottom of the map and 0 its top.
    EXPECT_FLOAT_EQ(SelectMenu::scrollPercentFor(10, 16392, 1366, 1366), 100.0f);
}

TEST_F(SelectMenuTest, TheMapFillsATallPhoneAndKeepsItsBarsOnScreen) {
    // Set before the map is made, so this checks the first layout and not a resize. 1080 by 2340
    // at a width of 768 gives a height of 1664; the level then stands at 0.268 * 1664, about 446.
    engine::Director::getInstance().setFrameSize(engine::Size(1080, 2340));
    misc().setPlayLevel(40);
    SelectMenu* map = showMap();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    EXPECT_FLOAT_EQ(win.width, 768.0f);
    EXPECT_NEAR(win.height, 2340.0f * 768 / 1080, 0.01);
    ASSERT_NE(map->getScrollView(), nullptr);
    EXPECT_NEAR(map->getScrollView()->getContentSize().height, win.height, 0.01);
    EXPECT_NEAR(screenY(map, 40), 0.268f * win.height, 0.5f);

    engine::ui::Widget* top = widget(map->getUiRoot(), "top");
    engine::ui::Widget* bottom = widget(map->getUiRoot(), "bottom");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_NEAR(worldOf(top).y, win.height, 0.01);
    EXPECT_NEAR(worldOf(bottom).y, 0.0f, 0.01);
    EXPECT_FLOAT_EQ(top->getScale(), 768.0f / 720.0f);
    // The coins fly to the coin icon where it shows.
    EXPECT_EQ(map->getCoinTargetPos(), worldOf(widget(top, "Image_6")));
}

TEST_F(SelectMenuTest, AFingerScrollsTheMapWithoutOpeningTheLevelItStartedOn) {
    misc().setPlayLevel(3);
    collectedToday(true, true);
    SelectMenu* map = showMap();
    engine::ui::ScrollView* view = map->getScrollView();
    ASSERT_NE(view, nullptr);
    ASSERT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    // Ten moves, one a frame, spread the drag over a sixth of a second, so the finger has a speed
    // that the view can glide on with after the release. dy is the whole way: -400 means 40 units
    // down in each frame.
    auto swipe = [&](engine::Vec2 from, float dy) {
        events.dispatchTouchBegan(0, from);
        for (int i = 1; i <= 10; ++i) {
            step(1);
            events.dispatchTouchMoved(0, from + engine::Vec2(0, dy * i / 10));
        }
        events.dispatchTouchEnded(0, from + engine::Vec2(0, dy));
        step(1);
    };

    // A quick swipe down from level 2's button: the map follows the finger up
    // the path, glides on after the release, and no popup opens.
    swipe(worldOf(map->getLevelButton(2)), -400);
    const float released = view->getInnerContainerPosition().y;
    EXPECT_LT(released, -300.0f);
    runSeconds(2);
    const float glided = view->getInnerContainerPosition().y;
    EXPECT_LT(glided, released - 50.0f) << "inertia carries it on";
    EXPECT_TRUE(popups(map).empty());
    EXPECT_FALSE(view->isScrolling());

    // Back down past the bottom: it gives a little, then settles on the bottom.
    swipe(engine::Vec2(384, 300), -glided + 600);
    runSeconds(2);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
    EXPECT_TRUE(popups(map).empty());
}

TEST_F(SelectMenuTest, TheDailyBonusButtonStaysInTheMapsColumnAtEveryWindowShape) {
    collectedToday(true, true);
    SelectMenu* map = showMap();
    engine::ui::Widget* daily = widget(map->getUiRoot(), "Button_everyday_3");
    ASSERT_NE(daily, nullptr);
    // Taken in the starting window, where the map's middle is at 384. In one 1000 units wide, a
    // button that was at 700 has to show at 500 + 316 = 816, with its height unchanged.
    const engine::Vec2 home = worldOf(daily);
    for (const engine::Size frame : {engine::Size(1280, 720), engine::Size(768, 1024), engine::Size(400, 866),
                                     engine::Size(450, 800)}) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        engine::Director::getInstance().setFrameSize(frame);
        step(1);
        const engine::Size win = engine::Director::getInstance().getWinSize();
        const engine::Vec2 at = worldOf(daily);
        // Where the layout has it in the 768-wide map, the map centred.
        EXPECT_NEAR(at.x, win.width / 2 + (home.x - 384), 0.01);
        EXPECT_NEAR(at.y, home.y, 0.01);
    }
}

TEST_F(SelectMenuTest, ANewWindowSizeLaysTheMapItsBarsAndItsPopupOutAgain) {
    misc().setPlayLevel(40);
    SelectMenu* map = showMap();
    // Nothing was marked as collected, so the bonus opens by itself within this half second. It
    // has to be open before the resize, because the test is about a popup that is already on the
    // map.
    runSeconds(0.5);
    ASSERT_EQ(popups(map).size(), 1u) << "the first day's bonus";
    ShowLayer* popup = popups(map)[0];
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(1080, 2340));
    map->placeOnScreen();
    const engine::Size win = director.getWinSize();
    ASSERT_NEAR(win.height, 2340.0f * 768 / 1080, 0.01);
    EXPECT_NEAR(map->getScrollView()->getContentSize().height, win.height, 0.01);
    EXPECT_NEAR(worldOf(widget(map->getUiRoot(), "top")).y, win.height, 0.01);
    EXPECT_EQ(map->getCoinTargetPos(), worldOf(widget(map->getUiRoot(), "Image_6")));
    EXPECT_NEAR(popup->getMask()->getPositionY(), win.height / 2, 0.01);
    EXPECT_NEAR(popup->getBonusLayout()->getPositionY(), win.height / 2, 0.01);
    // Taller than 9:16: sized by the width, so the 9:16 panel fits across.
    EXPECT_NEAR(popup->getBonusLayout()->getScale(), 0.98f * (win.width * 16 / 9) / 1280, 1e-4);
}

TEST_F(SelectMenuTest, TheTopBarShowsHeartsAndTheTimeToTheNextOne) {
    collectedToday(true, true);
    setEnergy(5);
    SelectMenu* map = showMap();
    engine::ui::Widget* root = map->getUiRoot();
    ASSERT_NE(map->getCountdownPanel(), nullptr);
    EXPECT_FALSE(map->getCountdownPanel()->isVisible());
    EXPECT_EQ(text(root, "curenergycount"), "5");
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(widget(widget(root, "heart" + std::to_string(i)), "realheart")->isVisible());
    EXPECT_FALSE(widget(root, "Button_addenergy")->isVisible());
    EXPECT_FALSE(widget(root, "Button_endlessmode")->isVisible());

    // Down to 0 with 1199 s to the next heart: the map hears it at once.
    setEnergy(0);
    runSeconds(1);
    // The label named hour holds the minutes and the one named minutes holds the seconds: 1199 s
    // is 19 * 60 + 59. One second of the 1200 for a heart has already gone.
    ASSERT_EQ(misc().GetEnergyCountdown(), 1199);
    EXPECT_TRUE(map->getCountdownPanel()->isVisible());
    EXPECT_EQ(text(root, "hour"), "19");
    EXPECT_EQ(text(root, "minutes"), "59");
    EXPECT_EQ(text(root, "curenergycount"), "0");
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(widget(widget(root, "heart" + std::to_string(i)), "realheart")->isVisible());

    // Each second counts down; below ten a leading zero.
    runSeconds(1191);
    EXPECT_EQ(text(root, "hour"), "00");
    EXPECT_EQ(text(root, "minutes"), "08");
    runSeconds(8);
    EXPECT_EQ(misc().GetEnergy(), 1);
    EXPECT_EQ(text(root, "curenergycount"), "1");
    EXPECT_TRUE(widget(widget(root, "heart1"), "realheart")->isVisible());
    EXPECT_FALSE(widget(widget(root, "heart2"), "realheart")->isVisible());
    EXPECT_EQ(text(root, "hour"), "20");
    EXPECT_EQ(text(root, "minutes"), "00");

    misc().AddCoin(1234);
    EXPECT_EQ(text(root, "curncoin"), "1234");

    // The coin button opens the heart shop over the map.
    tap(widget(root, "Button_addcoin"));
    BuyXinLayer* shop = nullptr;
    for (engine::Node* child : map->getChildren())
        if (auto* found = dynamic_cast<BuyXinLayer*>(child)) shop = found;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 1000);
}

TEST_F(SelectMenuTest, HeartsEarnedWhileAwayShowOnTheNextTick) {
    collectedToday(true, true);
    setEnergy(1);
    SelectMenu* map = showMap();
    engine::ui::Widget* root = map->getUiRoot();
    ASSERT_EQ(text(root, "curenergycount"), "1");
    // Away for 41 minutes: coming back reloads the record and credits two hearts quietly.
    misc().EnterBackGroundSave();
    // 41 minutes are 2460 s, two hearts of 1200 s with 60 s left over, so 1 + 2 = 3. The save
    // comes before the clock moves, so the whole time lies between leaving and coming back.
    clock->advance(41 * 60);
    misc().EnterForGroundLoad();
    ASSERT_EQ(misc().GetEnergy(), 3);
    runSeconds(1);
    EXPECT_EQ(text(root, "curenergycount"), "3");
    EXPECT_TRUE(widget(widget(root, "heart3"), "realheart")->isVisible());
    EXPECT_FALSE(widget(widget(root, "heart4"), "realheart")->isVisible());
    const int left = misc().GetEnergyCountdown();
    EXPECT_EQ(text(root, "minutes"), (left % 60 > 9 ? "" : "0") + std::to_string(left % 60));
}

TEST_F(SelectMenuTest, TheSettingsPanelTogglesOncePerSlideAndItsButtonsWorkOnlyWhenOut) {
    collectedToday(true, true);
    SelectMenu* map = showMap();
    engine::ui::Widget* bottom = widget(map->getUiRoot(), "bottom");
    engine::ui::Widget* gear = widget(bottom, "btnset");
    ASSERT_NE(gear, nullptr);
    auto* sound = dynamic_cast<Button*>(widget(bottom, "btnsound"));
    ASSERT_NE(sound, nullptr);

    // The tray is in: a tap where the sound button will be changes nothing.
    ASSERT_TRUE(GameManage::SoundOn);
    // The handler is called directly, as a tap might not reach a button in the hidden tray. So it
    // is the handler itself that has to check whether the tray is out; home is tested in the same
    // way at the end.
    map->onBtnSound(sound, engine::ui::TouchEventType::Ended);
    EXPECT_TRUE(GameManage::SoundOn);

    tap(gear);
    EXPECT_TRUE(map->isSettingShown());
    tap(gear);  // still sliding: ignored
    EXPECT_TRUE(map->isSettingShown());
    // 0.8 s outlasts the slide. The gear ignores taps until the slide ends, so each tap on it that
    // is meant to count is followed by this wait.
    runSeconds(0.8);
    EXPECT_TRUE(widget(bottom, "Panel_set")->isVisible());
    tap(sound);
    EXPECT_FALSE(GameManage::SoundOn);
    EXPECT_EQ(sound->getNormalTextureName(), "button_yinyue_guanbi.png");
    tap(sound);
    EXPECT_TRUE(GameManage::SoundOn);
    EXPECT_EQ(sound->getNormalTextureName(), "button_yinyue_1.png");

    tap(gear);
    EXPECT_FALSE(map->isSettingShown());
    runSeconds(0.8);
    EXPECT_FALSE(widget(bottom, "Panel_set")->isVisible());
    map->onBtnHome(widget(bottom, "btnhome"), engine::ui::TouchEventType::Ended);
    step(2);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), map) << "home does nothing with the tray in";
}

TEST_F(SelectMenuTest, HomeGoesBackToTheTitle) {
    collectedToday(true, true);
    SelectMenu* map = showMap();
    engine::ui::Widget* bottom = widget(map->getUiRoot(), "bottom");
    tap(widget(bottom, "btnset"));
    runSeconds(0.8);
    tap(widget(bottom, "btnhome"));
    step(1);
    EXPECT_NE(find<MainMenuLayer>(), nullptr);
    // The title works with a height of 1280 units, so leaving the map has to undo the 1365.33 that
    // the map uses in the same window.
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getWinSize().height, 1280.0f);
}

TEST_F(SelectMenuTest, ALevelTapOpensItsPopupAndLockedLevelsCannotBeTapped) {
    misc().setPlayLevel(3);
    collectedToday(true, true);
    SelectMenu* map = showMap();
    // The daily check falls within this half second, so an empty list means that no bonus was due,
    // not that one is still to come.
    runSeconds(0.5);
    ASSERT_TRUE(popups(map).empty()) << "nothing due: no daily bonus";
    tapLevel(map, 4);
    EXPECT_TRUE(popups(map).empty());
    tapLevel(map, 2);
    ASSERT_EQ(popups(map).size(), 1u);
    EXPECT_EQ(GameManage::selectLevel, 2);
    ShowLayer* popup = popups(map)[0];
    EXPECT_NE(popup->getLevelPopup(), nullptr);
    EXPECT_EQ(text(popup->getLevelPopup(), "levelCount"), "2");
}

TEST_F(SelectMenuTest, TheMarkerWalksOnOnlyAfterThePendingCoinLanded) {
    misc().setPlayLevel(5);
    collectedToday(true, true);
    // Level 4 selected with play level 5 is the state after winning level 4 for the first time.
    // The reward and the walk are requested before the map is shown.
    GameManage::selectLevel = 4;
    const int coins = misc().GetCoin();
    SelectMenu* fresh = SelectMenu::create();
    LevelMapScreen& screen = *fresh;
    screen.rewardCoin(3, false);
    screen.setPendingNextLevel(true);
    SelectMenu* map = showMap(fresh);
    engine::ui::Widget* marker = widget(map->getLevelPanel(), "Image_icon");
    const engine::Vec2 at4 = map->getLevelButton(4)->getPosition() + engine::Vec2(5, 70);
    const engine::Vec2 at5 = map->getLevelButton(5)->getPosition() + engine::Vec2(5, 70);
    EXPECT_EQ(marker->getPosition(), at4) << "the walk starts a level back";
    EXPECT_TRUE(widget(map->getLevelPanel(), "level5_0")->isVisible());

    runSeconds(0.1);
    EXPECT_EQ(map->getPendingRewardCount(), 1);
    // The coin is in the air for 1.35 s; until it lands nothing is credited and the marker waits.
    runSeconds(1.2);
    EXPECT_EQ(misc().GetCoin(), coins);
    EXPECT_EQ(marker->getPosition(), at4);
    EXPECT_FALSE(map->isLevelTouchLocked());
    runSeconds(0.3);
    EXPECT_EQ(misc().GetCoin(), coins + 3);
    EXPECT_EQ(map->getPendingRewardCount(), 0);
    EXPECT_TRUE(map->isLevelTouchLocked());
    EXPECT_FALSE(widget(map->getLevelPanel(), "level5_0")->isVisible());

    // Walking: taps on levels are ignored.
    runSeconds(0.5);
    EXPECT_NE(marker->getPosition(), at4);
    tapLevel(map, 2);
    EXPECT_TRUE(popups(map).empty());
    runSeconds(0.6);
    EXPECT_EQ(marker->getPosition(), at5);
    bool burst = false;
    // The burst is found by its place: a particle system among the panel's children exactly at the
    // position of level 5's button, so one elsewhere does not count.
    for (engine::Node* child : map->getLevelPanel()->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(child))
            burst = burst || child->getPosition() == map->getLevelButton(5)->getPosition();
    EXPECT_TRUE(burst) << "stars burst on the level reached";
    EXPECT_TRUE(popups(map).empty()) << "the popup waits for the star burst";
    runSeconds(0.6);
    ASSERT_EQ(popups(map).size(), 1u);
    EXPECT_EQ(GameManage::selectLevel, 5);
    EXPECT_EQ(text(popups(map)[0]->getLevelPopup(), "levelCount"), "5");
    EXPECT_FALSE(map->isLevelTouchLocked());
}

TEST_F(SelectMenuTest, NextAfterReplayingAnOlderLevelWalksOnAndKeepsItsStars) {
    misc().setPlayLevel(10);
    collectedToday(true, true);
    engine::KeyValueStore::getInstance().setIntegerForKey("star4", 1);
    // Level 3 was replayed although the play level is 10, so the marker has to start from
    // selectLevel and not from the furthest level. Level 4 was cleared before and has stars of its
    // own, unlike the newly opened level in the test above.
    GameManage::selectLevel = 3;
    SelectMenu* fresh = SelectMenu::create();
    fresh->rewardCoin(2, true);
    fresh->setPendingNextLevel(true);
    SelectMenu* map = showMap(fresh);
    engine::ui::Widget* marker = widget(map->getLevelPanel(), "Image_icon");
    EXPECT_EQ(marker->getPosition(), map->getLevelButton(3)->getPosition() + engine::Vec2(5, 70))
        << "on the level just played";
    runSeconds(3.5);
    EXPECT_EQ(marker->getPosition(), map->getLevelButton(4)->getPosition() + engine::Vec2(5, 70));
    EXPECT_TRUE(widget(map->getLevelButton(4), "star4")->isVisible()) << "a cleared level keeps its stars";
    ASSERT_EQ(popups(map).size(), 1u);
    EXPECT_EQ(GameManage::selectLevel, 4);
}

TEST_F(SelectMenuTest, BackFromAWonLevelTheNextPopupOpensAloneAndTheBonusWaitsForTheNextMap) {
    misc().setPlayLevel(3);
    GameManage::selectLevel = 2;  // the daily bonus is due: never collected
    SelectMenu* fresh = SelectMenu::create();
    fresh->rewardCoin(2, true);
    fresh->setPendingNextLevel(true);
    SelectMenu* map = showMap(fresh);
    // With nothing pending the bonus opens within half a second, so 4 s would also bring out a
    // second popup. The null bonus layout tells that the one popup is the level's.
    runSeconds(4);
    ASSERT_EQ(popups(map).size(), 1u) << "one popup, not the next level's over the bonus";
    EXPECT_NE(popups(map)[0]->getLevelPopup(), nullptr);
    EXPECT_EQ(popups(map)[0]->getBonusLayout(), nullptr);
    EXPECT_EQ(GameManage::selectLevel, 3);

    map = showMap();
    runSeconds(1);
    ASSERT_EQ(popups(map).size(), 1u);
    EXPECT_NE(popups(map)[0]->getBonusLayout(), nullptr) << "still due on the next map";
}

TEST_F(SelectMenuTest, TheRecordForgetsAMapThatIsGone) {
    SelectMenu* map = showMap();
    ASSERT_EQ(gEnv->pSelectMenu, map);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    // The steps let the director switch scenes and release the old map. The pointer has to be null
    // by then, or code going through gEnv would reach a destroyed map.
    step(2);
    EXPECT_EQ(gEnv->pSelectMenu, nullptr);
}

TEST_F(SelectMenuTest, AfterTheLastLevelTheMapDoesNotStayLocked) {
    misc().setPlayLevel(301);
    collectedToday(true, true);
    // With 300 won there is no level 301 to walk to. The coin is still settled, and the tap on 299
    // shows that a walk which cannot happen does not leave the map blocked.
    GameManage::selectLevel = 300;
    SelectMenu* fresh = SelectMenu::create();
    fresh->rewardCoin(2, true);
    fresh->setPendingNextLevel(true);
    SelectMenu* map = showMap(fresh);
    runSeconds(2.0);
    EXPECT_EQ(map->getPendingRewardCount(), 0);
    EXPECT_FALSE(map->isLevelTouchLocked());
    EXPECT_TRUE(popups(map).empty());
    tapLevel(map, 299);
    EXPECT_EQ(popups(map).size(), 1u);
}

TEST_F(SelectMenuTest, ReplayReopensThePopupOfTheLevelJustPlayed) {
    misc().setPlayLevel(9);
    collectedToday(true, true);
    GameManage::selectLevel = 7;
    // The map is made through the link that the fixture installs. The entry gives it in two forms:
    // the interface that takes the replay request and the scene to show.
    LevelMapEntry entry = StoryExits::makeLevelMap();
    ASSERT_NE(entry.map, nullptr) << "the map maker is installed";
    entry.map->pendingRestart();
    SelectMenu* map = showMap(dynamic_cast<SelectMenu*>(entry.scene));
    ASSERT_NE(map, nullptr);
    runSeconds(0.1);
    ASSERT_EQ(popups(map).size(), 1u);
    EXPECT_EQ(text(popups(map)[0]->getLevelPopup(), "levelCount"), "7");
}

TEST_F(SelectMenuTest, EntitiesAreRemovedOnceOnTheFirstMapEver) {
    PlayerMiscRecord record;
    // Slots 0 to 2 of the array are the entities asked for as 1 to 3. The record is encoded into
    // the store and loaded from there, so the map meets it as a saved game.
    record.hasEntity[0] = record.hasEntity[1] = record.hasEntity[2] = 1;
    record.energy = 5;
    collectedToday(true, true);
    // 1 means that the clean-up has been done, so the entities stay. With 0 they go and the flag
    // becomes 1, which keeps a later map from removing them again.
    for (int done : {1, 0}) {
        SCOPED_TRACE(done);
        engine::KeyValueStore::getInstance().setDataForKey("playermiscdata", record.encode());
        engine::KeyValueStore::getInstance().setIntegerForKey("juqingremoveentity", done);
        misc().Load();
        ASSERT_EQ(misc().HasEntity(2), 1);
        showMap();
        runSeconds(0.2);
        EXPECT_EQ(misc().HasEntity(1), 1) << "not before the daily check";
        runSeconds(0.2);
        for (int entity = 1; entity <= 3; ++entity) EXPECT_EQ(misc().HasEntity(entity), done ? 1 : 0);
        EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("juqingremoveentity"), 1);
    }
}

}  // namespace

namespace {

TEST_F(SelectMenuTest, ABrokenLayoutLeavesTheRestOfTheMapWorking) {
    const char* const files[] = {"select_map.json", "MainUI.json", "showtarget_1.json", "bubble_daily_bonus.json"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // The broken copy in the scratch folder is found before the real layout. One file is
        // broken in each pass, and the other three stay readable.
        writeFile(file, "{ this is not a layout");
        misc().setPlayLevel(4);
        engine::KeyValueStore::getInstance().setIntegerForKey("signinweek", -1);  // the daily coins are due
        SelectMenu* map = showMap();
        ASSERT_NE(map, nullptr);
        runSeconds(0.5);
        const std::string broken = file;
        EXPECT_EQ(map->getLevelPanel() == nullptr, broken == "select_map.json");
        EXPECT_EQ(map->getUiRoot() == nullptr, broken == "MainUI.json");
        // A popup whose layout cannot be read does not stay as a bare mask over the map.
        const bool bonusShown = broken != "bubble_daily_bonus.json";
        ASSERT_EQ(popups(map).size(), bonusShown ? 1u : 0u);
        // The bonus lies over the map, so it has to be closed before a level can be tapped.
        if (bonusShown) tap(widget(popups(map)[0]->getBonusLayout(), "Button_close"));
        ASSERT_TRUE(popups(map).empty());
        if (map->getLevelPanel()) {
            tapLevel(map, 2);
            EXPECT_EQ(popups(map).size(), broken == "showtarget_1.json" ? 0u : 1u);
        }
        // Removing the copy brings the real layout back for the next pass. The purge makes the
        // file lookup forget the path it remembered for the copy.
        std::remove((scratch.path() / file).string().c_str());
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
}

}  // namespace
