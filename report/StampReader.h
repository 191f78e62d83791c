// Reading the stamps of the board: the system's own parser for the user's locale reads them, and
// a cache keeps its answers, so that a board of 100,000 sessions is read in a moment while every
// answer stays the one the system gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // Reads `count` stamps into `at`, the places of all their look-ups fetched first, so that the
    // look-ups wait for memory together rather than one after the other.
    void Read(const std::string_view* stamps, std::optional<Civil>* at, std::size_t count);
    // How many stamps went to the system.
    long SystemReads() const { return systemReads_; }

private:
    static constexpr std::int64_t kUntrusted = INT64_MIN;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Texts and their numbers, in one flat table: a text of up to 15 bytes is kept in its slot,
    // so that a look-up reads one place of memory; a longer one in a map beside it.
    class PartTable {
    public:
        // A text's key and where its look-up starts.
        struct Probe {
            std::string_view text;
            std::uint64_t key[2] = {0, 0};  // the text's bytes, its length in the last byte
            std::size_t index = 0;
            std::size_t tableSize = 0;  // the index holds for a table of this size
        };
        Probe Locate(std::string_view text) const;
        void Prefetch(const Probe& probe) const;
        const std::int64_t* Find(const Probe& probe) const;
        const std::int64_t* Find(std::string_view text) const { return Find(Locate(text)); }
        // Inserts the value, or finds the one there; answers where it is kept.
        std::int64_t& Insert(std::string_view text, std::int64_t value);

    private:
        struct Slot {
            std::uint64_t key[2] = {0, 0};  // as the probe's; zero: empty
            std::int64_t value = 0;
        };
        static bool Inline(std::string_view text) { return !text.empty() && text.size() < 16; }
        std::size_t Index(const std::uint64_t key[2]) const;
        void Grow();
        std::vector<Slot> slots_;
        std::size_t used_ = 0;
        std::unordered_map<std::string, std::int64_t, Hash, std::equal_to<>> long_;
    };

    struct Parts {
        std::string_view date, time;
    };
    std::optional<Parts> Split(std::string_view stamp) const;
    std::optional<Civil> Read(std::string_view stamp, const std::optional<Parts>& parts, const PartTable::Probe& time);
    std::optional<Civil> ReadWhole(std::string_view stamp);
    std::optional<Civil> SystemRead(std::string_view stamp);
    std::optional<Civil> Learn(std::string_view stamp, std::string_view date, std::string_view time);

    StampReader& reader_;
    std::optional<StampShape> shape_;
    PartTable days_;   // date part -> day, or kUntrusted
    PartTable times_;  // time part -> second of the day, or kUntrusted
    // The date part of the stamp before, which the next one often shares (a session's beginning
    // and end, the sessions of a day): a look-up spared.
    std::string lastDate_;
    std::int64_t lastDay_ = kUntrusted;
    // Stamps read whole: unreadable ones, and those of untrusted parts.
    std::unordered_map<std::string, std::optional<Civil>, Hash, std::equal_to<>> whole_;
    long systemReads_ = 0;
};

// What the user's formats make of a day whose day and month differ: a change of them (another
// order, other separators) makes a cache's answers stale.
std::string FormatsKey(const core::Regional& regional);

}  // namespace report
