// The About box, its link and System Information; the calculator item.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"

namespace {

// The program on the doubles, loaded.
struct AboutFixture : testing::Test {
    // The world must stay declared before the program: members are constructed in declaration
    // order and the program is built from the world's parts. Destruction runs in reverse, so the
    // program goes while those parts still exist.
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    // Both references point into p, so a click raised through them reaches the same forms the
    // program itself drives.
    core::Form1& f = p.form1;
    tools::frmAbout& a = p.about;

    // Only the main form is loaded here. Each test opens the About box itself, after setting up
    // the language, version or system it needs.
    AboutFixture() { f.EnsureLoaded(); }
    // Returns the texts in the order they were shown. Tests compare the whole list, so an
    // unexpected extra message fails as surely as a missing one.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& m : w.app.shown) out.push_back(m.text);
        return out;
    }
};

struct CaptionCase {
    core::Language lang;
    const char* caption;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << "lang " << static_cast<int>(c.lang); }

// AboutFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AboutCaptions : public AboutFixture, public testing::WithParamInterface<CaptionCase> {};

// Only the window caption follows the language; the rest is English in both.
TEST_P(AboutCaptions, FollowTheLanguageInForce) {
    const CaptionCase& c = GetParam();
    (c.lang == core::kFrench ? f.French : f.English).RaiseClick();
    // The language item has to be clicked before this one, because the box picks its caption when
    // it loads.
    f.About.RaiseClick();
    EXPECT_TRUE(a.Visible());
    EXPECT_EQ(a.Caption(), c.caption);
    EXPECT_EQ(a.lblTitle.Caption(), "Vexlon Quorvel");
    EXPECT_EQ(a.lblVersion.Caption(), "Version 4.0.54");
    EXPECT_EQ(a.Label1.Caption(), "Please visit our Website:");
    EXPECT_EQ(a.Label2.Caption(), "https://qovix.example/");
    EXPECT_EQ(a.cmdSysInfo.Caption(), "&System Info...");
    // Searching backwards from position 0 can only match at the very start, so this is a "begins
    // with" check. The text after the sentence is left free, apart from the address looked for
    // below.
    EXPECT_EQ(a.lblDescription.Caption().rfind("Program that allows you to know the time and the moments you have "
                                                "been connected to the internet.",
                                                0),
              0u);
    EXPECT_NE(a.lblDescription.Caption().find("support@qovix.example"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutCaptions,
                         testing::Values(CaptionCase{core::kEnglish, "About Vexlon Quorvel"},
                                         CaptionCase{core::kFrench, "A propos de Vexlon Quorvel"}));

// The version is the program's own, as its version resource gives it.
TEST_F(AboutFixture, ShowsTheVersionTheProgramReports) {
    // These numbers differ from the 4.0.54 expected above, so a label with a fixed text would
    // fail. They are set before the box opens, and the three parts come out joined by dots.
    w.app.version = {5, 1, 7};
    f.About.RaiseClick();
    EXPECT_EQ(a.lblVersion.Caption(), "Version 5.1.7");
}

// The box takes its language once, at load.
TEST_F(AboutFixture, AnOpenBoxKeepsItsLanguageAndANewOneTakesTheNewOne) {
    f.About.RaiseClick();
    f.French.RaiseClick();
    // The box is still loaded here, so this click does not load it afresh and the English caption
    // stays, although French is now in force.
    f.About.RaiseClick();
    EXPECT_EQ(a.Caption(), "About Vexlon Quorvel");
    a.cmdOK.RaiseClick();
    // OK must unload the box, not just hide it: the next click then loads a new one, which reads
    // the language again.
    EXPECT_FALSE(a.IsLoaded());
    f.About.RaiseClick();
    EXPECT_EQ(a.Caption(), "A propos de Vexlon Quorvel");
}

// Enter and Esc both press OK, which closes the box.
TEST_F(AboutFixture, OkIsTheDefaultAndTheCancelButton) {
    EXPECT_TRUE(a.cmdOK.IsDefault());
    EXPECT_TRUE(a.cmdOK.IsCancel());
    // If either role moved to this button, Enter or Esc would start System Information instead of
    // closing the box.
    EXPECT_FALSE(a.cmdSysInfo.IsDefault() || a.cmdSysInfo.IsCancel());
    EXPECT_EQ(f.About.Shortcut(), "F1");
}

struct LinkCase {
    bool browserWorks;
    // An empty list means the browser opens and nothing is reported.
    std::vector<std::string> messages;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << (c.browserWorks ? "browser" : "no browser"); }

class AboutLink : public AboutFixture, public testing::WithParamInterface<LinkCase> {};

// The link opens the maker's address in the browser; only a failure to do so is reported.
TEST_P(AboutLink, OpensTheAddressOrSaysItCannot) {
    const LinkCase& c = GetParam();
    w.system.browserWorks = c.browserWorks;
    f.About.RaiseClick();
    a.Label2.RaiseClick();
    // The address is recorded even when the browser fails, so this list counts attempts: exactly
    // one in both cases, with no second try.
    EXPECT_EQ(w.system.opened, std::vector<std::string>{"https://qovix.example/"});
    EXPECT_EQ(Messages(), c.messages);
    // With no message expected there is no first entry to index, so the style is looked at only in
    // the failing case.
    if (!c.messages.empty()) {
        EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly | ui::vbCritical);
    }
    EXPECT_TRUE(a.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutLink,
                         testing::Values(LinkCase{true, {}}, LinkCase{false, {"Could not initialize browser"}}));

// ---- System Information ------------------------------------------------------------------------

const char* const kFirstKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char* const kSecondKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char* const kToolPath = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
const char* const kFolder = "C:\\Tools\\MSInfo";
// This is kFolder with the file name appended. It differs from kToolPath, so the started program
// tells which key was followed.
const char* const kFolderTool = "C:\\Tools\\MSInfo\\MSINFO32.EXE";
const char* const kUnavailable = "System Information Is Unavailable At This Time";

// A default Key is an absent value, which is not the same as an empty one: absent sends the search
// on to the second key, while a first key that is present but empty ends it.
struct Key {
    bool present = false;
    std::uint32_t type = core::kRegSz;
    std::string data;
};
// Takes a std::string so that a zero byte added by the caller is kept as part of the data.
Key Sz(std::string text) { return {true, core::kRegSz, std::move(text)}; }

struct SysInfoCase {
    const char* name;
    Key first, second;
    // Existing and startable are separate lists, so a case can describe a file that is there but
    // fails to start. The started list holds attempts, failed ones included: FirstKeyCannotStart
    // expects kToolPath in it and still the message.
    std::vector<std::string> files;      // files that exist
    std::vector<std::string> startable;  // programs that start
    std::vector<std::string> started;    // programs asked to start
    bool unavailable;
    // One read when the first key is present, whatever it holds, and two when it is absent; this
    // shows that a bad first value does not fall back to the second.
    int reads;  // registry values read
};
void PrintTo(const SysInfoCase& c, std::ostream* os) { *os << c.name; }

class SysInfo : public AboutFixture, public testing::WithParamInterface<SysInfoCase> {};

// From the About box's button: the first key decides when it is there; else the second names a
// folder that must hold MSINFO32.EXE; anything else ends in the one message.
TEST_P(SysInfo, StartsTheToolOrSaysItIsUnavailable) {
    const SysInfoCase& c = GetParam();
    // An absent key adds no entry at all, so the lookup finds nothing rather than an empty text.
    const auto set = [&](const char* key, const char* value, const Key& k) {
        if (k.present) w.system.registry[{core::kHkeyLocalMachine, key, value}] = core::RegistryValue{k.type, k.data};
    };
    set(kFirstKey, "PATH", c.first);
    set(kSecondKey, "MSINFO", c.second);
    for (const auto& file : c.files) w.system.files.insert(file);
    for (const auto& program : c.startable) w.system.startable.insert(program);

    f.About.RaiseClick();
    a.cmdSysInfo.RaiseClick();

    EXPECT_EQ(w.system.started, c.started);
    EXPECT_EQ(Messages(), c.unavailable ? std::vector<std::string>{kUnavailable} : std::vector<std::string>{});
    if (c.unavailable) {
        // A plain OK box, unlike the browser and calculator failures, which add the critical icon.
        EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly) << "no icon";
        EXPECT_EQ(w.app.shown[0].title, "Vexlon Quorvel");
    }
    EXPECT_EQ(static_cast<int>(w.system.registryReads.size()), c.reads);
    for (const auto& [root, key, value] : w.system.registryReads) EXPECT_EQ(root, core::kHkeyLocalMachine);
}

// The tool's path in quotes followed by an argument. Its case lists this whole text as existing
// and startable, so an empty started list shows that the value was refused, not just missing.
const std::string kQuoted = std::string("\"") + kToolPath + "\" /report x";

// In FirstKeyNamesNoFile, the first key gives kToolPath, which is not among the files; nothing
// starts and the reads stay at 1, although kFolder leads to a startable tool. The case names
// become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysInfo,
    testing::Values(
        SysInfoCase{"NeitherKey", {}, {}, {}, {}, {}, true, 2},
        SysInfoCase{"FirstKey", Sz(kToolPath), Sz(kFolder), {kToolPath, kFolderTool}, {kToolPath, kFolderTool},
                    {kToolPath}, false, 1},
        SysInfoCase{"FirstKeyWithItsTerminator", Sz(std::string(kToolPath) + '\0'), {}, {kToolPath}, {kToolPath},
                    {kToolPath}, false, 1},
        // The first key decides: what it names not being there ends the search.
        SysInfoCase{"FirstKeyNamesNoFile", Sz(kToolPath), Sz(kFolder), {kFolderTool}, {kFolderTool}, {}, true, 1},
        SysInfoCase{"FirstKeyCannotStart", Sz(kToolPath), Sz(kFolder), {kToolPath, kFolderTool}, {kFolderTool},
                    {kToolPath}, true, 1},
        SysInfoCase{"FirstKeyNotAString", Key{true, core::kRegExpandSz, kToolPath}, Sz(kFolder), {kToolPath, kFolderTool},
                    {kToolPath, kFolderTool}, {}, true, 1},
        SysInfoCase{"FirstKeyEmpty", Sz(""), Sz(kFolder), {kFolderTool}, {kFolderTool}, {}, true, 1},
        // A stored value can never extend what is started into a command line.
        SysInfoCase{"FirstKeyWithQuotes", Sz(kQuoted), {}, {kQuoted, kToolPath}, {kQuoted, kToolPath}, {}, true, 1},
        SysInfoCase{"SecondKey", {}, Sz(kFolder), {kFolderTool}, {kFolderTool}, {kFolderTool}, false, 2},
        SysInfoCase{"SecondKeyWithoutTheFile", {}, Sz(kFolder), {kToolPath}, {kFolderTool}, {}, true, 2},
        SysInfoCase{"SecondKeyCannotStart", {}, Sz(kFolder), {kFolderTool}, {}, {kFolderTool}, true, 2},
        SysInfoCase{"SecondKeyWithQuotes", {}, Sz("\"C:\\Tools\\MSInfo\""), {"\"C:\\Tools\\MSInfo\"\\MSINFO32.EXE"},
                    {"\"C:\\Tools\\MSInfo\"\\MSINFO32.EXE"}, {}, true, 2},
        // A value that is not text names no folder: never the file at the current drive's root.
        SysInfoCase{"SecondKeyNotAString", {}, Key{true, core::kRegDword, std::string("\x01\0\0\0", 4)},
                    {"\\MSINFO32.EXE"}, {"\\MSINFO32.EXE"}, {}, true, 2},
        SysInfoCase{"SecondKeyEmpty", {}, Sz(""), {"\\MSINFO32.EXE"}, {"\\MSINFO32.EXE"}, {}, true, 2},
        // Only a whole path is started: a relative one would be found from the current folder.
        SysInfoCase{"FirstKeyRelative", Sz("msinfo32.exe"), {}, {"msinfo32.exe"}, {"msinfo32.exe"}, {}, true, 1},
        SysInfoCase{"FirstKeyDriveRelative", Sz("C:msinfo32.exe"), {}, {"C:msinfo32.exe"}, {"C:msinfo32.exe"}, {},
                    true, 1},
        SysInfoCase{"SecondKeyRelative", {}, Sz("Tools"), {"Tools\\MSINFO32.EXE"}, {"Tools\\MSINFO32.EXE"}, {}, true, 2},
        SysInfoCase{"FirstKeyOnAShare", Sz("\\\\server\\tools\\msinfo32.exe"), {},
                    {"\\\\server\\tools\\msinfo32.exe"}, {"\\\\server\\tools\\msinfo32.exe"},
                    {"\\\\server\\tools\\msinfo32.exe"}, false, 1}),
    [](const testing::TestParamInfo<SysInfoCase>& info) { return std::string(info.param.name); });

