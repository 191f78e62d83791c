// A small program for the driver to act on, so that the driver's own tools are proved on a
// window whose behaviour is known: a button that asks a Yes/No question, a text box, a report
// list, a menu item that writes a setting, and a tray-style callback message.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <type_traits>

#include "TargetIds.h"

namespace {

using namespace target_ids;
constexpr UINT kTrayCallback = WM_USER + 15;

// Set at the start of wWinMain, before the window exists: OnCreate and the tray message both use
// it.
HINSTANCE instance = nullptr;

HWND Item(HWND window, int id) { return GetDlgItem(window, id); }

void AddColumn(HWND list, int index, const wchar_t* title) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // The structure's text pointer is not const because it also serves for reading; inserting only
    // reads from it, so the cast is harmless. The same goes for AddRow.
    column.pszText = const_cast<wchar_t*>(title);
    column.cx = 140;
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// Inserting creates the row with its first column only; the second column's text needs a message
// of its own. Rows have to be added in the order 0, 1, 2, because an index past the end is cut
// down to the next free one.
void AddRow(HWND list, int row, const wchar_t* first, const wchar_t* second) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(first);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(second);
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// For a child window the menu parameter carries the control's id, by which Item finds it later.
void OnCreate(HWND window) {
    CreateWindowExW(0, L"BUTTON", L"&Ask", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 90, 26, window,
                    reinterpret_cast<HMENU>(kAsk), instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"no answer", WS_CHILD | WS_VISIBLE, 110, 14, 200, 20, window,
                    reinterpret_cast<HMENU>(kAnswer), instance, nullptr);
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 46, 300, 24, window,
                    reinterpret_cast<HMENU>(kEdit), instance, nullptr);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 80, 300,
                                120, window, reinterpret_cast<HMENU>(kList), instance, nullptr);
    AddColumn(list, 0, L"Begin");
    AddColumn(list, 1, L"Length");
    AddRow(list, 0, L"row 1", L"1 H 2 min. 3 s.");
    AddRow(list, 1, L"row 2", L"0 H 0 min. 9 s.");
    // The ô lies outside ASCII, so this row shows whether text is carried over intact.
    AddRow(list, 2, L"rôw 3", L"10 H 0 min. 0 s.");
}

// Stores the edit box's text, up to 255 characters, under the key where Visual Basic's SaveSetting
// keeps its values: program Target, section Section, name Key. If the key can't be opened, nothing
// is written.
void WriteSetting(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(Item(window, kEdit), text, 256);
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VB and VBA Program Settings\\Target\\Section", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return;
    // Closes the key on leaving the function.
    const std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)> key(opened, &RegCloseKey);
    // The size is in bytes with the terminator: "ab" takes (2 + 1) * 2 = 6, and an empty box
    // writes 2.
    RegSetValueExW(key.get(), L"Key", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 0;
    case WM_COMMAND:
        // Buttons and menu items both arrive as WM_COMMAND with their id in the low word.
        if (LOWORD(wParam) == kAsk) {
            // The box runs its own message loop, so Proc is entered again while it is open. The
            // answer is shown only after it closes.
            const int answer = MessageBoxW(window, L"Really?", L"Target Box", MB_YESNO | MB_ICONQUESTION);
            SetWindowTextW(Item(window, kAnswer), answer == IDYES ? L"Yes" : L"No");
        } else if (LOWORD(wParam) == kWriteSetting) {
            WriteSetting(window);
        }
        return 0;
    // lParam is the mouse message: a right button release, 517, shows as "tray 517". A message
    // with another icon id changes nothing.
    case kTrayCallback:
        // The icon id is the program's instance; the shell passes its low 32 bits.
        if (static_cast<UINT>(wParam) == static_cast<UINT>(reinterpret_cast<UINT_PTR>(instance)))
            SetWindowTextW(Item(window, kAnswer), (L"tray " + std::to_wstring(lParam)).c_str());
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE self, HINSTANCE, LPWSTR, int show) {
    instance = self;
    // The list view class must be registered before the window is created, since OnCreate makes
    // the list.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = self;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour used as a class brush is given as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"QovixE2eTarget";
    RegisterClassW(&windowClass);
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kWriteSetting, L"&Write setting");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    // WM_CREATE is handled inside this call, so the controls exist when it returns.
    HWND window = CreateWindowExW(0, L"QovixE2eTarget", L"Driver Target", WS_OVERLAPPEDWINDOW, 40, 40, 340, 280,
                                  nullptr, bar, self, nullptr);
    ShowWindow(window, show);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
