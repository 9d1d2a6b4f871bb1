/*
 * Turns TMX map text into a TmxMap with tilesets, properties and a flat list of tile layers. Both
 * entry points go through parseDocument, which checks the XML and its root element and then runs a
 * TmxReader over it once. The reader takes the map's own sizes first, then the tilesets, then the
 * layers, because a layer without a size of its own uses the map's. A broken document gives null,
 * while a broken layer is logged and left out and the rest is kept. Gids are stored with their
 * flip bits, which tilesetForGid masks off before it compares.
 */
#include "engine/io/TmxMap.h"

#include "engine/base/Base64.h"
#include "engine/base/Compression.h"
#include "engine/base/Log.h"
#include "engine/base/TextTrim.h"

#include <tinyxml2.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// Layers beyond this many tiles are refused rather than allocated (64 MB of
// gids); the same cap holds for all the layers of one map together, so many
// large layers cannot add up either.
constexpr int64_t kMaxLayerTiles = int64_t(1) << 24;
// With equal caps, one layer of full size uses up the whole map: 4096x4096 is 16777216 tiles and
// leaves no room for another.
constexpr int64_t kMaxMapTiles = kMaxLayerTiles;

std::string_view trim(std::string_view s) { return trimWhitespace(s); }

// The whole trimmed text must be the number: "12px", "+5" and a value too large for T all fail.
// Use out only on success, since "12px" may already have stored 12 in it.
template <typename T>
bool parseWhole(std::string_view text, T& out) {
    std::string_view s = trim(text);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

int intAttribute(const XMLElement* element, const char* name, int fallback) {
    const char* text = element->Attribute(name);
    int value = 0;
    return text && parseWhole(text, value) ? value : fallback;
}

float floatAttribute(const XMLElement* element, const char* name, float fallback) {
    const char* text = element->Attribute(name);
    float value = 0;
    return text && parseWhole(text, value) ? value : fallback;
}

std::string stringAttribute(const XMLElement* element, const char* name) {
    const char* text = element->Attribute(name);
    return text ? text : "";
}

std::string elementText(const XMLElement* element) {
    std::string text;
    for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const auto* piece = child->ToText()) text += piece->Value();
    }
    return text;
}

// All 32 bits are allowed because the flip flags share the number with the tile's id. 4294967295
// passes, while 4294967296 and "-1" fail.
bool parseGid(std::string_view text, uint32_t& out) {
    uint64_t value = 0;
    if (!parseWhole(text, value) || value > 0xFFFFFFFFu) return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// <properties><property name=".." value=".."/></properties>; multi-line string
// properties keep their value as element text instead of an attribute.
void readProperties(const XMLElement* owner, std::map<std::string, std::string>& out) {
    // Only a list directly under the owner is read, so a map does not pick up the properties of
    // its layers. A name that appears twice keeps its last value.
    const XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return;
    for (const XMLElement* p = list->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        if (!name) continue;
        const char* value = p->Attribute("value");
        out[name] = value ? std::string(value) : elementText(p);
    }
}

// Attributes and image of a tileset element, from the map or from a .tsx file.
void readTilesetBody(const XMLElement* element, TmxTileset& tileset) {
    // firstGid and source are left alone: readTileset has already set them from the map's element,
    // and they must survive reading the body from another file.
    tileset.name = stringAttribute(element, "name");
    tileset.tileWidth = intAttribute(element, "tilewidth", 0);
    tileset.tileHeight = intAttribute(element, "tileheight", 0);
    tileset.spacing = intAttribute(element, "spacing", 0);
    tileset.margin = intAttribute(element, "margin", 0);
    tileset.tileCount = intAttribute(element, "tilecount", 0);
    tileset.columns = intAttribute(element, "columns", 0);
    if (const XMLElement* image = element->FirstChildElement("image")) {
        tileset.image = stringAttribute(image, "source");
        tileset.imageWidth = intAttribute(image, "width", 0);
        tileset.imageHeight = intAttribute(image, "height", 0);
    }
}

bool readWholeFile(const std::string& path, std::string& contents) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    if (file.bad()) return false;
    contents = buffer.str();
    return true;
}

