#include "ui/Utf8.h"

#include <algorithm>

namespace ui {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The second byte's range shuts out the overlong forms (E0, F0), the surrogates (ED) and what lies
// above U+10FFFF (F4), as RFC 3629 does.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    const std::size_t n = (c >= 0xC2 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3 : (c >= 0xF0 && c < 0xF5) ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    const unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return n;
}

std::size_t Utf8CharLength(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const std::size_t n = Utf8SequenceLength(s, i);
    return n == 0 ? 1 : n;
}

// Reading forward from a boundary never enters a whole sequence's continuation bytes, so the one
// whole sequence that ends at `end`, if any, is the character; otherwise the byte before is one.
std::size_t Utf8CharStart(std::string_view s, std::size_t from, std::size_t end) {
    if (end > s.size()) end = s.size();
    if (end <= from) return end;
    for (std::size_t n = 2; n <= 4 && n <= end - from; ++n)
        if (Utf8SequenceLength(s, end - n) == n) return end - n;
    return end - 1;
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t Utf16Units(std::string_view s, std::size_t bytes) {
    const std::size_t end = std::min(s.size(), bytes);
    std::size_t units = 0;
    for (std::size_t i = 0; i < end;) {
        const std::size_t n = Utf8SequenceLength(s, i);
        units += n == 4 ? 2 : 1;  // a malformed byte becomes one U+FFFD
        i += n == 0 ? 1 : n;
    }
    return units;
}

}  // namespace ui
