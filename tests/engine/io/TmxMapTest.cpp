/*
 * Checks the TMX reader by writing small map documents as strings and comparing what comes back
 * with one known grid. Gids go through a data builder (CSV, base64 or tile elements), then
 * layerXml, then mapXml, and the result is handed to TmxMap::parse. A damaged layer costs only
 * that layer and a message on stderr, whereas a damaged document gives a null map and an error
 * text. Tests that look for messages capture stderr around the parse and read it back before their
 * first assertion. The last test goes through real files in the temporary directory, because
 * external tilesets are resolved only when a map is loaded from disk.
 */
#include "engine/io/TmxMap.h"

#include "engine/base/Base64.h"
#include "engine/base/Compression.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::TmxLayer;
using engine::TmxMap;

// These must match the shape of kGrid (4 * 3 = 12 entries) and the width and height that mapXml
// spells out as literals.
constexpr int kCols = 4, kRows = 3;

// A 4x3 grid with empty cells and every flip-bit combination Tiled produces.
const std::vector<uint32_t> kGrid = {
    1,           2,          0,           3,           //
    0x80000005u, 6,          0x40000007u, 0,           //
    9,           0x20000001u, 0xE0000002u, 0xC0000004u,  //
};

// TMX stores binary gids as 32-bit little-endian words. Shifting the low byte out first gives the
// same bytes on any host: 0x80000005 becomes 05 00 00 80.
std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& gids) {
    std::vector<uint8_t> bytes;
    for (uint32_t g : gids)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(g >> shift));
    return bytes;
}

// Base64 broken over indented lines, as Tiled lays it out.
std::string tiledBase64(const std::vector<uint8_t>& bytes) {
    // The 48 bytes of kGrid give 64 characters, cut into lines of 30, 30 and 4. As 30 is not a
    // multiple of 4, the first break falls inside a base64 group, so the reader has to drop
    // whitespace before it groups characters.
    std::string text = engine::base64Encode(bytes);
    std::string out = "\n   ";
    for (size_t i = 0; i < text.size(); i += 30) out += text.substr(i, 30) + "\n   ";
    return out;
}

std::string csvData(const std::vector<uint32_t>& gids, int cols) {
    std::string out = "<data encoding=\"csv\">\n";
    for (size_t i = 0; i < gids.size(); ++i) {
        out += std::to_string(gids[i]);
        // There is no comma after the last gid, since a trailing one would add an empty field,
        // which the reader refuses. At the end of a row the comma comes before the line break.
        if (i + 1 < gids.size()) out += ",";
        if ((i + 1) % size_t(cols) == 0) out += "\n";
    }
    return out + "</data>";
}

// An empty compression name leaves the attribute out altogether instead of writing an empty one.
std::string base64Data(const std::vector<uint32_t>& gids, const std::string& compression) {
    std::vector<uint8_t> bytes = littleEndian(gids);
    // The second argument of deflateData chooses the gzip wrapper over the zlib one. Any other
    // name would only be written into the attribute, with the bytes left uncompressed.
    if (compression == "zlib" || compression == "gzip") bytes = engine::deflateData(bytes, compression == "gzip");
    std::string attr = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + attr + ">" + tiledBase64(bytes) + "</data>";
}

// A zero gid is written as a tile element without a gid attribute, so the reader must take a
// missing gid as an empty cell and still count it.
std::string xmlTileData(const std::vector<uint32_t>& gids) {
    std::string out = "<data>\n";
    for (uint32_t g : gids) out += g ? "  <tile gid=\"" + std::to_string(g) + "\"/>\n" : "  <tile/>\n";
    return out + "</data>";
}

// The declared size is independent of the data. Passing another w or h makes a layer whose
// attributes disagree with its tile count.
std::string layerXml(const std::string& name, const std::string& data, int w = kCols, int h = kRows) {
    return "<layer id=\"1\" name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\">\n" + data + "\n</layer>\n";
}

