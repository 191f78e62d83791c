// The start and the end of the real program: the first start, the refusals to start (a second
// copy, a missing installation) and the quit command's questions, on-line and off-line.
#include "Steps.h"
#include "core/Form1.h"

#include <string>

namespace e2e {
namespace {

using namespace steps;
using StartQuit = ProgramTest;

constexpr const char* kOffline = "You are not connected to the Internet";
constexpr char kQuitQuestion[] = "Are you sure you want to quit Quorvel?";

// A fresh store is the precondition: the English caption, the zero total and the empty record text
// are what the program shows when it has found nothing saved.
TEST_F(StartQuit, FirstStartOnAnEmptyStoreIsEnglishWithADisabledBoardAndNoTime) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TextOf(main, form1::Label5).value_or("?"), "Total Connexion Time:");
    EXPECT_EQ(WaitText(main, form1::Label4, kOffline), kOffline);
    // The height is compared in twips, 1440 to the inch, so the display's scaling drops out. The
    // tolerance of 15 is one pixel at 96 dpi, enough for rounding in the conversion.
    EXPECT_NEAR(HeightTwips(main), kHeightBoardDisabled, 15);
    EXPECT_EQ(Hms(main, form1::Label3, form1::Label2, form1::Label1), "0:0:0");
    EXPECT_EQ(HbText().value_or(""), "");
    EXPECT_TRUE(WaitUntil(TrayIconShown, 5s)) << "no icon in the notification area";
    // The icon answers: hidden, the window comes back with its double click.
    ASSERT_TRUE(PostCommand(main, menu::hideME));
    ASSERT_TRUE(WaitUntil([&] { return !Visible(main); }, 5s));
    ASSERT_TRUE(PostTrayCallback(main, InstanceOf(main), kTrayLeftDoubleClick));
    EXPECT_TRUE(WaitUntil([&] { return Visible(main); }, 5s));
}

TEST_F(StartQuit, SecondCopyIsRefusedAndTheFirstGoesOn) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    // Taken before the second copy starts, so that the comparison at the end shows whether that
    // copy disturbed the first one's total.
    const std::string total = TextOf(main, form1::Label1).value_or("?");

    // The second copy stays in a local variable instead of joining started_, because the later
    // checks through Program() are about the first copy.
    auto second = Process::Start(kInstalledQovix);
    ASSERT_TRUE(second.has_value()) << LastError();
    HWND box = second->WaitMessageBox("Error", 30s);
    ASSERT_NE(box, nullptr) << "no refusal from the second copy";
    EXPECT_EQ(MessageBoxText(box), "Quorvel is already running");
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(second->WaitExit(10s).has_value()) << "the second copy did not end";

    EXPECT_TRUE(Program().Running());
    EXPECT_TRUE(IsWindow(main) && Visible(main));
    EXPECT_EQ(TextOf(main, form1::Label1).value_or("?"), total);
    EXPECT_EQ(WaitText(main, form1::Label4, kOffline), kOffline) << "the first copy's clock stopped";
}

// The reported duration is fixed at 125000 ms, which is 125 s or 2 min. 5 s. The same figure must
// appear twice: as "0:2:5" in the window and as "0 H 2 min. 5 s." in the stored record.
TEST_F(StartQuit, QuittingOnlineWarnsAsksAndAddsExactlyOneEndRecord) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(SetLine(DialUp(125000, 1234, 5678, 28804))) << LastError();
    const std::string begin = WaitHbText([](const std::string& t) { return !t.empty(); });
    ASSERT_EQ(Fields(begin).size(), 1u) << "the session did not start: " << begin;
    // Waiting for the figure here makes sure the program has taken in the reported duration before
    // it is told to quit; the record's last field is checked against it below.
    ASSERT_EQ(WaitHms(main, form1::Label9, form1::Label8, form1::Label7, "0:2:5"), "0:2:5");

    ASSERT_TRUE(PostCommand(main, menu::exitME));
    HWND warning = Program().WaitMessageBox("Important", 5s);
    ASSERT_NE(warning, nullptr) << "no warning before quitting on-line";
    const std::string text = MessageBoxText(warning);
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(text.rfind("You are now connected to the internet", 0), 0u) << text;
    EXPECT_NE(text.find("It is recommended that you don't quit Quorvel"), std::string::npos) << text;
    // No to the warning does not cancel the quitting; it leads on to the ordinary question, whose
    // Yes ends the program.
    ASSERT_TRUE(AnswerMessageBox(warning, kIdNo));

    HWND question = Program().WaitMessageBox("Quorvel", 5s);
    ASSERT_NE(question, nullptr) << "No to the warning did not bring the question";
    EXPECT_EQ(MessageBoxText(question), kQuitQuestion);
    ASSERT_TRUE(AnswerMessageBox(question, kIdYes));
    // The record is read only after the process has ended, so everything written on the way out is
    // in it.
    ASSERT_TRUE(Program().WaitExit(10s).has_value()) << "Yes did not end the program";

    const std::string record = HbText().value_or("");
    const auto fields = Fields(record);
    ASSERT_EQ(fields.size(), 3u) << "one end stamp and one duration after the beginning: " << record;
    EXPECT_EQ(fields[0], begin);
    // The end stamp comes from the clock at the moment of quitting, so its exact text cannot be
    // foretold and only its presence is checked.
    EXPECT_FALSE(fields[1].empty());
    EXPECT_EQ(fields[2], "0 H 2 min. 5 s.");
}

