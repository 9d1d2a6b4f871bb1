// TrueType text through real SDL_ttf and the DejaVu fonts: the rasterizer's
// pictures (size, lines, wrapping, alignment, outline) and the Label node
// that shows them.
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TextRasterizer.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Label.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Absolute paths: these tests need the DejaVu fonts installed in exactly this directory.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Remembers every drawTriangles call.
class RecordingRenderer : public Renderer {
public:
    // The vertices are copied, so a call can be examined after the drawing code has reused its own
    // buffer. The texture is a borrowed pointer, kept to compare identity.
    struct Call {
        const Texture2D* texture;
        std::vector<Vertex> vertices;
    };
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, BlendMode) override {
        calls.push_back({texture, std::vector<Vertex>(vertices, vertices + count)});
    }
    // Nothing is really drawn here, so there are no pixels to hand back.
    bool readPixels(Image&) override { return false; }
    std::vector<Call> calls;
};

// Columns and rows that hold ink (alpha above a threshold) in a band of rows.
struct Ink {
    // The minima start huge and the maxima at -1, so the first ink pixel replaces them all.
    // Without ink these values mean nothing, so check any() before using them or midX().
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1, count = 0;
    bool any() const { return count > 0; }
    float midX() const { return (minX + maxX) * 0.5f; }
};

// The band runs from rowFrom up to but not including rowTo and is clamped to the picture. Results
// are in picture coordinates, not relative to the band. Alpha must exceed the threshold, so a
// threshold of 0 finds every pixel that is not fully transparent.
Ink inkOf(const Image& image, int rowFrom = 0, int rowTo = 1 << 30, int threshold = 128) {
    Ink ink;
    for (int y = std::max(0, rowFrom); y < std::min(rowTo, image.height); ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y)[3] > threshold) {
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
    return ink;
}

// The alpha limit leaves out the soft edges of glyphs, so only nearly solid pixels count.
bool isRed(const uint8_t* p) { return p[3] > 200 && p[0] > 200 && p[1] < 60 && p[2] < 60; }
bool isWhite(const uint8_t* p) { return p[3] > 200 && p[0] > 240 && p[1] > 240 && p[2] > 240; }

int countPixels(const Image& image, bool (*test)(const uint8_t*)) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// SetUp installs the SDL rasterizer afresh for each test, so a test may replace it or shut it down
// without affecting the next one. The helpers go through rasterizeText(), the same entry that the
// tests compare Label's pictures against.
class SdlTextTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installSdlTextRasterizer();
    }
    void TearDown() override {
        // This also runs after tests that have already shut the rasterizer down themselves, so a
        // second shutdown in a row has to be harmless.
        shutdownSdlTextRasterizer();
        EngineTest::TearDown();
    }

    // The common starting point: DejaVu Sans at 24 px. Tests change single fields afterwards, and
    // linesIn() relies on this font and size.
    static TextRequest request(const std::string& text, int maxWidth = 0,
                               TextAlignment alignment = TextAlignment::Left) {
        TextRequest r;
        r.text = text;
        r.fontFile = kSans;
        r.fontSize = 24;
        r.maxWidth = maxWidth;
        r.alignment = alignment;
        return r;
    }
    static Image render(const TextRequest& r) {
        Image image;
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // After a failure the caller goes on with whatever picture it got.
        EXPECT_TRUE(rasterizeText(r, image)) << r.text;
        EXPECT_FALSE(image.empty()) << r.text;
        return image;
    }
    static Image render(const std::string& text, int maxWidth = 0, TextAlignment alignment = TextAlignment::Left) {
        return render(request(text, maxWidth, alignment));
    }
    // Lines in a picture of this font and size, from its height.
    int linesIn(const Image& image) {
        // The first line takes its full height and each further line adds one skip, so n lines are
        // one + (n - 1) × skip high. With one = 28 and skip = 30, a height of 88 gives 60 / 30 + 1
        // = 3. Pictures with an outline or another font size don't fit this formula.
        const int one = render("A").height, skip = render("A\nB").height - one;
        return (image.height - one) / skip + 1;
    }
};

