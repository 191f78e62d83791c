// The menu probe (see MenuProbe.h). Built without the C runtime: it needs nothing beyond kernel32
// and user32, so loading it into the program under test brings in nothing else. The work runs
// on a thread of its own, never inside DllMain, where the loader lock forbids most of it.
#include <windows.h>

#include "MenuProbe.h"

namespace {

// A pair used by FindProbedWindow: with 5000 ms of sleeps in steps of 50 ms it looks at most 101
// times, the last time when the limit is reached.
constexpr DWORD kFindWindowLimitMs = 5000;
constexpr DWORD kFindWindowStepMs = 50;
constexpr int kMaxDepth = 8;       // a menu deeper than this is not a menu of ours
// Counts the terminating zero, so a caption is written with at most 511 UTF-16 units.
constexpr int kCaptionChars = 512;

// A growing UTF-8 text on the process heap; one that could not grow stays marked as failed.
class Text {
public:
    Text() = default;
    // The destructor frees data_, so a copy would free the same block twice.
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() {
        if (data_ != nullptr) HeapFree(GetProcessHeap(), 0, data_);
    }

    bool Failed() const { return failed_; }
    const char* Data() const { return data_; }
    DWORD Size() const { return size_; }

    // A failed Reserve drops the bytes and leaves the mark set, so callers can add without
    // checking and Publish looks once at the end.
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

    // Digits arrive lowest first and are added in reverse: 120 is stored as '0', '2', '1' and
    // written "120". The do loop gives 0 its one digit, and 24 places hold the 20 digits a 64-bit
    // value can need.
    void AddNumber(long long value) {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        // Negated as unsigned, because the lowest long long has no positive counterpart and
        // negating it as signed would overflow.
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
        // Runs one step past the last character, without reading it, to flush the final stretch.
        // For 'a', tab, 'b' the step i=1 writes "a" and the escape, and i=3 writes "b".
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
            // Converting a whole stretch at once keeps surrogate pairs together; none of the
            // escaped characters is half of a pair.
            AddUtf8(text + start, i - start);
            if (escape != nullptr) Add(escape);
            start = i + 1;
        }
    }

private:
    void AddUtf8(const wchar_t* text, int length) {
        // An empty stretch is normal, between two escapes for instance, but WideCharToMultiByte
        // reports a zero length as an error, which would mark the whole text as failed.
        if (length <= 0) return;
        // The first call measures, the second writes straight into the reserved space. With an
        // explicit length no terminating zero is counted or written.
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
        // Capacity starts at 4096 and doubles until the request fits: 5000 bytes in an empty text
        // give 8192.
        DWORD wanted = capacity_ == 0 ? 4096 : capacity_;
        while (wanted < size_ + more) wanted *= 2;
        void* grown = data_ == nullptr ? HeapAlloc(GetProcessHeap(), 0, wanted)
                                       : HeapReAlloc(GetProcessHeap(), 0, data_, wanted);
        // After a failed HeapReAlloc the old block is still valid and data_ still points to it, so
        // the destructor can free it.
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

// Exact and case-sensitive. The loop stops at the first difference or at the end of a, so the last
// comparison is true only when both texts end together.
bool SameText(const wchar_t* a, const wchar_t* b) {
    for (; *a != L'\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// Travels through the LPARAM of EnumWindows: process goes in, found comes out and stays null when
// no window matches.
struct Search {
    DWORD process;
    HWND found;
};

// Returning TRUE goes on to the next window and FALSE ends the enumeration, so the first match is
// the one taken.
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
        // The limit is tested after the look, so a window that appears during the last sleep is
        // still found. Null comes back only once the limit is reached.
        if (search.found != nullptr || waited >= kFindWindowLimitMs) return search.found;
        Sleep(kFindWindowStepMs);
    }
}

// Depth first: a submenu's items follow their own popup line, one level higher. GetMenuItemCount
// answers -1 on failure, and the loop then writes nothing.
void WriteMenu(Text& out, HMENU menu, int level) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT position = static_cast<UINT>(i);
        const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        const HMENU sub = GetSubMenu(menu, i);
        // For an item with a submenu, GetMenuState puts the submenu's item count in the second
        // byte, where the MF_SEPARATOR bit (0x800) also lies. A popup of 8 items would pass for a
        // separator without the test of sub.
        const bool separator = sub == nullptr && (state & MF_SEPARATOR) != 0;
        out.AddNumber(level);
        out.Add(sub != nullptr ? " popup " : separator ? " separator " : " item ");
        // GetMenuItemID answers a popup with 0xFFFFFFFF; the cast to int makes it the -1 of the
        // file format.
        out.AddNumber(static_cast<int>(GetMenuItemID(menu, i)));
        out.Add((state & MF_CHECKED) != 0 ? " 1" : " 0");
        // A separator cannot be chosen anyway: the system reports it grayed, which says nothing.
        out.Add(!separator && (state & (MF_GRAYED | MF_DISABLED)) != 0 ? " 1 " : " 0 ");
        wchar_t caption[kCaptionChars];
        const int length = GetMenuStringW(menu, position, caption, kCaptionChars, MF_BYPOSITION);
        if (length > 0) out.AddEscaped(caption, length < kCaptionChars ? length : kCaptionChars - 1);
        out.Add('\n');
        // Items at level 8 are still written, but their submenus are not entered, which bounds the
        // recursion and its stack use.
        if (sub != nullptr && level < kMaxDepth) WriteMenu(out, sub, level + 1);
    }
}

