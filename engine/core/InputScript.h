#pragma once
#include "engine/base/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One line of an input script, parsed. Which fields matter depends on `kind`:
/// Wait and Drag use `seconds`; Key and Pad hold for `seconds` (0: one
/// frame); Frames uses `frames`; Tap, Press, Move, Release and Hover use `a`; Resize keeps the window's new width and height
/// in pixels in `a`; Drag goes from `a` to `b`; TapNode and ExpectNode keep the
/// node name in `text`, Key the key's canonical name, Pad the button's name, Shot the file name.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        TapNode,
        Drag,
        Press,
        Move,
        Release,
        Key,
        Pad,
        Hover,
        Background,
        Foreground,
        AdvanceClock,
        Shot,
        ExpectNode,
        PrintTree,
        Resize,
        Quit
    };
    Kind kind = Kind::Wait;
    double seconds = 0;
    int frames = 0;
    Vec2 a, b;
    std::string text;
    int line = 0;  // 1-based line in the source
};

/// Reads the text of a headless input script. One command a line, words
/// split by spaces or tabs, `#` starts a comment, blank lines are skipped:
///
///     wait SECONDS            frames N              tap X Y
///     tap-node NAME           drag X1 Y1 X2 Y2 [SECONDS]
///     press X Y               move X Y              release X Y
///     key NAME [SECONDS]      pad BUTTON [SECONDS]  hover X Y
///     background              foreground
///     advance-clock SECONDS   (moves a fixed clock, see --clock)
///     shot FILE.png|FILE.jpg  expect-node NAME      print-tree      quit
///     resize W H
///
/// Coordinates are design units; a drag lasts 0.25 s unless told otherwise.
/// `resize` takes the window's new size in whole pixels. `key` and `pad`
/// hold the key or controller button down for SECONDS when given; `hover`
/// moves the mouse with no button held.
class InputScript {
public:
    static constexpr double kDefaultDragSeconds = 0.25;
    /// Longest wait or drag a script may ask for, and the most frames.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    static constexpr int kMaxFrames = 24 * 60 * 60 * 60;
    /// Coordinates beyond this are taken as typing mistakes.
    static constexpr double kMaxCoordinate = 1e6;
    /// Largest window side `resize` accepts, in pixels.
    static constexpr int kMaxWindowSide = 8192;

    /// Parses `source`. On success `out` holds the commands and true comes
    /// back; otherwise `out` is empty and `error` says which line is wrong
    /// and why ("line 3: tap needs X and Y").
    static bool parse(std::string_view source, std::vector<ScriptCommand>& out, std::string& error);
};

}  // namespace engine
