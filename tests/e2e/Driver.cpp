#include "Driver.h"
#include "fakes/Records.h"
#include "fakes/menuprobe/MenuProbe.h"

#include <commctrl.h>
#include <oleacc.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cwctype>
#include <set>
#include <sstream>
#include <thread>

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"

#ifndef QOVIX_MENUPROBE_DLL
#error "QOVIX_MENUPROBE_DLL, the path of the built probe, comes from tests/e2e/CMakeLists.txt"
#endif

namespace e2e {

namespace {

// The limit holds for one message, not for a whole operation: reading a caption sends two
// messages, so it can take up to 10 s when the program stops answering in between.
constexpr UINT kSendTimeoutMs = 5000;
constexpr Millis kPollStep = 20ms;
constexpr wchar_t kSettingsRoot[] = L"Software\\VB and VBA Program Settings";
constexpr int kMessageBoxTextId = 0xFFFF;
// Counts the terminating NUL, so a list, column or tooltip text arrives with at most 1023
// characters.
constexpr int kListTextChars = 1024;
constexpr Millis kShotSettleLimit = 5s;
constexpr Millis kShotSettleStep = 200ms;

// A message sent across processes, bounded in time so that a hung program fails the test instead
// of the run. Empty when the program did not answer.
std::optional<LRESULT> SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // Zero from this call means a timeout or a failure, while the message's own answer arrives in
    // `result`. That keeps an answer of 0, such as an empty list's count, apart from no answer at
    // all.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result))
        return std::nullopt;
    return static_cast<LRESULT>(result);
}

bool SameText(std::wstring_view a, std::wstring_view b) {
    // Unequal lengths settle it without a call. The comparison below ignores case by the system's
    // ordinal rules, so it does not change with the user's locale.
    if (a.size() != b.size()) return false;
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// "&Open" is shown as "Open" with an underlined O; "&&" is a plain "&".
std::string WithoutMnemonics(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps onto the character after the mark and appends it without a further test, which is
        // why "&&" yields one "&". A single "&" at the very end has nothing to mark and is dropped
        // by the next branch.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        else if (text[i] == '&') continue;
        out += text[i];
    }
    return out;
}

// Builds the path below HKEY_CURRENT_USER: app "A" and section "B" give "Software\VB and VBA
// Program Settings\A\B". The reader and both writers use it, so they agree on the place.
std::wstring SettingsPath(const std::string& app, const std::string& section) {
    return std::wstring(kSettingsRoot) + L"\\" + Wide(app) + L"\\" + Wide(section);
}

// Memory inside another process, for controls whose messages carry pointers.
class RemoteMemory {
public:
    // Reserves the block in the process that owns `window`. If the process cannot be opened or the
    // allocation fails, `address_` stays null and the object tests false, so callers must check it
    // before using At().
    RemoteMemory(HWND window, size_t size) : size_(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        process_ = Handle(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
        if (process_) address_ = VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    // Not copyable, because two owners of one remote block would release it twice.
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;
    ~RemoteMemory() {
        // Runs before the members are destroyed, so the process handle is still open when the
        // block is released through it.
        if (address_ != nullptr) VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE);
    }
    explicit operator bool() const { return address_ != nullptr; }
    // The result is an address in the other process. It may be put into a message or a record, but
    // reading through it here would touch unrelated memory of this process.
    BYTE* At(size_t offset) const { return static_cast<BYTE*>(address_) + offset; }
    bool Write(size_t offset, const void* data, size_t size) const {
        SIZE_T put = 0;
        // The range check comes first, so a request that would run past the block fails without
        // touching the other process. A partial copy counts as a failure too.
        return offset + size <= size_ && WriteProcessMemory(process_.get(), At(offset), data, size, &put) && put == size;
    }
    bool Read(size_t offset, void* data, size_t size) const {
        SIZE_T got = 0;
        return offset + size <= size_ && ReadProcessMemory(process_.get(), At(offset), data, size, &got) && got == size;
    }

private:
    Handle process_;
    void* address_ = nullptr;
    size_t size_ = 0;
};

// Asks a control to fill a text buffer in its own process: `fill` writes the request record at
// offset 0 (pointing its text at `textAt`) and sends the message.
std::optional<std::string> RemoteText(HWND control, size_t recordSize,
                                      const std::function<bool(const RemoteMemory&, WCHAR* textAt)>& fill) {
    // Rounds the record size up to a multiple of 16, so the text starts aligned and clear of the
    // record. A record of 60 bytes gives (60 + 15) & ~15 = 64, and the block is then 64 + 2048
    // bytes long.
    const size_t textOffset = (recordSize + 15) & ~size_t{15};
    RemoteMemory memory(control, textOffset + kListTextChars * sizeof(WCHAR));
    if (!memory) return std::nullopt;
    // An empty text is in place before the request, so a control that answers without filling the
    // buffer yields an empty string.
    const WCHAR empty = L'\0';
    if (!memory.Write(textOffset, &empty, sizeof empty)) return std::nullopt;
    if (!fill(memory, reinterpret_cast<WCHAR*>(memory.At(textOffset)))) return std::nullopt;
    std::wstring text(kListTextChars, L'\0');
    if (!memory.Read(textOffset, text.data(), text.size() * sizeof(WCHAR))) return std::nullopt;
    // Cuts at the first NUL. If the control filled all 1024 characters without one, the string's
    // own terminator still ends the count.
    text.resize(std::wcslen(text.c_str()));
    return Utf8(text);
}

// Replaces each byte outside the plain set, so "tray menu/2" becomes "tray_menu_2" and a letter of
// two UTF-8 bytes becomes two underscores. Different names can end up equal, and the later picture
// then replaces the earlier one.
std::string SafeFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        out += plain ? c : '_';
    }
    return out.empty() ? std::string("shot") : out;
}

}  // namespace

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    // Share mode 0 keeps other processes from opening the file until the handle closes at return,
    // so a reader cannot see half of the bytes. CREATE_ALWAYS drops earlier content.
    const qovix_e2e::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD put = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size();
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    // The wide sharing flags let the file be read while a program still has it open for writing.
    // The result is then whatever has been written up to now, so callers that need a complete file
    // must look for an end mark.
    const qovix_e2e::FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

namespace {

// The address that `local`, a function of a system DLL in this process, has in process `pid`: the
// same offset within the same module, wherever the module was loaded there.
std::optional<LPTHREAD_START_ROUTINE> RemoteFunction(DWORD pid, FARPROC local) {
    HMODULE module = nullptr;
    // The module is looked up from the function's address, not from the name of a DLL, since an
    // export may be forwarded to another module. The reference count stays unchanged, so there is
    // nothing to release.
    if (local == nullptr ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(local), &module))
        return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    const std::wstring file(path, length);
    const std::wstring name = file.substr(file.find_last_of(L'\\') + 1);
    // With the function at 0x7FFA10012340 and its module at 0x7FFA10000000 the offset is 0x12340.
    // If the other process has the module at 0x7FFB20000000, the function is at 0x7FFB20012340
    // there.
    const auto offset = reinterpret_cast<const BYTE*>(local) - reinterpret_cast<const BYTE*>(module);