bool readCsv(std::string_view text, size_t expected, std::vector<uint32_t>& gids, std::string& reason) {
    // The expected count only sizes the buffer here; readLayer compares it with the result
    // afterwards.
    gids.reserve(expected);
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        size_t end = comma == std::string_view::npos ? text.size() : comma;
        std::string_view token = trim(text.substr(start, end - start));
        bool last = comma == std::string_view::npos;
        if (token.empty()) {
            // Tolerate one trailing comma; an empty field elsewhere is an error.
            if (last && !gids.empty()) break;
            // Reached for "1,,2" and for text without any field; "1,2," has already left the loop
            // with two gids.
            reason = "empty csv field";
            return false;
        }
        uint32_t gid = 0;
        if (!parseGid(token, gid)) {
            reason = "bad csv value '" + std::string(token.substr(0, 20)) + "'";
            return false;
        }
        gids.push_back(gid);
        if (last) break;
        start = comma + 1;
    }
    return true;
}

bool readBase64(const XMLElement* data, const std::string& compression, size_t expected,
                std::vector<uint32_t>& gids, std::string& reason) {
    if (!compression.empty() && compression != "zlib" && compression != "gzip") {
        reason = "unsupported compression '" + compression + "'";
        return false;
    }
    bool ok = false;
    std::vector<uint8_t> bytes = base64Decode(elementText(data), &ok);
    if (!ok) {
        reason = "bad base64 data";
        return false;
    }
    if (!compression.empty()) {
        // The limit passed along follows from the layer's size: for 10x10 tiles it is 101 * 4 =
        // 404 bytes.
        std::vector<uint8_t> inflated;
        // One tile more than expected is allowed through so a longer stream
        // reports as a wrong count, not as corruption.
        if (!inflateZlibOrGzip(bytes, inflated, (expected + 1) * 4)) {
            reason = "corrupt or oversized " + compression + " data";
            return false;
        }
        bytes.swap(inflated);
    }
    // A remainder would be part of a gid, and the division below would drop it silently.
    if (bytes.size() % 4 != 0) {
        reason = "data length " + std::to_string(bytes.size()) + " is not a multiple of 4 bytes";
        return false;
    }
    gids.resize(bytes.size() / 4);
    for (size_t i = 0; i < gids.size(); ++i) {
        // Gids are stored lowest byte first. Shifting the bytes together gives the same result
        // whatever the host's byte order: 01 00 00 80 gives 0x80000001.
        const uint8_t* b = &bytes[i * 4];
        gids[i] = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    }
    return true;
}

bool readXmlTiles(const XMLElement* data, size_t expected, std::vector<uint32_t>& gids, std::string& reason) {
    gids.reserve(expected);
    for (const XMLElement* tile = data->FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile")) {
        uint32_t gid = 0;  // Tiled leaves out gid for an empty cell
        const char* text = tile->Attribute("gid");
        if (text && !parseGid(text, gid)) {
            reason = "bad tile gid '" + std::string(text).substr(0, 20) + "'";
            return false;
        }
        gids.push_back(gid);
        if (gids.size() > expected) break;  // already wrong; no need to read on
    }
    return true;
}

}  // namespace

// Builds a TmxMap from a parsed document; friend of TmxMap.
class TmxReader {
public:
    // The map is held by reference and filled in place, so it must outlive the reader. baseDir
    // must be empty or end in a slash, since paths are joined by plain concatenation.
    TmxReader(TmxMap& map, std::string label, std::string baseDir, bool loadExternal)
        : map_(map), label_(std::move(label)), baseDir_(std::move(baseDir)), loadExternal_(loadExternal) {}

