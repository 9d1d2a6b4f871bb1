#pragma once
#include "game/player/ItemChangeListener.h"
#include "game/player/ListenerList.h"
#include "game/player/PlayerData.h"

#include <cstdint>
#include <vector>

/// Item kinds; an item's id is its kind's number.
enum eItemClass : int {};

/// One inventory entry.
struct PlayerItemData {
    int id = 0;
    int count = 0;
};

/// The item inventory, saved under "itemdata" as int32 n, then n pairs of
/// (id, count), little-endian; an empty inventory stores an empty value.
/// Every change saves at once and then tells the item listeners.
class PlayerItem : public PlayerData, public ItemChangeListener {
public:
    static constexpr const char* kStoreKey = "itemdata";

    PlayerItem() = default;
    PlayerItem(const PlayerItem&) = delete;
    PlayerItem& operator=(const PlayerItem&) = delete;

    bool ProcessEvent(const GameEvent& event) override;
    /// Registers itself as the first item listener, then reads the stored
    /// entries (never past the stored bytes) in place of the current ones.
    void Load() override;
    void Save() override;
    void EnterBackGroundSave() override {}
    void EnterForGroundLoad() override {}
    /// Saves the inventory when `flag` is false.
    void OnItemCountChange(bool flag, int itemId) override;

    /// Count of the first entry with that id; 0 when none.
    int GetItemCount(eItemClass id) const;
    /// Adds `n` to the entry with that id, or appends (id, n); then notifies.
    void AddItem(int id, int n);
    /// Takes `n` from the first entry with that id and drops the entry at 0
    /// or below; notifies even when no entry matched.
    void UseItem(eItemClass id, int n = 1);

    /// Appends unless already registered.
    void AddItemChangeListener(ItemChangeListener* listener) { listeners_.add(listener); }
    void RemoveItemChangeListener(ItemChangeListener* listener) { listeners_.remove(listener); }

    /// The entries, in the order they were first added.
    const std::vector<PlayerItemData>& items() const { return items_; }

    /// The "itemdata" bytes of `items`.
    static std::vector<uint8_t> encode(const std::vector<PlayerItemData>& items);
    /// The entries of stored bytes: as many as the count says and the bytes hold.
    static std::vector<PlayerItemData> decode(const std::vector<uint8_t>& bytes);

private:
    void notify(int id);

    std::vector<PlayerItemData> items_;
    ListenerList<ItemChangeListener> listeners_;
};
