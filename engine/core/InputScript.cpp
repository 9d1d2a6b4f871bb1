/*
 * Turns the text of an input script into a list of commands, or into one error message that names
 * the line. Each line loses its comment and is split into words, and the first word is looked up
 * in a table that gives the kind and the shape of its values. The number of values is checked
 * before they are read, so the later code can index the words directly. A small parser object
 * converts the values and writes the message when one is wrong. The first error ends the parse.
 */
#include "engine/core/InputScript.h"

#include "engine/base/Log.h"
#include "engine/core/KeyCode.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

/// A word of the script as an error quotes it: escaped and cut short.
std::string quoted(std::string_view word) { return "'" + escapeForLog(std::string(word), 60) + "'"; }

/// What follows a command word.
enum class Args { None, Seconds, Count, Point, Name, Drag, Key, Pad, File, WindowSize };

// Ties a command word to its kind and to the shape of its values. A new command needs a row in the
// table below; a new shape also needs a case in parseLine, and one in valueCounts unless it takes
// exactly one value.
struct CommandSpec {
    const char* word;
    Kind kind;
    Args args;
    const char* needs;  // completes "<word> needs ..." when values are missing
};

constexpr CommandSpec kCommands[] = {
    {"wait", Kind::Wait, Args::Seconds, "SECONDS"},
    {"frames", Kind::Frames, Args::Count, "a number of frames"},
    {"tap", Kind::Tap, Args::Point, "X and Y"},
    {"tap-node", Kind::TapNode, Args::Name, "a node NAME"},
    {"drag", Kind::Drag, Args::Drag, "X1 Y1 X2 Y2"},
    {"press", Kind::Press, Args::Point, "X and Y"},
    {"move", Kind::Move, Args::Point, "X and Y"},
    {"release", Kind::Release, Args::Point, "X and Y"},
    {"key", Kind::Key, Args::Key, "a key NAME"},
    {"pad", Kind::Pad, Args::Pad, "a controller BUTTON"},
    {"hover", Kind::Hover, Args::Point, "X and Y"},
    {"background", Kind::Background, Args::None, ""},
    {"foreground", Kind::Foreground, Args::None, ""},
    {"advance-clock", Kind::AdvanceClock, Args::Seconds, "SECONDS"},
    {"shot", Kind::Shot, Args::File, "a FILE name (.png or .jpg)"},
    {"expect-node", Kind::ExpectNode, Args::Name, "a node NAME"},
    {"print-tree", Kind::PrintTree, Args::None, ""},
    {"resize", Kind::Resize, Args::WindowSize, "a width W and height H in pixels"},
    {"quit", Kind::Quit, Args::None, ""},
};

const CommandSpec* findCommand(std::string_view word) {
    for (const auto& spec : kCommands)
        if (word == spec.word) return &spec;
    return nullptr;
}

/// Fewest and most values each kind of arguments takes.
void valueCounts(Args args, std::size_t& least, std::size_t& most) {
    // Drag's fifth value and the second one of Key and Pad are the optional SECONDS. Shapes not
    // listed here take exactly one value.
    switch (args) {
        case Args::None: least = most = 0; break;
        case Args::Point:
        case Args::WindowSize: least = most = 2; break;
        case Args::Drag: least = 4; most = 5; break;
        case Args::Key:
        case Args::Pad: least = 1; most = 2; break;
        default: least = most = 1; break;
    }
}

// '\r' counts as blank, so lines ending in CRLF parse like those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into the line, not copies, so they last only as long as the script text
// behind them.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Trailing blanks leave i equal to start at the end of the line; the check keeps them from
        // adding an empty word, so each word has at least one character.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Only the text is folded to lower case, so the suffix must be given in lower case already.
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

/// Parses one line's worth of values; `prefix` is "line N: <command>" for messages.
class LineParser {
public:
    LineParser(std::string prefix, std::string& error) : prefix_(std::move(prefix)), error_(error) {}

