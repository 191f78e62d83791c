// The report's reading of stamps on the system itself: the clock's texts of many moments, in
// several of the user's regional formats, read by VarDateFromStr in the user's locale through
// the cache give the very answers the parser gives without it. No program runs: the test calls
// the Windows layer's own reader and clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Text.h"
#include "platform/win32/os/Win32Regional.h"
#include "platform/win32/os/Win32StampReader.h"
#include "report/Board.h"
#include "report/StampReader.h"

namespace {

struct Formats {
    const wchar_t* name;
    const wchar_t* shortDate;
    const wchar_t* time;
    const wchar_t* am;
    const wchar_t* pm;
    bool fast;  // the system reads its stamps, and the cache both parts of them without it
};

// The user's formats, set as the control panel sets them, and put back afterwards.
class UserFormats : public ::testing::Test {
protected:
    static constexpr LCTYPE kTypes[] = {LOCALE_SSHORTDATE, LOCALE_STIMEFORMAT, LOCALE_S1159, LOCALE_S2359};

    void SetUp() override {
        for (LCTYPE type : kTypes) saved_.push_back(Get(type));
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) ::SetLocaleInfoW(LOCALE_USER_DEFAULT, kTypes[i], saved_[i].c_str());
    }
    static std::wstring Get(LCTYPE type) {
        wchar_t text[128] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 128);
        return text;
    }
    static bool Use(const Formats& f) {
        return ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, f.shortDate) &&
               ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, f.time) &&
               ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S1159, f.am) &&
               ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S2359, f.pm);
    }

    std::vector<std::wstring> saved_;
};

// The moment `seconds` after 1999-01-01 00:00, as a SYSTEMTIME.
SYSTEMTIME After1999(unsigned long long seconds) {
    const SYSTEMTIME first{1999, 1, 5, 1, 0, 0, 0, 0};
    FILETIME ft{};
    ::SystemTimeToFileTime(&first, &ft);
    ULARGE_INTEGER t{};
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    t.QuadPart += seconds * 10000000ull;
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    SYSTEMTIME s{};
    ::FileTimeToSystemTime(&ft, &s);
    return s;
}

// Moments as a board has them: a few hundred days from 1999 to 2031 and a few hundred times of
// day, met in ever new pairs, so that most stamps are answered from parts the cache learnt from
// other stamps; and midnights, noons and leap days.
std::vector<SYSTEMTIME> Moments() {
    std::vector<SYSTEMTIME> moments;
    for (unsigned i = 0; i < 6000; ++i) {
        const unsigned long long day = (i * 7919ull) % 400 * 29;        // 400 days over 32 years
        const unsigned long long second = (i * 104729ull) % 300 * 281;  // 300 times of day
        moments.push_back(After1999(day * 86400 + second));
    }
    for (SYSTEMTIME s : {SYSTEMTIME{2000, 2, 2, 29, 0, 0, 0, 0}, SYSTEMTIME{2028, 2, 2, 29, 12, 0, 0, 0},
                         SYSTEMTIME{2026, 12, 0, 31, 23, 59, 59, 0}, SYSTEMTIME{2027, 1, 5, 1, 0, 0, 0, 0},
                         SYSTEMTIME{2026, 3, 0, 4, 1, 2, 3, 0}, SYSTEMTIME{2026, 3, 0, 4, 12, 0, 1, 0},
                         SYSTEMTIME{2026, 11, 0, 5, 23, 59, 59, 0}, SYSTEMTIME{2026, 11, 0, 5, 11, 59, 59, 0}})
        moments.push_back(s);
    return moments;
}

// The prefix's own formats (English US), and formats set as a user would. Wine's parser reads
// none of the last four's stamps, so the cache cannot trust their pictures.
const Formats kFormats[] = {
    {L"the prefix's own", nullptr, nullptr, nullptr, nullptr, true},
    {L"French", L"dd/MM/yyyy", L"HH:mm:ss", L"", L"", true},
    {L"English US", L"M/d/yyyy", L"h:mm:ss tt", L"AM", L"PM", true},
    {L"dotted, two-digit year", L"dd.MM.yy", L"HH:mm:ss", L"", L"", false},
    {L"year first, 24 h", L"yyyy-MM-dd", L"H:mm:ss", L"", L"", true},
    {L"12 h, two-digit hours", L"dd/MM/yyyy", L"hh:mm:ss tt", L"am", L"pm", true},
    {L"odd separators", L"d-M-yyyy", L"H.mm.ss", L"", L"", true},
    {L"quoted separators", L"yyyy'/'M'/'d", L"HH'h'mm'm'ss", L"", L"", false},
    {L"blanks in the date", L"yyyy. MM. dd.", L"H:mm:ss", L"de.", L"du.", false},
    {L"designator first", L"yyyy/MM/dd", L"tt h:mm:ss", L"AM", L"PM", false},
    {L"designator first, Korean", L"yyyy-MM-dd", L"tt h:mm:ss", L"\xC624\xC804", L"\xC624\xD6C4", false},
};

