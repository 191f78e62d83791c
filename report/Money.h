// Money without binary fractions: a rate as the user typed it, held as an exact decimal, and a
// session's cost worked out from it in whole units of the currency, rounded once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace report {

// `units` of 10^-scale; kept without trailing zeros in the fraction, so that equal numbers are
// equal values ("1.50" is {15, 1}).
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;  // 0..kMaxScale
    bool operator==(const Decimal&) const = default;
};

// The digits kept after the separator; more are rounded half away from zero.
inline constexpr int kMaxScale = 9;
// The greatest rate, a whole number.
inline constexpr std::int64_t kMaxRate = 1'000'000'000;

// A decimal number as the user types it: digits, at most one `separator` (the regional decimal
// one), digits. With a `grouping` (the regional mark), a mark may stand in the whole part between
// groups of three digits (the first of one to three): `grouping` itself, the no-break spaces
// U+00A0 and U+202F as the system writes them, and a plain blank where `grouping` is a blank of
// any kind. Nullopt for anything else, for a number over kMaxRate, and for a text of more than 64
// bytes.
std::optional<Decimal> ReadDecimal(std::string_view text, std::string_view separator, std::string_view grouping = {});
// The number with a point and no grouping, as the store keeps it: "1000.5", "0".
std::string DecimalText(const Decimal& value);
// The number as the user reads it: the regional separator, no grouping; "" for 0.
std::string DecimalText(const Decimal& value, std::string_view separator);
// A whole number with `grouping` between groups of three digits: "1 000 000 000".
std::string GroupedText(std::int64_t value, std::string_view grouping);

// What `seconds` cost at `rate` an hour, in units of 10^-digits (digits 0..9), rounded once, half
// away from zero; the greatest int64 when it is more than that holds.
std::int64_t CostOf(std::int64_t seconds, const Decimal& rate, int digits);
// A sum of costs that stops at the greatest int64 rather than wrap.
std::int64_t AddCost(std::int64_t a, std::int64_t b);

}  // namespace report