    const qovix_e2e::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    if (!snapshot) return std::nullopt;
    MODULEENTRY32W entry{};
    // Module32FirstW fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot.get(), &entry); more; more = Module32NextW(snapshot.get(), &entry)) {
        const std::wstring_view there(entry.szModule);
        if (CompareStringOrdinal(there.data(), static_cast<int>(there.size()), name.data(),
                                 static_cast<int>(name.size()), TRUE) == CSTR_EQUAL)
            return reinterpret_cast<LPTHREAD_START_ROUTINE>(static_cast<void*>(entry.modBaseAddr + offset));
    }
    return std::nullopt;
}

}  // namespace

// ---- text and waiting -------------------------------------------------------------------------

// The program's own conversions, so the driver reads texts as the program writes them.
std::wstring Wide(std::string_view utf8) { return win32::Utf8ToWide(utf8); }

std::string Utf8(std::wstring_view wide) { return win32::WideToUtf8(wide); }

bool WaitUntil(const std::function<bool()>& condition, Millis limit) {
    // The condition is tested at least once, even with a limit of zero, and once more when the
    // deadline has passed, so a change during the last sleep still counts. The steady clock keeps
    // changes of the system time out of it. Conditions run many times, so their side effects must
    // bear repetition.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(kPollStep);
    }
    return true;
}

std::string LastError() {
    // The code is fetched before anything else, since later calls may overwrite it. For the same
    // reason callers must ask right after the call that failed, before any clean-up.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to its own buffer in `text`, which
    // explains the cast and the LocalFree below. IGNORE_INSERTS is needed because no arguments are
    // passed for placeholders such as %1. If the system knows no text, the answer is just "error
    // 5" or the like.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string out = "error " + std::to_string(code);
    if (text != nullptr) {
        out += ": " + Utf8(text);
        LocalFree(text);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    }
    return out;
}

// ---- programs ---------------------------------------------------------------------------------

std::optional<Process> Process::Start(const std::string& exePath) {
    const std::wstring path = Wide(exePath);
    const auto slash = path.find_last_of(L'\\');
    // The program starts in its own folder. A path without a backslash leaves this empty, and the
    // program then inherits the current folder of the tests.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    // The quotes keep a path with spaces together as one argument. The string is a local, writable
    // one because CreateProcessW may modify the command line it is given.
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Under load Wine's CreateProcess now and then answers ERROR_INTERNAL_ERROR and starts nothing;
    // the same call a moment later succeeds. Any other failure is the answer.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.empty() ? nullptr : folder.c_str(), &startup, &info))
            break;
        // Gives up at once on other errors, and on the third failed attempt for this one. The last
        // error is still that of CreateProcessW, so the caller can report it.
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) return std::nullopt;
    }
    const Handle thread(info.hThread);
    return Process(Handle(info.hProcess), info.dwProcessId);
}

Process::~Process() {
    // Ends a program that a test left running, for instance after a failed assertion, so it does
    // not reach into the next test. An object without a process does nothing.
    if (process_ && Running()) Kill();
}

// A wait of zero length only asks for the state: a process handle becomes signalled when the
// process ends, so a timeout means it still runs.
bool Process::Running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

std::optional<DWORD> Process::WaitExit(Millis limit) const {
    if (!process_) return std::nullopt;
    // A timeout, a failed wait and a missing process all give an empty answer, so the exit code is
    // there only once the program has really ended.
    if (WaitForSingleObject(process_.get(), static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_.get(), &code)) return std::nullopt;
    return code;
}

bool Process::Kill(Millis limit) {
    if (!process_) return true;
    // TerminateProcess returns before the process is gone, so the wait below is what makes the
    // result reliable. A program that ended earlier keeps its own exit code and also counts as
    // success, as does an empty object.
    if (Running()) TerminateProcess(process_.get(), 1);
    return WaitExit(limit).has_value();
}

bool Process::WaitIdle(Millis limit) const {
    // WaitForInputIdle answers 0 once the program waits for input with nothing pending; a timeout
    // or an error gives another value and so false.
    return process_ && WaitForInputIdle(process_.get(), static_cast<DWORD>(limit.count())) == 0;
}

std::vector<HWND> Process::Windows() const {
    // The callback must be a plain function, so the lambda captures nothing and gets the process
    // id and the result list through its LPARAM. Only top-level windows are enumerated; dialogs
    // and message boxes are among them, controls are not.
    struct Search {
        DWORD pid;
        std::vector<HWND> found;
    } search{id_, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            if (pid == s.pid) s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Process::WaitWindow(const std::string& caption, Millis limit) const {
    // Each poll lists the windows afresh, so one created during the wait is found. The visibility
    // test comes before the text, which saves sending messages to hidden windows. Captions must
    // match exactly, including case; null means none appeared in time.
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND w : Windows())
                if (Visible(w) && Text(w) == caption) return (found = w) != nullptr;
            return false;
        },
        limit);
    return found;
}

HWND Process::WaitMessageBox(const std::string& title, Millis limit) const {
    // The extra class test "#32770", the system's dialog class, tells a message box from a main
    // window with the same caption. A dialog of the program's own with that class and title would
    // match as well.
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND w : Windows())
                if (ClassName(w) == "#32770" && Visible(w) && Text(w) == title) return (found = w) != nullptr;
            return false;
        },
        limit);
    return found;
}

// ---- windows and controls ---------------------------------------------------------------------

std::string Text(HWND window) {
    // The text is asked for by message because GetWindowTextW does not fetch the text of a control
    // in another process. An empty string stands for no text as well as for no answer.
    const auto length = SendBounded(window, WM_GETTEXTLENGTH, 0, 0);
    if (!length || *length <= 0) return {};
    // One character more than the length, since WM_GETTEXT counts the terminating NUL in the size
    // it is given.
    std::wstring text(static_cast<size_t>(*length) + 1, L'\0');
    const auto copied = SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (!copied) return {};
    // The reported length may exceed the real one, and the text may change between the two
    // messages, so the shorter of the copied count and the first NUL decides.
    text.resize(std::min(static_cast<size_t>(*copied), std::wcslen(text.c_str())));
    return Utf8(text);
}

std::string ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return Utf8(std::wstring_view(name, length > 0 ? static_cast<size_t>(length) : 0));
}

bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }

bool Enabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

RECT Rect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> found;
    // EnumChildWindows descends into children of children, so searches built on this list also
    // find controls inside nested containers.
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindChild(HWND parent, const std::string& text) {
    // Two passes over one list: an exact caption anywhere wins over one that matches only without
    // its access key mark. Searching "Open" therefore prefers a child "Open" to an earlier
    // "&Open", and takes the latter when there is no exact one.
    const auto children = Children(parent);
    for (HWND child : children)
        if (Text(child) == text) return child;
    for (HWND child : children)
        if (WithoutMnemonics(Text(child)) == text) return child;
    return nullptr;
}

