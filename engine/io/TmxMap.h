#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Flip flags Tiled stores in the top bits of a tile's global id.
constexpr uint32_t kTmxFlipHorizontal = 0x80000000u;
constexpr uint32_t kTmxFlipVertical = 0x40000000u;
constexpr uint32_t kTmxFlipDiagonal = 0x20000000u;
constexpr uint32_t kTmxFlipMask = kTmxFlipHorizontal | kTmxFlipVertical | kTmxFlipDiagonal;

struct TmxTileset {
    int firstGid = 0;
    std::string name;
    int tileWidth = 0, tileHeight = 0;
    /// Path of an external .tsx file as written in the map; empty for a tileset
    /// embedded in the map.
    std::string source;
    /// Path of the tile sheet image as written in the tileset.
    std::string image;
    int imageWidth = 0, imageHeight = 0;
    int spacing = 0, margin = 0;
    int tileCount = 0, columns = 0;
};

struct TmxLayer {
    std::string name;
    int width = 0, height = 0;
    bool visible = true;
    float opacity = 1.0f;
    std::map<std::string, std::string> properties;
    /// Row-major, top row first; raw 32-bit values including flip bits. 0 is empty.
    std::vector<uint32_t> gids;

    /// Global id at (col, row), 0 outside the layer. Flip bits are masked off
    /// unless `clearFlipBits` is false.
    uint32_t gidAt(int col, int row, bool clearFlipBits = true) const;
};

/// An orthogonal tile map as the Tiled editor saves it (.tmx). Tile layers may use
/// csv, base64 (raw, zlib or gzip) or per-tile XML data; layers inside groups are
/// listed too. A layer whose data cannot be read is reported with logError and
/// left out, so the rest of the map still loads.
class TmxMap {
public:
    /// Reads a .tmx file. External tilesets (.tsx) are read relative to the map's
    /// folder. Null, with a logged reason, if the file is missing or broken.
    static std::unique_ptr<TmxMap> loadFromFile(const std::string& fullPath);
    /// Parses TMX text. External tilesets keep only firstGid and source. Null on
    /// a broken document (bad XML, root is not <map>), with the reason in `error`.
    static std::unique_ptr<TmxMap> parse(std::string_view xml, std::string* error = nullptr);

    /// Size in tiles.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Size of one tile in pixels.
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    /// "orthogonal", "isometric", ... as written in the file.
    const std::string& orientation() const { return orientation_; }

    /// In file order (which Tiled keeps sorted by firstGid).
    const std::vector<TmxTileset>& tilesets() const { return tilesets_; }
    /// The tileset a global id belongs to (flip bits ignored), or null for 0 or an
    /// id below every tileset.
    const TmxTileset* tilesetForGid(uint32_t gid) const;

    const std::map<std::string, std::string>& properties() const { return properties_; }
    std::string property(const std::string& name, const std::string& fallback = std::string()) const;

    /// Tile layers in drawing order (bottom first).
    const std::vector<TmxLayer>& layers() const { return layers_; }
    /// First layer called `name`, or null.
    const TmxLayer* layer(const std::string& name) const;

private:
    friend class TmxReader;
    int width_ = 0, height_ = 0;
    int tileWidth_ = 0, tileHeight_ = 0;
    std::string orientation_;
    std::vector<TmxTileset> tilesets_;
    std::map<std::string, std::string> properties_;
    std::vector<TmxLayer> layers_;
};

}  // namespace engine
