// A font's character table read from its bytes, as the long-text box reads it for the glyphs of
// code points beyond the BMP; a damaged or cut table gives no glyphs, never a read past its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/toolkit/FontTables.h"

namespace {

using win32::GlyphIn;
using win32::ReadWideCmap;

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

struct Group {
    std::uint32_t first, last, glyph;
};

// A table with a BMP subtable (format 4, platform 3 encoding 1) first, then a format 12 one of
// `groups` (platform 3 encoding 10), as fonts with emoji hold them; `claimed` groups said.
std::string Table(const std::vector<Group>& groups, std::uint32_t claimed) {
    std::string t;
    Put16(t, 0);  // version
    Put16(t, 2);  // two subtables
    Put16(t, 3), Put16(t, 1), Put32(t, 20);
    Put16(t, 3), Put16(t, 10), Put32(t, 28);
    // At 20: a format 4 header only, which is not read.
    Put16(t, 4), Put16(t, 8), Put32(t, 0);
    // At 28: format 12.
    Put16(t, 12), Put16(t, 0), Put32(t, 16 + 12 * static_cast<std::uint32_t>(groups.size())), Put32(t, 0);
    Put32(t, claimed);
    for (const Group& g : groups) Put32(t, g.first), Put32(t, g.last), Put32(t, g.glyph);
    return t;
}

TEST(FontTables, FindsTheGlyphOfACodePointBeyondTheBmp) {
    const std::string table = Table({{0x1F600, 0x1F64F, 900}, {0x20000, 0x20010, 40}, {0x10000, 0x10000, 7}}, 3);
    const auto ranges = ReadWideCmap(table);
    ASSERT_EQ(ranges.size(), 3u);
    const struct {
        char32_t c;
        std::uint16_t glyph;
    } cases[] = {
        {0x1F600, 900}, {0x1F601, 901}, {0x1F64F, 979}, {0x1F650, 0}, {0x1F5FF, 0},
        {0x2000B, 51},  {0x10000, 7},   {0xFFFF, 0},    {0x10FFFF, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GlyphIn(ranges, c.c), c.glyph) << std::hex << static_cast<std::uint32_t>(c.c);
}

TEST(FontTables, ADamagedTableGivesNoGlyphs) {
    const std::string whole = Table({{0x1F600, 0x1F64F, 900}}, 1);
    EXPECT_TRUE(ReadWideCmap("").empty());
    EXPECT_TRUE(ReadWideCmap(whole.substr(0, whole.size() - 1)).empty()) << "a group cut short";
    EXPECT_TRUE(ReadWideCmap(whole.substr(0, 30)).empty()) << "the subtable cut short";
    EXPECT_TRUE(ReadWideCmap(Table({{0x1F600, 0x1F64F, 900}}, 0xFFFFFFFF)).empty()) << "more groups said than held";
    // A group beyond the last code point, or backwards, is left out; the others stay.
    const auto ranges = ReadWideCmap(Table({{0x110000, 0x110005, 3}, {0x1F64F, 0x1F600, 3}, {0x1F680, 0x1F680, 12}}, 3));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(GlyphIn(ranges, 0x1F680), 12);
    // A glyph number past what a glyph index holds is no glyph.
    EXPECT_EQ(GlyphIn(ReadWideCmap(Table({{0x1F600, 0x1F601, 0xFFFE}}, 1)), 0x1F601), 0);
    // A subtable offset past the table's end.
    std::string pointing = whole;
    pointing[16] = pointing[17] = pointing[18] = pointing[19] = '\x7F';
    EXPECT_TRUE(ReadWideCmap(pointing).empty());
}

}  // namespace
