// Building the story screen: the scene, the set-up order, the layout and its
// widgets, the witch, the launcher glow, the buttons, the coins, pause and
// the back key.
#include "game/story/BubbleStoryLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/bubble/Bubble.h"
#include "game/input/AimTouch.h"
#include "game/platform/GlobalPlatform.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/StoryArt.h"
#include "game/story/StoryExits.h"
#include "game/story/StoryRules.h"

#include <algorithm>
#include <string>

using engine::Vec2;
using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kLayoutFile = "bubble_story_layer.json";
// These orders place the screen's direct children: the board node at 10, then the witch at 39, the
// launcher glow at 190 and the layout's bars at 200. A value changed here has to keep that
// stacking, and kQueueZOrder in the header (202) sits just above the bars.
constexpr int kLayoutZOrder = 200;
constexpr int kHeroZOrder = 39;
constexpr int kGlowZOrder = 190;
constexpr int kBoardNodeZOrder = 10;
// One price for all three items: the long aiming line, the bomb and the any-colour bubble each
// cost 10 coins.
constexpr int kItemPrice = 10;

// Null when the environment has no player data manager. Callers test for it, so the screen still
// runs without player data: the coin label shows 0 and payForItem() refuses.
PlayerMiscData* miscData() {
    return gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr;
}

}  // namespace

// When create() gives no layer, the caller still receives a scene, only an empty one.
engine::Scene* BubbleStoryLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (BubbleStoryLayer* layer = create()) scene->addChild(layer);
    return scene;
}

BubbleStoryLayer* BubbleStoryLayer::create() { return engine::createRef<BubbleStoryLayer>(); }

// The order matters. The design size comes before anything reads the visible size, the stage
// settings before the shot count and the deal script, initMenus() before the bubbles that sit on
// its launcher points, and the board before postInitMenu() shows the goal totals.
bool BubbleStoryLayer::init() {
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    // Registered before any child is built. A previous story screen that is still alive loses its
    // entry here, which its destructor then notices.
    gEnv->pStoryLayer = this;
    if (PlayerMiscData* misc = miscData()) misc->AddCoinChangeListener(this);
    GameManage::bClassicModeBubbles = false;
    // Installed only when no factory is set, and before the first bubble is made. A replay finds
    // the previous screen's shared factory still in place and keeps it.
    if (!BubbleArtFactory::getInstance()) BubbleArtFactory::setInstance(&StoryBubbleArt::shared());
    isSuccess_ = false;
    canShoot_ = false;
    if (!Layer::init()) return false;
    setName(kName);

    // A level without settings plays with the defaults (10 shots, random colours).
    if (gEnv->pLevelData) {
        if (const StageData* stage = gEnv->pLevelData->getStageData(GameManage::selectLevel)) stage_ = *stage;
        else engine::logError("story: level %d has no settings; playing with the defaults", GameManage::selectLevel);
    }
    // A negative limit counts as 0. This has to be set before initMenus(), which calls
    // setLeftBubbleCount().
    leftBubbleCount_ = std::max(stage_.stepLimit, 0);
    script_ = StoryRules::DealScript(stage_.readyBubbles);
    config_ = BoardConfig::story(director.getVisibleSize());

    initMenus();
    GameManage::playMusic("bg3.mp3", true, 0.7f);
    pendingJieJiuCount_ = 0;
    allJieJiuCount_ = 0;
    heartTaken_ = false;

    addAimTouchListener(
        this, keyAim_, [this](engine::Touch* t) { onTouchMoved(t); }, [this](engine::Touch* t) { onTouchEnded(t); },
        [this] { removeAimLine(); });

    // The node starts at the origin, so board positions equal screen positions until the field is
    // scrolled by moving the node.
    boardNode_ = engine::Node::create();
    boardNode_->setPosition(0, 0);
    addChild(boardNode_, kBoardNodeZOrder);
    initParticles();
    initTheBoard(0);
    // The ready bubble is dealt first and the waiting one second, so the level's script is used up
    // in the order in which the bubbles are shot.
    readyBubble_ = placeQueueBubble(dealBubble(), readyBubblePos_);
    waitBubble_ = placeQueueBubble(dealBubble(), waitBubblePos_);
    // An empty field has nothing to bring into reach.
    const float bottom = getBottomPos().y;
    // Raises the whole field until its bottom position stands at y = 593. With a bottom of 400 the
    // node moves up by 193; a field already ending at 593 or higher stays put.
    if (model_.occupiedCount() > 0 && bottom < 593.0f) boardNode_->setPositionY(593.0f - bottom);

    GlobalPlatform::playAd(true);
    // The tutorial takes the place of the ready-go animation, so that animation is not started
    // here while the guide is up. If no overlay could be made, the level falls back to
    // preReadyGo() and can still begin.
    engine::Node* guide = GameManage::needGuide(GameManage::selectLevel) ? StoryExits::makeGuideOverlay(*this) : nullptr;
    if (guide) addChild(guide, kGuideZOrder);
    else preReadyGo();
    // Cleared after the board and queue are built, so whatever was set during set-up does not
    // carry over into play.
    effectPending_ = false;
    isSpawning_ = false;
    postInitMenu();
    initKeys();
    return true;
}

