#include "platform/win32/toolkit/Utf16Positions.h"

#include <algorithm>

#include "ui/Utf8.h"

namespace win32 {

int Utf16Units(std::string_view utf8, int bytes) {
    return static_cast<int>(ui::Utf16Units(utf8, static_cast<std::size_t>(std::max(bytes, 0))));
}

int Utf8Bytes(std::wstring_view utf16, int units) {
    const std::size_t end = std::min(utf16.size(), static_cast<std::size_t>(std::max(units, 0)));
    int bytes = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned>(utf16[i]);
        const bool high = c >= 0xD800 && c < 0xDC00;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
            bytes += 4;
            ++i;
        } else if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else {
            bytes += 3;  // a lone surrogate becomes U+FFFD, three bytes too
        }
    }
    return bytes;
}

}  // namespace win32
