#include "shell/NumberPattern.h"

#include <cmath>
#include <cstddef>

#include "core/Convert.h"

namespace shell {

namespace {

bool IsPosition(char c) { return c == '#' || c == '0'; }

struct Digits {
    std::string whole;     // no leading zeros; empty for a whole part of 0
    std::string fraction;  // exactly `decimals` digits
};

// Adds one to a string of decimal digits, growing it on the left when the carry runs out.
void Increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The decimal digits of a non-negative value rounded half away from zero. The value is first
// taken to 15 significant digits, so 0.25 and 1.05 round as they read (0.3, 1.1), not as the
// nearest binary double would.
Digits Round(double value, int decimals) {
    const auto [mantissa, exponent] = core::Significant(value, 15);

    // Split the 15 digits at the decimal point.
    const int n = static_cast<int>(mantissa.size());
    const int point = exponent + 1;  // digits before the point
    std::string whole, fraction;
    if (point <= 0) {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else if (point >= n) {
        whole = mantissa + std::string(static_cast<std::size_t>(point - n), '0');
    } else {
        whole = mantissa.substr(0, static_cast<std::size_t>(point));
        fraction = mantissa.substr(static_cast<std::size_t>(point));
    }
    if (fraction.size() < static_cast<std::size_t>(decimals) + 1) fraction.resize(static_cast<std::size_t>(decimals) + 1, '0');

    const bool up = fraction[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = whole + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (up) Increment(kept);
    Digits d;
    d.fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    d.whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    const std::size_t first = d.whole.find_first_not_of('0');
    d.whole = first == std::string::npos ? std::string() : d.whole.substr(first);
    return d;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) value = 0;
    const std::size_t dot = pattern.find('.');
    const std::string_view wholePattern = pattern.substr(0, dot);
    const std::string_view fractionPattern = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);

    int decimals = 0;
    for (char c : fractionPattern)
        if (IsPosition(c)) ++decimals;
    const Digits d = Round(std::fabs(value), decimals);

    // Whole part, built from the right.
    std::string reversed;
    std::size_t firstPosition = wholePattern.size();
    for (std::size_t i = 0; i < wholePattern.size(); ++i) {
        if (IsPosition(wholePattern[i])) {
            firstPosition = i;
            break;
        }
    }
    std::size_t left = d.whole.size();  // digits not yet placed
    auto placeRest = [&] {
        while (left > 0) reversed.push_back(d.whole[--left]);
    };
    if (firstPosition == wholePattern.size()) placeRest();  // no whole positions: the digits go before the point
    for (std::size_t i = wholePattern.size(); i-- > 0;) {
        const char c = wholePattern[i];
        if (!IsPosition(c)) {
            reversed.push_back(c);
            continue;
        }
        if (left > 0)
            reversed.push_back(d.whole[--left]);
        else if (c == '0')
            reversed.push_back('0');
        if (i == firstPosition) placeRest();
    }
    std::string out(reversed.rbegin(), reversed.rend());

    if (dot != std::string_view::npos) {
        out += decimalSeparator;
        // A "#" after the point drops a zero only where no nonzero digit follows.
        std::size_t significantEnd = d.fraction.find_last_not_of('0');
        significantEnd = significantEnd == std::string::npos ? 0 : significantEnd + 1;
        std::size_t k = 0;
        for (char c : fractionPattern) {
            if (!IsPosition(c)) {
                out.push_back(c);
                continue;
            }
            if (c == '0' || k < significantEnd) out.push_back(d.fraction[k]);
            ++k;
        }
    }

    const bool zero = d.whole.empty() && d.fraction.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

}  // namespace shell