// A replay builds the next screen before this one goes, so the record is
// cleared only while it still names this screen.
BubbleStoryLayer::~BubbleStoryLayer() {
    // Done before the early return below, because a replaced screen must leave the listener list
    // too; otherwise a later coin change would call a destroyed object.
    if (PlayerMiscData* misc = miscData()) misc->RemoveCoinChangeListener(this);
    // On a replay the newer screen has already taken the entry and relies on the same shared art
    // factory, so the old screen must leave both alone.
    if (gEnv->pStoryLayer != static_cast<StoryScreen*>(this)) return;
    gEnv->pStoryLayer = nullptr;
    // The bubbles' animation maker goes with the last story screen.
    if (BubbleArtFactory::getInstance() == &StoryBubbleArt::shared()) BubbleArtFactory::setInstance(nullptr);
}

// Runs before the board exists. Positions build on each other here: the bars are placed first,
// then the witch and the launcher read their world positions from widgets inside the layout.
void BubbleStoryLayer::initMenus() {
    isGameOver_ = false;
    poisonPending_ = false;
    bonusPending_ = false;
    swapEnabled_ = true;

    background_ = engine::Sprite::create("story_gamelayer_bg.jpg");
    addChild(background_);

    // A missing layout or widget is skipped; the board still plays.
    layout_ = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    Widget* layout = layout_;
    if (layout) {
        layout->setName("storylayout");
        addChild(layout, kLayoutZOrder);
    } else {
        engine::logError("story: layout %s is missing; the screen has no bars", kLayoutFile);
    }
    Widget* top = Helper::seekWidgetByName(layout, "top");
    Widget* topLeft = Helper::seekWidgetByName(layout, "topleft");
    Widget* topRight = Helper::seekWidgetByName(layout, "topright");
    Widget* bottom = Helper::seekWidgetByName(layout, "bottom");
    // boardNode_ is still null at this point, so the call only places the background and the bars
    // and then returns.
    placeOnScreen();

    allGoalLabel_ = Helper::seek<engine::ui::TextAtlas>(topRight, "alljiejiucount");
    curGoalLabel_ = Helper::seek<engine::ui::TextAtlas>(topRight, "curjiejiucount");
    levelCountLabel_ = Helper::seek<engine::ui::TextAtlas>(top, "levelcount");
    scoreLabel_ = Helper::seek<engine::ui::TextAtlas>(top, "levelscore");
    coinLabel_ = Helper::seek<engine::ui::TextAtlas>(top, "curcoincount");
    progressBar_ = Helper::seek<engine::ui::LoadingBar>(topLeft, "curprogress");
    stepLabel_ = Helper::seek<engine::ui::TextAtlas>(bottom, "leftbubblecount");
    cannon_ = Helper::seekWidgetByName(bottom, "paotong");

    if (levelCountLabel_) {
        levelCountLabel_->setString(std::to_string(GameManage::selectLevel));
        // Numbers of three digits or more, from level 100 on, are drawn at 80 % size.
        if (GameManage::selectLevel > 99) levelCountLabel_->setScale(0.8f);
    }

    // The layout's "monvimg" widget only marks the place: it is hidden, and the animated witch
    // stands at its position.
    if (Widget* spot = Helper::seekWidgetByName(layout, "monvimg")) {
        const Vec2 at = Helper::worldPositionOf(spot, Vec2(), kLayoutFile, "monvimg");
        spot->setVisible(false);
        heroSpot_ = at;
        hero_ = StoryArt::createArmature("youxi_monv");
        if (hero_) {
            hero_->getAnimation()->play("Animation1");
            // Only the end of "happy" leads back to "idle"; the opening "Animation1" is not
            // followed up. The callback captures nothing and works on the armature it is handed.
            hero_->getAnimation()->setMovementEventCallFunc(
                [](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
                    if (type == engine::MovementEventType::Complete && movement == "happy")
                        armature->getAnimation()->play("idle");
                });
            hero_->setScale(1.2f);
            // placeOnScreen() uses the same (-10, 30) offset; change both together or the witch
            // jumps on the first resize.
            hero_->setPosition(at + Vec2(-10, 30));
            addChild(hero_, kHeroZOrder);
        }
    }

    levelScore_ = 0;
    starsReached_ = 0;
    if (progressBar_) progressBar_->setPercent(0);
    // Needs progressBar_ and stage_, since the markers are spread over the bar's width by the
    // level's star thresholds.
    placeStarMarkers();
    if (scoreLabel_) scoreLabel_->setString("0");
    if (coinLabel_) coinLabel_->setString(std::to_string(miscData() ? miscData()->GetCoin() : 0));
    setLeftBubbleCount();

    // Sets readyBubblePos_, which the glow below and the queue bubbles in init() depend on.
    placeLauncher();
    launcherGlow_ = StoryArt::createParticle("luzi_texiao.plist");
    if (launcherGlow_) {
        launcherGlow_->setPosition(readyBubblePos_ + Vec2(0, -20));
        addChild(launcherGlow_, kGlowZOrder);
    }

    Helper::hookTouch(Helper::seekWidgetByName(bottom, "btnswap"),
                      [this](engine::Ref* sender, TouchEventType type) { onBtnSwap(sender, type); });
    Helper::hookTouch(Helper::seekWidgetByName(bottom, "btnmiaozhun"),
                      [this](engine::Ref* sender, TouchEventType type) { onBtnLine(sender, type); });
    Helper::hookTouch(Helper::seekWidgetByName(bottom, "btnbomb"),
                      [this](engine::Ref* sender, TouchEventType type) { onBtnBomb(sender, type); });
    Helper::hookTouch(Helper::seekWidgetByName(bottom, "btncaihong"),
                      [this](engine::Ref* sender, TouchEventType type) { onBtnColor(sender, type); });
    Helper::hookTouch(Helper::seekWidgetByName(layout, "btnpause"),
                      [this](engine::Ref* sender, TouchEventType type) { onBtnPause(sender, type); });

    // Board edges come with the board's rules (left = W/2 - 359.5, top = 0.88 H, right = left + 723.5).
    config_ = BoardConfig::story(engine::Director::getInstance().getVisibleSize());
    // Set after config_ is rebuilt, which would otherwise overwrite it. buyLine() later replaces
    // the 10 with 0.
    config_.aimDotLimit = 10;
    aimLineBought_ = false;
    GameManage::prepareFullAd();
}

