// UTF-8 (the program's text everywhere else) to UTF-16 (the W functions) and back, at the API
// edge only. Malformed input never fails: each bad sequence becomes U+FFFD, so a damaged
// setting or a stray byte gives a defined text rather than an error.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

std::wstring Utf8ToWide(std::string_view text);
// The same conversion into char16_t units: the long-text box's own string, filled without a copy.
std::u16string Utf8ToUtf16(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// A NUL-terminated wide string from an API, or empty for a null pointer.
std::string WideToUtf8(const wchar_t* text);

}  // namespace win32
