/*
 * Checks the item inventory against the bytes it leaves in the store under "itemdata": an entry
 * count, then an id and an amount for each entry, as little-endian 32-bit integers. The fixture
 * owns the inventory; most tests call Load, change it through AddItem and UseItem, and compare the
 * stored bytes with a list built from plain integers. The parameterised suite goes the other way,
 * putting raw bytes in the store and reading the entries back through Load.
 */
#include "game/player/PlayerItem.h"

#include "CountingListener.h"
#include "PlayerFixture.h"
#include "game/player/LittleEndian.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using game_testing::CountingListener;

eItemClass item(int id) { return static_cast<eItemClass>(id); }

// Writes four bytes per value, so ints({1, 7, 4}) is the 12-byte record of one entry: item 7, held
// 4 times.
std::vector<uint8_t> ints(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) little_endian::appendInt32(bytes, v);
    return bytes;
}

class PlayerItemTest : public game_testing::PlayerTest {
protected:
    std::vector<uint8_t> stored() { return store().getDataForKey("itemdata"); }
    PlayerItem items;
};

TEST_F(PlayerItemTest, AddingTheSameItemTwiceKeepsOneEntry) {
    items.Load();
    items.AddItem(7, 2);
    items.AddItem(7, 2);
    EXPECT_EQ(items.GetItemCount(item(7)), 4);
    EXPECT_EQ(stored(), ints({1, 7, 4}));
    EXPECT_EQ(stored().size(), 12u);
}

TEST_F(PlayerItemTest, ThreeEntriesStoreTwentyEightBytesInListOrder) {
    items.Load();
    items.AddItem(30, 1);
    items.AddItem(-2, 5);
    items.AddItem(4, 300);
    EXPECT_EQ(stored().size(), 28u);
    // Entries keep the order they were added in, not id order, and a negative id is stored like
    // the others.
    EXPECT_EQ(stored(), ints({3, 30, 1, -2, 5, 4, 300}));
    EXPECT_EQ(stored()[4], 30);  // little-endian: low byte first
}

TEST_F(PlayerItemTest, UsingTheLastOneRemovesTheEntryAndEmptyInventoryStoresEmptyValue) {
    items.Load();
    items.AddItem(7, 1);
    items.UseItem(item(7));
    EXPECT_EQ(items.GetItemCount(item(7)), 0);
    EXPECT_TRUE(items.items().empty());
    // The key stays, with no bytes at all; an empty inventory does not even store a zero count.
    EXPECT_TRUE(store().hasKey("itemdata"));
    EXPECT_TRUE(stored().empty());
}

TEST_F(PlayerItemTest, UsingSeveralAtOnce) {
    items.Load();
    items.AddItem(3, 10);
    items.AddItem(5, 1);
    items.UseItem(item(3), 4);
    EXPECT_EQ(items.GetItemCount(item(3)), 6);
    // Asking for 9 with only 6 left takes what there is: the entry goes instead of turning
    // negative, and item 5 is untouched.
    items.UseItem(item(3), 9);
    EXPECT_EQ(items.GetItemCount(item(3)), 0);
    EXPECT_EQ(stored(), ints({1, 5, 1}));
}

TEST_F(PlayerItemTest, UsingAMissingItemStillNotifiesAndSaves) {
    items.Load();
    items.AddItem(7, 3);
    CountingListener listener;
    items.AddItemChangeListener(&listener);
    store().setDataForKey("itemdata", ints({9, 9, 9}));  // overwritten only by a save
    items.UseItem(item(9));
    ASSERT_EQ(items.items().size(), 1u);
    EXPECT_EQ(items.GetItemCount(item(7)), 3);
    // The change is reported with the flag false and the requested id even though no entry
    // matched, and that false flag is also what triggers the save.
    EXPECT_EQ(listener.itemCalls, (std::vector<std::pair<bool, int>>{{false, 9}}));
    EXPECT_EQ(stored(), ints({1, 7, 3}));
}