bool Publish(const Text& text, const wchar_t* path = menuprobe::kMenuFile,
             const wchar_t* temp = menuprobe::kMenuFileTemp) {
    // An incomplete text is not published at all; a file from an earlier run then stays as it is.
    if (text.Failed()) return false;
    const HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    const bool written = WriteFile(file, text.Data(), text.Size(), &put, nullptr) && put == text.Size();
    // The file was opened without sharing, so it has to be closed before MoveFileExW can rename
    // it.
    CloseHandle(file);
    return written && MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING);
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
        // FALSE asks for the window's current system menu; TRUE would reset it to the default one
        // and so change what is being probed.
        const HMENU system = GetSystemMenu(window, FALSE);
        if (system != nullptr) {
            out.Add("system\n");
            WriteMenu(out, system, 0);
        }
        out.Add("end\n");
    }
    Publish(out);
}


// ---- layout -------------------------------------------------------------------------------------

constexpr UINT kSendLimitMs = 5000;
constexpr int kTextChars = 2048;
// Where the system's controls draw their captions, in pixels at 100 %.
constexpr int kButtonInset = 4;
constexpr int kCheckMarkRoom = 18;
constexpr int kFrameCaptionInset = 8;

// MulDiv rounds to the nearest pixel: 18 at 144 dpi gives 27.
int Scaled(int px96, int dpi) { return MulDiv(px96, dpi, 96); }

// Ignores case, unlike SameText, because window class names do: "EDIT" and "Edit" are the same
// class.
bool SameClass(const wchar_t* a, const wchar_t* b) { return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL; }

// The window's text, asked of its own thread with a time limit.
int WindowText(HWND window, wchar_t* buffer, int size) {
    buffer[0] = L'\0';
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer),
                             SMTO_ABORTIFHUNG, kSendLimitMs, &copied))
        return 0;
    // The length is counted in the buffer and bounded by size, so it does not depend on the count
    // the window procedure answers.
    int n = 0;
    while (n < size - 1 && buffer[n] != L'\0') ++n;
    return n;
}

// Without the access-key marks: "&&" is one "&", a lone "&" is dropped.
int WithoutAccessKeys(wchar_t* text, int length) {
    // Works in place, since out never passes i. "&File" becomes "File" and "A && B" becomes "A &
    // B"; a lone mark at the very end is dropped too.
    int out = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == L'&') {
            if (i + 1 < length && text[i + 1] == L'&') ++i;
            else continue;
        }
        text[out++] = text[i];
    }
    text[out] = L'\0';
    return out;
}

