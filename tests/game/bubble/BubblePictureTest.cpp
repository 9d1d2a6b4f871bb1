// The picture table of the 52 kinds and the pictures and animation names a
// bubble asks for in each mode.
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/Texture2D.h"
#include "game/bubble/Bubble.h"
#include "game/support/GameStateFixture.h"

#include <set>
#include <string>

namespace {

using game_testing::GameStateTest;

class BubblePictureTest : public GameStateTest {};

TEST_F(BubblePictureTest, EveryKindHasItsPicture) {
    // The index is the type number. Several kinds share a picture, for example 39 to 41, 36 and
    // 47, or 43 and 51, so a kind can't be worked out from its file name.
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

// Only types 1 to 7 change with the mode, and their picture number is the type less one: type 1
// gives 0 and type 7 gives 6. The other kinds use the story table in classic mode too.
TEST_F(BubblePictureTest, TheClassicModeHasItsOwnPlainColoursOnly) {
    for (int t = 0; t < kBubbleTypeCount; ++t) {
        // getStringByType depends on this static flag, so it is set before each lookup; a value
        // left by an earlier pass would give the other mode's name.
        GameManage::bClassicModeBubbles = false;
        EXPECT_EQ(Bubble::getStringByType(t), BubbleNames[t]) << "story, type " << t;
        GameManage::bClassicModeBubbles = true;
        const std::string classic =
            t >= 1 && t <= 7 ? "classic_bubbles_bubble_" + std::to_string(t - 1) + ".png" : BubbleNames[t];
        EXPECT_EQ(Bubble::getStringByType(t), classic) << "classic, type " << t;
    }
    // Names written out in full guard against the same slip in the formula above and in the code.
    // The flag is still true from the last pass, so both are classic lookups.
    EXPECT_EQ(Bubble::getStringByType(HongSe), "classic_bubbles_bubble_0.png");
    EXPECT_EQ(Bubble::getStringByType(HongSe_JieJiu), "bubbles_bubble_0_1.png");
}

TEST_F(BubblePictureTest, AKindThatDoesNotExistHasNoPictureAndIsReported) {
    // One below the table, the first past its end, and one far outside, so both bounds are
    // covered.
    for (int t : {-1, 52, 1000}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Bubble::getStringByType(t), "") << t;
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << t;
    }
}

// Unlike getStringByType, the dot ignores the mode: plain colours keep the story name in classic
// as well. LvSe is type 5 and gives picture 4, while kinds above 7 share the default dot.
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

// The seven rescue colours are matched one by one. Kinds without a creature of their own fall back
// to the orange one, as HongSe, MuTou_WithStar and Bomb show, so the name alone doesn't prove that
// a bubble is a ChengSe_JieJiu.
TEST_F(BubblePictureTest, EachRescueColourHasItsCreature) {
    const std::pair<BubbleType, const char*> creatures[] = {
        {HongSe_JieJiu, "konglong_hong"},   {ZiSe_JieJiu, "konglong_zise"}, {ShenLanSe_JieJiu, "konglong_lan"},
        {QianLanSe_JieJiu, "konglong_fen"}, {LvSe_JieJiu, "konglong_lvse"}, {HuangSe_JieJiu, "konglong_huang"},
        {ChengSe_JieJiu, "konglong_cheng"}, {HongSe, "konglong_cheng"},     {MuTou_WithStar, "konglong_cheng"},
        {Bomb, "konglong_cheng"},
    };
    for (const auto& [type, name] : creatures) EXPECT_EQ(Bubble::initWithType(type)->getJieJiuArmatureType(), name);
}

// The sheet frame is 22 wide, the blue picture 64 and the bomb 60, so the content size shows which
// source was used and whether it followed the change of type.
TEST_F(BubblePictureTest, ABubbleShowsItsPictureFileAndChangesItWithItsType) {
    // A sheet frame of the same name (the classic aiming line's dot) must not
    // stand in for the bubble's picture file.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::Texture2D* dot = engine::Texture2D::createWithImage(engine::Image::filled(22, 22, 9, 9, 9, 255));
    // Registered under the very name of the blue picture, so a lookup that tried the frame cache
    // first would pick up the 22 wide dot.
    frames.addSpriteFrame(engine::SpriteFrame::create(dot, engine::Rect(0, 0, 22, 22)), "bubbles_bubble_2.png");
    engine::Texture2D* blue = engine::Texture2D::createWithImage(engine::Image::filled(64, 64, 40, 53, 147, 255));
    engine::Texture2D* bomb = engine::Texture2D::createWithImage(engine::Image::filled(60, 60, 20, 20, 20, 255));
    textures.addTexture("bubbles_bubble_2.png", blue);
    textures.addTexture("bubble_bomb.png", bomb);
    // Must be set before the bubble is made: in classic mode ShenLanSe would ask for
    // classic_bubbles_bubble_2.png, which this test doesn't register.
    GameManage::bClassicModeBubbles = false;

    Bubble* b = Bubble::initWithType(ShenLanSe);
    EXPECT_EQ(b->getTexture(), blue);
    EXPECT_EQ(b->getContentSize().width, 64);
    b->setNewType(Bomb);
    EXPECT_EQ(b->getTexture(), bomb);
    EXPECT_EQ(b->getContentSize().width, 60);

    // Both caches are shared instances that outlive the test, so the entries are taken out again;
    // otherwise later tests would find these plain images under real picture names.
    frames.removeSpriteFrameByName("bubbles_bubble_2.png");
    textures.removeTextureForKey("bubbles_bubble_2.png");
    textures.removeTextureForKey("bubble_bomb.png");
}

}  // namespace
