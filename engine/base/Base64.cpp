#include "engine/base/Base64.h"

namespace engine {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of one base64 digit, or -1 for anything outside the alphabet.
int digitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<uint8_t> fail(bool* ok) {
    if (ok) *ok = false;
    return {};
}

}  // namespace

std::vector<uint8_t> base64Decode(std::string_view text, bool* ok) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t group = 0;    // up to four 6-bit digits, packed
    int digits = 0;        // digits collected in the current group
    int padding = 0;       // '=' seen; once non-zero only '=' and whitespace may follow
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            // Padding only completes a group that already has two or three digits.
            if (digits + padding < 2 || digits + padding >= 4) return fail(ok);
            ++padding;
            continue;
        }
        if (padding > 0) return fail(ok);
        int v = digitValue(c);
        if (v < 0) return fail(ok);
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++digits == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            digits = 0;
        }
    }
    // A partial group (padded or not) carries one or two more bytes.
    if (digits == 1) return fail(ok);
    if (padding > 0 && digits + padding != 4) return fail(ok);
    if (digits == 2) {
        out.push_back(static_cast<uint8_t>(group >> 4));
    } else if (digits == 3) {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
    }
    if (ok) *ok = true;
    return out;
}

std::string base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(kAlphabet[(group >> 6) & 63]);
        out.push_back(kAlphabet[group & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (rest == 2) group |= uint32_t(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

}  // namespace engine