// Filled by WriteControl from the control's class and style first, then from its font. The text
// size stays zero when hasText is false.
struct Measured {
    RECT rect;    // the control in the parent's client area
    RECT area;    // where it draws its text
    SIZE text;    // the text's size in its own font
    int fontHeight;
    bool hasText;
    bool singleLine;
    UINT align;   // DT_LEFT, DT_RIGHT or DT_CENTER
    bool centredVertically;
};

void AddRect(Text& out, const RECT& r) {
    out.Add(' ');
    out.AddNumber(r.left);
    out.Add(' ');
    out.AddNumber(r.top);
    out.Add(' ');
    out.AddNumber(r.right);
    out.Add(' ');
    out.AddNumber(r.bottom);
}

void WriteControl(Text& out, HWND parent, HWND child, int dpi) {
    wchar_t cls[64];
    cls[0] = L'\0';
    GetClassNameW(child, cls, 64);
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(child, GWL_EXSTYLE);
    wchar_t caption[kTextChars];
    int length = WindowText(child, caption, kTextChars);

    Measured m{};
    GetWindowRect(child, &m.rect);
    // A RECT is laid out as two POINTs, so one call converts both corners.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&m.rect), 2);
    RECT client{};
    GetClientRect(child, &client);
    MapWindowPoints(child, parent, reinterpret_cast<POINT*>(&client), 2);
    m.area = client;
    m.hasText = length > 0;
    m.singleLine = true;
    m.align = DT_LEFT;
    bool prefix = true;
    UINT drawFlags = 0;
    if (SameClass(cls, L"Static")) {
        // The static type is a number in the low bits, not a set of flags, so it is masked out and
        // compared for equality.
        const LONG_PTR type = style & SS_TYPEMASK;
        if (type == SS_ICON || type == SS_BITMAP || type == SS_OWNERDRAW || type == SS_ENHMETAFILE) m.hasText = false;
        if (type == SS_RIGHT) m.align = DT_RIGHT;
        if (type == SS_CENTER) m.align = DT_CENTER;
        m.singleLine = type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE;
        prefix = (style & SS_NOPREFIX) == 0;
    } else if (SameClass(cls, L"Edit") || SameClass(cls, L"QovixTextView")) {
        // Zeroed first, so a control that does not answer in time gives an empty rectangle rather
        // than stray values.
        RECT format{};
        SendMessageTimeoutW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format), SMTO_ABORTIFHUNG, kSendLimitMs,
                            nullptr);
        MapWindowPoints(child, parent, reinterpret_cast<POINT*>(&format), 2);
        // The caret's column past the last letter; the text never goes below the box.
        m.area = RECT{format.left, format.top, format.right - 1, client.bottom};
        if ((style & ES_RIGHT) != 0) m.align = DT_RIGHT;
        if ((style & ES_CENTER) != 0) m.align = DT_CENTER;
        m.singleLine = (style & ES_MULTILINE) == 0;
        // Edit controls show "&" as an ordinary character, so it must stay in the measured text.
        prefix = false;
    } else if (SameClass(cls, L"Button")) {
        const LONG_PTR type = style & BS_TYPEMASK;
        // A group box has its caption at its top edge, hence no vertical centring here, unlike the
        // other button types.
        if (type == BS_GROUPBOX) {
            m.area.left += Scaled(kFrameCaptionInset, dpi);
            m.area.right -= Scaled(kFrameCaptionInset, dpi);
        } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            // Negative amounts shrink the rectangle on all four sides: 100 by 30 at 96 dpi becomes
            // 92 by 22.
            InflateRect(&m.area, -Scaled(kButtonInset, dpi), -Scaled(kButtonInset, dpi));
            m.align = DT_CENTER;
            m.centredVertically = true;
        } else {
            m.area.left += Scaled(kCheckMarkRoom, dpi);
            m.centredVertically = true;
        }
    } else {
        m.hasText = false;  // lists and the like draw texts of their own
    }
    // Must come before measuring, so that sizes and runs describe the letters shown. DT_NOPREFIX
    // below then keeps DrawTextW from treating a remaining "&" as a mark again.
    if (prefix) length = WithoutAccessKeys(caption, length);
    drawFlags = DT_NOPREFIX | DT_EXPANDTABS;

    const HDC dc = GetDC(child);
    HFONT font = nullptr;
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(child, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, kSendLimitMs, &answer)) font = reinterpret_cast<HFONT>(answer);
    // WM_GETFONT answers null when the control uses the system font, so null and a missed time
    // limit both end in SYSTEM_FONT.
    const HGDIOBJ old = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    m.fontHeight = tm.tmHeight;
    if (m.hasText) {
        // The width given here is where DT_WORDBREAK wraps. DT_CALCRECT draws nothing: it extends
        // the bottom for wrapped text and sets the right edge for a single line.
        RECT calc{0, 0, m.area.right - m.area.left, 0};
        DrawTextW(dc, caption, length, &calc, drawFlags | DT_CALCRECT | (m.singleLine ? DT_SINGLELINE : DT_WORDBREAK));
        m.text.cx = calc.right - calc.left;
        m.text.cy = calc.bottom - calc.top > tm.tmHeight ? calc.bottom - calc.top : tm.tmHeight;
    }

    out.Add("control ");
    out.AddNumber(GetDlgCtrlID(child));
    out.Add(' ');
    out.AddEscaped(cls, lstrlenW(cls));
    out.Add(IsWindowVisible(child) ? " 1" : " 0");
    out.Add((exStyle & WS_EX_TRANSPARENT) != 0 ? " 1" : " 0");
    AddRect(out, m.rect);
    AddRect(out, m.area);
    out.Add(' ');
    out.AddNumber(m.text.cx);
    out.Add(' ');
    out.AddNumber(m.text.cy);
    out.Add(' ');
    out.AddNumber(m.fontHeight);
    out.Add(' ');
    // The caption comes last because it may contain blanks, which separate the fields before it.
    out.AddEscaped(caption, length);
    out.Add('\n');

    // Where each stretch of letters lands, for a text drawn on one line (a wrapping control's
    // text that needs no second line included).
    if (m.hasText && (m.singleLine || m.text.cy <= tm.tmHeight)) {
        int x = m.area.left;
        const int room = m.area.right - m.area.left;
        if (m.align == DT_RIGHT) x = m.area.right - m.text.cx;
        // With an area starting at 10 and 100 wide, a text 40 wide starts at 10 + 60 / 2 = 40.
        if (m.align == DT_CENTER) x = m.area.left + (room - m.text.cx) / 2;
        int y = m.area.top;
        if (m.centredVertically) y = m.area.top + (m.area.bottom - m.area.top - m.text.cy) / 2;
        for (int i = 0; i < length;) {
            while (i < length && (caption[i] == L' ' || caption[i] == L'\t')) ++i;
            int end = i;
            while (end < length && caption[end] != L' ' && caption[end] != L'\t') ++end;
            // Only blanks were left, so there is no further run.
            if (end == i) break;
            SIZE before{}, through{};
            // Both edges are measured from the start of the text, so the blanks before a word
            // count. For "Save as" the second run lies between the widths of "Save " and "Save
            // as".
            GetTextExtentPoint32W(dc, caption, i, &before);
            GetTextExtentPoint32W(dc, caption, end, &through);
            if (i == 0) before.cx = 0;
            out.Add("run");
            AddRect(out, RECT{x + before.cx, y, x + through.cx, y + m.text.cy});
            out.Add('\n');
            i = end;
        }
    }
    // The old font is selected again before the release, since a class with a device context of
    // its own keeps whatever is selected in it.
    SelectObject(dc, old);
    ReleaseDC(child, dc);
}

