// The settings store the program runs on: the registry store's rules, over an in-memory registry.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/RegistrySettings.h"

namespace {

// String values by key path and name, as the registry holds them.
class MemoryRegistry : public core::Registry {
public:
    std::optional<std::string> ReadString(const std::string& path, const std::string& name) override {
        auto found = values.find({path, name});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void WriteString(const std::string& path, const std::string& name, const std::string& value) override {
        values[{path, name}] = value;
        ++writes;
    }
    std::map<std::pair<std::string, std::string>, std::string> values;
    int writes = 0;
};

struct Store : testing::Test {
    MemoryRegistry registry;
    core::RegistrySettings store{registry};
};

TEST_F(Store, GivesTheDefaultUntilAValueIsStored) {
    EXPECT_EQ(store.ReadSetting("Quorvel", "Top", "1", "840"), "840");
    store.WriteSetting("Quorvel", "Top", "1", "");
    EXPECT_EQ(store.ReadSetting("Quorvel", "Top", "1", "840"), "");  // an empty text is a value
}

TEST_F(Store, KeepsEachValueWhereClassicProgramsKeepTheirs) {
    store.WriteSetting("Doruruve Reda Ridevuzive", "Time", "1", "12");
    EXPECT_EQ(registry.values.at({"Software\\VB and VBA Program Settings\\Doruruve Reda Ridevuzive\\Time", "1"}), "12");
    // And reads what earlier versions left there.
    registry.values[{"Software\\VB and VBA Program Settings\\Quorvel\\lbl", "1"}] = "1";
    EXPECT_EQ(store.ReadSetting("Quorvel", "lbl", "1", "0"), "1");
}

TEST_F(Store, TheLastWriteWins) {
    store.WriteSetting("Doruruve Reda Ridevuzive", "Time", "1", "12");
    store.WriteSetting("Doruruve Reda Ridevuzive", "Time", "1", "13");
    EXPECT_EQ(store.ReadSetting("Doruruve Reda Ridevuzive", "Time", "1", "0"), "13");
    EXPECT_EQ(registry.writes, 2);
}

TEST_F(Store, ApplicationsSectionsAndKeysAreSeparate) {
    store.WriteSetting("Quorvel", "lbl", "1", "1");
    store.WriteSetting("Zadadura Vadiroruvi Dide", "HB", "1", "Show History Board >>");
    EXPECT_EQ(store.ReadSetting("Quorvel", "lbl", "1", "x"), "1");
    EXPECT_EQ(store.ReadSetting("Quorvel", "lbl", "2", "x"), "x");
    EXPECT_EQ(store.ReadSetting("Quorvel", "HB", "1", "x"), "x");
    EXPECT_EQ(store.ReadSetting("Zadadura Vadiroruvi Dide", "lbl", "1", "x"), "x");
    EXPECT_EQ(store.ReadSetting("Zadadura Vadiroruvi Dide", "HB", "1", "x"), "Show History Board >>");
}

// A name that would open a parent or a deeper key reads as nothing stored and writes nothing.
TEST_F(Store, NamesThatWouldLeadElsewhereAreRefused) {
    using namespace std::string_literals;
    struct Case {
        std::string app, section, key;
    };
    const Case cases[] = {
        {"", "Time", "1"},
        {"Quorvel", "", "1"},
        {"Quorvel\\..", "Time", "1"},
        {"Quorvel", "Time\\Deeper", "1"},
        {"Quor\0vel"s, "Time", "1"},
        {"Quorvel", "Ti\0me"s, "1"},
        {"Quorvel", "Time", "1\0x"s},
    };
    for (const Case& c : cases) {
        store.WriteSetting(c.app, c.section, c.key, "9");
        EXPECT_EQ(store.ReadSetting(c.app, c.section, c.key, "def"), "def") << c.app << "|" << c.section;
    }
    EXPECT_TRUE(registry.values.empty());
    EXPECT_EQ(registry.writes, 0);
    EXPECT_FALSE(core::RegistrySettings::SectionPath("Quorvel", "a\\b"));
    EXPECT_EQ(core::RegistrySettings::SectionPath("Quorvel", "Alarm"), "Software\\VB and VBA Program Settings\\Quorvel\\Alarm");
}

}  // namespace
