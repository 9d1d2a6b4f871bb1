/*
 * Keeps the named timelines of a layout and steps the playing ones from a single callback
 * scheduled on the root widget, which is dropped once none plays. A shared manager holds plain
 * pointers to the layouts that have a source file, so timelines can be played or released by file
 * name. A layout enters that list through setSourceFile and must leave it before it dies, which
 * the destructor sees to. Each timeline also points back to its owner, and a tick checks that
 * pointer before stepping.
 */
#include "engine/ui/LayoutAnimations.h"

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace engine::ui {

namespace {
const char* const kTickKey = "engine.ui.timelines";
}  // namespace

LayoutAnimations::LayoutAnimations(Widget* root) : root_(root) {}

LayoutAnimations::~LayoutAnimations() {
    // The manager does not own its entries, so this one is taken out first. Timelines are
    // reference counted and may outlive this object, so they are detached as well.
    TimelineManager::getInstance().remove(this);
    for (auto& timeline : timelines_) timeline->detach();
}

void LayoutAnimations::addTimeline(ActionTimeline* timeline) {
    if (!timeline) return;
    timeline->owner_ = this;
    for (auto& existing : timelines_)
        if (existing->getName() == timeline->getName()) {
            // Adding the same object again must return before the detach below, which would cut
            // off a timeline that stays in the list.
            if (existing.get() == timeline) return;
            existing->detach();
            existing = RefPtr<ActionTimeline>(timeline);
            return;
        }
    timelines_.emplace_back(timeline);
}

ActionTimeline* LayoutAnimations::getTimeline(const std::string& name) const {
    for (const auto& timeline : timelines_)
        if (timeline->getName() == name) return timeline.get();
    return nullptr;
}

std::vector<std::string> LayoutAnimations::getTimelineNames() const {
    std::vector<std::string> names;
    for (const auto& timeline : timelines_) names.push_back(timeline->getName());
    return names;
}

ActionTimeline* LayoutAnimations::play(const std::string& name, bool loop) {
    ActionTimeline* timeline = getTimeline(name);
    if (!timeline) {
        logError("layout '%s' has no timeline '%s'", file_.empty() ? root_->getName().c_str() : file_.c_str(),
                 name.c_str());
        return nullptr;
    }
    timeline->play(loop);
    return timeline;
}

void LayoutAnimations::stop(const std::string& name) {
    if (ActionTimeline* timeline = getTimeline(name)) timeline->stop();
}

void LayoutAnimations::stopAll() {
    for (auto& timeline : timelines_) timeline->stop();
}

bool LayoutAnimations::isPlaying(const std::string& name) const {
    const ActionTimeline* timeline = getTimeline(name);
    return timeline && timeline->isPlaying();
}

bool LayoutAnimations::isAnyPlaying() const {
    return std::any_of(timelines_.begin(), timelines_.end(), [](const auto& t) { return t->isPlaying(); });
}

void LayoutAnimations::releaseActions() {
    for (auto& timeline : timelines_) timeline->detach();
    timelines_.clear();
    root_->unschedule(kTickKey);
}

void LayoutAnimations::setSourceFile(const std::string& file) {
    // Leaving and joining again moves this layout to the back of the manager's list, where
    // playAction looks first. An empty name leaves it unregistered.
    TimelineManager::getInstance().remove(this);
    file_ = file;
    if (!file.empty()) TimelineManager::getInstance().add(this);
}

void LayoutAnimations::startTicking() {
    // One callback serves all timelines, so a second one starting finds the key already scheduled.
    if (!root_->isScheduled(kTickKey)) root_->schedule([this](float dt) { tick(dt); }, 0.0f, kTickKey);
}

void LayoutAnimations::tick(float dt) {
    // A last-frame callback may remove the root, and with it this object:
    // `keep` goes last, and nothing here is touched after it.
    RefPtr<Widget> keep(root_);
    // Callbacks may add or release timelines during a step. Walking a copy that holds references
    // keeps the iteration and the objects valid, and the owner test skips one that has since left
    // this layout.
    std::vector<RefPtr<ActionTimeline>> playing;
    for (auto& timeline : timelines_)
        if (timeline->isPlaying()) playing.push_back(timeline);
    for (auto& timeline : playing)
        if (timeline->owner_ == this) timeline->step(dt);
    // Checked after the steps, so a timeline started by a callback keeps the schedule alive.
    if (!isAnyPlaying()) root_->unschedule(kTickKey);
}

// --- by file ------------------------------------------------------------------

TimelineManager& TimelineManager::getInstance() {
    // Never destroyed: layouts that end during exit still unregister safely.
    static auto* manager = new TimelineManager();
    return *manager;
}

void TimelineManager::add(LayoutAnimations* animations) {
    if (std::find(layouts_.begin(), layouts_.end(), animations) == layouts_.end()) layouts_.push_back(animations);
}

void TimelineManager::remove(LayoutAnimations* animations) {
    // Does nothing for an entry that is not listed, so callers need not check first.
    layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), animations), layouts_.end());
}

std::vector<LayoutAnimations*> TimelineManager::layoutsOf(const std::string& file) const {
    std::vector<LayoutAnimations*> found;
    for (LayoutAnimations* layout : layouts_)
        if (layout->getSourceFile() == file) found.push_back(layout);
    return found;
}

ActionTimeline* TimelineManager::playAction(const std::string& file, const std::string& name, bool loop) {
    const std::vector<LayoutAnimations*> layouts = layoutsOf(file);
    if (layouts.empty()) {
        logError("no loaded layout '%s' to play timeline '%s'", file.c_str(), name.c_str());
        return nullptr;
    }
    // Layouts are appended as they register, so the last match is the newest.
    return layouts.back()->play(name, loop);
}

void TimelineManager::releaseActions(const std::string& file) {
    for (LayoutAnimations* layout : layoutsOf(file)) layout->releaseActions();
}

void TimelineManager::releaseAllActions() {
    // A copy, so changes to the registered list during a release cannot upset the loop.
    const std::vector<LayoutAnimations*> all = layouts_;
    for (LayoutAnimations* layout : all) layout->releaseActions();
}

}  // namespace engine::ui