// Works in two stages. The first call, from initMenus(), ends at the boardNode_ test; later calls,
// after a size change, also move the field, the launcher, its bubbles and the witch.
void BubbleStoryLayer::placeOnScreen() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float w = visible.width, h = visible.height;
    if (background_) background_->setPosition(w / 2, h / 2);
    // The bars' corners are the board's column (the layout's width, centred),
    // not the window's: a window wider than the board keeps them beside it.
    const float columnWidth = layout_ && layout_->getContentSize().width > 0 ? layout_->getContentSize().width : w;
    // Bar positions are relative to the layout, hence the subtracted `left`. With a window 960
    // wide and a column of 720, left is 120 and right 840, so "top" goes to x = 360 and "topright"
    // to 720. A window narrower than the column gives left = 0 and the bars follow the window's
    // edges.
    const float left = std::max(0.0f, (w - columnWidth) / 2), right = w - left;
    if (layout_) layout_->setPosition(left, 0);
    if (Widget* top = Helper::seekWidgetByName(layout_, "top")) top->setPosition(w / 2 - left, h);
    if (Widget* topLeft = Helper::seekWidgetByName(layout_, "topleft")) topLeft->setPosition(0, h);
    if (Widget* topRight = Helper::seekWidgetByName(layout_, "topright")) topRight->setPosition(right - left, h);
    if (Widget* bottom = Helper::seekWidgetByName(layout_, "bottom")) bottom->setPosition(w / 2 - left, 0);
    // The coin base stays outside the visible area.
    if (Widget* coinBase = Helper::seekWidgetByName(layout_, "coindi")) coinBase->setPositionX(-w / 2);
    if (!boardNode_) return;
    // The field hangs from the new top, centred again: everything in the
    // board's space moves by the change of the board's corner.
    const BoardGeometry before = config_.geometry;
    // Carried over the rebuild so that a bought aiming line survives a resize.
    const int dotLimit = config_.aimDotLimit;
    config_ = BoardConfig::story(visible);
    config_.aimDotLimit = dotLimit;
    // The children are moved, not boardNode_ itself, because the node's own position holds the
    // scroll offset. By the edge formula in initMenus(), going from 720 to 960 wide moves left
    // from 0.5 to 120.5, a shift of 120.
    const Vec2 shift(config_.geometry.left - before.left, config_.geometry.top - before.top);
    if (shift != Vec2())
        for (engine::Node* child : boardNode_->getChildren()) child->setPosition(child->getPosition() + shift);
    placeCoverStrips();
    // Placed once built: the launcher, its bubbles, its glow and the witch follow the bottom bar.
    const Vec2 oldReady = readyBubblePos_, oldWait = waitBubblePos_;
    placeLauncher();
    if (launcherGlow_) launcherGlow_->setPosition(readyBubblePos_ + Vec2(0, -20));
    // Moved only while it is this layer's child and exactly on its old spot. A bubble in flight or
    // in the middle of a swap keeps its own course.
    if (readyBubble_ && readyBubble_->getParent() == this && readyBubble_->getPosition() == oldReady)
        readyBubble_->setPosition(readyBubblePos_);
    if (waitBubble_ && waitBubble_->getPosition() == oldWait) waitBubble_->setPosition(waitBubblePos_);
    if (Widget* spot = hero_ ? Helper::seekWidgetByName(layout_, "monvimg") : nullptr) {
        // The previous spot is handed over as the fallback position.
        heroSpot_ = Helper::worldPositionOf(spot, heroSpot_, kLayoutFile, "monvimg");
        hero_->setPosition(heroSpot_ + Vec2(-10, 30));
    }
    // An aiming line on screen is traced again from the launcher's new place.
    if (getChildByTag(kAimLineTag)) {
        removeAimLine();
        auxiliaryLine();
    }
}

