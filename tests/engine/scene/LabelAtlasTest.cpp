// Character-map labels: which cells they pick, where the quads go, what
// colour they carry, and how bad input leaves them blank.
#include "support/EngineFixture.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Renderer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Remembers every drawTriangles call.
class RecordingRenderer : public Renderer {
public:
    // Holds its own copy of the vertices, so a record stays valid whatever the caller does with
    // its buffer. The texture is only a pointer, used to compare identity.
    struct Call {
        const Texture2D* texture;
        std::vector<Vertex> vertices;
        BlendMode blend;
    };
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, BlendMode blend) override {
        calls.push_back({texture, std::vector<Vertex>(vertices, vertices + count), blend});
    }
    // Nothing is rasterised, so there are no pixels to give back.
    bool readPixels(Image&) override { return false; }
    std::vector<Call> calls;
};

// One drawn character: its screen box and its texture box.
struct Quad {
    float x0, y0, x1, y1;  // positions
    float u0, v0, u1, v1;  // texture coordinates
    float vAtTop;          // v of the corner highest up in node space
};

// Takes six vertices, two triangles, as one character. The boxes come from minima and maxima, so
// the order of corners within a group does not matter. A remainder of fewer than six is ignored,
// which is why one test compares the vertex count with the number of quads.
std::vector<Quad> quadsOf(const std::vector<Vertex>& vertices) {
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 6 <= vertices.size(); i += 6) {
        // Lower bounds start very high and upper bounds very low, so the first vertex replaces
        // them.
        Quad q{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f, 0};
        for (std::size_t k = i; k < i + 6; ++k) {
            const Vertex& v = vertices[k];
            q.x0 = std::min(q.x0, v.position.x), q.x1 = std::max(q.x1, v.position.x);
            q.y0 = std::min(q.y0, v.position.y), q.y1 = std::max(q.y1, v.position.y);
            q.u0 = std::min(q.u0, v.texCoord.x), q.u1 = std::max(q.u1, v.texCoord.x);
            q.v0 = std::min(q.v0, v.texCoord.y), q.v1 = std::max(q.v1, v.texCoord.y);
        }
        // Needs a second pass, because y1 is final only after all six vertices were seen. Exact
        // comparison works, since y1 is a copy of one of these values.
        for (std::size_t k = i; k < i + 6; ++k)
            if (vertices[k].position.y == q.y1) q.vAtTop = vertices[k].texCoord.y;
        quads.push_back(q);
    }
    return quads;
}

// A 16×18 map of 4×6 cells, 4 per row, 3 rows: "0123456789:;" from '0'.
// Every cell is filled with its own colour so a texture box can be checked
// against the pixels it covers.
constexpr int kCellW = 4, kCellH = 6, kColumns = 4, kRows = 3;

// Gives a different colour to each of the 12 cells. The last one, cell 11, has red 220 and green
// 30, so neither channel leaves the range of a byte.
Color4B cellColor(int cell) {
    return Color4B(static_cast<uint8_t>(20 * cell), static_cast<uint8_t>(250 - 20 * cell), 7, 255);
}

Texture2D* makeCharMap() {
    Image image;
    image.allocate(kCellW * kColumns, kCellH * kRows);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Integer division turns a pixel into its cell: pixel (5, 7) is in column 5 / 4 = 1
            // and row 7 / 6 = 1, which makes 1 * 4 + 1 = cell 5.
            const Color4B c = cellColor((y / kCellH) * kColumns + x / kCellW);
            uint8_t* p = image.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture2D::createWithImage(std::move(image), "charmap");
}

// Which cell the middle of a texture box falls in, read from the pixels.
int cellUnder(const Texture2D* texture, const Quad& q) {
    const Image& image = texture->getImage();
    // The middle is used because it is well away from the borders, where rounding could land in
    // the next cell. Cell 5 spans u 0.25 to 0.5 and v 1/3 to 2/3, so its middle is pixel (6, 9).
    const int x = static_cast<int>((q.u0 + q.u1) * 0.5f * image.width);
    const int y = static_cast<int>((q.v0 + q.v1) * 0.5f * image.height);
    const uint8_t* p = image.pixel(x, y);
    for (int cell = 0; cell < kColumns * kRows; ++cell)
        if (cellColor(cell) == Color4B(p[0], p[1], p[2], p[3])) return cell;
    // The colour belongs to no cell.
    return -1;
}

class LabelAtlasTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and taken down last, so the cache entry exists only in
        // between.
        EngineTest::SetUp();
        charMap = makeCharMap();
        // Registering the texture under the key lets labels be created by name without a picture
        // file on disk.
        TextureCache::getInstance().addTexture(kMapKey, charMap);
    }
    void TearDown() override {
        TextureCache::getInstance().removeTextureForKey(kMapKey);
        EngineTest::TearDown();
    }
    // The '0' is the character of cell 0; the others follow in code order.
    LabelAtlas* make(const std::string& text) { return LabelAtlas::create(text, kMapKey, kCellW, kCellH, '0'); }
    // Uses a new renderer for each visit, so the result holds only the calls of this one drawing.
    // Passing a parent draws its children with it.
    std::vector<RecordingRenderer::Call> drawn(Node* node, const RenderState& state = RenderState()) {
        RecordingRenderer renderer;
        node->visit(renderer, state);
        return renderer.calls;
    }

    static constexpr const char* kMapKey = "test/digits-charmap";
    Texture2D* charMap = nullptr;
};

TEST_F(LabelAtlasTest, ContentSizeCountsEveryCharacter) {
    const struct {
        const char* text;
        // Four units for each character, so the five of "12:30" give 20.
        float width;
    } cases[] = {
        {"", 0},         {"7", 4},   {"305", 12}, {"12:30", 20},
        {"4a7", 12},     // 'a' has no cell but keeps its width
        {"\xC3\xA9", 4}, // "é" is one character, two bytes
    };
    for (const auto& c : cases) {
        LabelAtlas* label = make(c.text);
        ASSERT_NE(label, nullptr);
        // The height is one cell even for an empty text.
        EXPECT_EQ(label->getContentSize(), Size(c.width, kCellH)) << c.text;
        EXPECT_EQ(label->getString(), c.text);
    }
    // The default anchor is the bottom left corner, so a label's position is where its first
    // character starts.
    EXPECT_EQ(make("1")->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(LabelAtlasTest, EachCharacterSamplesItsOwnCellInOneDrawCall) {
    // Cells by slot; -1 = nothing drawn in that slot.
    const struct {
        // The cell is the character's code minus that of '0'. ':' gives 58 - 48 = 10, '/' gives
        // -1, and '<' gives 12, one past the last of the 12 cells. In the final case the literal
        // is split in two, because a hex escape would otherwise take the 8 as another digit.
        const char* text;
        std::vector<int> cells;
    } cases[] = {
        {"305", {3, 0, 5}},
        {"9:", {9, 10}},       // ':' follows '9' in the map
        {"4a7", {4, -1, 7}},   // past the last cell
        {"/2", {-1, 2}},       // before the first cell
        {";<", {11, -1}},      // the last cell of the third row, then one past the map
        {"\xC3\xA9" "8", {-1, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LabelAtlas* label = make(c.text);
        // A position away from the origin shows that the vertices already include the node's
        // transform.
        label->setPosition(10, 20);
        const auto calls = drawn(label);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].texture, charMap);
        EXPECT_EQ(calls[0].blend, BlendMode::Alpha);
        const auto quads = quadsOf(calls[0].vertices);
        // No vertices may be left over outside complete groups of six.
        ASSERT_EQ(calls[0].vertices.size(), quads.size() * 6);

        // Slots count characters and q counts quads. An undrawable character advances only the
        // slot: in "4a7" the 7 is the second quad but stands in slot 2, from x = 10 + 4 * 2 = 18
        // to 22.
        std::size_t q = 0;
        for (std::size_t slot = 0; slot < c.cells.size(); ++slot) {
            if (c.cells[slot] < 0) continue;
            ASSERT_LT(q, quads.size());
            const Quad& quad = quads[q++];
            const int cell = c.cells[slot];
            EXPECT_FLOAT_EQ(quad.x0, 10.0f + kCellW * slot);
            EXPECT_FLOAT_EQ(quad.x1, 10.0f + kCellW * (slot + 1));
            EXPECT_FLOAT_EQ(quad.y0, 20.0f);
            EXPECT_FLOAT_EQ(quad.y1, 20.0f + kCellH);
            // Size of a cell in texture coordinates. Cell 9 is column 1 of row 2, so it spans u
            // 0.25 to 0.5 and v 2/3 to 1.
            const float cw = 1.0f / kColumns, ch = 1.0f / kRows;
            EXPECT_FLOAT_EQ(quad.u0, (cell % kColumns) * cw);
            EXPECT_FLOAT_EQ(quad.u1, (cell % kColumns + 1) * cw);
            EXPECT_FLOAT_EQ(quad.v0, (cell / kColumns) * ch);
            EXPECT_FLOAT_EQ(quad.v1, (cell / kColumns + 1) * ch);
            // Picture rows run down, node space runs up: the top edge samples the top row.
            EXPECT_FLOAT_EQ(quad.vAtTop, quad.v0);
            // Looks at the picture itself, so the result does not depend on the coordinate
            // arithmetic above alone.
            EXPECT_EQ(cellUnder(charMap, quad), cell);
        }
        EXPECT_EQ(q, quads.size()) << "more quads than drawable characters";
    }
}

TEST_F(LabelAtlasTest, QuadsFollowTheFullTransform) {
    LabelAtlas* label = make("11");
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90);  // clockwise: node +x points down (-y), +y points right
    parent->addChild(label);
    // Doubles a 4x6 cell to 8x12. The rotated parent then maps the second character's x range of 8
    // to 16 onto y = 50 - 16 = 34 to 50 - 8 = 42, and its y range of 0 to 12 onto x = 100 to 112.
    label->setScale(2);
    const auto calls = drawn(parent);
    ASSERT_EQ(calls.size(), 1u);
    const auto quads = quadsOf(calls[0].vertices);
    ASSERT_EQ(quads.size(), 2u);
    // The second character is 8..16 along the label's x, 0..12 along its y.
    EXPECT_NEAR(quads[1].x0, 100.0f, 1e-3f);
    // A tolerance is needed because a quarter turn goes through rounded sine and cosine values.
    EXPECT_NEAR(quads[1].x1, 112.0f, 1e-3f);
    EXPECT_NEAR(quads[1].y0, 34.0f, 1e-3f);
    EXPECT_NEAR(quads[1].y1, 42.0f, 1e-3f);
}

TEST_F(LabelAtlasTest, VerticesCarryTheDisplayedColourAndOpacity) {
    const struct {
        Color3B parentColor, ownColor;
        uint8_t parentOpacity, ownOpacity;
        // Switches colour and opacity inheritance together. With it off, the parent's values must
        // have no effect.
        bool cascade;
        // Inherited channels are multiplied and divided by 255. In the second case green is 100 *
        // 128 / 255, about 50.2, so 50, while red times 255 stays 200. Opacity follows the same
        // rule.
        Color4B expected;
    } cases[] = {
        {Color3B::white(), Color3B::white(), 255, 255, true, {255, 255, 255, 255}},
        {Color3B(200, 100, 50), Color3B(255, 128, 255), 128, 255, true, {200, 50, 50, 128}},
        {Color3B(0, 0, 0), Color3B(10, 20, 30), 255, 64, true, {0, 0, 0, 64}},
        {Color3B(0, 0, 0), Color3B(10, 20, 30), 100, 64, false, {10, 20, 30, 64}},
    };
    for (const auto& c : cases) {
        Node* parent = Node::create();
        parent->setColor(c.parentColor);
        parent->setOpacity(c.parentOpacity);
        parent->setCascadeColorEnabled(c.cascade);
        parent->setCascadeOpacityEnabled(c.cascade);
        LabelAtlas* label = make("42");
        label->setColor(c.ownColor);
        label->setOpacity(c.ownOpacity);
        parent->addChild(label);
        const auto calls = drawn(parent);
        ASSERT_EQ(calls.size(), 1u);
        // The message casts to int because a uint8_t would be printed as a character.
        for (const Vertex& v : calls[0].vertices)
            ASSERT_EQ(v.color, c.expected) << int(v.color.r) << "," << int(v.color.g) << "," << int(v.color.b)
                                           << "," << int(v.color.a);
    }
}

TEST_F(LabelAtlasTest, SetStringChangesWhatIsDrawn) {
    LabelAtlas* label = make("12");
    // at() throws when there was no draw call, which fails the test instead of reading past the
    // end.
    ASSERT_EQ(quadsOf(drawn(label).at(0).vertices).size(), 2u);

    label->setString("7");
    EXPECT_EQ(label->getString(), "7");
    EXPECT_EQ(label->getContentSize(), Size(kCellW, kCellH));
    auto calls = drawn(label);
    ASSERT_EQ(calls.size(), 1u);
    const auto quads = quadsOf(calls[0].vertices);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(cellUnder(charMap, quads[0]), 7);

    // Growing from one character to four checks that the vertex data is not limited to the length
    // of an earlier text.
    label->setString("7777");
    EXPECT_EQ(quadsOf(drawn(label).at(0).vertices).size(), 4u);
    label->setString("");
    EXPECT_TRUE(drawn(label).empty());
    label->setString("a");  // nothing in the map: no call at all
    EXPECT_TRUE(drawn(label).empty());
    // The undrawable 'a' still takes up one cell of width.
    EXPECT_EQ(label->getContentSize(), Size(kCellW, kCellH));
}

TEST_F(LabelAtlasTest, APictureCanComeLater) {
    testing::internal::CaptureStderr();
    // An empty picture name is a valid choice and gives no message, unlike a name that cannot be
    // found.
    LabelAtlas* label = LabelAtlas::create("12", "", kCellW, kCellH, '0');
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The size depends on the text and the cell size only, so it is right before any picture
    // exists.
    EXPECT_EQ(label->getContentSize(), Size(2 * kCellW, kCellH));
    EXPECT_TRUE(drawn(label).empty());

    // Setting the picture must be enough to make the text appear, with no new call to setString.
    label->setTexture(charMap);
    const auto calls = drawn(label);
    ASSERT_EQ(calls.size(), 1u);
    const auto quads = quadsOf(calls[0].vertices);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(cellUnder(charMap, quads[0]), 1);
    EXPECT_EQ(cellUnder(charMap, quads[1]), 2);
    // Taking the picture away blanks the label again, and drawing it makes no call.
    label->setTexture(nullptr);
    EXPECT_TRUE(drawn(label).empty());
}

TEST_F(LabelAtlasTest, BadInputLeavesABlankLabelAndOneLine) {
    Image tiny;
    // At 3x3 pixels the picture has no room for even one 4x6 cell.
    tiny.allocate(3, 3);
    Texture2D* tooSmall = Texture2D::createWithImage(tiny, "tiny");
    const struct {
        const char* what;
        // The label is created by a function so that its message falls inside the capture in the
        // loop.
        std::function<LabelAtlas*()> make;
        // With a usable cell size the label keeps its 2 * 4 by 6 extent even without a usable
        // picture. A zero or negative cell size gives an empty extent.
        Size size;
    } cases[] = {
        {"missing picture", [] { return LabelAtlas::create("12", "no-such-charmap.png", 4, 6, '0'); }, {8, 6}},
        {"zero cell width", [this] { return LabelAtlas::create("12", kMapKey, 0, 6, '0'); }, {0, 0}},
        {"negative cell height", [this] { return LabelAtlas::create("12", kMapKey, 4, -6, '0'); }, {0, 0}},
        {"picture smaller than a cell", [tooSmall] { return LabelAtlas::create("12", tooSmall, 4, 6, '0'); }, {8, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        LabelAtlas* label = c.make();
        const std::string err = testing::internal::GetCapturedStderr();
        // Bad input still gives a label object, so callers can go on using it.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(label->getString(), "12");
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_TRUE(drawn(label).empty());
    }
}

}  // namespace
