// The peers of the controls: each mirrors its model control into a child window of the form and
// reports what the user does back to the model.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/toolkit/TextView.h"
#include "platform/win32/toolkit/Win32Form.h"
#include "platform/win32/toolkit/Utf16Positions.h"

namespace win32 {

COLORREF ColorOf(ui::Color color, int fallback) {
    if (color == ui::kDefaultColor) return ::GetSysColor(fallback);
    if ((color & 0xFF000000u) == 0xFF000000u) return ::GetSysColor(static_cast<int>(color & 0xFFu));
    return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

// ---- common ----

HWND ControlWindow::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (form_.ShownInModel(control_)) style |= WS_VISIBLE;
    if (!form_.EnabledInModel(control_)) style |= WS_DISABLED;
    const RECT r = form_.PixelRect(control_);
    hwnd_.reset(::CreateWindowExW(exStyle, className, WindowText().c_str(), style, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, form_.hwnd(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), form_.backend().Instance(),
                                  nullptr));
    if (hwnd_) ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
    return hwnd_.get();
}

HFONT ControlWindow::CurrentFont() const { return form_.backend().Font(control_.GetFont(), form_.Dpi(), smaller_); }

namespace {
// Each window of ours is subclassed once, by its own peer: one id serves them all.
constexpr UINT_PTR kSubclassId = 1;
}  // namespace

namespace {
constexpr int kSmallestFontShare = 70;  // percent of the font's own height
}

void ControlWindow::FitFont() {
    if (!hwnd_) return;
    const int before = smaller_;
    smaller_ = 0;
    const SIZE room = form_.ShownInModel(control_) ? TextRoom() : SIZE{0, 0};
    if (room.cx > 0 && !control_.Properties().text.empty()) {
        const std::wstring text = WindowText();
        const int full = Win32Backend::FontPixels(control_.GetFont(), form_.Dpi());
        const int least = std::max(1, full * kSmallestFontShare / 100);
        const UINT flags = DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | (CaptionWithAccessKey() ? 0 : DT_NOPREFIX);
        unique_window_dc dc(hwnd_.get());
        for (int s = 0; full - s >= least; ++s) {
            scoped_select_object font(dc.get(), form_.backend().Font(control_.GetFont(), form_.Dpi(), s));
            TEXTMETRICW tm{};
            ::GetTextMetricsW(dc.get(), &tm);
            RECT calc{0, 0, 0, 0};
            ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &calc, flags);
            smaller_ = s;
            if (calc.right - calc.left <= room.cx && tm.tmHeight <= room.cy) break;
        }
    }
    if (smaller_ != before) ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
}

void ControlWindow::Changed(ui::Prop what) {
    FormWindow::Hold hold(form_);
    OnChanged(what);
}

void ControlWindow::OnChanged(ui::Prop what) {
    if (!hwnd_) return;
    switch (what) {
    case ui::Prop::Place: Place(); break;
    case ui::Prop::Visible: ApplyVisible(); break;
    case ui::Prop::Enabled: ApplyEnabled(); break;
    case ui::Prop::Font:
        ApplyFont();
        Place();  // an auto-sized control follows its font
        break;
    case ui::Prop::ForeColor:
    case ui::Prop::BackColor: ::InvalidateRect(hwnd_.get(), nullptr, TRUE); break;
    case ui::Prop::Text: ApplyText(); break;
    case ui::Prop::Focus: form_.FocusChanged(hwnd_.get()); break;
    default: break;
    }
}

void ControlWindow::Layout() {
    if (!hwnd_) return;
    ApplyFont();
    Place();
    ApplyVisible();
    ApplyEnabled();
}

