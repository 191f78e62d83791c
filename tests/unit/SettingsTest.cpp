// The settings store the program runs on: the registry store's rules, over an in-memory registry,
// and the names of every stored value.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "core/RegistrySettings.h"
#include "core/SettingsKeys.h"

namespace {

namespace setting = core::setting;

// String values by key path and name, as the registry holds them.
class MemoryRegistry : public core::Registry {
public:
    // The lookup uses find, not operator[], so reading an absent value adds no entry and the tests
    // can still check that the map is empty. An absent value gives nullopt, while a stored empty
    // text gives an optional holding "". The match is exact, letter case included, although the
    // Windows registry ignores case.
    std::optional<std::string> ReadString(const std::string& path, const std::string& name) override {
        auto found = values.find({path, name});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void WriteString(const std::string& path, const std::string& name, const std::string& value) override {
        values[{path, name}] = value;
        // Counts each call, also one that stores the same text again, so the tests can tell an
        // overwrite (two writes, one entry) from a write that never came.
        ++writes;
    }
    // The first part is the whole path down to the section, such as "Software\VB and VBA Program
    // Settings\Quorvel\Top"; the second is the value's name in it, such as "1". Public, so that a
    // test can plant or inspect values without going through the store.
    std::map<std::pair<std::string, std::string>, std::string> values;
    int writes = 0;
};

// A new fixture is made for each test, so every test begins with an empty registry and no writes
// counted. The registry is declared before the store because members are built in that order and
// the store is built on it.
struct Store : testing::Test {
    MemoryRegistry registry;
    core::RegistrySettings store{registry};
};

// The names are the stored format: earlier versions wrote these values and read them back, so a
// name never changes. They are spelled out here and only here; everything else, tests included,
// names a value by its constant.
TEST_F(Store, EveryValueKeepsItsApplicationSectionAndKey) {
    struct Pin {
        core::SettingKey setting;
        const char* app;
        const char* section;
        const char* key;
    };
    // A constant takes part in the checks below only through its row here, so a new one needs a
    // row with its three names written out as literals.
    const Pin pins[] = {
        {setting::kTop, "Quorvel", "Top", "1"},
        {setting::kLeft, "Quorvel", "Left", "2"},
        {setting::kAlarmHours, "Quorvel", "Alarm", "Label18"},
        {setting::kAlarmMinutes, "Quorvel", "Alarm", "Label19"},
        {setting::kAlarmSeconds, "Quorvel", "Alarm", "Label20"},
        {setting::kBoardFlag, "Quorvel", "lbl", "1"},
        {setting::kDialogEnable, "Quorvel", "CreateAlarm", "Option1"},
        {setting::kDialogDisable, "Quorvel", "CreateAlarm", "Option2"},
        {setting::kDialogHours, "Quorvel", "CreateAlarm", "Hours"},
        {setting::kDialogMinutes, "Quorvel", "CreateAlarm", "Minutes"},
        {setting::kDialogSeconds, "Quorvel", "CreateAlarm", "Seconds"},
        {setting::kLanguage, "Doruruve Reda Ridevuzive", "Language", "1"},
        {setting::kTotalSeconds, "Doruruve Reda Ridevuzive", "Time", "1"},
        {setting::kTotalMinutes, "Doruruve Reda Ridevuzive", "Time", "2"},
        {setting::kTotalHours, "Doruruve Reda Ridevuzive", "Time", "3"},
        {setting::kHbText, "Doruruve Reda Ridevuzive", "lvText", "1"},
        {setting::kEndisHbCaption, "Zivizozi Rude Vedirudav", "endisHB", "1"},
        {setting::kBoardButtonCaption, "Zadadura Vadiroruvi Dide", "HB", "1"},
        {setting::kSessionBegin, "Doruruve Reda Ridevuzive", "Session", "Begin"},
        {setting::kSessionEnd, "Doruruve Reda Ridevuzive", "Session", "End"},
        {setting::kSessionDuration, "Doruruve Reda Ridevuzive", "Session", "Duration"},
        {setting::kSessionHandle, "Doruruve Reda Ridevuzive", "Session", "Handle"},
        {setting::kSessionSince, "Doruruve Reda Ridevuzive", "Session", "Since"},
        {setting::kSessionOffset, "Doruruve Reda Ridevuzive", "Session", "Offset"},
        {setting::kSessionBaseHours, "Doruruve Reda Ridevuzive", "Session", "BaseHours"},
        {setting::kSessionBaseMinutes, "Doruruve Reda Ridevuzive", "Session", "BaseMinutes"},
        {setting::kSessionBaseSeconds, "Doruruve Reda Ridevuzive", "Session", "BaseSeconds"},
        {setting::kTotalWhole, "Doruruve Reda Ridevuzive", "Time", "Whole"},
        {setting::kSessionBase, "Doruruve Reda Ridevuzive", "Session", "Base"},
        {setting::kReportLeft, "Quorvel", "Report", "Left"},
        {setting::kReportTop, "Quorvel", "Report", "Top"},
        {setting::kReportWidth, "Quorvel", "Report", "Width"},
        {setting::kReportHeight, "Quorvel", "Report", "Height"},
        {setting::kReportView, "Quorvel", "Report", "View"},
        {setting::kPlanAllowance, "Quorvel", "Plan", "Allowance"},
        {setting::kPlanFirstDay, "Quorvel", "Plan", "FirstDay"},
        {setting::kPlanRate, "Quorvel", "Plan", "Rate"},
        {setting::kPlanCurrency, "Quorvel", "Plan", "Currency"},
        {setting::kPlanRounding, "Quorvel", "Plan", "Rounding"},
        {setting::kPlanFreeFrom, "Quorvel", "Plan", "FreeFrom"},
        {setting::kPlanFreeTo, "Quorvel", "Plan", "FreeTo"},
        {setting::kPlanNotice, "Quorvel", "Plan", "Notice"},
        {setting::kCountEvery, "Quorvel", "Options", "CountEvery"},
    };
    // The whole triple has to be unique, not the key alone: "1" is a key under "Top", "lbl" and
    // "Language" alike.
    std::set<std::tuple<std::string, std::string, std::string>> distinct;
    for (const Pin& p : pins) {
        // These compare the characters, not the pointers, and a mismatch doesn't stop the loop, so
        // one run reports every name that differs.
        EXPECT_STREQ(p.setting.app, p.app) << p.section << "/" << p.key;
        EXPECT_STREQ(p.setting.section, p.section) << p.app;
        EXPECT_STREQ(p.setting.key, p.key) << p.app << "/" << p.section;
        EXPECT_TRUE(distinct.insert({p.app, p.section, p.key}).second) << "two constants name one value: " << p.key;
        // Through the registry store, where the classic programs keep their values.
        core::Write(store, p.setting, "v");
        const std::string path = std::string("Software\\VB and VBA Program Settings\\") + p.app + "\\" + p.section;
        // The write went through the constant, while this path is built from the literals, so the
        // entry is found only if both lead to the same place.
        EXPECT_EQ(registry.values.count({path, p.key}), 1u) << path << " " << p.key;
    }
    // One entry for each row: no write replaced another's value, and none left an extra entry at
    // some other path.
    EXPECT_EQ(registry.values.size(), std::size(pins));
    // The applications' own constants name the same applications.
    EXPECT_STREQ(core::kAppQuorvel, "Quorvel");
    EXPECT_STREQ(core::kAppDoruruve, "Doruruve Reda Ridevuzive");
    EXPECT_STREQ(core::kAppZivizozi, "Zivizozi Rude Vedirudav");
    EXPECT_STREQ(core::kAppZadadura, "Zadadura Vadiroruvi Dide");
}

TEST_F(Store, GivesTheDefaultUntilAValueIsStored) {
    EXPECT_EQ(core::Read(store, setting::kTop, "840"), "840");
    // Stores an entry holding "", so the next read finds a value and doesn't fall back to "840".
    core::Write(store, setting::kTop, "");
    EXPECT_EQ(core::Read(store, setting::kTop, "840"), "");  // an empty text is a value
}

TEST_F(Store, KeepsEachValueWhereClassicProgramsKeepTheirs) {
    const std::string root = "Software\\VB and VBA Program Settings\\";
    const core::SettingKey& total = setting::kTotalSeconds;
    core::Write(store, total, "12");
    EXPECT_EQ(registry.values.at({root + total.app + "\\" + total.section, total.key}), "12");
    // And reads what earlier versions left there.
    const core::SettingKey& flag = setting::kBoardFlag;
    // Planted straight in the map, past the store's own writing, so the read is tested against the
    // path itself and not against whatever the store wrote.
    registry.values[{root + flag.app + "\\" + flag.section, flag.key}] = "1";
    EXPECT_EQ(core::Read(store, flag, "0"), "1");
}

TEST_F(Store, TheLastWriteWins) {
    core::Write(store, setting::kTotalSeconds, "12");
    core::Write(store, setting::kTotalSeconds, "13");
    EXPECT_EQ(core::Read(store, setting::kTotalSeconds, "0"), "13");
    // Both writes reached the registry; the second replaced the first there.
    EXPECT_EQ(registry.writes, 2);
}

TEST_F(Store, ApplicationsSectionsAndKeysAreSeparate) {
    // Two values of two applications, with the same key in different sections.
    const core::SettingKey& flag = setting::kBoardFlag;
    const core::SettingKey& button = setting::kBoardButtonCaption;
    core::Write(store, flag, "1");
    core::Write(store, button, "Show History Board >>");
    EXPECT_EQ(core::Read(store, flag, "x"), "1");
    // Each of these three reads changes one or two parts of a stored name: here the key, then the
    // section, then the application and section together. The default "x" is neither stored text,
    // so getting it back means nothing was found.
    EXPECT_EQ(store.ReadSetting(flag.app, flag.section, "2", "x"), "x");
    EXPECT_EQ(store.ReadSetting(flag.app, button.section, button.key, "x"), "x");
    EXPECT_EQ(store.ReadSetting(button.app, flag.section, flag.key, "x"), "x");
    EXPECT_EQ(core::Read(store, button, "x"), "Show History Board >>");
}

// A name that would open a parent or a deeper key reads as nothing stored and writes nothing.
TEST_F(Store, NamesThatWouldLeadElsewhereAreRefused) {
    using namespace std::string_literals;
    // The parts are std::string because some hold a zero character: "A\0pp"s keeps all four
    // characters, where a plain C string would end after "A".
    struct Case {
        std::string app, section, key;
    };
    // Each case has one bad part and two good ones, so a refusal can only come from that part.
    const Case cases[] = {
        {"", "Section", "1"},
        {"App", "", "1"},
        {"App\\..", "Section", "1"},
        {"App", "Section\\Deeper", "1"},
        {"A\0pp"s, "Section", "1"},
        {"App", "Sec\0tion"s, "1"},
        {"App", "Section", "1\0x"s},
    };
    for (const Case& c : cases) {
        store.WriteSetting(c.app, c.section, c.key, "9");
        // Had the write landed under this name, the read would give "9" instead of "def".
        EXPECT_EQ(store.ReadSetting(c.app, c.section, c.key, "def"), "def") << c.app << "|" << c.section;
    }
    // Nothing was stored under any other name either, and the zero count shows that the refusal
    // comes before the registry is asked to write.
    EXPECT_TRUE(registry.values.empty());
    EXPECT_EQ(registry.writes, 0);
    // The path builder itself refuses a bad section by giving an empty result, and a good pair
    // gives the full path.
    EXPECT_FALSE(core::RegistrySettings::SectionPath("App", "a\\b"));
    EXPECT_EQ(core::RegistrySettings::SectionPath("App", "Section"),
              "Software\\VB and VBA Program Settings\\App\\Section");
}

}  // namespace
