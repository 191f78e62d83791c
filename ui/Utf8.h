// The one reading of UTF-8 sequences: the toolkit's length limits, the History Board's cuts and
// the Windows layer's position conversions all count characters the same way.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

// Length in bytes of the UTF-8 sequence that starts at s[i], or 0 when it is malformed there
// (a stray continuation byte, a lead C0, C1 or above F4, a sequence cut off) or i is past the end.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

// Bytes of the character at s[i]: its sequence, or the one byte of a malformed one, which the
// conversion to UTF-16 turns into one U+FFFD. 0 past the end.
std::size_t Utf8CharLength(std::string_view s, std::size_t i);

}  // namespace ui