TEST_F(StartQuit, QuittingOfflineOnlyAsksAndNoKeepsTheProgram) {
    // A closed record with all three fields: 21:03:10 to 21:40:52 is 37 min. 42 s. It must come
    // through the whole run unchanged, so any end stamp or duration added while off-line would
    // show.
    const std::string hb = "12/08/2004 21:03:10 // 12/08/2004 21:40:52 // 0 H 37 min. 42 s.";
    // Written before the start, so that the program finds the record already in the store.
    ASSERT_TRUE(WriteSetting(setting::kHbText, hb));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(WaitText(main, form1::Label4, kOffline), kOffline);

    // The "&Exit" button: the question alone, and No goes on.
    ASSERT_TRUE(PostClick(FindChildById(main, form1::Command4)));
    HWND question = Program().WaitMessageBox("Quorvel", 5s);
    ASSERT_NE(question, nullptr) << "no question";
    EXPECT_EQ(MessageBoxText(question), kQuitQuestion);
    // No waiting is needed: on-line the warning comes before the question, and the question is
    // already up, so a single look is enough.
    EXPECT_EQ(Program().WaitMessageBox("Important", 0ms), nullptr) << "a warning while off-line";
    ASSERT_TRUE(AnswerMessageBox(question, kIdNo));
    EXPECT_TRUE(Program().Running());
    EXPECT_TRUE(Visible(main));
    // The clock's text is noted after the No; a different text within three seconds shows that the
    // program's timer still runs and its window is still updated.
    const std::string clock = TextOf(main, form1::Label6).value_or("");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(main, form1::Label6).value_or("") != clock; }, 3s))
        << "the program stopped after No";

    // Exit from the icon's menu: Yes ends the program, takes the icon away and adds nothing.
    ASSERT_TRUE(PostCommand(main, menu::tEXIT));
    question = Program().WaitMessageBox("Quorvel", 5s);
    ASSERT_NE(question, nullptr) << "no question from the icon's Exit";
    ASSERT_TRUE(AnswerMessageBox(question, kIdYes));
    ASSERT_TRUE(Program().WaitExit(10s).has_value()) << "Yes did not end the program";
    EXPECT_EQ(HbText().value_or(""), hb);
    // Polled, because the notification area may take a moment to follow the end of the process.
    EXPECT_TRUE(WaitUntil([] { return !TrayIconShown(); }, 5s)) << "an icon stayed in the notification area";
}

// Started from elsewhere while the installed copy is missing.
class StartQuitUninstalled : public ProgramTest {
protected:
    // MoveFileExW is called without MOVEFILE_COPY_ALLOWED, so it can only rename within one
    // volume; this name has to stay on the installed copy's drive.
    static constexpr wchar_t kAside[] = L"C:\\windows\\system32\\Qovix.exe.aside";

    // The move back depends on movedAside_, so a test that failed before moving anything leaves
    // the installed copy alone. It runs after failed assertions too, which keeps the later tests
    // supplied with a program.
    void TearDown() override {
        ProgramTest::TearDown();
        if (movedAside_) {
            EXPECT_TRUE(MoveFileExW(kAside, Wide(kInstalledQovix).c_str(), MOVEFILE_REPLACE_EXISTING))
                << "cannot put the installed program back: " << LastError();
        }
    }

    // The result is kept as well as returned, since TearDown decides by it whether there is a file
    // to put back. A file already under the aside name is overwritten.
    bool MoveInstalledAside() {
        movedAside_ = MoveFileExW(Wide(kInstalledQovix).c_str(), kAside, MOVEFILE_REPLACE_EXISTING) != 0;
        return movedAside_;
    }

    bool movedAside_ = false;
};

TEST_F(StartQuitUninstalled, StartIsRefusedAndNothingIsWritten) {
    const std::string copy = std::string(kDistFolder) + "\\Qovix.exe";
    // Checked before the installed copy is moved, so a missing build is reported without touching
    // the installation.
    ASSERT_NE(GetFileAttributesW(Wide(copy).c_str()), INVALID_FILE_ATTRIBUTES) << copy << " is missing";
    ASSERT_TRUE(MoveInstalledAside()) << LastError();

    auto program = Process::Start(copy);
    ASSERT_TRUE(program.has_value()) << LastError();
    // The process is moved into started_, which leaves the local one empty; from here on it is
    // reached through Program().
    started_.push_back(std::move(*program));
    HWND box = Program().WaitMessageBox("Error", 30s);
    ASSERT_NE(box, nullptr) << "no refusal";
    EXPECT_EQ(MessageBoxText(box), "Cannot run Quorvel, please verify that the program is installed");
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(Program().WaitExit(10s).has_value()) << "the refused program did not end";

    // has_value tells a setting that was never written from one stored as an empty text. The
    // checks follow the wait for the exit, so a write made while closing would count too.
    EXPECT_FALSE(ReadSetting(setting::kLanguage).has_value()) << "the language was stored";
    EXPECT_FALSE(ReadSetting(setting::kHbText).has_value());
    EXPECT_FALSE(ReadSetting(setting::kTop).has_value()) << "the window's place was stored";
    EXPECT_FALSE(ReadSetting(setting::kTotalSeconds).has_value());
}

}  // namespace
}  // namespace e2e
