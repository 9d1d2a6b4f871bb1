/*
 * Converts the saved player fields to and from a flat byte record. Encoding goes through toFields
 * and decoding through fromFields, so the two must give a field the same index; changing the order
 * in either would misread records already stored.
 */
#include "game/player/PlayerMiscRecord.h"

#include "game/player/LittleEndian.h"

#include <algorithm>

std::array<int32_t, PlayerMiscRecord::kFieldCount> PlayerMiscRecord::toFields() const {
    return {energy,
            coin,
            freeCount,
            choujiangStep,
            hasEntity[0],
            hasEntity[1],
            hasEntity[2],
            entityLevel[0],
            entityLevel[1],
            entityLevel[2],
            entityLevelExp[0],
            entityLevelExp[1],
            entityLevelExp[2],
            petExpCount,
            energyCountdown,
            energyFullCountdown,
            energyFullTime,
            saveTime,
            playLevel};
}

PlayerMiscRecord PlayerMiscRecord::fromFields(const std::array<int32_t, kFieldCount>& f) {
    PlayerMiscRecord r;
    r.energy = f[0];
    r.coin = f[1];
    r.freeCount = f[2];
    r.choujiangStep = f[3];
    // The three arrays lie one after another, not interleaved: indexes 4-6, 7-9 and 10-12, so
    // entity 2 (i = 1) uses 5, 8 and 11.
    for (int i = 0; i < kEntityCount; ++i) {
        r.hasEntity[i] = f[4 + i];
        r.entityLevel[i] = f[7 + i];
        r.entityLevelExp[i] = f[10 + i];
    }
    r.petExpCount = f[13];
    r.energyCountdown = f[14];
    r.energyFullCountdown = f[15];
    r.energyFullTime = f[16];
    r.saveTime = f[17];
    r.playLevel = f[18];
    return r;
}

std::vector<uint8_t> PlayerMiscRecord::encode() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(kByteSize);
    for (int32_t field : toFields()) little_endian::appendInt32(bytes, field);
    return bytes;
}

PlayerMiscRecord PlayerMiscRecord::decode(const std::vector<uint8_t>& bytes) {
    // The zero padding decides what missing fields become: entityLevel and playLevel read as 0,
    // not as their member default of 1.
    uint8_t padded[kByteSize] = {};
    std::copy_n(bytes.begin(), std::min(bytes.size(), kByteSize), padded);
    std::array<int32_t, kFieldCount> fields{};
    for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = little_endian::readInt32(padded, i * 4);
    return fromFields(fields);
}
