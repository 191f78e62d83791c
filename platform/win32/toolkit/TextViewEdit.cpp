// The long-text box: editing, the clipboard, one level of undo, keys, the mouse, input methods
// and the context menu.
#include <windows.h>
#include <windowsx.h>
#include <imm.h>

#include <algorithm>

#include "platform/win32/toolkit/TextViewBox.h"
#include "platform/win32/toolkit/Utf16Positions.h"

namespace win32::textview {

// Replaces the selection; `typing` joins a run of typed characters into one undo. What the
// user does stops at a read-only box; what a program sends does not.
void TextView::ReplaceSelection(std::u16string with, bool typing, bool undoable, bool byUser) {
    if (ReadOnly() && byUser) return;
    const int start = SelStart(), end = SelEnd();
    // The selected text makes room for the new: with a limit of 100, a length of 98 and 5 units
    // selected, 7 fit. This is negative when the text is already longer than the limit, hence the
    // clamp below.
    const int room = limit_ - (layout_.Length() - (end - start));
    if (static_cast<int>(with.size()) > room) {
        with.resize(static_cast<std::size_t>(std::max(0, room)));
        Notify(EN_MAXTEXT);
        // With a selection the edit goes on even when nothing fits, and the selected text is still
        // removed.
        if (with.empty() && start == end) return;
    }
    if (undoable) {
        // Joins the last record only if this unit lands right where that run ended. Typing three
        // letters at 10 leaves one record with start 10 and inserted 3; moving the caret away or
        // typing over a selection starts a new one.
        if (typing && undo_.typing && canUndo_ && start == end && undo_.start + undo_.inserted == start) {
            undo_.inserted += static_cast<int>(with.size());
        } else {
            // Must come before layout_.Replace, which takes the removed text away.
            undo_ = Undo{start, layout_.Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
                         static_cast<int>(with.size()), typing};
            canUndo_ = true;
        }
    }
    layout_.Replace(start, end, with);
    modified_ = true;
    // Set before Changed, which places the caret from caret_. EN_CHANGE goes out last, so the
    // parent finds the text, the selection and the scroll position settled.
    anchor_ = caret_ = start + static_cast<int>(with.size());
    Changed(false);
    ScrollToCaret();
    Announce(true);
    Notify(EN_CHANGE);
}

// Swaps the inserted text back for the removed one, then records the opposite edit, so a second
// undo redoes. If "x" replaced "ab" at 3, the record turns from {3, "ab", 1} into {3, "x", 2}.
// ReplaceSelection is told not to record, as it would do so in the user's terms.
void TextView::DoUndo() {
    if (!canUndo_ || ReadOnly()) return;
    const Undo u = undo_;
    const std::u16string inserted = layout_.Text().substr(static_cast<std::size_t>(u.start), static_cast<std::size_t>(u.inserted));
    anchor_ = u.start;
    caret_ = u.start + u.inserted;
    ReplaceSelection(u.removed, false, false);
    undo_ = Undo{u.start, inserted, static_cast<int>(u.removed.size()), false};
    Select(u.start, u.start + static_cast<int>(u.removed.size()));
}

void TextView::Copy() {
    // With nothing selected the clipboard keeps what it holds. Opening it fails while another
    // window has it open.
    if (SelStart() == SelEnd() || !::OpenClipboard(hwnd_)) return;
    const std::size_t n = static_cast<std::size_t>(SelEnd() - SelStart());
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(wchar_t))) {
        auto* out = static_cast<char16_t*>(::GlobalLock(memory));
        layout_.Text().copy(out, n, static_cast<std::size_t>(SelStart()));
        out[n] = 0;
        ::GlobalUnlock(memory);
        ::EmptyClipboard();
        // Once SetClipboardData succeeds the system owns the memory, so it is freed here only on
        // failure.
        if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

void TextView::Paste() {
    if (ReadOnly() || !::OpenClipboard(hwnd_)) return;
    std::u16string text;
    // The handle stays the clipboard's: it is unlocked but not freed, and the text is copied out
    // before the clipboard closes.
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* in = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = U16(in);
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    if (!text.empty()) ReplaceSelection(text, false);
}

void TextView::Clear() {
    // Without this check an empty edit would replace the undo record and send EN_CHANGE for
    // nothing.
    if (SelStart() != SelEnd()) ReplaceSelection(u"", false);
}

void TextView::OnKeyDown(WPARAM key) {
    const bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const int line = layout_.LineOf(caret_);
    if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT) keptX_ = -1;
    auto vertical = [&](int lines) {
        if (keptX_ < 0) keptX_ = layout_.XOf(caret_);
        const int target = std::clamp(line + lines, 0, layout_.LineCount() - 1);
        // On the first or last line nothing moves, and a selection stays even without Shift.
        if (target == line) return;
        MoveCaret(layout_.OffsetAt(target, keptX_), shift);
    };
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow first collapses the selection to its edge on that side and moves
        // no further.
        if (!shift && anchor_ != caret_) MoveCaret(SelStart(), false);
        else MoveCaret(ctrl ? layout_.PreviousWord(caret_) : PreviousUnit(caret_), shift);
        break;
    case VK_RIGHT:
        if (!shift && anchor_ != caret_) MoveCaret(SelEnd(), false);
        else MoveCaret(ctrl ? layout_.NextWord(caret_) : NextUnit(caret_), shift);
        break;
    case VK_UP: vertical(-1); break;
    case VK_DOWN: vertical(1); break;
    case VK_PRIOR:
        // The view moves first, then the caret by the same number of lines, so the caret keeps its
        // row in the box except near the ends of the text.
        ScrollTo(first_ - VisibleLines());
        vertical(-VisibleLines());
        break;
    case VK_NEXT:
        ScrollTo(first_ + VisibleLines());
        vertical(VisibleLines());
        break;
    case VK_HOME: MoveCaret(ctrl ? 0 : layout_.LineStart(line), shift); break;
    case VK_END: MoveCaret(ctrl ? layout_.Length() : LineEndForCaret(line), shift); break;
    case VK_DELETE:
        if (ReadOnly()) {
            if (shift) Copy();
        } else if (shift) {
            Copy();
            Clear();
        } else if (SelStart() != SelEnd()) {
            Clear();
        } else if (caret_ < layout_.Length()) {
            // Selects the whole next character, marks included, for Clear to remove. Backspace in
            // OnChar goes back a single code point instead, so it can take a mark off its letter.
            anchor_ = NextUnit(caret_);
            Clear();
        }
        break;
    case VK_INSERT:
        if (ctrl) Copy();
        else if (shift) Paste();
        break;
    default: break;
    }
}