HWND FindChildByClass(HWND parent, const std::string& className, int index) {
    const std::wstring wanted = Wide(className);
    // The index falls only when the class matches, because && skips the right side otherwise. With
    // Button, Edit, Button, Button and index 2, the value seen is 2, then 1, then 0, and the third
    // Button is returned.
    for (HWND child : Children(parent))
        if (SameText(Wide(ClassName(child)), wanted) && index-- == 0) return child;
    return nullptr;
}

HWND FindChildById(HWND parent, int id) {
    // Unlike GetDlgItem this also reaches controls below a container. If several share an id, the
    // first in enumeration order is returned.
    for (HWND child : Children(parent))
        if (GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

// Returns after the program has handled the click. If the handler opens a modal window it does not
// return, and this reports false after the time limit; PostClick is the one to use there.
bool Click(HWND button) { return SendBounded(button, BM_CLICK, 0, 0).has_value(); }

bool PostClick(HWND button) { return PostMessageW(button, BM_CLICK, 0, 0) != FALSE; }

bool PostCommand(HWND window, UINT id) { return PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0) != FALSE; }

bool TypeText(HWND control, const std::string& text) {
    // Sends one WM_CHAR with repeat count 1 for each UTF-16 unit, straight to the control and past
    // the message loop. If one is not answered the rest are not sent, and the characters before it
    // stay typed.
    for (wchar_t c : Wide(text))
        if (!SendBounded(control, WM_CHAR, c, 1)) return false;
    return true;
}

bool PressKey(HWND control, UINT virtualKey) {
    // Posted, so that the keys pass through the program's message loop (and its accelerators).
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    // Bit 0 is the repeat count and bits 16 to 23 hold the scan code; on release, bits 30 and 31
    // say that the key was down and is going up. Tab, scan code 0x0F, gives 0x000F0001 and then
    // 0xC00F0001 in the low 32 bits.
    return PostMessageW(control, WM_KEYDOWN, virtualKey, scan | 1) &&
           PostMessageW(control, WM_KEYUP, virtualKey, scan | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

bool SetText(HWND control, const std::string& text) {
    const std::wstring wide = Wide(text);
    // A pointer of this process works here because the system itself carries the text of
    // WM_SETTEXT and WM_GETTEXT across processes. The list and tooltip messages have no such help
    // and go through RemoteText.
    return SendBounded(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())).has_value();
}

bool PostTrayCallback(HWND window, std::uint64_t iconId, LPARAM mouseMessage) {
    // Only the low 32 bits of the id reach the message: 0x100000005 is posted as 5.
    const auto low = static_cast<std::uint32_t>(iconId);
    return PostMessageW(window, kTrayCallbackMessage, static_cast<WPARAM>(low), mouseMessage) != FALSE;
}

std::uint64_t InstanceOf(HWND window) {
    return static_cast<std::uint64_t>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

// ---- message boxes ----------------------------------------------------------------------------

std::string MessageBoxText(HWND box) {
    HWND text = GetDlgItem(box, kMessageBoxTextId);
    return text != nullptr ? Text(text) : std::string();
}

bool AnswerMessageBox(HWND box, int buttonId, Millis limit) {
    HWND button = GetDlgItem(box, buttonId);
    if (button == nullptr) return false;
    // Posts the notification a real click would send, with the button's handle in it. Posting
    // avoids waiting inside the box's own handler, and success is reported when the box has gone
    // or is hidden.
    if (!PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button)))
        return false;
    return WaitUntil([&] { return !IsWindow(box) || !Visible(box); }, limit);
}

// ---- list views -------------------------------------------------------------------------------

int ListViewCount(HWND listView) {
    const auto count = SendBounded(listView, LVM_GETITEMCOUNT, 0, 0);
    // -1 marks a list that did not answer, so that it cannot be taken for an empty one.
    return count ? static_cast<int>(*count) : -1;
}

int ListViewColumnCount(HWND listView) {
    const auto header = SendBounded(listView, LVM_GETHEADER, 0, 0);
    // The list view has no message for its number of columns, so its header control is asked. A
    // view without a header gives -1, like one that does not answer.
    if (!header || *header == 0) return -1;
    const auto count = SendBounded(reinterpret_cast<HWND>(*header), HDM_GETITEMCOUNT, 0, 0);
    return count ? static_cast<int>(*count) : -1;
}

std::optional<std::string> ListViewText(HWND listView, int item, int subItem) {
    return RemoteText(listView, sizeof(LVITEMW), [&](const RemoteMemory& memory, WCHAR* textAt) {
        LVITEMW request{};
        request.mask = LVIF_TEXT;
        request.iItem = item;
        request.iSubItem = subItem;
        // Must be the address inside the program, because the control writes there itself; a
        // buffer of this process would mean nothing to it.
        request.pszText = textAt;
        request.cchTextMax = kListTextChars;
        return memory.Write(0, &request, sizeof request) &&
               SendBounded(listView, LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                           reinterpret_cast<LPARAM>(memory.At(0)))
                   .has_value();
    });
}

std::optional<std::string> ListViewColumnTitle(HWND listView, int column) {
    return RemoteText(listView, sizeof(LVCOLUMNW), [&](const RemoteMemory& memory, WCHAR* textAt) {
        LVCOLUMNW request{};
        request.mask = LVCF_TEXT;
        request.pszText = textAt;
        request.cchTextMax = kListTextChars;
        if (!memory.Write(0, &request, sizeof request)) return false;
        const auto ok = SendBounded(listView, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                                    reinterpret_cast<LPARAM>(memory.At(0)));
        // Here 0 does mean failure, for instance a column that does not exist, so the result is
        // tested as well.
        return ok.has_value() && *ok != 0;
    });
}

// ---- the notification area's texts ------------------------------------------------------------

namespace {

// The text of the first (an icon's tooltip has one) tool of the tooltip control `tip`, filled in
// the shell's process: the tool is found by its index, then its text asked for.
std::optional<std::string> ToolText(HWND tip) {
    return RemoteText(tip, sizeof(TTTOOLINFOW), [&](const RemoteMemory& memory, WCHAR* textAt) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = textAt;
        if (!memory.Write(0, &tool, sizeof tool)) return false;
        const auto found = SendBounded(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(memory.At(0)));
        // The record is read back because the enumeration fills in the owner and id by which the
        // next message finds the tool. A tooltip without a tool ends here.
        if (!found || *found == 0 || !memory.Read(0, &tool, sizeof tool)) return false;
        // The enumeration may have changed the text pointer, so it is aimed at the remote buffer
        // again before the record goes back.
        tool.lpszText = textAt;
        return memory.Write(0, &tool, sizeof tool) &&
               SendBounded(tip, TTM_GETTEXTW, kListTextChars, reinterpret_cast<LPARAM>(memory.At(0))).has_value();
    });
}

}  // namespace

