#include "game/ui/MainMenuLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/media/TextureCache.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "game/state/GameManage.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/platform/GlobalPlatform.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/SoundSwitches.h"

#include <algorithm>

using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kClick = "button.mp3";

// Started straight on the audio engine: with sound switched off it is
// silent only because the effects volume is 0.
void playClickDirectly() { engine::AudioEngine::getInstance().playEffect(kClick, false, 1.0f, 0.0f, 1.0f); }

}  // namespace

MainMenuLayer* MainMenuLayer::create() { return engine::createRef<MainMenuLayer>(); }

void MainMenuLayer::preloadPictures() {
    // The scene of buildPictures, then the pictures the layout names.
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const char* picture : {"monvbeijing_1560.jpg", "monvzhongjing.png", "monvqianjing.png"})
        textures.preloadImage(picture);
    for (const std::string& picture : engine::ui::LayoutReader::picturesIn(kLayoutFile)) textures.preloadImage(picture);
    // The two animations of buildPictures, with their pictures.
    for (const char* animation : {"kaisjiem_monv.ExportJson", "kaisjiem1.ExportJson"})
        engine::ArmatureDataManager::getInstance().prefetchArmatureFile(animation, true);
}

engine::Scene* MainMenuLayer::createScene() {
    // The layer first: it sets the design size the scene then takes its size from.
    MainMenuLayer* layer = create();
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

MainMenuLayer::MainMenuLayer() { GameManage::pMainMenuLayer = this; }

MainMenuLayer::~MainMenuLayer() {
    if (GameManage::pMainMenuLayer == this) GameManage::pMainMenuLayer = nullptr;
}

bool MainMenuLayer::init() {
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    const engine::Size visible = director.getVisibleSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 255), visible.width, visible.height)) return false;
    // The black fill is only what shows where no picture is: it must not
    // tint or fade the screen's pictures.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    setName(kName);

    GameManage::playMusic(kMusic, true, kMusicVolume);

    buildPictures();
    buildLayout();
    layoutScreen();

    // The menu by keys: arrows or the d-pad move the focus, Return or pad A
    // presses, and the back keys (Escape, Back, Backspace, pad B) ask for the
    // exit prompt when released.
    focusRing_ = engine::ui::FocusRing::create();
    focusRing_->setName("titlefocus");
    focusRing_->setBackOnRelease(true);
    focusRing_->setBackAction([] { GlobalPlatform::showExit(); });
    for (const char* name : {"btnclassic", "btnstory", "btnsound", "btnmusic", "btnrate", "btnmore", "gdpradbtn"})
        if (layout_) focusRing_->addButton(Helper::seekWidgetByName(layout_, name));
    addChild(focusRing_, 100);

    GlobalPlatform::playAd(true);
    return true;
}

void MainMenuLayer::buildPictures() {
    engine::Sprite* background = engine::Sprite::create("monvbeijing_1560.jpg");
    background->setName("monvbeijing");
    addChild(background, 0);

    // The middle and front scenery stand on the bottom edge.
    const struct {
        const char* file;
        const char* name;
        int z;
    } scenery[] = {{"monvzhongjing.png", "monvzhongjing", 10}, {"monvqianjing.png", "monvqianjing", 20}};
    for (const auto& layer : scenery) {
        engine::Sprite* picture = engine::Sprite::create(layer.file);
        picture->setName(layer.name);
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        addChild(picture, layer.z);
    }

    // Both animations were loaded by the loading screen; a missing one is skipped.
    const struct {
        const char* name;
        int z;
    } animations[] = {{"kaisjiem_monv", 30}, {"kaisjiem1", 1}};
    for (const auto& animation : animations) {
        engine::Armature* armature = engine::Armature::create(animation.name);
        if (!armature) continue;
        armature->setName(animation.name);
        armature->getAnimation()->play("Animation1");
        addChild(armature, animation.z);
    }
}