    bool number(std::string_view word, double& value) {
        const char* begin = word.data();
        const char* end = begin + word.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc::result_out_of_range) return fail(quoted(word) + " is out of range");
        // from_chars stops at the first character it cannot use, so "12px" leaves ptr short of end
        // and is refused. It also reads "inf" and "nan", which the isfinite test turns away.
        if (ec != std::errc() || ptr != end || !std::isfinite(value)) return fail(quoted(word) + " is not a number");
        return true;
    }

    bool coordinate(std::string_view word, float& value) {
        double v = 0;
        if (!number(word, v)) return false;
        // Checked as a double, before the narrowing to float; the limit itself is accepted, so
        // 1000000 passes and 1000001 does not.
        if (std::fabs(v) > InputScript::kMaxCoordinate) return fail(quoted(word) + " is out of range");
        value = static_cast<float>(v);
        return true;
    }

    bool point(std::string_view x, std::string_view y, Vec2& p) { return coordinate(x, p.x) && coordinate(y, p.y); }

    bool seconds(std::string_view word, double& value) {
        if (!number(word, value)) return false;
        if (value < 0) return fail("SECONDS must not be negative, got " + quoted(word));
        if (value > InputScript::kMaxSeconds)
            return fail(quoted(word) + " seconds is too long (at most " +
                        std::to_string(static_cast<long>(InputScript::kMaxSeconds)) + ")");
        return true;
    }

    bool count(std::string_view word, int& value) {
        const char* begin = word.data();
        const char* end = begin + word.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // With "1.5" the reading stops at the point, so ptr is not end and the word is reported as
        // not whole.
        if (ec == std::errc() && ptr == end) {
            if (value < 0) return fail("N must not be negative, got " + quoted(word));
            if (value > InputScript::kMaxFrames) return fail(quoted(word) + " frames is too many");
            return true;
        }
        if (ec == std::errc::result_out_of_range) return fail(quoted(word) + " frames is too many");
        return fail(quoted(word) + " is not a whole number of frames");
    }

    /// A window side in whole pixels, 1 to kMaxWindowSide.
    bool windowSide(std::string_view word, float& value) {
        const char* begin = word.data();
        const char* end = begin + word.size();
        int side = 0;
        auto [ptr, ec] = std::from_chars(begin, end, side);
        if (ec != std::errc::result_out_of_range && (ec != std::errc() || ptr != end))
            return fail("'" + std::string(word) + "' is not a whole number of pixels");
        // A number too big for int, such as 99999999999, gets past the check above and receives
        // the range message here.
        if (ec == std::errc::result_out_of_range || side < 1 || side > InputScript::kMaxWindowSide)
            return fail("'" + std::string(word) + "' pixels is out of range (1 to " +
                        std::to_string(InputScript::kMaxWindowSide) + ")");
        value = static_cast<float>(side);
        return true;
    }

    bool key(std::string_view word, std::string& name) {
        const std::string text(word);
        const KeyCode code = keyCodeFromName(text.c_str());
        if (code == KeyCode::None) return fail("unknown key " + quoted(text));
        // The name is taken back from the code, so aliases and capitals become one spelling:
        // "Enter" is stored as "return".
        name = keyCodeName(code);
        return true;
    }

    bool padButton(std::string_view word, std::string& name) {
        std::string text(word);
        if (padButtonFromName(text.c_str()) == KeyCode::None)
            return fail("unknown controller button '" + text +
                        "' (a, b, x, y, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, start, back)");
        // Stores the typed word in lower case, not keyCodeName's answer, which would be "pad-a"
        // for "a" and which padButtonFromName does not know.
        for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        name = text;
        return true;
    }

    /// A screenshot name: relative, no ".." step, ending in .png or .jpg.
    bool file(std::string_view word, std::string& name) {
        const std::string text(word);
        if (!endsWithNoCase(word, ".png") && !endsWithNoCase(word, ".jpg"))
            return fail(quoted(text) + " must end in .png or .jpg");
        // "c:shot.png" has no leading slash, yet on Windows it names a drive, so a colon in second
        // place is refused on every platform.
        const bool driveLetter = word.size() >= 2 && word[1] == ':';
        if (word[0] == '/' || word[0] == '\\' || driveLetter) return fail(quoted(text) + " must be a relative path");
        std::size_t start = 0;
        std::string_view last;
        // Walks the steps between slashes of either kind and compares whole steps, so "a/../b.png"
        // is refused while "a..b.png" passes. After the loop, last holds the bare file name.
        while (start <= word.size()) {
            std::size_t stop = word.find_first_of("/\\", start);
            if (stop == std::string_view::npos) stop = word.size();
            last = word.substr(start, stop - start);
            if (last == "..") return fail(quoted(text) + " must not contain '..'");
            start = stop + 1;
        }
        // The extension is four characters, so "shots/.png" has a last step of length 4 and is
        // refused, while "a.png" has 5.
        if (last.size() <= 4) return fail(quoted(text) + " needs a name before the extension");
        name = text;
        return true;
    }

    bool fail(const std::string& what) {
        error_ = prefix_ + ": " + what;
        return false;
    }