std::vector<TrayTooltip> TrayTooltips() {
    std::vector<TrayTooltip> found;
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskbar == nullptr) return found;
    DWORD shell = 0;
    GetWindowThreadProcessId(taskbar, &shell);
    std::vector<HWND> tips;
    // Passing the previous window as the starting point walks through the top-level tooltip
    // windows one by one. Other programs have tooltips of this class too, so those not owned by
    // the taskbar's process are left out.
    for (HWND w = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == shell) tips.push_back(w);
    }
    for (HWND tip : tips) {
        TrayTooltip t;
        t.balloon = (GetWindowLongW(tip, GWL_STYLE) & TTS_BALLOON) != 0;
        const auto text = ToolText(tip);
        // A tooltip that has no tool or gives no answer is left out of the result rather than
        // listed with an empty text.
        if (!text) continue;
        t.text = *text;
        found.push_back(std::move(t));
    }
    return found;
}

// ---- settings ---------------------------------------------------------------------------------

std::optional<std::string> ReadSetting(const std::string& app, const std::string& section, const std::string& key) {
    const std::wstring path = SettingsPath(app, section);
    const std::wstring name = Wide(key);
    DWORD bytes = 0;
    // The first call only asks for the size. RRF_RT_REG_SZ makes a value of another type, such as
    // REG_DWORD, fail just like a missing one, so both come back empty.
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // One character of slack for the terminator: "39" is stored in 6 bytes, so the buffer holds 4
    // characters and 8 bytes are offered. If the value outgrows that before the second call, that
    // call fails and the answer is empty.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.resize(std::wcslen(value.c_str()));
    return Utf8(value);
}

bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& value) {
    win32::unique_hkey k;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsPath(app, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &k, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring data = Wide(value);
    // The size includes the terminating NUL, as REG_SZ expects, so "39" is written as 6 bytes. An
    // empty text is stored as a value of 2 bytes, which differs from having no value.
    return RegSetValueExW(k.get(), Wide(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool WriteRawSetting(const std::string& app, const std::string& section, const std::string& key, DWORD type,
                     const std::vector<BYTE>& data) {
    win32::unique_hkey k;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsPath(app, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &k, nullptr) != ERROR_SUCCESS)
        return false;
    // The bytes go in as given, with no terminator added and no check that their number suits the
    // type, so a test can store a value the program does not expect.
    return RegSetValueExW(k.get(), Wide(key).c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())) ==
           ERROR_SUCCESS;
}

bool WipeSettings() {
    // Deletes the key itself too.
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsRoot);
    // Nothing to delete is success, so a test can wipe without knowing what ran before. The whole
    // root goes, with the sections of every program that keeps its settings there for this user.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// ---- the outside world ------------------------------------------------------------------------

bool SetLine(const Line& line) { return qovix_line::Write(line); }

namespace {

// The lines of a record file, oldest first, without their line ends.
std::vector<std::string> RecordLines(const wchar_t* path) {
    std::vector<std::string> lines;
    const auto text = ReadWholeFile(path);
    // No file means that nothing was recorded, and gives an empty list, the same as an empty file.
    if (!text) return lines;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const auto eol = rest.find('\n');
        // Without a line end the rest of the text is the last line. "a\r\nb\n" gives "a" and "b":
        // the final line end adds no empty entry, while an empty line in between is kept.
        std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

bool ClearRecord(const wchar_t* path) { return DeleteFileW(path) || GetLastError() == ERROR_FILE_NOT_FOUND; }

}  // namespace

std::vector<MciRecord> MciLog() {
    std::vector<MciRecord> commands;
    for (const std::string& line : RecordLines(records::kMciLog)) {
        const auto tab = line.find('\t');
        // Splits at the first tab, so further tabs stay in the second part. A line without a tab
        // is not a full record and is skipped.
        if (tab == std::string::npos) continue;
        commands.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return commands;
}

bool ClearMciLog() { return ClearRecord(records::kMciLog); }

std::vector<std::string> RecordedStarts() { return RecordLines(records::kStartedLog); }

bool ClearRecordedStarts() { return ClearRecord(records::kStartedLog); }

// ---- inside the program -------------------------------------------------------------------------

// The build folder of a Linux host is the Z: drive under Wine.
std::wstring ProbePath() {
    std::string path = QOVIX_MENUPROBE_DLL;
    if (!path.empty() && path.front() == '/') path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return Wide(path);
}

// Loads `dll` into the running program: a thread of the program calls LoadLibraryW on the path,
// written into the program's memory. Answers why it failed, or empty.
std::string LoadInto(const Process& program, const std::wstring& dll) {
    if (GetFileAttributesW(dll.c_str()) == INVALID_FILE_ATTRIBUTES)
        return "the probe " + Utf8(dll) + " is not built (target qovix_menuprobe)";
    // LoadLibraryW takes one pointer and can therefore serve as a thread's start routine. Its
    // address must be the one valid inside the program, which may differ from the one here.
    const auto loadLibrary =
        RemoteFunction(program.Id(), GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"));
    if (!loadLibrary) return "LoadLibraryW not found in the program: " + LastError();

    const size_t bytes = (dll.size() + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(program.Get(), nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr) return "VirtualAllocEx: " + LastError();
    SIZE_T put = 0;
    if (!WriteProcessMemory(program.Get(), remote, dll.c_str(), bytes, &put) || put != bytes) {
        // The message is made before the memory is released, since VirtualFreeEx could replace the
        // last error.
        const std::string why = "WriteProcessMemory: " + LastError();
        VirtualFreeEx(program.Get(), remote, 0, MEM_RELEASE);
        return why;
    }
    const Handle thread(CreateRemoteThread(program.Get(), nullptr, 0, *loadLibrary, remote, 0, nullptr));
    if (!thread) {
        const std::string why = "CreateRemoteThread: " + LastError();
        VirtualFreeEx(program.Get(), remote, 0, MEM_RELEASE);
        return why;
    }
    // A thread still running keeps reading the path: then the memory stays with the program.
    if (WaitForSingleObject(thread.get(), 10000) != WAIT_OBJECT_0) return "LoadLibraryW did not return within 10 s";
    VirtualFreeEx(program.Get(), remote, 0, MEM_RELEASE);
    // The thread's exit code is what LoadLibraryW returned, cut to 32 bits. It is compared with
    // zero and not used as a module handle.
    DWORD loaded = 0;
    if (!GetExitCodeThread(thread.get(), &loaded) || loaded == 0) return "LoadLibraryW failed inside the program";
    return {};
}

std::string UnescapeProbe(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Turns the two characters "\t" back into a tab, likewise for "\r" and "\n"; after a
        // backslash another character stands for itself, so "\\" gives one backslash. A lone
        // backslash at the end is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

namespace {

// Words of a line, the last one taking the rest of the line.
std::vector<std::string> Words(std::string_view line, size_t count) {
    std::vector<std::string> words;
    // Stops one word early so the last entry keeps its blanks: a count of 17 leaves a caption like
    // "Show History Board >>" whole as word 16. A shorter line gives fewer words, which the caller
    // must expect.
    while (words.size() + 1 < count) {
        const auto blank = line.find(' ');
        if (blank == std::string_view::npos) break;
        words.emplace_back(line.substr(0, blank));
        line = line.substr(blank + 1);
    }
    words.emplace_back(line);
    return words;
}

WindowLayout AskProbe(const Process& program, const std::string& request) {
    WindowLayout layout;
    // The old answer goes first, otherwise the wait below would accept the layout of an earlier
    // request. The request is written before the probe is loaded, so it is in place when the probe
    // starts to run.
    DeleteFileW(menuprobe::kLayoutFile);
    if (!WriteWholeFile(menuprobe::kRequestFile, request + "\n")) return {{}, {}, "cannot write the request"};
    layout.error = LoadInto(program, ProbePath());
    std::optional<std::string> text;
    if (layout.error.empty())
        WaitUntil([&] { return (text = ReadWholeFile(menuprobe::kLayoutFile)).has_value(); }, 15s);
    DeleteFileW(menuprobe::kRequestFile);  // the menu probe's own work again from now on
    if (!layout.error.empty()) return layout;
    if (!text) return {{}, {}, "the probe wrote no layout within 15 s"};
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // Only this mark makes a layout complete. Without it an error is returned, so a cut answer
        // cannot pass for a window with fewer controls.
        if (line == "end") return layout;
        if (line.starts_with("error ")) return {{}, {}, "the probe: " + line.substr(6)};
        // A missing word makes at() throw and a word that is no number makes stoi throw; both are
        // std::exception and become an error that quotes the line.
        try {
            if (line.starts_with("window ")) {
                const auto w = Words(line, 3);
                layout.client = SIZE{std::stoi(w.at(1)), std::stoi(w.at(2))};
            } else if (line.starts_with("control ")) {
                // Word 1 is the id, 2 the class, 3 and 4 the flags, 5 to 8 the window rectangle, 9
                // to 12 the room for the text, 13 and 14 the text's size, 15 the font height and
                // 16 the caption. The probe must write them in this order.
                const auto w = Words(line, 17);
                ControlLayout c;
                c.id = std::stoi(w.at(1));
                c.className = w.at(2);
                c.visible = w.at(3) == "1";
                c.transparent = w.at(4) == "1";
                c.rect = RECT{std::stoi(w.at(5)), std::stoi(w.at(6)), std::stoi(w.at(7)), std::stoi(w.at(8))};
                c.area = RECT{std::stoi(w.at(9)), std::stoi(w.at(10)), std::stoi(w.at(11)), std::stoi(w.at(12))};
                c.text = SIZE{std::stoi(w.at(13)), std::stoi(w.at(14))};
                c.fontHeight = std::stoi(w.at(15));
                c.caption = w.size() > 16 ? UnescapeProbe(w.at(16)) : std::string();
                layout.controls.push_back(std::move(c));
            } else if (line.starts_with("run ") && !layout.controls.empty()) {
                const auto w = Words(line, 5);
                // A run carries no id of its own and belongs to the control read last, so the
                // order of lines matters.
                layout.controls.back().runs.push_back(
                    RECT{std::stoi(w.at(1)), std::stoi(w.at(2)), std::stoi(w.at(3)), std::stoi(w.at(4))});
            }
        } catch (const std::exception&) {
            return {{}, {}, "the probe wrote an unreadable line: " + line};
        }
    }
    return {{}, {}, "the probe's layout ends before its last line"};
}

bool Meets(const RECT& a, const RECT& b) {
    RECT both{};
    // Rectangles that merely share an edge do not meet: 0,0-10,10 and 10,0-20,10 have no pixel in
    // common, since right and bottom are exclusive. An empty rectangle meets nothing.
    return IntersectRect(&both, &a, &b) != FALSE;
}

std::string Describe(const ControlLayout& c) {
    return "control " + std::to_string(c.id) + " (" + c.className + " \"" + c.caption + "\")";
}

std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Where the text lies: its stretches of letters, or for a wrapped text the block it fills.
std::vector<RECT> Ink(const ControlLayout& c) {
    if (!c.runs.empty()) return c.runs;
    if (c.caption.empty() || c.text.cx <= 0) return {};
    // The block is taken to start at the top left of the room: a room at 10,20-110,60 with a text
    // of 80 by 26 gives 10,20-90,46.
    return {RECT{c.area.left, c.area.top, c.area.left + c.text.cx, c.area.top + c.text.cy}};
}

// A group box: a button window that paints no background (the toolkit's frames, and the
// system's).
bool IsFrame(const ControlLayout& c) { return c.className == "Button" && c.transparent; }

}  // namespace

WindowLayout ProbeLayout(const Process& program, HWND window) {
    // The handle travels as a decimal number in the request file, as window handles are valid in
    // every process of the session.
    return AskProbe(program, "layout " + std::to_string(reinterpret_cast<INT_PTR>(window)));
}

WindowLayout ChangeDpiInside(const Process& program, HWND window, int dpi) {
    return AskProbe(program, "dpi " + std::to_string(reinterpret_cast<INT_PTR>(window)) + " " + std::to_string(dpi));
}

std::vector<std::string> ControlsOutsideClient(HWND form) {
    std::vector<std::string> outside;
    RECT client{};
    if (!GetClientRect(form, &client)) return {"the window's client area cannot be read"};
    for (HWND child : Children(form)) {
        if (!Visible(child)) continue;
        RECT r = Rect(child);
        // Rect gives screen coordinates; both corners are converted to the form's client
        // coordinates as two points. The client area starts at 0,0 there, and a control ending
        // exactly at its right or bottom edge is inside.
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
        if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom)
            outside.push_back("control " + std::to_string(GetDlgCtrlID(child)) + " \"" + Text(child) + "\" at " +
                              Show(r) + " outside " + Show(client));
    }
    return outside;
}

std::vector<std::string> FitFaults(const WindowLayout& layout) {
    // A failed probe is handed on as a fault, so a test that expects an empty list cannot pass
    // without a layout.
    if (!layout.error.empty()) return {layout.error};
    std::vector<std::string> faults;
    const RECT client{0, 0, layout.client.cx, layout.client.cy};
    // Topmost first; the strip beyond the visible width is no one's view.
    std::vector<const ControlLayout*> shown;
    for (const ControlLayout& c : layout.controls)
        if (c.visible && Meets(c.rect, client)) shown.push_back(&c);

    for (size_t i = 0; i < shown.size(); ++i) {
        const ControlLayout& c = *shown[i];
        // A control without text has nothing that could be cut, but as `o` in the inner loop it
        // can still cover the text of others.
        if (c.caption.empty()) continue;
        const int roomWide = c.area.right - c.area.left, roomHigh = c.area.bottom - c.area.top;
        if (c.text.cx > roomWide)
            faults.push_back(Describe(c) + ": the text is " + std::to_string(c.text.cx) + " px wide, the room " +
                             std::to_string(roomWide));
        if (c.text.cy > roomHigh)
            faults.push_back(Describe(c) + ": the text is " + std::to_string(c.text.cy) + " px high, the room " +
                             std::to_string(roomHigh));
        // A control the window's edge cuts by design (the board below a short window) is cut with its text.
        const bool whole = c.rect.right <= client.right && c.rect.bottom <= client.bottom;
        for (const RECT& run : Ink(c)) {
            if (whole && (run.right > client.right || run.bottom > client.bottom))
                faults.push_back(Describe(c) + ": its text at " + Show(run) + " reaches past the window");
            for (size_t j = 0; j < shown.size(); ++j) {
                const ControlLayout& o = *shown[j];
                if (j == i) continue;
                if (IsFrame(o)) {
                    // The frame's lines: its sides and bottom, from its top line through the
                    // caption's middle.
                    const int edge = 2, topLine = o.rect.top + o.fontHeight / 2;
                    // A frame at 10,10-210,110 with font height 16 has its top line at 18, which
                    // gives the strips 10,18-12,110, then 208,18-210,110, then 10,108-210,110.
                    // Text inside the frame meets none of them.
                    const RECT lines[] = {{o.rect.left, topLine, o.rect.left + edge, o.rect.bottom},
                                          {o.rect.right - edge, topLine, o.rect.right, o.rect.bottom},
                                          {o.rect.left, o.rect.bottom - edge, o.rect.right, o.rect.bottom}};
                    for (const RECT& l : lines) {
                        if (!Meets(run, l)) continue;
                        faults.push_back(Describe(c) + ": its text at " + Show(run) + " touches the frame of " +
                                         Describe(o));
                        // One message per stretch of text and frame is enough, even where a corner
                        // makes it touch two lines.
                        break;
                    }
                } else if (j < i && !o.transparent && Meets(run, o.rect)) {
                    // A smaller index lies further in front, so only an earlier control can hide
                    // this text, and only if it paints its background.
                    faults.push_back(Describe(c) + ": its text at " + Show(run) + " is covered by " + Describe(o) +
                                     " at " + Show(o.rect));
                } else if (j > i) {
                    // Each pair once: the texts of two controls must not cross, whichever paints last.
                    for (const RECT& other : Ink(o))
                        if (Meets(run, other))
                            faults.push_back(Describe(c) + ": its text at " + Show(run) + " crosses the text of " +
                                             Describe(o) + " at " + Show(other));
                }
            }
        }
    }
    return faults;
}

// ---- the keyboard -------------------------------------------------------------------------------

HWND FocusOf(HWND window) {
    // GetFocus sees only the calling thread's own input state, so the window's thread is asked
    // instead. Null stands for a failed query as well as for no focus.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (!GetGUIThreadInfo(thread, &info)) return nullptr;
    return info.hwndFocus;
}

std::vector<int> TabWalk(HWND window, int limit) {
    std::vector<int> visited;
    HWND focus = FocusOf(window);
    if (focus == nullptr || (focus != window && !IsChild(window, focus))) return visited;
    // The starting place ends the round: with the focus on 4 among controls 3, 4 and 5, the walk
    // gives 4, 5, 3 and stops on returning to 4. If the window itself has the focus, it is not
    // listed.
    const HWND first = focus;
    if (focus != window) visited.push_back(GetDlgCtrlID(focus));
    for (int i = 0; i < limit; ++i) {
        const HWND from = focus;
        if (!PressKey(from, VK_TAB)) break;
        // The key is posted, so the focus moves some time later; each poll stores the current one
        // in `focus`. If it has not moved after 2 s, the walk ends with what it has.
        WaitUntil([&] { return (focus = FocusOf(window)) != from; }, 2s);
        if (focus == from || focus == nullptr || focus == first) break;
        visited.push_back(GetDlgCtrlID(focus));
    }
    return visited;
}

bool PressAccessKey(HWND control, char key) {
    // Bit 29 says that Alt is held, which is how the program tells an access key from a typed
    // letter. The character message is posted directly, with no key presses before it.
    const LPARAM altDown = LPARAM{1} << 29;
    return PostMessageW(control, WM_SYSCHAR, static_cast<WPARAM>(key), altDown | 1) != FALSE;
}

// ---- display scale ------------------------------------------------------------------------------

bool SetDisplayDpi(int dpi) {
    const DWORD value = static_cast<DWORD>(dpi);
    // Both keys get the same value, 96 for 100 % or 144 for 150 %. A failure at the second leaves
    // the first already changed.
    for (const wchar_t* path : {L"Control Panel\\Desktop", L"Software\\Wine\\Fonts"}) {
        win32::unique_hkey k;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) !=
                ERROR_SUCCESS ||
            RegSetValueExW(k.get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) !=
                ERROR_SUCCESS)
            return false;
    }
    return true;
}

// ---- screenshots ------------------------------------------------------------------------------

std::string ShotsFolder() {
    wchar_t buffer[MAX_PATH] = {};
    std::wstring folder;
    const DWORD length = GetEnvironmentVariableW(L"QOVIX_E2E_SHOTS", buffer, MAX_PATH);
    // The variable is used only if set and short enough: for a longer value the call returns the
    // size it needs, which is at least MAX_PATH. Otherwise the folder lies beside the test
    // program.
    if (length > 0 && length < MAX_PATH) {
        folder = buffer;
    } else {
        const DWORD got = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
        folder.assign(buffer, got);
        folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\e2e-shots";
    }
    // The result is not looked at because the folder usually exists already. One level is created,
    // so the parent folder must be there.
    CreateDirectoryW(folder.c_str(), nullptr);
    return Utf8(folder);
}

namespace {

// The pixels of `area` of the screen, bottom-up rows of 24-bit BGR padded to 4 bytes.
std::optional<std::string> Capture(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const win32::unique_window_dc screen(nullptr);
    const win32::unique_hdc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height makes the rows run from bottom to top, the order in which Screenshot
    // writes them to the file unchanged.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    void* pixels = nullptr;
    const win32::unique_hbitmap bitmap(CreateDIBSection(screen.get(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                         &pixels, nullptr, 0));
    if (screen.get() == nullptr || memory.get() == nullptr || bitmap.get() == nullptr || pixels == nullptr)
        return std::nullopt;
    {
        const win32::scoped_select_object selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT))
            return std::nullopt;
    }
    // GDI may hold drawing calls back, so it is flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    // Rows are padded to 4 bytes: a width of 101 needs 303 bytes, and (303 + 3) & ~3 = 304. The
    // pixels belong to the bitmap and are copied out before it is destroyed.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    return std::string(static_cast<const char*>(pixels), stride * static_cast<size_t>(height));
}

// Programs paint into their window surfaces, which reach the screen a little later: take the
// picture once two captures some time apart agree.
std::optional<std::string> SettledPixels(const RECT& area) {
    std::optional<std::string> pixels = Capture(area);
    const auto deadline = std::chrono::steady_clock::now() + kShotSettleLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kShotSettleStep);
        std::optional<std::string> next = Capture(area);
        // Two failed captures do not count as agreement. If the picture keeps changing for 5 s,
        // the last capture is returned as it is.
        const bool settled = next && pixels && *next == *pixels;
        pixels = std::move(next);
        if (settled) break;
    }
    return pixels;
}

// The part of the screen a window covers, or the whole screen for none; nothing when it is off it.
std::optional<RECT> ShotArea(HWND window) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window != nullptr) {
        const RECT screen = area;
        const RECT w = Rect(window);
        // A window partly off the screen is cut to the visible part: one from -50 to 250 across is
        // taken from 0 to 250.
        if (!IntersectRect(&area, &w, &screen)) return std::nullopt;
    }
    if (area.right <= area.left || area.bottom <= area.top) return std::nullopt;
    return area;
}

}  // namespace

