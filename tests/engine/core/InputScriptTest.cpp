/*
 * Checks how the text of an input script becomes a list of commands or a single error line. One
 * table gives lines that must parse, with each field expected of the command; another gives lines
 * that must fail, with a piece of the message. Both go through InputScript::parse, which fills a
 * caller's list and error string. The remaining tests cover line numbers across comments and blank
 * lines, and what the list holds after a failure: nothing, even if earlier lines were good.
 */
#include "engine/core/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Kind = ScriptCommand::Kind;

namespace {

// Fields a command does not use are expected at zero or empty, so a value put into the wrong field
// fails the test too.
struct GoodLine {
    const char* source;
    Kind kind;
    double seconds;
    int frames;
    Vec2 a, b;
    const char* text;
};

TEST(InputScript, EachCommandParsesItsValues) {
    // Optional seconds differ by command: a drag without them takes 0.25, while key and pad take
    // 0. Key and pad names are stored in canonical lower case, but a shot's file name keeps its
    // case. resize puts width and height into `a`, and both of its limits, 1 and 8192, are
    // allowed.
    const GoodLine cases[] = {
        {"wait 1.5", Kind::Wait, 1.5, 0, {}, {}, ""},
        {"wait 0", Kind::Wait, 0, 0, {}, {}, ""},
        {"frames 12", Kind::Frames, 0, 12, {}, {}, ""},
        {"tap 100 -20.5", Kind::Tap, 0, 0, {100, -20.5f}, {}, ""},
        {"tap-node playButton", Kind::TapNode, 0, 0, {}, {}, "playButton"},
        {"drag 1 2 3 4", Kind::Drag, 0.25, 0, {1, 2}, {3, 4}, ""},
        {"drag 10 20 30 40 0.5", Kind::Drag, 0.5, 0, {10, 20}, {30, 40}, ""},
        {"press 5 6", Kind::Press, 0, 0, {5, 6}, {}, ""},
        {"move 7.25 8", Kind::Move, 0, 0, {7.25f, 8}, {}, ""},
        {"release 9 1e2", Kind::Release, 0, 0, {9, 100}, {}, ""},
        {"key escape", Kind::Key, 0, 0, {}, {}, "escape"},
        {"key Enter", Kind::Key, 0, 0, {}, {}, "return"},  // stored by its canonical name
        {"key q", Kind::Key, 0, 0, {}, {}, "q"},
        {"key right 0.5", Kind::Key, 0.5, 0, {}, {}, "right"},  // held for half a second
        {"pad A", Kind::Pad, 0, 0, {}, {}, "a"},
        {"pad dpleft 1", Kind::Pad, 1, 0, {}, {}, "dpleft"},
        {"hover 30 40", Kind::Hover, 0, 0, {30, 40}, {}, ""},
        {"background", Kind::Background, 0, 0, {}, {}, ""},
        {"foreground", Kind::Foreground, 0, 0, {}, {}, ""},
        {"advance-clock 3600", Kind::AdvanceClock, 3600, 0, {}, {}, ""},
        {"shot title.png", Kind::Shot, 0, 0, {}, {}, "title.png"},
        {"shot shots/level-1.jpg", Kind::Shot, 0, 0, {}, {}, "shots/level-1.jpg"},
        {"shot ./a.b.PNG", Kind::Shot, 0, 0, {}, {}, "./a.b.PNG"},
        {"expect-node score", Kind::ExpectNode, 0, 0, {}, {}, "score"},
        {"print-tree", Kind::PrintTree, 0, 0, {}, {}, ""},
        {"quit", Kind::Quit, 0, 0, {}, {}, ""},
        {"resize 400 866", Kind::Resize, 0, 0, {400, 866}, {}, ""},
        {"resize 1 8192", Kind::Resize, 0, 0, {1, 8192}, {}, ""},
        {"\t tap\t3   4  # trailing comment", Kind::Tap, 0, 0, {3, 4}, {}, ""},
        {"wait 2\r", Kind::Wait, 2, 0, {}, {}, ""},  // CRLF files
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<ScriptCommand> out;
        std::string error;
        // An assert, as is the size check after it, because out[0] is read next and must exist.
        ASSERT_TRUE(InputScript::parse(c.source, out, error)) << error;
        ASSERT_EQ(out.size(), 1u);
        const ScriptCommand& cmd = out[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
        EXPECT_EQ(cmd.frames, c.frames);
        // The fractions in the table, such as 7.25 and -20.5, are exact in a float, so the points
        // can be compared without a tolerance.
        EXPECT_EQ(cmd.a, c.a);
        EXPECT_EQ(cmd.b, c.b);
        EXPECT_EQ(cmd.text, c.text);
        EXPECT_EQ(cmd.line, 1);
    }
}

TEST(InputScript, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    const char* source =
        "# a test run\n"
        "\n"
        "wait 0.5\n"
        "   \t\n"
        "tap 1 2 # go\n"
        "#tap 9 9\n"
        "quit";  // no newline at the end
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(InputScript::parse(source, out, error)) << error;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::Wait);
    EXPECT_EQ(out[0].line, 3);
    EXPECT_EQ(out[1].kind, Kind::Tap);
    EXPECT_EQ(out[1].line, 5);
    EXPECT_EQ(out[2].kind, Kind::Quit);
    EXPECT_EQ(out[2].line, 7);

    // `out` still holds the three commands from above, so an empty script has to succeed and also
    // clear the list.
    ASSERT_TRUE(InputScript::parse("", out, error));
    EXPECT_TRUE(out.empty());
}

// The source is a std::string because one case builds its line at run time from 500 digits.
struct BadLine {
    std::string source;
    std::string message;  // a fragment the error must contain
};

TEST(InputScript, BadLinesAreRejectedWithTheLineAndTheReason) {
    // Numbers are refused for their form or for their range, with different words. 'nan' counts as
    // no number, though C's own parser would take it; 1e999 is too large for a double and is
    // reported as out of range, like 1e9, which fits a double but not a coordinate. Shot paths are
    // held to the same rules with either slash: no leading slash, no drive letter, no '..' part.
    // In the last case the 500 digits are cut to 60 plus dots in the message.
    const BadLine cases[] = {
        {"jump 1 2", "line 1: unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"wait 1\n\ntap 5", "line 3: tap needs X and Y"},
        {"tap", "line 1: tap needs X and Y"},
        {"tap 1 2 3", "line 1: unexpected extra word '3' after tap"},
        {"tap one 2", "line 1: tap: 'one' is not a number"},
        {"tap 1 2x", "'2x' is not a number"},
        {"tap nan 2", "'nan' is not a number"},
        {"tap 1e9 2", "tap: '1e9' is out of range"},
        {"tap 1e999 2", "'1e999' is out of range"},
        {"press 1", "press needs X and Y"},
        {"move", "move needs X and Y"},
        {"release 1 2 3", "extra word '3' after release"},
        {"wait", "line 1: wait needs SECONDS"},
        {"wait -1", "wait: SECONDS must not be negative"},
        {"wait soon", "wait: 'soon' is not a number"},
        {"wait 1 2", "extra word '2' after wait"},
        {"wait 1e7", "too long"},
        {"frames", "frames needs a number of frames"},
        {"frames 1.5", "frames: '1.5' is not a whole number of frames"},
        {"frames -3", "frames: N must not be negative"},
        {"frames 99999999999", "frames: '99999999999' frames is too many"},
        {"drag 1 2 3", "drag needs X1 Y1 X2 Y2"},
        {"drag 1 2 3 4 -0.5", "drag: SECONDS must not be negative"},
        {"drag 1 2 3 4 0.5 6", "extra word '6' after drag"},
        {"drag 1 2 x 4", "drag: 'x' is not a number"},
        {"tap-node", "tap-node needs a node NAME"},
        {"tap-node a b", "extra word 'b' after tap-node"},
        {"expect-node", "expect-node needs a node NAME"},
        {"key", "key needs a key NAME"},
        {"key jump", "key: unknown key 'jump'"},
        {"key none", "key: unknown key 'none'"},
        {"key a b", "key: 'b' is not a number"},
        {"key a 1 2", "extra word '2' after key"},
        {"key left -1", "key: SECONDS must not be negative"},
        {"key pad-a", "key: unknown key 'pad-a'"},  // controller buttons go through pad
        {"pad", "pad needs a controller BUTTON"},
        {"pad z", "pad: unknown controller button 'z'"},
        {"pad return", "unknown controller button 'return'"},
        {"pad b 1 2", "extra word '2' after pad"},
        {"hover 1", "hover needs X and Y"},
        {"background now", "extra word 'now' after background"},
        {"resize 400", "resize needs a width W and height H in pixels"},
        {"resize 400 866 2", "extra word '2' after resize"},
        {"resize 400.5 866", "resize: '400.5' is not a whole number of pixels"},
        {"resize 0 866", "resize: '0' pixels is out of range (1 to 8192)"},
        {"resize 400 -866", "'-866' pixels is out of range"},
        {"resize 9000 866", "'9000' pixels is out of range"},
        {"resize 99999999999 866", "'99999999999' pixels is out of range"},
        {"resize wide 866", "'wide' is not a whole number of pixels"},
        {"foreground 1", "extra word '1' after foreground"},
        {"print-tree all", "extra word 'all' after print-tree"},
        {"quit 0", "extra word '0' after quit"},
        {"shot", "shot needs a FILE name"},
        {"shot title.bmp", "shot: 'title.bmp' must end in .png or .jpg"},
        {"shot title", "must end in .png or .jpg"},
        {"shot /tmp/title.png", "shot: '/tmp/title.png' must be a relative path"},
        {"shot \\\\server\\a.png", "must be a relative path"},
        {"shot C:/a.png", "must be a relative path"},
        {"shot ../title.png", "shot: '../title.png' must not contain '..'"},
        {"shot shots/../../x.png", "must not contain '..'"},
        {"shot a\\..\\x.jpg", "must not contain '..'"},
        {"shot dir/.png", "needs a name before the extension"},
        {"shot a.png b.png", "extra word 'b.png' after shot"},
        // Bytes from the file are quoted escaped, and long words cut.
        {"jump\x1b[2J 1", "unknown command 'jump\\x1b[2J'"},
        {"key caf\xc3\xa9", "unknown key 'caf\\xc3\\xa9'"},
        {"tap " + std::string(500, '7') + " 1", "'" + std::string(60, '7') + "...' is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<ScriptCommand> out;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.source, out, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
        // The quoted words come from the script, so this also checks that none of them breaks the
        // message into several lines.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        // The list must be empty on failure, so a caller that goes on regardless has no half-read
        // script to run.
        EXPECT_TRUE(out.empty());
    }
}

TEST(InputScript, AFailureLeavesNoCommandsFromTheLinesBeforeIt) {
    std::vector<ScriptCommand> out(2);
    std::string error;
    EXPECT_FALSE(InputScript::parse("wait 1\ntap 1 2\nfly", out, error));
    // Here the whole message is compared, which fixes its form: the line number, a colon and a
    // space, then the reason.
    EXPECT_EQ(error, "line 3: unknown command 'fly'");
    EXPECT_TRUE(out.empty());
}

}  // namespace
