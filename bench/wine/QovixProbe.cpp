// Measures the real Qovix.exe from inside its Wine prefix, for bench/wine-bench.sh. Each command
// prints one line of figures on standard output, "-" for what could not be measured.
//
//   qovix_probe rebuild N       start with an open board of N sessions; time until the list view
//                               holds them all, the longest wait for an answer from the window,
//                               private memory, and the longest wait while a session is counted
//   qovix_probe editor N        with an HB text of N sessions, Options > Open HB text: time until
//                               the editor shows the whole text, the longest wait for an answer
//                               from the program meanwhile, the longest wait for a key typed
//                               into the text, and the time from Apply to each question and from
//                               the last Yes until the text is stored
//   qovix_probe report N [LIMIT_S] [early]
//                               with an HB text of N sessions to the second in the user's formats,
//                               once the program has settled after its start (its board read
//                               ahead), Timer > Usage Report: time from the command until the day
//                               view lists its rows (the first opening), then until each other
//                               view does after its option is clicked, and the second opening;
//                               private memory settled before the opening and after the closing.
//                               With `early`, the command comes as soon as the main window
//                               answers, before the reading ahead can have ended
//   qovix_probe plan N [LIMIT_S]
//                               with an HB text of N sessions to the second in the user's formats
//                               and an allowance set: the longest wait for an answer from the
//                               main window over the first LIMIT_S seconds (default 20) after it
//                               first answers, while the plan's first reading of the board is done
//   qovix_probe settle N LIMIT_S FLAG [closed]
//                               with an open board (with `closed`, a disabled one) of N sessions to the second in the user's
//                               formats: from the moment a window of the program exists until the
//                               start has settled (the list holds every row and the board's
//                               reading aside has ended), the longest wait for an answer and the
//                               time to settle; then it writes the file FLAG and keeps the program
//                               running until FLAG is gone (bench/wine-bench.sh reads its memory
//                               meanwhile)
//   qovix_probe hbsize N        the size in KiB of that board's HB text
//   qovix_probe writes LOG S    store writes per second, idle (on-line through a network card)
//                               and while a dial-up session is counted, over S seconds each,
//                               counted in LOG: the trace of
//                               registry calls that the program (started with +reg) writes
//                               (NtSetValueKey: every value written, by whatever function)
#include "Driver.h"
#include "Ids.h"
#include "platform/win32/os/Win32Regional.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>
#include <string>
#include <thread>

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

constexpr char kSeparator[] = " // ";

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Oldest first, one finished session a minute apart, as the program records them.
std::string HbText(int sessions) {
    std::string text;
    text.reserve(static_cast<std::size_t>(sessions) * 64);
    char stamp[32];
    auto format = [&](long long minute) {
        const long long day = minute / 1440;
        std::snprintf(stamp, sizeof stamp, "%02lld/%02lld/%04lld %02lld:%02lld:00", day % 28 + 1, day / 28 % 12 + 1,
                      2004 + day / 336, minute / 60 % 24, minute % 60);
        return std::string(stamp);
    };
    for (int i = 0; i < sessions; ++i) {
        if (i > 0) text += kSeparator;
        text += format(2LL * i) + kSeparator + format(2LL * i + 1) + kSeparator + "0 H 1 min. 0 s.";
    }
    return text;
}

bool WriteBoard(int sessions) {
    return WipeSettings() && WriteSetting(setting::kBoardFlag, "1") &&
           WriteSetting(setting::kEndisHbCaption, "Disable History Board") &&
           WriteSetting(setting::kBoardButtonCaption, "Hide History Board <<") &&
           WriteSetting(setting::kHbText, HbText(sessions));
}

struct Started {
    Handle process;
    DWORD id = 0;
};

// Starts the installed program; `debug`, when given, is its WINEDEBUG.
std::optional<Started> StartQovix(const wchar_t* debug = nullptr) {
    std::wstring path = Wide(kInstalledQovix);
    std::wstring commandLine = L"\"" + path + L"\"";
    if (debug != nullptr) SetEnvironmentVariableW(L"WINEDEBUG", debug);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const BOOL ok = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   Wide(kSystemFolder).c_str(), &startup, &info);
    if (debug != nullptr) SetEnvironmentVariableW(L"WINEDEBUG", L"-all");
    if (!ok) return std::nullopt;
    CloseHandle(info.hThread);
    return Started{Handle(info.hProcess), info.dwProcessId};
}