std::optional<std::string> WindowPixels(HWND window) {
    // The result holds pixels without their width and height, so compare two of them only when the
    // window kept its size and place.
    const std::optional<RECT> area = ShotArea(window);
    if (!area) return std::nullopt;
    return SettledPixels(*area);
}

std::optional<std::string> ScreenPixels(const RECT& area) {
    if (area.right <= area.left || area.bottom <= area.top) return std::nullopt;
    return SettledPixels(area);
}

std::string Screenshot(const std::string& name, HWND window) {
    const std::optional<RECT> shot = ShotArea(window);
    if (!shot) return {};
    const RECT area = *shot;
    const std::optional<std::string> pixels = SettledPixels(area);
    if (!pixels) return {};

    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = area.right - area.left;
    info.biHeight = area.bottom - area.top;  // bottom-up, as captured
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow the two headers of 14 and 40 bytes, so they start at 54. A picture of 100
    // by 50 has rows of 300 bytes and makes a file of 15054 bytes.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels->size());
    std::string bytes;
    bytes.append(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes += *pixels;

    const std::string path = ShotsFolder() + "\\" + SafeFileName(name) + ".bmp";
    return WriteWholeFile(Wide(path), bytes) ? path : std::string();
}

}  // namespace e2e

namespace e2e {

namespace {

// A software breakpoint in another process: the byte it replaced, put back to step over it.
struct Breakpoint {
    std::uintptr_t address = 0;
    // Stays 0 until the byte has been read, which the clean-up in KillAtStoreWrite takes to mean
    // that there is nothing to put back.
    BYTE original = 0;
};

// The address of `function` of `dll` in `program`: the same offset into the module that holds it
// here (a forwarded export lands in another module), from that module's base there.
std::optional<std::uintptr_t> RemoteFunction(HANDLE program, const wchar_t* dll, const char* function) {
    // Loads the DLL here if needed and keeps it loaded, since only the difference between its
    // addresses is of use. The program must already have the holding module loaded, or the answer
    // is empty.
    HMODULE here = LoadLibraryW(dll);
    if (here == nullptr) return std::nullopt;
    const auto local = reinterpret_cast<std::uintptr_t>(GetProcAddress(here, function));
    HMODULE holder = nullptr;
    if (local == 0 || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                          reinterpret_cast<LPCWSTR>(local), &holder))
        return std::nullopt;
    wchar_t name[MAX_PATH];
    if (GetModuleFileNameW(holder, name, MAX_PATH) == 0) return std::nullopt;
    std::wstring base = name;
    base = base.substr(base.find_last_of(L'\\') + 1);
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetProcessId(program)));
    if (!snapshot) return std::nullopt;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot.get(), &entry); more; more = Module32NextW(snapshot.get(), &entry)) {
        if (_wcsicmp(entry.szModule, base.c_str()) == 0)
            return reinterpret_cast<std::uintptr_t>(entry.modBaseAddr) + (local - reinterpret_cast<std::uintptr_t>(holder));
    }
    return std::nullopt;
}

