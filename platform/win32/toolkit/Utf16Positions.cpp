#include "platform/win32/toolkit/Utf16Positions.h"

#include <algorithm>
#include <iterator>

#include "ui/Utf8.h"

namespace win32 {

int Utf16Units(std::string_view utf8, int bytes) {
    return static_cast<int>(ui::Utf16Units(utf8, static_cast<std::size_t>(std::max(bytes, 0))));
}

int Utf8Bytes(std::wstring_view utf16, int units) {
    const std::size_t end = std::min(utf16.size(), static_cast<std::size_t>(std::max(units, 0)));
    int bytes = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned>(utf16[i]);
        const bool high = c >= 0xD800 && c < 0xDC00;
        // Looks past `end` on purpose: a position between the halves of a pair counts the full 4
        // bytes.
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
            bytes += 4;
            ++i;
        } else if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else {
            bytes += 3;  // a lone surrogate becomes U+FFFD, three bytes too
        }
    }
    return bytes;
}

}  // namespace win32

namespace win32 {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

struct Range {
    char32_t first, last;
};

// Marks that belong to the character before them (combining, enclosing and spacing marks of the
// scripts in use, variation selectors, emoji modifiers, tags, the zero-width joiners), by
// block; sorted.
constexpr Range kExtend[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0711, 0x0711},
    {0x0730, 0x074A},   {0x07A6, 0x07B0},   {0x07EB, 0x07F3},   {0x0816, 0x082D},   {0x0859, 0x085B},
    {0x08D3, 0x08E1},   {0x08E3, 0x0903},   {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957},
    {0x0962, 0x0963},   {0x0981, 0x0983},   {0x09BC, 0x09BC},   {0x09BE, 0x09CD},   {0x09D7, 0x09D7},
    {0x09E2, 0x09E3},   {0x0A01, 0x0A03},   {0x0A3C, 0x0A51},   {0x0A70, 0x0A71},   {0x0A75, 0x0A75},
    {0x0A81, 0x0A83},   {0x0ABC, 0x0ABC},   {0x0ABE, 0x0ACD},   {0x0AE2, 0x0AE3},   {0x0B01, 0x0B03},
    {0x0B3C, 0x0B3C},   {0x0B3E, 0x0B57},   {0x0B62, 0x0B63},   {0x0B82, 0x0B82},   {0x0BBE, 0x0BCD},
    {0x0BD7, 0x0BD7},   {0x0C00, 0x0C04},   {0x0C3E, 0x0C56},   {0x0C62, 0x0C63},   {0x0C81, 0x0C83},
    {0x0CBC, 0x0CBC},   {0x0CBE, 0x0CD6},   {0x0CE2, 0x0CE3},   {0x0D00, 0x0D03},   {0x0D3B, 0x0D3C},
    {0x0D3E, 0x0D4D},   {0x0D57, 0x0D57},   {0x0D62, 0x0D63},   {0x0D81, 0x0D83},   {0x0DCA, 0x0DDF},
    {0x0DF2, 0x0DF3},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x0EB1, 0x0EB1},
    {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECD},   {0x0F18, 0x0F19},   {0x0F35, 0x0F35},   {0x0F37, 0x0F37},
    {0x0F39, 0x0F39},   {0x0F3E, 0x0F3F},   {0x0F71, 0x0F84},   {0x0F86, 0x0F87},   {0x0F8D, 0x0FBC},
    {0x0FC6, 0x0FC6},   {0x102B, 0x103E},   {0x1056, 0x1059},   {0x135D, 0x135F},   {0x1712, 0x1714},
    {0x1732, 0x1734},   {0x1752, 0x1753},   {0x1772, 0x1773},   {0x17B4, 0x17D3},   {0x17DD, 0x17DD},
    {0x180B, 0x180D},   {0x18A9, 0x18A9},   {0x1920, 0x193B},   {0x1A17, 0x1A1B},   {0x1AB0, 0x1AFF},
    {0x1B00, 0x1B04},   {0x1B34, 0x1B44},   {0x1DC0, 0x1DFF},   {0x200C, 0x200D},   {0x20D0, 0x20FF},
    {0x2CEF, 0x2CF1},   {0x2D7F, 0x2D7F},   {0x2DE0, 0x2DFF},   {0x302A, 0x302F},   {0x3099, 0x309A},
    {0xA66F, 0xA672},   {0xA674, 0xA67D},   {0xA69E, 0xA69F},   {0xA6F0, 0xA6F1},   {0xA802, 0xA802},
    {0xA806, 0xA806},   {0xA80B, 0xA80B},   {0xA823, 0xA827},   {0xA8C4, 0xA8C5},   {0xA8E0, 0xA8F1},
    {0xFB1E, 0xFB1E},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFF9E, 0xFF9F},   {0x101FD, 0x101FD},
    {0x1D165, 0x1D169}, {0x1D16D, 0x1D172}, {0x1D17B, 0x1D182}, {0x1D185, 0x1D18B}, {0x1D1AA, 0x1D1AD},
    {0x1D242, 0x1D244}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// Pictographs that a zero-width joiner joins into one emoji; sorted.
