// libFuzzer entry for the TMX reader: any input must parse or be refused
// without crashing, and every layer handed back must be fully readable.
#include "engine/io/TmxMap.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto map = engine::TmxMap::parse(xml, &error);
    if (!map) return 0;
    uint32_t sum = 0;
    for (const engine::TmxLayer& layer : map->layers()) {
        // A kept layer always holds exactly width*height tiles.
        if (layer.gids.size() != size_t(layer.width) * size_t(layer.height)) __builtin_trap();
        for (int row = -1; row <= layer.height; ++row)
            for (int col = -1; col <= layer.width; ++col) sum += layer.gidAt(col, row, (row & 1) != 0);
        if (map->tilesetForGid(layer.gids.empty() ? 0 : layer.gids[0])) ++sum;
    }
    (void)map->layer("ground");
    return static_cast<int>(sum & 0);
}
