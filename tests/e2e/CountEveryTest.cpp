// Count Every Connection under Wine: on-line through a card (no dial-up statistics), the time on-line
// is counted and recorded with the option on, and nothing with it off; a kill ends the record at
// its last checkpoint and the restart opens a new one. A VPN over the card is counted once, across
// a kill too, and one dialled over a LAN is found within a second.
#include "Steps.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

// A VPN dialled now over the card: a dial-up connection whose duration runs from 0.
Line VpnOverTheCard() {
    Line line = LiveDialUp(0, 6);
    line.online = true;
    return line;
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

// Killed at each store write of an hour's carry, counted by the awake time (the total set to
// 0:59:58 before the session), then started off-line or on-line again: the total is what was shown
// within a second, the record has the length that total kept, and an on-line start opens a new one.
TEST_F(CountEvery, AKillAtEachWriteOfAnHoursCarryKeepsTheTotalAndTheRecordTogether) {
    constexpr std::int64_t kCarryBase = 59 * 60 + 58;
    for (int kill = 1; kill <= 4; ++kill) {
        for (const bool online : {false, true}) {
            const std::string name = "killed before write " + std::to_string(kill) + " of the carry, then started " +
                                     (online ? "on-line" : "off-line");
            ASSERT_TRUE(WipeSettings()) << LastError();
            ASSERT_TRUE(WriteSetting(setting::kCountEvery, "1") && WriteSetting(setting::kBoardFlag, "1") &&
                        WriteSetting(setting::kHbText, kEarlier) && WriteSetting(setting::kTotalHours, "0") &&
                        WriteSetting(setting::kTotalMinutes, "59") && WriteSetting(setting::kTotalSeconds, "58"));
            ASSERT_TRUE(SetLine(Line{}));
            ASSERT_NE(StartQovix(), nullptr) << name;
            // On-line from now: the first counted second stores 59, the second one the carry.
            ASSERT_TRUE(SetLine(ThroughACard()));
            std::string why;
            const bool killed = KillAtCarryWrite(Program(), kill, why);
            ASSERT_TRUE(killed) << name << ": " << why;
            started_.pop_back();
            ASSERT_TRUE(SetLine(online ? ThroughACard() : Line{}));

            HWND main = StartQovix();
            ASSERT_NE(main, nullptr) << name;
            const std::size_t records = online ? 7u : 6u;
            const auto fields = Fields(WaitHbText([&](const std::string& t) { return Fields(t).size() == records; }, 10s));
            ASSERT_EQ(fields.size(), records) << name;
            const std::int64_t restored = ShownTotalSeconds(main);
            EXPECT_TRUE(online ? restored >= kCarryBase + 1 : restored == kCarryBase + 1 || restored == kCarryBase + 2)
                << name << ": " << Hms(main, form1::Label3, form1::Label2, form1::Label1);
            const std::int64_t length = DurationSeconds(fields[5]);
            EXPECT_TRUE(length == 1 || length == 2) << name << ": " << fields[5];
            if (!online) {
                EXPECT_EQ(restored, kCarryBase + length) << name << ": the record has the length the total kept";
                EXPECT_TRUE(WaitUntil([&] { return StoredTotalSeconds() == restored; }, 5s)) << name;
            } else {
                EXPECT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= kCarryBase + length + 2; }, 10s))
                    << name << ": " << Hms(main, form1::Label3, form1::Label2, form1::Label1);
            }
            ASSERT_TRUE(Program().Kill());
            started_.pop_back();
        }
    }
}

// The option on, 3 s through the card, then a VPN over it; the program killed while the VPN runs
// and started again 3 s later with the VPN still up: one record for the whole time on-line, the
// VPN's time while no run watched included, and the total counts it once.
TEST_F(CountEvery, AVpnOverACardKilledAndRestartedIsCountedOnce) {
    ASSERT_TRUE(WriteSetting(setting::kCountEvery, "1"));
    std::chrono::steady_clock::time_point opened;
    HWND main = StartOnLine(opened);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= kBase + 3; }, 10s));
    ASSERT_TRUE(SetLine(VpnOverTheCard())) << LastError();
    // The VPN is found and named in the checkpoint within a second or two.
    ASSERT_TRUE(WaitUntil([] { return !ReadSetting(setting::kSessionHandle).value_or("").empty(); }, 5s));
    const std::int64_t before = ShownTotalSeconds(main);
    ASSERT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= before + 3; }, 10s));
    ASSERT_TRUE(Program().Kill());
    const auto killed = std::chrono::steady_clock::now();
    const std::string open = HbText().value_or("");
    ASSERT_EQ(Fields(open).size(), 4u) << open;
    ASSERT_TRUE(WaitUntil([&] { return SecondsSince(killed) >= 3; }, 10s));

    main = StartQovix();
    ASSERT_NE(main, nullptr);
    const std::int64_t restarted = StoredTotalSeconds();
    EXPECT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= restarted + 5; }, 15s))
        << "the gap and the time since: " << Hms(main, form1::Label3, form1::Label2, form1::Label1) << " from "
        << restarted;
    EXPECT_EQ(HbText().value_or(""), open) << "the record goes on";
    Shot("vpn-restarted", main);
    ASSERT_TRUE(SetLine(Line{}));
    const std::int64_t online = SecondsSince(opened);
    const auto fields = Fields(WaitHbText([](const std::string& t) { return Fields(t).size() == 6; }, 10s));
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[3], Fields(open)[3]);
    const std::int64_t length = DurationSeconds(fields[5]);
    EXPECT_TRUE(length >= online - 2 && length <= online + 1) << fields[5] << " for " << online << " s on-line";
    EXPECT_EQ(StoredTotalSeconds(), kBase + length) << "the total counts the record's length once";
}

