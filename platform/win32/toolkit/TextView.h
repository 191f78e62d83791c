// The long-text box: a multi-line plain-text edit window for texts of megabytes. The system's
// edit control lays out a paragraph again for each of its lines, so under Wine a paragraph of
// 140 KB takes half a minute and the HB text (one paragraph, megabytes long) never opens; this
// box wraps in time linear in the text and lays out again only the lines an edit changes.
//
// It looks and answers as a multi-line edit control: the same keys, mouse, clipboard, one level
// of undo and context menu, and the edit messages the toolkit and other programs send
// (WM_GETTEXT, WM_SETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, EM_SETLIMITTEXT, ...), with
// EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS to its parent and its colours from WM_CTLCOLOREDIT.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

inline constexpr wchar_t kTextViewClass[] = L"QovixTextView";

// Registers the window class for this instance, once.
void RegisterTextView(HINSTANCE instance);

// The text of a long-text box of this thread, without a copy: valid until the box next changes.
// Asked after each keystroke, a copy through WM_GETTEXT would cost more than the edit itself.
std::wstring_view TextViewText(HWND window);

// Gives a long-text box its text, as WM_SETTEXT does, without the copy a message would make.
void SetTextViewText(HWND window, std::u16string text);

// An edit control or a long-text box: a box the user types into.
bool IsEditBox(HWND window);

}  // namespace win32
