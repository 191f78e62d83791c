// The long-text box's window object, shared by the files that implement it: TextView.cpp (its
// messages), TextViewDraw.cpp (measuring, layout, scrolling, the caret and painting) and
// TextViewEdit.cpp (editing, the clipboard, undo, keys, the mouse and input methods) and
// TextViewAccess.cpp (what accessibility clients read, and the events they follow) and
// TextViewAutomation.cpp (the same for UI Automation's clients). Internal to the backend.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/toolkit/FontTables.h"
#include "platform/win32/toolkit/TextLayout.h"

namespace win32::textview {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 on both sides");

inline const char16_t* U16(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }
inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

inline constexpr int kMaxLength = 0x7FFFFFFE;  // an edit control's limit without one of its own
inline constexpr int kTabChars = 8;            // tab stops every 32 dialog units: 8 average characters
inline constexpr int kMarginPx = 2;

// The box's own message: the announcements asked since it was posted are due. The box is a
// class of ours, so the application's range is free in it.
inline constexpr UINT kAnnounceMessage = WM_APP + 0x2A;
// The box's own message: a UI Automation client's call, asked on another thread, made on the box's.
inline constexpr UINT kAutomationMessage = WM_APP + 0x2B;

// The object id UI Automation's clients ask WM_GETOBJECT for.
inline constexpr LONG kUiaRootObjectId = -25;

// The box's name as accessibility clients read it: its label.
std::wstring BoxLabel(HWND box);

enum MenuCommand { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

inline bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

class TextView {
public:
    explicit TextView(HWND hwnd)
        : hwnd_(hwnd), layout_([this](std::u16string_view c, int x) { return Measure(c, x); }) {
        measureDc_.reset(::CreateCompatibleDC(nullptr));
        SetFont(nullptr);
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    const std::u16string& Text() const { return layout_.Text(); }
    // A new text: the caret at its start, nothing to undo.
    void SetText(std::u16string text) {
        layout_.SetText(std::move(text));
        anchor_ = caret_ = first_ = 0;
        canUndo_ = modified_ = false;
        Changed(false);
        Announce(true);
    }
    // The text the window is created with, laid out once the window has its width.
    void SetInitialText(const wchar_t* text) {
        if (text != nullptr) initial_ = U16(text);
    }

    // ---- for UI Automation's clients (TextViewAutomation.cpp) ----
    const TextLayout& Layout() const { return layout_; }
    int AnchorOffset() const { return anchor_; }
    int CaretOffset() const { return caret_; }
    bool IsReadOnly() const { return ReadOnly(); }
    bool HasFocus() const { return focused_; }
    // Selects as EM_SETSEL does, the caret at `caret`.
    void SelectForClient(int anchor, int caret);
    // Replaces the whole text as the user's typing over a selection of all of it would.
    void SetValueForClient(std::u16string text);
    // The parts of the lines a span covers that are shown, on the screen.
    std::vector<RECT> SpanRects(int start, int end) const;
    int OffsetAtScreenPoint(POINT at) const;
    // From the first line shown to the end of the last one shown.
    std::pair<int, int> VisibleSpan() const;
    // Scrolls the span's first line to the top of the box, or its last to the bottom.
    void ScrollSpanIntoView(int start, int end, bool toTop);

private:
    // ---- measuring and layout ----
    int Measure(std::u16string_view character, int x);
    // How a character of more than one unit draws: in the box's font where it has the glyphs,
    // else in the first font that has them; shaped by the system where it maps the character,
    // else by its glyphs from the font's own table (Wine's shaping maps no surrogate pair).
    struct Shape {
        HFONT font = nullptr;  // nullptr: the box's own
        bool shaped = true;
        std::vector<WORD> glyphs;
        std::vector<INT> advances;
        int width = 0;
    };
    const Shape& ShapeOf(std::u16string_view character);
    bool ShapeIn(HFONT font, std::u16string_view character, Shape& shape);
    // The glyph of a code point in the font selected into the measuring dc; 0 when it has none.
    WORD GlyphOf(char32_t c);
    // Draws such a character at x, y in the dc's colours.
    void DrawCharacter(HDC dc, std::u16string_view character, int x, int y);
    void SetFont(HFONT font);
    RECT FormatRect() const;
    int VisibleLines() const;
    void FitWidth(bool always);

    // ---- selection, caret and scrolling ----
    int SelStart() const { return std::min(anchor_, caret_); }
    int SelEnd() const { return std::max(anchor_, caret_); }
    bool ReadOnly() const { return (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }
    void Select(int anchor, int caret);
    void MoveCaret(int to, bool extend);
    void ScrollTo(int line);
    void ScrollToCaret();
    void UpdateScrollBar();
    void UpdateCaret();
    // After the text or the layout changed: scroll bar, caret and a repaint.
    void Changed(bool notify);
    void Notify(int code);
    // One character as a reader sees it (a pair, a letter with its marks, an emoji, a line
    // break), to either side.
    int NextUnit(int at) const;
    int PreviousUnit(int at) const;
    int LineEndForCaret(int line) const { return layout_.OffsetAt(line, INT_MAX); }
    int OffsetAtPoint(int x, int y) const;

    // ---- editing ----
    // Replaces the selection; `typing` joins a run of typed characters into one undo. What the
    // user does stops at a read-only box; what a program sends does not.
    void ReplaceSelection(std::u16string with, bool typing, bool undoable = true, bool byUser = true);
    void DoUndo();
    void Copy();
    void Paste();
    void Clear();

    // ---- input ----
    void OnKeyDown(WPARAM key);
    void OnChar(wchar_t c);
    // A character typed or given by an input method: a surrogate pair arrives in two halves.
    void TypeUnit(wchar_t c);
    void OnImeStart();
    bool OnImeComposition(LPARAM parts);
    void PlaceComposition();
    void OnMouseMove(int x, int y);
    void OnContextMenu(LPARAM at);

    // ---- drawing ----
    void Paint();

    // ---- accessibility ----
    LRESULT OnGetObject(WPARAM flags, LPARAM objectId);
    LRESULT OnGetAutomationObject(WPARAM flags, LPARAM objectId);
    LRESULT OnAutomationCall(WPARAM call);
    // Raised only where a UI Automation client has asked for the box and listens.
    void RaiseAutomationEvents(bool textChanged, bool selectionChanged);
    // When the window goes: the clients' objects for it answer that it is gone.
    void DisconnectAutomation();
    // Asks for one announcement of what changed, made once the messages already queued (a burst
    // of keys, a pasted text) are handled: the clients then read the text once, not per key.
    void Announce(bool textChanged);
    void FlushAnnouncements();
    // The edit messages that read a line and map characters to points.
    LRESULT LineLength(int at) const;
    LRESULT GetLine(int line, wchar_t* buffer) const;
    LRESULT PosFromChar(int at) const;
    LRESULT CharFromPos(int x, int y) const;

    struct Undo {
        int start = 0;
        std::u16string removed;
        int inserted = 0;
        bool typing = false;
    };

    HWND hwnd_;
    TextLayout layout_;
    unique_hdc measureDc_;
    HFONT font_ = nullptr;
    std::vector<int> widths_;  // by UTF-16 unit, -1 until measured
    std::unordered_map<std::u16string, Shape> shapes_;  // characters of more than one unit
    std::vector<unique_hfont> fallbacks_;               // fonts for glyphs the box's font lacks
    // Beyond the BMP, by face: the code point ranges of the font's table.
    std::unordered_map<std::wstring, std::vector<GlyphRange>> wideGlyphs_;
    int lineHeight_ = 16;
    int tab_ = 64;
    int marginLeft_ = kMarginPx, marginRight_ = kMarginPx;
    int first_ = 0;  // the first line shown
    int anchor_ = 0, caret_ = 0;
    int keptX_ = -1;  // the column Up and Down keep
    int limit_ = kMaxLength;
    int wheel_ = 0;
    bool focused_ = false;
    bool dragging_ = false;
    bool modified_ = false;
    bool canUndo_ = false;
    bool composing_ = false;
    wchar_t pendingHigh_ = 0;  // the first half of a pair typed in two messages
    // What accessibility clients were last told, to announce only what changed.
    bool announcePosted_ = false;
    bool textChangedSince_ = false;
    int announcedAnchor_ = 0, announcedCaret_ = 0;
    POINT announcedCaretAt_{-1, -1};
    POINT caretAt_{-1000, -1000};
    bool automationAnswered_ = false;  // a UI Automation client asked for the box
    Undo undo_;
    std::u16string initial_;
};

}  // namespace win32::textview
