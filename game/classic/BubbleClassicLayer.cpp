#include "game/classic/BubbleClassicLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/bubble/Bubble.h"
#include "game/classic/ClassicArt.h"
#include "game/classic/ClassicExits.h"
#include "game/input/AimTouch.h"
#include "game/platform/GlobalPlatform.h"

#include <algorithm>
#include <string>

using engine::Vec2;
using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kLayoutFile = "bubble_classic_layer.json";

// Where the launcher sits when the layout does not say (design units of a
// 720 x 1280 screen, scaled to the visible size).
constexpr float kDefaultReadyY = 0.1f;
constexpr float kDefaultWaitDx = -160.0f;
constexpr float kDefaultWaitY = 0.07f;

// The warning line's picture is this wide; it spans the board, not the window.
constexpr float kWarningLineWidth = 540.0f;

}  // namespace

BubbleClassicLayer* BubbleClassicLayer::create() { return engine::createRef<BubbleClassicLayer>(); }

engine::Scene* BubbleClassicLayer::createScene() {
    BubbleClassicLayer* layer = create();
    if (!layer) return nullptr;
    layer->resumeSaved = GameManage::validMatrixData();
    layer->loadData();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool BubbleClassicLayer::init() {
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    if (!Layer::init()) return false;
    setName(kName);
    GameManage::bClassicModeBubbles = true;
    gEnv->pClassicLayer = this;

    canShoot_ = true;
    leftCountLabel_ = nullptr;
    rowInterval_ = kAllowance;
    leftCount_ = kAllowance;
    // The play area: as wide as the window when built (at least the design
    // width), as tall as the design; taller windows show more background
    // above it, wider ones centre it.
    playSize_ = engine::Size(director.getVisibleSize().width, director.getDesignResolutionSize().height);
    config_ = BoardConfig::classic(playSize_, GameManage::addNum);

    GameManage::playMusic("bg3.mp3", true, 0.7f);

    addAimTouchListener(
        this, keyAim_, [this](engine::Touch* t) { onTouchMoved(t); }, [this](engine::Touch* t) { onTouchEnded(t); },
        [this] { removeAimLine(); });

    initKeys();

    gameOverFlag_ = false;
    boardTouched_ = false;
    GlobalPlatform::playAd(true);
    return true;
}

// A restart builds the next screen before this one goes, so the record is
// cleared only while it still names this screen.
BubbleClassicLayer::~BubbleClassicLayer() {
    if (gEnv->pClassicLayer == static_cast<ClassicScreen*>(this)) gEnv->pClassicLayer = nullptr;
}

void BubbleClassicLayer::initMenus() {
    swapEnabled_ = true;
    const float w = playSize_.width, h = playSize_.height;

    background_ = engine::Sprite::create("story_gamelayer_bg.jpg");
    addChild(background_);
    engine::Sprite* earth = engine::Sprite::create("cj_diqiu.png");
    earth->setAnchorPoint(Vec2(0.5f, 0.0f));
    earth->setPosition(w / 2, 0);
    addChild(earth, 20);

    // A missing layout or widget is skipped; the board still plays.
    Widget* layout = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    if (layout) {
        layout->setName("classiclayout");
        layout->setPosition(0, 0);
        addChild(layout, 100);
    }
    Widget* top = Helper::seekWidgetByName(layout, "top");
    Widget* bottom = Helper::seekWidgetByName(layout, "bottom");
    topBar_ = top;
    if (bottom) bottom->setPosition(w / 2, 0);

    scoreLabel_ = Helper::seek<engine::ui::TextAtlas>(top ? top : layout, "curscore");
    score_ = GameManage::validMatrixData() ? GameManage::nowPlayerData.curScore : 0;
    if (scoreLabel_) {
        scoreRestScale_ = scoreLabel_->getScaleX();
        scoreLabel_->setString(std::to_string(score_));
    }

    Widget* under = bottom ? bottom : layout;
    leftCountLabel_ = Helper::seek<engine::ui::TextAtlas>(under, "leftbubblecount");
    readyBubblePos_ =
        convertToNodeSpace(Helper::worldPositionOf(Helper::seekWidgetByName(under, "readybubblepos"),
                                                   Vec2(w / 2, kDefaultReadyY * h), kLayoutFile, "readybubblepos"));
    waitBubblePos_ = convertToNodeSpace(Helper::worldPositionOf(Helper::seekWidgetByName(under, "waitbubblepos"),
                                                                Vec2(w / 2 + kDefaultWaitDx, kDefaultWaitY * h),
                                                                kLayoutFile, "waitbubblepos"));
    initWaitArray();
    setLeftBubbleCount();
    cannon_ = Helper::seekWidgetByName(under, "paotong");
    if (cannon_) cannonHome_ = cannon_->getPosition();
    Helper::hookTouch(Helper::seekWidgetByName(under, "btnswap"),
                      [this](engine::Ref* sender, TouchEventType type) { onBtnSwap(sender, type); });

    // The glow under the launcher.
    if (engine::Armature* glow = ClassicArt::createArmature("shanguang.ExportJson", "shanguang")) {
        glow->getAnimation()->play("Animation1", -1, 1);
        glow->getAnimation()->setSpeedScale(0.6f);
        glow->setPosition(readyBubblePos_);
        glow->setScale(0.8f);
        addChild(glow, 210);
    }

    pauseButton_ = Helper::seekWidgetByName(layout, "btnpause");
    if (pauseButton_) {
        Helper::hookTouch(pauseButton_, [this](engine::Ref* sender, TouchEventType type) { onBtnPause(sender, type); });
        // It sits in the top bar: it keeps its distance below the layout's top edge.
        pauseBelowTop_ = layout->getContentSize().height - pauseButton_->getPositionY();
    }

    // Board edges come with the board's rules (left = W/2 - 359.5, top = 0.88 H, right = left + 713).
    config_ = BoardConfig::classic(playSize_, GameManage::addNum);
    const float top0 = config_.geometry.top;
    topParticles_.clear();
    for (int i = 0; i < 13; ++i) {
        engine::Node* sparkle = ClassicArt::createParticle("particle_1.plist");
        // Reported once by the reader; the other twelve would fail the same way.
        if (!sparkle) break;
        sparkle->setPosition(w / 2 - 360 + 60 * i, top0 + 6 + effectOffset[i]);
        addChild(sparkle, 200);
        topParticles_.push_back(sparkle);
    }
    if (h > 768) {
        const Vec2 shades[2] = {Vec2(w / 2 - 385, top0 + 6 + effectOffset[0]),
                                Vec2(w / 2 + 385, top0 + 6 + effectOffset[12])};
        for (const Vec2& at : shades) {
            engine::Sprite* shade = engine::Sprite::create("zhedangtiao.png");
            shade->setAnchorPoint(Vec2(0.5f, 1.0f));
            shade->setPosition(at);
            addChild(shade, 10);
        }
    }

    warningLine_ = ClassicArt::createArmature("hongxian.ExportJson", "hongxian");
    if (warningLine_) {
        warningLine_->getAnimation()->play("Animation1", -1, 1);
        warningLine_->setScaleX(engine::Director::getInstance().getDesignResolutionSize().width / kWarningLineWidth);
        warningLine_->setPosition(w / 2, 0.33f * h);
        addChild(warningLine_, 500);
    }
    layoutScreen();
}

void BubbleClassicLayer::layoutScreen() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Everything of the screen is in this layer's units; moving the layer
    // moves the board, the launcher, a shot in flight and every running
    // action together, so a resize mid-shot changes nothing of the game.
    setPosition((visible.width - playSize_.width) / 2, 0);
    const float middle = playSize_.width / 2;
    if (topBar_) topBar_->setPosition(middle, visible.height);
    if (pauseButton_) pauseButton_->setPosition(Vec2(middle, visible.height - pauseBelowTop_));
    if (background_) {
        // Over the whole height; in a wide window it stays the board's width.
        background_->setPosition(middle, visible.height / 2);
        const float pictureHeight = background_->getContentSize().height;
        background_->setScale(pictureHeight > 0 ? std::max(1.0f, visible.height / pictureHeight) : 1.0f);
    }
}

