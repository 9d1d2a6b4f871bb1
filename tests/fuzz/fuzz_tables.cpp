// libFuzzer entry for the text tables ("Coin.txt", "Guide.txt") and the
// number readers under them: any text must be read without crashing, and
// every row kept must be found again by its id.
#include "game/tables/CoinTemplateManager.h"
#include "game/tables/GuideTemplateManager.h"
#include "game/tables/StringConverter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // ends at the first NUL for the tables

    CoinTemplateManager coins;
    coins.parseFromBuffer(text.c_str(), 1);
    for (const auto& [id, row] : coins.templates())
        if (!row || row->id != id || coins.getCoinTemplate(id) != row.get()) __builtin_trap();

    GuideTemplateManager guides;
    guides.parseFromBuffer(text.c_str(), 1);
    for (const auto& [id, row] : guides.templates()) {
        if (!row || row->id != id || guides.getGuideByID(id) != row.get()) __builtin_trap();
        // A negative level belongs to no story level, so only the others must be found.
        if (row->level >= 0 && (!guides.hasGuideForLevel(row->level) ||
                                !guides.getGuideByLevel(static_cast<unsigned>(row->level))))
            __builtin_trap();
    }

    std::vector<unsigned> numbers;
    StringConverter::parseVector(text, numbers);
    if (numbers.empty()) __builtin_trap();  // every part appends one number, even an empty text
    StringConverter::parseUnsignedInt(text, 7);
    return 0;
}
