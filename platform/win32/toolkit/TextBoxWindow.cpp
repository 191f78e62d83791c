// TextBox: an edit control, or the long-text box for a multi-line box.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/win32/Text.h"
#include "platform/win32/toolkit/ColorResolution.h"
#include "platform/win32/toolkit/Peers.h"
#include "platform/win32/toolkit/TextView.h"
#include "platform/win32/toolkit/Utf16Positions.h"

namespace win32 {

namespace {

// The window follows the model lazily. Each change of text or selection costs the edit control
// time that grows with the whole text, and the program may move a selection through a long text
// many times in a row (the board's rebuild walks the HB text field by field): a shown box takes
// the model's state once per burst, a hidden one only when something reaches its window (it is
// shown, painted, focused, typed into or asked for its text). The selection shows only in the
// focused box and waits for the focus.
class TextBoxWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override {
        const ui::Props& p = control_.Properties();
        DWORD style = WS_TABSTOP;
        style |= p.align == ui::Align::Right ? ES_RIGHT : p.align == ui::Align::Center ? ES_CENTER : ES_LEFT;
        if (p.multiLine)
            style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
        else
            style |= ES_AUTOHSCROLL;
        if (p.vScroll) style |= WS_VSCROLL;
        if (p.locked) style |= ES_READONLY;
        // A multi-line box may hold the HB text, megabytes in one paragraph: the long-text box
        // lays that out in linear time, where the system's edit control takes hours.
        if (p.multiLine) RegisterTextView(form_.backend().Instance());
        // A text given before the window was made (a form whose window follows its load) waits
        // in a hidden box as a later change would: it may be megabytes.
        const bool textWaits = !p.text.empty() && !form_.ShownInModel(control_);
        createdEmpty_ = textWaits;
        echo_ = true;
        CreateChild(p.multiLine ? kTextViewClass : L"EDIT", style, p.border ? WS_EX_CLIENTEDGE : 0);
        echo_ = false;
        createdEmpty_ = false;
        if (!hwnd_) return;
        ::SetWindowSubclass(hwnd_.get(), &TextBoxWindow::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
        // A box without a border serves as a caption: its text starts at its edge, as a label's does.
        if (!p.border) ::SendMessageW(hwnd_.get(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        ApplyLimit();
        textPending_ = textWaits;
        selectionPending_ = true;
    }

    void OnChanged(ui::Prop what) override {
        if (!hwnd_) return;
        switch (what) {
        case ui::Prop::Selection:
            selectionPending_ = true;
            Schedule();
            break;
        case ui::Prop::Text:
            textPending_ = true;
            selectionPending_ = true;
            Schedule();
            break;
        case ui::Prop::MaxLength: ApplyLimit(); break;
        case ui::Prop::Locked:
            ::SendMessageW(hwnd_.get(), EM_SETREADONLY, control_.Properties().locked ? TRUE : FALSE, 0);
            ::InvalidateRect(hwnd_.get(), nullptr, TRUE);
            FitFont();
            break;
        default: ControlWindow::OnChanged(what); break;
        }
    }

    void OnPosted() override {
        posted_ = false;
        Flush();
    }

    void OnCommand(int code) override {
        auto& box = static_cast<ui::TextBox&>(control_);
        if (code == EN_CHANGE && !echo_) {
            std::wstring copy;
            std::wstring_view text;
            if (control_.Properties().multiLine) {
                text = TextViewText(hwnd_.get());
            } else {
                const int length = ::GetWindowTextLengthW(hwnd_.get());
                copy.assign(static_cast<std::size_t>(length) + 1, L'\0');
                copy.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd_.get(), copy.data(), length + 1)));
                text = copy;
            }
            DWORD start = 0, end = 0;
            ::SendMessageW(hwnd_.get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            box.UserEdited(WideToUtf8(text), Utf8Bytes(text, static_cast<int>(end)));
        } else if (code == EN_SETFOCUS) {
            focused_ = true;
            Flush();
            box.RaiseGotFocus();
        } else if (code == EN_KILLFOCUS) {
            focused_ = false;
        }
    }

    std::wstring WindowText() const override {
        return createdEmpty_ ? std::wstring() : Utf8ToWide(control_.Properties().text);
    }

