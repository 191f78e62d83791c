#include "report/StampReader.h"

namespace report {

StampCache::StampCache(StampReader& reader) : reader_(reader), shape_(reader.Shape()) {}

template <class Value>
Value* StampCache::Find(Map<Value>& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::optional<Civil> StampCache::Read(std::string_view stamp) {
    if (!shape_) return ReadWhole(stamp);
    // The blank that joins the date and the time, in a stamp of the formats' shape.
    std::size_t join = std::string_view::npos;
    int blanks = 0;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (stamp[i] != ' ') continue;
        if (blanks == shape_->dateBlanks) join = i;
        ++blanks;
    }
    if (blanks != shape_->dateBlanks + shape_->timeBlanks + 1) return ReadWhole(stamp);
    const std::string_view date = stamp.substr(0, join);
    const std::string_view time = stamp.substr(join + 1);
    const std::int64_t* day = Find(days_, date);
    const std::int64_t* second = Find(times_, time);
    if (day && second && *day != kUntrusted && *second != kUntrusted) return StartOf(*day) + *second;
    if (const auto* known = Find(whole_, stamp)) return *known;
    if ((day && *day == kUntrusted) || (second && *second == kUntrusted)) return ReadWhole(stamp);
    return Learn(stamp, date, time);
}

// A stamp with a part not seen yet: the system reads it, and the parts learn its answer.
std::optional<Civil> StampCache::Learn(std::string_view stamp, std::string_view date, std::string_view time) {
    const std::optional<Civil> at = SystemRead(stamp);
    if (!at) {
        whole_.emplace(std::string(stamp), at);
        return at;
    }
    const std::int64_t day = DayOf(*at);
    const std::int64_t second = *at - StartOf(day);
    auto d = days_.try_emplace(std::string(date), day).first;
    auto s = times_.try_emplace(std::string(time), second).first;
    if (d->second != day || s->second != second) {
        d->second = kUntrusted;
        s->second = kUntrusted;
        whole_.emplace(std::string(stamp), at);
    }
    return at;
}

std::optional<Civil> StampCache::ReadWhole(std::string_view stamp) {
    if (const auto* known = Find(whole_, stamp)) return *known;
    const std::optional<Civil> at = SystemRead(stamp);
    whole_.emplace(std::string(stamp), at);
    return at;
}

std::optional<Civil> StampCache::SystemRead(std::string_view stamp) {
    ++systemReads_;
    return reader_.Read(stamp);
}

}  // namespace report
