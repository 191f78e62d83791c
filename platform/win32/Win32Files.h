// The user's known folders and the search for a file, as both programs' services use them.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace win32 {

// The known folder's full path, without a trailing separator (a drive's root keeps its own);
// empty when it cannot be had.
std::string KnownFolderPath(REFKNOWNFOLDERID id);

// A file found by a search with the normal attributes: hidden or system files and folders do not
// count.
bool NormalFileExists(const std::string& path);

}  // namespace win32