void BubbleClassicLayer::onVisibleSizeChanged(const engine::Size&) { layoutScreen(); }

void BubbleClassicLayer::loadData() {
    initMenus();
    if (resumeSaved) {
        const ClassicPlayerData& saved = GameManage::nowPlayerData;
        setAddNum(saved.addNum);
        leftCount_ = saved.leftCount;
        rowInterval_ = saved.rowInterval;
        setLeftBubbleCount();
        initTheBoardFromArchieve();
        initWaitBubbleFromArchieve();
        initReadyBubbleFromArchieve();
    } else {
        initTheBoard(0);
        initReadyBubble();
        initWaitBubble();
        GameManage::resetMatrixData();
    }
    shineBottomLines();
    setWaitArray();
}

void BubbleClassicLayer::restart() {
    gameOverFlag_ = false;
    boardTouched_ = false;
    swapEnabled_ = true;
    // A shot in flight, a pending game-over step or removals still on their
    // way belong to the old game: none of them may reach the new one.
    unscheduleUpdate();
    flight_.reset();
    real_ = Vec2();
    stopAllActions();
    removeAimLine();
    removeAllBubbles();
    pendingRemovals_ = 0;
    rowInterval_ = kAllowance;
    leftCount_ = kAllowance;
    initTheBoard(0);
    initReadyBubble();
    initWaitBubble();
    GameManage::resetMatrixData();
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score_));
    setLeftBubbleCount();
    shineBottomLines();
    setWaitArray();
    GameManage::prepareFullAd();
}

bool BubbleClassicLayer::hasPopup() {
    for (engine::Node* child : getChildren())
        if (child->getLocalZOrder() == kPopupZOrder) return true;
    return false;
}

void BubbleClassicLayer::onBtnPause(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    openPause();
}

void BubbleClassicLayer::onBackKey() { openPause(); }

void BubbleClassicLayer::openPause() {
    // A finished game has nothing to pause (its board is already discarded),
    // and one popup at a time.
    if (gameOverFlag_ || hasPopup()) return;
    GameManage::playSoundEffect("button.mp3");
    removeAimLine();
    saveMatrixData();
    saveData();
    if (engine::Node* popup = ClassicExits::makePausePopup(*this)) addChild(popup, kPopupZOrder);
}

void BubbleClassicLayer::removeAimLine() { removeChildByTag(kAimLineTag); }
