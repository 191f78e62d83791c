// Number patterns: how the traffic display turns counts and speeds into text.
//
//   "#"  a digit position that prints only a significant digit
//   "0"  a digit position that always prints (a zero where the number has no digit)
//   "."  the first one is the user's decimal separator
//   any other character prints unchanged, wherever it lies
//
// The number is rounded, half away from zero, to as many decimals as the pattern has positions
// after "."; its integer digits (none for a whole part of 0) fill the integer positions from the
// right. Literals always print, so those between unfilled positions still show; digits beyond
// the positions print just before the first one; a negative number gets a leading "-".
//   "### ### ### ###"   1234    -> "  1 234"      0 -> "   "
//   "### ##0.0 Kb/s"    1234.56 -> "1 234.6 Kb/s" 0.43 -> " 0,4 Kb/s" (French separator)
//   "### ### ### Kb/s"  52.08   -> "  52 Kb/s"    0.49 -> "   Kb/s"
#pragma once

#include <string>
#include <string_view>

namespace shell {

// A value that is not finite formats as 0; a negative value that rounds to zero gets no "-".
std::string FormatNumber(double value, std::string_view pattern, std::string_view decimalSeparator);

}  // namespace shell
