// A font's character table, read from its bytes: which glyph draws a code point beyond the BMP,
// where the system's own lookups (GetGlyphIndicesW, and Wine's Uniscribe) stop at 16 bits.
// Portable, so that its reading of damaged tables is unit-tested natively.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace win32 {

// Consecutive code points drawn by consecutive glyphs, from `glyph` on.
struct GlyphRange {
    char32_t first = 0, last = 0;
    std::uint32_t glyph = 0;
};

// The ranges of a 'cmap' table's full-repertoire subtable (format 12, of Windows' UCS-4 encoding
// or Unicode's full one), sorted; empty when the table has none or is cut short.
std::vector<GlyphRange> ReadWideCmap(std::string_view table);
// The glyph of `c` in such ranges; 0 (the missing glyph) when none.
std::uint16_t GlyphIn(const std::vector<GlyphRange>& ranges, char32_t c);

}  // namespace win32
