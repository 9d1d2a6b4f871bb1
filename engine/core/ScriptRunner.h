#pragma once
#include "engine/core/HeadlessLoop.h"
#include "engine/core/InputScript.h"

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace engine {

class Node;

/// What a script needs from the game beyond the Director. A command whose
/// hook is missing fails the run.
struct ScriptHooks {
    std::function<void()> enterBackground, enterForeground;
    /// Saves the current frame to `file`; false when that failed.
    std::function<bool(const std::string& file)> takeScreenshot;
    /// Gives the window (or the headless surface) a new size in pixels; false when that failed.
    std::function<bool(int width, int height)> resizeWindow;
    /// Where print-tree writes; null discards the dump.
    std::ostream* out = &std::cout;
};

/// Plays parsed input-script commands into the running game, in exact
/// 1/60 s frames. Touches (id 0) and keys go straight to the Director's
/// EventDispatcher in design units of the running scene.
///
/// Timing: wait/frames step their frames; tap, press, move, release, key
/// background/foreground and resize step one frame after each event they send; a
/// drag sends began, one moved per frame along the line, then ended, one
/// frame apart; key and pad send the press, step the held frames (at least
/// one), send the release and step one more. shot, expect-node and print-tree step nothing.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHooks hooks);

    /// Runs `commands` in order. Stops at `quit` (calling Director::end())
    /// and returns true; stops at the first failed expectation or hook, or a
    /// command left over after the game ended by itself, and returns false
    /// with `error` naming the line ("line 4: expect-node: ...").
    bool run(const std::vector<ScriptCommand>& commands, std::string& error);

    /// The first node (depth first, in draw order, `root` included) called
    /// `name` that is visible in the tree; null when there is none.
    static Node* findVisibleNodeByName(Node* root, const std::string& name);
    /// Writes `root`'s subtree one node a line, two spaces of indent per
    /// depth: `Type "name" tag=T pos=(x,y) size=(w,h) visible|hidden`.
    static void printTree(Node* root, std::ostream& out);

    /// Frames stepped by this runner so far.
    uint64_t framesStepped() const { return loop_.framesStepped(); }

private:
    bool execute(const ScriptCommand& cmd, std::string& error);

    ScriptHooks hooks_;
    HeadlessLoop loop_;
};

}  // namespace engine