    void read(const XMLElement* root) {
        map_.orientation_ = stringAttribute(root, "orientation");
        map_.width_ = intAttribute(root, "width", 0);
        map_.height_ = intAttribute(root, "height", 0);
        map_.tileWidth_ = intAttribute(root, "tilewidth", 0);
        map_.tileHeight_ = intAttribute(root, "tileheight", 0);
        readProperties(root, map_.properties_);
        for (const XMLElement* e = root->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset"))
            readTileset(e);
        readLayers(root, true, 1.0f);
    }

private:
    void readTileset(const XMLElement* element) {
        TmxTileset tileset;
        tileset.firstGid = intAttribute(element, "firstgid", 0);
        // Refusing values below 1 also lets tilesetForGid cast firstGid to unsigned without a
        // negative number turning into a huge one.
        if (tileset.firstGid < 1) {
            logError("%s: tileset '%s' left out: missing or bad firstgid", label_.c_str(),
                     stringAttribute(element, "name").c_str());
            return;
        }
        tileset.source = stringAttribute(element, "source");
        if (tileset.source.empty()) {
            readTilesetBody(element, tileset);
        } else if (loadExternal_) {
            readExternalTileset(tileset);
        }
        // An external tileset is kept even when its file was not loaded, with firstGid and source
        // set. Its gids then still lead to it and not to the tileset before it.
        map_.tilesets_.push_back(std::move(tileset));
    }

    void readExternalTileset(TmxTileset& tileset) {
        // readTileset has checked that source is not empty, so its first character can be read. A
        // relative path counts from the map's folder.
        std::string path = tileset.source[0] == '/' ? tileset.source : baseDir_ + tileset.source;
        std::string contents;
        if (!readWholeFile(path, contents)) {
            logError("%s: cannot open tileset file '%s'", label_.c_str(), path.c_str());
            return;
        }
        tinyxml2::XMLDocument doc;
        const XMLElement* root = nullptr;
        if (doc.Parse(contents.data(), contents.size()) != tinyxml2::XML_SUCCESS ||
            !(root = doc.RootElement()) || std::string(root->Name()) != "tileset") {
            logError("%s: tileset file '%s' is not a valid tileset", label_.c_str(), path.c_str());
            return;
        }
        readTilesetBody(root, tileset);
    }

    // Tile layers in document order, descending into groups; a group's
    // visibility and opacity apply to the layers inside it.
    void readLayers(const XMLElement* parent, bool visible, float opacity) {
        // Elements other than groups and layers are passed over. Opacities multiply, so a layer of
        // 0.5 in a group of 0.5 gets 0.25. A layer in a hidden group is still read, but marked
        // hidden whatever its own attribute says.
        for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string kind = e->Name();
            bool ownVisible = visible && intAttribute(e, "visible", 1) != 0;
            float ownOpacity = opacity * floatAttribute(e, "opacity", 1.0f);
            if (kind == "group") {
                readLayers(e, ownVisible, ownOpacity);
            } else if (kind == "layer") {
                TmxLayer layer;
                layer.name = stringAttribute(e, "name");
                layer.visible = ownVisible;
                layer.opacity = ownOpacity;
                std::string reason;
                if (readLayer(e, layer, reason)) {
                    // Only kept layers count, so a refused one uses up none of the map's
                    // allowance.
                    tilesRead_ += int64_t(layer.width) * layer.height;
                    map_.layers_.push_back(std::move(layer));
                } else {
                    logError("%s: layer '%s' left out: %s", label_.c_str(), layer.name.c_str(), reason.c_str());
                }
            }
        }
    }

    bool readLayer(const XMLElement* element, TmxLayer& layer, std::string& reason) {
        layer.width = intAttribute(element, "width", map_.width_);
        layer.height = intAttribute(element, "height", map_.height_);
        readProperties(element, layer.properties);
        // The size is settled before any tile is read, because the tile readers reserve memory for
        // it. The product is taken in 64 bits, since 65536x65536 would overflow a 32-bit int.
        if (layer.width <= 0 || layer.height <= 0 ||
            int64_t(layer.width) * layer.height > kMaxLayerTiles) {
            reason = "bad size " + std::to_string(layer.width) + "x" + std::to_string(layer.height);
            return false;
        }
        if (tilesRead_ + int64_t(layer.width) * layer.height > kMaxMapTiles) {
            reason = "the map's layers together would pass " + std::to_string(kMaxMapTiles) + " tiles";
            return false;
        }
        const size_t expected = size_t(layer.width) * size_t(layer.height);
        const XMLElement* data = element->FirstChildElement("data");
        if (!data) {
            reason = "no <data>";
            return false;
        }
        if (data->FirstChildElement("chunk")) {
            reason = "chunked data (infinite map) is not supported";
            return false;
        }
        const std::string encoding = stringAttribute(data, "encoding");
        const std::string compression = stringAttribute(data, "compression");
        bool ok = false;
        if (encoding.empty()) {
            ok = readXmlTiles(data, expected, layer.gids, reason);
        } else if (encoding == "csv") {
            ok = readCsv(elementText(data), expected, layer.gids, reason);
        } else if (encoding == "base64") {
            ok = readBase64(data, compression, expected, layer.gids, reason);
        } else {
            reason = "unsupported encoding '" + encoding + "'";
        }
        if (!ok) return false;
        // One check serves all three encodings. After it, a kept layer has exactly width * height
        // gids, which is what gidAt's index relies on.
        if (layer.gids.size() != expected) {
            const std::string size = std::to_string(layer.width) + "x" + std::to_string(layer.height);
            reason = layer.gids.size() > expected
                         ? "too many tiles for " + size
                         : "has " + std::to_string(layer.gids.size()) + " tiles, expected " + size;
            return false;
        }
        return true;
    }