void TextView::OnChar(wchar_t c) {
    if (c < 32 || c == 127) pendingHigh_ = 0;  // a key between the halves: the pair never came
    switch (c) {
    case 1: Select(0, layout_.Length()); return;  // Ctrl+A
    case 3: Copy(); return;                       // Ctrl+C
    default: break;
    }
    // Select All and Copy are handled above because they change nothing; what follows edits the
    // text.
    if (ReadOnly()) return;
    switch (c) {
    case 22: Paste(); return;                     // Ctrl+V
    case 24:                                      // Ctrl+X
        Copy();
        Clear();
        return;
    case 26: DoUndo(); return;  // Ctrl+Z
    case 8:                     // Backspace
        if (SelStart() == SelEnd()) {
            if (caret_ == 0) return;
            anchor_ = PreviousCodePoint(layout_.Text(), caret_);
        }
        ReplaceSelection(u"", false);
        return;
    case 13: ReplaceSelection(u"\r\n", true); return;
    case 9: ReplaceSelection(u"\t", true); return;
    default: break;
    }
    if (c < 32 || c == 127) return;
    TypeUnit(c);
}

void TextView::TypeUnit(wchar_t c) {
    const char16_t unit = static_cast<char16_t>(c);
    const char16_t high = static_cast<char16_t>(pendingHigh_);
    // Cleared before anything else, so a first half is good only for the very next unit. A second
    // first half in a row takes the place of the one before.
    pendingHigh_ = 0;
    if (IsHigh(unit)) {
        pendingHigh_ = c;
        return;
    }
    // Half a pair alone would make the text malformed: it is dropped, as the pair never came whole.
    if (IsLow(unit)) {
        if (high != 0) ReplaceSelection(std::u16string{high, unit}, true);
        return;
    }
    ReplaceSelection(std::u16string(1, unit), true);
}