void MainMenuLayer::layoutScreen() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float w = visible.width, h = visible.height;
    setContentSize(visible);
    if (engine::Node* background = getChildByName("monvbeijing")) {
        // Over the whole height; in a wide window it keeps its own width.
        background->setPosition(w / 2, h / 2);
        const float pictureHeight = background->getContentSize().height;
        background->setScale(pictureHeight > 0 ? std::max(1.0f, h / pictureHeight) : 1.0f);
    }
    for (const char* name : {"monvzhongjing", "monvqianjing"})
        if (engine::Node* picture = getChildByName(name)) picture->setPosition(w / 2, 0);
    if (engine::Node* witch = getChildByName("kaisjiem_monv")) witch->setPosition(w / 2 + 50, h / 2 - 80);
    if (engine::Node* glow = getChildByName("kaisjiem1")) glow->setPosition(w / 2, h / 2);
    if (!layout_) return;
    if (engine::ui::Widget* top = Helper::seekWidgetByName(layout_, "top")) top->setPosition(w / 2, h);
    if (engine::ui::Widget* middle = Helper::seekWidgetByName(layout_, "middle")) middle->setPositionX(w / 2);
    if (engine::ui::Widget* bottom = Helper::seekWidgetByName(layout_, "bottom")) bottom->setPosition(w / 2, 0);
}

void MainMenuLayer::onVisibleSizeChanged(const engine::Size&) { layoutScreen(); }

void MainMenuLayer::buildLayout() {
    layout_ = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    if (!layout_) return;
    addChild(layout_, 40);

    consentButton_ = Helper::seek<Button>(layout_, "gdpradbtn");
    if (consentButton_) consentButton_->setVisible(GameManage::bInEEA);
    soundButton_ = Helper::seek<Button>(layout_, "btnsound");
    musicButton_ = Helper::seek<Button>(layout_, "btnmusic");
    showSwitches();

    hookButton("gdpradbtn", &MainMenuLayer::onBtnChangeConsent);
    hookButton("btnsound", &MainMenuLayer::onBtnSound);
    hookButton("btnmusic", &MainMenuLayer::onBtnMusic);
    hookButton("btnrate", &MainMenuLayer::onBtnRate);
    hookButton("btnmore", &MainMenuLayer::onBtnMore);
    hookButton("btnclassic", &MainMenuLayer::onBtnPlay);
    hookButton("btnstory", &MainMenuLayer::enterBtnStoryMode);
}

void MainMenuLayer::hookButton(const char* name, void (MainMenuLayer::*handler)(engine::Ref*, TouchEventType)) {
    engine::ui::Widget* button = Helper::seekWidgetByName(layout_, name);
    if (!button) return;
    button->addTouchEventListener(
        [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
}

void MainMenuLayer::showSwitches() {
    if (soundButton_) soundButton_->loadTextureNormal(GameManage::SoundOn ? "sound_btn.png" : "sound_btn_off.png");
    if (musicButton_) musicButton_->loadTextureNormal(GameManage::MusicOn ? "music_btn.png" : "music_btn_off.png");
}

void MainMenuLayer::showChangeConsentButton() {
    if (consentButton_) consentButton_->setVisible(true);
}

void MainMenuLayer::onBtnPlay(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    GameManage::playSoundEffect(kClick);
    leaving_ = true;
    // The classic screen resumes the saved board itself when one exists.
    engine::Director::getInstance().replaceScene(BubbleClassicLayer::createScene());
    GameManage::prepareFullAd();
}

void MainMenuLayer::enterBtnStoryMode(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    GameManage::playSoundEffect(kClick);
    leaving_ = true;
    engine::Director::getInstance().replaceScene(SelectMenu::create());
}

void MainMenuLayer::onBtnSound(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    playClickDirectly();
    SoundSwitches::toggleSound();
    showSwitches();
}

void MainMenuLayer::onBtnMusic(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    playClickDirectly();
    // Nothing to resume when the music was off from the start: the title's
    // own music starts instead of silence.
    if (SoundSwitches::toggleMusic() && !engine::AudioEngine::getInstance().isBackgroundMusicPlaying())
        GameManage::playMusic(kMusic, true, kMusicVolume);
    showSwitches();
}

void MainMenuLayer::onBtnRate(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    playClickDirectly();
    GlobalPlatform::jumpToCommentArea();
}

void MainMenuLayer::onBtnMore(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    playClickDirectly();
    GlobalPlatform::showLeaderboards();
}

void MainMenuLayer::onBtnChangeConsent(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    GameManage::playSoundEffect("bs_button.mp3");
    if (consentButton_ && consentButton_->isVisible()) GlobalPlatform::changeConsentState();
}
