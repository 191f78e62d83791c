// The harness's names for the program's own scoped kernel handles (platform/win32/Handles.h).
#pragma once

#include "platform/win32/Handles.h"

namespace qovix_e2e {

// nullptr means none: OpenProcess, CreateRemoteThread and most others.
using Handle = win32::unique_handle;
// INVALID_HANDLE_VALUE means none: CreateFileW, CreateToolhelp32Snapshot.
using FileHandle = win32::unique_hfile;

}  // namespace qovix_e2e
