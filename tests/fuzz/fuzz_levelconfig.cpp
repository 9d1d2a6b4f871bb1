// libFuzzer entry for the story level settings reader ("levelconfig.json"):
// any text must be read or refused without crashing, every level settled from
// it must keep its id in range, and the ready codes of a level only grow.
#include "game/story/LevelDataConfig.h"
#include "game/story/StageData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
constexpr int kLevels = 341;  // levels 0..340, as the level store holds them
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<StageData> stages(kLevels);
    const bool read = readLevelConfig(text, "fuzz.json", stages.data(), kLevels);
    const size_t codesAfterFirst = stages[1].readyBubbles.size();
    if (!read) {
        for (const StageData& stage : stages)
            if (!stage.readyBubbles.empty()) __builtin_trap();  // a refused text changes nothing
        return 0;
    }
    for (int i = 0; i < kLevels; ++i) {
        const StageData& stage = stages[static_cast<size_t>(i)];
        if (stage.levelId != 0 && stage.levelId != i) __builtin_trap();
    }
    // Reading the same text again appends the codes once more, never fewer.
    readLevelConfig(text, "fuzz.json", stages.data(), kLevels);
    if (stages[1].readyBubbles.size() < codesAfterFirst) __builtin_trap();
    return 0;
}
