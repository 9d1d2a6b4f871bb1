/*
 * Tests feed XML text to parsePlist and check the returned PlistValue tree by kind, by key and
 * index lookup, and through converting accessors that take a fallback. A failed parse must give a
 * None value and a one-line reason in the optional error string. The write test sends a tree built
 * in memory through writePlist and back through parsePlist, then compares both trees recursively.
 * loadPlistFile is checked on a temporary file, and its failure is read from stderr rather than
 * from an error argument.
 */
#include "engine/io/PropertyList.h"

#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

namespace {

using engine::PlistValue;
using Kind = PlistValue::Kind;

// Puts the XML declaration, doctype and plist root around a body, so a test spells out just the
// value it is about. An empty body gives a well-formed document that holds no value, which the
// broken-document table relies on.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// n must not exceed s.size(), because the unsigned subtraction would wrap and substr would return
// the whole string. The truncated case drops 20 characters: 10 for the closing plist line with its
// newlines, 7 for the dict end tag and 3 more, so the text stops inside the integer end tag.
std::string dropTail(const std::string& s, size_t n) { return s.substr(0, s.size() - n); }

// The shape a texture packer writes for a sprite sheet.
const char* const kSpriteSheet = R"(
<dict>
    <key>frames</key>
    <dict>
        <key>ball_red.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{30,32}}</string>
            <key>offset</key><string>{0,-1}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{32,34}</string>
        </dict>
        <key>ball_blue.png</key>
        <dict>
            <key>frame</key><string>{{34,4},{30,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{30,32}</string>
        </dict>
        <key>arrow.png</key>
        <dict>
            <key>frame</key><string>{{66,4},{12,40}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>animations</key>
    <array>
        <array><string>ball_red.png</string><string>ball_blue.png</string></array>
        <array/>
        <dict><key>delay</key><real>0.125</real></dict>
    </array>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>scale</key><real>0.5</real>
        <key>size</key><string>{128,64}</string>
        <key>textureFileName</key><string>balls.png</string>
        <key>note</key><string>  a &amp; b &lt;c&gt; </string>
    </dict>
</dict>)";

TEST(PlistParse, ReadsSpriteSheetStructure) {
    // Starts non-empty so that the check below proves a successful parse clears text left by an
    // earlier one.
    std::string error = "stale";
    PlistValue root = engine::parsePlist(wrap(kSpriteSheet), &error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"frames", "animations", "metadata"}));

    const PlistValue& frames = root["frames"];
    ASSERT_TRUE(frames.isDict());
    // Frame order matters to packers' animation naming; it must follow the file.
    EXPECT_EQ(frames.keys(), (std::vector<std::string>{"ball_red.png", "ball_blue.png", "arrow.png"}));
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames["ball_red.png"]["frame"].asString(), "{{2,4},{30,32}}");
    EXPECT_EQ(frames["ball_red.png"]["offset"].asString(), "{0,-1}");
    EXPECT_TRUE(frames["ball_red.png"]["rotated"].isBool());
    EXPECT_TRUE(frames["ball_red.png"]["rotated"].asBool());
    // The fallback is the opposite of the stored value, so false can only come from the element
    // itself.
    EXPECT_FALSE(frames["ball_blue.png"]["rotated"].asBool(true));
    // at() also reaches dict entries by position in file order, so index 2 is arrow.png, the third
    // key.
    EXPECT_EQ(frames.at(2)["frame"].asString(), "{{66,4},{12,40}}");

    const PlistValue& animations = root["animations"];
    ASSERT_TRUE(animations.isArray());
    ASSERT_EQ(animations.size(), 3u);
    EXPECT_EQ(animations.at(0).size(), 2u);
    EXPECT_EQ(animations.at(0).at(1).asString(), "ball_blue.png");
    EXPECT_TRUE(animations.at(1).isArray());
    EXPECT_EQ(animations.at(1).size(), 0u);
    EXPECT_DOUBLE_EQ(animations.at(2)["delay"].asDouble(), 0.125);

    const PlistValue& meta = root["metadata"];
    EXPECT_EQ(meta["format"].kind(), Kind::Integer);
    EXPECT_EQ(meta["format"].asInt(), 2);
    EXPECT_EQ(meta["scale"].kind(), Kind::Real);
    EXPECT_FLOAT_EQ(meta["scale"].asFloat(), 0.5f);
    EXPECT_EQ(meta["textureFileName"].asString(), "balls.png");
    EXPECT_EQ(meta["note"].asString(), "  a & b <c> ");  // entities decoded, spaces kept
}

