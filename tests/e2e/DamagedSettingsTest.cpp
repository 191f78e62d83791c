// Every value the program reads, damaged in each way a store can be damaged: empty, not a number,
// negative, huge (1E+300, a megabyte of digits), of another registry type (REG_DWORD,
// REG_BINARY), and for texts several megabytes. The program starts, answers within 2 s, counts a
// session, and leaves every other stored value as it was.
#include "Steps.h"

#include <chrono>
#include <cstdio>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace e2e {
namespace {

using namespace steps;

struct Key {
    core::SettingKey setting;
    bool text;  // a text rather than a number: also tried with several megabytes
};

bool SameSection(const core::SettingKey& a, const core::SettingKey& b) {
    return std::string(a.app) == b.app && std::string(a.section) == b.section;
}
bool IsTotal(const core::SettingKey& k) { return SameSection(k, setting::kTotalHours); }
bool IsPlace(const core::SettingKey& k) { return k == setting::kTop || k == setting::kLeft; }

// Every key the program reads, with the clean value each test starts from.
const std::pair<Key, const char*> kClean[] = {
    {{setting::kTop, false}, "1200"},
    {{setting::kLeft, false}, "1500"},
    {{setting::kAlarmHours, false}, "999"},
    {{setting::kAlarmMinutes, false}, "999"},
    {{setting::kAlarmSeconds, false}, "999"},
    {{setting::kBoardFlag, false}, "1"},
    {{setting::kLanguage, false}, "2"},
    {{setting::kTotalHours, false}, "1"},
    {{setting::kTotalMinutes, false}, "2"},
    {{setting::kTotalSeconds, false}, "39"},
    {{setting::kHbText, true}, "A // B // 0 H 5 min. 0 s."},
    {{setting::kEndisHbCaption, true}, "Disable History Board"},
    {{setting::kBoardButtonCaption, true}, "Show History Board >>"},
    {{setting::kSessionBegin, true}, ""},
    {{setting::kSessionEnd, true}, ""},
    {{setting::kSessionDuration, true}, ""},
    {{setting::kSessionHandle, false}, ""},
    {{setting::kSessionSince, false}, ""},
    {{setting::kSessionBaseHours, false}, ""},
    {{setting::kSessionBaseMinutes, false}, ""},
    {{setting::kSessionBaseSeconds, false}, ""},
    // Read when the alarm dialog loads: these rows open it.
    {{setting::kDialogEnable, true}, "False"},
    {{setting::kDialogDisable, true}, "True"},
    {{setting::kDialogHours, true}, "10"},
    {{setting::kDialogMinutes, true}, "30"},
    {{setting::kDialogSeconds, true}, "0"},
};

constexpr char kAlarmDialog[] = "Alarm Options";

enum class Damage { Empty, NotANumber, Negative, Huge, MegabyteOfDigits, Dword, Binary, Megabytes };

const char* Name(Damage d) {
    switch (d) {
        case Damage::Empty: return "empty";
        case Damage::NotANumber: return "not a number";
        case Damage::Negative: return "negative";
        case Damage::Huge: return "1E+300";
        case Damage::MegabyteOfDigits: return "a megabyte of digits";
        case Damage::Dword: return "REG_DWORD";
        case Damage::Binary: return "REG_BINARY";
        case Damage::Megabytes: return "3 MB of text";
    }
    return "?";
}

bool Apply(const Key& k, Damage d) {
    switch (d) {
        case Damage::Empty: return WriteSetting(k.setting, "");
        case Damage::NotANumber: return WriteSetting(k.setting, "abc");
        case Damage::Negative: return WriteSetting(k.setting, "-5");
        case Damage::Huge: return WriteSetting(k.setting, "1E+300");
        case Damage::MegabyteOfDigits: return WriteSetting(k.setting, std::string(1 << 20, '9'));
        case Damage::Dword: return WriteRawSetting(k.setting, REG_DWORD, {7, 0, 0, 0});
        case Damage::Binary: return WriteRawSetting(k.setting, REG_BINARY, {0x31, 0, 0xFF, 0x2F, 0x2F});
        case Damage::Megabytes: {
            std::string text;
            while (text.size() < 3u << 20) text += "13/12/2026 10:00:00 // ";
            return WriteSetting(k.setting, text);
        }
    }
    return false;
}

// The total after a session of 7 s from the clean 1 H 2 min 39 s, by which total field is damaged:
// a field that is no number counts as 0 (and an empty seconds field as no total at all), the
// absolute value stands on the stored minutes and seconds, a value of another type is no value.
std::string ExpectedTotal(const Key& k, Damage d) {
    if (!IsTotal(k.setting)) return "1:2:46";
    enum Field { kHours, kMinutes, kSeconds };
    const Field field = k.setting == setting::kTotalHours     ? kHours
                        : k.setting == setting::kTotalMinutes ? kMinutes
                                                              : kSeconds;
    static const std::map<std::pair<Field, Damage>, std::string> totals = {
        {{kHours, Damage::Empty}, "0:2:46"},        {{kHours, Damage::NotANumber}, "0:2:46"},
        {{kHours, Damage::Negative}, "-5:2:46"},    {{kHours, Damage::Huge}, "1E+300:2:46"},
        {{kHours, Damage::MegabyteOfDigits}, "0:2:46"}, {{kHours, Damage::Dword}, "0:2:46"},
        {{kHours, Damage::Binary}, "0:2:46"},
        {{kMinutes, Damage::Empty}, "1:0:46"},        {{kMinutes, Damage::NotANumber}, "1:0:46"},
        {{kMinutes, Damage::Negative}, "1:5:46"},     {{kMinutes, Damage::Huge}, "2:1E+300:46"},
        {{kMinutes, Damage::MegabyteOfDigits}, "1:0:46"}, {{kMinutes, Damage::Dword}, "1:0:46"},
        {{kMinutes, Damage::Binary}, "1:0:46"},
        {{kSeconds, Damage::Empty}, "0:0:7"},         {{kSeconds, Damage::NotANumber}, "1:2:7"},
        {{kSeconds, Damage::Negative}, "1:2:12"},     {{kSeconds, Damage::Huge}, "1:3:1E+300"},
        {{kSeconds, Damage::MegabyteOfDigits}, "1:2:7"}, {{kSeconds, Damage::Dword}, "1:2:7"},
        {{kSeconds, Damage::Binary}, "1:2:7"},
    };
    const auto found = totals.find({field, d});
    return found == totals.end() ? "?" : found->second;
}

// What a session rewrites by itself: the total, the HB text, the checkpoint. A stored place is
// written back as the window has it; a negative one puts both at 0.
bool WrittenBySession(const Key& k) {
    return IsTotal(k.setting) || k.setting == setting::kHbText || SameSection(k.setting, setting::kSessionBegin);
}

class DamagedSetting : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedSetting, StartsAnswersCountsAndKeepsTheOthers) {
    const Key& damaged = kClean[GetParam()].first;
    std::vector<Damage> damages = {Damage::Empty, Damage::NotANumber, Damage::Negative, Damage::Huge,
                                   Damage::MegabyteOfDigits, Damage::Dword, Damage::Binary};
    if (damaged.text) damages.push_back(Damage::Megabytes);
    for (Damage d : damages) {
        const auto started = std::chrono::steady_clock::now();
        SCOPED_TRACE(std::string(damaged.setting.section) + "/" + damaged.setting.key + " " + Name(d));
        ASSERT_TRUE(WipeSettings());
        ASSERT_TRUE(SetLine(Line{}));
        for (const auto& [k, value] : kClean)
            if (*value != '\0') {
                ASSERT_TRUE(WriteSetting(k.setting, value));
            }
        ASSERT_TRUE(Apply(damaged, d));

        HWND main = StartQovix();
        ASSERT_NE(main, nullptr);
        const auto up = std::chrono::steady_clock::now();
        DWORD_PTR ignored = 0;
        EXPECT_NE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored), 0)
            << "no answer within 2 s";

        if (SameSection(damaged.setting, setting::kDialogHours)) {
            ASSERT_TRUE(PressCtrlA(main)) << LastError();
            HWND dialog = Program().WaitWindow(kAlarmDialog, 10s);
            ASSERT_NE(dialog, nullptr) << "no alarm dialog";
            EXPECT_NE(SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored), 0)
                << "the dialog gives no answer within 2 s";
        }

        ASSERT_TRUE(SetLine(DialUp(7000, 100, 200, 28800)));
        const std::string expected = ExpectedTotal(damaged, d);
        EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, expected, 10s), expected);
        EXPECT_NE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored), 0)
            << "no answer within 2 s while counting";

        for (const auto& [k, value] : kClean) {
            if (k.setting == damaged.setting || WrittenBySession(k)) continue;
            if (IsPlace(k.setting) && IsPlace(damaged.setting)) continue;  // a negative place puts both at 0
            std::string stored = ReadSetting(k.setting).value_or("<none>");
            // The alarm's target takes as many digits as the total's copies, zeros in front: the
            // same time (and "999" still no alarm) however long the damaged total is.
            if (SameSection(k.setting, setting::kAlarmHours) && stored.size() > std::string(value).size() &&
                stored.find_first_not_of('0') == stored.size() - std::string(value).size())
                stored.erase(0, stored.size() - std::string(value).size());
            EXPECT_EQ(stored.size() > 80 ? stored.substr(0, 80) + "..." : stored, value)
                << k.setting.section << "/" << k.setting.key;
        }
        const auto checked = std::chrono::steady_clock::now();
        ASSERT_TRUE(Program().Kill());
        started_.clear();
        // The cost of each case, for the table's running time: set-up and start, the checks, the end.
        const auto ms = [](auto span) {
            return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
        };
        std::printf("  %s/%s %s: %lld ms (start %lld, checks %lld, kill %lld)\n", damaged.setting.section,
                    damaged.setting.key, Name(d), ms(std::chrono::steady_clock::now() - started), ms(up - started),
                    ms(checked - up), ms(std::chrono::steady_clock::now() - checked));
        std::fflush(stdout);
    }
}

