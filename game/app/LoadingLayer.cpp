/*
 * Shows a background and a spinner while sounds, animations and pictures load, then replaces
 * itself with the main menu. init() builds the screen and starts update(), which preloads one
 * sound per frame, while loadingResource() follows after a short delay and starts the animation
 * and picture loads. Completions arrive through static functions that set static flags, so they
 * need no live layer. update() changes the scene once the sound and animation flags are set; the
 * picture flag is not part of that condition.
 */
#include "game/app/LoadingLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/app/AsynAddImage.h"
#include "game/platform/GlobalPlatform.h"
#include "game/ui/MainMenuLayer.h"
#include "game/ui/ScreenLinks.h"

#include <algorithm>
#include <cstdio>

// Filled by fillSoundArray() and read by update() using frameCount_ as the index, so kSoundCount
// must not exceed the 8 entries here.
std::string SoundArray[8];

// These flags outlive the layer. While bChangeLayer is still true from an earlier screen, update()
// will not change the scene again, so resetFlags() has to come before another pass.
bool LoadingLayer::bImageFinish = false;
bool LoadingLayer::bAnimationFinish = false;
bool LoadingLayer::bSoundFinish = false;
bool LoadingLayer::bChangeLayer = false;

namespace {

// The first two entries of SoundArray are preloaded as background music and the rest as effects,
// so the order of that list matters.
constexpr int kMusicEntries = 2;
constexpr int kMapBackgrounds = 12;

void fillSoundArray() {
    static const char* const sounds[LoadingLayer::kSoundCount] = {
        "bg3.mp3",     "bj.mp3",          "button.mp3",        "jiesuan_xingxingzaxia.mp3",
        "pp_bomb.mp3", "pp_shandian.mp3", "jiesuan_score.mp3", "bingkuai.mp3"};
    for (int i = 0; i < LoadingLayer::kSoundCount; ++i) SoundArray[i] = sounds[i];
}

}  // namespace

// The list is built on the first call and shared afterwards. init() prefetches these files and
// loadingResource() later registers the same ones, so a new animation needs adding only here.
const std::vector<std::string>& LoadingLayer::animationFiles() {
    static const std::vector<std::string> files = {
        "tx_pt1.ExportJson",           "shanguang.ExportJson",     "jiedian_xia_guangxiao.ExportJson",
        "shandian_1.ExportJson",       "zhadan.ExportJson",        "bingdu_j3.ExportJson",
        "jiesuan_xingxing.ExportJson", "readygo.ExportJson",       "konglong_cheng.ExportJson",
        "konglong_fen.ExportJson",     "konglong_hong.ExportJson", "konglong_huang.ExportJson",
        "konglong_lan.ExportJson",     "konglong_lvse.ExportJson", "konglong_zise.ExportJson",
        "jiasan.ExportJson",           "daoju_siwang.ExportJson",  "daoju_naozhong.ExportJson",
        "daoju_heidong.ExportJson",    "daoju_caihong.ExportJson", "daoju_xijun.ExportJson",
        "youxi_monv.ExportJson",       "kaisjiem1.ExportJson",     "xx_tx.ExportJson",
        "kaisjiem_monv.ExportJson"};
    return files;
}

void LoadingLayer::resetFlags() {
    bImageFinish = false;
    bAnimationFinish = false;
    bSoundFinish = false;
    bChangeLayer = false;
}

LoadingLayer* LoadingLayer::create() { return engine::createRef<LoadingLayer>(); }

engine::Scene* LoadingLayer::createScene() {
    // The layer first: it sets the design size the scene then takes its size from.
    LoadingLayer* layer = create();
    engine::Scene* scene = engine::Scene::create();
    // If the layer could not be created, the caller still gets a scene, only an empty one.
    if (layer) scene->addChild(layer);
    return scene;
}