// Each point comes from a layout widget, with a fraction of the visible size as fallback. At 720 x
// 1280 the fallbacks are (200, 89.6) for the waiting bubble, (260, 64) for the shot counter and
// (360, 128) for the ready bubble. The bars must be in place first.
void BubbleStoryLayer::placeLauncher() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float w = visible.width, h = visible.height;
    Widget* bottom = Helper::seekWidgetByName(layout_, "bottom");
    waitBubblePos_ = Helper::worldPositionOf(Helper::seekWidgetByName(bottom, "waitbubblepos"),
                                             Vec2(w / 2 - 160, 0.07f * h), kLayoutFile, "waitbubblepos");
    stepCounterPos_ = Helper::worldPositionOf(stepLabel_, Vec2(w / 2 - 100, 0.05f * h), kLayoutFile, "leftbubblecount");
    readyBubblePos_ = Helper::worldPositionOf(Helper::seekWidgetByName(bottom, "readybubblepos"), Vec2(w / 2, 0.1f * h),
                                              kLayoutFile, "readybubblepos");
}

void BubbleStoryLayer::placeStarMarkers() {
    for (int k = 0; k < 3; ++k) {
        const std::string name = "star" + std::to_string(k + 1);
        starMarkers_[static_cast<size_t>(k)] = Helper::seekWidgetByName(progressBar_, name);
        Widget* marker = starMarkers_[static_cast<size_t>(k)];
        if (!marker) continue;
        if (engine::Node* star = marker->getChildByName("star")) star->setVisible(false);
        // A level without a three-star score would divide by zero below; its markers stay where
        // the layout put them.
        if (stage_.threeStar == 0) continue;
        const float width = progressBar_->getContentSize().width;
        const uint32_t threshold = k == 0 ? stage_.oneStar : k == 1 ? stage_.twoStar : stage_.threeStar;
        // The three-star score is the full width of the bar. On a bar 200 wide, with thresholds
        // 3000 and 10000 for one and three stars, the first marker stands at 60 and the third at
        // 200.
        marker->setPositionX(width * static_cast<float>(threshold) / static_cast<float>(stage_.threeStar));
    }
}

