// The per-user mutex a single-instance program holds while it runs. Qovix creates it at its start;
// Qovixsetup only looks for it, so the two share the name and nothing else.
#pragma once

#include <string>

namespace win32 {

// The name Qovix's mutex is made from.
inline constexpr wchar_t kQovixInstance[] = L"Qovix";

// "Local\<program>.<the user's SID>": one per user in the session, so another user's copy on the
// same machine does not count.
std::wstring InstanceMutexName(const std::wstring& program);

}  // namespace win32
