// The chart control on the system itself: a small form of the toolkit, made by the Windows layer
// in the driver's own process, shows a month of days and then nothing, at 100 % and at 200 %.
// The pixels of the chart's window say where the bars stand (the highlight colour) and which one
// is marked; the pointer resting on a bar shows its figure in a tooltip; data set again unchanged
// paints nothing, and a change paints the chart alone; Tab passes the chart by.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Driver.h"
#include "platform/win32/toolkit/Win32Backend.h"
#include "platform/win32/Win32Dpi.h"
#include "report/Figures.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace e2e {
namespace {

class ChartRig : public ui::Form {
public:
    ChartRig() : ui::Form("ChartRig") {
        Design().caption = "Chart control";
        Design().left = 600;
        Design().top = 600;
        Design().width = 7440;
        Design().height = 4440;
        Design().clientSize = true;
        Design().border = ui::BorderStyle::Sizable;
        Design().start = ui::StartPosition::Manual;
        Before.Design("&Before", 120, 120, 1200, 360);
        Chart1.Design("No session in this view.", 120, 600, 7200, 3120);
        After.Design("&After", 120, 3900, 1200, 360);
        EndDesign();
    }
    ui::Button Before{*this, "Before"};
    ui::Chart Chart1{*this, "Chart1"};
    ui::Button After{*this, "After"};
};

// Thirty-one days, the last one running: some days without a session, one as long as the axis.
std::vector<ui::ChartBar> Month() {
    std::vector<ui::ChartBar> bars;
    for (int d = 1; d <= 31; ++d) {
        const int seconds = d == 9 ? 0 : d == 20 ? 14400 : d == 21 ? 7200 : (d * 2357) % 13000;
        char label[16];
        std::snprintf(label, sizeof label, "12/%02d/2026", d);
        const std::string tip = std::to_string(seconds / 3600) + " H " + std::to_string(seconds / 60 % 60) + " min. " +
                                std::to_string(seconds % 60) + " s.";
        bars.push_back({label, tip, static_cast<double>(seconds), d == 31, tip});
    }
    return bars;
}

ui::ChartAxis AxisFor(const std::vector<ui::ChartBar>& bars) {
    double highest = 0;
    for (const ui::ChartBar& b : bars) highest = std::max(highest, b.value);
    const report::Axis nice = report::NiceAxis(static_cast<std::int64_t>(highest), 5);
    ui::ChartAxis axis{static_cast<double>(nice.step * nice.steps), {}};
    for (int i = 0; i <= nice.steps; ++i)
        axis.lines.push_back({static_cast<double>(nice.step * i), report::AxisLabel(nice.step * i, nice.step)});
    return axis;
}

// The client area of a window as its own surface holds it, row by row from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<COLORREF> at;  // 0x00BBGGRR
    COLORREF Get(int x, int y) const { return at[static_cast<std::size_t>(y) * width + x]; }
};

Pixels Read(HWND window) {
    Pixels p;
    RECT client{};
    GetClientRect(window, &client);
    p.width = client.right;
    p.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, p.width, p.height, dc, 0, 0, SRCCOPY);
        GdiFlush();
        SelectObject(memory, old);
        const auto* quads = static_cast<const RGBQUAD*>(bits);
        for (int i = 0; i < p.width * p.height; ++i) p.at.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return p;
}

// A bar as its pixels show it: the columns and rows of the highlight colour (or the current
// bar's tint) standing on one base.
struct SeenBar {
    int left = 0, right = 0, top = 0, bottom = 0;
    int solid = 0, tinted = 0;  // its pixels of each colour
    // The current bar reads as a pale one: more of it tint than highlight, whatever its width.
    bool Marked() const { return tinted > solid; }
};

COLORREF Tint() {
    const COLORREF a = GetSysColor(COLOR_HIGHLIGHT), b = GetSysColor(COLOR_WINDOW);
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

std::vector<SeenBar> BarsIn(const Pixels& p) {
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), tint = Tint();
    std::vector<SeenBar> bars;
    bool inside = false;
    for (int x = 0; x < p.width; ++x) {
        int top = -1, bottom = -1, solid = 0, tinted = 0;
        for (int y = 0; y < p.height; ++y) {
            const COLORREF c = p.Get(x, y);
            if (c != highlight && c != tint) continue;
            if (top < 0) top = y;
            bottom = y + 1;
            ++(c == tint ? tinted : solid);
        }
        if (top < 0) {
            inside = false;
            continue;
        }
        if (!inside) bars.push_back({x, x, top, bottom, 0, 0});
        inside = true;
        SeenBar& b = bars.back();
        b.right = x + 1;
        b.top = std::min(b.top, top);
        b.bottom = std::max(b.bottom, bottom);
        b.solid += solid;
        b.tinted += tinted;
    }
    return bars;
}

