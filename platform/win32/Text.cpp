#include "platform/win32/Text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace win32 {

namespace {

// The conversion functions count in int; nothing this program handles comes near the limit.
int CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long to convert");
  return static_cast<int>(size);
}

// Runs of ASCII are widened here and the rest goes through the system's conversion, cut only at
// ASCII bytes, which no UTF-8 sequence holds: the result is the system's for the whole text, and
// a text of megabytes in ASCII (the HB text) converts in a few milliseconds instead of hundreds.
template <class Unit>
std::basic_string<Unit> Widen(std::string_view text) {
  static_assert(sizeof(Unit) == sizeof(wchar_t), "UTF-16 units");
  std::basic_string<Unit> wide;
  wide.reserve(text.size());  // never more units than bytes
  auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && ascii(text[j])) ++j;
    for (; i < j; ++i) wide.push_back(static_cast<Unit>(text[i]));
    while (j < text.size() && !ascii(text[j])) ++j;
    if (j == i) continue;
    const int length = CheckedLength(j - i);
    // Flags 0 (not MB_ERR_INVALID_CHARS): malformed bytes become U+FFFD instead of failing.
    const int needed = ::MultiByteToWideChar(CP_UTF8, 0, text.data() + i, length, nullptr, 0);
    if (needed > 0) {
      const std::size_t at = wide.size();
      wide.resize(at + static_cast<std::size_t>(needed));
      const int written = ::MultiByteToWideChar(CP_UTF8, 0, text.data() + i, length,
                                                reinterpret_cast<wchar_t*>(wide.data() + at), needed);
      wide.resize(at + static_cast<std::size_t>(written > 0 ? written : 0));
    }
    i = j;
  }
  return wide;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) { return Widen<wchar_t>(text); }

std::u16string Utf8ToUtf16(std::string_view text) { return Widen<char16_t>(text); }

// The same cut the other way: ASCII units narrowed here, the rest (a surrogate pair never holds
// an ASCII unit) through the system's conversion.
std::string WideToUtf8(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  auto ascii = [](wchar_t c) { return static_cast<unsigned>(c) < 0x80; };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && ascii(text[j])) ++j;
    for (; i < j; ++i) narrow.push_back(static_cast<char>(text[i]));
    while (j < text.size() && !ascii(text[j])) ++j;
    if (j == i) continue;
    const int length = CheckedLength(j - i);
    // A lone surrogate becomes U+FFFD.
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, text.data() + i, length, nullptr, 0, nullptr, nullptr);
    if (needed > 0) {
      const std::size_t at = narrow.size();
      narrow.resize(at + static_cast<std::size_t>(needed));
      const int written =
          ::WideCharToMultiByte(CP_UTF8, 0, text.data() + i, length, narrow.data() + at, needed, nullptr, nullptr);
      narrow.resize(at + static_cast<std::size_t>(written > 0 ? written : 0));
    }
    i = j;
  }
  return narrow;
}

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  return WideToUtf8(std::wstring_view(text));
}

}  // namespace win32
