// Numbers held as text, converted with the user's decimal separator. Every conversion of the
// program goes through these.
#pragma once

#include <string>

#include "core/Regional.h"

namespace core {

// Decimal text: at most 15 significant digits, trailing zeros dropped, no grouping, a leading
// "-" for negatives, the user's separator before a fraction.
std::string NumToText(double value, const Regional& regional);
// The same for a single-precision number (7 significant digits): the window's place.
std::string SingleToText(float value, const Regional& regional);
// A locale-aware parse of such a text; ui::Error when it is empty or not a number.
double TextToNum(const std::string& text, const Regional& regional);
// A field that does not convert counts as 0.
double NumOr0(const std::string& text, const Regional& regional);
// The decimal digits of a finite value rounded to `digits` significant digits (exactly, free of
// any locale, zeros at the end kept) and the decimal exponent of the first: 1234.5 at 3 digits
// is {"123", 3}, 0 is all zeros at 0. The sign is dropped. The number texts all build on it.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits Significant(double value, int digits);
// The Boolean texts "True" and "False"; TextToBool throws ui::Error on any other text.
std::string BoolToText(bool value);
bool TextToBool(const std::string& text);

// A time added part by part: hours, minutes and seconds, each summed on its own.
struct TimeParts {
    double hours = 0, minutes = 0, seconds = 0;
    bool operator==(const TimeParts&) const = default;
};
// The carry of a sum of two times whose parts are below 60: minutes of 60 or more give an hour,
// then seconds of 60 or more a minute, and a minute that makes 60 an hour. Each part is carried
// once, so parts far beyond 60 (a damaged stored base) stay beyond.
TimeParts CarrySixties(TimeParts t);

}  // namespace core
