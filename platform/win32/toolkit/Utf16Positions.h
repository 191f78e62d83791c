// Positions in a text counted two ways: the model counts bytes of UTF-8, the edit control counts
// UTF-16 units. Malformed bytes count as one unit each, as the conversion to UTF-16 turns each
// into one U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// UTF-16 units taken by the first `bytes` bytes of UTF-8 text (clamped to the text).
int Utf16Units(std::string_view utf8, int bytes);
// UTF-8 bytes taken by the first `units` UTF-16 units of a text (clamped to the text).
int Utf8Bytes(std::wstring_view utf16, int units);

}  // namespace win32
