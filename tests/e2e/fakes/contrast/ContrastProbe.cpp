// The contrast probe (see ContrastProbe.h). Built without the C runtime, as the menu probe is: it
// brings nothing but kernel32 and user32 into the program. The work runs on a thread of its own,
// never inside DllMain.
#include <windows.h>

#include "ContrastProbe.h"

namespace {

using SpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
// PatchImport sets this before it swaps the import, because the program's threads may enter
// HighContrastSpi at once and every other action is forwarded through it.
SpiFn realSpi = nullptr;
// Static because HighContrastSpi hands out its address: callers may read the name long after the
// call returns.
wchar_t schemeName[64];

BOOL WINAPI HighContrastSpi(UINT action, UINT param, PVOID data, UINT winIni) {
    if (action == SPI_GETHIGHCONTRAST && data != nullptr) {
        auto* hc = static_cast<HIGHCONTRASTW*>(data);
        // The caller states its record size in cbSize; a shorter one is refused before any field
        // is written.
        if (hc->cbSize < sizeof(HIGHCONTRASTW)) return FALSE;
        hc->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
        hc->lpszDefaultScheme = schemeName;
        return TRUE;
    }
    return realSpi(action, param, data, winIni);
}

// Points the program's import of SystemParametersInfoW at ours. Answers why it could not.
const char* PatchImport() {
    // The import is found by address, not by name: the loader has already put the resolved
    // function addresses in the program's table, so the matching slot holds this very value. Only
    // calls through the main module's table are redirected; those of other modules still reach
    // user32.
    const auto real = reinterpret_cast<ULONG_PTR>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoW"));
    if (real == 0) return "no SystemParametersInfoW in user32";
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return "the program imports nothing";
    // A descriptor whose Name is 0 ends the list of DLLs, and a zero thunk ends each DLL's
    // functions.
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name != 0; ++d) {
        for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); t->u1.Function != 0; ++t) {
            if (t->u1.Function != real) continue;
            DWORD old = 0;
            // The import table may lie in a read-only page, so it is made writable for the swap
            // and then given back its old protection.
            if (!VirtualProtect(&t->u1.Function, sizeof t->u1.Function, PAGE_READWRITE, &old)) return "VirtualProtect failed";
            realSpi = reinterpret_cast<SpiFn>(real);
            t->u1.Function = reinterpret_cast<ULONG_PTR>(&HighContrastSpi);
            VirtualProtect(&t->u1.Function, sizeof t->u1.Function, old, &old);
            return nullptr;
        }
    }
    return "the program does not import SystemParametersInfoW";
}

BOOL CALLBACK TellWindow(HWND window, LPARAM) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        DWORD_PTR result = 0;
        // Sent, not posted, so the window has normally handled the change before the next one is
        // told; a hung window holds the probe for five seconds at most.
        SendMessageTimeoutW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG, 5000, &result);
    }
    return TRUE;
}

void Answer(const char* line) {
    const HANDLE file = CreateFileW(contrastprobe::kAnswerFileTemp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // Counted by hand, as there is no C runtime to supply strlen.
    DWORD n = 0;
    while (line[n] != '\0') ++n;
    DWORD written = 0;
    WriteFile(file, line, n, &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
    CloseHandle(file);
    MoveFileExW(contrastprobe::kAnswerFileTemp, contrastprobe::kAnswerFile, MOVEFILE_REPLACE_EXISTING);
}

DWORD WINAPI Run(void*) {
    lstrcpynW(schemeName, contrastprobe::kSchemeName, 64);
    // The import comes first, so that a window reacting to the colour change or to
    // WM_SETTINGCHANGE already reads high contrast as on.
    if (const char* why = PatchImport()) {
        // Ample room: "error " and the longest reason, 49 characters, take 56 with the terminator.
        char line[160] = "error ";
        lstrcatA(line, why);
        Answer(line);
        return 0;
    }
    constexpr int kCount = sizeof contrastprobe::kScheme / sizeof contrastprobe::kScheme[0];
    int indexes[kCount];
    COLORREF colors[kCount];
    for (int i = 0; i < kCount; ++i) {
        indexes[i] = contrastprobe::kScheme[i].index;
        colors[i] = static_cast<COLORREF>(contrastprobe::kScheme[i].color);
    }
    if (!SetSysColors(kCount, indexes, colors)) {
        Answer("error SetSysColors failed");
        return 0;
    }
    EnumWindows(&TellWindow, 0);
    Answer("on");
    return 0;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    DisableThreadLibraryCalls(module);
    // The program's import points here from now on: never unloaded.
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&DllMain), &pinned);
    const HANDLE thread = CreateThread(nullptr, 0, &Run, nullptr, 0, nullptr);
    if (thread == nullptr) return FALSE;
    // Closing the handle does not end the thread.
    CloseHandle(thread);
    return TRUE;
}