bool Poke(HANDLE program, std::uintptr_t address, BYTE value) {
    SIZE_T done = 0;
    if (!WriteProcessMemory(program, reinterpret_cast<void*>(address), &value, 1, &done) || done != 1) return false;
    // Code was changed, so the processor's instruction cache is flushed; without that the program
    // could still run the old byte.
    return FlushInstructionCache(program, reinterpret_cast<void*>(address), 1) != FALSE;
}

bool Arm(HANDLE program, Breakpoint& point) {
    SIZE_T done = 0;
    // The original byte is saved before 0xCC, the breakpoint instruction, replaces it. The other
    // way round the saved byte would be the breakpoint itself.
    if (!ReadProcessMemory(program, reinterpret_cast<void*>(point.address), &point.original, 1, &done) || done != 1)
        return false;
    return Poke(program, point.address, 0xCC);
}

// A NUL-terminated UTF-16 text of another process, up to `maxChars`.
std::string RemoteText(HANDLE program, std::uintptr_t address, std::size_t maxChars) {
    std::wstring text;
    wchar_t c = 0;
    SIZE_T done = 0;
    // Reads one character at a time, so a text that ends just before unreadable memory still
    // arrives whole. A null address gives an empty text.
    while (address != 0 && text.size() < maxChars &&
           ReadProcessMemory(program, reinterpret_cast<void*>(address + text.size() * sizeof c), &c, sizeof c, &done) &&
           done == sizeof c && c != L'\0')
        text.push_back(c);
    return Utf8(text);
}

std::uint64_t RemoteWord(HANDLE program, std::uintptr_t address) {
    std::uint64_t value = 0;
    SIZE_T done = 0;
    ReadProcessMemory(program, reinterpret_cast<void*>(address), &value, sizeof value, &done);
    return value;
}

}  // namespace