TEST_F(SdlTextTest, InstallPicksABoldDejaVuDefault) {
    EXPECT_EQ(defaultFontFile(), kSansBold);
    TextRequest r = request("Hi");
    r.fontFile.clear();  // empty: the default font
    const Image bold = render(r);
    EXPECT_GT(bold.width, render("Hi").width) << "bold glyphs are wider";
}

TEST_F(SdlTextTest, WiderStringsGiveWiderWhitePictures) {
    const char* texts[] = {"i", "ii", "iii", "Tess", "Tessarine", "Tessarine 2026"};
    // The height of -1 marks that no picture has been measured yet; the first string sets the
    // height that the others must match.
    int lastWidth = 0, height = -1;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Image image = render(text);
        EXPECT_GT(image.width, lastWidth);
        lastWidth = image.width;
        if (height < 0) height = image.height;
        EXPECT_EQ(image.height, height) << "one line, one height";
        EXPECT_TRUE(inkOf(image).any());
        // Fully covered pixels are pure white, so a node's colour can tint them.
        EXPECT_GT(countPixels(image, isWhite), 0);
        // The bitwise AND of the three channels is 255 only when each of them is 255. Soft edges
        // must therefore lie in alpha alone; a grey edge would leave a dark fringe once the text
        // is tinted.
        EXPECT_EQ(countPixels(image, [](const uint8_t* p) { return p[3] > 0 && (p[0] & p[1] & p[2]) != 255; }), 0);
    }
}

TEST_F(SdlTextTest, LineBreaksStackLinesAsWideAsTheWidest) {
    const Image one = render("AB"), two = render("AB\nC"), three = render("AB\nC\nD"), gap = render("AB\n\nD");
    // The skip is the distance from one line to the next, taken from the heights so that no font
    // metric is hard-coded.
    const int skip = two.height - one.height;
    EXPECT_GT(skip, 0);
    EXPECT_EQ(three.height - two.height, skip);
    EXPECT_EQ(gap.height, three.height) << "an empty line still takes its place";
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(three.width, one.width);
    // The widest line sets the width wherever it stands, here in second place.
    EXPECT_EQ(render("C\nAB").width, one.width);
    // The second line has ink of its own; the blank one does not.
    EXPECT_TRUE(inkOf(two, one.height).any());
    EXPECT_FALSE(inkOf(gap, one.height, skip + 1).any());
    // Line n, counted from zero, starts at n × skip, so the third line's ink is looked for from 2
    // × skip down.
    EXPECT_TRUE(inkOf(gap, 2 * skip).any());
}

TEST_F(SdlTextTest, MaxWidthWrapsAtWordsAndBreaksLongWords) {
    // Limits are built from measured widths, so the cases hold whatever the glyph widths are. One
    // pixel more than a word fits one word, and one pixel more than a pair fits two.
    const int word = render("abcd").width, pair = render("abcd abcd").width;
    // Each line of the text wraps on its own. Two lines of two words with room for a single word
    // give 2 × 2 = 4 lines, while with room for a pair the existing break is the only one.
    const struct {
        const char* text;
        int maxWidth;
        int lines;
    } cases[] = {
        {"abcd abcd abcd", 0, 1},
        {"abcd abcd abcd", 10000, 1},
        {"abcd abcd abcd", pair + 1, 2},
        {"abcd abcd abcd", word + 1, 3},
        {"abcd abcd\nabcd abcd", pair + 1, 2},
        {"abcd abcd\nabcd abcd", word + 1, 4},
        {"abcdabcdabcd", word + 1, 3},  // one word wider than the line is split
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.maxWidth));
        const Image image = render(c.text, c.maxWidth);
        EXPECT_EQ(linesIn(image), c.lines);
        // A maxWidth of 0 turns wrapping off, so there is no limit to compare with.
        if (c.maxWidth > 0) {
            EXPECT_LE(image.width, c.maxWidth);
        }
    }
}

