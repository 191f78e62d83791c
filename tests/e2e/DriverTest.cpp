// The driver's own tools, proved on a small program of known behaviour (target/Target.cpp), so that
// a failing test of Qovix points at Qovix and not at the driver.
#include "Fixture.h"
#include "target/TargetIds.h"

namespace e2e {
namespace {

constexpr char kTarget[] = "C:\\windows\\system32\\qovix_e2e_target.exe";
constexpr char kTargetCaption[] = "Driver Target";

class Driver : public ProgramTest {
protected:
    // The base SetUp runs first, so the settings are wiped before the target starts. A fatal
    // failure here makes GoogleTest skip the test body, which is why the tests use main_ and
    // answer_ without checking them.
    void SetUp() override {
        ProgramTest::SetUp();
        auto program = Process::Start(kTarget);
        ASSERT_TRUE(program) << kTarget << ": " << LastError();
        // Stored before the first wait because Program() returns the last entry of started_, and
        // TearDown ends what the list holds even when an assertion below fails.
        started_.push_back(std::move(*program));
        main_ = Program().WaitWindow(kTargetCaption, 30s);
        ASSERT_NE(main_, nullptr);
        // The window can be visible before start-up is over, so the controls are looked up only
        // once the program is idle.
        ASSERT_TRUE(Program().WaitIdle(15s));
        answer_ = FindChildById(main_, target_ids::kAnswer);
        ASSERT_NE(answer_, nullptr);
    }

    // Polls because a posted message returns before the target has handled it and changed the
    // text.
    bool AnswerReads(const std::string& text) {
        return WaitUntil([&] { return Text(answer_) == text; }, 5s);
    }

    HWND main_ = nullptr;
    HWND answer_ = nullptr;
};

TEST_F(Driver, FindsControlsByTextClassAndId) {
    HWND ask = FindChild(main_, "Ask");  // the caption is "&Ask"
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(Text(ask), "&Ask");
    // Both spellings must find the same control, with or without the access mark, while Text gives
    // the caption as it stands.
    EXPECT_EQ(FindChild(main_, "&Ask"), ask);
    EXPECT_EQ(ClassName(ask), "Button");
    EXPECT_EQ(FindChildByClass(main_, "button"), ask);
    EXPECT_EQ(FindChildByClass(main_, "Static"), answer_);
    // The index counts from 0, so 1 asks for a second Static: the answer is nullptr, not the last
    // match.
    EXPECT_EQ(FindChildByClass(main_, "Static", 1), nullptr);
    EXPECT_EQ(FindChild(main_, "no such text"), nullptr);
    EXPECT_TRUE(Visible(ask));
    EXPECT_TRUE(Enabled(ask));
}

TEST_F(Driver, TypesAndSetsText) {
    HWND edit = FindChildByClass(main_, "Edit");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(TypeText(edit, "12a"));
    EXPECT_EQ(Text(edit), "12a");
    ASSERT_TRUE(PressKey(edit, VK_BACK));
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == "12"; }, 5s)) << Text(edit);
    ASSERT_TRUE(SetText(edit, "Arrêter l'Alarme"));
    EXPECT_EQ(Text(edit), "Arrêter l'Alarme");
}

TEST_F(Driver, AnswersAMessageBoxOpenedByAClick) {
    struct Case {
        int button;
        const char* shown;
    };
    // The two answers differ, so the second round cannot pass on the text left by the first.
    for (const Case c : {Case{kIdNo, "No"}, Case{kIdYes, "Yes"}}) {
        SCOPED_TRACE(c.shown);
        // Posted, not sent: a sent click would return only after the modal box closed, and this
        // same thread has to answer that box.
        ASSERT_TRUE(PostClick(FindChild(main_, "Ask")));
        HWND box = Program().WaitMessageBox("Target Box", 10s);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), "Really?");
        if (c.button == kIdYes) Shot("question", box);
        ASSERT_TRUE(AnswerMessageBox(box, c.button));
        EXPECT_TRUE(AnswerReads(c.shown)) << Text(answer_);
    }
}

TEST_F(Driver, ReadsAListViewOfAnotherProcess) {
    HWND list = FindChildByClass(main_, "SysListView32");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListViewCount(list), 3);
    EXPECT_EQ(ListViewColumnCount(list), 2);
    EXPECT_EQ(ListViewColumnTitle(list, 1), "Length");
    // Items and subitems count from 0: item 0 is "row 1", and subitem 1 is its Length column.
    EXPECT_EQ(ListViewText(list, 0, 0), "row 1");
    EXPECT_EQ(ListViewText(list, 0, 1), "1 H 2 min. 3 s.");
    EXPECT_EQ(ListViewText(list, 2, 0), "rôw 3");
    EXPECT_EQ(ListViewText(list, 2, 1), "10 H 0 min. 0 s.");
}

TEST_F(Driver, MenuCommandAndSettingsRoundTrip) {
    // Shows that the value read below can only come from the menu command.
    EXPECT_EQ(ReadSetting("Target", "Section", "Key"), std::nullopt);
    ASSERT_TRUE(SetText(FindChildByClass(main_, "Edit"), "Quorvel été"));
    ASSERT_TRUE(PostCommand(main_, target_ids::kWriteSetting));
    EXPECT_TRUE(WaitUntil([] { return ReadSetting("Target", "Section", "Key") == "Quorvel été"; }, 5s));

    // A second section, so that the wipe has to clear more than the one the target wrote.
    ASSERT_TRUE(WriteSetting("Target", "Other", "Key", "999"));
    EXPECT_EQ(ReadSetting("Target", "Other", "Key"), "999");
    ASSERT_TRUE(WipeSettings());
    EXPECT_EQ(ReadSetting("Target", "Section", "Key"), std::nullopt);
    EXPECT_EQ(ReadSetting("Target", "Other", "Key"), std::nullopt);
}

TEST_F(Driver, PostsTheTrayCallbackWithTheIconIdsLow32Bits) {
    const std::uint64_t instance = InstanceOf(main_);
    ASSERT_NE(instance, 0u);
    // Other high bits must not matter: the shell passes only the low 32.
    ASSERT_TRUE(PostTrayCallback(main_, instance | (std::uint64_t{0xABCD} << 48), kTrayRightButtonDown));
    EXPECT_TRUE(AnswerReads("tray 516")) << Text(answer_);
    ASSERT_TRUE(PostTrayCallback(main_, instance, kTrayLeftDoubleClick));
    EXPECT_TRUE(AnswerReads("tray 515")) << Text(answer_);
}

TEST_F(Driver, TakesScreenshotsAndEndsTheProgram) {
    const std::string whole = Shot("screen");
    const std::string window = Shot("window", main_);
    for (const std::string& path : {whole, window}) {
        ASSERT_FALSE(path.empty()) << LastError();
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) << path;
        // 14 bytes of file header and 40 of info header make 54, so a larger file holds pixels
        // too.
        EXPECT_GT(data.nFileSizeLow, 54u) << path;  // more than the headers of a BMP
    }
    // The entry stays in started_, so TearDown calls Kill on it again and expects true: Kill must
    // also succeed on a program already gone.
    ASSERT_TRUE(Program().Kill());
    EXPECT_FALSE(Program().Running());
    EXPECT_TRUE(Program().WaitExit(1s).has_value());
}

}  // namespace
}  // namespace e2e
