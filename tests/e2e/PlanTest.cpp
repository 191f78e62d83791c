// The plan on the real program: its dialog from the Options menu in both languages, a refused
// value named in a message with nothing stored, the stored plan shown again after a restart, and
// the usage report's cost column over a seeded board.
#include "Steps.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/os/Win32Regional.h"

namespace e2e {
namespace {

using namespace steps;
namespace plan = ids::plan;

constexpr char kFrench[] = "1";
constexpr char kQuitQuestion[] = "Are you sure you want to quit Quorvel?";

// The last day of this month in the user's short date: the period's last day from the 1st.
std::string LastDayOfThisMonth() {
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    const int year = today.wYear, month = today.wMonth;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month == 2 && leap ? 29 : kDays[month - 1];
    return win32::Win32Regional().FormatDate({year, month, last}, core::DateForm::Short);
}

bool TodayIsTheFirst() {
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    return today.wDay == 1;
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

// The dialog is modal: owned by the main window, which takes no input while it is open, and
// which takes input and the activation again however the dialog closes.
TEST_F(PlanDialog, TheMainWindowTakesNoInputWhileTheDialogIsOpen) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    struct Close {
        const char* name;
        std::function<bool(HWND form)> act;
    };
    const Close closes[] = {
        {"OK", [](HWND form) { return PostClick(FindChildById(form, plan::cmdOK)); }},
        {"Cancel", [](HWND form) { return PostClick(FindChildById(form, plan::cmdCancel)); }},
        {"Esc", [](HWND form) { return PressKey(FocusOf(form), VK_ESCAPE); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.name);
        ASSERT_TRUE(PostCommand(main, menu::plan));
        HWND form = Program().WaitWindow("Plan", 5s);
        ASSERT_NE(form, nullptr) << "no plan dialog";
        EXPECT_EQ(GetWindow(form, GW_OWNER), main);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(main); }, 5s)) << "the main window takes input";
        ASSERT_TRUE(close.act(form));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s)) << "the dialog stayed";
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, 5s)) << "the main window stayed disabled";
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5s)) << "the main window is not active";
    }
}

// The icon's menu still answers with the dialog open, and its Exit ends the program.
TEST_F(PlanDialog, TheTrayMenusExitQuitsWithTheDialogOpen) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil(TrayIconShown, 5s)) << "no icon in the notification area";
    ASSERT_TRUE(PostCommand(main, menu::plan));
    HWND form = Program().WaitWindow("Plan", 5s);
    ASSERT_NE(form, nullptr) << "no plan dialog";
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(main); }, 5s));

    PointAtTray();
    ASSERT_TRUE(PostTrayCallback(main, InstanceOf(main), kTrayRightButtonDown));
    HWND popup = WaitPopupMenu(Program(), 5s);
    ASSERT_NE(popup, nullptr) << "no pop-up menu over the disabled main window";
    // Open, then Exit past the separator.
    ASSERT_TRUE(PressKey(popup, VK_DOWN));
    ASSERT_TRUE(PressKey(popup, VK_DOWN));
    ASSERT_TRUE(PressKey(popup, VK_RETURN));
    HWND question = Program().WaitMessageBox("Quorvel", 5s);
    ASSERT_NE(question, nullptr) << "Exit did not ask";
    EXPECT_EQ(MessageBoxText(question), kQuitQuestion);
    ASSERT_TRUE(AnswerMessageBox(question, kIdYes));
    EXPECT_TRUE(Program().WaitExit(10s).has_value()) << "the program did not end with the dialog open";
}

// The shell's own texts: the icon's tip with the plan's lines, then, with a dial-up session that
// has passed 80 % of a 10-minute allowance (9 minutes on), the notice once from the icon.
TEST_F(PlanDialog, TheTipShowsThePlanAndTheNoticeComesAt80Percent) {
    ASSERT_TRUE(WriteSetting(setting::kPlanAllowance, "10"));
    ASSERT_TRUE(SetLine(LiveDialUp(9 * 60 * 1000))) << LastError();
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil(TrayIconShown, 5s)) << "no icon in the notification area";
    std::vector<TrayTooltip> tips;
    // Shown: a tip, or a balloon, that starts with `start` and says how much is left (of 10
    // minutes, in the balloon) until the period's last day, as the report names it.
    const std::string lastDay = LastDayOfThisMonth();
    auto shown = [&](bool balloon, const std::string& start) {
        const std::string left = (balloon ? " left of 10 min until " : " left until ") + lastDay;
        tips = TrayTooltips();
        for (const TrayTooltip& t : tips) {
            // From the period's second day, with time left, the tip has its three lines.
            const bool lines = balloon || std::count(t.text.begin(), t.text.end(), '\n') == 3 || TodayIsTheFirst();
            if (t.balloon == balloon && t.text.rfind(start, 0) == 0 && t.text.find(left) != std::string::npos && lines)
                return true;
        }
        return false;
    };
    auto seen = [&] {
        std::string all;
        for (const TrayTooltip& t : tips) all += (t.balloon ? "[balloon] " : "[tip] ") + t.text + "\n";
        return all;
    };
    EXPECT_TRUE(WaitUntil([&] { return shown(false, "Quorvel\n"); }, 15s)) << seen();
    ASSERT_TRUE(WaitUntil([&] { return shown(true, "80 % of the allowance used: "); }, 15s))
        << seen();
    Shot("plan-notice");
    const std::string notice = ReadSetting(setting::kPlanNotice).value_or("none");
    EXPECT_EQ(notice.substr(notice.find(':') + 1), "80") << notice;
}