// The first top-level window of the program that `match` takes, given its class and its caption
// as the system keeps it: a busy window is not asked.
HWND WindowOf(DWORD pid, const std::function<bool(HWND, const std::string& cls, const std::string& caption)>& match) {
    struct Search {
        DWORD pid;
        const std::function<bool(HWND, const std::string&, const std::string&)>& match;
        HWND found;
    } search{pid, match, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t caption[64] = {};
            InternalGetWindowText(window, caption, 64);
            if (owner != s.pid || !s.match(window, ClassName(window), Utf8(caption))) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The main window of the program; with `any`, the first window of the program's own class (all
// of them answer from one thread), from the moment it exists.
HWND MainWindowOf(DWORD pid, bool any = false) {
    return WindowOf(pid, [&](HWND, const std::string& cls, const std::string& caption) {
        return cls == "QovixForm" && (any || caption == kMainCaption);
    });
}

// How long the window takes to answer a message, in ms (at most the limit).
double AnswerMs(HWND window) {
    const auto t0 = Clock::now();
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    return MsSince(t0);
}

// The dial-up line of a session that started `t0`, its duration following the clock.
class DialUp {
public:
    DialUp() : thread_([this] { Run(); }) {}
    ~DialUp() {
        stop_ = true;
        thread_.join();
        SetLine(Line{});
    }

private:
    void Run() {
        const auto t0 = Clock::now();
        while (!stop_) {
            Line line;
            line.online = true;
            line.dialup = true;
            line.durationMs = static_cast<std::uint32_t>(MsSince(t0));
            line.sent = line.received = line.durationMs * 5;
            line.bps = 56000;
            SetLine(line);
            std::this_thread::sleep_for(100ms);
        }
    }
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string Figure(double value, const char* format = "%.0f") {
    char out[32];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

// Memory committed to the process alone, as the system counts its private bytes: every committed
// private region of its address space.
std::optional<double> PrivateBytes(HANDLE process) {
    double total = 0;
    MEMORY_BASIC_INFORMATION region{};
    const char* at = nullptr;
    bool any = false;
    while (VirtualQueryEx(process, at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += static_cast<double>(region.RegionSize);
        any = true;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return any ? std::optional<double>(total) : std::nullopt;
}

int Rebuild(int sessions, double limitMs) {
    if (!WriteBoard(sessions) || !SetLine(Line{})) {
        std::fprintf(stderr, "cannot prepare the board: %s\n", LastError().c_str());
        return 1;
    }
    const auto t0 = Clock::now();
    auto started = StartQovix();
    if (!started) {
        std::fprintf(stderr, "cannot start Qovix: %s\n", LastError().c_str());
        return 1;
    }
    HWND main = nullptr, board = nullptr;
    double maxAnswer = 0, rebuilt = -1;
    while (MsSince(t0) < limitMs) {
        if (HWND window = main != nullptr ? main : MainWindowOf(started->id, true))
            maxAnswer = std::max(maxAnswer, AnswerMs(window));
        if (main == nullptr) main = MainWindowOf(started->id);
        if (main != nullptr) {
            if (board == nullptr) board = FindChildByClass(main, WC_LISTVIEWA);
            if (board != nullptr && ListViewCount(board) == sessions) {
                rebuilt = MsSince(t0);
                break;
            }
        }
        Sleep(5);
    }
    std::string privateKiB = "-", counting = "-";
    if (rebuilt >= 0) {
        if (const auto bytes = PrivateBytes(started->process.get())) privateKiB = Figure(*bytes / 1024.0);
        // A session starts and is counted: the window keeps answering, and the board gains its row.
        double countingAnswer = 0;
        {
            DialUp line;
            const auto c0 = Clock::now();
            while (MsSince(c0) < 4000) {
                countingAnswer = std::max(countingAnswer, AnswerMs(main));
                Sleep(20);
            }
        }
        if (ListViewCount(board) == sessions + 1) counting = Figure(countingAnswer);
    }
    TerminateProcess(started->process.get(), 1);
    WaitForSingleObject(started->process.get(), 10000);
    std::printf("rebuild %d %s %s %s %s\n", sessions, rebuilt >= 0 ? Figure(rebuilt).c_str() : "-",
                Figure(maxAnswer).c_str(), privateKiB.c_str(), counting.c_str());
    return rebuilt >= 0 ? 0 : 2;
}

// A visible top-level window of the program with this caption (and class).
HWND VisibleWindowOf(DWORD pid, const std::string& caption, const char* className = nullptr) {
    return WindowOf(pid, [&](HWND window, const std::string& cls, const std::string& text) {
        return IsWindowVisible(window) && text == caption && (className == nullptr || cls == className);
    });
}

// A message answered within `limit`, or nothing.
std::optional<LRESULT> SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT limitMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, limitMs, &result)) return std::nullopt;
    return static_cast<LRESULT>(result);
}

// Qovix started on an HB text with the board disabled (the start does not rebuild it, so what is
// measured stands alone), the line off-line and an allowance of `allowance` minutes when it is
// given; nothing, with the reason printed, when it cannot be.
auto StartOnBoard(const std::string& text, const char* allowance = nullptr) -> decltype(StartQovix()) {
    if (!WipeSettings() || !WriteSetting(setting::kBoardFlag, "0") || !WriteSetting(setting::kHbText, text) ||
        (allowance != nullptr && !WriteSetting(setting::kPlanAllowance, allowance)) || !SetLine(Line{})) {
        std::fprintf(stderr, "cannot prepare the HB text: %s\n", LastError().c_str());
        return {};
    }
    auto started = StartQovix();
    if (!started) std::fprintf(stderr, "cannot start Qovix: %s\n", LastError().c_str());
    return started;
}

int Editor(int sessions, double limitMs) {
    const std::string text = HbText(sessions);
    auto started = StartOnBoard(text);
    if (!started) return 1;
    HWND main = nullptr;
    WaitUntil([&] { return (main = MainWindowOf(started->id)) != nullptr; }, 30s);
    WaitForInputIdle(started->process.get(), 15000);
    std::string open = "-", answer = "-", typing = "-", first = "-", second = "-", stored = "-";
    HWND editor = nullptr, box = nullptr;
    if (main != nullptr && PostMessageW(main, WM_COMMAND, ids::menu::openText, 0)) {
        const auto t0 = Clock::now();
        double maxAnswer = 0;
        while (MsSince(t0) < limitMs) {
            maxAnswer = std::max(maxAnswer, AnswerMs(main));
            if (editor == nullptr) editor = VisibleWindowOf(started->id, "HB");
            if (editor != nullptr && box == nullptr) box = GetDlgItem(editor, ids::form5::Text1);
            if (box != nullptr && SendWithin(box, WM_GETTEXTLENGTH, 0, 0, 100) == static_cast<LRESULT>(text.size())) {
                open = Figure(MsSince(t0));
                break;
            }
            Sleep(5);
        }
        answer = Figure(maxAnswer);
    }
    if (open != "-") {
        // Keys at the end of the text, each answered before the next.
        double slowest = 0;
        SendWithin(box, WM_SETFOCUS, 0, 0, 10000);
        SendWithin(box, EM_SETSEL, text.size(), text.size(), 10000);
        for (wchar_t key : std::wstring(L"abc\b\b\bx")) {
            const auto k0 = Clock::now();
            if (!SendWithin(box, WM_CHAR, key, 1, 30000)) break;
            slowest = std::max(slowest, MsSince(k0));
        }
        typing = Figure(slowest);
        // Apply, and Yes to both questions.
        const auto a0 = Clock::now();
        PostMessageW(GetDlgItem(editor, ids::form5::Command3), BM_CLICK, 0, 0);
        for (std::string* figure : {&first, &second}) {
            HWND question = nullptr;
            if (!WaitUntil([&] { return (question = VisibleWindowOf(started->id, kAppTitle, "#32770")) != nullptr; },
                           std::chrono::milliseconds(static_cast<long long>(limitMs))))
                break;
            *figure = Figure(MsSince(a0));
            HWND yes = GetDlgItem(question, IDYES);
            const auto y0 = Clock::now();
            PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), reinterpret_cast<LPARAM>(yes));
            WaitUntil([&] { return !IsWindow(question); }, 30s);
            if (figure == &second) {
                if (WaitUntil([&] { return ReadSetting(setting::kHbText) == text + "x"; },
                              std::chrono::milliseconds(static_cast<long long>(limitMs))))
                    stored = Figure(MsSince(y0));
            }
        }
    }
    TerminateProcess(started->process.get(), 1);
    WaitForSingleObject(started->process.get(), 10000);
    std::printf("editor %d %s %s %s %s %s %s\n", sessions, open.c_str(), answer.c_str(), typing.c_str(),
                first.c_str(), second.c_str(), stored.c_str());
    return open != "-" ? 0 : 2;
}

// N sessions to the second, a few hours apart and up to two hours long, the last one ending an
// hour ago, in the clock's own texts.
std::string ClockBoard(int sessions) {
    std::mt19937 random(20261213);
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    FILETIME local{};
    FileTimeToLocalFileTime(&ft, &local);
    ULARGE_INTEGER now{};
    now.LowPart = local.dwLowDateTime;
    now.HighPart = local.dwHighDateTime;
    auto text = [](unsigned long long seconds) {
        ULARGE_INTEGER t{};
        t.QuadPart = seconds * 10000000ULL;
        FILETIME f{t.LowPart, t.HighPart};
        SYSTEMTIME st{};
        FileTimeToSystemTime(&f, &st);
        return win32::ClockTextAt(st);
    };
    std::vector<std::string> records(static_cast<std::size_t>(sessions));
    unsigned long long end = now.QuadPart / 10000000ULL - 3600;
    for (int i = sessions; i-- > 0;) {
        const unsigned long long length = random() % 7200;
        records[static_cast<std::size_t>(i)] = text(end - length) + kSeparator + text(end) + kSeparator +
                                               std::to_string(length / 3600) + " H " + std::to_string(length / 60 % 60) +
                                               " min. " + std::to_string(length % 60) + " s.";
        end -= length + 600 + random() % (4 * 3600);
    }
    std::string hb;
    hb.reserve(static_cast<std::size_t>(sessions) * 64);
    for (const std::string& record : records) hb += (hb.empty() ? "" : kSeparator) + record;
    return hb;
}

// Threads of the process `pid` now; -1 when the system cannot say.
int ThreadsOf(DWORD pid) {
    const qovix_e2e::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
        if (entry.th32OwnerProcessID == pid) ++count;
    return count;
}

// Handles to threads that the process `pid` holds now, or -1 when the system cannot say: the
// program holds the thread of its reading aside from its start until the reading is taken.
class ThreadHandles {
public:
    ThreadHandles() {
        query_ = reinterpret_cast<Query>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
        // The type of a thread handle, as the system numbers it: that of one of our own.
        HANDLE mine = nullptr;
        if (!query_ || !DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mine, 0, FALSE,
                                        DUPLICATE_SAME_ACCESS))
            return;
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        const DWORD self = GetCurrentProcessId();
        int eventType = -1;
        Each([&](const Entry& e) {
            if (Pid(e) != self) return;
            if (e.handle == reinterpret_cast<std::uintptr_t>(mine)) threadType_ = e.type;
            if (e.handle == reinterpret_cast<std::uintptr_t>(event)) eventType = e.type;
        });
        if (threadType_ == eventType) threadType_ = -1;  // a system that does not tell the types apart
        CloseHandle(event);
        CloseHandle(mine);
    }
    int Of(DWORD pid) {
        if (threadType_ < 0) return -1;
        int count = 0;
        if (!Each([&](const Entry& e) { count += Pid(e) == pid && e.type == threadType_ ? 1 : 0; })) return -1;
        return count;
    }

private:
    // An entry of the system's handle table (SystemHandleInformation).
    struct Entry {
        USHORT pid;
        USHORT backtrace;
        UCHAR type;
        UCHAR attributes;
        USHORT handle;
        void* object;
        ULONG access;
    };
    using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
    static DWORD Pid(const Entry& e) { return e.pid; }
    template <class Visit>
    bool Each(Visit visit) {
        for (;;) {
            ULONG needed = 0;
            const LONG status = query_(16, buffer_.data(), static_cast<ULONG>(buffer_.size()), &needed);
            if (status == static_cast<LONG>(0xC0000004L)) {  // too small
                buffer_.resize(std::max<std::size_t>(buffer_.size() * 2, needed + 4096));
                continue;
            }
            if (status < 0) return false;
            break;
        }
        ULONG count = 0;
        std::memcpy(&count, buffer_.data(), sizeof count);
        const auto* entries = reinterpret_cast<const Entry*>(buffer_.data() + sizeof(void*));
        const std::size_t fits = (buffer_.size() - sizeof(void*)) / sizeof(Entry);
        for (ULONG i = 0; i < count && i < fits; ++i) visit(entries[i]);
        return true;
    }
    Query query_ = nullptr;
    int threadType_ = -1;
    std::vector<unsigned char> buffer_ = std::vector<unsigned char>(1 << 16);
};