constexpr Range kPictographic[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x21AA}, {0x231A, 0x23FF}, {0x24C2, 0x24C2}, {0x25AA, 0x25FE},
    {0x2600, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D},
    {0x3297, 0x3299}, {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F1AD}, {0x1F201, 0x1F3FA}, {0x1F400, 0x1FAFF},
};

constexpr char32_t kZwj = 0x200D;
// How far back a rule looks for the start of a run of marks or of flags: a run longer than any
// real text holds costs no more than this, so that odd input lays out in linear time.
constexpr int kLookBack = 64;

bool In(const Range* begin, const Range* end, char32_t c) {
    const Range* r = std::upper_bound(begin, end, c, [](char32_t v, const Range& x) { return v < x.first; });
    return r != begin && c <= (r - 1)->last;
}
bool IsExtend(char32_t c) { return c >= 0x0300 && In(std::begin(kExtend), std::end(kExtend), c); }
bool IsPictographic(char32_t c) { return c >= 0x00A9 && In(std::begin(kPictographic), std::end(kPictographic), c); }
bool IsRegional(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The code point at `at` (a lone surrogate stands for itself) and the start of the one before.
char32_t CodePointAt(std::u16string_view t, int at) {
    const char16_t c = t[static_cast<std::size_t>(at)];
    if (IsHigh(c) && static_cast<std::size_t>(at) + 1 < t.size() && IsLow(t[static_cast<std::size_t>(at) + 1]))
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (t[static_cast<std::size_t>(at) + 1] - 0xDC00);
    return c;
}
int CodePointBefore(std::u16string_view t, int at) {
    if (at >= 2 && IsLow(t[static_cast<std::size_t>(at) - 1]) && IsHigh(t[static_cast<std::size_t>(at) - 2])) return at - 2;
    return at - 1;
}

}  // namespace

bool IsCaretStop(std::u16string_view text, int at) {
    const int length = static_cast<int>(text.size());
    if (at <= 0 || at >= length) return true;
    const char16_t unit = text[static_cast<std::size_t>(at)], before = text[static_cast<std::size_t>(at) - 1];
    if (IsLow(unit) && IsHigh(before)) return false;
    if (before == u'\r') return unit != u'\n';
    if (before == u'\n' || unit == u'\r' || unit == u'\n') return true;
    const char32_t c = CodePointAt(text, at);
    if (IsExtend(c)) return false;
    const int previousStart = CodePointBefore(text, at);
    const char32_t previous = CodePointAt(text, previousStart);
    if (previous == kZwj && IsPictographic(c)) {
        // Joined only after a pictograph, with its marks: a pictograph, marks, the joiner, a pictograph.
        int i = CodePointBefore(text, previousStart);
        for (int steps = 0; i >= 0 && steps < kLookBack && IsExtend(CodePointAt(text, i)); ++steps)
            i = i > 0 ? CodePointBefore(text, i) : -1;
        return !(i >= 0 && IsPictographic(CodePointAt(text, i)));
    }
    if (IsRegional(c) && IsRegional(previous)) {
        // Flags pair their letters from the start of the run: a stop after an even count.
        int count = 0;
        for (int i = previousStart; i >= 0 && count < kLookBack && IsRegional(CodePointAt(text, i));
             i = i > 0 ? CodePointBefore(text, i) : -1)
            ++count;
        return count % 2 == 0;
    }
    return true;
}

int NextCaretStop(std::u16string_view text, int at) {
    const int length = static_cast<int>(text.size());
    int i = std::clamp(at, 0, length);
    if (i == length) return length;
    do ++i;
    while (i < length && !IsCaretStop(text, i));
    return i;
}

int PreviousCaretStop(std::u16string_view text, int at) {
    int i = std::clamp(at, 0, static_cast<int>(text.size()));
    if (i == 0) return 0;
    do --i;
    while (i > 0 && !IsCaretStop(text, i));
    return i;
}

int PreviousCodePoint(std::u16string_view text, int at) {
    const int i = std::clamp(at, 0, static_cast<int>(text.size()));
    if (i == 0) return 0;
    if (i >= 2 && text[static_cast<std::size_t>(i) - 1] == u'\n' && text[static_cast<std::size_t>(i) - 2] == u'\r') return i - 2;
    return CodePointBefore(text, i);
}

}  // namespace win32