// Counts the paints of a window into the int its subclass was given.
LRESULT CALLBACK CountPaints(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count) {
    if (msg == WM_PAINT) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

int CountOf(const Pixels& p, COLORREF color) {
    return static_cast<int>(std::count(p.at.begin(), p.at.end(), color));
}

class ChartControl : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = std::make_unique<win32::Win32Backend>(GetModuleHandleW(nullptr));
        ui::SetBackend(backend_.get());
    }
    void TearDown() override {
        rig_.UnloadForm();
        ui::SetBackend(nullptr);
        backend_.reset();
    }

    // Handles the thread's messages as the program's loop does, until `condition` holds.
    bool Pump(const std::function<bool()>& condition, Millis limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (backend_->PreTranslate(msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (condition()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    // Until nothing is queued and nothing waits to be painted.
    bool Settle() {
        return Pump(
            [] {
                MSG msg;
                return !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
            },
            5s);
    }

    HWND Form() const { return reinterpret_cast<HWND>(rig_.hWnd()); }
    HWND Chart() const { return GetDlgItem(Form(), rig_.ControlId(rig_.Chart1)); }

    void ShowAt(int dpi) {
        rig_.Show();
        ASSERT_TRUE(Settle());
        if (dpi != static_cast<int>(win32::WindowDpi(Form()))) {
            RECT suggested = Rect(Form());
            SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        }
        ASSERT_TRUE(Settle());
    }

    void Shot(const std::string& name) {
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Screenshot(name, Form()).empty()) << name;
    }

    std::unique_ptr<win32::Win32Backend> backend_;
    ChartRig rig_;
};

class ChartAtScale : public ChartControl, public ::testing::WithParamInterface<int> {};

// The bars stand where their figures put them, at every scale: one run of the highlight colour
// per day with time, on one base, the day as long as the axis full height and the day of half
// of it half as tall, the running day alone marked; with no bars, the empty text instead.
TEST_P(ChartAtScale, DrawsEachBarItsShareOfTheAxisAndMarksTheCurrentOne) {
    const int dpi = GetParam();
    const std::vector<ui::ChartBar> month = Month();
    rig_.Chart1.SetBars(month);
    rig_.Chart1.SetAxis(AxisFor(month));
    ShowAt(dpi);
    ASSERT_NE(Chart(), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(Chart(), GWL_STYLE) & WS_TABSTOP, 0);

    // Its window takes the place the form gives it at this scale.
    RECT r = Rect(Chart());
    EXPECT_NEAR(r.right - r.left, win32::TwipsToPx(7200, static_cast<UINT>(dpi)), 1);
    EXPECT_NEAR(r.bottom - r.top, win32::TwipsToPx(3120, static_cast<UINT>(dpi)), 1);

    const Pixels p = Read(Chart());
    const std::vector<SeenBar> seen = BarsIn(p);
    ASSERT_EQ(seen.size(), 30u) << "one bar for each day with time";
    const int base = seen[0].bottom;
    for (const SeenBar& b : seen) EXPECT_EQ(b.bottom, base);
    // Day 20 (the 19th seen: day 9 has none) is the axis's top, 4 h; day 21 is 2 h.
    const int full = seen[18].bottom - seen[18].top, half = seen[19].bottom - seen[19].top;
    EXPECT_NEAR(half * 2, full, 2) << "2 h against 4 h";
    for (const SeenBar& b : seen) EXPECT_LE(b.bottom - b.top, full);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_FALSE(seen[i].Marked()) << "bar " << i;
    EXPECT_TRUE(seen.back().Marked()) << "the running day is not marked";
    // Bars and columns of one width, and they scale with the dpi.
    for (const SeenBar& b : seen) EXPECT_NEAR(b.right - b.left, seen[0].right - seen[0].left, 1);
    EXPECT_GE((seen[0].right - seen[0].left) * 96, 8 * dpi) << "bars too narrow for the scale";
    Shot("chart-month-" + std::to_string(dpi));

    // A few bars only: the years of a board.
    std::vector<ui::ChartBar> years{{"2024", "120 H 0 min. 0 s.", 432000, false, "120 H 0 min. 0 s."},
                                    {"2025", "310 H 12 min. 5 s.", 1116725, false, "310 H 12 min. 5 s."},
                                    {"2026", "97 H 3 min. 0 s.", 349380, true, "97 H 3 min. 0 s."}};
    rig_.Chart1.SetBars(years);
    rig_.Chart1.SetAxis(AxisFor(years));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BarsIn(Read(Chart())).size(), 3u);
    Shot("chart-years-" + std::to_string(dpi));

    // Nothing to show: no bar, and the empty text in the window's text colour.
    rig_.Chart1.SetBars({});
    ASSERT_TRUE(Settle());
    const Pixels empty = Read(Chart());
    EXPECT_TRUE(BarsIn(empty).empty());
    EXPECT_GT(CountOf(empty, GetSysColor(COLOR_WINDOWTEXT)), 20) << "no empty text drawn";
    Shot("chart-empty-" + std::to_string(dpi));
}

INSTANTIATE_TEST_SUITE_P(Scales, ChartAtScale, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& info) { return "dpi" + std::to_string(info.param); });