// The body goes in verbatim, so it may hold properties, tilesets, groups and layers in any mix.
// The closing tag is searched for by the broken-document test.
std::string mapXml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" renderorder=\"right-down\" "
           "width=\"4\" height=\"3\" tilewidth=\"32\" tileheight=\"28\" infinite=\"0\">\n" +
           body + "</map>\n";
}

const struct {
    const char* label;
    // A function, so encoding and compression run inside the test and not while the program's
    // globals are being set up.
    std::function<std::string()> data;
} kEncodings[] = {
    {"csv", [] { return csvData(kGrid, kCols); }},
    {"base64", [] { return base64Data(kGrid, ""); }},
    {"base64+zlib", [] { return base64Data(kGrid, "zlib"); }},
    {"base64+gzip", [] { return base64Data(kGrid, "gzip"); }},
    {"xml tiles", [] { return xmlTileData(kGrid); }},
};

TEST(TmxLayers, EveryEncodingGivesTheSameGrid) {
    for (const auto& enc : kEncodings) {
        SCOPED_TRACE(enc.label);
        // Starts with text in it to prove that a successful parse clears the error string.
        std::string error = "stale";
        auto map = TmxMap::parse(mapXml(layerXml("balls", enc.data())), &error);
        // A failed ASSERT leaves the whole test, so the encodings after the failing one are not
        // tried.
        ASSERT_NE(map, nullptr) << error;
        EXPECT_EQ(error, "");
        const TmxLayer* layer = map->layer("balls");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->width, kCols);
        EXPECT_EQ(layer->height, kRows);
        // The stored gids keep their flip bits; clearing them is left to gidAt.
        EXPECT_EQ(layer->gids, kGrid);
    }
}

TEST(TmxLayers, GidAtIsRowMajorAndClearsFlipBitsOnRequest) {
    auto map = TmxMap::parse(mapXml(layerXml("balls", csvData(kGrid, kCols))));
    ASSERT_NE(map, nullptr);
    const TmxLayer& layer = *map->layer("balls");
    // The index is row * 4 + col, so column 2 of row 1 is entry 6, 0x40000007, which reads as 7
    // once the top three bits are cleared. Bounds are checked per axis: column 4 of row 0 would be
    // index 4, the first cell of the next row, yet it must give 0.
    const struct {
        int col, row;
        uint32_t cleared, raw;
    } cells[] = {
        {3, 0, 3, 3},
        {0, 1, 5, 0x80000005u},
        {2, 1, 7, 0x40000007u},
        {1, 2, 1, 0x20000001u},
        {2, 2, 2, 0xE0000002u},
        {3, 2, 4, 0xC0000004u},
        {3, 1, 0, 0},
        // Outside the layer.
        {-1, 0, 0, 0},
        {4, 0, 0, 0},
        {0, 3, 0, 0},
        {0, -1, 0, 0},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << " row " << c.row);
        EXPECT_EQ(layer.gidAt(c.col, c.row), c.cleared);
        EXPECT_EQ(layer.gidAt(c.col, c.row, false), c.raw);
    }
}

