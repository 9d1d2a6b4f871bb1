#pragma once
// The classic record's twelve stored fields in their stored order.
#include "game/state/ClassicPlayerData.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace game_testing {

inline std::vector<int32_t> fields(const ClassicPlayerData& d) {
    return {d.curScore,    d.maxScore,    d.addNum,      d.leftCount,   d.readyType,   d.waitType,
            d.rowInterval, d.reserved[0], d.reserved[1], d.reserved[2], d.reserved[3], d.reserved[4]};
}

/// Sets the twelve fields in their stored order (as `fields` lists them).
inline void setFields(ClassicPlayerData& d, const std::vector<int32_t>& v) {
    int32_t* const slots[] = {&d.curScore,    &d.maxScore,    &d.addNum,      &d.leftCount,
                              &d.readyType,   &d.waitType,    &d.rowInterval, &d.reserved[0],
                              &d.reserved[1], &d.reserved[2], &d.reserved[3], &d.reserved[4]};
    for (std::size_t i = 0; i < std::size(slots) && i < v.size(); ++i) *slots[i] = v[i];
}

}  // namespace game_testing
