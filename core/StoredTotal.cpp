/*
 * Builds and takes apart the whole value; whenever it is malformed or disagrees with the three
 * stored parts, those parts win.
 */
#include "core/StoredTotal.h"

namespace core {

namespace {

constexpr char kPartSeparator = ':';
constexpr char kTotalsSeparator = '|';

}  // namespace

std::string JoinTotal(const TotalParts& total) {
    return total[0] + kPartSeparator + total[1] + kPartSeparator + total[2];
}

std::optional<TotalParts> SplitTotal(const std::string& text) {
    TotalParts parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t cut = text.find(kPartSeparator, from);
        const bool last = i + 1 == parts.size();
        // A separator must follow every part but the last: "1:0" fails at i = 1, "1:0:0:5" at i =
        // 2. Empty parts pass.
        if (last != (cut == std::string::npos)) return std::nullopt;
        parts[i] = text.substr(from, last ? std::string::npos : cut - from);
        from = cut + 1;
    }
    return parts;
}

std::string WholeTotal(const TotalParts& next, const TotalParts& previous) {
    return JoinTotal(next) + kTotalsSeparator + JoinTotal(previous);
}

TotalParts StartingTotal(const TotalParts& stored, const std::string& whole) {
    const std::size_t cut = whole.find(kTotalsSeparator);
    if (cut == std::string::npos) return stored;
    const auto next = SplitTotal(whole.substr(0, cut));
    const auto previous = SplitTotal(whole.substr(cut + 1));
    if (!next || !previous) return stored;
    // With "1:0:0|0:59:59", stored 1, 59, 59 (only the hours written) gives 1:0:0, while stored 0,
    // 30, 0 is kept, as 30 matches neither total.
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i] != (*next)[i] && stored[i] != (*previous)[i]) return stored;
    return *next;
}

}  // namespace core
