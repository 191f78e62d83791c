// The plan on the real program: its dialog from the Options menu in both languages, a refused
// value named in a message with nothing stored, the stored plan shown again after a restart, and
// the usage report's cost column over a seeded board.
#include "Steps.h"

#include <string>
#include <vector>

#include "platform/win32/os/Win32Regional.h"

namespace e2e {
namespace {

using namespace steps;
namespace plan = ids::plan;

constexpr char kFrench[] = "1";

// The clock's text of today at a time of day, in the user's formats.
std::string StampToday(int hour, int minute) {
    SYSTEMTIME day{};
    ::GetLocalTime(&day);
    day.wHour = static_cast<WORD>(hour);
    day.wMinute = static_cast<WORD>(minute);
    day.wSecond = 0;
    day.wMilliseconds = 0;
    return win32::ClockTextAt(day);
}

using PlanDialog = ProgramTest;

TEST_F(PlanDialog, ARefusedValueIsNamedAndTheStoredPlanIsShownAgainAfterARestart) {
    ASSERT_TRUE(WriteSetting(setting::kLanguage, kFrench));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::plan));
    HWND form = Program().WaitWindow("Forfait", 5s);
    ASSERT_NE(form, nullptr) << "no plan dialog";
    ExpectFits(form, "fr");

    ASSERT_TRUE(SetText(FindChildById(form, plan::txtHours), "40"));
    ASSERT_TRUE(SetText(FindChildById(form, plan::txtFirstDay), "32"));
    ASSERT_TRUE(PostClick(FindChildById(form, plan::cmdOK)));
    HWND box = Program().WaitMessageBox("Forfait", 5s);
    ASSERT_NE(box, nullptr) << "no refusal";
    EXPECT_EQ(MessageBoxText(box).find("Le premier jour de la période doit être un nombre entier de 1 à 31."), 0u)
        << MessageBoxText(box);
    Shot("refusal", box);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(Visible(form));
    EXPECT_FALSE(ReadSetting(setting::kPlanAllowance));

    ASSERT_TRUE(SetText(FindChildById(form, plan::txtFirstDay), "15"));
    ASSERT_TRUE(SetText(FindChildById(form, plan::txtMinutes), "30"));
    ASSERT_TRUE(SetText(FindChildById(form, plan::txtFreeFrom), "22:00"));
    ASSERT_TRUE(SetText(FindChildById(form, plan::txtFreeTo), "08:00"));
    ASSERT_TRUE(Click(FindChildById(form, plan::optRoundUp)));
    ASSERT_TRUE(PostClick(FindChildById(form, plan::cmdOK)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s)) << "OK did not close the dialog";
    EXPECT_EQ(ReadSetting(setting::kPlanAllowance).value_or("none"), "2430");
    EXPECT_EQ(ReadSetting(setting::kPlanFirstDay).value_or("none"), "15");
    EXPECT_EQ(ReadSetting(setting::kPlanRounding).value_or("none"), "1");

    // Another run shows what was stored; in English the captions follow.
    ASSERT_TRUE(Program().Kill());
    started_.clear();
    ASSERT_TRUE(WriteSetting(setting::kLanguage, "2"));
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::plan));
    form = Program().WaitWindow("Plan", 5s);
    ASSERT_NE(form, nullptr) << "no plan dialog after the restart";
    EXPECT_EQ(TextOf(form, plan::txtHours).value_or("?"), "40");
    EXPECT_EQ(TextOf(form, plan::txtMinutes).value_or("?"), "30");
    EXPECT_EQ(TextOf(form, plan::txtFirstDay).value_or("?"), "15");
    EXPECT_EQ(TextOf(form, plan::txtFreeFrom).value_or("?"), "22:00");
    EXPECT_EQ(TextOf(form, plan::txtFreeTo).value_or("?"), "08:00");
    EXPECT_EQ(SendMessageW(FindChildById(form, plan::optRoundUp), BM_GETCHECK, 0, 0), BST_CHECKED);
    ExpectFits(form, "en");
    ASSERT_TRUE(PostClick(FindChildById(form, plan::cmdCancel)));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s));
}

// Two sessions today early in the morning, 15 minutes in all, at 2 an hour: 0.50 in the user's
// currency format with the plan's currency, in the row of today and in the total line.
TEST_F(PlanDialog, WithARateTheUsageReportShowsTheCostOfEachPeriod) {
    const std::vector<std::string> fields = {StampToday(0, 1), StampToday(0, 11), "0 H 10 min. 0 s.",
                                             StampToday(0, 12), StampToday(0, 17), "0 H 5 min. 0 s."};
    std::string hb;
    for (const std::string& field : fields) hb += (hb.empty() ? "" : kSeparator) + field;
    ASSERT_TRUE(WriteSetting(setting::kHbText, hb));
    ASSERT_TRUE(WriteSetting(setting::kPlanRate, "2"));
    ASSERT_TRUE(WriteSetting(setting::kPlanCurrency, "EUR"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::usageReport));
    HWND form = Program().WaitWindow("Usage Report", 5s);
    ASSERT_NE(form, nullptr) << "no usage report";
    HWND list = FindChildById(form, ids::report::lvPeriods);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ListViewColumnCount(list) == 4 && ListViewCount(list) > 0; }, 10s));
    EXPECT_EQ(ListViewColumnTitle(list, 3).value_or("?"), "Cost");
    const std::string cost = win32::Win32Regional().FormatCurrency(0.5, "EUR");
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] { return (shown = ListViewText(list, 0, 3).value_or("?")) == cost; }, 5s))
        << "today's cost is " << shown << ", not " << cost;
    const std::string total = TextOf(form, ids::report::lblTotal).value_or("?");
    EXPECT_NE(total.find("Cost: " + cost), std::string::npos) << total;
    ExpectFits(form, "cost");
}

}  // namespace
}  // namespace e2e
