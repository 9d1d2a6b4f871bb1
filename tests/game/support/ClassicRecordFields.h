#pragma once
// The classic record's twelve stored fields in their stored order.
#include "game/state/ClassicPlayerData.h"

#include <cstdint>
#include <vector>

namespace game_testing {

inline std::vector<int32_t> fields(const ClassicPlayerData& d) {
    return {d.curScore,    d.maxScore,    d.addNum,      d.leftCount,   d.readyType,   d.waitType,
            d.rowInterval, d.reserved[0], d.reserved[1], d.reserved[2], d.reserved[3], d.reserved[4]};
}

}  // namespace game_testing
