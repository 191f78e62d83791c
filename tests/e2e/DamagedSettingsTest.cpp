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

constexpr char kApp[] = "Doruruve Reda Ridevuzive";

struct Key {
    const char* app;
    const char* section;
    const char* key;
    bool text;  // a text rather than a number: also tried with several megabytes
};

// Every key the program reads, with the clean value each test starts from.
const std::pair<Key, const char*> kClean[] = {
    {{"Quorvel", "Top", "1", false}, "1200"},
    {{"Quorvel", "Left", "2", false}, "1500"},
    {{"Quorvel", "Alarm", "Label18", false}, "999"},
    {{"Quorvel", "Alarm", "Label19", false}, "999"},
    {{"Quorvel", "Alarm", "Label20", false}, "999"},
    {{"Quorvel", "lbl", "1", false}, "1"},
    {{kApp, "Language", "1", false}, "2"},
    {{kApp, "Time", "3", false}, "1"},
    {{kApp, "Time", "2", false}, "2"},
    {{kApp, "Time", "1", false}, "39"},
    {{kApp, "lvText", "1", true}, "A // B // 0 H 5 min. 0 s."},
    {{"Zivizozi Rude Vedirudav", "endisHB", "1", true}, "Disable History Board"},
    {{"Zadadura Vadiroruvi Dide", "HB", "1", true}, "Show History Board >>"},
    {{kApp, "Session", "Begin", true}, ""},
    {{kApp, "Session", "End", true}, ""},
    {{kApp, "Session", "Duration", true}, ""},
    {{kApp, "Session", "Handle", false}, ""},
    {{kApp, "Session", "Since", false}, ""},
    {{kApp, "Session", "BaseHours", false}, ""},
    {{kApp, "Session", "BaseMinutes", false}, ""},
    {{kApp, "Session", "BaseSeconds", false}, ""},
    // Read when the alarm dialog loads: these rows open it.
    {{"Quorvel", "CreateAlarm", "Option1", true}, "False"},
    {{"Quorvel", "CreateAlarm", "Option2", true}, "True"},
    {{"Quorvel", "CreateAlarm", "Hours", true}, "10"},
    {{"Quorvel", "CreateAlarm", "Minutes", true}, "30"},
    {{"Quorvel", "CreateAlarm", "Seconds", true}, "0"},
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
        case Damage::Empty: return WriteSetting(k.app, k.section, k.key, "");
        case Damage::NotANumber: return WriteSetting(k.app, k.section, k.key, "abc");
        case Damage::Negative: return WriteSetting(k.app, k.section, k.key, "-5");
        case Damage::Huge: return WriteSetting(k.app, k.section, k.key, "1E+300");
        case Damage::MegabyteOfDigits: return WriteSetting(k.app, k.section, k.key, std::string(1 << 20, '9'));
        case Damage::Dword: return WriteRawSetting(k.app, k.section, k.key, REG_DWORD, {7, 0, 0, 0});
        case Damage::Binary: return WriteRawSetting(k.app, k.section, k.key, REG_BINARY, {0x31, 0, 0xFF, 0x2F, 0x2F});
        case Damage::Megabytes: {
            std::string text;
            while (text.size() < 3u << 20) text += "13/12/2026 10:00:00 // ";
            return WriteSetting(k.app, k.section, k.key, text);
        }
    }
    return false;
}

// The total after a session of 7 s from the clean 1 H 2 min 39 s, by which total field is damaged:
// a field that is no number counts as 0 (and an empty seconds field as no total at all), the
// absolute value stands on the stored minutes and seconds, a value of another type is no value.
std::string ExpectedTotal(const Key& k, Damage d) {
    const std::string key = k.key;
    if (std::string(k.section) != "Time") return "1:2:46";
    static const std::map<std::pair<std::string, Damage>, std::string> totals = {
        {{"3", Damage::Empty}, "0:2:46"},        {{"3", Damage::NotANumber}, "0:2:46"},
        {{"3", Damage::Negative}, "-5:2:46"},    {{"3", Damage::Huge}, "1E+300:2:46"},
        {{"3", Damage::MegabyteOfDigits}, "0:2:46"}, {{"3", Damage::Dword}, "0:2:46"},
        {{"3", Damage::Binary}, "0:2:46"},
        {{"2", Damage::Empty}, "1:0:46"},        {{"2", Damage::NotANumber}, "1:0:46"},
        {{"2", Damage::Negative}, "1:5:46"},     {{"2", Damage::Huge}, "2:1E+300:46"},
        {{"2", Damage::MegabyteOfDigits}, "1:0:46"}, {{"2", Damage::Dword}, "1:0:46"},
        {{"2", Damage::Binary}, "1:0:46"},
        {{"1", Damage::Empty}, "0:0:7"},         {{"1", Damage::NotANumber}, "1:2:7"},
        {{"1", Damage::Negative}, "1:2:12"},     {{"1", Damage::Huge}, "1:3:1E+300"},
        {{"1", Damage::MegabyteOfDigits}, "1:2:7"}, {{"1", Damage::Dword}, "1:2:7"},
        {{"1", Damage::Binary}, "1:2:7"},
    };
    const auto found = totals.find({key, d});
    return found == totals.end() ? "?" : found->second;
}