TEST(TmxLayers, UnreadableLayerIsLeftOutAndReported) {
    // One tile less and one tile more than the 12 that a 4x3 layer needs, to hit the count check
    // from both sides.
    std::vector<uint32_t> shortGrid(kGrid.begin(), kGrid.end() - 1);
    std::vector<uint32_t> longGrid = kGrid;
    longGrid.push_back(1);
    std::vector<uint8_t> corrupt = engine::deflateData(littleEndian(kGrid), false);
    // Flips bits in the middle of the stream, past the zlib header, so the failure comes from the
    // compressed body and not from an unrecognised format.
    corrupt[corrupt.size() / 2] ^= 0x55;

    // Every case must fail for its own reason, which is why a part of the message is checked too.
    // The 5x3 case has 12 tiles where 15 are due, so the expected count comes from the layer's
    // attributes and not from the map's. The partial uint32 decodes to 5 bytes, and 4294967296 is
    // 2^32, one more than a gid can hold. The oversized zlib data unpacks to 400 bytes where 48
    // are expected.
    const struct {
        const char* label;
        std::string layer;
        const char* reason;  // expected in the log line
    } cases[] = {
        {"csv too short", layerXml("bad", csvData(shortGrid, kCols)), "has 11 tiles, expected 4x3"},
        {"csv too long", layerXml("bad", csvData(longGrid, kCols)), "too many tiles"},
        {"xml too long", layerXml("bad", xmlTileData(longGrid)), "too many tiles"},
        {"base64 too short", layerXml("bad", base64Data(shortGrid, "")), "has 11 tiles"},
        {"gzip too long", layerXml("bad", base64Data(longGrid, "gzip")), "too many tiles"},
        {"zlib oversized", layerXml("bad", base64Data(std::vector<uint32_t>(100, 1), "zlib")), "zlib"},
        {"size from attributes", layerXml("bad", csvData(kGrid, kCols), 5, 3), "expected 5x3"},
        {"partial uint32", layerXml("bad", "<data encoding=\"base64\">AQAAAAI=</data>"), "multiple of 4"},
        {"bad base64", layerXml("bad", "<data encoding=\"base64\">AQAA*AAA</data>"), "base64"},
        {"corrupt zlib", layerXml("bad", "<data encoding=\"base64\" compression=\"zlib\">" +
                                             engine::base64Encode(corrupt) + "</data>"),
         "corrupt"},
        {"zstd", layerXml("bad", "<data encoding=\"base64\" compression=\"zstd\">KLUv/QBY</data>"), "zstd"},
        {"unknown encoding", layerXml("bad", "<data encoding=\"hex\">01020304</data>"), "hex"},
        {"bad csv number", layerXml("bad", "<data encoding=\"csv\">1,2,x,4,5,6,7,8,9,10,11,12</data>"), "csv"},
        {"csv gid above 32 bits", layerXml("bad", "<data encoding=\"csv\">4294967296,2,3,4,5,6,7,8,9,10,11,12</data>"),
         "csv"},
        {"csv empty field", layerXml("bad", "<data encoding=\"csv\">1,,3,4,5,6,7,8,9,10,11,12</data>"), "empty"},
        {"no data", layerXml("bad", ""), "no <data>"},
        {"zero size", layerXml("bad", csvData(kGrid, kCols), 0, 3), "size"},
        {"huge size", layerXml("bad", csvData(kGrid, kCols), 100000, 100000), "size"},
        {"infinite map chunks",
         layerXml("bad", "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"4\" height=\"3\">1</chunk></data>"),
         "chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A good layer on each side shows that the parser goes on after the bad one. The last is
        // zlib-compressed, so a failed decompression before it must not disturb the next.
        std::string body = layerXml("below", csvData(kGrid, kCols)) + c.layer + layerXml("above", base64Data(kGrid, "zlib"));
        testing::internal::CaptureStderr();
        auto map = TmxMap::parse(mapXml(body));
        // Ends the capture before the assertions, so that an early return cannot leave stderr
        // redirected for later tests.
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->layers().size(), 2u);
        EXPECT_EQ(map->layers()[0].name, "below");
        EXPECT_EQ(map->layers()[1].name, "above");
        EXPECT_EQ(map->layers()[1].gids, kGrid);
        EXPECT_EQ(map->layer("bad"), nullptr);
        // The message has to name the layer in quotes, so that a user can find it in the map.
        EXPECT_NE(log.find("'bad'"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

TEST(TmxLayers, TheTileCapHoldsForAllLayersOfAMapTogether) {
    // Two layers of 2^23 tiles fill the map's budget of 2^24; each is within
    // the per-layer cap, and a third small one no longer fits.
    const std::string half = base64Data(std::vector<uint32_t>(size_t(1) << 23, 0), "zlib");
    // 4096 * 2048 is 8388608, or 2^23. These sizes are far from the 4x3 in the map element, so a
    // layer is not held to the map's own size.
    const std::string body = layerXml("one", half, 4096, 2048) + layerXml("two", half, 4096, 2048) +
                             layerXml("three", csvData(kGrid, kCols));
    testing::internal::CaptureStderr();
    auto map = TmxMap::parse(mapXml(body));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(map, nullptr);
    // Both big layers are kept, so a total of exactly 2^24 tiles is still allowed; the 12 tiles of
    // the third go over it.
    ASSERT_EQ(map->layers().size(), 2u);
    EXPECT_EQ(map->layer("three"), nullptr);
    EXPECT_NE(log.find("'three'"), std::string::npos) << log;
    // Twelve tiles are well below the per-layer cap, so the message must speak of the shared
    // total.
    EXPECT_NE(log.find("together"), std::string::npos) << log;
}

TEST(TmxMapParse, BrokenDocumentGivesNull) {
    const std::string good = mapXml(layerXml("balls", csvData(kGrid, kCols)));
    // The first two cases cut a document that is otherwise valid: one at half its length, the
    // other just before the closing map tag, with its layer complete. The last is well-formed XML
    // with a root other than map.
    const struct {
        const char* label;
        std::string xml;
    } cases[] = {
        {"truncated in a tag", good.substr(0, good.size() / 2)},
        {"missing close", good.substr(0, good.rfind("</map>"))},
        {"empty", ""},
        {"not xml", "width=4 height=3"},
        {"wrong root", "<tileset firstgid=\"1\" name=\"x\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts empty, so any text found afterwards was written by parse.
        std::string error;
        EXPECT_EQ(TmxMap::parse(c.xml, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// Properties come in three forms: a typed value, a value with an entity, and text in the element
// body that spans two lines. The tilesets are an embedded one, an external reference, a second
// embedded one, and one without firstgid. Their first gids split the range into 1 to 64, 65 to 80,
// and 81 upwards.
const char* const kTilesetsAndProperties = R"(
 <properties>
  <property name="shots" type="int" value="30"/>
  <property name="title" value="Level &amp; one"/>
  <property name="hint">first line
second line</property>
 </properties>
 <tileset firstgid="1" name="balls" tilewidth="32" tileheight="28" spacing="2" margin="1" tilecount="64" columns="8">
  <image source="balls.png" width="272" height="242"/>
 </tileset>
 <tileset firstgid="65" source="walls.tsx"/>
 <tileset firstgid="81" name="props" tilewidth="16" tileheight="16">
  <image source="props.png" width="64" height="64"/>
 </tileset>
 <tileset name="no first gid" tilewidth="8" tileheight="8"/>
)";

TEST(TmxMapParse, ReadsAttributesTilesetsAndProperties) {
    std::string body = std::string(kTilesetsAndProperties) +
                       "<group name=\"hidden\" visible=\"0\" opacity=\"0.5\">" +
                       layerXml("inGroup", csvData(kGrid, kCols)) + "</group>" +
                       layerXml("top", csvData(kGrid, kCols));
    testing::internal::CaptureStderr();
    auto map = TmxMap::parse(mapXml(body));
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width(), 4);
    EXPECT_EQ(map->height(), 3);
    EXPECT_EQ(map->tileWidth(), 32);
    EXPECT_EQ(map->tileHeight(), 28);
    EXPECT_EQ(map->orientation(), "orthogonal");

    EXPECT_EQ(map->property("shots"), "30");
    EXPECT_EQ(map->property("title"), "Level & one");
    EXPECT_EQ(map->property("hint"), "first line\nsecond line");
    EXPECT_EQ(map->property("absent", "dflt"), "dflt");

    // The tileset without firstgid is refused and reported; the others keep file order.
    EXPECT_NE(log.find("no first gid"), std::string::npos) << log;
    const auto& sets = map->tilesets();
    // Must hold before the indexing below; the refused tileset does not leave a blank entry
    // behind.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].firstGid, 1);
    EXPECT_EQ(sets[0].name, "balls");
    EXPECT_EQ(sets[0].tileWidth, 32);
    EXPECT_EQ(sets[0].tileHeight, 28);
    EXPECT_EQ(sets[0].spacing, 2);
    EXPECT_EQ(sets[0].margin, 1);
    EXPECT_EQ(sets[0].columns, 8);
    EXPECT_EQ(sets[0].image, "balls.png");
    EXPECT_EQ(sets[0].imageWidth, 272);
    // An empty source marks a tileset defined in the map itself.
    EXPECT_EQ(sets[0].source, "");
    EXPECT_EQ(sets[1].firstGid, 65);
    EXPECT_EQ(sets[1].source, "walls.tsx");
    EXPECT_EQ(sets[1].name, "");  // parse() does not read external files
    EXPECT_EQ(sets[2].firstGid, 81);
    EXPECT_EQ(sets[2].tileWidth, 16);

    const struct {
        uint32_t gid;
        int firstGid;  // 0: no tileset
    } owners[] = {{0, 0}, {1, 1}, {64, 1}, {65, 65}, {80, 65}, {81, 81}, {5000, 81}, {0x80000041u, 65}};
    for (const auto& o : owners) {
        SCOPED_TRACE(o.gid);
        const engine::TmxTileset* t = map->tilesetForGid(o.gid);
        EXPECT_EQ(t ? t->firstGid : 0, o.firstGid);
    }

    // Layers inside a group are listed in order and take the group's visibility.
    ASSERT_EQ(map->layers().size(), 2u);
    EXPECT_EQ(map->layers()[0].name, "inGroup");
    EXPECT_FALSE(map->layers()[0].visible);
    EXPECT_FLOAT_EQ(map->layers()[0].opacity, 0.5f);
    // The layer after the group is visible again, so the group's settings end with the group.
    EXPECT_TRUE(map->layers()[1].visible);
}

TEST(TmxMapFile, LoadsExternalTilesetBesideTheMap) {
    // TempDir ends in a path separator, so names can be appended directly.
    const std::string dir = ::testing::TempDir();
    const std::string mapPath = dir + "tessarine_tmx_test.tmx";
    const std::string tsxPath = dir + "tessarine_tmx_walls.tsx";
    {
        // The stream is a temporary that is destroyed at the end of the statement, which flushes
        // and closes the file before the map is loaded.
        std::ofstream(tsxPath) << "<?xml version=\"1.0\"?>\n"
                                  "<tileset name=\"walls\" tilewidth=\"24\" tileheight=\"20\" tilecount=\"16\">\n"
                                  " <image source=\"walls.png\" width=\"96\" height=\"80\"/>\n</tileset>\n";
        // The 16 tiles of the first set take gids 5 to 20, so the second starts at 21. Both
        // sources are bare names, to be looked up beside the map and not in the working directory.
        std::ofstream(mapPath) << mapXml(
            "<tileset firstgid=\"5\" source=\"tessarine_tmx_walls.tsx\"/>\n"
            "<tileset firstgid=\"21\" source=\"missing.tsx\"/>\n" +
            layerXml("balls", base64Data(kGrid, "gzip")));
    }
    testing::internal::CaptureStderr();
    auto map = TmxMap::loadFromFile(mapPath);
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->tilesets().size(), 2u);
    const auto& walls = map->tilesets()[0];
    // The first gid comes from the map, because the external file has none; name, tile size and
    // image come from that file.
    EXPECT_EQ(walls.firstGid, 5);
    EXPECT_EQ(walls.name, "walls");
    EXPECT_EQ(walls.tileWidth, 24);
    EXPECT_EQ(walls.tileHeight, 20);
    EXPECT_EQ(walls.image, "walls.png");
    EXPECT_EQ(walls.source, "tessarine_tmx_walls.tsx");
    // An unreadable external tileset keeps its gid range but is reported.
    EXPECT_EQ(map->tilesets()[1].firstGid, 21);
    EXPECT_NE(log.find("missing.tsx"), std::string::npos) << log;
    ASSERT_NE(map->layer("balls"), nullptr);
    EXPECT_EQ(map->layer("balls")->gids, kGrid);

    // Deleting the map also sets up the last check, which loads the same path again and expects
    // null and a message with the path.
    std::remove(mapPath.c_str());
    std::remove(tsxPath.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(TmxMap::loadFromFile(mapPath), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(mapPath), std::string::npos);
}

}  // namespace