std::string RowName(const ::testing::TestParamInfo<int>& info) {
    const core::SettingKey& k = kClean[info.param].first.setting;
    std::string name = std::string(k.section) + "_" + k.key;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

bool InTestCommand(int row) {
    const core::SettingKey& k = kClean[row].first.setting;
    return IsTotal(k) || k == setting::kHbText || k == setting::kTop || k == setting::kSessionHandle ||
           k == setting::kSessionDuration || k == setting::kDialogEnable || k == setting::kDialogHours;
}

std::vector<int> Rows(bool inTestCommand) {
    std::vector<int> rows;
    for (int row = 0; row < static_cast<int>(std::size(kClean)); ++row)
        if (InTestCommand(row) == inTestCommand) rows.push_back(row);
    return rows;
}

// A case costs 1 to 3 s under Wine on a shared machine (the start of a process, then up to a second
// until the line is read), so the whole table (26 keys, 197 cases) takes 7 to 9 min. The test
// command runs one row of each way a value is read: the total's three numbers and the board, where
// damage once made the program slow; a window place; a number and a text of the checkpoint; an
// option and a box of the alarm dialog. The other keys are read the same ways: run them with
// --gtest_also_run_disabled_tests.
INSTANTIATE_TEST_SUITE_P(OneKeyOfEachReading, DamagedSetting, ::testing::ValuesIn(Rows(true)), RowName);
INSTANTIATE_TEST_SUITE_P(DISABLED_OtherKeysReadTheSameWays, DamagedSetting, ::testing::ValuesIn(Rows(false)),
                         RowName);

}  // namespace
}  // namespace e2e
