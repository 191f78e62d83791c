// The one reading of UTF-8 sequences: the toolkit's length limits, the History Board's cuts, the
// dialogs' letter cuts and the Windows layer's position conversions all count characters the same
// way.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

// Length in bytes of the UTF-8 sequence that starts at s[i], or 0 when it is malformed there
// (a stray continuation byte, a lead C0, C1 or above F4, a sequence cut off, an overlong form, a
// surrogate, a code point above U+10FFFF) or i is past the end.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

// Bytes of the character at s[i]: its sequence, or the one byte of a malformed one, which the
// conversion to UTF-16 turns into one U+FFFD. 0 past the end.
std::size_t Utf8CharLength(std::string_view s, std::size_t i);

// Where the character that ends just before s[end] begins, read back no further than `from`;
// `from` and `end` are character boundaries (an ASCII byte always is one). `end` itself when
// end <= from.
std::size_t Utf8CharStart(std::string_view s, std::size_t from, std::size_t end);

// UTF-16 units taken by the first `bytes` bytes of UTF-8 text (clamped to the text): two for a
// character beyond the basic plane, one for any other and for each byte of a malformed sequence.
std::size_t Utf16Units(std::string_view s, std::size_t bytes = std::string_view::npos);

// True when the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view s);

}  // namespace ui
