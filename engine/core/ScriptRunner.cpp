/*
 * Plays a parsed input script against the running game, one command at a time, and stops at the
 * first that fails. Each command turns into events for the Director's dispatcher, a call to a hook
 * or a check of the scene tree, and most then step frames through loop_ so that the game can react
 * before the next command. The commands thus share one timeline: a check or a screenshot sees the
 * state left by the frames stepped before it. A failing command leaves its reason in the error
 * string, and run() puts the script line and command word in front.
 */
#include "engine/core/ScriptRunner.h"

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

namespace {

constexpr int kTouchId = 0;
enum TouchPhase { kBegan, kMoved, kEnded };


// The word for a command in error messages. There is no default case, so a compiler that warns
// about unhandled enumerators can point out a kind added without a word.
const char* commandWord(ScriptCommand::Kind kind) {
    using Kind = ScriptCommand::Kind;
    switch (kind) {
        case Kind::Wait: return "wait";
        case Kind::Frames: return "frames";
        case Kind::Tap: return "tap";
        case Kind::TapNode: return "tap-node";
        case Kind::Drag: return "drag";
        case Kind::Press: return "press";
        case Kind::Move: return "move";
        case Kind::Release: return "release";
        case Kind::Key: return "key";
        case Kind::Pad: return "pad";
        case Kind::Hover: return "hover";
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::AdvanceClock: return "advance-clock";
        case Kind::Shot: return "shot";
        case Kind::ExpectNode: return "expect-node";
        case Kind::PrintTree: return "print-tree";
        case Kind::Resize: return "resize";
        case Kind::Quit: return "quit";
    }
    return "?";
}

/// Whole frames closest to `seconds` (within the longest wait a script may ask for).
int framesFor(double seconds) {
    seconds = std::clamp(seconds, 0.0, InputScript::kMaxSeconds);
    return static_cast<int>(std::lround(seconds / HeadlessLoop::kFrameTime));
}

/// Sends one phase of touch `kTouchId`, then lets a frame pass.
void touchAndStep(HeadlessLoop& loop, TouchPhase phase, Vec2 location) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    switch (phase) {
        case kBegan: dispatcher.dispatchTouchBegan(kTouchId, location); break;
        case kMoved: dispatcher.dispatchTouchMoved(kTouchId, location); break;
        case kEnded: dispatcher.dispatchTouchEnded(kTouchId, location); break;
    }
    loop.stepFrames(1);
}

/// A number with at most one decimal, without a trailing ".0" or a "-0".
std::string shortNumber(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    std::string s(text);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

/// The name in quotes, with quotes, backslashes and line breaks escaped so
/// a dump stays one node a line.
std::string quoted(const std::string& name) {
    std::string s = "\"";
    for (char c : name) {
        // The comma joins both appends into the one statement of this branch: first the backslash,
        // then the character itself.
        if (c == '"' || c == '\\') s += '\\', s += c;
        else if (c == '\n') s += "\\n";
        else if (c == '\r') s += "\\r";
        else s += c;
    }
    return s + "\"";
}

// Hidden nodes are printed too. The last word shows the node's own flag, so a child can read
// "visible" below a parent that reads "hidden".
void printSubtree(Node* node, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->getTypeName() << ' '
        << quoted(node->getName()) << " tag=" << node->getTag() << " pos=(" << shortNumber(node->getPositionX())
        << ',' << shortNumber(node->getPositionY()) << ") size=(" << shortNumber(node->getContentSize().width) << ','
        << shortNumber(node->getContentSize().height) << ") " << (node->isVisible() ? "visible" : "hidden") << '\n';
    for (Node* child : node->getChildren()) printSubtree(child, depth + 1, out);
}

// Depth-first search that tests a node before its children, so a parent wins over a descendant of
// the same name, and an earlier sibling's subtree over a later one.
Node* findVisibleBelow(Node* node, const std::string& name) {
    if (!node->isVisible()) return nullptr;  // nothing under a hidden node is visible
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findVisibleBelow(child, name)) return found;
    return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptHooks hooks) : hooks_(std::move(hooks)) {}

