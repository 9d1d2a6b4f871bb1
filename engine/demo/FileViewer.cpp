/*
 * Shows a single layout, armature or particle file in a scene of its own, with the file name as a
 * caption. The scene first registers the file's folder and its neighbours as search paths, because
 * the loaders need them to find the pictures the file names. The extension then picks the loader,
 * and each loader adds its result as the node "viewed". When loading fails, false travels back
 * through create() as null, and the application reports that it could not launch.
 */
#include "engine/demo/FileViewer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureData.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

// Compares without regard to case, so ".ExportJson" matches ".exportjson". The cast to unsigned
// char is needed because tolower() is undefined for negative values, which bytes outside ASCII can
// give.
bool hasExtension(const std::string& file, const std::string& extension) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::string want = extension;
    for (auto* s : {&ext, &want})
        for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == want;
}

}  // namespace

FileViewerScene* FileViewerScene::create(const std::string& file, const std::string& movement) {
    auto* scene = new FileViewerScene();
    if (scene->initWithFile(file, movement)) {
        scene->autorelease();
        return scene;
    }
    // Nothing else holds the scene yet, so it is deleted directly instead of being handed to
    // autorelease.
    delete scene;
    return nullptr;
}

bool FileViewerScene::initWithFile(const std::string& file, const std::string& movement) {
    if (!Scene::init()) return false;
    setName("viewer");
    const Size size = getContentSize();
    addChild(LayerColor::create(Color4B(96, 96, 104, 255), size.width, size.height), -10, "background");

    // A file named on the command line is relative to the current folder;
    // the pictures it names are looked for beside it first.
    std::error_code ec;
    std::filesystem::path path(file);
    // A path that does not exist on disk stays as given and goes on to the loader unchanged. An
    // existing one becomes absolute, so that its parent folders can be found below even for a bare
    // file name.
    if (std::filesystem::exists(path, ec)) path = std::filesystem::absolute(path, ec).lexically_normal();
    // Resource folders sit side by side: the file's siblings are searched
    // too, so a layout in one folder finds its pictures in the others.
    FileUtils& files = FileUtils::getInstance();
    const std::filesystem::path folder = path.parent_path();
    std::vector<std::string> siblings;
    if (folder.has_parent_path()) {
        // For /data/ui/menu.json this lists /data and collects folders such as /data/fx, but not
        // /data/ui itself. If the parent cannot be opened, passing ec gives an empty range instead
        // of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder.parent_path(), ec))
            if (entry.is_directory() && entry.path() != folder) siblings.push_back(entry.path().string());
    }
    // Directory listings come in no particular order; sorting makes the search order, and so the
    // picture chosen among equal names, the same on each run.
    std::sort(siblings.begin(), siblings.end());
    for (const std::string& sibling : siblings) files.addSearchPath(sibling, true);
    // Added after the siblings so that the file's own folder comes before them in the search.
    files.addSearchPath(folder.string(), true);
    const std::string full = path.string();

    bool shown = false;
    if (hasExtension(file, ".json")) shown = showLayout(full);
    else if (hasExtension(file, ".exportjson")) shown = showArmature(full, movement);
    else if (hasExtension(file, ".plist")) shown = showParticles(full);
    else logError("view: '%s' is not a layout (.json), armature (.ExportJson) or particle (.plist) file", file.c_str());
    if (shown) addCaption(path.filename().string());
    return shown;
}

bool FileViewerScene::showLayout(const std::string& file) {
    ui::Widget* root = ui::LayoutReader::createFromFile(file);
    if (!root) return false;
    // Centre the layout's box in the window, shrunk to fit when it is larger
    // (a layout made for another design size).
    const Size win = getContentSize();
    const Size box = root->getContentSize();
    float fit = 1.0f;
    // Never enlarges, and a box without an area keeps the scale of 1, which also avoids dividing
    // by zero. A 1440 × 1280 box in a 720 × 1280 window gets min(1, 0.5, 1) = 0.5.
    if (box.width > 0 && box.height > 0) fit = std::min({1.0f, win.width / box.width, win.height / box.height});
    root->setScale(root->getScaleX() * fit, root->getScaleY() * fit);
    const Vec2 anchor = root->getAnchorPoint();
    // The position is that of the anchor point, so the anchor's share of the box is added to the
    // centred corner. In the example above the box becomes 720 × 640 with its corner at (0, 320),
    // and an anchor of (0.5, 0.5) gives (360, 640).
    root->setPosition((win.width - box.width * fit) * 0.5f + box.width * fit * anchor.x,
                      (win.height - box.height * fit) * 0.5f + box.height * fit * anchor.y);
    addChild(root, 0, "viewed");
    if (root->hasAnimations()) {
        const auto names = root->getAnimations()->getTimelineNames();
        // Starts the first timeline listed; a layout without timelines is shown still.
        if (!names.empty()) root->getAnimations()->play(names.front(), true);
    }
    return true;
}

bool FileViewerScene::showArmature(const std::string& file, const std::string& movement) {
    ArmatureFileData data;
    std::string error;
    const std::string text = FileUtils::getInstance().getStringFromFile(file);
    // The file is parsed here just to learn the names of its armatures and movements. A file that
    // parses but holds no armature leaves error empty and gets its own message.
    if (!parseArmatureFile(text, data, error) || data.armatures.empty()) {
        logError("view: '%s': %s", file.c_str(), error.empty() ? "no armature in it" : error.c_str());
        return false;
    }
    // Registers the file with the manager, which must happen before create() asks for the armature
    // by name.
    if (!ArmatureDataManager::getInstance().addArmatureFileInfo(file)) return false;
    Armature* armature = Armature::create(data.armatures.front().name);
    if (!armature) return false;
    armature->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(armature, 0, "viewed");
    const auto& movements = data.armatures.front().movements;
    // A movement asked for by name wins, otherwise the first in the file plays; with neither, the
    // armature is added without starting one.
    if (!movement.empty()) armature->getAnimation()->play(movement);
    else if (!movements.empty()) armature->getAnimation()->play(movements.front().name);
    return true;
}

bool FileViewerScene::showParticles(const std::string& file) {
    ParticleSystem* particles = ParticleSystem::create(file);
    if (!particles) return false;
    particles->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(particles, 0, "viewed");
    return true;
}

void FileViewerScene::addCaption(const std::string& text) {
    Label* caption = Label::createWithSystemFont(text, "", 28);
    caption->setPosition(getContentSize().width * 0.5f, 40);
    caption->setTextColor(Color4B(230, 230, 230, 255));
    // The order of 10 keeps the caption in front of the viewed node, which is added at 0.
    addChild(caption, 10, "caption");
}

bool FileViewerApplication::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    // The design size must be set before the scene is created, since the scene centres and fits
    // its content by the size it has at that time.
    director.setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedHeight);
    director.setAnimationInterval(1.0 / 60.0);
    FileViewerScene* scene = FileViewerScene::create(file_, movement_);
    if (!scene) return false;
    director.runWithScene(scene);
    return true;
}

void FileViewerApplication::applicationDidEnterBackground() { Director::getInstance().stopAnimation(); }

void FileViewerApplication::applicationWillEnterForeground() { Director::getInstance().startAnimation(); }

}  // namespace engine
