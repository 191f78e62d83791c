// OptionButton: a radio button whose group the model keeps.
#include <windows.h>

#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

constexpr int kCheckMarkRoom = 18;  // an option button's mark and the gap after it, pixels at 100 %

class OptionWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override {
        CreateChild(L"BUTTON", WS_TABSTOP | BS_RADIOBUTTON, 0);
        ApplyCheck();
    }

    void OnChanged(ui::Prop what) override {
        if (what == ui::Prop::Value)
            ApplyCheck();
        else
            ControlWindow::OnChanged(what);
    }

    void OnCommand(int code) override {
        if (code == BN_CLICKED) static_cast<ui::OptionButton&>(control_).SetValue(true);
    }

    HBRUSH OnColor(HDC dc) override { return FaceColors(form_, control_, dc, false); }

protected:
    // Right of the round check mark.
    SIZE TextRoom() const override {
        RECT r{};
        ::GetClientRect(hwnd_.get(), &r);
        return SIZE{r.right - form_.Scaled(kCheckMarkRoom), r.bottom};
    }

private:
    void ApplyCheck() {
        if (hwnd_) ::SendMessageW(hwnd_.get(), BM_SETCHECK, control_.Properties().value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
};

}  // namespace

std::unique_ptr<ControlWindow> MakeOptionPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<OptionWindow>(form, control, id);
}

}  // namespace win32
