// The total as the store keeps it: three values (hours, minutes, seconds) that every reader of the
// store knows, and one value holding the whole total, written before them whenever it changes. A
// run ended between the writes of the three leaves them mixed, old and new; the whole one says
// which total they were becoming.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace core {

// Hours, minutes, seconds, as the three values and the total's labels hold them.
using TotalParts = std::array<std::string, 3>;

// "<hours>:<minutes>:<seconds>".
std::string JoinTotal(const TotalParts& total);
// The reverse; nullopt unless the text holds exactly three parts.
std::optional<TotalParts> SplitTotal(const std::string& text);

// The whole value: the total being written, and the total the three held before ("1:0:0|0:59:59").
std::string WholeTotal(const TotalParts& next, const TotalParts& previous);

// The total a start takes from the three stored values and the whole one. When each of the three
// is either its part of the whole's total or of the total it replaced, their writes were cut short
// (or completed): the whole's total. Otherwise, or when the whole one is absent or damaged, the
// three as they are: something else wrote them since.
TotalParts StartingTotal(const TotalParts& stored, const std::string& whole);

}  // namespace core