    HBRUSH OnColor(HDC dc) override {
        const ui::Props& p = control_.Properties();
        const DrawnColors drawn =
            ResolveColors(p.foreColor, p.backColor, Surface::Box, form_.EnabledInModel(control_), HighContrastOn());
        const COLORREF back = ColorOf(drawn.back, COLOR_WINDOW);
        ::SetTextColor(dc, ColorOf(drawn.text, COLOR_WINDOWTEXT));
        ::SetBkColor(dc, back);
        return form_.backend().Brush(back);
    }

protected:
    // A read-only box shows the program's text, which must fit; what the user types scrolls.
    SIZE TextRoom() const override {
        if (!control_.Properties().locked || control_.Properties().multiLine) return SIZE{0, 0};
        RECT r{};
        ::SendMessageW(hwnd_.get(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        RECT client{};
        ::GetClientRect(hwnd_.get(), &client);
        // The caret's column past the last letter.
        return SIZE{std::max<LONG>(1, r.right - r.left - 1), client.bottom - client.top};
    }
    bool CaptionWithAccessKey() const override { return false; }

private:
    // A locked box without a border serves as a caption and shows the arrow pointer.
    bool IsLabelBox() const { return control_.Properties().locked && !control_.Properties().border; }

    bool Pending() const { return textPending_ || (selectionPending_ && focused_); }

    // A box the user can see is brought up to date after the burst of changes; a hidden one waits.
    void Schedule() {
        if (posted_ || !Pending() || !form_.form().Visible() || !form_.ShownInModel(control_)) return;
        posted_ = true;
        form_.PostSync(id_);
    }

    // The model's text and selection into the window, when they differ from what it shows.
    void Flush() {
        if (flushing_ || !hwnd_ || !Pending()) return;
        flushing_ = true;
        if (textPending_) {
            textPending_ = false;
            echo_ = true;
            if (control_.Properties().multiLine)
                SetTextViewText(hwnd_.get(), Utf8ToUtf16(control_.Properties().text));
            else
                ApplyText();
            echo_ = false;
        }
        if (selectionPending_ && focused_) {
            selectionPending_ = false;
            const ui::Props& p = control_.Properties();
            const int start = Utf16Units(p.text, p.selStart);
            const int end =
                start + Utf16Units(std::string_view(p.text).substr(static_cast<std::size_t>(p.selStart)), p.selLength);
            ::SendMessageW(hwnd_.get(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
        }
        flushing_ = false;
    }

    void ApplyLimit() {
        const int n = control_.Properties().maxLength;
        ::SendMessageW(hwnd_.get(), EM_SETLIMITTEXT, n > 0 ? static_cast<WPARAM>(n) : 0, 0);
    }

    static LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
        auto* self = reinterpret_cast<TextBoxWindow*>(data);
        // Whatever reaches the window (showing, painting, the focus, keys, a question about its
        // text from here or from another program) finds it showing the model.
        // A change of its place or stacking alone (the form's controls stacked after their
        // creation) does not.
        if (msg != WM_NCDESTROY && msg != WM_DESTROY && msg != WM_WINDOWPOSCHANGING && msg != WM_WINDOWPOSCHANGED &&
            self->Pending()) {
            FormWindow::Hold hold(self->form_);
            self->Flush();
        }
        switch (msg) {
        case WM_CHAR: {
            // KeyPress may discard the character or put another in its place.
            int code = 0;
            FormWindow::Hold hold(self->form_);
            try {
                code = static_cast<ui::TextBox&>(self->control_).RaiseKeyPress(static_cast<int>(wParam));
            } catch (const std::exception&) {
                code = static_cast<int>(wParam);
            }
            if (code == 0 || !::IsWindow(hwnd)) return 0;
            wParam = static_cast<WPARAM>(code);
            break;
        }
        case WM_SETFONT:
            // An edit takes its font's margins with each font; a caption box keeps none.
            if (!self->control_.Properties().border) {
                const LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
                ::SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
                return result;
            }
            break;
        case WM_SETCURSOR:
            if (self->IsLabelBox() && LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                return TRUE;
            }
            break;
        case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, &TextBoxWindow::Subclass, id); break;
        default: break;
        }
        return ::DefSubclassProc(hwnd, msg, wParam, lParam);
    }

    bool echo_ = false;          // our own SetWindowText: not the user's edit
    bool createdEmpty_ = false;  // the window is being made without the model's text
    bool textPending_ = false;
    bool selectionPending_ = false;
    bool posted_ = false;    // a flush is on its way
    bool flushing_ = false;
    bool focused_ = false;   // kept from the focus notices: asking the system costs a round trip
};

}  // namespace

std::unique_ptr<ControlWindow> MakeTextBoxPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<TextBoxWindow>(form, control, id);
}

}  // namespace win32
