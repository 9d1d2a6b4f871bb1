// libFuzzer entry for the property list reader and writer: any input must
// parse or be refused without crashing, and whatever parses must survive a
// write and read back.
#include "engine/io/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Touches every accessor on every node so conversions run on fuzzed values.
size_t walk(const engine::PlistValue& v) {
    size_t n = 1 + v.asString().size() + v.asData().size();
    n += static_cast<size_t>(v.asInt() & 1) + (v.asBool() ? 1 : 0) + (v.asFloat() > 0 ? 1 : 0);
    if (v.isDict()) {
        for (const std::string& key : v.keys()) n += walk(v[key]);
    } else {
        for (size_t i = 0; i < v.size(); ++i) n += walk(v.at(i));
    }
    if (!v.at(v.size()).isNone()) __builtin_trap();  // one past the end is always None
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::PlistValue root = engine::parsePlist(xml, &error);
    if (root.isNone()) return 0;
    size_t first = walk(root);
    std::string rewritten = engine::writePlist(root);
    engine::PlistValue again = engine::parsePlist(rewritten, &error);
    if (again.kind() != root.kind() || again.size() != root.size()) __builtin_trap();
    return static_cast<int>((first + walk(again)) & 0);
}
