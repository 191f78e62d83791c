// Every window of the program under a high-contrast scheme, at 100 % and 200 %: the main window
// with the alarm's banner and the traffic's figures, the alarm dialog, Times Work, the HB editor,
// About, the usage report with its chart and the plan's dialog. Each is drawn in the scheme's
// colours alone: no pixel keeps a fixed colour of the designs (the traffic's dark red and dark
// blue, the banner's red, the About box's blue address, the chart's tinted bar), and a screenshot
// of each is kept to look at.
//
// Wine keeps no high-contrast setting, so the contrast probe turns the scheme on inside the
// program, as Windows shows one to a program (fakes/contrast/ContrastProbe.h).
#include "Steps.h"
#include "fakes/contrast/ContrastProbe.h"
#include "platform/win32/os/Win32Regional.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace e2e {
namespace {

using namespace steps;

std::wstring ContrastProbePath() {
    std::string path = QOVIX_CONTRASTPROBE_DLL;
    if (!path.empty() && path.front() == '/') path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return Wide(path);
}

struct Rgb {
    int r, g, b;
    const char* name;
};
// The designs' fixed colours, and the tint the chart mixes for its current bar without a scheme.
constexpr Rgb kFixed[] = {
    {192, 0, 0, "the traffic's dark red"},   {0, 0, 192, "the traffic's dark blue"},
    {255, 0, 0, "the banner's red"},         {0, 0, 255, "the About box's blue"},
    {13, 117, 127, "the chart's tint"},
};

// The pixels of a window's client area that keep a fixed colour, one line per colour found; empty
// when none. Pictures (the icon, which keeps its own colours under any scheme, as Windows keeps
// every icon's) are left out.
std::vector<std::string> FixedColoursIn(HWND window) {
    const std::optional<std::string> pixels = WindowPixels(window);
    if (!pixels) return {"no pixels: " + LastError()};
    const RECT r = Rect(window);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return {"no area"};
    const std::size_t stride = pixels->size() / static_cast<std::size_t>(height);
    RECT client{};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    std::vector<RECT> pictures;
    for (HWND child : Children(window))
        if (ClassName(child) == "Static" && (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW)
            pictures.push_back(Rect(child));
    std::map<std::string, int> found;
    for (int sy = client.top; sy < client.bottom; ++sy) {
        for (int sx = client.left; sx < client.right; ++sx) {
            const POINT p{sx, sy};
            if (std::any_of(pictures.begin(), pictures.end(), [&](const RECT& pic) { return ::PtInRect(&pic, p); }))
                continue;
            const int x = sx - r.left, y = height - 1 - (sy - r.top);  // the rows go bottom-up
            if (x < 0 || y < 0 || x >= width || static_cast<std::size_t>(x) * 3 + 2 >= stride) continue;
            const std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
            const int b = static_cast<unsigned char>((*pixels)[at]), g = static_cast<unsigned char>((*pixels)[at + 1]),
                      red = static_cast<unsigned char>((*pixels)[at + 2]);
            for (const Rgb& c : kFixed)
                if (c.r == red && c.g == g && c.b == b) ++found[c.name];
        }
    }
    std::vector<std::string> faults;
    for (const auto& [name, count] : found) faults.push_back(std::to_string(count) + " pixels of " + name);
    return faults;
}

class HighContrast : public ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(SetDisplayDpi(GetParam())) << LastError();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        EXPECT_TRUE(SetDisplayDpi(96)) << LastError();
        ::DeleteFileW(contrastprobe::kAnswerFile);
    }

    // The scheme turned on inside the program started last.
    void TurnOn() {
        ::DeleteFileW(contrastprobe::kAnswerFile);
        ASSERT_EQ(LoadInto(Program(), ContrastProbePath()), "");
        std::optional<std::string> answer;
        ASSERT_TRUE(WaitUntil([&] { return (answer = ReadWholeFile(contrastprobe::kAnswerFile)).has_value(); }, 10s))
            << "the contrast probe did not answer";
        ASSERT_EQ(*answer, "on\n");
    }

    // The check each window gets: a screenshot, and no pixel of a fixed colour.
    void Expect(HWND window, const std::string& name) {
        ASSERT_NE(window, nullptr) << name << ": no window";
        const std::string at = name + "-" + std::to_string(GetParam());
        EXPECT_FALSE(Shot(at, window).empty()) << at << ": no screenshot: " << LastError();
        for (const std::string& fault : FixedColoursIn(window)) ADD_FAILURE() << at << ": " << fault;
    }

    // Opens a window by its menu item, checks it and closes it with Esc.
    void ExpectWindow(HWND main, UINT item, const std::string& caption, const std::string& name) {
        ASSERT_TRUE(PostCommand(main, item));
        HWND form = Program().WaitWindow(caption, 10s);
        ASSERT_NE(form, nullptr) << "no " << name;
        ASSERT_TRUE(Program().WaitIdle(5s));
        Expect(form, name);
        ASSERT_TRUE(PressKey(FocusOf(form), VK_ESCAPE));
        if (!WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s))
            ::PostMessageW(form, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s)) << name << " stayed open";
    }
};

TEST_P(HighContrast, EveryWindowDrawsInTheSchemesColoursOnly) {
    // A session today for the report's chart, the alarm about to ring on a dial-up line.
    const std::vector<std::string> fields = {StampToday(0, 1), StampToday(0, 11), "0 H 10 min. 0 s."};
    std::string hb;
    for (const std::string& field : fields) hb += (hb.empty() ? "" : kSeparator) + field;
    ASSERT_TRUE(WriteSetting(setting::kHbText, hb));
    ASSERT_TRUE(WriteSetting(setting::kAlarmHours, "0"));
    ASSERT_TRUE(WriteSetting(setting::kAlarmMinutes, "0"));
    ASSERT_TRUE(WriteSetting(setting::kAlarmSeconds, "2"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    TurnOn();
    ASSERT_TRUE(SetLine(DialUp(3000, 100, 200, 28800))) << LastError();
    HWND banner = FindChildById(main, form1::Label16);
    ASSERT_TRUE(WaitUntil([&] { return banner != nullptr && Visible(banner); }, 10s)) << "the alarm did not ring";
    ASSERT_TRUE(Program().WaitIdle(5s));
    Expect(main, "main");

    ExpectWindow(main, menu::createAlarm, "Alarm Options", "alarm");
    ExpectWindow(main, menu::timeswork, kTimesWorkCaption, "times-work");
    ExpectWindow(main, menu::openText, "HB", "hb-editor");
    ExpectWindow(main, menu::About, "About Vexlon Quorvel", "about");
    ExpectWindow(main, menu::usageReport, "Usage Report", "report");
    ExpectWindow(main, menu::plan, "Plan", "plan");

    // The language switched under the scheme: the new texts in the scheme's colours too.
    ASSERT_TRUE(PostCommand(main, menu::French));
    const std::string online = "Vous êtes connecté à Internet";
    ASSERT_EQ(WaitText(main, form1::Label4, online), online);
    ASSERT_TRUE(Program().WaitIdle(5s));
    Expect(main, "main-fr");
    ExpectWindow(main, menu::createAlarm, "Options de l'alarme", "alarm-fr");
    ExpectWindow(main, menu::usageReport, "Rapport d'utilisation", "report-fr");
}

INSTANTIATE_TEST_SUITE_P(AtTwoScales, HighContrast, ::testing::Values(96, 192),
                         [](const ::testing::TestParamInfo<int>& info) { return "dpi" + std::to_string(info.param); });

}  // namespace
}  // namespace e2e
