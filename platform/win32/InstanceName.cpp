#include "platform/win32/InstanceName.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

#include "platform/win32/Handles.h"

namespace win32 {

namespace {

// Who runs the program: the user's SID, else the user name. An elevated process of the same user
// has the same SID, so the installer finds the mutex of the user's own Qovix.
std::wstring UserTag() {
    unique_handle token;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size > 0 && ::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) {
            const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
            LPWSTR sid = nullptr;
            if (::ConvertSidToStringSidW(user->User.Sid, &sid)) {
                unique_hlocal owner(reinterpret_cast<HLOCAL>(sid));
                return sid;
            }
        }
    }
    wchar_t name[256] = {};
    DWORD length = 256;
    return ::GetUserNameW(name, &length) ? std::wstring(name) : std::wstring(L"user");
}

}  // namespace

std::wstring InstanceMutexName(const std::wstring& program) { return L"Local\\" + program + L"." + UserTag(); }

}  // namespace win32