bool LoadingLayer::init() {
    // The names must be in place before scheduleUpdate(), because update() skips empty entries and
    // still counts them as done.
    fillSoundArray();
    // The loading screen starts every run: the screens it leads to get linked here.
    installScreenLinks();
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
    if (!Layer::init()) return false;
    setName(kName);

    engine::Sprite* background = engine::Sprite::create("loading_di.jpg");
    // layoutScreen() finds the background and the spinner by these names, so a rename has to be
    // made in both places.
    background->setName("loading_di");
    addChild(background, 0);

    // The spinner is loaded now: it has to show while everything else loads.
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo("loading_1.ExportJson");
    // Without its armature the spinner is simply left out and loading goes on.
    if (engine::Armature* spinner = engine::Armature::create("loading_1")) {
        spinner->setName("loading_1");
        spinner->getAnimation()->play("Animation1");
        addChild(spinner, 1);
    }
    // Runs after both children are added, since it looks them up; a change of the visible size
    // runs it again.
    layoutScreen();
    // The wait below is the loading screen's own; meanwhile the title's
    // pictures decode and the animation files are parsed in the background.
    MainMenuLayer::preloadPictures();
    for (const std::string& file : animationFiles()) engine::ArmatureDataManager::getInstance().prefetchArmatureFile(file);

    // The delay leaves time for the screen to appear before loadingResource() reads its sprite
    // sheets.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2),
                                       engine::CallFunc::create([this] { loadingResource(); })));
    scheduleUpdate();
    return true;
}

void LoadingLayer::layoutScreen() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 centre = director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    setContentSize(visible);
    if (engine::Node* background = getChildByName("loading_di")) {
        background->setPosition(centre);
        // Over the whole height; in a wide window it keeps its own width.
        const float pictureHeight = background->getContentSize().height;
        // A picture 1136 high in a visible height of 1420 is scaled by 1.25; in a lower window the
        // factor stays at 1 and the picture is never shrunk. A height of 0 also gives 1, avoiding
        // the division.
        background->setScale(pictureHeight > 0 ? std::max(1.0f, visible.height / pictureHeight) : 1.0f);
    }
    if (engine::Node* spinner = getChildByName("loading_1")) spinner->setPosition(centre);
}

void LoadingLayer::onVisibleSizeChanged(const engine::Size&) { layoutScreen(); }

LoadingLayer::~LoadingLayer() {
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo("loading_logo.ExportJson");
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    textures.removeTextureForKey("loading_logo0.png");
    textures.removeTextureForKey("loading_start.png");
}

void LoadingLayer::loadingResource() {
    AsynAddImage* pictures = AsynAddImage::getInstance();
    // The queue is a process-wide object that can outlive this layer, so it gets a static function
    // and no pointer to the layer.
    pictures->setFinishedCallback(&LoadingLayer::loadingFinish);

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("element.plist");
    frames.addSpriteFramesWithFile("bubbles.plist");

    animations_ = animationFiles();
    // File names count from 1, giving level1.jpg to level12.jpg.
    for (int i = 1; i <= kMapBackgrounds; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "level%d.jpg", i);
        pictures->addImage(name);
    }

    // With no files there would be no progress call to set the flag, and update() would wait
    // forever.
    if (animations_.empty()) {
        bAnimationFinish = true;
    } else {
        // The progress goes to a static: the screen may be gone before the last file is in.
        for (const std::string& file : animations_)
            engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(
                file, [](float progress) { LoadingLayer::jsonAsyncCallback(progress); });
    }
    // Started only after the loop above has filled the queue: an empty queue starts nothing, and
    // files added during a run are ignored.
    pictures->startLoad();
    GlobalPlatform::playAd(false);
}

void LoadingLayer::jsonAsyncCallback(float progress) {
    // Partial progress such as 0.5 leaves the flag alone.
    if (progress >= 1.0f) bAnimationFinish = true;
}

void LoadingLayer::loadingFinish() { bImageFinish = true; }

void LoadingLayer::update(float dt) {
    (void)dt;
    // Taking one sound per frame spreads the preloading out, so the spinner can keep moving
    // between them.
    if (frameCount_ < kSoundCount) {
        const std::string& sound = SoundArray[frameCount_];
        if (!sound.empty()) {
            engine::AudioEngine& audio = engine::AudioEngine::getInstance();
            if (frameCount_ < kMusicEntries)
                audio.preloadBackgroundMusic(sound);
            else
                audio.preloadEffect(sound);
        }
        // The count advances for an empty name too; otherwise that entry would hold up the screen
        // for good.
        ++frameCount_;
        if (frameCount_ >= kSoundCount) bSoundFinish = true;
    }
    if (bSoundFinish && bAnimationFinish && !bChangeLayer) {
        // Set before the scene is replaced, so another update() of this layer cannot ask for the
        // menu a second time.
        bChangeLayer = true;
        toMainMenuLayer();
    }
}

void LoadingLayer::toMainMenuLayer() { engine::Director::getInstance().replaceScene(MainMenuLayer::createScene()); }
