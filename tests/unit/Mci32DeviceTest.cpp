// The media control's rules, behind a scripted MCI: a ringing alarm sends "Open" and "Play" every
// second and must sound as one continuous piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/mci32/Mci32Device.h"

namespace {

// MCI as a script: every command string is recorded; "status ... mode" answers `mode`; a command
// starting with `failing` answers `error`.
class ScriptedMci : public mci32::MciPort {
public:
    unsigned Send(const std::wstring& command, std::wstring* reply) override {
        sent.push_back(command);
        if (!failing.empty() && command.rfind(failing, 0) == 0) return error;
        if (reply != nullptr) *reply = command.find(L" mode") != std::wstring::npos ? mode : L"";
        return 0;
    }
    std::vector<std::wstring> sent;
    std::wstring mode = L"stopped";
    std::wstring failing;
    unsigned error = 275;  // MCIERR_FILE_NOT_FOUND
};

const std::wstring kTown = L"C:\\WINDOWS\\MEDIA\\Town.mid";
const std::wstring kOpenTown = L"open \"C:\\WINDOWS\\MEDIA\\Town.mid\" type sequencer alias qovix_mci32_sound";
const std::wstring kStatus = L"status qovix_mci32_sound mode";
const std::wstring kSeek = L"seek qovix_mci32_sound to start";
const std::wstring kPlay = L"play qovix_mci32_sound";
const std::wstring kClose = L"close qovix_mci32_sound";
const std::wstring kStop = L"stop qovix_mci32_sound";

struct Step {
    const wchar_t* command;       // "Open", "Play" or "Stop"
    std::wstring file;            // the control's file name
    const wchar_t* modeBefore;    // what MCI says the device is doing before the command
    std::vector<std::wstring> sent;
};

struct RuleCase {
    const char* name;
    std::vector<Step> steps;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, SendOnlyWhatKeepsOnePieceGoing) {
    ScriptedMci mci;
    mci32::Device device(mci);
    int n = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++n);
        mci.sent.clear();
        mci.mode = step.modeBefore;
        EXPECT_EQ(device.Command(step.file.c_str(), step.command), 0u);
        EXPECT_EQ(mci.sent, step.sent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    testing::Values(
        // The first ring opens and plays from the start.
        RuleCase{"FirstRing", {{L"Open", kTown, L"", {kOpenTown}}, {L"Play", kTown, L"stopped", {kStatus, kSeek, kPlay}}}},
        // The next ticks find it open and playing: nothing restarts.
        RuleCase{"RingingTicksLetItPlayOn",
                 {{L"Open", kTown, L"", {kOpenTown}},
                  {L"Play", kTown, L"stopped", {kStatus, kSeek, kPlay}},
                  {L"Open", kTown, L"playing", {}},
                  {L"Play", kTown, L"playing", {kStatus}},
                  {L"Open", L"c:/windows/media/TOWN.MID", L"playing", {}},
                  {L"Play", kTown, L"playing", {kStatus}}}},
        // The piece has ended: the next tick plays it again from its beginning.
        RuleCase{"AfterTheEndFromTheBeginning",
                 {{L"Open", kTown, L"", {kOpenTown}},
                  {L"Play", kTown, L"stopped", {kStatus, kSeek, kPlay}},
                  {L"Open", kTown, L"stopped", {}},
                  {L"Play", kTown, L"stopped", {kStatus, kSeek, kPlay}}}},
        // Stopped, then rung again: from the beginning.
        RuleCase{"StopThenPlayAgain",
                 {{L"Open", kTown, L"", {kOpenTown}},
                  {L"Play", kTown, L"stopped", {kStatus, kSeek, kPlay}},
                  {L"Stop", kTown, L"playing", {kStop}},
                  {L"Open", kTown, L"stopped", {}},
                  {L"Play", kTown, L"stopped", {kStatus, kSeek, kPlay}}}},
        // Another file closes the old one first; a wave file opens without the sequencer type.
        RuleCase{"AnotherFileClosesTheOld",
                 {{L"Open", kTown, L"", {kOpenTown}},
                  {L"Open", L"C:\\Sounds\\ding.wav", L"playing",
                   {kClose, L"open \"C:\\Sounds\\ding.wav\" alias qovix_mci32_sound"}},
                  {L"Open", kTown, L"stopped", {kClose, kOpenTown}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mci32Device, RefusesWhatCannotBeOpenedAndForgetsAFailedFile) {
    ScriptedMci mci;
    mci32::Device device(mci);
    EXPECT_EQ(device.Command(L"", L"Open"), mci32::kFilenameRequired);
    EXPECT_EQ(device.Command(nullptr, L"Open"), mci32::kFilenameRequired);
    EXPECT_EQ(device.Command(L"C:\\x.mid\" type waveaudio alias other", L"Open"), mci32::kInvalidFile);
    EXPECT_EQ(device.Command(kTown.c_str(), L"Eject"), mci32::kUnrecognizedCommand);
    EXPECT_EQ(device.Command(kTown.c_str(), nullptr), mci32::kUnrecognizedCommand);
    EXPECT_TRUE(mci.sent.empty()) << "nothing refused reaches MCI";

    // A file that does not open is not taken as open: the next "Open" tries again.
    mci.failing = L"open";
    EXPECT_EQ(device.Command(kTown.c_str(), L"Open"), 275u);
    EXPECT_TRUE(device.OpenFile().empty());
    mci.failing.clear();
    mci.sent.clear();
    EXPECT_EQ(device.Command(kTown.c_str(), L"Open"), 0u);
    EXPECT_EQ(mci.sent, std::vector<std::wstring>{kOpenTown});
    EXPECT_EQ(device.OpenFile(), kTown);

    // "Play" with a device MCI does not know answers MCI's error and sends nothing more.
    mci.failing = L"status";
    mci.sent.clear();
    EXPECT_EQ(device.Command(kTown.c_str(), L"Play"), 275u);
    EXPECT_EQ(mci.sent, std::vector<std::wstring>{kStatus});
}

}  // namespace
