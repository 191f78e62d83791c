// Button: a push button; a mouse button pressed on it is the model's MouseDown.
#include <windows.h>
#include <commctrl.h>

#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

constexpr int kButtonInset = 4;  // a push button's edge and focus rectangle, pixels at 100 %

class ButtonWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override {
        const DWORD style = WS_TABSTOP | (control_.Properties().isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        CreateChild(L"BUTTON", style, 0);
        if (hwnd_) ::SetWindowSubclass(hwnd_.get(), &ButtonWindow::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }

    void OnCommand(int code) override {
        if (code == BN_CLICKED) static_cast<ui::Button&>(control_).RaiseClick();
    }

protected:
    // Inside the button's raised edge and its focus rectangle.
    SIZE TextRoom() const override {
        RECT r{};
        ::GetClientRect(hwnd_.get(), &r);
        return SIZE{r.right - 2 * form_.Scaled(kButtonInset), r.bottom - 2 * form_.Scaled(kButtonInset)};
    }

private:
    static LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
        auto* self = reinterpret_cast<ButtonWindow*>(data);
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) {
            FormWindow::Hold hold(self->form_);
            try {
                static_cast<ui::Button&>(self->control_).RaiseMouseDown(msg == WM_LBUTTONDOWN ? ui::kLeftButton : ui::kRightButton);
            } catch (const std::exception&) {
            }
            if (!::IsWindow(hwnd)) return 0;  // the handler closed the form
        } else if (msg == WM_NCDESTROY) {
            ::RemoveWindowSubclass(hwnd, &ButtonWindow::Subclass, id);
        }
        return ::DefSubclassProc(hwnd, msg, wParam, lParam);
    }
};

}  // namespace

std::unique_ptr<ControlWindow> MakeButtonPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<ButtonWindow>(form, control, id);
}

}  // namespace win32
