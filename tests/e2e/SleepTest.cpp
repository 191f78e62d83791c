// Sleep and wake, as the system tells a program of them: before the sleep the session and the
// total are stored; after the wake the line is probed at once. A connection lost during the sleep
// is recorded with its end from before the sleep; one that survived goes on.
#include "Steps.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace e2e {
namespace {

using namespace steps;
namespace setting = core::setting;

std::string Stored(const core::SettingKey& key) { return ReadSetting(key.app, key.section, key.key).value_or(""); }

bool Power(HWND main, WPARAM event) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(main, WM_POWERBROADCAST, event, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}

class SleepAndWake : public ProgramTest {};

TEST_F(SleepAndWake, AConnectionLostDuringTheSleepEndsAtItsEndBeforeTheSleep) {
    const Line line = LiveDialUp(0);
    ASSERT_TRUE(SetLine(line));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([] { return DurationSeconds(Stored(setting::kSessionDuration)) >= 3; }, 20s))
        << Stored(setting::kSessionDuration);
    const std::string begin = Fields(HbText().value_or(""))[0];

    ASSERT_TRUE(Power(main, PBT_APMSUSPEND));
    // Stored at the notice, and standing still while asleep.
    const std::string end = Stored(setting::kSessionEnd);
    const std::string length = Stored(setting::kSessionDuration);
    const std::int64_t total = ShownTotalSeconds(main);
    EXPECT_EQ(Stored(setting::kTotalSeconds), TextOf(main, form1::Label1).value_or("?"));
    EXPECT_EQ(total, DurationSeconds(length)) << "the total counts the record's length";
    ASSERT_TRUE(SetLine(Line{}));
    // Asleep for three seconds of the clock: long enough for the wake's clock to differ.
    const ULONGLONG asleep = GetTickCount64();
    ASSERT_TRUE(WaitUntil([&] { return GetTickCount64() > asleep + 3000; }, 10s));
    EXPECT_EQ(Fields(HbText().value_or("")).size(), 1u) << "the record ended while asleep";
    ASSERT_TRUE(Power(main, PBT_APMRESUMEAUTOMATIC));

    const std::string closed = WaitHbText([](const std::string& t) { return Fields(t).size() == 3; });
    EXPECT_EQ(closed, begin + kSeparator + end + kSeparator + length);
    EXPECT_EQ(ShownTotalSeconds(main), total);
    const std::string offline = "You are not connected to the Internet";
    EXPECT_EQ(WaitText(main, form1::Label4, offline), offline);
    Shot("woken-off-line", main);
}

TEST_F(SleepAndWake, AConnectionThatSurvivedTheSleepGoesOnCounting) {
    const Line line = LiveDialUp(0);
    ASSERT_TRUE(SetLine(line));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([] { return DurationSeconds(Stored(setting::kSessionDuration)) >= 2; }, 20s));
    const std::string opened = HbText().value_or("");
    ASSERT_TRUE(Power(main, PBT_APMSUSPEND));
    const ULONGLONG asleep = GetTickCount64();
    ASSERT_TRUE(WaitUntil([&] { return GetTickCount64() > asleep + 2000; }, 10s));
    ASSERT_TRUE(Power(main, PBT_APMRESUMESUSPEND));
    ASSERT_TRUE(Power(main, PBT_APMRESUMEAUTOMATIC));
    EXPECT_TRUE(WaitUntil([&] { return std::llabs(ShownTotalSeconds(main) - ReportedSeconds(line)) <= 2 &&
                                       ReportedSeconds(line) >= 6; },
                          20s))
        << Hms(main, form1::Label3, form1::Label2, form1::Label1) << " for " << ReportedSeconds(line) << " s";
    EXPECT_EQ(HbText().value_or(""), opened) << "one record, still open";
}

}  // namespace
}  // namespace e2e
