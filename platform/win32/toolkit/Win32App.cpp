#include "platform/win32/toolkit/Win32App.h"

#include <cstring>
#include <set>
#include <utility>

#include "platform/win32/InstanceName.h"
#include "platform/win32/Text.h"

namespace win32 {

namespace {

// The fixed part of the version resource, found by its signature.
const VS_FIXEDFILEINFO* FixedFileInfo(HMODULE module) {
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (resource == nullptr) return nullptr;
    HGLOBAL loaded = ::LoadResource(module, resource);
    const auto* bytes = static_cast<const unsigned char*>(loaded != nullptr ? ::LockResource(loaded) : nullptr);
    const DWORD size = ::SizeofResource(module, resource);
    if (bytes == nullptr || size < sizeof(VS_FIXEDFILEINFO)) return nullptr;
    // The record follows the header on a 4-byte boundary.
    for (DWORD offset = 0; offset + sizeof(VS_FIXEDFILEINFO) <= size; offset += 4) {
        DWORD signature = 0;
        std::memcpy(&signature, bytes + offset, sizeof signature);
        if (signature == VS_FFI_SIGNATURE) return reinterpret_cast<const VS_FIXEDFILEINFO*>(bytes + offset);
    }
    return nullptr;
}

}  // namespace

Win32App::Win32App(Win32Backend& backend, std::string title, std::wstring instanceName)
    : backend_(backend), title_(std::move(title)), instanceName_(std::move(instanceName)) {}

std::string Win32App::Path() const { return WideToUtf8(ModuleFolder()); }

ui::Version Win32App::GetVersion() const {
    ui::Version version;
    if (const VS_FIXEDFILEINFO* info = FixedFileInfo(backend_.Instance())) {
        version.major = HIWORD(info->dwFileVersionMS);
        version.minor = LOWORD(info->dwFileVersionMS);
        version.revision = LOWORD(info->dwFileVersionLS);  // the fourth field
    }
    return version;
}

std::uintptr_t Win32App::Instance() const { return reinterpret_cast<std::uintptr_t>(backend_.Instance()); }

bool Win32App::PrevInstance() {
    if (!instanceChecked_) {
        instanceChecked_ = true;
        const std::wstring name = InstanceMutexName(instanceName_);
        HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
        const DWORD error = ::GetLastError();
        instanceMutex_.reset(mutex);
        prevInstance_ = mutex != nullptr && error == ERROR_ALREADY_EXISTS;
    }
    return prevInstance_;
}

void Win32App::HideFromTaskList() { backend_.HideMainFromTaskbar(); }

void Win32App::DoEvents() {
    // Everything waiting, but each timer once: a 1 ms timer would otherwise keep the queue full.
    std::set<std::pair<HWND, WPARAM>> ticked;
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // the main loop must still see it
            return;
        }
        if (msg.message == WM_TIMER && !ticked.insert({msg.hwnd, msg.wParam}).second) return;
        if (!backend_.PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void Win32App::End() { ::ExitProcess(0); }

int Win32App::RunMessageLoop() {
    MSG msg{};
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) return 1;
        if (!backend_.PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

int Win32App::ShowMessage(const std::string& text, int style, const std::string& title) {
    // Owned by the program's active window; with none (the main window in the tray), modal to
    // every window of the program all the same.
    HWND owner = ::GetActiveWindow();
    UINT flags = static_cast<UINT>(style) & (MB_TYPEMASK | MB_ICONMASK);
    flags |= MB_SETFOREGROUND;
    if (owner == nullptr) flags |= MB_TASKMODAL;
    return ::MessageBoxW(owner, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(), flags);
}

}  // namespace win32