// Whether the process has ended its reading aside since its start: a thread of it ended, or the
// handle it held to a thread went (the reading taken). Watched on a thread of our own as often
// as the system answers, from the start on: the reading of a small board lives a few
// milliseconds, and its handle at most until the program's next clock second. It stops once it
// saw the end. (Wine's process times of another process leave such a thread out, so they cannot
// show it.)
class ThreadEnd {
public:
    explicit ThreadEnd(DWORD pid)
        : watcher_([this, pid] {
              ThreadHandles handles;
              int most = 0, mostHandles = 0;
              while (!stop_ && !ended_) {
                  const int threads = ThreadsOf(pid);
                  most = std::max(most, threads);
                  const int held = handles.Of(pid);
                  mostHandles = std::max(mostHandles, held);
                  if ((threads >= 0 && threads < most) || (held >= 0 && held < mostHandles)) ended_ = true;
              }
          }) {}
    ~ThreadEnd() { Stop(); }
    // Before the process is ended: the system's handle table is not asked about a process going.
    void Stop() {
        stop_ = true;
        if (watcher_.joinable()) watcher_.join();
    }
    bool Ended() const { return ended_; }
    // False when the limit passed first.
    bool Wait(std::chrono::milliseconds limit) const { return WaitUntil([&] { return Ended(); }, limit); }

private:
    std::atomic<bool> stop_{false}, ended_{false};
    std::thread watcher_;  // last: it reads the flags
};