void Layout(HWND window) {
    Text out;
    // Also catches the zero handle that Serve passes on when the request names no window.
    if (!IsWindow(window)) {
        out.Add("error no such window\n");
    } else {
        const int dpi = static_cast<int>(GetDpiForWindow(window) != 0 ? GetDpiForWindow(window) : 96);
        RECT client{};
        GetClientRect(window, &client);
        out.Add("window ");
        out.AddNumber(client.right);
        out.Add(' ');
        out.AddNumber(client.bottom);
        out.Add('\n');
        // Direct children only, in z-order from the top; controls inside a child are not visited.
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            WriteControl(out, window, child, dpi);
        out.Add("end\n");
    }
    Publish(out, menuprobe::kLayoutFile, menuprobe::kLayoutFileTemp);
}

// As a move to a monitor of `dpi` would: the message with the place the system suggests.
void ChangeDpi(HWND window, int dpi) {
    RECT r{};
    GetWindowRect(window, &r);
    const int old = static_cast<int>(GetDpiForWindow(window) != 0 ? GetDpiForWindow(window) : 96);
    // The top left corner stays and the size scales by dpi / old: 800 by 600 at 96 becomes 1200 by
    // 900 at 144.
    RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, old), r.top + MulDiv(r.bottom - r.top, dpi, old)};
    DWORD_PTR ignored = 0;
    // Sent, not posted, so the window has normally laid itself out anew before Serve goes on to
    // Layout; a window that exceeds the limit is measured as it then stands.
    SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested),
                        SMTO_ABORTIFHUNG, kSendLimitMs, &ignored);
}