TEST_F(SdlTextTest, AlignmentPlacesShortLinesWithinTheWidest) {
    const int top = render("WWWWWW").height;
    Ink topLine;
    for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        const Image image = render("WWWWWW\nii", 0, alignment);
        // The upper band stops 4 rows short of the line height as a margin, so that ink of the
        // second line is not taken for the first.
        const Ink wide = inkOf(image, 0, top - 4), narrow = inkOf(image, top);
        ASSERT_TRUE(wide.any() && narrow.any());
        // The first pass stores where the widest line lies, and the later alignments are compared
        // with it.
        if (!topLine.any()) topLine = wide;
        EXPECT_EQ(wide.minX, topLine.minX) << "the widest line does not move";
        EXPECT_EQ(wide.maxX, topLine.maxX);
        // The short line has to be clearly narrower than the picture, otherwise left, centred and
        // right ink could not be told apart.
        EXPECT_LT(narrow.maxX - narrow.minX, image.width / 3);
        switch (alignment) {
            // Glyphs may have blank space at their sides, so up to 4 empty columns are accepted.
            // The right-hand check allows the same: the last column is width - 1, and the limit is
            // width - 5.
            case TextAlignment::Left: EXPECT_LE(narrow.minX, 4); break;
            case TextAlignment::Center: EXPECT_NEAR(narrow.midX(), image.width * 0.5f, 3); break;
            case TextAlignment::Right: EXPECT_GE(narrow.maxX, image.width - 5); break;
        }
    }
}

TEST_F(SdlTextTest, OutlineGrowsThePictureAndRingsTheGlyphs) {
    const Image plain = render("Ho");
    EXPECT_EQ(countPixels(plain, isRed), 0);
    for (int size : {1, 3, 5}) {
        SCOPED_TRACE(size);
        TextRequest r = request("Ho");
        r.outline = size;
        r.outlineColor[0] = 255, r.outlineColor[1] = 0, r.outlineColor[2] = 0, r.outlineColor[3] = 255;
        const Image image = render(r);
        // The outline needs room on both sides, so a size of 3 makes the picture 6 px wider and 6
        // px higher.
        EXPECT_EQ(image.width, plain.width + 2 * size);
        EXPECT_EQ(image.height, plain.height + 2 * size);
        EXPECT_GT(countPixels(image, isRed), 0);
        EXPECT_GT(countPixels(image, isWhite), 0) << "the glyphs stay white on top";
        // From either side, on the row through the middle of the ink, the
        // outermost ink is outline-coloured.
        const Ink ink = inkOf(image);
        const int y = (ink.minY + ink.maxY) / 2;
        // Both walks move inwards over fully transparent pixels. On a blank row they stop at the
        // picture's borders, leaving left beyond right, and the ASSERT below catches that before
        // any pixel is read.
        int left = 0, right = image.width - 1;
        while (left < image.width && image.pixel(left, y)[3] == 0) ++left;
        while (right >= 0 && image.pixel(right, y)[3] == 0) --right;
        ASSERT_LT(left, right);
        for (int x : {left, right}) {
            const uint8_t* p = image.pixel(x, y);
            // Only the colour is tested, not alpha as in isRed(), because the outermost pixel may
            // be a soft edge with low alpha.
            EXPECT_TRUE(p[0] > 200 && p[1] < 60 && p[2] < 60) << "at " << x;
        }
    }
    // A see-through outline keeps its alpha.
    TextRequest r = request("Ho");
    r.outline = 3;
    r.outlineColor[0] = 255, r.outlineColor[1] = 0, r.outlineColor[2] = 0, r.outlineColor[3] = 100;
    const Image faint = render(r);
    int strongest = 0;
    for (int y = 0; y < faint.height; ++y)
        for (int x = 0; x < faint.width; ++x) {
            const uint8_t* p = faint.pixel(x, y);
            // White ink has green above 0, so requiring green to be 0 leaves only outline pixels.
            // Transparent ones with green 0 add an alpha of 0 and change nothing.
            if (p[1] == 0) strongest = std::max<int>(strongest, p[3]);  // outline only, no glyph over it
        }
    EXPECT_GT(strongest, 80);
    // The outline must not be blended over itself. Two layers of alpha 100 would give about 100 +
    // 100 × 155 / 255 = 161.
    EXPECT_LE(strongest, 100);
}

