#include "platform/win32/toolkit/Win32Backend.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/win32/Text.h"
#include "platform/win32/toolkit/Win32Form.h"
#include "platform/win32/mci32/Mci32Api.h"

namespace win32 {

namespace {

// The dialog font: Tahoma on the systems whose look the forms were laid out for.
constexpr char kDefaultFace[] = "MS Shell Dlg 2";
constexpr double kDefaultPoints = 8;

std::wstring SystemFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT n = ::GetSystemDirectoryW(buffer, MAX_PATH);
    return (n > 0 && n < MAX_PATH) ? std::wstring(buffer, n) : std::wstring();
}

// MCI32.OCX at `folder`, kept only when it answers our signature.
unique_hmodule LoadMci32(const std::wstring& folder) {
    if (folder.empty()) return {};
    const std::wstring path = folder + L"\\MCI32.OCX";
    // Its own dependencies come from its folder and the system folder only, never the current one.
    unique_hmodule module(::LoadLibraryExW(path.c_str(), nullptr,
                                           LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!module) return {};
    const auto signature = reinterpret_cast<Mci32SignatureFn>(
        reinterpret_cast<void*>(::GetProcAddress(module.get(), QOVIX_MCI32_SIGNATURE_EXPORT)));
    const FARPROC command = ::GetProcAddress(module.get(), QOVIX_MCI32_COMMAND_EXPORT);
    if (signature == nullptr || command == nullptr || signature() != QOVIX_MCI32_SIGNATURE) return {};
    return module;
}

}  // namespace

std::wstring ModuleFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

Win32Backend::Win32Backend(HINSTANCE instance) : instance_(instance) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
}

Win32Backend::~Win32Backend() {
    // Forms still loaded when the program ends take their windows with them.
    while (!forms_.empty()) DestroyForm(*forms_.begin()->first);
}

void Win32Backend::CreateForm(ui::Form& form) {
    if (forms_.count(&form) != 0) return;
    auto* window = new FormWindow(*this, form);  // deletes itself once disposed
    forms_[&form] = window;
    if (main_ == nullptr) main_ = &form;
    form.peer = window;
    window->Create();
    if (&form == main_ && mainHidden_) HideMainFromTaskbar();
}

void Win32Backend::DestroyForm(ui::Form& form) {
    const auto found = forms_.find(&form);
    if (found == forms_.end()) return;
    found->second->Dispose();
    form.peer = nullptr;
    for (ui::Control* c : form.Controls()) c->peer = nullptr;
}

void Win32Backend::Retired(FormWindow& window) {
    forms_.erase(&window.form());
    if (main_ == &window.form()) main_ = nullptr;
    // The program runs while a form is loaded, as the classic toolkit's programs do.
    if (forms_.empty()) ::PostQuitMessage(0);
}

FormWindow* Win32Backend::Find(HWND hwnd) const {
    for (const auto& [form, window] : forms_)
        if (window->hwnd() == hwnd) return window;
    return nullptr;
}

HWND Win32Backend::MainWindow() const {
    if (main_ == nullptr) return nullptr;
    const auto found = forms_.find(main_);
    return found == forms_.end() ? nullptr : found->second->hwnd();
}