// The request file's one line, read as words; false when there is none.
bool ReadRequest(char* line, DWORD size) {
    const HANDLE file = CreateFileW(menuprobe::kRequestFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD got = 0;
    // One byte is kept back for the terminating zero, so a request is read up to 127 bytes.
    const bool read = ReadFile(file, line, size - 1, &got, nullptr) != FALSE;
    CloseHandle(file);
    line[read ? got : 0] = '\0';
    return read;
}

// A text shorter than the word fails at its terminating zero, so nothing beyond it is read.
bool StartsWith(const char* text, const char* word) {
    for (; *word != '\0'; ++text, ++word)
        if (*text != *word) return false;
    return true;
}

// Returns the place after the digits so that calls can be chained: from "1234 144" the inner call
// takes 1234 and the outer one 144. Without digits the value is 0; a sign is not accepted.
const char* Number(const char* text, long long& value) {
    while (*text == ' ') ++text;
    value = 0;
    while (*text >= '0' && *text <= '9') value = value * 10 + (*text++ - '0');
    return text;
}

// Without a readable request the menus are probed. A "dpi" request changes the scale first and
// then reports the layout; a line of neither kind leaves window at 0, which Layout answers with
// its error line.
void Serve() {
    char line[128];
    if (!ReadRequest(line, sizeof line)) {
        Probe();
        return;
    }
    long long window = 0, dpi = 0;
    if (StartsWith(line, "layout ")) {
        Number(line + 7, window);
    } else if (StartsWith(line, "dpi ")) {
        Number(Number(line + 4, window), dpi);
        ChangeDpi(reinterpret_cast<HWND>(static_cast<INT_PTR>(window)), static_cast<int>(dpi));
    }
    Layout(reinterpret_cast<HWND>(static_cast<INT_PTR>(window)));
}

DWORD WINAPI Run(void* module) {
    // The Text buffers live inside this call and are freed when it returns.
    // FreeLibraryAndExitThread does not return, so destructors of locals in this function would
    // not run.
    Serve();
    // Unloaded again, so that a second load probes again.
    FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
    return 0;
}

}  // namespace

// The entry point itself (no C runtime runs before it).
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    // Stops thread notifications to this DLL, which has no use for them.
    DisableThreadLibraryCalls(module);
    // The new thread cannot enter Run until the loader lock is released, so Serve works after the
    // load has finished. It receives the module handle because it has to unload the DLL itself.
    const HANDLE thread = CreateThread(nullptr, 0, &Run, module, 0, nullptr);
    if (thread == nullptr) return FALSE;  // the load fails, and the test says so
    // Closing the handle does not end the thread; nothing here waits for it.
    CloseHandle(thread);
    return TRUE;
}
