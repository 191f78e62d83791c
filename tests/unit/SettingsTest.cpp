// The in-memory store the unit tests run on behaves as the registry store does.
#include <gtest/gtest.h>

#include "doubles/Doubles.h"

namespace {

TEST(MemorySettings, GivesTheDefaultUntilAValueIsStored) {
    doubles::MemorySettings store;
    EXPECT_EQ(store.ReadSetting("Quorvel", "Top", "1", "840"), "840");
    store.WriteSetting("Quorvel", "Top", "1", "");
    EXPECT_EQ(store.ReadSetting("Quorvel", "Top", "1", "840"), "");  // an empty text is a value
}

TEST(MemorySettings, TheLastWriteWins) {
    doubles::MemorySettings store;
    store.WriteSetting("Doruruve Reda Ridevuzive", "Time", "1", "12");
    store.WriteSetting("Doruruve Reda Ridevuzive", "Time", "1", "13");
    EXPECT_EQ(store.ReadSetting("Doruruve Reda Ridevuzive", "Time", "1", "0"), "13");
    EXPECT_EQ(store.writes, 2);
}

TEST(MemorySettings, ApplicationsSectionsAndKeysAreSeparate) {
    doubles::MemorySettings store;
    store.WriteSetting("Quorvel", "lbl", "1", "1");
    store.WriteSetting("Zadadura Vadiroruvi Dide", "HB", "1", "Show History Board >>");
    EXPECT_EQ(store.ReadSetting("Quorvel", "lbl", "1", "x"), "1");
    EXPECT_EQ(store.ReadSetting("Quorvel", "lbl", "2", "x"), "x");
    EXPECT_EQ(store.ReadSetting("Quorvel", "HB", "1", "x"), "x");
    EXPECT_EQ(store.ReadSetting("Zadadura Vadiroruvi Dide", "lbl", "1", "x"), "x");
    EXPECT_EQ(store.ReadSetting("Zadadura Vadiroruvi Dide", "HB", "1", "x"), "Show History Board >>");
}

}  // namespace