void Win32Backend::HideMainFromTaskbar() {
    mainHidden_ = true;
    HWND main = MainWindow();
    if (main == nullptr) return;
    // An owned window without WS_EX_APPWINDOW gets no taskbar button; its owner never shows.
    const bool visible = ::IsWindowVisible(main) != FALSE;
    if (visible) ::ShowWindow(main, SW_HIDE);
    ::SetWindowLongPtrW(main, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(HiddenOwner()));
    const LONG_PTR ex = ::GetWindowLongPtrW(main, GWL_EXSTYLE);
    ::SetWindowLongPtrW(main, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
    if (visible) ::ShowWindow(main, SW_SHOW);
}

bool Win32Backend::PreTranslate(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == nullptr) return false;
    const HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    FormWindow* window = Find(root);
    if (window == nullptr) return false;
    // The menu shortcuts win over the focused control, as they do in the classic toolkit.
    if (HACCEL accel = window->Accelerators(); accel != nullptr && ::TranslateAcceleratorW(root, accel, &msg))
        return true;
    if (msg.message == WM_KEYDOWN) {
        const bool shift = ::GetKeyState(VK_SHIFT) < 0, control = ::GetKeyState(VK_CONTROL) < 0,
                   alt = ::GetKeyState(VK_MENU) < 0;
        // The form sees each key before its controls, and may take it.
        const int modifiers =
            (shift ? ui::vbShiftMask : 0) | (control ? ui::vbCtrlMask : 0) | (alt ? ui::vbAltMask : 0);
        if (window->FormKeyDown(static_cast<int>(msg.wParam), modifiers)) return true;
        // Tab follows the controls' order, which is not the stacking order the dialog manager walks.
        if (msg.wParam == VK_TAB && !control && !alt) {
            window->MoveFocus(shift);
            return true;
        }
        // The arrows move through a group of options by the form's order, selecting as they go.
        if ((msg.wParam == VK_UP || msg.wParam == VK_LEFT || msg.wParam == VK_DOWN || msg.wParam == VK_RIGHT) &&
            window->ArrowInGroup(msg.hwnd, msg.wParam == VK_UP || msg.wParam == VK_LEFT))
            return true;
        // A label that Tab stops at is pressed as a button is.
        if ((msg.wParam == VK_SPACE || msg.wParam == VK_RETURN) && window->PressLabel(msg.hwnd)) return true;
    }
    // The dialog manager gives a label's key to the control after it only in a dialog window, and
    // walks the stacking order, not the form's.
    if (msg.message == WM_SYSCHAR && window->TakeAccessKey(static_cast<wchar_t>(msg.wParam))) return true;
    return ::IsDialogMessageW(root, &msg) != FALSE;
}

int Win32Backend::FontPixels(const ui::Font& font, UINT dpi) {
    const double points = font.size > 0 ? font.size : kDefaultPoints;
    return std::max(1, static_cast<int>(std::lround(points * dpi / 72.0)));
}

HFONT Win32Backend::Font(const ui::Font& font, UINT dpi, int smaller) {
    const bool named = !font.name.empty();
    const std::string face = named ? font.name : kDefaultFace;
    const int pixels = std::max(1, FontPixels(font, dpi) - std::max(0, smaller));
    const auto key = std::make_tuple(face, pixels, font.bold, font.underline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(pixels);
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = font.underline ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring wide = Utf8ToWide(face);
    wcsncpy(lf.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
    // A face the system lacks is replaced by the font mapper with its closest match.
    unique_hfont created(::CreateFontIndirectW(&lf));
    HFONT result = created ? created.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (created) fonts_.emplace(key, std::move(created));
    return result;
}

HDC Win32Backend::MeasuringDc(HFONT font) {
    if (!measuring_) {
        measuring_.reset(::CreateCompatibleDC(nullptr));
        measuringFont_ = nullptr;
    }
    if (font != measuringFont_ && measuring_ && ::SelectObject(measuring_.get(), font) != nullptr) measuringFont_ = font;
    return measuring_.get();
}

HBRUSH Win32Backend::Brush(COLORREF color) {
    auto found = brushes_.find(color);
    if (found != brushes_.end()) return found->second.get();
    unique_hbrush brush(::CreateSolidBrush(color));
    HBRUSH result = brush ? brush.get() : ::GetSysColorBrush(COLOR_BTNFACE);
    if (brush) brushes_.emplace(color, std::move(brush));
    return result;
}

HWND Win32Backend::HiddenOwner() {
    if (!owner_)
        owner_.reset(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_, nullptr));
    return owner_.get();
}

void Win32Backend::MediaCommand(const std::string& fileName, const std::string& command) {
    if (!mci32Tried_) {
        // Loaded once and kept: a sound that is playing must not lose its code.
        mci32Tried_ = true;
        mci32_ = LoadMci32(ModuleFolder());
        if (!mci32_) mci32_ = LoadMci32(SystemFolder());
    }
    if (!mci32_) return;
    const auto run = reinterpret_cast<Mci32CommandFn>(
        reinterpret_cast<void*>(::GetProcAddress(mci32_.get(), QOVIX_MCI32_COMMAND_EXPORT)));
    if (run != nullptr) run(Utf8ToWide(fileName).c_str(), Utf8ToWide(command).c_str());
}

}  // namespace win32
