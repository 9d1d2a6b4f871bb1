#pragma once
#include "engine/base/Ref.h"
#include "engine/ui/ActionTimeline.h"

#include <string>
#include <vector>

namespace engine::ui {

class Widget;

/// The named timelines of one loaded layout, owned by its root widget. While
/// any of them plays, the root advances them once a frame through its own
/// schedule (so they pause and stop with it). Timeline pointers stay valid
/// until `releaseActions` or the root's end.
class LayoutAnimations {
public:
    explicit LayoutAnimations(Widget* root);
    ~LayoutAnimations();
    LayoutAnimations(const LayoutAnimations&) = delete;
    LayoutAnimations& operator=(const LayoutAnimations&) = delete;

    /// Adds a timeline; one of the same name is replaced.
    void addTimeline(ActionTimeline* timeline);
    ActionTimeline* getTimeline(const std::string& name) const;
    std::vector<std::string> getTimelineNames() const;

    /// Plays the named timeline from its start; an unknown name logs one line and gives null.
    ActionTimeline* play(const std::string& name, bool loop);
    void stop(const std::string& name);
    void stopAll();
    bool isPlaying(const std::string& name) const;
    bool isAnyPlaying() const;
    /// Stops and drops every timeline (a screen that goes away releases its layouts').
    void releaseActions();

    /// The layout file the timelines came from; registers them with the TimelineManager.
    void setSourceFile(const std::string& file);
    const std::string& getSourceFile() const { return file_; }
    Widget* getRoot() const { return root_; }

private:
    friend class ActionTimeline;
    void startTicking();
    void tick(float dt);

    Widget* root_;
    std::vector<RefPtr<ActionTimeline>> timelines_;
    std::string file_;
};

/// The layouts' timelines by file, for code that knows a layout by its file
/// name only. Layouts register when loaded from a file and leave when they end.
class TimelineManager {
public:
    static TimelineManager& getInstance();

    /// Plays `name` of the most recently loaded live layout of `file`; null
    /// (with one line) when there is none or it has no such timeline.
    ActionTimeline* playAction(const std::string& file, const std::string& name, bool loop = false);
    /// `releaseActions` on every live layout loaded from `file`.
    void releaseActions(const std::string& file);
    void releaseAllActions();
    /// The live layouts of `file`, oldest first.
    std::vector<LayoutAnimations*> layoutsOf(const std::string& file) const;

    void add(LayoutAnimations* animations);
    void remove(LayoutAnimations* animations);

private:
    std::vector<LayoutAnimations*> layouts_;
};

}  // namespace engine::ui
