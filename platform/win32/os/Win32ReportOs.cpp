#include "platform/win32/os/Win32ReportOs.h"

#include <windows.h>
#include <shobjidl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"

namespace win32 {

namespace {

// The system's words for an error, in the user's language, without the line end it ends with.
std::string Reason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 && text ? std::wstring(text, length) : std::wstring();
    if (text) ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '))
        reason.pop_back();
    return reason.empty() ? "Error " + std::to_string(error) : WideToUtf8(reason);
}

// A new file beside the target, with a name of this process no other file has.
unique_hfile CreateBeside(const std::wstring& target, std::wstring& temp) {
    static unsigned counter = 0;
    unique_hfile file;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = target + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L".tmp";
        file.reset(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file || ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return file;
}

// Every byte written and flushed to the disk; the error, or 0.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
    constexpr std::size_t kChunk = 1u << 24;
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min(bytes.size(), kChunk));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), size, &written, nullptr)) return ::GetLastError();
        if (written == 0) return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return ::FlushFileBuffers(file) ? 0 : ::GetLastError();
}

}  // namespace

// Written beside the target and moved over it only when whole: a failure at any step leaves the
// target as it was and removes the new file. A read-only target is refused as Windows refuses to
// move a file over it (Wine would replace it).
std::string Win32ReportOs::WriteFileWhole(const std::string& path, std::string_view bytes) {
    const std::wstring target = Utf8ToWide(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return Reason(ERROR_ACCESS_DENIED);
    std::wstring temp;
    unique_hfile file = CreateBeside(target, temp);
    if (!file) return Reason(::GetLastError());
    DWORD error = WriteAll(file.get(), bytes);
    file.reset();
    if (error == 0 && !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = ::GetLastError();
    if (error == 0) return {};
    ::DeleteFileW(temp.c_str());
    return Reason(error);
}

// The system's own Save dialog: the folder it remembers, the file name offered, CSV as the type
// (its extension added to a name typed without one), and a question before a file is replaced.
std::optional<std::string> Win32ReportOs::AskSavePath(std::uintptr_t owner, const std::string& fileName,
                                                      const std::string& typeName) {
    scoped_com_init com;
    com_ptr<IFileSaveDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IFileSaveDialog),
                                  dialog.put_void())))
        return std::nullopt;
    const std::wstring type = Utf8ToWide(typeName);
    const COMDLG_FILTERSPEC filter[] = {{type.c_str(), L"*.csv"}};
    DWORD options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetFileTypes(1, filter);
    dialog->SetFileTypeIndex(1);
    dialog->SetDefaultExtension(L"csv");
    dialog->SetFileName(Utf8ToWide(fileName).c_str());
    if (FAILED(dialog->Show(reinterpret_cast<HWND>(owner)))) return std::nullopt;  // Cancel included
    com_ptr<IShellItem> item;
    if (FAILED(dialog->GetResult(item.put()))) return std::nullopt;
    wchar_t* chosen = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &chosen)) || chosen == nullptr) return std::nullopt;
    const unique_cotaskmem_string path(chosen);
    return WideToUtf8(path.get());
}

namespace {

class Win32Aside : public report::Aside {
public:
    explicit Win32Aside(unique_handle thread) : thread_(std::move(thread)) {}
    ~Win32Aside() override { Finish(); }
    bool Done() override { return ::WaitForSingleObject(thread_.get(), 0) == WAIT_OBJECT_0; }
    void Finish() override {
        if (Done()) return;
        ::SetThreadPriority(thread_.get(), ::GetThreadPriority(::GetCurrentThread()));
        ::WaitForSingleObject(thread_.get(), INFINITE);
    }

private:
    unique_handle thread_;
};

DWORD WINAPI RunAside(void* data) {
    const std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(data));
    try {
        (*job)();
    } catch (...) {
        // The job reports what it made through what it owns; a failure leaves it unmade.
    }
    return 0;
}

}  // namespace

std::unique_ptr<report::Aside> Win32ReportOs::StartAside(std::function<void()> job) {
    auto owned = std::make_unique<std::function<void()>>(std::move(job));
    // Started suspended, so that it never runs a moment above its priority.
    unique_handle thread(::CreateThread(nullptr, 0, RunAside, owned.get(), CREATE_SUSPENDED, nullptr));
    if (!thread) return nullptr;
    owned.release();  // the thread owns it now
    ::SetThreadPriority(thread.get(), THREAD_PRIORITY_LOWEST);
    ::ResumeThread(thread.get());
    return std::make_unique<Win32Aside>(std::move(thread));
}

}  // namespace win32