TEST_F(SdlTextTest, EmptyTextIsOneTransparentLine) {
    const int lineHeight = render("A").height;
    for (const char* text : {"", " "}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        const Image image = render(text);
        EXPECT_EQ(image.height, lineHeight);
        // With a threshold of 0, even a pixel of alpha 1 would count as ink.
        EXPECT_FALSE(inkOf(image, 0, 1 << 30, 0).any());
    }
    // An empty string still gets a width of 1, because a picture of width 0 would count as empty
    // and render() would fail it.
    EXPECT_EQ(render("").width, 1);
}

TEST_F(SdlTextTest, MissingFontFailsWithOneLinePerFile) {
    testing::internal::CaptureStderr();
    Image image;
    TextRequest r = request("Hi");
    r.fontFile = "/no/such/font-one.ttf";
    EXPECT_FALSE(rasterizeText(r, image));
    // Only the size changes, yet no new message may appear: the report is once per font file, not
    // per file and size. Three failures thus give two lines.
    r.fontSize = 40;
    EXPECT_FALSE(rasterizeText(r, image));
    r.fontFile = "/no/such/font-two.ttf";
    EXPECT_FALSE(rasterizeText(r, image));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("font-one.ttf"), std::string::npos);
    EXPECT_NE(err.find("font-two.ttf"), std::string::npos);
}

