// Every window comes back whole on a screen: a place and size remembered at another scale, or
// beyond the screen's edges, shows fitted into the work area of the nearest monitor. What is
// stored stays as it was until the user moves or sizes the window; then where the user left it
// is stored.
#include "Steps.h"
#include "platform/win32/Win32Dpi.h"

#include <string>

namespace e2e {
namespace {

using namespace steps;
namespace rep = ids::report;

constexpr char kReportCaption[] = "Usage Report";

RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

std::string Shown(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

struct StoredPlace {
    const char *left, *top, *width, *height;
};

void StoreReportPlace(const StoredPlace& p) {
    ASSERT_TRUE(WriteSetting(setting::kReportLeft, p.left));
    ASSERT_TRUE(WriteSetting(setting::kReportTop, p.top));
    ASSERT_TRUE(WriteSetting(setting::kReportWidth, p.width));
    ASSERT_TRUE(WriteSetting(setting::kReportHeight, p.height));
}

void ExpectReportPlaceStored(const StoredPlace& p) {
    EXPECT_EQ(ReadSetting(setting::kReportLeft).value_or("none"), p.left);
    EXPECT_EQ(ReadSetting(setting::kReportTop).value_or("none"), p.top);
    EXPECT_EQ(ReadSetting(setting::kReportWidth).value_or("none"), p.width);
    EXPECT_EQ(ReadSetting(setting::kReportHeight).value_or("none"), p.height);
}

class ScreenPlace : public ProgramTest {
protected:
    void TearDown() override {
        ProgramTest::TearDown();
        EXPECT_TRUE(SetDisplayDpi(96)) << LastError();
    }
    HWND OpenReport(HWND main) {
        if (!PostCommand(main, menu::usageReport)) return nullptr;
        HWND form = Program().WaitWindow(kReportCaption, 10s);
        if (form == nullptr) ADD_FAILURE() << "no report window";
        return form;
    }
    void CloseReport(HWND form) {
        ASSERT_TRUE(Click(FindChildById(form, rep::cmdClose)));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(form) || !Visible(form); }, 5s)) << "the report stayed";
    }
    // The whole window in the work area, and every control inside its client area: Export and
    // Close among them, where the user can reach them.
    void ExpectWhole(HWND form, const std::string& name) {
        const RECT work = WorkAreaOf(form);
        EXPECT_TRUE(Inside(Rect(form), work)) << name << ": the window at " << Shown(Rect(form))
                                              << " is not inside the work area " << Shown(work);
        for (int id : {rep::cmdExport, rep::cmdClose}) {
            HWND button = FindChildById(form, id);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(Visible(button)) << name << ": " << Text(button);
            EXPECT_TRUE(Inside(Rect(button), work)) << name << ": " << Text(button) << " at " << Shown(Rect(button))
                                                    << " is not inside the work area " << Shown(work);
        }
        for (const std::string& outside : ControlsOutsideClient(form)) ADD_FAILURE() << name << ": " << outside;
        ExpectFits(form, name);
    }
};

// Stored at 100 % (x 636, y 286, 640 x 480 pixels), the report opened at 200 % on a 1920 x 1080
// screen asks for 1272, 572 and twice the size: it comes back whole, at the size it remembers,
// moved in by the least. Closed so, the stored place and size are as they were; moved by the
// user, the place where the user left it is stored.
TEST_F(ScreenPlace, TheReportStoredAt100PercentOpensWholeOnTheScreenAt200Percent) {
    ASSERT_TRUE(SetDisplayDpi(192)) << LastError();
    const StoredPlace stored{"9540", "4290", "9600", "7200"};
    StoreReportPlace(stored);
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND form = OpenReport(main);
    ASSERT_NE(form, nullptr);
    ExpectWhole(form, "report-200");
    // The size it remembers, at 200 %.
    RECT client{};
    ASSERT_TRUE(::GetClientRect(form, &client));
    EXPECT_EQ(client.right, win32::TwipsToPx(9600, 192));
    EXPECT_EQ(client.bottom, win32::TwipsToPx(7200, 192));
    const RECT work = WorkAreaOf(form);
    EXPECT_EQ(Rect(form).right, work.right) << "not moved in by the least: " << Shown(Rect(form));
    EXPECT_EQ(Rect(form).bottom, work.bottom) << "not moved in by the least: " << Shown(Rect(form));
    EXPECT_FALSE(Shot("screen").empty()) << LastError();
    CloseReport(form);
    ExpectReportPlaceStored(stored);

    // The user drags it to the top left.
    form = OpenReport(main);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(::SetWindowPos(form, nullptr, 96, 48, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) << LastError();
    ASSERT_TRUE(WaitUntil([&] { return Rect(form).left == 96 && Rect(form).top == 48; }, 5s));
    CloseReport(form);
    ExpectReportPlaceStored({"720", "360", "9600", "7200"});
}

// A size larger than the screen (a smaller monitor than the one it was stored on): the window
// shows cut to the work area with its controls laid out in what shows; the stored size stays.
TEST_F(ScreenPlace, TheReportStoredLargerThanTheScreenOpensCutToTheWorkAreaAndKeepsItsStoredSize) {
    const StoredPlace stored{"3000", "1500", "40000", "30000"};
    StoreReportPlace(stored);
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND form = OpenReport(main);
    ASSERT_NE(form, nullptr);
    ExpectWhole(form, "report-larger");
    EXPECT_EQ(Shown(Rect(form)), Shown(WorkAreaOf(form)));
    HWND list = FindChildByClass(form, "SysListView32");
    ASSERT_NE(list, nullptr);
    EXPECT_GT(Rect(list).bottom - Rect(list).top, 0);
    CloseReport(form);
    ExpectReportPlaceStored(stored);
}

// The main window stored far beyond the screen's right and bottom edges shows in the work area's
// bottom right corner; the stored place stays until the user moves the window.
TEST_F(ScreenPlace, TheMainWindowStoredFarOffTheScreenShowsInItsCornerUntilTheUserMovesIt) {
    ASSERT_TRUE(WriteSetting(setting::kLeft, "60000"));
    ASSERT_TRUE(WriteSetting(setting::kTop, "40000"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const RECT work = WorkAreaOf(main);
    const RECT shown = Rect(main);
    EXPECT_TRUE(Inside(shown, work)) << "the window at " << Shown(shown) << " is not inside " << Shown(work);
    EXPECT_EQ(shown.right, work.right) << Shown(shown);
    EXPECT_EQ(shown.bottom, work.bottom) << Shown(shown);
    EXPECT_FALSE(Shot("screen").empty()) << LastError();
    EXPECT_FALSE(WaitUntil([] { return ReadSetting(setting::kLeft) != "60000" || ReadSetting(setting::kTop) != "40000"; },
                           2s))
        << "the stored place changed to " << ReadSetting(setting::kLeft).value_or("none") << ", "
        << ReadSetting(setting::kTop).value_or("none");

    ASSERT_TRUE(::SetWindowPos(main, nullptr, 150, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) << LastError();
    EXPECT_TRUE(WaitUntil([] { return ReadSetting(setting::kLeft) == "2250" && ReadSetting(setting::kTop) == "1350"; },
                          5s))
        << "Left: " << ReadSetting(setting::kLeft).value_or("none") << ", Top: " << ReadSetting(setting::kTop).value_or("none");
}

}  // namespace
}  // namespace e2e
