// The menu probe (see MenuProbe.h). Built without the C runtime: it needs nothing beyond kernel32
// and user32, so loading it into the program under test brings in nothing else. The work runs
// on a thread of its own, never inside DllMain, where the loader lock forbids most of it.
#include <windows.h>

#include "MenuProbe.h"

namespace {

constexpr DWORD kFindWindowLimitMs = 5000;
constexpr DWORD kFindWindowStepMs = 50;
constexpr int kMaxDepth = 8;       // a menu deeper than this is not a menu of ours
constexpr int kCaptionChars = 512;

// A growing UTF-8 text on the process heap; one that could not grow stays marked as failed.
class Text {
public:
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() {
        if (data_ != nullptr) HeapFree(GetProcessHeap(), 0, data_);
    }

    bool Failed() const { return failed_; }
    const char* Data() const { return data_; }
    DWORD Size() const { return size_; }

    void Add(const char* bytes, DWORD count) {
        if (!Reserve(count)) return;
        for (DWORD i = 0; i < count; ++i) data_[size_ + i] = bytes[i];
        size_ += count;
    }

    void Add(const char* zeroTerminated) {
        DWORD n = 0;
        while (zeroTerminated[n] != '\0') ++n;
        Add(zeroTerminated, n);
    }

    void Add(char c) { Add(&c, 1); }

    void AddNumber(long long value) {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long rest = negative ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
        do {
            digits[n++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative) Add('-');
        while (n > 0) Add(digits[--n]);
    }

    // UTF-16 as UTF-8, with the characters that would break a line written as escapes.
    void AddEscaped(const wchar_t* text, int length) {
        int start = 0;
        for (int i = 0; i <= length; ++i) {
            const char* escape = nullptr;
            if (i < length) {
                switch (text[i]) {
                case L'\\': escape = "\\\\"; break;
                case L'\t': escape = "\\t"; break;
                case L'\r': escape = "\\r"; break;
                case L'\n': escape = "\\n"; break;
                default: continue;
                }
            }
            AddUtf8(text + start, i - start);
            if (escape != nullptr) Add(escape);
            start = i + 1;
        }
    }

private:
    void AddUtf8(const wchar_t* text, int length) {
        if (length <= 0) return;
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
        if (bytes <= 0 || !Reserve(static_cast<DWORD>(bytes))) {
            failed_ = true;
            return;
        }
        WideCharToMultiByte(CP_UTF8, 0, text, length, data_ + size_, bytes, nullptr, nullptr);
        size_ += static_cast<DWORD>(bytes);
    }

    bool Reserve(DWORD more) {
        if (failed_) return false;
        if (size_ + more <= capacity_) return true;
        DWORD wanted = capacity_ == 0 ? 4096 : capacity_;
        while (wanted < size_ + more) wanted *= 2;
        void* grown = data_ == nullptr ? HeapAlloc(GetProcessHeap(), 0, wanted)
                                       : HeapReAlloc(GetProcessHeap(), 0, data_, wanted);
        if (grown == nullptr) {
            failed_ = true;
            return false;
        }
        data_ = static_cast<char*>(grown);
        capacity_ = wanted;
        return true;
    }

    char* data_ = nullptr;
    DWORD size_ = 0;
    DWORD capacity_ = 0;
    bool failed_ = false;
};

bool SameText(const wchar_t* a, const wchar_t* b) {
    for (; *a != L'\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK TakeIfProbed(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.process) return TRUE;
    // Read without a message: the window's thread may be busy, and must not wait for us.
    wchar_t caption[64];
    caption[0] = L'\0';
    InternalGetWindowText(window, caption, 64);
    if (!SameText(caption, menuprobe::kProbedCaption)) return TRUE;
    search.found = window;
    return FALSE;
}

HWND FindProbedWindow() {
    for (DWORD waited = 0;; waited += kFindWindowStepMs) {
        Search search{GetCurrentProcessId(), nullptr};
        EnumWindows(&TakeIfProbed, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || waited >= kFindWindowLimitMs) return search.found;
        Sleep(kFindWindowStepMs);
    }
}

void WriteMenu(Text& out, HMENU menu, int level) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT position = static_cast<UINT>(i);
        const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        const HMENU sub = GetSubMenu(menu, i);
        const bool separator = sub == nullptr && (state & MF_SEPARATOR) != 0;
        out.AddNumber(level);
        out.Add(sub != nullptr ? " popup " : separator ? " separator " : " item ");
        out.AddNumber(static_cast<int>(GetMenuItemID(menu, i)));
        out.Add((state & MF_CHECKED) != 0 ? " 1" : " 0");
        // A separator cannot be chosen anyway: the system reports it grayed, which says nothing.
        out.Add(!separator && (state & (MF_GRAYED | MF_DISABLED)) != 0 ? " 1 " : " 0 ");
        wchar_t caption[kCaptionChars];
        const int length = GetMenuStringW(menu, position, caption, kCaptionChars, MF_BYPOSITION);
        if (length > 0) out.AddEscaped(caption, length < kCaptionChars ? length : kCaptionChars - 1);
        out.Add('\n');
        if (sub != nullptr && level < kMaxDepth) WriteMenu(out, sub, level + 1);
    }
}

bool Publish(const Text& text) {
    if (text.Failed()) return false;
    const HANDLE file = CreateFileW(menuprobe::kMenuFileTemp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    const bool written = WriteFile(file, text.Data(), text.Size(), &put, nullptr) && put == text.Size();
    CloseHandle(file);
    return written && MoveFileExW(menuprobe::kMenuFileTemp, menuprobe::kMenuFile, MOVEFILE_REPLACE_EXISTING);
}

void Probe() {
    Text out;
    const HWND window = FindProbedWindow();
    const HMENU bar = window != nullptr ? GetMenu(window) : nullptr;
    if (window == nullptr) {
        out.Add("error no window of this process has the caption\n");
    } else if (bar == nullptr) {
        out.Add("error the window has no menu bar\n");
    } else if (GetMenuItemCount(bar) < 0) {
        out.Add("error the menu bar cannot be read\n");
    } else {
        WriteMenu(out, bar, 0);
        const HMENU system = GetSystemMenu(window, FALSE);
        if (system != nullptr) {
            out.Add("system\n");
            WriteMenu(out, system, 0);
        }
        out.Add("end\n");
    }
    Publish(out);
}

DWORD WINAPI Run(void* module) {
    Probe();
    // Unloaded again, so that a second load probes again.
    FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
    return 0;
}

}  // namespace

// The entry point itself (no C runtime runs before it).
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    DisableThreadLibraryCalls(module);
    const HANDLE thread = CreateThread(nullptr, 0, &Run, module, 0, nullptr);
    if (thread == nullptr) return FALSE;  // the load fails, and the test says so
    CloseHandle(thread);
    return TRUE;
}
