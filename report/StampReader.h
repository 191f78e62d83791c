// Reading the stamps of the board: the system's own parser for the user's locale reads them, and
// a cache keeps its answers, so that a board of 100,000 sessions is read in a moment while every
// answer stays the one the system gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "report/Calendar.h"

namespace report {

// Where a stamp's date ends: the blanks inside the user's date and inside the user's time. A
// stamp (the clock's date, a blank, its time) holds one more, between them.
struct StampShape {
    int dateBlanks = 0;
    int timeBlanks = 0;
};

// The system's parser of date texts in the user's locale.
class StampReader {
public:
    virtual ~StampReader() = default;
    // The moment the system reads in `text`, or nullopt when it reads none.
    virtual std::optional<Civil> Read(std::string_view text) = 0;
    // The shape of the clock's stamps in the user's formats; nullopt when no one shape holds for
    // every stamp (the morning's and the afternoon's times differ in blanks).
    virtual std::optional<StampShape> Shape() = 0;
};

// The reader's answers, kept by the stamp's date part and its time part, which repeat a lot: a
// stamp whose two parts are both known is answered without the system. A stamp with a part not
// seen yet goes whole to the system, and its answer teaches the cache that part. The parts are
// cut by the shape of the user's formats; a stamp of another shape (a board written in other
// formats) is not cut but read whole, and so is a stamp with a part whose answer another stamp
// contradicted. So every answer is the system's, as long as the system reads a date and a time
// each on its own, as its parser does.
//
// The answers stand for the formats in force when the cache was made: make a new cache for a new
// reading of the board after the user may have changed them.
class StampCache {
public:
    explicit StampCache(StampReader& reader);
    std::optional<Civil> Read(std::string_view stamp);
    // How many stamps went to the system.
    long SystemReads() const { return systemReads_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class Value>
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    static constexpr std::int64_t kUntrusted = INT64_MIN;

    std::optional<Civil> ReadWhole(std::string_view stamp);
    std::optional<Civil> SystemRead(std::string_view stamp);
    std::optional<Civil> Learn(std::string_view stamp, std::string_view date, std::string_view time);
    template <class Value>
    static Value* Find(Map<Value>& map, std::string_view key);

    StampReader& reader_;
    std::optional<StampShape> shape_;
    Map<std::int64_t> days_;    // date part -> day, or kUntrusted
    Map<std::int64_t> times_;   // time part -> second of the day, or kUntrusted
    Map<std::optional<Civil>> whole_;  // stamps read whole: unreadable ones, and those of untrusted parts
    long systemReads_ = 0;
};

}  // namespace report