void TextView::OnImeStart() {
    // From here on UpdateCaret moves the composition window along with the caret.
    composing_ = true;
    if (HIMC context = ::ImmGetContext(hwnd_)) {
        LOGFONTW font{};
        ::GetObjectW(font_ != nullptr ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(SYSTEM_FONT), sizeof font, &font);
        ::ImmSetCompositionFontW(context, &font);
        ::ImmReleaseContext(hwnd_, context);
    }
    PlaceComposition();
}

// The composition window at the caret, so that what is being composed shows where it will go.
void TextView::PlaceComposition() {
    HIMC context = ::ImmGetContext(hwnd_);
    if (context == nullptr) return;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = caretAt_;
    ::ImmSetCompositionWindow(context, &form);
    ::ImmReleaseContext(hwnd_, context);
}

// The result of a composition goes in as typed text, each unit a WM_CHAR of the window's own (a
// pair joins again there), here and only here: the message is not passed on, so no WM_IME_CHAR
// brings it a second time. Answers whether it was taken.
bool TextView::OnImeComposition(LPARAM parts) {
    if ((parts & GCS_RESULTSTR) == 0) return false;
    HIMC context = ::ImmGetContext(hwnd_);
    if (context == nullptr) return false;
    // The length comes in bytes, so 4 bytes make 2 units. A negative value is an error code, and
    // the message is then reported as not taken.
    const LONG bytes = ::ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    std::wstring result;
    if (bytes > 0) {
        result.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
        ::ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), static_cast<DWORD>(bytes));
    }
    ::ImmReleaseContext(hwnd_, context);
    if (bytes < 0) return false;
    for (wchar_t c : result)
        if (c >= 32 && c != 127) ::SendMessageW(hwnd_, WM_CHAR, c, 1);
    return true;
}

void TextView::OnMouseMove(int x, int y) {
    if (!dragging_) return;
    if (y < 0) ScrollTo(first_ - 1);
    else if (y >= VisibleLines() * lineHeight_) ScrollTo(first_ + 1);
    // `y` is held within the whole lines shown, 0 to 95 for 6 lines of 16, so the selection
    // follows the line just scrolled in. Scrolling must come first, since OffsetAtPoint counts
    // from first_.
    Select(anchor_, OffsetAtPoint(x, std::clamp(y, 0, VisibleLines() * lineHeight_ - 1)));
}

void TextView::OnContextMenu(LPARAM at) {
    ::SetFocus(hwnd_);
    POINT pt{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // -1 means the menu was asked for from the keyboard. It then opens just below the caret's
    // line, turned into screen coordinates, which a mouse position already has.
    if (at == -1) {
        pt = POINT{marginLeft_ + layout_.XOf(caret_), (layout_.LineOf(caret_) - first_ + 1) * lineHeight_};
        ::ClientToScreen(hwnd_, &pt);
    }
    unique_hmenu menu(::CreatePopupMenu());
    if (!menu) return;
    const bool selected = SelStart() != SelEnd(), writable = !ReadOnly();
    auto item = [&](UINT id, const wchar_t* text, bool enabled) {
        ::AppendMenuW(menu.get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
    };
    item(kUndo, L"&Undo", canUndo_ && writable);
    ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    item(kCut, L"Cu&t", selected && writable);
    item(kCopy, L"&Copy", selected);
    item(kPaste, L"&Paste", writable && ::IsClipboardFormatAvailable(CF_UNICODETEXT));
    item(kDelete, L"&Delete", selected && writable);
    ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    item(kSelectAll, L"Select &All", layout_.Length() > 0);
    // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND. A dismissed menu gives
    // 0, which is free because the commands start at 1.
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                           pt.x, pt.y, 0, hwnd_, nullptr));
    switch (chosen) {
    case kUndo: DoUndo(); break;
    case kCut:
        Copy();
        Clear();
        break;
    case kCopy: Copy(); break;
    case kPaste: Paste(); break;
    case kDelete: Clear(); break;
    case kSelectAll: Select(0, layout_.Length()); break;
    default: break;
    }
}

}  // namespace win32::textview