// The user's number format as the control panel sets it, put back afterwards.
class NumberFormat {
public:
    NumberFormat() : decimal_(Get(LOCALE_SDECIMAL)), thousand_(Get(LOCALE_STHOUSAND)) {}
    ~NumberFormat() {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal_.c_str());
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand_.c_str());
    }
    static bool Use(const wchar_t* decimal, const wchar_t* thousand) {
        return ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal) &&
               ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand);
    }

private:
    static std::wstring Get(LCTYPE type) {
        wchar_t text[16] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16);
        return text;
    }
    std::wstring decimal_, thousand_;
};

// Grouped as French Windows writes numbers (a narrow no-break space, a decimal comma): the
// refusal writes its greatest rate so, and "1 000,5" typed with a plain blank is stored "1000.5".
TEST_F(PlanDialog, TheRateTakesTheRegionsGroupingAndTheRefusalGroupsItsGreatest) {
    const NumberFormat saved;
    ASSERT_TRUE(NumberFormat::Use(L",", L"\u202F"));
    ASSERT_TRUE(WriteSetting(setting::kLanguage, kFrench));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::plan));
    HWND form = Program().WaitWindow("Forfait", 5s);
    ASSERT_NE(form, nullptr) << "no plan dialog";
    ASSERT_TRUE(SetText(FindChildById(form, plan::txtRate), "1\xE2\x80\xAF" "000\xE2\x80\xAF" "000\xE2\x80\xAF" "001"));
    ASSERT_TRUE(PostClick(FindChildById(form, plan::cmdOK)));
    HWND box = Program().WaitMessageBox("Forfait", 5s);
    ASSERT_NE(box, nullptr) << "no refusal";
    EXPECT_EQ(MessageBoxText(box),
              "Le tarif horaire doit être un nombre comme 1,50, au plus 1\xE2\x80\xAF" "000\xE2\x80\xAF" "000\xE2\x80\xAF"
              "000, ou vide pour aucun coût. Rien n'a été enregistré.");
    Shot("grouped-refusal", box);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_FALSE(ReadSetting(setting::kPlanRate));

    ASSERT_TRUE(SetText(FindChildById(form, plan::txtRate), "1 000,5"));
    ASSERT_TRUE(PostClick(FindChildById(form, plan::cmdOK)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s)) << "OK did not close the dialog";
    EXPECT_EQ(ReadSetting(setting::kPlanRate).value_or("none"), "1000.5");
}

// With an allowance alone, from the 15th: the report's month view shows the plan's periods, the
// newest named by its first and last days, and the tip names the same last day.
TEST_F(PlanDialog, WithAnAllowanceTheReportsMonthsAndTheTipNameTheSameLastDay) {
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    int year = today.wYear, month = today.wMonth;
    if (today.wDay < 15 && --month < 1) {
        month = 12;
        --year;
    }
    const core::Date first{year, month, 15};
    const core::Date last = month == 12 ? core::Date{year + 1, 1, 14} : core::Date{year, month + 1, 14};
    const win32::Win32Regional regional;
    const std::string lastDay = regional.FormatDate(last, core::DateForm::Short);
    const std::string name = regional.FormatDate(first, core::DateForm::Short) + " - " + lastDay;

    ASSERT_TRUE(WriteSetting(setting::kPlanAllowance, "600"));
    ASSERT_TRUE(WriteSetting(setting::kPlanFirstDay, "15"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    // Explorer keeps the icons of the programs that earlier tests ended, each with its last tip:
    // the tip looked for is one of them.
    const std::string wanted = "Quorvel\n10 h left until " + lastDay;
    std::string tips;
    EXPECT_TRUE(WaitUntil(
        [&] {
            tips.clear();
            for (const TrayTooltip& t : TrayTooltips()) {
                if (t.balloon) continue;
                if (t.text.rfind(wanted, 0) == 0) return true;
                tips += "[" + t.text + "] ";
            }
            return false;
        },
        15s))
        << tips;

    ASSERT_TRUE(PostCommand(main, menu::usageReport));
    HWND form = Program().WaitWindow("Usage Report", 5s);
    ASSERT_NE(form, nullptr) << "no usage report";
    HWND list = FindChildById(form, ids::report::lvPeriods);
    ASSERT_TRUE(Click(FindChildById(form, ids::report::optMonth)));
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] { return (shown = ListViewText(list, 0, 0).value_or("?")) == name; }, 5s))
        << "the newest month is " << shown << ", not " << name;
    EXPECT_EQ(ListViewCount(list), 12);
    Shot("plan-months", form);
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
    // 0.50 in the currency's own digits (none: 1, half away from zero).
    const win32::Win32Regional regional;
    std::int64_t units = regional.CurrencyDigits() == 0 ? 1 : 5;
    for (int i = 1; i < regional.CurrencyDigits(); ++i) units *= 10;
    const std::string cost = regional.FormatCurrency({units, regional.CurrencyDigits()}, "EUR");
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] { return (shown = ListViewText(list, 0, 3).value_or("?")) == cost; }, 5s))
        << "today's cost is " << shown << ", not " << cost;
    const std::string total = TextOf(form, ids::report::lblTotal).value_or("?");
    EXPECT_NE(total.find("Cost: " + cost), std::string::npos) << total;
    ExpectFits(form, "cost");
}

}  // namespace
}  // namespace e2e
