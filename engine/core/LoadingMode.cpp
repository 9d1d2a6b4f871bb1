#include "engine/core/LoadingMode.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> inlineFlag{false};
}

void setLoadsInline(bool inlineLoads) { inlineFlag = inlineLoads; }

bool loadsInline() { return inlineFlag; }

}  // namespace engine
