/*
 * Turns the big-endian bytes of a character table into sorted ranges, which the lookup then
 * searches by halves. The lookup relies on that order and does not check it.
 */
#include "platform/win32/toolkit/FontTables.h"

#include <algorithm>

namespace win32 {

std::vector<GlyphRange> ReadWideCmap(std::string_view table) {
    const std::size_t size = table.size();
    // A read past the end gives 0, so a truncated header counts no subtables.
    auto u16 = [&](std::size_t at) -> std::uint32_t {
        return at + 2 <= size ? (std::uint32_t{static_cast<unsigned char>(table[at])} << 8) | static_cast<unsigned char>(table[at + 1]) : 0;
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t { return at + 4 <= size ? (u16(at) << 16) | u16(at + 2) : 0; };
    std::vector<GlyphRange> ranges;
    const std::uint32_t subtables = u16(2);
    for (std::uint32_t i = 0; i < subtables && 4 + std::size_t{i} * 8 + 8 <= size; ++i) {
        const std::size_t record = 4 + std::size_t{i} * 8;
        const std::uint32_t platform = u16(record), encoding = u16(record + 2);
        const std::size_t offset = u32(record + 4);
        if (!((platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6)))) continue;
        if (offset + 16 > size || u16(offset) != 12) continue;
        const std::uint32_t groups = u32(offset + 12);
        // Dividing the room avoids overflow from a huge count: 24 bytes left hold 2 groups, so a
        // count of 3 moves on to the next record.
        if (groups > (size - offset - 16) / 12) continue;  // cut short: not this one
        for (std::uint32_t g = 0; g < groups; ++g) {
            const std::size_t at = offset + 16 + std::size_t{g} * 12;
            const std::uint32_t first = u32(at), last = u32(at + 4);
            if (first <= last && last <= 0x10FFFF) ranges.push_back({first, last, u32(at + 8)});
        }
        std::sort(ranges.begin(), ranges.end(), [](const GlyphRange& a, const GlyphRange& b) { return a.first < b.first; });
        // The first subtable that passes the checks wins, even if every range in it was dropped.
        break;
    }
    return ranges;
}

std::uint16_t GlyphIn(const std::vector<GlyphRange>& ranges, char32_t c) {
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                        [](char32_t v, const GlyphRange& r) { return v < r.first; });
    if (after == ranges.begin() || c > (after - 1)->last) return 0;
    // Summed in 64 bits so a huge start glyph cannot wrap to a small one. With first 0x1F600 and
    // glyph 100, 0x1F602 gives 102.
    const std::uint64_t glyph = std::uint64_t{(after - 1)->glyph} + (c - (after - 1)->first);
    return glyph < 0xFFFF ? static_cast<std::uint16_t>(glyph) : 0;
}

}  // namespace win32
