// The stored total never tears: Qovix killed between any two of its store writes at the carry of an
// hour (as a power cut would strike) shows, after the next start off-line or during the same
// connection, the total it showed before, within a second, and keeps it.
#include "Steps.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace e2e {
namespace {

using namespace steps;
namespace setting = core::setting;

bool Store(const core::SettingKey& key, const std::string& value) {
    return WriteSetting(key.app, key.section, key.key, value);
}

constexpr std::int64_t kBase = 59 * 60 + 58;  // the total before the session: 0:59:58

class StoredTotal : public ProgramTest {};

TEST_F(StoredTotal, AKillAtEachWriteOfAnHoursCarryLeavesTheTotalShown) {
    for (int kill = 1; kill <= 4; ++kill) {
        for (const bool online : {false, true}) {
            const std::string name = "killed before write " + std::to_string(kill) + " of the carry, then started " +
                                     (online ? "during the same connection" : "off-line");
            ASSERT_TRUE(WipeSettings() && SetLine(Line{})) << LastError();
            ASSERT_TRUE(Store(setting::kTotalHours, "0") && Store(setting::kTotalMinutes, "59") &&
                        Store(setting::kTotalSeconds, "58"));
            HWND main = StartQovix();
            ASSERT_NE(main, nullptr) << name;
            const Line line = LiveDialUp(0);
            ASSERT_TRUE(SetLine(line));
            std::string why;
            const bool killed = KillAtCarryWrite(Program(), kill, why);
            ASSERT_TRUE(killed) << name << ": " << why;
            if (!online) {
                ASSERT_TRUE(SetLine(Line{}));
            }

            main = StartQovix();
            ASSERT_NE(main, nullptr) << name;
            if (!online) {
                // Shown before the kill: 0:59:59, or 1:0:0 already written whole.
                const std::int64_t shown = ShownTotalSeconds(main);
                EXPECT_TRUE(shown == kBase + 1 || shown == kBase + 2)
                    << name << ": " << Hms(main, form1::Label3, form1::Label2, form1::Label1);
                EXPECT_TRUE(WaitUntil([&] { return StoredTotalSeconds() == shown; }, 5s))
                    << name << ": stored " << StoredTotalSeconds() << " for " << shown << " shown";
                EXPECT_EQ(ShownTotalSeconds(main), shown) << name;
            } else {
                EXPECT_TRUE(WaitUntil(
                    [&] { return std::llabs(ShownTotalSeconds(main) - (kBase + ReportedSeconds(line))) <= 2; }, 20s))
                    << name << ": " << Hms(main, form1::Label3, form1::Label2, form1::Label1) << " after "
                    << ReportedSeconds(line) << " s connected";
                EXPECT_EQ(Fields(HbText().value_or("")).size(), 1u) << name << ": one record for the connection";
            }
            if (kill == 2 && !online) Shot("restarted-off-line", main);
            ASSERT_TRUE(Program().Kill());
        }
    }
}

}  // namespace
}  // namespace e2e
