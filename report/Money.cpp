/*
 * Reads, writes and applies exact decimals. ReadDecimal turns typed text into units and a scale in
 * lowest form, the DecimalText pair writes them back, and CostOf multiplies a rate by seconds in
 * 128-bit integers and divides once at the end. Sums and costs stop at the greatest int64 instead
 * of wrapping, so AddCost can be chained over many sessions.
 */
#include "report/Money.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace report {

namespace {

// Holds the product of two positive int64 values without loss; __extension__ keeps pedantic builds
// from warning about the type.
__extension__ typedef unsigned __int128 Wide;

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t kLongestText = 64;

std::int64_t Power10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

bool IsBlank(std::string_view mark) { return mark == " " || mark == "\xC2\xA0" || mark == "\xE2\x80\xAF"; }

// The marks that may group the whole part's digits: the region's, the no-break spaces the system
// writes for it, and a plain blank where the region's is a blank of any kind. The decimal
// separator is never one of them.
std::vector<std::string_view> GroupMarks(std::string_view separator, std::string_view grouping) {
    std::vector<std::string_view> marks;
    auto add = [&](std::string_view mark) {
        // An empty mark would match at any position, and the separator as a mark would make a
        // number ambiguous.
        if (!mark.empty() && mark != separator && std::find(marks.begin(), marks.end(), mark) == marks.end())
            marks.push_back(mark);
    };
    add(grouping);
    if (!grouping.empty()) {
        add("\xC2\xA0");
        add("\xE2\x80\xAF");
        if (IsBlank(grouping)) add(" ");
    }
    return marks;
}

}  // namespace

std::optional<Decimal> ReadDecimal(std::string_view text, std::string_view separator, std::string_view grouping) {
    if (text.size() > kLongestText) return std::nullopt;
    const std::vector<std::string_view> marks = GroupMarks(separator, grouping);
    std::string whole, fraction;
    std::vector<std::size_t> groups;  // the length of each group of the whole part before a mark
    std::size_t groupStart = 0;
    bool point = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            (point ? fraction : whole) += c;
            ++i;
            continue;
        }
        // Tried before the marks; a second separator ends the reading, as does a mark after the
        // first.
        if (!separator.empty() && text.substr(i, separator.size()) == separator) {
            if (point) return std::nullopt;
            point = true;
            i += separator.size();
            continue;
        }
        const auto mark = std::find_if(marks.begin(), marks.end(),
                                       [&](std::string_view m) { return text.substr(i, m.size()) == m; });
        if (mark == marks.end() || point) return std::nullopt;
        // Between two digits only.
        const std::size_t next = i + mark->size();
        // No digit since the last mark means a leading mark or two in a row; both are refused, as
        // is a mark at the end.
        if (whole.size() == groupStart || next >= text.size() || text[next] < '0' || text[next] > '9')
            return std::nullopt;
        groups.push_back(whole.size() - groupStart);
        groupStart = whole.size();
        i = next;
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!groups.empty()) {
        // "1 000 000": one to three digits, then groups of three; "1,50" is not a grouped 150.
        if (groups.front() > 3 || whole.size() - groupStart != 3) return std::nullopt;
        for (std::size_t k = 1; k < groups.size(); ++k)
            if (groups[k] != 3) return std::nullopt;
    }

    // For a text of zeros alone find_first_not_of gives npos, and the min turns that into erasing
    // them all.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    // kMaxRate has ten digits, so a longer number is over it; the test also keeps the sum below
    // from overflowing.
    if (whole.size() > 10) return std::nullopt;
    std::int64_t units = 0;
    for (char c : whole) units = units * 10 + (c - '0');
    const bool fractionShown = fraction.find_first_not_of('0') != std::string::npos;
    // At the limit itself a fraction of zeros passes, but any other digit, even one that rounding
    // would drop, does not.
    if (units > kMaxRate || (units == kMaxRate && fractionShown)) return std::nullopt;

    // The fraction to kMaxScale digits, the rest rounded half away from zero.
    const bool roundUp = fraction.size() > static_cast<std::size_t>(kMaxScale) && fraction[kMaxScale] >= '5';
    // 0.1234567895 keeps 123456789 and is rounded up to 123456790; the loop below then strips the
    // zero, leaving {12345679, 8}. Units stay within 10^18, which int64 holds.
    if (fraction.size() > static_cast<std::size_t>(kMaxScale)) fraction.resize(kMaxScale);
    int scale = static_cast<int>(fraction.size());
    for (char c : fraction) units = units * 10 + (c - '0');
    if (roundUp) ++units;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (units == 0) scale = 0;
    return Decimal{units, scale};
}

std::string DecimalText(const Decimal& value) {
    const std::string text = DecimalText(value, ".");
    return text.empty() ? "0" : text;
}

std::string DecimalText(const Decimal& value, std::string_view separator) {
    if (value.units <= 0) return "";
    const int scale = std::clamp(value.scale, 0, kMaxScale);
    const std::int64_t p = Power10(scale);
    std::string text = std::to_string(value.units / p);
    if (scale > 0) {
        std::string fraction = std::to_string(value.units % p);
        // Puts back the zeros that to_string drops: {1005, 3} has the remainder 5, written as 005,
        // so the text is 1.005.
        fraction.insert(0, static_cast<std::size_t>(scale) - fraction.size(), '0');
        text.append(separator).append(fraction);
    }
    return text;
}

std::string GroupedText(std::int64_t value, std::string_view grouping) {
    const std::string digits = std::to_string(value);
    const std::size_t sign = digits.front() == '-' ? 1 : 0;
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counted from the right; the test against the sign keeps a mark from landing straight
        // after a minus, as it would in -123.
        if (i > sign && (digits.size() - i) % 3 == 0) text.append(grouping);
        text += digits[i];
    }
    return text;
}

std::int64_t CostOf(std::int64_t seconds, const Decimal& rate, int digits) {
    if (seconds <= 0 || rate.units <= 0) return 0;
    digits = std::clamp(digits, 0, 9);
    const Wide product = static_cast<Wide>(seconds) * static_cast<Wide>(rate.units);  // < 2^127
    const Wide scaleUp = static_cast<Wide>(Power10(digits));
    // Leaves room for the scaling and the rounding half below. A product over this bound would
    // exceed int64 even after division by the greatest divisor, 3600 * 10^9, so the cap is the
    // right answer.
    if (product > ~static_cast<Wide>(0) / scaleUp / 2) return kMost;
    // Seconds times the rate an hour, in the currency's units: over 3600 and the rate's own scale.
    const Wide divisor = static_cast<Wide>(3600) * static_cast<Wide>(Power10(std::clamp(rate.scale, 0, kMaxScale)));
    // 5400 s at {15, 1} with 2 digits: 81000 * 100 over 36000 gives 225, that is 2.25.
    const Wide cost = (product * scaleUp + divisor / 2) / divisor;  // positive: half up is half away
    return cost > static_cast<Wide>(kMost) ? kMost : static_cast<std::int64_t>(cost);
}

std::int64_t AddCost(std::int64_t a, std::int64_t b) {
    // Compared by subtraction, since a + b could itself overflow.
    if (b > 0 && a > kMost - b) return kMost;
    return a + b;
}

}  // namespace report
