#include "ui/Utf8.h"

namespace ui {

std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3 : (c >= 0xF0 && c < 0xF5) ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

std::size_t Utf8CharLength(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const std::size_t n = Utf8SequenceLength(s, i);
    return n == 0 ? 1 : n;
}

}  // namespace ui