TEST(PlistParse, MissingEntriesGiveDefaults) {
    PlistValue root = engine::parsePlist(wrap(kSpriteSheet));
    ASSERT_TRUE(root.isDict());
    EXPECT_FALSE(root.has("nothing"));
    EXPECT_TRUE(root.has("frames"));
    // A failed lookup yields a None value that accepts further lookups, so a chain needs no check
    // at each step. The accessors on it then return the caller's fallback.
    const PlistValue& missing = root["nothing"]["deeper"].at(3);
    EXPECT_TRUE(missing.isNone());
    EXPECT_EQ(missing.asInt(7), 7);
    EXPECT_FLOAT_EQ(missing.asFloat(1.5f), 1.5f);
    EXPECT_TRUE(missing.asBool(true));
    EXPECT_EQ(missing.asString("none"), "none");
    EXPECT_TRUE(missing.keys().empty());
    EXPECT_EQ(missing.size(), 0u);

    EXPECT_TRUE(root["animations"].at(3).isNone());           // past the end
    EXPECT_TRUE(root["animations"]["frames"].isNone());       // key lookup on an array
    EXPECT_TRUE(root["metadata"]["format"].at(0).isNone());   // index into a scalar
    EXPECT_TRUE(root["metadata"]["format"].asData().empty());
    EXPECT_EQ(root["frames"].asString("x"), "x");             // containers have no text form
}

