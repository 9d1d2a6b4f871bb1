// libFuzzer entry for the headless input script parser: any text must parse
// or be refused with a message, and every command parsed must stay within
// the limits the parser promises.
#include "engine/core/InputScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool coordinateOk(const engine::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= engine::InputScript::kMaxCoordinate &&
           std::fabs(p.y) <= engine::InputScript::kMaxCoordinate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptCommand> commands;
    std::string error;
    if (!engine::InputScript::parse(source, commands, error)) {
        if (!commands.empty() || error.empty()) __builtin_trap();
        return 0;
    }
    int lastLine = 0;
    for (const engine::ScriptCommand& c : commands) {
        if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > engine::InputScript::kMaxSeconds) __builtin_trap();
        if (c.frames < 0 || c.frames > engine::InputScript::kMaxFrames) __builtin_trap();
        if (!coordinateOk(c.a) || !coordinateOk(c.b)) __builtin_trap();
        if (c.line <= lastLine) __builtin_trap();  // one command a line, in order
        lastLine = c.line;
    }
    return 0;
}
