#include "core/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "ui/Controls.h"

namespace core {

namespace {

// The user's separator; "." if the locale gives none, so a conversion never loses its fraction.
std::string Separator(const Regional& regional) {
    std::string sep = regional.DecimalSeparator();
    return sep.empty() ? std::string(".") : sep;
}

// Decimal text of a value rounded to `digits` significant digits, as the classic runtime writes
// it: fixed notation while the decimal exponent lies in [-4, digits), else "d.ddE+XX" with at
// least two exponent digits (0.0001, 1E-05, 999999999999999, 1E+15). The exponent form takes the
// user's separator too, so that every text reads back. Values that are no number get texts that
// read back as no number.
template <class Float>
std::string FormatSignificant(Float value, int digits, const std::string& sep) {
    if (std::isnan(value)) return "-1" + sep + "#IND";
    if (std::isinf(value)) return (value < 0 ? "-1" : "1") + sep + "#INF";
    if (value == 0) return "0";  // also -0

    // A float widens to double exactly, so its digits round the same.
    const bool negative = value < 0;
    auto [mantissa, exponent] = Significant(static_cast<double>(value), digits);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = negative ? "-" : "";
    const int n = static_cast<int>(mantissa.size());
    if (exponent >= digits || exponent < -4) {
        out += mantissa[0];
        if (n > 1) out += sep + mantissa.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0" + sep + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (n <= exponent + 1) {
        out += mantissa + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        out += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + sep +
               mantissa.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

}  // namespace

SignificantDigits Significant(double value, int digits) {
    // Scientific form, exactly rounded: "-d.ddddde+XX".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    if (sci.front() == '-') sci.remove_prefix(1);
    const std::size_t ePos = sci.find('e');
    SignificantDigits out;
    for (char c : sci.substr(0, ePos))
        if (c != '.') out.digits.push_back(c);
    const char* expBegin = sci.data() + ePos + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, sci.data() + sci.size(), out.exponent);
    return out;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void NotANumber() { throw ui::Error("type mismatch: not a number"); }

// A number's text taken apart: what from_chars reads ([digits][.digits][e[-]digits]), the sign,
// and where its first nonzero digit stands, which tells an underflow from an overflow.
struct NumberParts {
    std::string normal;
    bool negative = false;
    bool significant = false;  // a nonzero digit was seen
    int firstSignificant = 0;  // decimal exponent of the first nonzero digit
    long long exponent = 0;
};

// Blanks, sign, digits, the user's separator and fraction, exponent, blanks. Checked here by
// hand and handed to from_chars with a "." so nothing depends on the C library's locale.
class NumberReader {
public:
    NumberReader(const std::string& text, const std::string& sep) : text_(text), sep_(sep) {}

    NumberParts Read() {
        SkipBlanks();
        ReadSign();
        ReadMantissa();
        ReadExponent();
        SkipBlanks();
        if (i_ != text_.size()) NotANumber();
        return parts_;
    }

private:
    bool More() const { return i_ < text_.size(); }

    void SkipBlanks() {
        while (More() && IsBlank(text_[i_])) ++i_;
    }

    void ReadSign() {
        if (More() && (text_[i_] == '+' || text_[i_] == '-')) parts_.negative = text_[i_++] == '-';
    }

    void ReadMantissa() {
        int intDigits = 0, fracDigits = 0;
        for (; More() && IsDigit(text_[i_]); ++i_, ++intDigits) {
            parts_.normal.push_back(text_[i_]);
            if (!parts_.significant && text_[i_] != '0') parts_.significant = true;
            if (parts_.significant) ++parts_.firstSignificant;
        }
        if (parts_.significant) --parts_.firstSignificant;  // 123 → 2
        int leadingZeros = 0;  // zeros of the fraction before the first significant digit
        if (More() && text_.compare(i_, sep_.size(), sep_) == 0) {
            i_ += sep_.size();
            parts_.normal.push_back('.');
            for (; More() && IsDigit(text_[i_]); ++i_, ++fracDigits) {
                parts_.normal.push_back(text_[i_]);
                if (parts_.significant) continue;
                if (text_[i_] != '0') {
                    parts_.significant = true;
                    parts_.firstSignificant = -(leadingZeros + 1);
                } else {
                    ++leadingZeros;
                }
            }
        }
        if (intDigits + fracDigits == 0) NotANumber();
    }

    void ReadExponent() {
        if (!More() || (text_[i_] != 'E' && text_[i_] != 'e')) return;
        ++i_;
        bool negative = false;
        if (More() && (text_[i_] == '+' || text_[i_] == '-')) negative = text_[i_++] == '-';
        long long exponent = 0;
        int digits = 0;
        for (; More() && IsDigit(text_[i_]); ++i_, ++digits)
            if (exponent < 100000) exponent = exponent * 10 + (text_[i_] - '0');  // saturates
        if (digits == 0) NotANumber();
        parts_.exponent = negative ? -exponent : exponent;
        parts_.normal += 'e' + std::to_string(parts_.exponent);
    }

    const std::string& text_;
    const std::string& sep_;
    std::size_t i_ = 0;
    NumberParts parts_;
};

}  // namespace

std::string NumToText(double value, const Regional& regional) {
    return FormatSignificant(value, 15, Separator(regional));
}

std::string SingleToText(float value, const Regional& regional) {
    return FormatSignificant(value, 7, Separator(regional));
}

double TextToNum(const std::string& text, const Regional& regional) {
    const std::string sep = Separator(regional);
    const NumberParts parts = NumberReader(text, sep).Read();
    if (!parts.significant) return 0.0;  // all zeros, whatever the exponent (and never "-0")
    double value = 0;
    const std::string& normal = parts.normal;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to hold is 0, as the classic runtime gives; too large is an overflow.
        if (parts.firstSignificant + parts.exponent < 0) return 0.0;
        throw ui::Error("overflow");
    }
    if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) NotANumber();
    return parts.negative ? -value : value;
}

double NumOr0(const std::string& text, const Regional& regional) {
    try {
        return TextToNum(text, regional);
    } catch (const ui::Error&) {
        return 0.0;
    }
}

std::string BoolToText(bool value) { return value ? "True" : "False"; }

bool TextToBool(const std::string& text) {
    auto equalsIgnoringCase = [&text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    throw ui::Error("type mismatch: not a Boolean");
}

TimeParts CarrySixties(TimeParts t) {
    if (t.minutes >= 60) {
        t.minutes -= 60;
        t.hours += 1;
    }
    if (t.seconds >= 60) {
        t.seconds -= 60;
        t.minutes += 1;
        if (t.minutes >= 60) {
            t.minutes -= 60;
            t.hours += 1;
        }
    }
    return t;
}

}  // namespace core