void ControlWindow::Place() {
    const RECT r = form_.PixelRect(control_);
    ::SetWindowPos(hwnd_.get(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    FitFont();
}

void ControlWindow::ApplyVisible() {
    if (!hwnd_) return;
    const bool shown = form_.ShownInModel(control_);
    if (shown) FitFont();  // hidden controls are not fitted: a hidden field may hold a long text
    // A control that goes while it has the focus hands it on, as Tab would; else the focus
    // would fall to the form and the keyboard start again from its first control.
    if (!shown && ::GetFocus() == hwnd_.get()) form_.MoveFocus(false);
    ::ShowWindow(hwnd_.get(), shown ? SW_SHOWNA : SW_HIDE);
}

void ControlWindow::ApplyEnabled() {
    if (hwnd_) ::EnableWindow(hwnd_.get(), form_.EnabledInModel(control_) ? TRUE : FALSE);
}

void ControlWindow::ApplyFont() {
    if (!hwnd_) return;
    FitFont();
    ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
}

void ControlWindow::ApplyText() {
    if (!hwnd_) return;
    ::SetWindowTextW(hwnd_.get(), WindowText().c_str());
    FitFont();
}

std::wstring ControlWindow::WindowText() const { return Utf8ToWide(ui::ShownCaption(control_.Properties().text)); }

namespace {

// Colours for a control drawn on the form's face: labels, option buttons, frames. A transparent
// one paints no background at all: the form (and what lies below it) shows through.
HBRUSH FaceColors(FormWindow& form, const ui::Control& c, HDC dc, bool transparent) {
    const ui::Props& p = c.Properties();
    ::SetTextColor(dc, ColorOf(p.foreColor, COLOR_BTNTEXT));
    if (transparent) {
        ::SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    if (p.backColor == ui::kDefaultColor) {
        ::SetBkMode(dc, TRANSPARENT);
        return form.BackgroundBrush();
    }
    const COLORREF back = ColorOf(p.backColor, COLOR_BTNFACE);
    ::SetBkColor(dc, back);
    return form.backend().Brush(back);
}

// The rectangle of a child window in its parent's client area.
RECT RectInParent(HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Where the system's buttons draw their captions, in pixels at 100 %.
constexpr int kButtonInset = 4;        // a push button's edge and focus rectangle
constexpr int kCheckMarkRoom = 18;     // an option button's mark and the gap after it
constexpr int kFrameCaptionInset = 8;  // a group box's caption from each corner

// ---- Label: a static text ----

class LabelWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override {
        const ui::Props& p = control_.Properties();
        DWORD style = SS_NOTIFY;
        switch (p.align) {
        case ui::Align::Right: style |= SS_RIGHT; break;
        case ui::Align::Center: style |= SS_CENTER; break;
        case ui::Align::Left: style |= (p.autoSize && !p.wordWrap) ? SS_LEFTNOWORDWRAP : SS_LEFT; break;
        }
        if (p.tabStop) style |= WS_TABSTOP;
        // Not clipped from the form, and painted after what lies below it, so it can show through.
        CreateChild(L"STATIC", style, p.transparent ? WS_EX_TRANSPARENT : 0);
        // A static draws no focus: a label that Tab stops at draws its own.
        if (hwnd_ && p.tabStop)
            ::SetWindowSubclass(hwnd_.get(), &LabelWindow::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
        if (p.autoSize) {
            Place();
            form_.RefitBeside(control_);
        }
    }

    void OnChanged(ui::Prop what) override {
        const bool transparent = control_.Properties().transparent && hwnd_;
        const RECT before = transparent ? RectInParent(hwnd_.get()) : RECT{};
        ControlWindow::OnChanged(what);
        if (what == ui::Prop::Text && control_.Properties().autoSize) Place();
        if ((what == ui::Prop::Text || what == ui::Prop::Font) && control_.Properties().autoSize && hwnd_)
            form_.RefitBeside(control_);
        if (transparent && hwnd_) {
            // It paints no background, so the old text goes only when the form repaints below it.
            RECT area{};
            const RECT after = RectInParent(hwnd_.get());
            ::UnionRect(&area, &before, &after);
            ::RedrawWindow(form_.hwnd(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }

    void OnCommand(int code) override {
        if (code == STN_CLICKED) static_cast<ui::Label&>(control_).RaiseClick();
    }

    HBRUSH OnColor(HDC dc) override { return FaceColors(form_, control_, dc, control_.Properties().transparent); }

    int WholeWidth() const override {
        const ui::Props& p = control_.Properties();
        if (!hwnd_ || !p.autoSize || p.wordWrap) return -1;
        const std::wstring text = WindowText();
        if (text.empty()) return 0;
        unique_window_dc dc(hwnd_.get());
        scoped_select_object font(dc.get(), form_.backend().Font(control_.GetFont(), form_.Dpi(), 0));
        RECT calc{0, 0, 0, 0};
        ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &calc,
                    DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
        return PxToTwips(calc.right - calc.left + kOverhang, form_.Dpi());
    }

    bool Cut() const override { return cut_; }

protected:
    SIZE TextRoom() const override {
        const ui::Props& p = control_.Properties();
        if (p.wordWrap) return SIZE{0, 0};
        if (!p.autoSize) {
            const RECT r = form_.PixelRect(control_);
            return SIZE{r.right - r.left, r.bottom - r.top};
        }
        // An auto-sized label may grow as far as its neighbours leave it room.
        int room = 0;
        switch (p.align) {
        case ui::Align::Left: room = form_.RoomBeside(control_, p.left, +1); break;
        case ui::Align::Right: room = form_.RoomBeside(control_, p.left + p.width, -1); break;
        case ui::Align::Center: {
            const int centre = p.left + p.width / 2;
            room = 2 * std::min(form_.RoomBeside(control_, centre, +1), form_.RoomBeside(control_, centre, -1));
            break;
        }
        }
        return SIZE{std::max(1, form_.Px(room)), 1 << 20};
    }

    // An auto-sized label takes the size of its text and keeps the edge its alignment names: a
    // right-aligned figure keeps its right edge, a centred one its centre, any other its left
    // edge. With word wrap it keeps its width and grows downwards.
    void Place() override {
        const ui::Props& p = control_.Properties();
        if (!p.autoSize) {
            ControlWindow::Place();
            return;
        }
        FitFont();
        RECT r = form_.PixelRect(control_);
        unique_window_dc dc(hwnd_.get());
        scoped_select_object font(dc.get(), CurrentFont());
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.get(), &tm);
        std::wstring text = WindowText();
        RECT calc{0, 0, p.wordWrap ? r.right - r.left : 0, 0};
        const UINT flags = DT_CALCRECT | DT_EXPANDTABS | (p.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
        if (!text.empty()) ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &calc, flags);
        const bool wasCut = cut_;
        cut_ = false;
        if (!p.wordWrap && !text.empty()) {
            // Never past the room the neighbours leave: what does not fit, even at the smallest
            // font, is cut, and an ellipsis shows it. The model keeps the whole text.
            const int room = TextRoom().cx;
            if (calc.right - calc.left + kOverhang > room) {
                // Cut anyway: at the label's own font, like its neighbours.
                if (smaller_ != 0) {
                    smaller_ = 0;
                    ::SelectObject(dc.get(), CurrentFont());
                    ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
                    ::GetTextMetricsW(dc.get(), &tm);
                }
                SIZE dots{};
                ::GetTextExtentPoint32W(dc.get(), kEllipsis, 1, &dots);
                int fit = 0;
                SIZE used{};
                ::GetTextExtentExPointW(dc.get(), text.c_str(), static_cast<int>(text.size()),
                                        std::max<int>(0, room - kOverhang - dots.cx), &fit, nullptr, &used);
                text.resize(static_cast<std::size_t>(std::clamp(fit, 0, static_cast<int>(text.size()))));
                text += kEllipsis;
                calc = RECT{0, 0, 0, 0};
                ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &calc, flags);
                cut_ = true;
            }
        }
        if (cut_ || wasCut) ::SetWindowTextW(hwnd_.get(), text.c_str());
        // The static draws a glyph's overhang past what DrawText measures: two pixels of slack
        // keep a last letter from being clipped.
        const int width = p.wordWrap ? r.right - r.left : calc.right - calc.left + (text.empty() ? 0 : kOverhang);
        const int height = std::max<int>(calc.bottom - calc.top, tm.tmHeight);
        // The model learns the size it now has, as it would from the classic toolkit; the edge
        // that stays is kept exactly in twips, so that text changes never make the label creep.
        int widthTwips = PxToTwips(width, form_.Dpi());
        int leftTwips = p.left;
        if (!p.wordWrap && p.align == ui::Align::Right) {
            leftTwips = p.left + p.width - widthTwips;
        } else if (!p.wordWrap && p.align == ui::Align::Center) {
            const int twiceCentre = 2 * p.left + p.width;
            if ((twiceCentre - widthTwips) % 2 != 0) ++widthTwips;
            leftTwips = (twiceCentre - widthTwips) / 2;
        }
        control_.PeerSized(leftTwips, widthTwips, PxToTwips(height, form_.Dpi()));
        r = form_.PixelRect(control_);
        r.right = r.left + width;
        r.bottom = r.top + height;
        ::SetWindowPos(hwnd_.get(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

private:
    static LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
        switch (msg) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS: ::InvalidateRect(hwnd, nullptr, TRUE); break;
        case WM_PAINT: {
            const LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
            if (::GetFocus() == hwnd) {
                RECT r{};
                ::GetClientRect(hwnd, &r);
                ::InflateRect(&r, -1, -1);
                unique_window_dc dc(hwnd);
                ::DrawFocusRect(dc.get(), &r);
            }
            return result;
        }
        case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, &LabelWindow::Subclass, id); break;
        default: break;
        }
        return ::DefSubclassProc(hwnd, msg, wParam, lParam);
    }

    static constexpr int kOverhang = 2;
    static constexpr wchar_t kEllipsis[] = L"\u2026";
    bool cut_ = false;  // the window shows the beginning of the text and an ellipsis
};

// ---- TextBox: an edit control ----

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
        echo_ = true;
        CreateChild(p.multiLine ? kTextViewClass : L"EDIT", style, p.border ? WS_EX_CLIENTEDGE : 0);
        echo_ = false;
        if (!hwnd_) return;
        ::SetWindowSubclass(hwnd_.get(), &TextBoxWindow::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
        // A box without a border serves as a caption: its text starts at its edge, as a label's does.
        if (!p.border) ::SendMessageW(hwnd_.get(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        ApplyLimit();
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

    std::wstring WindowText() const override { return Utf8ToWide(control_.Properties().text); }

    HBRUSH OnColor(HDC dc) override {
        const ui::Props& p = control_.Properties();
        const COLORREF back = ColorOf(p.backColor, COLOR_WINDOW);
        ::SetTextColor(dc, ColorOf(p.foreColor, COLOR_WINDOWTEXT));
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
        if (msg != WM_NCDESTROY && msg != WM_DESTROY && self->Pending()) {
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

    bool echo_ = false;      // our own SetWindowText: not the user's edit
    bool textPending_ = false;
    bool selectionPending_ = false;
    bool posted_ = false;    // a flush is on its way
    bool flushing_ = false;
    bool focused_ = false;   // kept from the focus notices: asking the system costs a round trip
};

// ---- Button ----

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

// ---- OptionButton: a radio button whose group the model keeps ----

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

// ---- Frame: a group box; the controls it holds follow it ----

class FrameWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    // Transparent: the form paints its inside, and the controls over it stay clipped out.
    void Create() override { CreateChild(L"BUTTON", BS_GROUPBOX, WS_EX_TRANSPARENT); }

    void OnChanged(ui::Prop what) override {
        ControlWindow::OnChanged(what);
        switch (what) {
        case ui::Prop::Place: form_.ForEachHeldBy(control_, &FrameWindow::Place); break;
        case ui::Prop::Visible: form_.ForEachHeldBy(control_, &FrameWindow::ApplyVisible); break;
        case ui::Prop::Enabled: form_.ForEachHeldBy(control_, &FrameWindow::ApplyEnabled); break;
        default: break;
        }
    }

    HBRUSH OnColor(HDC dc) override { return FaceColors(form_, control_, dc, false); }

protected:
    // The caption sits on the top line, inset from both corners.
    SIZE TextRoom() const override {
        RECT r{};
        ::GetClientRect(hwnd_.get(), &r);
        return SIZE{r.right - 2 * form_.Scaled(kFrameCaptionInset), r.bottom};
    }
};

// ---- PictureBox: the form's icon ----

class PictureWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override { CreateChild(L"STATIC", SS_OWNERDRAW, 0); }

    void OnDrawItem(const DRAWITEMSTRUCT& item) override {
        const ui::Props& p = control_.Properties();
        const HBRUSH back = p.backColor == ui::kDefaultColor ? form_.BackgroundBrush()
                                                              : form_.backend().Brush(ColorOf(p.backColor, COLOR_BTNFACE));
        ::FillRect(item.hDC, &item.rcItem, back);
        const int size = MetricForDpi(SM_CXICON, form_.Dpi());
        if (form_.BigIcon() != nullptr)
            ::DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, form_.BigIcon(), size, size, 0, nullptr, DI_NORMAL);
    }

    void OnChanged(ui::Prop what) override {
        if (what == ui::Prop::Text) return;  // a picture has no caption
        ControlWindow::OnChanged(what);
    }
};

// ---- Line: painted by the form ----

class LineWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnChanged(ui::Prop) override { form_.InvalidateLines(); }
    void Layout() override { form_.InvalidateLines(); }
};

// ---- Timer: a window timer of the form ----

class TimerWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnChanged(ui::Prop what) override {
        if (what == ui::Prop::Enabled || what == ui::Prop::Interval) Arm();
    }
    void Create() override { Arm(); }
    void Layout() override {}

private:
    void Arm() { form_.TimerChanged(static_cast<ui::Timer&>(control_), id_); }
};

// ---- Menu: an item of the form's menu bar ----

class MenuWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnChanged(ui::Prop what) override { form_.MenuChanged(static_cast<ui::Menu&>(control_), what); }
    void Layout() override {}
};

// ---- ListView: a virtual report view that reads its rows from the model ----

class ListViewWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override {
        const DWORD style = WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
        CreateChild(WC_LISTVIEWW, style, WS_EX_CLIENTEDGE);
        if (!hwnd_) return;
        const DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER;
        ::SendMessageW(hwnd_.get(), LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
        SyncColumns();
        OnPosted();
    }

    void OnChanged(ui::Prop what) override {
        switch (what) {
        case ui::Prop::Columns: SyncColumns(); break;
        case ui::Prop::Items:
            // Rows arrive one by one, a hundred thousand at a start-up rebuild: the window
            // learns the count once per burst.
            if (!syncPosted_) {
                syncPosted_ = true;
                form_.PostSync(id_);
            }
            break;
        case ui::Prop::Text: break;
        default: ControlWindow::OnChanged(what); break;
        }
    }

    void OnPosted() override {
        syncPosted_ = false;
        if (!hwnd_) return;
        const auto& list = static_cast<const ui::ListView&>(control_);
        const auto count = static_cast<WPARAM>(list.ItemCount());
        if (static_cast<WPARAM>(::SendMessageW(hwnd_.get(), LVM_GETITEMCOUNT, 0, 0)) != count)
            ::SendMessageW(hwnd_.get(), LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
        ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
    }

    void Layout() override {
        ControlWindow::Layout();
        widths_.clear();  // widths are pixels of the old DPI
        SyncColumns();
    }

    LRESULT OnNotify(NMHDR* header) override {
        if (header->code != LVN_GETDISPINFOW) return 0;
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        LVITEMW& item = info->item;
        if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return 0;
        const auto& list = static_cast<const ui::ListView&>(control_);
        const int position = item.iItem + 1;
        buffer_.clear();
        if (position >= 1 && position <= list.ItemCount()) {
            const ui::ListView::Item& row = list.GetItem(position);
            if (item.iSubItem == 0)
                buffer_ = Utf8ToWide(row.text);
            else if (static_cast<std::size_t>(item.iSubItem) <= row.subItems.size())
                buffer_ = Utf8ToWide(row.subItems[static_cast<std::size_t>(item.iSubItem - 1)]);
        }
        const std::size_t n = std::min(buffer_.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::wmemcpy(item.pszText, buffer_.data(), n);
        item.pszText[n] = L'\0';
        return 0;
    }

private:
    void SyncColumns() {
        if (!hwnd_) return;
        const auto& list = static_cast<const ui::ListView&>(control_);
        HWND header = reinterpret_cast<HWND>(::SendMessageW(hwnd_.get(), LVM_GETHEADER, 0, 0));
        int existing = header != nullptr ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        for (int i = 1; i <= list.ColumnCount(); ++i) {
            const ui::ListView::Column& column = list.GetColumn(i);
            std::wstring text = Utf8ToWide(column.text);
            LVCOLUMNW lvc{};
            lvc.mask = LVCF_TEXT | LVCF_SUBITEM;
            lvc.pszText = text.data();
            lvc.iSubItem = i - 1;
            // A width is set only when the model changes it, so a column the user widened stays so.
            const std::size_t index = static_cast<std::size_t>(i - 1);
            if (widths_.size() <= index || widths_[index] != column.width) {
                lvc.mask |= LVCF_WIDTH;
                lvc.cx = form_.Px(column.width);
                if (widths_.size() <= index) widths_.resize(index + 1, -1);
                widths_[index] = column.width;
            }
            if (i <= existing) {
                ::SendMessageW(hwnd_.get(), LVM_SETCOLUMNW, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&lvc));
            } else {
                lvc.mask |= LVCF_WIDTH;
                lvc.cx = form_.Px(column.width);
                ::SendMessageW(hwnd_.get(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&lvc));
            }
        }
        // The model never removes columns but after a reload; keep column 0, which cannot go.
        while (existing > std::max(list.ColumnCount(), 1)) {
            ::SendMessageW(hwnd_.get(), LVM_DELETECOLUMN, static_cast<WPARAM>(--existing), 0);
        }
        widths_.resize(static_cast<std::size_t>(list.ColumnCount()));
        ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
    }

    bool syncPosted_ = false;
    std::wstring buffer_;
    std::vector<int> widths_;  // twips last given to each column
};

// ---- MediaControl: commands go to MCI32.OCX; a blank placeholder stands in its place ----

class MediaWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override { CreateChild(L"STATIC", SS_LEFT, 0); }

    void OnChanged(ui::Prop what) override {
        if (what == ui::Prop::Command) {
            auto& media = static_cast<ui::MediaControl&>(control_);
            form_.backend().MediaCommand(media.FileName(), media.Command());
        } else if (what != ui::Prop::Text) {
            ControlWindow::OnChanged(what);
        }
    }
};

}  // namespace

std::unique_ptr<ControlWindow> MakePeer(FormWindow& form, ui::Control& control, int id) {
    switch (control.GetKind()) {
    case ui::Kind::Label: return std::make_unique<LabelWindow>(form, control, id);
    case ui::Kind::TextBox: return std::make_unique<TextBoxWindow>(form, control, id);
    case ui::Kind::Button: return std::make_unique<ButtonWindow>(form, control, id);
    case ui::Kind::OptionButton: return std::make_unique<OptionWindow>(form, control, id);
    case ui::Kind::Frame: return std::make_unique<FrameWindow>(form, control, id);
    case ui::Kind::Line: return std::make_unique<LineWindow>(form, control, id);
    case ui::Kind::PictureBox: return std::make_unique<PictureWindow>(form, control, id);
    case ui::Kind::Timer: return std::make_unique<TimerWindow>(form, control, id);
    case ui::Kind::Menu: return std::make_unique<MenuWindow>(form, control, id);
    case ui::Kind::ListView: return std::make_unique<ListViewWindow>(form, control, id);
    case ui::Kind::MediaControl: return std::make_unique<MediaWindow>(form, control, id);
    case ui::Kind::Chart: return MakeChartPeer(form, control, id);
    }
    return nullptr;
}

}  // namespace win32