private:
    std::string prefix_;
    std::string& error_;
};

/// Fills `cmd` from the words of one line; false with `error` set when they are wrong.
bool parseLine(const std::vector<std::string_view>& words, int lineNumber, ScriptCommand& cmd, std::string& error) {
    const std::string where = "line " + std::to_string(lineNumber);
    // There must be at least one word here; parse skips empty lines before calling.
    const CommandSpec* spec = findCommand(words[0]);
    if (!spec) {
        error = where + ": unknown command " + quoted(words[0]);
        return false;
    }
    std::size_t least = 0, most = 0;
    valueCounts(spec->args, least, most);
    const std::size_t given = words.size() - 1;
    if (given < least) {
        error = where + ": " + spec->word + " needs " + spec->needs;
        return false;
    }
    if (given > most) {
        // words[0] is the command, so the first surplus value sits at most + 1: "tap 1 2 3" has
        // most 2 and quotes words[3], the "3".
        error = where + ": unexpected extra word " + quoted(words[most + 1]) + " after " + spec->word;
        return false;
    }

    // Reset first, so that fields the command does not use keep their defaults, and a key or pad
    // without SECONDS keeps 0.
    cmd = ScriptCommand{};
    cmd.kind = spec->kind;
    cmd.line = lineNumber;
    LineParser values(where + ": " + spec->word, error);
    switch (spec->args) {
        case Args::None: return true;
        case Args::Seconds: return values.seconds(words[1], cmd.seconds);
        case Args::Count: return values.count(words[1], cmd.frames);
        case Args::Point: return values.point(words[1], words[2], cmd.a);
        case Args::Name: cmd.text = std::string(words[1]); return true;
        case Args::Key:
            if (!values.key(words[1], cmd.text)) return false;
            return given < 2 || values.seconds(words[2], cmd.seconds);
        case Args::Pad:
            if (!values.padButton(words[1], cmd.text)) return false;
            return given < 2 || values.seconds(words[2], cmd.seconds);
        case Args::File: return values.file(words[1], cmd.text);
        case Args::WindowSize: return values.windowSide(words[1], cmd.a.x) && values.windowSide(words[2], cmd.a.y);
        case Args::Drag:
            // Set before the optional fifth value is read, which then replaces it.
            cmd.seconds = InputScript::kDefaultDragSeconds;
            if (!values.point(words[1], words[2], cmd.a) || !values.point(words[3], words[4], cmd.b)) return false;
            return given < 5 || values.seconds(words[5], cmd.seconds);
    }
    return true;
}

}  // namespace

bool InputScript::parse(std::string_view source, std::vector<ScriptCommand>& out, std::string& error) {
    // Emptied at once and filled only at the end, so a failure leaves no partial list. On success
    // error is not touched.
    out.clear();
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t stop = source.find('\n', start);
        // The last line needs no newline after it.
        if (stop == std::string_view::npos) stop = source.size();
        std::string_view line = source.substr(start, stop - start);
        start = stop + 1;
        // Counted before blank lines are skipped, so the number matches the line in the source
        // text.
        ++lineNumber;

        // The cut is made at the first '#' anywhere in the line, even inside a word: "tap-node
        // a#b" asks for node "a".
        const std::size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = splitWords(line);
        if (words.empty()) continue;

        ScriptCommand cmd;
        if (!parseLine(words, lineNumber, cmd, error)) return false;
        commands.push_back(std::move(cmd));
    }
    out = std::move(commands);
    return true;
}

}  // namespace engine