int Report(int sessions, double limitMs, bool early) {
    const std::string text = ClockBoard(sessions);
    auto started = StartOnBoard(text);
    if (!started) return 1;
    ThreadEnd reading(started->id);
    HWND main = nullptr;
    WaitUntil([&] { return (main = MainWindowOf(started->id)) != nullptr; }, 30s);
    WaitForInputIdle(started->process.get(), 15000);
    const auto limit = std::chrono::milliseconds(static_cast<long long>(limitMs));
    std::string settled = "-", closed = "-";
    if (!early) {
        reading.Wait(limit);  // a program that reads nothing ahead: measured at the limit
        if (const auto bytes = PrivateBytes(started->process.get())) settled = Figure(*bytes / 1024.0);
    }
    HWND report = nullptr, list = nullptr;
    // From a command to the list holding `rows` rows (or any other count than `not`).
    auto timed = [&](const std::function<void()>& command, const std::function<bool(int)>& done) -> std::string {
        const auto t0 = Clock::now();
        command();
        const bool ok = WaitUntil([&] {
            if (report == nullptr) report = VisibleWindowOf(started->id, "Usage Report");
            if (report != nullptr && list == nullptr) list = GetDlgItem(report, ids::report::lvPeriods);
            return list != nullptr && done(ListViewCount(list));
        }, limit);
        return ok ? Figure(MsSince(t0)) : "-";
    };
    auto click = [&](int id) { return [&, id] { PostMessageW(GetDlgItem(report, id), BM_CLICK, 0, 0); }; };
    std::string first = "-", week = "-", month = "-", year = "-", day = "-", again = "-";
    if (main != nullptr) {
        first = timed([&] { PostMessageW(main, WM_COMMAND, ids::menu::usageReport, 0); }, [](int n) { return n == 31; });
        if (first != "-") {
            week = timed(click(ids::report::optWeek), [](int n) { return n == 26; });
            month = timed(click(ids::report::optMonth), [](int n) { return n == 12; });
            year = timed(click(ids::report::optYear), [](int n) { return n != 12 && n > 0; });
            day = timed(click(ids::report::optDay), [](int n) { return n == 31; });
            PostMessageW(GetDlgItem(report, ids::report::cmdClose), BM_CLICK, 0, 0);
            WaitUntil([&] { return !IsWindow(report); }, 10s);
            if (const auto bytes = PrivateBytes(started->process.get())) closed = Figure(*bytes / 1024.0);
            report = list = nullptr;
            again = timed([&] { PostMessageW(main, WM_COMMAND, ids::menu::usageReport, 0); }, [](int n) { return n == 31; });
        }
    }
    reading.Stop();
    TerminateProcess(started->process.get(), 1);
    WaitForSingleObject(started->process.get(), 10000);
    std::printf("report %d %s %s %s %s %s %s %s %s\n", sessions, first.c_str(), week.c_str(), month.c_str(), year.c_str(),
                day.c_str(), again.c_str(), settled.c_str(), closed.c_str());
    return first != "-" ? 0 : 2;
}

