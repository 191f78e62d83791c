// The chart's peer: a window of its own class that draws the model's bars with the system's
// colours and the form's font at the window's DPI, into a memory bitmap first so that an update
// every second never flickers. A tooltip shows the figure of the bar under the pointer. It takes
// no focus: the list beside it holds the same figures for the keyboard. Accessibility clients
// read it as a chart whose children are its bars (ChartAccessible), and hear of a change once per
// burst of changes. With a high-contrast scheme on it draws in the scheme's colours alone: the
// current bar is hatched instead of tinted.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>
#include <uxtheme.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/toolkit/ChartAccess.h"
#include "platform/win32/toolkit/ChartAccessible.h"
#include "platform/win32/toolkit/ChartLayout.h"
#include "platform/win32/Text.h"
#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

constexpr wchar_t kChartClass[] = L"QovixChart";
constexpr int kTipWidth = 400;  // pixels at 100 %, beyond which a tip wraps

LRESULT CALLBACK ChartProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void RegisterChartClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    if (::GetClassInfoExW(instance, kChartClass, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ChartProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kChartClass;
    ::RegisterClassExW(&wc);
}

RECT AsRect(const ChartRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Halfway between two colours: the current bar's inside, a tint of the others' colour.
COLORREF Mix(COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// LresultFromObject hands the object over through COM: the thread must be in an apartment. One
// for the life of the thread; a thread already in one keeps it.
void JoinApartment() {
    static const bool joined = [] {
        const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
    }();
    (void)joined;
}

DWORD EventOf(ChartEvent e) {
    switch (e) {
    case ChartEvent::Reorder: return EVENT_OBJECT_REORDER;
    case ChartEvent::NameChange: return EVENT_OBJECT_NAMECHANGE;
    case ChartEvent::ValueChange: return EVENT_OBJECT_VALUECHANGE;
    case ChartEvent::None: break;
    }
    return 0;
}

class ChartWindow : public ControlWindow, public ChartAccessSource {
public:
    using ControlWindow::ControlWindow;

    ~ChartWindow() override { LetGoOfAccessible(); }

    void Create() override {
        RegisterChartClass(form_.backend().Instance());
        // No WS_TABSTOP: Tab passes it by.
        CreateChild(kChartClass, 0, WS_EX_CLIENTEDGE);
        if (!hwnd_) return;
        ::SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        CreateTip();
        Redraw();
        announced_ = ReadingOf(Chart());
    }

    // The tip is a window of the chart's too.
    void FollowContrast() override {
        const bool before = classic_;
        ControlWindow::FollowContrast();
        if (tip_ != nullptr && classic_ != before) ::SetWindowTheme(tip_, classic_ ? L" " : nullptr, classic_ ? L" " : nullptr);
    }

    // ChartAccessSource
    HWND Window() const override { return hwnd_.get(); }
    const ui::Chart& Model() const override { return Chart(); }
    RECT BarRect(int i) const override {
        if (i < 0 || static_cast<std::size_t>(i) >= geometry_.bars.size()) return RECT{};
        return AsRect(geometry_.bars[static_cast<std::size_t>(i)]);
    }
    int BarAt(POINT client) const override { return win32::BarAt(geometry_, client.x, client.y); }

    // After a change of font or scale: the tip's font and width follow.
    void Layout() override {
        ControlWindow::Layout();
        if (tip_ != nullptr) {
            ::SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
            ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, form_.Scaled(kTipWidth));
        }
        Redraw();
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
        case WM_ERASEBKGND: return 1;  // the paint covers everything
        case WM_PAINT: OnPaint(); return 0;
        case WM_PRINTCLIENT: Draw(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_SIZE: Redraw(); return 0;
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED: ::InvalidateRect(hwnd_.get(), nullptr, FALSE); return 0;
        case WM_GETOBJECT: return OnGetObject(wParam, lParam);
        case WM_DESTROY:
            LetGoOfAccessible();
            return ::DefWindowProcW(hwnd_.get(), msg, wParam, lParam);
        default: return ::DefWindowProcW(hwnd_.get(), msg, wParam, lParam);
        }
    }

protected:
    void OnChanged(ui::Prop what) override {
        if (!hwnd_) return;
        switch (what) {
        case ui::Prop::Bars:
            Redraw();
            AnnounceLater();
            break;
        case ui::Prop::Axis: Redraw(); break;
        case ui::Prop::EmptyText:
            ::SetWindowTextW(hwnd_.get(), WindowText().c_str());
            if (Chart().Bars().empty()) ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
            AnnounceLater();
            break;
        case ui::Prop::Accessible: AnnounceLater(); break;
        case ui::Prop::Font: Layout(); break;
        case ui::Prop::ForeColor:
        case ui::Prop::BackColor: break;  // the system's colours, always
        default: ControlWindow::OnChanged(what);
        }
    }

    // One event for all that changed since the last one: a view chosen changes the name and every
    // bar in one go, and a client that hears of it reads the chart again once.
    void OnPosted() override {
        announcePosted_ = false;
        if (!hwnd_) return;
        ChartReading now = ReadingOf(Chart());
        const ChartAnnouncement a = WhatToAnnounce(announced_, now);
        announced_ = std::move(now);
        if (a.event != ChartEvent::None) ::NotifyWinEvent(EventOf(a.event), hwnd_.get(), OBJID_CLIENT, a.child);
    }

private:
    const ui::Chart& Chart() const { return static_cast<const ui::Chart&>(control_); }

    void AnnounceLater() {
        if (announcePosted_ || !hwnd_) return;
        announcePosted_ = true;
        form_.PostSync(id_);
    }

    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam) {
        // The object id travels in the low 32 bits.
        if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
            return ::DefWindowProcW(hwnd_.get(), WM_GETOBJECT, wParam, lParam);
        JoinApartment();
        if (accessible_ == nullptr) accessible_ = NewChartAccessible(*this);
        if (accessible_ == nullptr) return ::DefWindowProcW(hwnd_.get(), WM_GETOBJECT, wParam, lParam);
        return ::LresultFromObject(__uuidof(IAccessible), wParam, accessible_);
    }

    // Clients may hold the object after the window is gone: it tells them so from then on.
    void LetGoOfAccessible() {
        if (accessible_ == nullptr) return;
        DisconnectChartAccessible(accessible_);
        accessible_->Release();
        accessible_ = nullptr;
    }

    void CreateTip() {
        static const bool registered = [] {
            INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};  // the tooltip's class
            return ::InitCommonControlsEx(&icc) != FALSE;
        }();
        (void)registered;
        tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_.get(), nullptr,
                                 form_.backend().Instance(), nullptr);
        if (tip_ == nullptr) return;
        ::SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
        ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, form_.Scaled(kTipWidth));
    }

    // Measures the texts in the window's font, lays the chart out, points the tips at the bars'
    // new places and repaints.
    void Redraw() {
        if (!hwnd_) return;
        const ui::Chart& chart = Chart();
        RECT client{};
        ::GetClientRect(hwnd_.get(), &client);
        ChartInput in;
        in.width = client.right;
        in.height = client.bottom;
        in.dpi = static_cast<int>(form_.Dpi());
        in.top = chart.Axis().top;
        labels_.clear();
        lineLabels_.clear();
        {
            unique_window_dc dc(hwnd_.get());
            scoped_select_object font(dc.get(), CurrentFont());
            TEXTMETRICW tm{};
            ::GetTextMetricsW(dc.get(), &tm);
            in.textHeight = tm.tmHeight;
            auto width = [&](const std::wstring& text) {
                SIZE size{};
                if (!text.empty()) ::GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
                return static_cast<int>(size.cx);
            };
            for (const ui::ChartBar& bar : chart.Bars()) {
                labels_.push_back(Utf8ToWide(bar.label));
                in.values.push_back(bar.value);
                in.labelWidths.push_back(width(labels_.back()));
            }
            for (const auto& [value, label] : chart.Axis().lines) {
                lineLabels_.push_back(Utf8ToWide(label));
                in.lineValues.push_back(value);
                in.lineLabelWidths.push_back(width(lineLabels_.back()));
            }
        }
        geometry_ = LayOutChart(in);
        UpdateTips();
        ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
    }

    // One tool per bar over its column; a tip that shows takes its bar's new figure at once.
    void UpdateTips() {
        if (tip_ == nullptr) return;
        const auto& bars = Chart().Bars();
        const int n = static_cast<int>(bars.size());
        for (int i = 0; i < n; ++i) {
            std::wstring text = Utf8ToWide(bars[static_cast<std::size_t>(i)].tip);
            TTTOOLINFOW ti{};
            ti.cbSize = sizeof ti;
            ti.uFlags = TTF_SUBCLASS;
            ti.hwnd = hwnd_.get();
            ti.uId = static_cast<UINT_PTR>(i);
            ti.rect = AsRect(geometry_.slots[static_cast<std::size_t>(i)]);
            ti.lpszText = text.data();
            if (i < tools_) {
                ::SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
                ::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
            } else {
                ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            }
        }
        for (int i = n; i < tools_; ++i) {
            TTTOOLINFOW ti{};
            ti.cbSize = sizeof ti;
            ti.hwnd = hwnd_.get();
            ti.uId = static_cast<UINT_PTR>(i);
            ::SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        }
        tools_ = n;
    }

    void OnPaint() {
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(hwnd_.get(), &ps);
        RECT client{};
        ::GetClientRect(hwnd_.get(), &client);
        const unique_hdc memory(::CreateCompatibleDC(dc));
        const unique_hbitmap bitmap(::CreateCompatibleBitmap(dc, client.right, client.bottom));
        if (memory && bitmap) {
            const scoped_select_object selected(memory.get(), bitmap.get());
            Draw(memory.get());
            ::BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                     ps.rcPaint.bottom - ps.rcPaint.top, memory.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        } else {
            Draw(dc);  // no memory for a buffer: straight onto the screen
        }
        ::EndPaint(hwnd_.get(), &ps);
    }

    void Draw(HDC dc) {
        const ui::Chart& chart = Chart();
        RECT client{};
        ::GetClientRect(hwnd_.get(), &client);
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
        const COLORREF gray = ::GetSysColor(COLOR_GRAYTEXT);
        const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
        ::FillRect(dc, &client, form_.backend().Brush(window));
        const scoped_select_object font(dc, CurrentFont());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, text);

        if (chart.Bars().empty()) {
            DrawEmptyText(dc, client);
            return;
        }
        const ChartRect& plot = geometry_.plot;
        const int thin = form_.Scaled(1);

        // The axis: dotted lines across at its round values, a solid base line, labels on the left.
        {
            const unique_hpen dotted(::CreatePen(PS_DOT, 1, gray));
            const scoped_select_object pen(dc, dotted.get());
            ::SetBkMode(dc, OPAQUE);
            ::SetBkColor(dc, window);
            for (int y : geometry_.lineY) {
                if (y < 0 || y >= plot.bottom) continue;
                ::MoveToEx(dc, plot.left, y, nullptr);
                ::LineTo(dc, plot.right, y);
            }
            ::SetBkMode(dc, TRANSPARENT);
        }
        const RECT base{plot.left, plot.bottom, plot.right, plot.bottom + thin};
        ::FillRect(dc, &base, form_.backend().Brush(gray));
        for (std::size_t i = 0; i < geometry_.lineLabels.size() && i < lineLabels_.size(); ++i) {
            if (geometry_.lineLabels[i].Empty()) continue;
            RECT r = AsRect(geometry_.lineLabels[i]);
            ::DrawTextW(dc, lineLabels_[i].c_str(), static_cast<int>(lineLabels_[i].size()), &r,
                        DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }

        // The bars: the highlight colour, the current one a tint of it inside a frame of it (the tint
        // alone when it is too narrow for both). A high-contrast scheme has no tints: the current
        // bar is hatched in the highlight colour on the window's.
        const auto& bars = chart.Bars();
        const bool highContrast = HighContrastOn();
        const unique_hbrush tint(highContrast ? ::CreateHatchBrush(HS_BDIAGONAL, highlight)
                                              : ::CreateSolidBrush(Mix(highlight, window)));
        ::SetBkMode(dc, OPAQUE);  // a hatch's gaps take the window's colour
        ::SetBkColor(dc, window);
        for (std::size_t i = 0; i < bars.size() && i < geometry_.bars.size(); ++i) {
            const RECT r = AsRect(geometry_.bars[i]);
            if (geometry_.bars[i].Empty()) continue;
            if (!bars[i].current) {
                ::FillRect(dc, &r, form_.backend().Brush(highlight));
                continue;
            }
            ::FillRect(dc, &r, tint.get());
            FrameThick(dc, r, std::min(form_.Scaled(2), static_cast<int>(r.right - r.left) / 5), form_.backend().Brush(highlight));
        }

        ::SetBkMode(dc, TRANSPARENT);

        // The labels that fit under their bars.
        for (std::size_t k = 0; k < geometry_.labelled.size(); ++k) {
            const std::size_t i = static_cast<std::size_t>(geometry_.labelled[k]);
            if (i >= labels_.size()) continue;
            RECT r = AsRect(geometry_.labels[k]);
            ::DrawTextW(dc, labels_[i].c_str(), static_cast<int>(labels_[i].size()), &r,
                        DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
    }

    // A frame `width` pixels thick inside r, no thicker than half of it; none of no width, so that
    // a narrow bar keeps its tint.
    static void FrameThick(HDC dc, const RECT& r, int width, HBRUSH brush) {
        const int w = std::min({width, static_cast<int>((r.right - r.left) / 2), static_cast<int>((r.bottom - r.top) / 2)});
        if (w <= 0) return;
        const RECT sides[] = {{r.left, r.top, r.right, r.top + w},
                              {r.left, r.bottom - w, r.right, r.bottom},
                              {r.left, r.top, r.left + w, r.bottom},
                              {r.right - w, r.top, r.right, r.bottom}};
        for (const RECT& side : sides) ::FillRect(dc, &side, brush);
    }

    // The empty text, wrapped and centred in the chart.
    void DrawEmptyText(HDC dc, const RECT& client) {
        const std::wstring empty = WindowText();
        if (empty.empty()) return;
        const int pad = form_.Scaled(kChartPadding);
        RECT room{client.left + pad, client.top + pad, client.right - pad, client.bottom - pad};
        RECT calc = room;
        const UINT flags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
        ::DrawTextW(dc, empty.c_str(), static_cast<int>(empty.size()), &calc, flags | DT_CALCRECT);
        const int height = calc.bottom - calc.top;
        room.top = std::max(room.top, (client.top + client.bottom - height) / 2);
        room.bottom = room.top + height;
        ::DrawTextW(dc, empty.c_str(), static_cast<int>(empty.size()), &room, flags);
    }

    IAccessible* accessible_ = nullptr;  // made at the first client's question, one reference ours
    ChartReading announced_;             // what clients last heard of
    bool announcePosted_ = false;
    HWND tip_ = nullptr;  // owned by the form's window, and destroyed with it
    int tools_ = 0;       // bars the tip knows
    ChartGeometry geometry_;
    std::vector<std::wstring> labels_, lineLabels_;
};

LRESULT CALLBACK ChartProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* chart = reinterpret_cast<ChartWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (chart == nullptr || msg == WM_NCDESTROY) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    return chart->Handle(msg, wParam, lParam);
}

}  // namespace

std::unique_ptr<ControlWindow> MakeChartPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<ChartWindow>(form, control, id);
}

}  // namespace win32