Node* ScriptRunner::findVisibleNodeByName(Node* root, const std::string& name) {
    // The walk below looks only at the flags of root and its descendants, so anything above root
    // that hides it has to be caught here.
    if (!root || !root->isVisibleInTree()) return nullptr;
    return findVisibleBelow(root, name);
}

void ScriptRunner::printTree(Node* root, std::ostream& out) {
    if (root) printSubtree(root, 0, out);
}

bool ScriptRunner::run(const std::vector<ScriptCommand>& commands, std::string& error) {
    Director& director = Director::getInstance();
    for (const ScriptCommand& cmd : commands) {
        // Quit is tested before the check for an ended game, so a script that finishes with quit
        // still passes when the game ended by itself just before.
        if (cmd.kind == ScriptCommand::Kind::Quit) {
            director.end();
            return true;
        }
        // Once the game has ended, frames no longer pass: what is left of
        // the script could only pass or fail by accident.
        if (director.isEndRequested()) {
            error = "line " + std::to_string(cmd.line) + ": " + commandWord(cmd.kind) + ": the game has already ended";
            return false;
        }
        if (!execute(cmd, error)) {
            error = "line " + std::to_string(cmd.line) + ": " + commandWord(cmd.kind) + ": " + error;
            return false;
        }
    }
    return true;
}

