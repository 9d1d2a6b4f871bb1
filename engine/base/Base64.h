#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Decodes standard base64 (A-Z a-z 0-9 + /, '=' padding). Whitespace anywhere
/// is skipped, since editors wrap long encoded blocks over many lines. Padding
/// may be left off. Any other character, a stray '=' before the end, or a lone
/// trailing character sets *ok to false and gives an empty vector.
std::vector<uint8_t> base64Decode(std::string_view text, bool* ok = nullptr);

/// Encodes bytes as base64 with '=' padding and no line breaks.
std::string base64Encode(const std::vector<uint8_t>& bytes);

}  // namespace engine
