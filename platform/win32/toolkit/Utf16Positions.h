// Positions in a text counted two ways: the model counts bytes of UTF-8, the edit control counts
// UTF-16 units. Malformed bytes count as one unit each, as the conversion to UTF-16 turns each
// into one U+FFFD.
//
// And the places in UTF-16 text where a caret may stand: between the characters a reader sees
// (grapheme clusters), so that a surrogate pair, a letter with its combining marks, an emoji
// with its modifiers or joined by zero-width joiners, a flag and CR LF each move and go as one.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// UTF-16 units taken by the first `bytes` bytes of UTF-8 text (clamped to the text).
int Utf16Units(std::string_view utf8, int bytes);
// UTF-8 bytes taken by the first `units` UTF-16 units of a text (clamped to the text).
int Utf8Bytes(std::wstring_view utf16, int units);

// Whether a caret may stand before the unit at `at`; the text's two ends always are such places.
bool IsCaretStop(std::u16string_view text, int at);
// The next and the previous such place: one character as a reader sees it to either side. From
// inside a character, the ends of that character. Clamped to the text.
int NextCaretStop(std::u16string_view text, int at);
int PreviousCaretStop(std::u16string_view text, int at);
// The start of the code point before `at`, CR LF taken whole: what Backspace takes, as from the
// system's edit box, so that a mistyped accent goes without its letter.
int PreviousCodePoint(std::u16string_view text, int at);

}  // namespace win32