// Carries out one command; on failure it returns false with the bare reason in error.
bool ScriptRunner::execute(const ScriptCommand& cmd, std::string& error) {
    using Kind = ScriptCommand::Kind;
    Director& director = Director::getInstance();
    // Fetched anew for each command, since the frames stepped by the one before may have changed
    // the running scene. For the same reason it is used here only before any frame is stepped.
    Scene* scene = director.getRunningScene();
    switch (cmd.kind) {
        case Kind::Wait:
            loop_.stepFrames(framesFor(cmd.seconds));
            return true;
        case Kind::Frames:
            loop_.stepFrames(std::max(cmd.frames, 0));
            return true;
        case Kind::Tap:
            touchAndStep(loop_, kBegan, cmd.a);
            touchAndStep(loop_, kEnded, cmd.a);
            return true;
        case Kind::TapNode: {
            Node* node = findVisibleNodeByName(scene, cmd.text);
            if (!node) {
                error = "no visible node named '" + escapeForLog(cmd.text, 60) + "'";
                return false;
            }
            const Size& size = node->getContentSize();
            // The tap point is worked out once, before any frame passes. Both phases use this
            // copy, so the tap ends where it began even if the node moves or is deleted in
            // reaction to the touch.
            const Vec2 centre = node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
            // A player cannot touch what lies outside the window.
            const Vec2 origin = director.getVisibleOrigin();
            const Size visible = director.getVisibleSize();
            // The edges count as inside: with the origin at (0, 0) and a visible width of 720, a
            // centre at x = 720 can still be tapped.
            if (centre.x < origin.x || centre.y < origin.y || centre.x > origin.x + visible.width ||
                centre.y > origin.y + visible.height) {
                error = "'" + cmd.text + "' is off screen at (" + shortNumber(centre.x) + ", " +
                        shortNumber(centre.y) + ")";
                return false;
            }
            touchAndStep(loop_, kBegan, centre);
            touchAndStep(loop_, kEnded, centre);
            return true;
        }
        case Kind::Drag: {
            // At least one move is sent, even for a drag of zero seconds. A drag of 0.1 s from (0,
            // 0) to (60, 0) takes six moves, at x = 10, 20 and so on to 60, and eight frames with
            // the began and ended ones.
            const int steps = std::max(1, framesFor(cmd.seconds));
            touchAndStep(loop_, kBegan, cmd.a);
            for (int i = 1; i <= steps; ++i) {
                // The last step lands exactly on the end point.
                const Vec2 at = i == steps ? cmd.b : cmd.a + (cmd.b - cmd.a) * (static_cast<float>(i) / steps);
                touchAndStep(loop_, kMoved, at);
            }
            touchAndStep(loop_, kEnded, cmd.b);
            return true;
        }
        // These three send a single phase each, so a script can put waits or checks between them
        // while the touch is held.
        case Kind::Press: touchAndStep(loop_, kBegan, cmd.a); return true;
        case Kind::Move: touchAndStep(loop_, kMoved, cmd.a); return true;
        case Kind::Release: touchAndStep(loop_, kEnded, cmd.a); return true;
        case Kind::Key:
        case Kind::Pad: {
            // Keyboard keys and pad buttons differ only in the table their names are looked up in;
            // both then go through dispatchKey().
            const KeyCode key = cmd.kind == Kind::Key ? keyCodeFromName(cmd.text.c_str())
                                                      : padButtonFromName(cmd.text.c_str());
            if (key == KeyCode::None) {
                error = "unknown " + std::string(cmd.kind == Kind::Key ? "key" : "button") + " '" +
                        escapeForLog(cmd.text, 60) + "'";
                return false;
            }
            director.getEventDispatcher().dispatchKey(key, true);
            // The key is held for at least one frame, so a press without a duration takes two
            // frames: one held and one after the release.
            loop_.stepFrames(std::max(1, framesFor(cmd.seconds)));
            director.getEventDispatcher().dispatchKey(key, false);
            loop_.stepFrames(1);
            return true;
        }
        case Kind::Hover:
            director.getEventDispatcher().dispatchMouseMoved(cmd.a);
            loop_.stepFrames(1);
            return true;
        case Kind::Background:
        case Kind::Foreground: {
            const bool toBackground = cmd.kind == Kind::Background;
            const auto& hook = toBackground ? hooks_.enterBackground : hooks_.enterForeground;
            if (!hook) {
                error = std::string("no handler for going to the ") + (toBackground ? "background" : "foreground");
                return false;
            }
            hook();
            loop_.stepFrames(1);
            return true;
        }
        case Kind::AdvanceClock: {
            // Only a fixed clock (--clock) can be moved; the system clock cannot.
            auto* clock = dynamic_cast<ManualClock*>(&Clock::current());
            if (!clock) {
                error = "the clock is the system's; start with --clock UNIXTIME to move it";
                return false;
            }
            // Moves the clock by whole seconds, halves rounding away from zero, so 1.5 becomes 2.
            // No frame is stepped, so the game's frame code meets the new time only with a later
            // command that steps.
            clock->advance(static_cast<int64_t>(std::llround(cmd.seconds)));
            return true;
        }
        case Kind::Shot:
            if (!hooks_.takeScreenshot) {
                error = "screenshots are not available in this run";
                return false;
            }
            if (!hooks_.takeScreenshot(cmd.text)) {
                error = "could not save '" + escapeForLog(cmd.text, 60) + "'";
                return false;
            }
            return true;
        case Kind::ExpectNode:
            // Judged at once, without waiting for the node to appear; a script must step enough
            // frames beforehand.
            if (!findVisibleNodeByName(scene, cmd.text)) {
                error = "no visible node named '" + escapeForLog(cmd.text, 60) + "'";
                return false;
            }
            return true;
        case Kind::PrintTree:
            if (!scene) {
                error = "no running scene";
                return false;
            }
            // Without an output stream the command still succeeds; only a missing scene fails it.
            if (hooks_.out) {
                printTree(scene, *hooks_.out);
                hooks_.out->flush();
            }
            return true;
        case Kind::Resize: {
            // The size in pixels travels in the command's point a, and any fraction is cut off.
            const int width = static_cast<int>(cmd.a.x), height = static_cast<int>(cmd.a.y);
            if (!hooks_.resizeWindow) {
                error = "the window cannot be resized in this run";
                return false;
            }
            if (!hooks_.resizeWindow(width, height)) {
                error = "could not resize to " + std::to_string(width) + "x" + std::to_string(height);
                return false;
            }
            loop_.stepFrames(1);
            return true;
        }
        case Kind::Quit:
            director.end();
            return true;
    }
    return true;
}

}  // namespace engine