bool KillAtStoreWrite(const Process& program, const std::function<bool(const StoreWrite&)>& killBefore, Millis limit,
                      std::string& why) {
    // Attaches as a debugger and stops the program at the first instruction of the two registry
    // functions, before a write has happened. `killBefore` sees each write with the subkey last
    // opened by RegCreateKeyExW; once it answers true the program is killed with that value
    // unwritten. The result is true only if the program was killed and its end was seen.
    HANDLE process = program.Get();
    const auto create = RemoteFunction(process, L"advapi32.dll", "RegCreateKeyExW");
    const auto set = RemoteFunction(process, L"advapi32.dll", "RegSetValueExW");
    if (!create || !set) {
        why = "the registry functions were not found in the program";
        return false;
    }
    if (!DebugActiveProcess(program.Id())) {
        why = "cannot debug the program: " + LastError();
        return false;
    }
    // Without this the program would die together with the debugging process. It applies to
    // debugging that is already in place, so it follows the attach.
    DebugSetProcessKillOnExit(FALSE);
    Breakpoint points[] = {{*create, 0}, {*set, 0}};
    bool armed = true;
    // Arm stands before && so that both points are tried even when the first fails; the clean-up
    // below then restores those that were set.
    for (Breakpoint& point : points) armed = Arm(process, point) && armed;
    std::optional<std::uintptr_t> rearm;  // the breakpoint a thread is stepping over
    std::string key;
    bool killed = false;
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
    while (armed && !killed && GetTickCount64() < until) {
        DEBUG_EVENT event{};
        // The short wait lets the loop look at the deadline even when the program causes no
        // events.
        if (!WaitForDebugEvent(&event, 50)) continue;
        DWORD answer = DBG_CONTINUE;
        // The debugger owns the file handles that come with these events and must close them.
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
            CloseHandle(event.u.CreateProcessInfo.hFile);
        if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            why = "the program ended by itself";
            return false;
        }
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
            const auto at = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress);
            Breakpoint* hit = nullptr;
            for (Breakpoint& point : points)
                if (record.ExceptionCode == EXCEPTION_BREAKPOINT && at == point.address) hit = &point;
            const Handle thread(OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, event.dwThreadId));
            CONTEXT context{};
            context.ContextFlags = CONTEXT_FULL;
            if (hit != nullptr && thread && GetThreadContext(thread.get(), &context)) {
                if (hit->address == *create) {
                    // In the x64 calling convention the second argument is in RDX: the subkey's
                    // name here, the value's name for RegSetValueExW.
                    key = RemoteText(process, context.Rdx, 1024);
                } else {
                    // RegSetValueExW(key, name, reserved, type, data, size): the last two on the stack.
                    const std::uintptr_t data = RemoteWord(process, context.Rsp + 0x28);
                    // On entry the return address is at RSP, 32 bytes of register space follow,
                    // and the fifth and sixth arguments are at 0x28 and 0x30. The size is a 32-bit
                    // argument, so the upper half of its slot is undefined and masked off.
                    const std::size_t bytes = RemoteWord(process, context.Rsp + 0x30) & 0xFFFFFFFF;
                    const StoreWrite write{key, RemoteText(process, context.Rdx, 1024),
                                           RemoteText(process, data, std::min<std::size_t>(bytes / 2, 1 << 16))};
                    if (killBefore(write)) {
                        killed = TerminateProcess(process, 1) != FALSE;
                        if (!killed) why = "cannot kill the program: " + LastError();
                    }
                }
                // Step over: the original byte back for one instruction, then the breakpoint again.
                Poke(process, hit->address, hit->original);
                // After the breakpoint RIP points one byte further, so it is set back to run the
                // restored instruction. Flag 0x100 is the trap flag: it raises a single-step
                // exception after that one instruction, where the branch below sets the breakpoint
                // again.
                context.Rip = hit->address;
                context.EFlags |= 0x100;
                SetThreadContext(thread.get(), &context);
                rearm = hit->address;
            } else if (record.ExceptionCode == EXCEPTION_SINGLE_STEP && rearm) {
                Poke(process, *rearm, 0xCC);
                rearm.reset();
            } else if (record.ExceptionCode != EXCEPTION_BREAKPOINT) {
                answer = DBG_EXCEPTION_NOT_HANDLED;  // the program's own exceptions go to its handlers
            }
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
    }
    if (killed) {
        // The debugger lets go first, so that the killed process can finish ending without waiting
        // for its events to be handled.
        DebugActiveProcessStop(program.Id());
        return program.WaitExit(10s).has_value();
    }
    if (!armed) why = "cannot set the breakpoints: " + LastError();
    else if (why.empty()) why = "no write to kill at within the time";
    // The original bytes return before detaching. Left in place, a breakpoint would raise an
    // exception with no debugger there to take it, and the program would crash at its next
    // registry write.
    for (Breakpoint& point : points)
        if (point.original != 0) Poke(process, point.address, point.original);
    DebugActiveProcessStop(program.Id());
    return false;
}

// ---- accessibility ------------------------------------------------------------------------------

namespace {

// COM for the calls of one reading, in this thread.
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT hr_;
};

std::string TakeBstr(BSTR text) {
    std::string out = text != nullptr ? Utf8(std::wstring_view(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

}  // namespace

AccessibleReading ReadAccessible(HWND window) {
    AccessibleReading reading;
    ComScope com;
    IAccessible* object = nullptr;
    const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&object));
    if (FAILED(hr) || object == nullptr) {
        reading.error = "AccessibleObjectFromWindow failed: 0x" + std::to_string(static_cast<unsigned long>(hr));
        return reading;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT answer{};
    if (SUCCEEDED(object->get_accRole(self, &answer)) && answer.vt == VT_I4) reading.role = answer.lVal;
    VariantClear(&answer);
    if (SUCCEEDED(object->get_accState(self, &answer)) && answer.vt == VT_I4) reading.state = answer.lVal;
    VariantClear(&answer);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text))) reading.name = TakeBstr(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accValue(self, &text))) reading.value = TakeBstr(text);
    object->get_accChildCount(&reading.childCount);
    object->Release();
    return reading;
}

std::optional<RECT> AccessibleCaret(HWND window) {
    ComScope com;
    IAccessible* caret = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CARET), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&caret))) ||
        caret == nullptr)
        return std::nullopt;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long x = 0, y = 0, width = 0, height = 0;
    const HRESULT hr = caret->accLocation(&x, &y, &width, &height, self);
    caret->Release();
    if (hr != S_OK) return std::nullopt;
    return RECT{x, y, x + width, y + height};
}

namespace {
thread_local WinEventRecorder* recording = nullptr;
}  // namespace

WinEventRecorder::WinEventRecorder(DWORD processId) : processId_(processId) {
    recording = this;
    // Every process's events, sorted here: Wine 8.0 delivers none to a hook made for one process.
    hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &WinEventRecorder::Receive, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

WinEventRecorder::~WinEventRecorder() {
    if (hook_ != nullptr) UnhookWinEvent(hook_);
    if (recording == this) recording = nullptr;
}

void CALLBACK WinEventRecorder::Receive(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    DWORD from = 0;
    if (window != nullptr) GetWindowThreadProcessId(window, &from);
    if (recording != nullptr && from == recording->processId_)
        recording->events_.push_back(WinEvent{event, window, object, child});
}

// Out-of-context events arrive as messages of this thread.
void WinEventRecorder::Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

std::vector<WinEvent> WinEventRecorder::WaitFor(const std::function<bool(const std::vector<WinEvent>&)>& done,
                                                Millis limit) {
    WaitUntil(
        [&] {
            Pump();
            return done(events_);
        },
        limit);
    return events_;
}

int WinEventRecorder::Count(DWORD event, HWND window, LONG object, std::size_t from) const {
    const auto begin = events_.begin() + static_cast<std::ptrdiff_t>(std::min(from, events_.size()));
    return static_cast<int>(std::count_if(begin, events_.end(), [&](const WinEvent& e) {
        return e.event == event && e.window == window && e.object == object;
    }));
}

bool SetClipboardText(const std::string& text) {
    const std::wstring wide = Wide(text);
    if (!OpenClipboard(nullptr)) return false;
    bool done = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t))) {
        auto* out = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, out);
        GlobalUnlock(memory);
        EmptyClipboard();
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!done) GlobalFree(memory);
    }
    CloseClipboard();
    return done;
}

}  // namespace e2e