TEST(PlistParse, ConvertsBetweenScalarKinds) {
    // Each row lists what the accessors give for one element when called with the fallbacks -1,
    // -1.0, true and "?". In the string rows, -1 means the text is not a number as a whole: "12px"
    // falls back instead of giving 12.
    const struct {
        const char* xml;
        Kind kind;
        int64_t asInt;
        double asDouble;
        bool asBool;
        const char* asString;
    } cases[] = {
        {"<integer>42</integer>", Kind::Integer, 42, 42.0, true, "42"},
        {"<integer>-7</integer>", Kind::Integer, -7, -7.0, true, "-7"},
        {"<integer>0</integer>", Kind::Integer, 0, 0.0, false, "0"},
        {"<integer>9223372036854775807</integer>", Kind::Integer, std::numeric_limits<int64_t>::max(),
         9223372036854775807.0, true, "9223372036854775807"},
        {"<real>2.75</real>", Kind::Real, 2, 2.75, true, "2.75"},
        {"<real>-2.75</real>", Kind::Real, -2, -2.75, true, "-2.75"},
        {"<real>1e30</real>", Kind::Real, std::numeric_limits<int64_t>::max(), 1e30, true, "1e+30"},
        {"<real> 3 </real>", Kind::Real, 3, 3.0, true, "3"},
        {"<true/>", Kind::Bool, 1, 1.0, true, "true"},
        {"<false/>", Kind::Bool, 0, 0.0, false, "false"},
        // Tools often store numbers as strings; they convert like the real thing.
        {"<string>12</string>", Kind::String, 12, 12.0, true, "12"},
        {"<string> -3.5 </string>", Kind::String, -3, -3.5, true, " -3.5 "},
        {"<string>0x1F</string>", Kind::String, 31, 31.0, true, "0x1F"},
        {"<string>0</string>", Kind::String, 0, 0.0, false, "0"},
        {"<string>YES</string>", Kind::String, -1, -1.0, true, "YES"},
        {"<string>false</string>", Kind::String, -1, -1.0, false, "false"},
        {"<string>12px</string>", Kind::String, -1, -1.0, true, "12px"},
        {"<string/>", Kind::String, -1, -1.0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        PlistValue v = engine::parsePlist(wrap(c.xml), &error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(v.kind(), c.kind);
        // Reals are cut toward zero, so 2.75 gives 2 and the text -3.5 gives -3. A real beyond the
        // range, such as 1e30, gives the largest int64_t instead of the fallback.
        EXPECT_EQ(v.asInt64(-1), c.asInt);
        EXPECT_DOUBLE_EQ(v.asDouble(-1.0), c.asDouble);
        EXPECT_EQ(v.asBool(true), c.asBool);
        EXPECT_EQ(v.asString("?"), c.asString);
    }
    // asInt clamps what does not fit an int.
    EXPECT_EQ(engine::parsePlist(wrap("<integer>-5000000000</integer>")).asInt(),
              std::numeric_limits<int>::min());
}

TEST(PlistParse, DecodesBase64Data) {
    std::vector<uint8_t> bytes;
    // The cast keeps the product modulo 256, so i = 7 gives 259 - 256 = 3. As 37 is odd, the 100
    // bytes are all different, and a lost or swapped byte shows up in the comparison.
    for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<uint8_t>(i * 37));
    std::string encoded = engine::base64Encode(bytes);
    // Editors wrap data across indented lines.
    std::string wrapped = encoded.substr(0, 40) + "\n\t\t" + encoded.substr(40) + "\n\t";
    PlistValue root = engine::parsePlist(
        wrap("<dict><key>textureImageData</key><data>\n\t\t" + wrapped + "</data>"
             "<key>empty</key><data></data></dict>"));
    ASSERT_TRUE(root["textureImageData"].isData());
    EXPECT_EQ(root["textureImageData"].asData(), bytes);
    // An empty element keeps its Data kind, which tells it apart from a missing entry whose
    // asData() is empty too.
    EXPECT_TRUE(root["empty"].isData());
    EXPECT_TRUE(root["empty"].asData().empty());
    EXPECT_EQ(root["textureImageData"].asInt(5), 5);  // data does not pose as a number
}

TEST(PlistParse, BrokenDocumentsGiveNoneAndReason) {
    const struct {
        const char* label;
        std::string xml;
    } cases[] = {
        {"empty input", ""},
        {"truncated", dropTail(wrap("<dict><key>a</key><integer>1</integer></dict>"), 20)},
        {"mismatched tags", wrap("<dict><key>a</key><string>x</dict></string>")},
        {"garbage", "not xml at all"},
        {"empty plist", wrap("")},
        {"key without value", wrap("<dict><key>a</key><integer>1</integer><key>b</key></dict>")},
        {"value without key", wrap("<dict><integer>1</integer></dict>")},
        {"key outside dict", wrap("<array><key>a</key></array>")},
        {"unknown element", wrap("<dict><key>a</key><float>1</float></dict>")},
        {"bad integer", wrap("<dict><key>a</key><integer>12abc</integer></dict>")},
        {"empty integer", wrap("<integer></integer>")},
        {"integer overflow", wrap("<integer>99999999999999999999</integer>")},
        {"bad real", wrap("<real>1.5.2</real>")},
        {"bad base64", wrap("<data>@@@@</data>")},
        {"deep error", wrap("<array><array><dict><key>k</key><integer>x</integer></dict></array></array>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        PlistValue v = engine::parsePlist(c.xml, &error);
        // One bad element rejects the whole document. In the row for a key without a value, the
        // valid entry a = 1 is not handed out, and the deep error discards the containers around
        // it as well.
        EXPECT_TRUE(v.isNone());
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);  // one line, fit for logError
    }
}

TEST(PlistParse, SizesAFileCanAskForAreCapped) {
    std::string nested, closing;
    // Below the XML parser's own nesting limit of 100.
    for (int i = 0; i < 80; ++i) {
        // 80 levels lie above the reader's cap of 64 and below the XML parser's 100, so the
        // expected reason has to come from the reader's own check.
        nested += "<array>";
        closing += "</array>";
    }
    std::string items;
    for (int i = 0; i < 70000; ++i) items += "<true/>";
    std::string keys;
    // The number makes each key distinct; repeated keys could replace one another and leave the
    // dict under the cap.
    for (int i = 0; i < 70000; ++i) keys += "<key>k" + std::to_string(i) + "</key><false/>";
    const struct {
        const char* label;
        std::string xml;
        const char* reason;
    } cases[] = {
        {"nested 80 deep", wrap(nested + closing), "nested deeper than 64"},
        {"an array of 70000 items", wrap("<array>" + items + "</array>"), "more than 65536 items"},
        {"a dict of 70000 keys", wrap("<dict>" + keys + "</dict>"), "more than 65536 keys"},
        {"an escape in a bad value", wrap("<integer>\x1b[2J1</integer>"), "\\x1b[2J1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_TRUE(engine::parsePlist(c.xml, &error).isNone());
        // In the last row the input holds a raw ESC byte, while the expected text is a backslash
        // followed by x1b. The message must therefore spell the byte out in printable form.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Within the caps the same shapes read.
    std::string error;
    // One true element is 7 characters long, so the cut at 7 * 65536 = 458752 falls between
    // elements and leaves exactly 65536 items. That is the largest count still accepted, as the
    // cap rejects just what exceeds it.
    EXPECT_EQ(engine::parsePlist(wrap("<array>" + items.substr(0, 7 * 65536) + "</array>"), &error).size(), 65536u)
        << error;
}

// Deep structural comparison of two trees.
void expectSameTree(const PlistValue& a, const PlistValue& b, const std::string& path = "/") {
    // Traces stack up through the recursion, so a failure names the path of its node, such as
    // /frames/a_first.png/, along with the nodes above it.
    SCOPED_TRACE(path);
    // A fatal assertion leaves just this call. A node of the wrong kind is not read any further,
    // while the caller goes on to its siblings.
    ASSERT_EQ(a.kind(), b.kind());
    switch (a.kind()) {
        case Kind::Dict:
            // Compares order as well as names, and makes sure both lookups in the loop find an
            // entry.
            ASSERT_EQ(a.keys(), b.keys());
            for (const auto& key : a.keys()) expectSameTree(a[key], b[key], path + key + "/");
            break;
        case Kind::Array:
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) expectSameTree(a.at(i), b.at(i), path + std::to_string(i) + "/");
            break;
        // Infinity equals itself and passes here, but a NaN would not, so the compared trees must
        // not hold one.
        case Kind::Real: EXPECT_EQ(a.asDouble(), b.asDouble()); break;  // exact: the writer must round-trip
        case Kind::Integer: EXPECT_EQ(a.asInt64(), b.asInt64()); break;
        case Kind::Data: EXPECT_EQ(a.asData(), b.asData()); break;
        // Bool and String end up here; with equal kinds already established, their text form
        // decides.
        default: EXPECT_EQ(a.asString(), b.asString());
    }
}

TEST(PlistWrite, WrittenTreeReadsBackIdentically) {
    PlistValue frames = PlistValue::dict();
    // Inserted before a_first.png, so a writer or reader that sorted keys by name would fail the
    // comparison.
    frames.set("z_last_alphabetically.png", PlistValue::dict().set("frame", PlistValue::string("{{0,0},{8,8}}")));
    frames.set("a_first.png", PlistValue::dict().set("rotated", PlistValue::boolean(true)));
    PlistValue list = PlistValue::array();
    list.push(PlistValue::integer(std::numeric_limits<int64_t>::min()))
        .push(PlistValue::integer(std::numeric_limits<int64_t>::max()))
        .push(PlistValue::real(0.1))
        .push(PlistValue::real(-1e-300))
        .push(PlistValue::real(std::numeric_limits<double>::infinity()))
        .push(PlistValue::boolean(false))
        .push(PlistValue::array())
        .push(PlistValue::dict());
    PlistValue root = PlistValue::dict();
    // The text entry holds characters that XML treats specially. A parser turns a literal CR LF
    // into a single LF, so the carriage return survives only if the writer escapes it.
    root.set("frames", frames)
        .set("list", list)
        .set("text", PlistValue::string("a <b> & \"c\"\r\nline two\ttab"))
        .set("blob", PlistValue::data({0, 1, 2, 254, 255}))
        .set("emptyText", PlistValue::string(""));

    std::string xml = engine::writePlist(root);
    std::string error;
    PlistValue back = engine::parsePlist(xml, &error);
    ASSERT_EQ(error, "") << xml;
    expectSameTree(root, back);

    // Setting an existing key replaces it in place; None entries are not written.
    root.set("frames", PlistValue::integer(3)).set("gone", PlistValue());
    back = engine::parsePlist(engine::writePlist(root));
    EXPECT_EQ(back.keys(), (std::vector<std::string>{"frames", "list", "text", "blob", "emptyText"}));
    EXPECT_EQ(back["frames"].asInt(), 3);
}

TEST(PlistFile, LoadsFromDiskAndReportsMissingFile) {
    const std::string path = ::testing::TempDir() + "tessarine_plist_test.plist";
    {
        // The inner scope closes the stream, so the content is on disk before loadPlistFile opens
        // the path.
        std::ofstream out(path, std::ios::binary);
        out << wrap(kSpriteSheet);
    }
    PlistValue root = engine::loadPlistFile(path);
    EXPECT_EQ(root["metadata"]["textureFileName"].asString(), "balls.png");
    // Must follow the successful load: the same path now serves as the missing file.
    std::remove(path.c_str());

    ::testing::internal::CaptureStderr();
    PlistValue missing = engine::loadPlistFile(path);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(missing.isNone());
    EXPECT_NE(log.find(path), std::string::npos);
}

}  // namespace