// The option off, on-line through a LAN, then a VPN dialled over it: the LAN's record closes with
// no length, the VPN is found within a second and counted from its own beginning in a record of
// its own.
TEST_F(CountEvery, AVpnDialledOverALanIsFoundWithinASecondAndCountedFromItsBeginning) {
    ASSERT_TRUE(WriteSetting(setting::kCountEvery, "0"));
    std::chrono::steady_clock::time_point opened;
    HWND main = StartOnLine(opened);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SecondsSince(opened) >= 2; }, 5s));
    ASSERT_TRUE(SetLine(VpnOverTheCard())) << LastError();
    const auto dialled = std::chrono::steady_clock::now();
    const std::string found = WaitHbText([](const std::string& t) { return Fields(t).size() == 7; }, 5s);
    const auto waited = std::chrono::steady_clock::now() - dialled;
    ASSERT_EQ(Fields(found).size(), 7u) << found;
    // Found at the traffic's next second, its record begun at the clock's next change.
    EXPECT_LE(waited, 2500ms) << "the VPN's record began after "
                              << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";
    EXPECT_EQ(Fields(found)[5], "0 H 0 min. 0 s.");
    ASSERT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= kBase + 4; }, 10s))
        << Hms(main, form1::Label3, form1::Label2, form1::Label1);
    Shot("vpn-over-lan", main);
    ASSERT_TRUE(SetLine(Line{}));
    const std::int64_t online = SecondsSince(dialled);
    const auto fields = Fields(WaitHbText([](const std::string& t) { return Fields(t).size() == 9; }, 10s));
    ASSERT_EQ(fields.size(), 9u);
    const std::int64_t length = DurationSeconds(fields[8]);
    EXPECT_TRUE(length >= online - 1 && length <= online + 1) << fields[8] << " for " << online << " s of the VPN";
    EXPECT_EQ(StoredTotalSeconds(), kBase + length);
}

// Counting, the clock, the total's seconds and the length's seconds change each second, each
// painted where it stands as its text changes: they then look exactly as a full repaint of the
// window draws them. The clock changes at other moments than the count, so each is pictured on
// its own; a try in which one of its figures changed meanwhile is made again.
TEST_F(CountEvery, EachSecondsFiguresLookAsAFullRepaintDrawsThem) {
    ASSERT_TRUE(WriteSetting(setting::kCountEvery, "1"));
    std::chrono::steady_clock::time_point opened;
    HWND main = StartOnLine(opened);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ShownTotalSeconds(main) >= kBase + 2; }, 10s));
    for (const std::vector<int>& ids : {std::vector<int>{form1::Label6},
                                        std::vector<int>{form1::Label3, form1::Label2, form1::Label1, form1::Label9,
                                                         form1::Label8, form1::Label7}}) {
        const auto figures = [&] {
            std::string all;
            for (const int id : ids) all += TextOf(main, id).value_or("?") + "|";
            return all;
        };
        // Where the figures are, with room for each to grow by a digit.
        const auto area = [&] {
            RECT all{};
            for (const int id : ids) {
                const RECT r = Rect(FindChildById(main, id));
                UnionRect(&all, &all, &r);
            }
            InflateRect(&all, 16, 2);
            return all;
        };
        int compared = 0;
        for (int attempt = 0; attempt < 8 && compared < 2; ++attempt) {
            // Just after a change, so that the two pictures fall within one second.
            const std::string was = figures();
            WaitUntil([&] { return figures() != was; }, 3s);
            const std::string now = figures();
            const RECT where = area();
            const std::optional<std::string> shown = ScreenPixels(where);
            RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            WaitUntil([&] { return !GetUpdateRect(main, nullptr, FALSE); }, 5s);
            const std::optional<std::string> repainted = ScreenPixels(where);
            if (figures() != now) continue;
            ASSERT_TRUE(shown && repainted);
            EXPECT_TRUE(*shown == *repainted) << "the figures " << now << " as painted each second differ from a repaint";
            ++compared;
        }
        EXPECT_EQ(compared, 2) << "the figures " << figures() << " changed during every try";
    }
    Shot("each-second", main);
}

}  // namespace
}  // namespace e2e
