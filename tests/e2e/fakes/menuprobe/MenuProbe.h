// What the menu probe and the tests that load it agree on. The probe is a DLL that a test loads
// into the running Qovix: menus live in the program's own process, and Wine answers nothing to
// another process that asks for them. Once loaded, the probe walks the menu bar and the system
// menu of the program's window captioned kProbedCaption, writes them to kMenuFile, then unloads
// itself.
//
// The file is UTF-8, one line per menu item, in menu order, each submenu right after its item:
//   <level> <kind> <id> <checked> <grayed> <caption>
// level 0 for the bar, 1 for the items of its menus, ...; kind "popup", "item" or "separator";
// id as GetMenuItemID answers it (-1 for a popup, 0 for a separator); checked and grayed 0 or 1
// (a separator is never reported grayed);
// caption as GetMenuStringW answers it, with '\' written "\\", a tab "\t", CR "\r" and LF "\n".
// After the bar, a line "system" and the items of the window's system menu in the same form, when
// it has one. The last line is "end". When the probe cannot do its work, the only line is
// "error <why>".
// The file is written beside and renamed into place, so a reader sees it whole or not at all.
//
// The probe does other work when a request file (kRequestFile) exists as it loads, one line:
//   layout <window>      the window's controls as laid out and measured (below), to kLayoutFile
//   dpi <window> <dpi>   sends the window WM_DPICHANGED for <dpi>, as a move to a monitor of that
//                        scale would, suggesting its present place; then answers as "layout"
// <window> is the window handle in decimal. The layout file is UTF-8, in the same escaping:
//   window <client width> <client height>
//   control <id> <class> <visible> <transparent> <left> <top> <right> <bottom>
//           <area left> <area top> <area right> <area bottom> <text width> <text height>
//           <font height> <caption>
//   run <left> <top> <right> <bottom>
//   ...
//   end
// one "control" line per child window, topmost first, in the window's client coordinates. The
// area is where the control draws its text; the text's size is measured there with the
// control's own font (WM_GETFONT), on one line, or wrapped at the area's width where the control
// wraps. Each "run" after a control is the place of one stretch of its text without blanks, as
// drawn (single-line texts only); the caption has any access-key "&" removed.
#pragma once

namespace menuprobe {

inline constexpr wchar_t kMenuFile[] = L"C:\\qovix-menus.txt";
inline constexpr wchar_t kMenuFileTemp[] = L"C:\\qovix-menus.txt.new";
inline constexpr wchar_t kProbedCaption[] = L"Quorvel 4";
inline constexpr wchar_t kRequestFile[] = L"C:\\qovix-probe-request.txt";
inline constexpr wchar_t kLayoutFile[] = L"C:\\qovix-layout.txt";
inline constexpr wchar_t kLayoutFileTemp[] = L"C:\\qovix-layout.txt.new";

}  // namespace menuprobe
