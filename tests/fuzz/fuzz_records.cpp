// libFuzzer entry for the binary records kept in the key-value store: the
// classic player and board records, "playermiscdata" and the item list. Any
// stored bytes must decode without crashing, and whatever decodes must come
// back unchanged through encode and decode.
#include "game/player/PlayerItem.h"
#include "game/player/PlayerMiscRecord.h"
#include "game/state/ClassicPlayerData.h"
#include "game/state/IntRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void checkIntRecord(const std::vector<uint8_t>& bytes, std::size_t count) {
    std::vector<int32_t> values(count, 0);
    IntRecord::decode(bytes, values.data(), count);
    const std::vector<uint8_t> again = IntRecord::encode(values.data(), count);
    if (again.size() != count * 4) __builtin_trap();
    std::vector<int32_t> back(count, 0);
    IntRecord::decode(again, back.data(), count);
    if (back != values) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);

    checkIntRecord(bytes, ClassicPlayerData::kFieldCount);
    checkIntRecord(bytes, 1);
    checkIntRecord(bytes, 35 * 11);

    // The classic player record goes through its range checks.
    int32_t fields[ClassicPlayerData::kFieldCount] = {};
    IntRecord::decode(bytes, fields, ClassicPlayerData::kFieldCount);
    ClassicPlayerData player;
    player.fromFields(fields);

    const PlayerMiscRecord misc = PlayerMiscRecord::decode(bytes);
    const std::vector<uint8_t> miscBytes = misc.encode();
    if (miscBytes.size() != PlayerMiscRecord::kByteSize) __builtin_trap();
    if (PlayerMiscRecord::decode(miscBytes) != misc) __builtin_trap();

    const std::vector<PlayerItemData> items = PlayerItem::decode(bytes);
    if (items.size() > size / 8) __builtin_trap();
    const std::vector<PlayerItemData> itemsBack = PlayerItem::decode(PlayerItem::encode(items));
    if (itemsBack.size() != items.size()) __builtin_trap();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (itemsBack[i].id != items[i].id || itemsBack[i].count != items[i].count) __builtin_trap();
    return 0;
}
