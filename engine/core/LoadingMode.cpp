/*
 * Holds two process-wide switches as atomics, both off until set, so threads may read and change
 * them without a data race.
 */
#include "engine/core/LoadingMode.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> inlineFlag{false};
std::atomic<bool> undrawnFlag{false};
}

void setLoadsInline(bool inlineLoads) { inlineFlag = inlineLoads; }

bool loadsInline() { return inlineFlag; }

void setNothingDrawn(bool nothingDrawn) { undrawnFlag = nothingDrawn; }

bool nothingDrawn() { return undrawnFlag; }

}  // namespace engine
