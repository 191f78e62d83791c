// Label: a static text; an auto-sized one keeps the edge its alignment names and is cut, with an
// ellipsis, where its neighbours leave it no room.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/win32/Win32Dpi.h"
#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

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
        // A new text is painted once the change is placed, not as it is put.
        changing_ = true;
        repaint_ = false;
        Change(what);
        changing_ = false;
        if (repaint_ && InView(hwnd_.get())) PaintNow();
    }

    void Change(ui::Prop what) {
        const ui::Props& p = control_.Properties();
        const bool transparent = p.transparent && hwnd_;
        const RECT before = transparent ? RectInParent(hwnd_.get()) : RECT{};
        const int left = p.left, width = p.width, height = p.height;
        const bool wasCut = cut_;
        if (what == ui::Prop::Text && p.autoSize && hwnd_) {
            // Placing fits the font to the new text first: fitting it here as well measured it twice.
            PutText(WindowText());
            Place();
        } else {
            ControlWindow::OnChanged(what);
        }
        // The neighbours' room depends only on this label's place: a text of the same size leaves
        // them as they are.
        const bool moved = p.left != left || p.width != width || p.height != height || cut_ != wasCut;
        // Moved or resized, the window was invalidated whole and paints with the next paint.
        if (moved) repaint_ = false;
        if (p.autoSize && hwnd_ && (what == ui::Prop::Font || (what == ui::Prop::Text && moved)))
            form_.RefitBeside(control_);
        // A hidden form (in the tray) is painted whole when it is shown again.
        if (transparent && hwnd_ && ::IsWindowVisible(form_.hwnd())) {
            const RECT after = RectInParent(hwnd_.get());
            if (what == ui::Prop::Text && ::EqualRect(&before, &after) && AloneOnFace()) {
                // Nothing but the face below, where it was: it paints that face itself (the clock,
                // each second, without the form repainting below it).
                repaint_ = true;
            } else {
                // It paints no background, so the old text goes only when the form repaints below
                // it: at the next paint, once for every label that changed in the same tick.
                RECT area{};
                ::UnionRect(&area, &before, &after);
                ::RedrawWindow(form_.hwnd(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
        }
    }

    void OnCommand(int code) override {
        if (code == STN_CLICKED) static_cast<ui::Label&>(control_).RaiseClick();
    }

    HBRUSH OnColor(HDC dc) override {
        const bool transparent = control_.Properties().transparent;
        const HBRUSH brush = FaceColors(form_, control_, dc, transparent);
        return transparent && AloneOnFace() ? form_.BackgroundBrush() : brush;
    }

    int WholeWidth() const override {
        const ui::Props& p = control_.Properties();
        if (!hwnd_ || !p.autoSize || p.wordWrap) return -1;
        std::wstring text = WindowText();
        if (text.empty()) return 0;
        // Asked of every label in a row whenever one of them changes (the seconds, each second):
        // measured again only when its text, font or scale changed. The backend keeps each font
        // it made for its whole life, so a handle names one font.
        const HFONT font = form_.backend().Font(control_.GetFont(), form_.Dpi(), 0);
        const UINT dpi = form_.Dpi();
        if (font == wholeFont_ && dpi == wholeDpi_ && text == wholeText_) return wholeTwips_;
        const HDC dc = form_.backend().MeasuringDc(font);
        RECT calc{0, 0, 0, 0};
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &calc, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
        wholeTwips_ = PxToTwips(calc.right - calc.left + kOverhang, dpi);
        wholeText_ = std::move(text);
        wholeFont_ = font;
        wholeDpi_ = dpi;
        return wholeTwips_;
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
        HDC dc = form_.backend().MeasuringDc(CurrentFont());
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc, &tm);
        std::wstring text = WindowText();
        RECT calc{0, 0, p.wordWrap ? r.right - r.left : 0, 0};
        const UINT flags = DT_CALCRECT | DT_EXPANDTABS | (p.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
        if (!text.empty()) ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &calc, flags);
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
                    dc = form_.backend().MeasuringDc(CurrentFont());
                    ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
                    ::GetTextMetricsW(dc, &tm);
                }
                SIZE dots{};
                ::GetTextExtentPoint32W(dc, kEllipsis, 1, &dots);
                int fit = 0;
                SIZE used{};
                ::GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()),
                                        std::max<int>(0, room - kOverhang - dots.cx), &fit, nullptr, &used);
                text.resize(static_cast<std::size_t>(std::clamp(fit, 0, static_cast<int>(text.size()))));
                text += kEllipsis;
                calc = RECT{0, 0, 0, 0};
                ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &calc, flags);
                cut_ = true;
            }
        }
        if (cut_ || wasCut) PutText(text);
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
        // A text of the same size (the clock, each second) leaves the window where it is.
        const RECT now = RectInParent(hwnd_.get());
        if (::EqualRect(&now, &r)) return;
        ::SetWindowPos(hwnd_.get(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    // A static paints at once when its text is set: even where nothing of it shows (a field
    // beyond the visible width, set each second), and before the label has its new size, so that
    // it paints again once moved. The window keeps the text, and the label paints once, where it
    // then is: at once when the change leaves it in place (OnChanged), else with the next paint.
    // A transparent label's area is repainted by OnChanged. One out of view (wholly outside the
    // form's client area, or the form in the tray) is not painted at all: what comes into view is
    // painted then.
    void PutText(const std::wstring& text) override {
        ::DefWindowProcW(hwnd_.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (control_.Properties().transparent) return;
        if (changing_)
            repaint_ = true;
        else if (InView(hwnd_.get()))
            ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
    }

private:
    // Paints now what the static's next paint would, into a DC of its own, as the static itself
    // does when its text is set: the clock, each second, costs no invalidation, paint message or
    // BeginPaint. What covers the label (a window above, a part out of the form) is outside the
    // DC's visible region, as it is outside a paint's.
    void PaintNow() {
        unique_window_dc dc(hwnd_.get());
        if (dc) ::SendMessageW(hwnd_.get(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    }

    // A transparent label on the form's face that no other shown control reaches into (a line,
    // another label, a frame it lies in) shows only the face through it, so painting the face's
    // brush below its text gives the same pixels as letting the form paint below it.
    bool AloneOnFace() const {
        if (!hwnd_ || control_.Container() != nullptr) return false;
        const RECT mine = RectInParent(hwnd_.get());
        for (const ui::Control* other : form_.form().Controls()) {
            if (other == &control_ || !form_.ShownInModel(*other)) continue;
            RECT r{};
            switch (other->GetKind()) {
            case ui::Kind::Menu:
            case ui::Kind::Timer: continue;
            case ui::Kind::Line: {
                // Its ends, widened by its pen on every side.
                if (other->Container() != nullptr) return false;
                const ui::Props& l = other->Properties();
                const int pen = std::max(1, l.borderWidth);
                r = RECT{form_.Px(std::min(l.x1, l.x2)) - pen, form_.Px(std::min(l.y1, l.y2)) - pen,
                         form_.Px(std::max(l.x1, l.x2)) + pen + 1, form_.Px(std::max(l.y1, l.y2)) + pen + 1};
                break;
            }
            default: r = form_.PixelRect(*other); break;
            }
            RECT both{};
            if (::IntersectRect(&both, &mine, &r)) return false;
        }
        return true;
    }

    static LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
        switch (msg) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS: ::InvalidateRect(hwnd, nullptr, TRUE); break;
        case WM_PAINT:
        case WM_PRINTCLIENT: {
            const LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
            if (::GetFocus() == hwnd) {
                RECT r{};
                ::GetClientRect(hwnd, &r);
                ::InflateRect(&r, -1, -1);
                if (msg == WM_PRINTCLIENT) {
                    ::DrawFocusRect(reinterpret_cast<HDC>(wParam), &r);
                } else {
                    unique_window_dc dc(hwnd);
                    ::DrawFocusRect(dc.get(), &r);
                }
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
    bool changing_ = false;  // within OnChanged: a text put is painted at its end
    bool repaint_ = false;   // a text was put during this change and is still to be painted
    // The last whole width measured, and what it was measured for.
    mutable std::wstring wholeText_;
    mutable HFONT wholeFont_ = nullptr;
    mutable UINT wholeDpi_ = 0;
    mutable int wholeTwips_ = 0;
};

}  // namespace

std::unique_ptr<ControlWindow> MakeLabelPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<LabelWindow>(form, control, id);
}

}  // namespace win32
