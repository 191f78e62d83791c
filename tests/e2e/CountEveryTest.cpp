// Count Every Connection under Wine: on-line through a card (no dial-up statistics), the time on-line
// is counted and recorded with the option on, and nothing with it off; a kill ends the record at
// its last checkpoint and the restart opens a new one.
#include "Steps.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace e2e {
namespace {

using namespace steps;

constexpr std::int64_t kBase = 600;  // the stored total: 0 H 10 min 0 s
const std::string kEarlier = "A // B // 0 H 5 min. 0 s.";

Line ThroughACard() {
    Line line;
    line.online = true;
    return line;
}

class CountEvery : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(WriteSetting(setting::kBoardFlag, "1"));
        ASSERT_TRUE(WriteSetting(setting::kEndisHbCaption, "Disable History Board"));
        ASSERT_TRUE(WriteSetting(setting::kTotalHours, "0"));
        ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "10"));
        ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "0"));
        ASSERT_TRUE(WriteSetting(setting::kHbText, kEarlier));
    }

    // Starts Qovix on-line through a card; answers the main window once the session's beginning
    // is stored, and the moment it was seen.
    HWND StartOnLine(std::chrono::steady_clock::time_point& opened) {
        if (!SetLine(ThroughACard())) {
            ADD_FAILURE() << "cannot set the line: " << LastError();
            return nullptr;
        }
        HWND main = StartQovix();
        if (main == nullptr) return nullptr;
        const std::string text = WaitHbText([](const std::string& t) { return Fields(t).size() % 3 == 1; }, 10s);
        opened = std::chrono::steady_clock::now();
        if (Fields(text).size() % 3 != 1) {
            ADD_FAILURE() << "the session did not start: " << text;
            return nullptr;
        }
        return main;
    }
};

std::int64_t SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - t).count();
}

// On-line for N seconds adds N ± 1 to the total and records one session of that length; off, as
// ever, nothing.
TEST_F(CountEvery, OnLineThroughACardIsCountedOnlyWithTheOptionOn) {
    for (const bool on : {true, false}) {
        ASSERT_TRUE(WriteSetting(setting::kCountEvery, on ? "1" : "0"));
        ASSERT_TRUE(WriteSetting(setting::kHbText, kEarlier));
        ASSERT_TRUE(WriteSetting(setting::kTotalWhole, ""));
        ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "10"));
        ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "0"));
        std::chrono::steady_clock::time_point opened;
        HWND main = StartOnLine(opened);
        ASSERT_NE(main, nullptr);
        // Six seconds on-line: counted, the total shows them; not, the driver's clock tells.
        if (on) {
            EXPECT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= kBase + 6; }, 10s))
                << Hms(main, form1::Label3, form1::Label2, form1::Label1);
        } else {
            ASSERT_TRUE(WaitUntil([&] { return SecondsSince(opened) >= 6; }, 10s));
        }
        Shot(on ? "on" : "off", main);
        ASSERT_TRUE(SetLine(Line{}));
        const std::int64_t online = SecondsSince(opened);
        const auto fields = Fields(WaitHbText([](const std::string& t) { return Fields(t).size() == 6; }));
        ASSERT_EQ(fields.size(), 6u);
        const std::int64_t length = DurationSeconds(fields[5]);
        if (on) {
            // From the moment the beginning was seen stored to the moment the line went off, whole
            // seconds: the session began up to a second before it was seen.
            EXPECT_TRUE(length >= online - 1 && length <= online + 1) << fields[5] << " for " << online << " s on-line";
        } else {
            EXPECT_EQ(fields[5], "0 H 0 min. 0 s.");
        }
        EXPECT_EQ(StoredTotalSeconds(), kBase + length) << "the total counts the record's length once";
        EXPECT_EQ(ShownTotalSeconds(main), kBase + length);
        ASSERT_TRUE(Program().Kill());
        started_.pop_back();
    }
}

// Killed during a counted session and started again on-line: the record ends with its last
// checkpoint, as long as the stored total kept it, a new session opens at the start, and the total
// goes on from what was stored, never back.
TEST_F(CountEvery, AKillEndsTheRecordAtItsLastCheckpointAndTheRestartOpensANewOne) {
    ASSERT_TRUE(WriteSetting(setting::kCountEvery, "1"));
    std::chrono::steady_clock::time_point opened;
    HWND main = StartOnLine(opened);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= kBase + 4; }, 10s));
    ASSERT_TRUE(Program().Kill());
    const std::int64_t stored = StoredTotalSeconds();
    EXPECT_GE(stored, kBase + 4);

    main = StartQovix();
    ASSERT_NE(main, nullptr);
    const std::string text = WaitHbText([](const std::string& t) { return Fields(t).size() == 7; }, 10s);
    const auto fields = Fields(text);
    ASSERT_EQ(fields.size(), 7u) << text;
    // The record has the length the stored total kept, every counted second and no other.
    EXPECT_EQ(kBase + DurationSeconds(fields[5]), stored) << fields[5];
    EXPECT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= stored + 3; }, 10s))
        << Hms(main, form1::Label3, form1::Label2, form1::Label1) << " from " << stored;
    EXPECT_GE(StoredTotalSeconds(), stored);
    Shot("restarted", main);
}

}  // namespace
}  // namespace e2e