// Called once the starting bubbles are placed, because the goal total is not known before that.
void BubbleStoryLayer::postInitMenu() {
    if (allGoalLabel_) allGoalLabel_->setString(std::to_string(allJieJiuCount_));
    onPendingChange();
}

void BubbleStoryLayer::onPendingChange() {
    // Shows the goals already freed: with 5 in all and 3 pending the label reads 2. A pending
    // count above the total shows 0 rather than a negative number.
    if (curGoalLabel_) curGoalLabel_->setString(std::to_string(std::max(allJieJiuCount_ - pendingJieJiuCount_, 0)));
}

void BubbleStoryLayer::OnCoinChange() {
    if (coinLabel_) coinLabel_->setString(std::to_string(miscData() ? miscData()->GetCoin() : 0));
}

void BubbleStoryLayer::runLater(float delay, const std::function<void()>& step) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(step)));
}

// --- items -------------------------------------------------------------------

void BubbleStoryLayer::onBtnLine(engine::Ref*, TouchEventType type) {
    // Only the release counts, so the begin and move events of the same touch do not buy again.
    if (type == TouchEventType::Ended) buyLine();
}

void BubbleStoryLayer::onBtnBomb(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) buyBomb();
}

void BubbleStoryLayer::onBtnColor(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) buyColor();
}

namespace {

// Plays the coin sound and takes the price when the player has it.
bool payForItem() {
    // Played before the check, so a refused purchase is heard as well.
    GameManage::playSoundEffect("coins.mp3");
    PlayerMiscData* misc = miscData();
    // Exactly 10 coins are enough and leave 0. The label is not touched here; OnCoinChange()
    // refreshes it.
    if (!misc || misc->GetCoin() < kItemPrice) return false;
    misc->RemoveCoin(kItemPrice);
    return true;
}

}  // namespace

void BubbleStoryLayer::buyLine() {
    // Tested before paying, so a second tap costs nothing and makes no sound. The flag is reset
    // only in initMenus(), so one purchase lasts for the whole screen.
    if (aimLineBought_) return;
    if (!payForItem()) return;
    aimLineBought_ = true;
    config_.aimDotLimit = 0;
}

void BubbleStoryLayer::buyBomb() {
    // A bubble that is already a bomb is not charged for again. An any-colour bubble is accepted,
    // though, and becomes a bomb for another 10 coins; buyColor() does the same the other way
    // round.
    if (!readyBubble_ || readyBubble_->getType() == Bomb) return;
    // The bubble in the launcher is changed in place: nothing is dealt and the waiting bubble
    // stays as it is.
    if (payForItem()) readyBubble_->setNewType(Bomb);
}

void BubbleStoryLayer::buyColor() {
    if (!readyBubble_ || readyBubble_->getType() == AnyColor) return;
    if (payForItem()) readyBubble_->setNewType(AnyColor);
}

// --- pause -------------------------------------------------------------------

void BubbleStoryLayer::onBtnPause(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) openPause();
}

void BubbleStoryLayer::openPause() {
    // A won level plays its bonus and opens its result by itself; the stars are
    // stored there, so leaving or replaying from a pause in between would lose them.
    if (isSuccess_) return;
    StoryArt::playDirect("button.mp3");
    // The line would otherwise stay on the field behind the popup.
    removeAimLine();
    if (engine::Node* popup = StoryExits::makePausePopup(*this)) addChild(popup, kPauseZOrder);
}