// The start of a program on an open board, until it settles; see the command's note above.
int Settle(int sessions, double limitMs, const std::wstring& flag, bool closed) {
    if (!WipeSettings() || !WriteSetting(setting::kBoardFlag, closed ? "0" : "1") ||
        !WriteSetting(setting::kEndisHbCaption, "Disable History Board") ||
        !WriteSetting(setting::kBoardButtonCaption, "Hide History Board <<") ||
        !WriteSetting(setting::kHbText, ClockBoard(sessions)) || !SetLine(Line{})) {
        std::fprintf(stderr, "cannot prepare the board: %s\n", LastError().c_str());
        return 1;
    }
    auto started = StartQovix();
    if (!started) {
        std::fprintf(stderr, "cannot start Qovix: %s\n", LastError().c_str());
        return 1;
    }
    ThreadEnd reading(started->id);
    HWND any = nullptr, main = nullptr, board = nullptr;
    // Looked for every millisecond, so that the waits count from the window's making.
    const auto w0 = Clock::now();
    while ((any = MainWindowOf(started->id, true)) == nullptr && MsSince(w0) < 30000)
        std::this_thread::sleep_for(1ms);
    const auto t0 = Clock::now();
    double longest = 0, settled = -1;
    while (any != nullptr && MsSince(t0) < limitMs) {
        longest = std::max(longest, AnswerMs(main != nullptr ? main : any));
        if (main == nullptr) main = MainWindowOf(started->id);
        if (main != nullptr && board == nullptr) board = FindChildByClass(main, WC_LISTVIEWA);
        // The reading aside ends once, after the list is full or before it.
        if ((closed || (board != nullptr && ListViewCount(board) == sessions)) && reading.Ended()) {
            settled = MsSince(t0);
            break;
        }
        Sleep(5);
    }
    std::printf("settle %d %s %s\n", sessions, settled >= 0 ? Figure(longest).c_str() : "-",
                settled >= 0 ? Figure(settled).c_str() : "-");
    std::fflush(stdout);
    if (settled >= 0) {
        const qovix_e2e::FileHandle file(CreateFileW(flag.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (file)
            WaitUntil([&] { return GetFileAttributesW(flag.c_str()) == INVALID_FILE_ATTRIBUTES; }, 120s);
    }
    reading.Stop();
    TerminateProcess(started->process.get(), 1);
    WaitForSingleObject(started->process.get(), 10000);
    return settled >= 0 ? 0 : 2;
}

int PlanStart(int sessions, double limitMs) {
    auto started = StartOnBoard(ClockBoard(sessions), "2400");
    if (!started) return 1;
    HWND main = nullptr;
    WaitUntil([&] { return (main = MainWindowOf(started->id)) != nullptr; }, 30s);
    std::string longest = "-";
    if (main != nullptr && AnswerMs(main) < 10000) {
        double most = 0;
        const auto t0 = Clock::now();
        while (MsSince(t0) < limitMs) {
            most = std::max(most, AnswerMs(main));
            std::this_thread::sleep_for(10ms);
        }
        longest = Figure(most);
    }
    TerminateProcess(started->process.get(), 1);
    WaitForSingleObject(started->process.get(), 10000);
    std::printf("plan %d %s\n", sessions, longest.c_str());
    return longest != "-" ? 0 : 2;
}

// Registry writes of process `pid` in the trace so far.
long long WritesIn(const std::wstring& log, DWORD pid) {
    HANDLE file = CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    Handle owner(file);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%04lx:", static_cast<unsigned long>(pid));
    const std::string needle = ":trace:reg:NtSetValueKey";
    long long count = 0;
    std::string pending;
    char buffer[1 << 16];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        pending.append(buffer, got);
        std::size_t begin = 0;
        for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos; begin = end + 1) {
            const std::string_view line(pending.data() + begin, end - begin);
            if (line.rfind(prefix, 0) == 0 && line.find(needle) != std::string_view::npos) ++count;
        }
        pending.erase(0, begin);
    }
    return count;
}

