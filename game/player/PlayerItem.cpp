/*
 * Keeps the inventory in memory and stores it through its own change notification. AddItem() and
 * UseItem() edit items_ and call notify(), which reaches this object's OnItemCountChange() and so
 * Save(). That link exists only once Load() has registered the object as a listener; until then
 * changes stay in memory.
 */
#include "game/player/PlayerItem.h"

#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "game/player/LittleEndian.h"
#include "game/player/Saturate.h"

#include <algorithm>

namespace {
constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kEntryBytes = 8;
constexpr std::size_t kReservedEntries = 100;
}  // namespace

bool PlayerItem::ProcessEvent(const GameEvent&) { return false; }

std::vector<uint8_t> PlayerItem::encode(const std::vector<PlayerItemData>& items) {
    std::vector<uint8_t> bytes;
    // An empty inventory gives no bytes at all, not a zero count; decode() turns either into an
    // empty list.
    if (items.empty()) return bytes;
    bytes.reserve(kCountBytes + kEntryBytes * items.size());
    little_endian::appendInt32(bytes, static_cast<int32_t>(items.size()));
    for (const PlayerItemData& item : items) {
        little_endian::appendInt32(bytes, item.id);
        little_endian::appendInt32(bytes, item.count);
    }
    return bytes;
}

std::vector<PlayerItemData> PlayerItem::decode(const std::vector<uint8_t>& bytes) {
    std::vector<PlayerItemData> items;
    if (bytes.size() < kCountBytes) return items;
    const int32_t stored = little_endian::readInt32(bytes.data(), 0);
    // Limits the stored count to whole entries present: 20 bytes hold (20 - 4) / 8 = 2 entries, so
    // a count of 5 reads 2. A negative count reads none.
    const std::size_t available = (bytes.size() - kCountBytes) / kEntryBytes;
    const std::size_t count = stored > 0 ? std::min<std::size_t>(static_cast<std::size_t>(stored), available) : 0;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t offset = kCountBytes + i * kEntryBytes;
        items.push_back(
            {little_endian::readInt32(bytes.data(), offset), little_endian::readInt32(bytes.data(), offset + 4)});
    }
    return items;
}

void PlayerItem::Load() {
    // Repeated loads do not add a second registration, so each change still saves once.
    AddItemChangeListener(this);
    const std::vector<uint8_t> bytes = engine::KeyValueStore::getInstance().getDataForKey(kStoreKey);
    // The stored list replaces the current one, so loading twice never doubles the items.
    items_ = decode(bytes);
    items_.reserve(kReservedEntries);
    // Catches short records and trailing bytes alike: 23 bytes with a count of 2 should be 20, so
    // it is logged, yet both entries are kept.
    if (!bytes.empty() && bytes.size() != kCountBytes + kEntryBytes * items_.size())
        engine::logError("%s: stored record of %zu bytes does not match its entry count; read %zu entries", kStoreKey,
                         bytes.size(), items_.size());
}

void PlayerItem::Save() { engine::KeyValueStore::getInstance().setDataForKey(kStoreKey, encode(items_)); }

void PlayerItem::OnItemCountChange(bool flag, int) {
    if (!flag) Save();
}

int PlayerItem::GetItemCount(eItemClass id) const {
    for (const PlayerItemData& item : items_)
        if (item.id == static_cast<int>(id)) return item.count;
    return 0;
}

void PlayerItem::AddItem(int id, int n) {
    auto found = std::find_if(items_.begin(), items_.end(), [id](const PlayerItemData& item) { return item.id == id; });
    if (found == items_.end())
        items_.push_back({id, n});
    else
        found->count = saturateToInt32(static_cast<int64_t>(found->count) + n);
    notify(id);
}

void PlayerItem::UseItem(eItemClass id, int n) {
    const int wanted = static_cast<int>(id);
    auto found =
        std::find_if(items_.begin(), items_.end(), [wanted](const PlayerItemData& item) { return item.id == wanted; });
    if (found != items_.end()) {
        found->count = saturateToInt32(static_cast<int64_t>(found->count) - n);
        // Using 2 of 2 removes the entry, which leaves `found` invalid, so the notification below
        // uses the id instead.
        if (found->count <= 0) items_.erase(found);
    }
    notify(wanted);
}

void PlayerItem::notify(int id) {
    // The false flag is what makes OnItemCountChange() save.
    listeners_.forEach([id](ItemChangeListener* listener) { listener->OnItemCountChange(false, id); });
}