    TmxMap& map_;
    std::string label_;
    std::string baseDir_;
    bool loadExternal_;
    int64_t tilesRead_ = 0;  // tiles of the layers kept so far
};

namespace {

std::unique_ptr<TmxMap> parseDocument(std::string_view xml, const std::string& label, const std::string& baseDir,
                                      bool loadExternal, std::string* error) {
    tinyxml2::XMLDocument doc;
    std::string reason;
    const XMLElement* root = nullptr;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        reason = std::string("XML error: ") + doc.ErrorStr();
    } else if (!(root = doc.RootElement()) || std::string(root->Name()) != "map") {
        reason = "root element is not <map>";
    }
    if (error) *error = reason;
    if (!reason.empty()) return nullptr;
    auto map = std::make_unique<TmxMap>();
    // The reader works on nodes owned by doc, so it has to finish before this function returns;
    // the map keeps copies of their text.
    TmxReader(*map, label, baseDir, loadExternal).read(root);
    return map;
}

}  // namespace

uint32_t TmxLayer::gidAt(int col, int row, bool clearFlipBits) const {
    if (col < 0 || row < 0 || col >= width || row >= height) return 0;
    // Rows are stored one after another from row 0: with a width of 10, column 2 of row 1 is index
    // 12.
    size_t index = size_t(row) * size_t(width) + size_t(col);
    if (index >= gids.size()) return 0;
    uint32_t gid = gids[index];
    return clearFlipBits ? gid & ~kTmxFlipMask : gid;
}

// Opens no other files: an external tileset is listed with its firstGid and source, and its body
// is not read.
std::unique_ptr<TmxMap> TmxMap::parse(std::string_view xml, std::string* error) {
    return parseDocument(xml, "tmx", "", false, error);
}

std::unique_ptr<TmxMap> TmxMap::loadFromFile(const std::string& fullPath) {
    std::string contents;
    if (!readWholeFile(fullPath, contents)) {
        logError("tmx: cannot open '%s'", fullPath.c_str());
        return nullptr;
    }
    // The slash stays in the folder: "maps/a.tmx" gives "maps/". Without a slash the base is
    // empty, and relative tileset files are looked up from the current folder.
    size_t slash = fullPath.find_last_of('/');
    std::string baseDir = slash == std::string::npos ? "" : fullPath.substr(0, slash + 1);
    std::string error;
    auto map = parseDocument(contents, "tmx '" + fullPath + "'", baseDir, true, &error);
    if (!map) logError("tmx '%s': %s", fullPath.c_str(), error.c_str());
    return map;
}

const TmxTileset* TmxMap::tilesetForGid(uint32_t gid) const {
    // Left in, the flip bits would make the gid huge and pick the tileset with the highest
    // firstGid.
    gid &= ~kTmxFlipMask;
    if (gid == 0) return nullptr;
    const TmxTileset* best = nullptr;
    // Picks the highest firstGid that is not above the gid, in whatever order the tilesets come:
    // with 1 and 101, gid 100 belongs to the first and 101 to the second. If the gid lies below
    // all of them, the result is null.
    for (const TmxTileset& t : tilesets_) {
        if (uint32_t(t.firstGid) <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    }
    return best;
}

// The fallback is for a missing name only; a property with an empty value gives the empty text.
std::string TmxMap::property(const std::string& name, const std::string& fallback) const {
    auto found = properties_.find(name);
    return found == properties_.end() ? fallback : found->second;
}

// Layers inside groups are found too, since the list is flat. If names repeat, the first in
// document order wins. The pointer refers into the map and must not outlive it.
const TmxLayer* TmxMap::layer(const std::string& name) const {
    for (const TmxLayer& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace engine