// `every`: with Count Every Connection on, so that the idle state on-line through a card counts.
int Writes(const std::wstring& log, int seconds, bool every) {
    if (!WipeSettings() || !SetLine(Line{true, false})) return 1;
    if (every && !WriteSetting(setting::kCountEvery, "1")) return 1;
    auto started = StartQovix(L"-all,+pid,+reg");
    if (!started) {
        std::fprintf(stderr, "cannot start Qovix: %s\n", LastError().c_str());
        return 1;
    }
    const bool up = WaitUntil([&] { return MainWindowOf(started->id) != nullptr; }, 30s);
    WaitForInputIdle(started->process.get(), 15000);
    std::string idle = "-", counting = "-";
    if (up) {
        Sleep(2000);
        const long long i0 = WritesIn(log, started->id);
        Sleep(static_cast<DWORD>(seconds) * 1000);
        const long long i1 = WritesIn(log, started->id);
        if (i0 >= 0 && i1 >= 0) idle = Figure(static_cast<double>(i1 - i0) / seconds, "%.2f");
        SetLine(Line{});  // off-line first: a dial-up connection is found when the line comes up
        Sleep(2000);
        DialUp line;
        Sleep(3000);  // the session starts at the next change of the clock
        const long long c0 = WritesIn(log, started->id);
        Sleep(static_cast<DWORD>(seconds) * 1000);
        const long long c1 = WritesIn(log, started->id);
        if (c0 >= 0 && c1 >= 0) counting = Figure(static_cast<double>(c1 - c0) / seconds, "%.2f");
    }
    TerminateProcess(started->process.get(), 1);
    WaitForSingleObject(started->process.get(), 10000);
    std::printf("writes %s %s\n", idle.c_str(), counting.c_str());
    return up ? 0 : 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"rebuild" && argc >= 3) {
        const double limit = argc >= 4 ? _wtof(argv[3]) * 1000 : 60000;
        return Rebuild(_wtoi(argv[2]), limit);
    }
    if (command == L"editor" && argc >= 3) {
        const double limit = argc >= 4 ? _wtof(argv[3]) * 1000 : 60000;
        return Editor(_wtoi(argv[2]), limit);
    }
    if (command == L"report" && argc >= 3) {
        const double limit = argc >= 4 ? _wtof(argv[3]) * 1000 : 60000;
        return Report(_wtoi(argv[2]), limit, argc >= 5 && std::wstring(argv[4]) == L"early");
    }
    if (command == L"hbsize" && argc >= 3) {  // the KiB of the HB text that settle and report start on
        std::printf("%zu\n", ClockBoard(_wtoi(argv[2])).size() / 1024);
        return 0;
    }
    if (command == L"settle" && argc >= 5)
        return Settle(_wtoi(argv[2]), _wtof(argv[3]) * 1000, argv[4], argc >= 6 && std::wstring(argv[5]) == L"closed");
    if (command == L"plan" && argc >= 3) return PlanStart(_wtoi(argv[2]), argc >= 4 ? _wtof(argv[3]) * 1000 : 20000);
    if (command == L"writes" && argc >= 4) return Writes(argv[2], _wtoi(argv[3]), argc >= 5 && std::wstring(argv[4]) == L"every");
    std::fprintf(stderr, "usage: qovix_probe rebuild N [LIMIT_S] | editor N [LIMIT_S] | report N [LIMIT_S] [early] | plan N [LIMIT_S] | settle N LIMIT_S FLAG | writes LOG SECONDS [every]\n");
    return 64;
}