TEST_F(PlayerItemTest, ListenerAddedTwiceIsToldOnceAndAfterTheSave) {
    items.Load();
    CountingListener twice, other;
    items.AddItemChangeListener(&twice);
    items.AddItemChangeListener(&twice);
    items.AddItemChangeListener(&other);
    // The part saves as its own first listener, so listeners read the new record.
    std::vector<uint8_t> seen;
    twice.onCall = [&] { seen = stored(); };
    items.AddItem(11, 2);
    EXPECT_EQ(twice.itemCalls.size(), 1u);
    EXPECT_EQ(seen, ints({1, 11, 2}));
    items.RemoveItemChangeListener(&twice);
    items.AddItem(11, 1);
    EXPECT_EQ(twice.itemCalls.size(), 1u);
    EXPECT_EQ(other.itemCalls, (std::vector<std::pair<bool, int>>{{false, 11}, {false, 11}}));
}

TEST_F(PlayerItemTest, OnlyAFalseFlagSaves) {
    items.Load();
    items.AddItem(1, 1);
    // With the key gone, its return shows that a save ran; the true flag must leave it missing.
    store().deleteValueForKey("itemdata");
    items.OnItemCountChange(true, 1);
    EXPECT_FALSE(store().hasKey("itemdata"));
    items.OnItemCountChange(false, 1);
    EXPECT_EQ(stored(), ints({1, 1, 1}));
}

TEST_F(PlayerItemTest, LoadReadsTheStoredListOnceHoweverOftenCalled) {
    // Two entries, (8, 1) and (3, 6); a second Load that appended them again would leave four.
    store().setDataForKey("itemdata", ints({2, 8, 1, 3, 6}));
    items.Load();
    items.Load();
    ASSERT_EQ(items.items().size(), 2u);
    EXPECT_EQ(items.GetItemCount(item(8)), 1);
    EXPECT_EQ(items.GetItemCount(item(3)), 6);
    EXPECT_FALSE(items.ProcessEvent(GameEvent{}));
}

struct StoredItemsCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::pair<int, int>> entries;
};

class StoredItemsTest : public PlayerItemTest, public ::testing::WithParamInterface<StoredItemsCase> {};

TEST_P(StoredItemsTest, ReadsEntryByEntryWithinTheStoredBytes) {
    const StoredItemsCase& c = GetParam();
    store().setDataForKey("itemdata", c.bytes);
    items.Load();
    std::vector<std::pair<int, int>> entries;
    for (const PlayerItemData& entry : items.items()) entries.emplace_back(entry.id, entry.count);
    EXPECT_EQ(entries, c.entries);
}

// Adds filler bytes that do not form whole entries, for records that are cut short or run on too
// long.
std::vector<uint8_t> withTail(std::vector<uint8_t> bytes, std::size_t extra) {
    bytes.resize(bytes.size() + extra, 0xAB);
    return bytes;
}

// Reading stops at the stored count or at the last whole entry, whichever comes first. EntryCut
// claims two entries, which need 4 + 2 * 8 = 20 bytes, but has 12 + 7 = 19, so only the first is
// read. BytesBeyondCount claims one, so 6, 7 and the tail are ignored. A negative count reads
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredItemsTest,
    ::testing::Values(StoredItemsCase{"Empty", {}, {}}, StoredItemsCase{"CountCut", {2, 0, 0}, {}},
                      StoredItemsCase{"CountOnly", ints({0}), {}},
                      StoredItemsCase{"CountAboveEntries", ints({5, 1, 2, 3, 4}), {{1, 2}, {3, 4}}},
                      StoredItemsCase{"HugeCount", ints({INT_MAX, 1, 2}), {{1, 2}}},
                      StoredItemsCase{"NegativeCount", ints({-1, 1, 2}), {}},
                      StoredItemsCase{"EntryCut", withTail(ints({2, 1, 2}), 7), {{1, 2}}},
                      StoredItemsCase{"BytesBeyondCount", withTail(ints({1, 4, 5, 6, 7}), 3), {{4, 5}}}),
    [](const ::testing::TestParamInfo<StoredItemsCase>& info) { return std::string(info.param.name); });

}  // namespace
