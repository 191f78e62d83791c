// Reading the stamps of the board: the system's own parser for the user's locale reads them, and
// a cache keeps its answers, so that a board of 100,000 sessions is read in a moment while every
// answer stays the one the system gives. A date or a time written exactly in the user's own
// picture is read by the cache itself, once the system has read a few telling ones as it does.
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

// The user's formats the clock writes its stamps in: the pictures of the short date and of the
// time in the system's notation, and the designators of the morning and of the afternoon.
struct ClockFormats {
    std::string date, time, am, pm;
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
    // The user's formats now; nullopt when the system gives none.
    virtual std::optional<ClockFormats> Formats() = 0;
    // The clock's text of a moment in the user's formats now, as the system writes it.
    virtual std::string ClockText(Civil at) = 0;
};

// A strict reader of the date part or the time part of a stamp in one picture of the user's: it
// reads exactly the texts the system writes in that picture (a number of one or two digits
// without a leading zero, or of exactly two or four; the separators and the designators byte
// for byte) and refuses any other text, which then goes to the system's parser.
class PartPicture {
public:
    // nullopt for a picture with what it does not read exactly: names of days or months, years
    // of two digits, eras, a letter it does not know, two numbers of free length side by side.
    static std::optional<PartPicture> OfDate(std::string_view picture);
    // The same for a time; a 12-hour picture needs two designators, neither the start of the
    // other.
    static std::optional<PartPicture> OfTime(std::string_view picture, std::string_view am, std::string_view pm);
    // The day (days since 1970-01-01) of a date part, the second of the day of a time part;
    // nullopt when the text is not exactly one the system writes in the picture.
    std::optional<std::int64_t> Read(std::string_view text) const;

private:
    enum class Field : std::uint8_t { Literal, Day, Month, Year, Hour12, Hour24, Minute, Second, Designator };
    struct Token {
        Field field = Field::Literal;
        int digits = 0;        // 1: one or two without a leading zero; 2 or 4: exactly that many
        std::string literal;   // a literal's text
    };
    static std::optional<PartPicture> Of(std::string_view picture, bool date, std::string_view am, std::string_view pm);
    std::vector<Token> tokens_;
    bool date_ = false;
    std::string am_, pm_;  // as the designator token writes them (the whole or the first character)
};

// The reader's answers, kept by the stamp's date part and its time part, which repeat a lot: a
// stamp whose two parts are both known is answered without the system. A stamp with a part not
// seen yet goes whole to the system, and its answer teaches the cache that part. The parts are
// cut by the shape of the user's formats; a stamp of another shape (a board written in other
// formats) is not cut but read whole, and so is a stamp with a part whose answer another stamp
// contradicted. So every answer is the system's, as long as the system reads a date and a time
// each on its own, as its parser does.
//
// A part not seen yet that is written exactly in the user's picture is read by the part's
// PartPicture instead of the system, when the system has first read a few telling stamps of the
// clock (midnight and noon, both designators, the last second of the day, days that read two
// ways, a leap day) exactly as that picture does. A picture the system reads otherwise is not
// used, and a part that is not exactly in the picture goes to the system as before.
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
    // The user's pictures of a date and of a time that the system reads as they do; found out at
    // the first part not seen yet.
    struct Pictures {
        std::optional<PartPicture> date, time;
    };
    const Pictures& Trusted();
    Pictures Check();

    StampReader& reader_;
    std::optional<StampShape> shape_;
    PartTable days_;   // date part -> day, or kUntrusted
    PartTable times_;  // time part -> second of the day, or kUntrusted
    std::optional<Pictures> pictures_;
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