// The tooltip of the bar under the resting pointer: its tip, and the new figure of the running
// period as it changes.
TEST_F(ChartControl, ThePointerRestingOnABarShowsItsFigure) {
    std::vector<ui::ChartBar> bars = Month();
    rig_.Chart1.SetBars(bars);
    rig_.Chart1.SetAxis(AxisFor(bars));
    ShowAt(96);
    const std::vector<SeenBar> seen = BarsIn(Read(Chart()));
    ASSERT_EQ(seen.size(), 30u);

    HWND tip = nullptr;
    wchar_t text[1024] = {};  // as much as the tooltip copies
    auto shows = [&](const std::string& expected) {
        return Pump(
            [&] {
                tip = nullptr;
                for (HWND w = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); w != nullptr;
                     w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr)) {
                    DWORD pid = 0;
                    GetWindowThreadProcessId(w, &pid);
                    if (pid == GetCurrentProcessId() && IsWindowVisible(w)) tip = w;
                }
                if (tip == nullptr) return false;
                TTTOOLINFOW ti{};
                ti.cbSize = sizeof ti;
                text[0] = L'\0';
                ti.lpszText = text;
                return SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != 0 &&
                       Utf8(text) == expected;
            },
            10s);
    };
    auto restOn = [&](const SeenBar& b) {
        POINT at{(b.left + b.right) / 2, b.bottom - 2};
        ClientToScreen(Chart(), &at);
        SetCursorPos(at.x, at.y);
    };

    restOn(seen[18]);  // day 20
    EXPECT_TRUE(shows(bars[19].tip)) << "shown: \"" << Utf8(text) << "\"";
    restOn(seen.back());  // today
    EXPECT_TRUE(shows(bars[30].tip)) << "shown: \"" << Utf8(text) << "\"";
    Shot("chart-tip-96");

    // The running day's figure a second later, while the tip shows.
    bars[30].value += 1;
    bars[30].tip = "9 H 9 min. 9 s.";
    rig_.Chart1.SetBars(bars);
    EXPECT_TRUE(shows("9 H 9 min. 9 s.")) << "shown: \"" << Utf8(text) << "\"";
    SetCursorPos(0, 0);
}

// Painting counted on the windows themselves: the same data again paints nothing; a new figure
// paints the chart and nothing beside it; a new place lays the chart out again.
TEST_F(ChartControl, PaintsOnlyWhenItsDataChangeAndFollowsItsPlace) {
    std::vector<ui::ChartBar> bars = Month();
    const ui::ChartAxis axis = AxisFor(bars);
    rig_.Chart1.SetBars(bars);
    rig_.Chart1.SetAxis(axis);
    ShowAt(96);

    int chartPaints = 0, buttonPaints = 0;
    HWND button = GetDlgItem(Form(), 100);
    ASSERT_TRUE(SetWindowSubclass(Chart(), CountPaints, 7, reinterpret_cast<DWORD_PTR>(&chartPaints)));
    ASSERT_TRUE(SetWindowSubclass(button, CountPaints, 7, reinterpret_cast<DWORD_PTR>(&buttonPaints)));
    chartPaints = buttonPaints = 0;

    rig_.Chart1.SetBars(bars);
    rig_.Chart1.SetAxis(axis);
    rig_.Chart1.SetEmptyText("No session in this view.");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chartPaints, 0) << "the same data painted the chart";

    bars[30].value += 1;
    bars[30].tip = "1 H 0 min. 1 s.";
    rig_.Chart1.SetBars(bars);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chartPaints, 1);
    EXPECT_EQ(buttonPaints, 0) << "a new figure painted beside the chart";

    // Half as wide: the same bars, narrower, and the window where the form puts it.
    const int wide = BarsIn(Read(Chart()))[0].right - BarsIn(Read(Chart()))[0].left;
    rig_.Chart1.Move(120, 600, 3600, 3120);
    ASSERT_TRUE(Settle());
    const RECT r = Rect(Chart());
    EXPECT_NEAR(r.right - r.left, win32::TwipsToPx(3600, win32::WindowDpi(Form())), 1);
    const std::vector<SeenBar> seen = BarsIn(Read(Chart()));
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_LT(seen[0].right - seen[0].left, wide);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_FALSE(seen[i].Marked()) << "bar " << i;
    EXPECT_TRUE(seen.back().Marked()) << "a narrow running day is not marked";
    Shot("chart-narrow-96");
    RemoveWindowSubclass(Chart(), CountPaints, 7);
    RemoveWindowSubclass(button, CountPaints, 7);
}

TEST_F(ChartControl, TabPassesTheChartBy) {
    rig_.Chart1.SetBars(Month());
    ShowAt(96);
    HWND before = GetDlgItem(Form(), 100), after = GetDlgItem(Form(), 102);
    SetForegroundWindow(Form());
    SetFocus(before);
    ASSERT_TRUE(Pump([&] { return GetFocus() == before; }, 5s));
    PostMessageW(before, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(Pump([&] { return GetFocus() == after; }, 5s)) << "Tab went to " << GetDlgCtrlID(GetFocus());
    // A click on the chart leaves the focus where it was.
    RECT r = Rect(Chart());
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(Chart(), &at);
    SendMessageW(Chart(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(Chart(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(Pump([&] { return GetFocus() == after; }, 1s));
}

}  // namespace
}  // namespace e2e
