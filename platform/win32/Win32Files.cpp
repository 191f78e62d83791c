#include "platform/win32/Win32Files.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"

namespace win32 {

namespace {

// A search with the normal attributes finds neither hidden nor system files nor folders.
bool IsNormalFile(const WIN32_FIND_DATAW& entry) {
    constexpr DWORD kExcluded =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
    return (entry.dwFileAttributes & kExcluded) == 0;
}

}  // namespace

std::string KnownFolderPath(REFKNOWNFOLDERID id) {
    unique_cotaskmem_string path;  // freed whether the call succeeds or not
    if (FAILED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) || !path) return {};
    std::wstring folder(path.get());
    // No trailing separator, but a drive's root keeps its own ("C:\").
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/') &&
           !(folder.size() == 3 && folder[1] == L':'))
        folder.pop_back();
    return WideToUtf8(folder);
}

bool NormalFileExists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    WIN32_FIND_DATAW entry{};
    unique_hfind find(::FindFirstFileW(Utf8ToWide(path).c_str(), &entry));
    if (!find) return false;
    do {
        if (IsNormalFile(entry)) return true;
    } while (::FindNextFileW(find.get(), &entry));
    return false;
}

}  // namespace win32