report::Civil CivilOf(const SYSTEMTIME& s) {
    return report::StartOf(core::Date{s.wYear, s.wMonth, s.wDay}) + s.wHour * 3600 + s.wMinute * 60 + s.wSecond;
}

TEST_F(UserFormats, TheCacheReadsTheClocksStampsAsTheSystemsParserDoes) {
    const std::vector<SYSTEMTIME> moments = Moments();
    for (const Formats& f : kFormats) {
        SCOPED_TRACE(win32::WideToUtf8(f.name));
        if (f.shortDate) {
            ASSERT_TRUE(Use(f)) << "SetLocaleInfoW: " << ::GetLastError();
        }
        win32::Win32StampReader cached, direct;
        report::StampCache cache(cached);
        int sameMoment = 0, unread = 0, mismatches = 0;
        long firstPassReads = 0;
        const auto started = std::chrono::steady_clock::now();
        std::vector<std::string> stamps;
        for (const SYSTEMTIME& s : moments) stamps.push_back(win32::ClockTextAt(s));
        for (int pass = 0; pass < 2; ++pass) {  // the second pass answered from the cache alone
            if (pass == 1) firstPassReads = cache.SystemReads();
            for (std::size_t i = 0; i < stamps.size(); ++i) {
                const std::optional<report::Civil> withCache = cache.Read(stamps[i]);
                const std::optional<report::Civil> without = direct.Read(stamps[i]);
                if (withCache != without && ++mismatches <= 5)
                    ADD_FAILURE() << stamps[i] << ": with the cache " << (withCache ? report::IsoText(*withCache) : "unread")
                                  << ", without " << (without ? report::IsoText(*without) : "unread");
                if (pass == 0 && !without) ++unread;
                if (pass == 0 && without == CivilOf(moments[i])) ++sameMoment;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        const auto shape = cached.Shape();
        std::printf("[ stamps   ] %-24s e.g. \"%s\": %zu stamps twice, %d read back to their moment, %d unread, "
                    "%ld went to the parser through the cache; shape %d+%d; %.0f ms\n",
                    win32::WideToUtf8(f.name).c_str(), stamps[0].c_str(), stamps.size(), sameMoment, unread, cache.SystemReads(),
                    shape ? shape->dateBlanks : -1, shape ? shape->timeBlanks : -1, ms);
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(cache.SystemReads(), firstPassReads) << "the second pass went to the parser";
        if (unread == 0) {
            EXPECT_LT(cache.SystemReads(), static_cast<long>(stamps.size()) / 4);
        }
        if (f.fast) {
            EXPECT_LE(cache.SystemReads(), 18) << "the parser read more than the telling stamps";
        }
    }
}

// The cache's own reading of the user's pictures against the parser on every second of a day and
// on every day of fifty years, in each format: the same answers, and where the pictures are
// trusted, the parser asked about the telling stamps alone.
TEST_F(UserFormats, EveryTimeOfADayAndEveryDayOfFiftyYearsReadAsTheSystemsParserDoes) {
    for (const Formats& f : kFormats) {
        SCOPED_TRACE(win32::WideToUtf8(f.name));
        if (f.shortDate) {
            ASSERT_TRUE(Use(f)) << "SetLocaleInfoW: " << ::GetLastError();
        }
        std::vector<std::string> stamps;
        for (WORD hour = 0; hour < 24; ++hour)
            for (WORD minute = 0; minute < 60; ++minute)
                for (WORD second = 0; second < 60; ++second)
                    stamps.push_back(win32::ClockTextAt(SYSTEMTIME{2026, 12, 0, 13, hour, minute, second, 0}));
        for (unsigned long long day = 0; day < 50 * 365 + 12; ++day)  // 1999 to 2048, at 12:34:56
            stamps.push_back(win32::ClockTextAt(After1999(day * 86400 + 45296)));
        win32::Win32StampReader cached, direct;
        report::StampCache cache(cached);
        int mismatches = 0;
        for (const std::string& stamp : stamps) {
            const std::optional<report::Civil> withCache = cache.Read(stamp);
            const std::optional<report::Civil> without = direct.Read(stamp);
            if (withCache != without && ++mismatches <= 5)
                ADD_FAILURE() << stamp << ": with the cache " << (withCache ? report::IsoText(*withCache) : "unread")
                              << ", without " << (without ? report::IsoText(*without) : "unread");
        }
        EXPECT_EQ(mismatches, 0);
        if (f.fast) {
            EXPECT_LE(cache.SystemReads(), 18) << "the parser read more than the telling stamps";
        }
    }
}

// The board's reading as the start reads it aside, for boards of 1,000 to 100,000 sessions to the
// second in the user's formats, with the cache reading the user's pictures and with the parser
// alone behind it (a reader that names no formats, as the cache was before it read them): the
// same records, and the reading's length, which the report's first view waits for when opened
// in the first second.
TEST_F(UserFormats, TheBoardsReadingWithAndWithoutThePictures) {
    struct NamesNoFormats : win32::Win32StampReader {
        std::optional<report::ClockFormats> Formats() override { return std::nullopt; }
    };
    for (int sessions : {1000, 10000, 100000}) {
        std::string hb;
        unsigned long long t = 20 * 365 * 86400ull;
        unsigned seed = 20261213;
        for (int i = 0; i < sessions; ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned long long length = (seed >> 8) % 7200;
            t += 600 + (seed >> 4) % (4 * 3600);
            if (!hb.empty()) hb += " // ";
            hb += win32::ClockTextAt(After1999(t)) + " // " + win32::ClockTextAt(After1999(t + length)) + " // " +
                  std::to_string(length / 3600) + " H " + std::to_string(length / 60 % 60) + " min. " +
                  std::to_string(length % 60) + " s.";
            t += length;
        }
        auto read = [&](report::StampReader& reader, long& reads) {
            const auto started = std::chrono::steady_clock::now();
            report::StampCache cache(reader);
            report::Board board = report::ReadBoardOf(hb, cache, std::nullopt);
            reads = cache.SystemReads();
            return std::make_pair(std::move(board),
                                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        };
        win32::Win32StampReader withPictures;
        NamesNoFormats parserAlone;
        long fastReads = 0, slowReads = 0;
        const auto [fast, fastMs] = read(withPictures, fastReads);
        const auto [slow, slowMs] = read(parserAlone, slowReads);
        ASSERT_EQ(fast.Records().size(), static_cast<std::size_t>(sessions));
        ASSERT_EQ(slow.Records().size(), fast.Records().size());
        int differ = 0;
        for (std::size_t i = 0; i < fast.Records().size(); ++i) {
            const report::Record& a = fast.Records()[i];
            const report::Record& b = slow.Records()[i];
            differ += a.BeginAt() != b.BeginAt() || a.EndAt() != b.EndAt() || a.Seconds() != b.Seconds() ? 1 : 0;
        }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(fast.Unread(), 0);
        EXPECT_LE(fastReads, 18);
        std::printf("[ stamps   ] a board of %d sessions read: %.1f ms (%ld to the parser); with the parser alone "
                    "%.1f ms (%ld)\n",
                    sessions, fastMs, fastReads, slowMs, slowReads);
    }
}

// What the parser costs on this system for a board's worth of stamps, with and without the cache:
// the figure behind the report's first view.
TEST_F(UserFormats, TheParsersCostForTwoHundredThousandStamps) {
    std::vector<std::string> stamps;
    unsigned long long t = 3 * 365 * 86400ull;
    unsigned seed = 20261213;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        t += 600ull + (seed >> 8) % 7200ull;
        stamps.push_back(win32::ClockTextAt(After1999(t)));
    }
    win32::Win32StampReader reader;
    auto time = [](auto&& work) {
        const auto started = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    report::StampCache cache(reader);
    std::vector<std::string_view> views(stamps.begin(), stamps.end());
    std::vector<std::optional<report::Civil>> at(views.size());
    const double cold = time([&] { cache.Read(views.data(), at.data(), views.size()); });
    const double warm = time([&] { cache.Read(views.data(), at.data(), views.size()); });
    int read = 0;
    const double direct = time([&] {
        for (std::size_t i = 0; i < stamps.size(); i += 10) read += reader.Read(stamps[i]) ? 1 : 0;
    });
    std::printf("[ stamps   ] 200,000 stamps: cold cache %.0f ms (%ld to the parser), warm %.0f ms; "
                "the parser alone %.1f us a stamp (%.0f ms for all)\n",
                cold, cache.SystemReads(), warm, direct / 20000 * 1000, direct * 10);
    EXPECT_EQ(read, 20000);
}

}  // namespace