bool SameKey(const Key& a, const Key& b) {
    return std::string(a.app) == b.app && std::string(a.section) == b.section && std::string(a.key) == b.key;
}

// What a session rewrites by itself: the total, the HB text, the checkpoint. A stored place is
// written back as the window has it; a negative one puts both at 0.
bool WrittenBySession(const Key& k) {
    const std::string section = k.section;
    return section == "Time" || section == "lvText" || section == "Session";
}

class DamagedSetting : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedSetting, StartsAnswersCountsAndKeepsTheOthers) {
    const Key& damaged = kClean[GetParam()].first;
    std::vector<Damage> damages = {Damage::Empty, Damage::NotANumber, Damage::Negative, Damage::Huge,
                                   Damage::MegabyteOfDigits, Damage::Dword, Damage::Binary};
    if (damaged.text) damages.push_back(Damage::Megabytes);
    for (Damage d : damages) {
        const auto started = std::chrono::steady_clock::now();
        SCOPED_TRACE(std::string(damaged.section) + "/" + damaged.key + " " + Name(d));
        ASSERT_TRUE(WipeSettings());
        ASSERT_TRUE(SetLine(Line{}));
        for (const auto& [k, value] : kClean)
            if (*value != '\0') {
                ASSERT_TRUE(WriteSetting(k.app, k.section, k.key, value));
            }
        ASSERT_TRUE(Apply(damaged, d));

        HWND main = StartQovix();
        ASSERT_NE(main, nullptr);
        const auto up = std::chrono::steady_clock::now();
        DWORD_PTR ignored = 0;
        EXPECT_NE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored), 0)
            << "no answer within 2 s";

        if (std::string(damaged.section) == "CreateAlarm") {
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
            if (SameKey(k, damaged) || WrittenBySession(k)) continue;
            const std::string section = k.section;
            if ((section == "Top" || section == "Left") &&
                (std::string(damaged.section) == "Top" || std::string(damaged.section) == "Left"))
                continue;  // a negative place puts both at 0
            std::string stored = ReadSetting(k.app, k.section, k.key).value_or("<none>");
            // The alarm's target takes as many digits as the total's copies, zeros in front: the
            // same time (and "999" still no alarm) however long the damaged total is.
            if (section == "Alarm" && stored.size() > std::string(value).size() &&
                stored.find_first_not_of('0') == stored.size() - std::string(value).size())
                stored.erase(0, stored.size() - std::string(value).size());
            EXPECT_EQ(stored.size() > 80 ? stored.substr(0, 80) + "..." : stored, value) << section << "/" << k.key;
        }
        const auto checked = std::chrono::steady_clock::now();
        ASSERT_TRUE(Program().Kill());
        started_.clear();
        // The cost of each case, for the table's running time: set-up and start, the checks, the end.
        const auto ms = [](auto span) {
            return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
        };
        std::printf("  %s/%s %s: %lld ms (start %lld, checks %lld, kill %lld)\n", damaged.section, damaged.key,
                    Name(d), ms(std::chrono::steady_clock::now() - started), ms(up - started), ms(checked - up),
                    ms(std::chrono::steady_clock::now() - checked));
        std::fflush(stdout);
    }
}

std::string RowName(const ::testing::TestParamInfo<int>& info) {
    const Key& k = kClean[info.param].first;
    std::string name = std::string(k.section) + "_" + k.key;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

bool InTestCommand(int row) {
    const Key& k = kClean[row].first;
    const std::string section = k.section, key = k.key;
    return section == "Time" || section == "lvText" || (section == "Top") ||
           (section == "Session" && (key == "Handle" || key == "Duration")) ||
           (section == "CreateAlarm" && (key == "Option1" || key == "Hours"));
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