struct KeyValueCase {
    const char* name;
    Key stored;
    bool answer;
    // Read this together with the answer: a missing value gives false and clears the text, while a
    // value that is not text gives true and leaves it as it was. True alone does not promise a
    // text.
    std::string keyVal;  // what KeyVal holds afterwards; it held "before" going in
};
void PrintTo(const KeyValueCase& c, std::ostream* os) { *os << c.name; }

// The function needs only a system to read from, so no program is built for these cases.
class KeyValue : public testing::TestWithParam<KeyValueCase> {};

TEST_P(KeyValue, ReadsOneValueAsText) {
    const KeyValueCase& c = GetParam();
    doubles::FakeSystem system;
    if (c.stored.present)
        system.registry[{core::kHkeyLocalMachine, "K\\Sub", "V"}] = core::RegistryValue{c.stored.type, c.stored.data};
    // A recognisable starting text tells a cleared result from an untouched one.
    std::string keyVal = "before";
    EXPECT_EQ(tools::GetKeyValue(system, core::kHkeyLocalMachine, "K\\Sub", "V", keyVal), c.answer);
    EXPECT_EQ(keyVal, c.keyVal);
}

// Data with zero bytes is built with an explicit length, since a plain literal would stop at the
// first zero. In TwoZeros, three bytes go in, x and two zeros, and two come out.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValue,
    testing::Values(KeyValueCase{"Missing", {}, false, ""},
                    KeyValueCase{"Text", Sz("C:\\a b\\t.exe"), true, "C:\\a b\\t.exe"},
                    KeyValueCase{"TextWithItsTerminator", Sz(std::string("C:\\t.exe") + '\0'), true, "C:\\t.exe"},
                    // Only the one terminator goes.
                    KeyValueCase{"TwoZeros", Sz(std::string("x") + '\0' + '\0'), true, std::string("x\0", 2)},
                    KeyValueCase{"Empty", Sz(""), true, ""},
                    KeyValueCase{"NotText", Key{true, core::kRegDword, std::string("\x01\0\0\0", 4)}, true, "before"},
                    KeyValueCase{"Unicode", Sz("C:\\Outils\\Système\\t.exe"), true, "C:\\Outils\\Système\\t.exe"}),
    [](const testing::TestParamInfo<KeyValueCase>& info) { return std::string(info.param.name); });

// ---- the calculator ----------------------------------------------------------------------------

TEST_F(AboutFixture, TheCalculatorItemStartsTheSystemCalculator) {
    // Without this entry the start would fail, as the next test relies on.
    w.system.startable.insert("C:\\windows\\system32\\calc.exe");
    f.calc.RaiseClick();
    EXPECT_EQ(w.system.started, std::vector<std::string>{"C:\\windows\\system32\\calc.exe"});
    EXPECT_TRUE(w.app.shown.empty());
    EXPECT_EQ(f.calc.Shortcut(), "Ctrl+C");
}

// Nothing is made startable here, so the one attempt is recorded and fails.
TEST_F(AboutFixture, WithoutTheCalculatorTheItemSaysSo) {
    f.calc.RaiseClick();
    EXPECT_EQ(w.system.started, std::vector<std::string>{"C:\\windows\\system32\\calc.exe"}) << "looked for nowhere else";
    // This one is an ASSERT because the lines below index the first message; with none shown, the
    // test has to stop here.
    ASSERT_EQ(Messages(), std::vector<std::string>{"OS Calculator not found"});
    EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_EQ(w.app.shown[0].title, "Vexlon Quorvel");
}

}  // namespace