TEST_F(SdlTextTest, UnusableFontSizeFallsBackTo24Pixels) {
    const int at24 = render("Hi").height;
    // NaN is in the list because it compares false with everything, so a plain test for size <= 0
    // would let it through.
    for (float size : {0.0f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(size);
        TextRequest r = request("Hi");
        r.fontSize = size;
        testing::internal::CaptureStderr();
        const Image image = render(r);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(image.height, at24);
        // Output is captured anew in each round, so every unusable size has to print its own
        // single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(SdlTextTest, HugeTextsAreCutToABoundedBitmapWithOneLine) {
    std::string manyLines;
    // At 1024 px these 300 lines would need a picture some 300,000 px high, far above the limit of
    // 2048.
    for (int i = 0; i < 300; ++i) manyLines += "line " + std::to_string(i) + "\n";
    const struct {
        const char* label;
        std::string text;
        float size;
        int maxWidth;
    } cases[] = {
        {"300 lines at 1024 px", manyLines, 1024.0f, 0},
        {"one endless line", std::string(200000, 'W'), 200.0f, 0},
        {"an endless wrapped text", std::string(200000, 'x') + " end", 48.0f, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TextRequest r = request(c.text);
        r.fontSize = c.size;
        r.maxWidth = c.maxWidth;
        testing::internal::CaptureStderr();
        const Image image = render(r);
        const std::string err = testing::internal::GetCapturedStderr();
        // Both sides are capped at 2048, so with 4 bytes per pixel a picture takes at most 16 MB.
        EXPECT_LE(image.width, 2048);
        EXPECT_LE(image.height, 2048);
        // Cutting must keep some of the text; a blank picture of legal size would not do.
        EXPECT_TRUE(inkOf(image).any());
        EXPECT_GE(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 2) << err;
        EXPECT_NE(err.find("does not fit"), std::string::npos) << err;
    }
}

// --- the Label node ----------------------------------------------------------

class LabelTest : public SdlTextTest {
protected:
    // Rasterizes the request directly, without a label, to get the size that a label with the same
    // settings should report. Expected sizes therefore follow the font instead of being fixed
    // numbers.
    static Size sizeOf(const TextRequest& r) {
        Image image;
        EXPECT_TRUE(rasterizeText(r, image));
        return Size(static_cast<float>(image.width), static_cast<float>(image.height));
    }
};

TEST_F(LabelTest, ContentSizeIsThePictureAndFollowsSetString) {
    Label* label = Label::createWithTTF("1", kSans, 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size one = label->getContentSize();
    EXPECT_EQ(one, sizeOf(request("1")));

    label->setString("1000");
    EXPECT_EQ(label->getString(), "1000");
    const Size four = label->getContentSize();
    EXPECT_GT(four.width, one.width);
    EXPECT_EQ(four.height, one.height);
    EXPECT_EQ(four, sizeOf(request("1000")));

    label->setString("1000\n2");
    EXPECT_EQ(label->getContentSize().width, four.width);
    EXPECT_GT(label->getContentSize().height, four.height);

    label->setString("");
    // The size matches the picture of an empty string: 1 px wide and one line high.
    EXPECT_EQ(label->getContentSize(), Size(1, one.height));
    RecordingRenderer renderer;
    label->visit(renderer, RenderState());  // an empty label still draws, without a crash
    // The transparent picture of an empty string is still a picture, so it gives one draw call.
    // Only a label without any texture draws nothing.
    EXPECT_EQ(renderer.calls.size(), 1u);

    // What the node reports through Node is fresh after a visit.
    label->setString("10");
    label->visit(renderer, RenderState());
    EXPECT_EQ(static_cast<Node*>(label)->getContentSize(), sizeOf(request("10")));
}

TEST_F(LabelTest, OutlineWrapAndAlignmentReachThePicture) {
    const int word = static_cast<int>(sizeOf(request("abcd")).width);
    Label* label = Label::createWithTTF("abcd abcd", kSans, 24);
    const Size plain = label->getContentSize();

    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    // An outline of 2 adds 2 px on each side, 4 in each direction. Setting it to 0 below has to
    // restore the plain size exactly.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 4, plain.height + 4));
    label->enableOutline(Color4B(0, 0, 0, 255), 0);
    EXPECT_EQ(label->getContentSize(), plain);

    // One pixel more than a single word is too narrow for both, so the second word moves to a new
    // line.
    label->setMaxLineWidth(static_cast<float>(word + 1));
    const Size wrapped = label->getContentSize();
    EXPECT_GT(wrapped.height, plain.height);
    EXPECT_LE(wrapped.width, word + 1);
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getContentSize(), plain);

    // Only the width of the box matters for the picture. The request below uses the same width for
    // wrapping and has no field for the 300, yet the pixels must match. The short last line makes
    // alignments differ visibly.
    Label* boxed = Label::createWithTTF("abcd abcd\ni", kSans, 24, Size(static_cast<float>(word + 1), 300),
                                        TextAlignment::Right);
    TextRequest r = request("abcd abcd\ni", word + 1, TextAlignment::Right);
    Image expected;
    ASSERT_TRUE(rasterizeText(r, expected));
    ASSERT_NE(boxed->getTexture(), nullptr);
    // Sizes would be equal for every alignment, so the pixels themselves are compared.
    EXPECT_EQ(boxed->getTexture()->getImage().rgba, expected.rgba);
    boxed->setAlignment(TextAlignment::Center);
    r.alignment = TextAlignment::Center;
    ASSERT_TRUE(rasterizeText(r, expected));
    // No visit comes between the change and this check, so getTexture() itself has to bring the
    // picture up to date.
    EXPECT_EQ(boxed->getTexture()->getImage().rgba, expected.rgba);
}

TEST_F(LabelTest, AllLabelsTogetherStayWithinTheTextMemoryBudget) {
    // Each label is close to the biggest text picture (about 14 MB), so
    // twenty of them would hold over 256 MB.
    std::string big;
    for (int i = 0; i < 8; ++i) big += "WWWWWWWWWWWW\n";
    // Labels still waiting in the pool are freed before the baseline is read. If they went later,
    // the final figure would drop below the baseline and the comparison at the end would fail.
    AutoreleasePool::getInstance().clear();
    const int64_t before = Label::textBytesInUse();
    std::vector<Label*> labels;
    testing::internal::CaptureStderr();
    int drawn = 0;
    for (int i = 0; i < 20; ++i) {
        // The number at the end gives each label a text of its own.
        Label* label = Label::createWithTTF(big + std::to_string(i), kSans, 256);
        // The test's own reference keeps each label, and so its share of the budget, alive until
        // the release loop.
        label->retain();
        labels.push_back(label);
        // Asking for the texture is what triggers the drawing. It stays null when the budget has
        // no room for the picture.
        drawn += label->getTexture() != nullptr;
        EXPECT_LE(Label::textBytesInUse(), Label::kTextMemoryBudget);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    RecordProperty("drawn", drawn);
    // Some labels have to be refused, but not too early: between 10 and 19 of the 20 must be
    // drawn.
    EXPECT_GE(drawn, 10);
    EXPECT_LT(drawn, 20);
    size_t notDrawn = 0;
    // Each search starts one character after the last match and so counts all occurrences. Several
    // labels may be refused, but the message may appear only once.
    for (size_t at = err.find("not drawn"); at != std::string::npos; at = err.find("not drawn", at + 1)) ++notDrawn;
    EXPECT_LE(notDrawn, 1u) << err;

    // Freed labels give their share back, and a new label draws again.
    for (Label* label : labels) label->release();
    // The labels go only when both references are dropped, the test's own in the loop above and
    // the pool's here.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Label::textBytesInUse(), before);
    Label* again = Label::createWithTTF(big, kSans, 256);
    EXPECT_NE(again->getTexture(), nullptr);
}

TEST_F(LabelTest, FontNamesResolveOrFallBackWithOneLine) {
    FileUtils& files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the search paths are saved and put back for the
    // tests that follow.
    const auto savedPaths = files.getSearchPaths();
    files.addSearchPath("/usr/share/fonts/truetype/dejavu");
    const struct {
        const char* name;
        std::string expectedFont;
        int lines;
    } cases[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kSans, 0},
        {"DejaVuSans.ttf", kSans, 0},  // through the search paths
        {"no-such-font.ttf", kSansBold, 1},
        {"/no/such/dir/font.ttf", kSansBold, 1},
        {"", kSansBold, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        Label* label = Label::createWithTTF("Hi", c.name, 24);
        // Reading the size makes the label draw its text, so it happens inside the capture;
        // messages from choosing the font and from drawing are counted together.
        const Size size = label->getContentSize();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
        if (c.lines > 0) {
            EXPECT_NE(err.find(c.name), std::string::npos);
        }
        // After a fallback the label reports the font it really uses, not the name it was given.
        EXPECT_EQ(label->getFontFile(), c.expectedFont);
        TextRequest r = request("Hi");
        r.fontFile = c.expectedFont;
        EXPECT_EQ(size, sizeOf(r));
    }
    files.setSearchPaths(savedPaths);

    Label* system = Label::createWithSystemFont("Hi", "Arial", 24);
    // A label made from a system font name ends up with the default font file.
    EXPECT_EQ(system->getFontFile(), kSansBold);
    EXPECT_GT(system->getContentSize().width, 0);
}

TEST_F(LabelTest, DrawsAQuadTintedByNodeAndTextColour) {
    // The parent's colour, the text colour and the white picture multiply channel by channel. In
    // the last row red is 128 × 255 / 255 = 128 and alpha is 128 × 128 / 255, about 64.
    const struct {
        Color3B parentColor;
        uint8_t parentOpacity;
        Color4B textColor;
        Color4B expected;
    } cases[] = {
        {Color3B::white(), 255, Color4B(255, 255, 255, 255), {255, 255, 255, 255}},
        {Color3B::white(), 255, Color4B(255, 0, 0, 255), {255, 0, 0, 255}},
        {Color3B(0, 255, 255), 255, Color4B(255, 255, 0, 255), {0, 255, 0, 255}},
        {Color3B(128, 255, 255), 128, Color4B(255, 255, 255, 128), {128, 255, 255, 64}},
    };
    for (const auto& c : cases) {
        Node* parent = Node::create();
        parent->setColor(c.parentColor);
        parent->setOpacity(c.parentOpacity);
        Label* label = Label::createWithTTF("Go", kSans, 24);
        label->setTextColor(c.textColor);
        label->setPosition(100, 50);
        parent->addChild(label);
        RecordingRenderer renderer;
        parent->visit(renderer, RenderState());
        // ASSERT, because the next line takes the first call and must not index an empty list.
        ASSERT_EQ(renderer.calls.size(), 1u);
        const auto& call = renderer.calls[0];
        EXPECT_EQ(call.texture, label->getTexture());
        // The quad is sent as two triangles with three vertices each.
        ASSERT_EQ(call.vertices.size(), 6u);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vertex& v : call.vertices) {
            EXPECT_EQ(v.color, c.expected);
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        // Centred on its position, as big as its picture.
        const Size size = label->getContentSize();
        EXPECT_FLOAT_EQ(maxX - minX, size.width);
        EXPECT_FLOAT_EQ(maxY - minY, size.height);
        // The parent sits at the origin and the label's anchor is its middle, so the centre of the
        // quad is the label's own position.
        EXPECT_FLOAT_EQ((minX + maxX) * 0.5f, 100);
        EXPECT_FLOAT_EQ((minY + maxY) * 0.5f, 50);
    }
}

// Counts requests and makes a picture 10 px per byte, so a test can see when
// and how often a label redraws its text.
struct CountingRasterizer {
    // A pointer, so that copies of this functor all count in the test's variable. That variable
    // has to outlive every call.
    int* calls;
    bool operator()(const TextRequest& r, Image& out) const {
        ++*calls;
        // "abc" with an outline of 2 gives 30 × 22. Empty text counts as one byte, which keeps the
        // width above 0. The outline is added once to the height, so a test can read its value
        // from there.
        out.allocate(10 * static_cast<int>(std::max<std::size_t>(1, r.text.size())), 20 + r.outline);
        return true;
    }
};

TEST_F(LabelTest, RedrawsLazilyAndOnlyAfterChangesThatShowInThePicture) {
    int calls = 0;
    // Takes the place of the SDL rasterizer installed by SetUp, so sizes below follow the counting
    // rule and not the font.
    setTextRasterizer(CountingRasterizer{&calls});
    Label* label = Label::createWithTTF("ab", kSans, 24);
    label->setString("abc");
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    EXPECT_EQ(calls, 0) << "nothing is drawn before it is needed";
    EXPECT_EQ(label->getContentSize(), Size(30, 22));
    EXPECT_EQ(calls, 1) << "several changes, one redraw";

    RecordingRenderer renderer;
    label->visit(renderer, RenderState());
    // From here to the next visit, each setter either repeats the present value or changes
    // something the picture does not contain, so the count has to stay at 1.
    label->setString("abc");
    label->setTextColor(Color4B(255, 0, 0, 255));  // a tint, not a redraw
    label->setColor(Color3B(0, 0, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    label->setAlignment(TextAlignment::Left);
    label->setDimensions(0, 80);  // the height alone does not change the picture
    label->visit(renderer, RenderState());
    EXPECT_EQ(calls, 1);

    // The changes build on one another, and each differs from the state the previous one left. The
    // outline colour, for example, changes while the size stays 3. When adding a row, make sure it
    // really changes something at its place in the list.
    const struct {
        const char* what;
        std::function<void(Label*)> change;
    } changes[] = {
        {"text", [](Label* l) { l->setString("abcd"); }},
        {"font size", [](Label* l) { l->setFontSize(30); }},
        {"font file", [](Label* l) { l->setFontFile(kSansBold); }},
        {"outline size", [](Label* l) { l->enableOutline(Color4B(0, 0, 0, 255), 3); }},
        {"outline colour", [](Label* l) { l->enableOutline(Color4B(255, 0, 0, 255), 3); }},
        {"wrap width", [](Label* l) { l->setMaxLineWidth(50); }},
        {"box width", [](Label* l) { l->setDimensions(40, 80); }},
        {"alignment", [](Label* l) { l->setAlignment(TextAlignment::Center); }},
    };
    for (const auto& c : changes) {
        const int before = calls;
        c.change(label);
        // The setter alone may only mark the picture as outdated.
        EXPECT_EQ(calls, before) << c.what;
        label->visit(renderer, RenderState());
        // The second visit must find the picture current; a label that redraws on every visit
        // would reach before + 2.
        label->visit(renderer, RenderState());
        EXPECT_EQ(calls, before + 1) << c.what;
    }
    // The width comes from the four bytes of "abcd", 4 × 10, and not from the box width of 40,
    // which the counting rasterizer ignores. The height is 20 plus the outline of 3.
    EXPECT_EQ(label->getContentSize(), Size(40, 23));
}

TEST_F(LabelTest, WithoutARasterizerALabelKeepsItsTextAndDrawsNothing) {
    shutdownSdlTextRasterizer();
    Label* label = Label::createWithTTF("hello", kSans, 24);
    EXPECT_EQ(label->getString(), "hello");
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getTexture(), nullptr);
    RecordingRenderer renderer;
    label->visit(renderer, RenderState());
    EXPECT_TRUE(renderer.calls.empty());

    installSdlTextRasterizer();
    // The new text makes the label try again, now with a rasterizer in place.
    label->setString("hello!");
    EXPECT_EQ(label->getContentSize(), sizeOf(request("hello!")));
    // And back: a label that had a picture loses it cleanly.
    shutdownSdlTextRasterizer();
    // The text has to change here, so that the label asks for a new picture and finds no
    // rasterizer.
    label->setString("bye");
    EXPECT_EQ(label->getContentSize(), Size());
    label->visit(renderer, RenderState());
    // The recorder can be reused without clearing: while the label had a picture only its size was
    // read, so no visit has recorded a call.
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(LabelTest, TintedTextLandsOnScreen) {
    auto renderer = SdlRenderer::createSoftware(200, 100);
    ASSERT_NE(renderer, nullptr);
    auto& director = Director::getInstance();
    director.setFrameSize(Size(200, 100));
    // Window and design size are equal, so one unit is one pixel and the label's position can be
    // compared with frame coordinates directly.
    director.setDesignResolutionSize(200, 100, ResolutionPolicy::FixedHeight);
    director.setRenderer(renderer.get());

    Label* label = Label::createWithTTF("TT", kSansBold, 40);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(Color3B(255, 0, 255));  // yellow × magenta = red
    label->setPosition(100, 50);
    scene->addChild(label);
    director.drawScene();
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    // The Director holds a raw pointer, and this renderer is destroyed when the test body ends,
    // before TearDown runs.
    director.setRenderer(nullptr);

    const Size size = label->getContentSize();
    int red = 0, outside = 0, other = 0, redInTopHalf = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            // Pixel centres lie at x + 0.5 and y + 0.5. They are measured from the label's centre
            // at (100, 50), with 1 px of slack around half the size.
            const bool inside = std::abs(x + 0.5f - 100) <= size.width / 2 + 1 &&
                                std::abs(y + 0.5f - 50) <= size.height / 2 + 1;
            if (isRed(p)) {
                // Increments one of the two counters, depending on where the red pixel lies.
                ++(inside ? red : outside);
                redInTopHalf += y < 50 ? 1 : 0;
            } else if (p[1] > 30 || p[2] > 30) {
                // Black background and the dim red of soft edges have little green or blue, so
                // they are counted nowhere. Only a wrong tint ends up here.
                ++other;
            }
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(outside, 0) << "red pixels outside the label's box";
    EXPECT_EQ(other, 0) << "only red ink on black";
    // The bars of the two letters T put more ink in the upper half. Text drawn upside down would
    // turn that round, and the margin of 20 pixels keeps a near tie from passing.
    EXPECT_GT(redInTopHalf, red - redInTopHalf + 20);
}

}  // namespace
