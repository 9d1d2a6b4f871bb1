// The picture table of the 52 kinds and the pictures and animation names a
// bubble asks for in each mode.
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "game/bubble/Bubble.h"
#include "game/support/GameStateFixture.h"

#include <set>
#include <string>

namespace {

using game_testing::GameStateTest;

class BubblePictureTest : public GameStateTest {};

TEST_F(BubblePictureTest, EveryKindHasItsPicture) {
    const std::string expected[kBubbleTypeCount] = {
        "",
        "bubbles_bubble_0.png",
        "bubbles_bubble_1.png",
        "bubbles_bubble_2.png",
        "bubbles_bubble_3.png",
        "bubbles_bubble_4.png",
        "bubbles_bubble_5.png",
        "bubbles_bubble_6.png",
        "bubbles_bubble_0_1.png",
        "bubbles_bubble_1_1.png",
        "bubbles_bubble_2_1.png",
        "bubbles_bubble_3_1.png",
        "bubbles_bubble_4_1.png",
        "bubbles_bubble_5_1.png",
        "bubbles_bubble_6_1.png",
        "bubbles_mutou.png",
        "bubbles_bubble_8.png",
        "bubbles_bubble_9.png",
        "bubbles_bubble_10.png",
        "bubbles_mutou_star.png",
        "bubbles_bubble_8_1.png",
        "bubbles_bubble_9_1.png",
        "bubbles_bubble_0_2.png",
        "bubbles_bubble_1_2.png",
        "bubbles_bubble_2_2.png",
        "bubbles_bubble_3_2.png",
        "bubbles_bubble_4_2.png",
        "bubbles_bubble_5_2.png",
        "bubbles_bubble_6_2.png",
        "bubbles_bubble_0_3.png",
        "bubbles_bubble_1_3.png",
        "bubbles_bubble_2_3.png",
        "bubbles_bubble_3_3.png",
        "bubbles_bubble_4_3.png",
        "bubbles_bubble_5_3.png",
        "bubbles_bubble_6_3.png",
        "bubble_shitou.png",
        "bubble_guanghuan.png",
        "bubbles_bubble_15.png",
        "bubble_naozhong111.png",
        "bubble_naozhong111.png",
        "bubble_naozhong111.png",
        "bubbles_bubble_17.png",
        "bubbles_bubble_18.png",
        "bubble_bomb.png",
        "bubble_fuzhi.png",
        "bubble_xijun.png",
        "bubble_shitou.png",
        "bubbles_star_happy.png",
        "bubbles_star_happy.png",
        "bubbles_star_happy.png",
        "bubbles_bubble_18.png",
    };
    for (int t = 0; t < kBubbleTypeCount; ++t) EXPECT_EQ(BubbleNames[t], expected[t]) << "type " << t;
}

TEST_F(BubblePictureTest, TheClassicModeHasItsOwnPlainColoursOnly) {
    for (int t = 0; t < kBubbleTypeCount; ++t) {
        GameManage::bClassicModeBubbles = false;
        EXPECT_EQ(Bubble::getStringByType(t), BubbleNames[t]) << "story, type " << t;
        GameManage::bClassicModeBubbles = true;
        const std::string classic =
            t >= 1 && t <= 7 ? "classic_bubbles_bubble_" + std::to_string(t - 1) + ".png" : BubbleNames[t];
        EXPECT_EQ(Bubble::getStringByType(t), classic) << "classic, type " << t;
    }
    EXPECT_EQ(Bubble::getStringByType(HongSe), "classic_bubbles_bubble_0.png");
    EXPECT_EQ(Bubble::getStringByType(HongSe_JieJiu), "bubbles_bubble_0_1.png");
}

TEST_F(BubblePictureTest, AKindThatDoesNotExistHasNoPictureAndIsReported) {
    for (int t : {-1, 52, 1000}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Bubble::getStringByType(t), "") << t;
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << t;
    }
}

TEST_F(BubblePictureTest, TheAimingLineUsesStoryColourDotsInBothModes) {
    for (bool classic : {false, true}) {
        GameManage::bClassicModeBubbles = classic;
        for (int t = 1; t < kBubbleTypeCount; ++t) {
            if (t >= StarPicture1 && t <= StarPicture3) continue;
            Bubble* b = Bubble::initWithType(static_cast<BubbleType>(t));
            const std::string dot =
                t <= 7 ? "bubbles_bubble_" + std::to_string(t - 1) + ".png" : std::string("defaultline.png");
            EXPECT_EQ(b->getAuxLineType(), dot) << "type " << t << (classic ? " classic" : " story");
        }
    }
    EXPECT_EQ(Bubble::initWithType(LvSe)->getAuxLineType(), "bubbles_bubble_4.png");
    EXPECT_EQ(Bubble::initWithType(Bomb)->getAuxLineType(), "defaultline.png");
}

TEST_F(BubblePictureTest, EachRescueColourHasItsCreature) {
    const std::pair<BubbleType, const char*> creatures[] = {
        {HongSe_JieJiu, "konglong_hong"},   {ZiSe_JieJiu, "konglong_zise"}, {ShenLanSe_JieJiu, "konglong_lan"},
        {QianLanSe_JieJiu, "konglong_fen"}, {LvSe_JieJiu, "konglong_lvse"}, {HuangSe_JieJiu, "konglong_huang"},
        {ChengSe_JieJiu, "konglong_cheng"}, {HongSe, "konglong_cheng"},     {MuTou_WithStar, "konglong_cheng"},
        {Bomb, "konglong_cheng"},
    };
    for (const auto& [type, name] : creatures) EXPECT_EQ(Bubble::initWithType(type)->getJieJiuArmatureType(), name);
}

TEST_F(BubblePictureTest, ABubbleShowsItsFrameFromTheSheetAndChangesItWithItsType) {
    engine::Image image;
    image.allocate(64, 32);
    engine::Texture2D* sheet = engine::Texture2D::createWithImage(image);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 32, 32)), "bubbles_bubble_2.png");
    frames.addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(32, 0, 30, 30)), "bubble_bomb.png");
    GameManage::bClassicModeBubbles = false;

    Bubble* b = Bubble::initWithType(ShenLanSe);
    EXPECT_EQ(b->getTexture(), sheet);
    EXPECT_EQ(b->getTextureRect().origin.x, 0);
    EXPECT_EQ(b->getContentSize().width, 32);
    b->setNewType(Bomb);
    EXPECT_EQ(b->getTextureRect().origin.x, 32);
    EXPECT_EQ(b->getContentSize().width, 30);

    frames.removeSpriteFrameByName("bubbles_bubble_2.png");
    frames.removeSpriteFrameByName("bubble_bomb.png");
}

}  // namespace
