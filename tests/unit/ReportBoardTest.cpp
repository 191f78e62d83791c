// The board read for the report: its records cut as the board's rebuild cuts the HB text, the
// lengths read exactly or not at all, the running session, and the CSV export.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Form1Rig.h"
#include "doubles/RegionalFormats.h"
#include "report/Board.h"
#include "report/Csv.h"

namespace {

using Fields = std::vector<std::string>;

// Reads HB text with the regional stamp reader behind a cache. The reader is declared first
// because members are built in order and the cache is built from it. Keeping one Reading for
// several reads shares the cache among them, and a test that wants a fresh one makes a new
// Reading.
struct Reading {
    doubles::RegionalStampReader reader;
    report::StampCache stamps{reader};
    // Tests pass a temporary string here and look at the record texts after it is gone, so the
    // returned board cannot depend on the argument's lifetime. ReadBoardOf, used further down, is
    // the variant tied to a string that the caller keeps.
    report::Board Read(const std::string& text, const std::optional<report::RunningSession>& running = std::nullopt) {
        return report::ReadBoard(text, stamps, running);
    }
};

// Each record's stored texts, oldest first.
std::vector<Fields> AllFields(const report::Board& b) {
    // The texts are copied into strings, so the result stays valid after the callback returns and
    // after the board itself is destroyed.
    std::vector<Fields> all;
    b.EachWithTexts([&](const report::Record&, const report::RecordTexts& t) {
        all.push_back({std::string(t.begin), std::string(t.end), std::string(t.length)});
    });
    return all;
}

TEST(ReportBoard, LengthsAreReadInTheBoardsFormOnly) {
    // An empty optional means the text is refused as a whole; a length is never read in part.
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // The first case is 37 * 60 + 42 = 2262. Leading zeros are accepted and hours are unbounded up
    // to what 64 bits hold, so the twenty-digit one is refused instead of wrapping. Minutes and
    // seconds must stay below 60, and the spaces, the capital H and the final point must be
    // exactly as written.
    const Case cases[] = {
        {"0 H 37 min. 42 s.", 2262},
        {"1 H 0 min. 0 s.", 3600},
        {"0 H 0 min. 0 s.", 0},
        {"123456 H 59 min. 59 s.", 123456LL * 3600 + 3599},
        {"00 H 05 min. 07 s.", 307},
        {"", std::nullopt},
        {"0 H 60 min. 0 s.", std::nullopt},
        {"0 H 0 min. 60 s.", std::nullopt},
        {"0 H 37 min. 42 s", std::nullopt},
        {"0 H 37 min. 42 s. ", std::nullopt},
        {" 0 H 37 min. 42 s.", std::nullopt},
        {"0H 37 min. 42 s.", std::nullopt},
        {"-1 H 0 min. 0 s.", std::nullopt},
        {"1.5 H 0 min. 0 s.", std::nullopt},
        {"H 0 min. 0 s.", std::nullopt},
        {"0 h 0 min. 0 s.", std::nullopt},
        {"99999999999999999999 H 0 min. 0 s.", std::nullopt},
        {"13/12/2026 10:00:00", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(report::ReadDuration(c.text), c.seconds) << '"' << c.text << '"';
    // What DurationText writes, ReadDuration must read back. The values lie on both sides of the
    // minute and hour limits, and 360000 gives 100 hours, which do not turn into days.
    for (std::int64_t s : {0LL, 59LL, 60LL, 3599LL, 3600LL, 86399LL, 360000LL})
        EXPECT_EQ(report::ReadDuration(report::DurationText(s)), s) << report::DurationText(s);
    EXPECT_EQ(report::DurationText(3723), "1 H 2 min. 3 s.");
}

// The report sees the records the board shows: the same cuts, oldest first where the board
// shows them newest first.
TEST(ReportBoard, RecordsAreTheBoardsRowsOldestFirst) {
    // Hand-picked shapes: no field, groups of three left incomplete, a trailing separator, empty
    // fields, separators in a row, a date split by a doubled slash, and accented letters right
    // beside a separator.
    const char* texts[] = {
        "",
        "a",
        "B1 // E1 // D1 // B2 // E2 // D2",
        "B1 // E1 // D1 // B2",
        "B1 // E1 // ",
        "12/08//2004 x // E // D",
        "// a // b",
        "////////",
        "ab é// c",
        "Début é // fin à // 0 H 1 min. 2 s.",
    };
    rig::Form1Rig q;
    q.Load();
    Reading reading;
    // The fixed seed, and plain remainders in place of a library distribution, give the same 500
    // texts on each run and with each standard library, so a failure can be repeated.
    std::mt19937 random(20261213);
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    // Three of the seven characters are slashes, so separators, and runs of three or more slashes,
    // come up often in texts of 0 to 39 characters. The array has no terminating zero, so its
    // sizeof is exactly the number of choices.
    const char alphabet[] = {'/', '/', '/', ' ', ' ', 'a', 'b'};
    for (int i = 0; i < 500; ++i) {
        std::string text;
        for (auto n = random() % 40; n > 0; --n) text += alphabet[random() % sizeof alphabet];
        all.push_back(text);
    }
    for (const std::string& text : all) {
        // The form is reused for all the texts, so the rows and the parse state of the previous
        // one are cleared before the rebuild is run by a direct call.
        q.f.lv.Clear();
        q.f.parseState = 0;
        q.f.Text1.SetText(text);
        q.f.cmdTimer3_Click();
        std::vector<Fields> records;
        const report::Board board = reading.Read(text);
        // Inserting at the front turns the oldest-first records around, to match the newest-first
        // rows of the list.
        for (const Fields& fields : AllFields(board)) records.insert(records.begin(), fields);
        EXPECT_EQ(records, q.Rows()) << '"' << text << '"';
    }
}

// A board read where its text lies and followed on as the text grows (cut anywhere, a running
// session's beginning alone at the end or not) has the records of a reading of the whole text.
TEST(ReportBoard, ABoardFollowedOnAsItsTextGrowsIsTheWholeTextsReading) {
    // The first text ends in a beginning alone, so the running session applies to it once it is
    // whole. The second has empty and odd fields, where a cut may fall inside a separator.
    const std::string texts[] = {
        "12/12/2026 23:30:00 // 13/12/2026 00:30:00 // 1 H 0 min. 0 s. // 13/12/2026 09:30:00 // "
        "13/12/2026 10:00:00 // 0 H 30 min. 0 s. // 13/12/2026 11:00:00",
        "B1 // E1 // D1 //// B2 // x/ // D2 // ab é// c",
    };
    const report::RunningSession running{"13/12/2026 11:00:05", "0 H 0 min. 5 s."};
    for (const std::string& whole : texts) {
        // The limit is inclusive: cut 0 starts from an empty board, and the last cut follows on
        // with nothing added.
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            for (const bool withRunning : {false, true}) {
                const std::optional<report::RunningSession> r =
                    withRunning ? std::optional(running) : std::nullopt;
                Reading reading;
                // The board is made over this very string, which must outlive it. The assignment
                // below may move the characters to another buffer, so ReadOnFrom is called before
                // anything is read from the board again.
                std::string text = whole.substr(0, cut);
                report::Board board = report::ReadBoardOf(text, reading.stamps, r);
                text = whole;
                board.ReadOnFrom(reading.stamps, r);
                const report::Board fresh = reading.Read(whole, r);
                // This one is an ASSERT because the loop below indexes both boards by the same i.
                ASSERT_EQ(board.Records().size(), fresh.Records().size()) << cut;
                EXPECT_EQ(board.Unread(), fresh.Unread()) << cut;
                for (std::size_t i = 0; i < fresh.Records().size(); ++i) {
                    const report::Record& a = board.Records()[i];
                    const report::Record& b = fresh.Records()[i];
                    EXPECT_EQ(AllFields(board).at(i), AllFields(fresh).at(i)) << cut << ' ' << i;
                    EXPECT_EQ(a.BeginAt(), b.BeginAt()) << cut << ' ' << i;
                    EXPECT_EQ(a.EndAt(), b.EndAt()) << cut << ' ' << i;
                    EXPECT_EQ(a.Seconds(), b.Seconds()) << cut << ' ' << i;
                    EXPECT_EQ(a.running, b.running) << cut << ' ' << i;
                }
            }
        }
    }
}

TEST(ReportBoard, ARecordIsReadWhenBothStampsAndItsLengthAre) {
    // One flag per record, oldest first; unread is the number of false ones.
    struct Case {
        const char* text;
        std::vector<bool> read;
        int unread;
    };
    // A single bad part is enough to leave the whole record unread, yet it still counts as a
    // record. The 32nd of August has the right form but is no date, so the form alone is not
    // enough.
    const Case cases[] = {
        {"", {}, 0},
        {"12/08/2004 21:03:10 // 12/08/2004 21:40:52 // 0 H 37 min. 42 s. // 13/08/2004 09:15:00 // "
         "13/08/2004 09:20:31 // 0 H 5 min. 31 s.",
         {true, true}, 0},
        {"12/08/2004 21:03:10 // garbage // 0 H 37 min. 42 s.", {false}, 1},
        {"32/08/2004 21:03:10 // 12/08/2004 21:40:52 // 0 H 37 min. 42 s.", {false}, 1},
        {"12/08/2004 21:03:10 // 12/08/2004 21:40:52 // 37 minutes", {false}, 1},
        {"12/08/2004 21:03:10 // 12/08/2004 21:40:52 // ", {false}, 1},  // a trailing separator
        {"12/08/2004 21:03:10 // 12/08/2004 21:40:52", {false}, 1},      // no length
        {"12/08/2004 21:03:10", {false}, 1},  // a beginning alone, and no session running
        // A field cut at "//": the groups of three shift, as on the board.
        {"12/08//2004 21:03:10 // 12/08/2004 21:40:52 // 0 H 37 min. 42 s.", {false, false}, 2},
    };
    for (const Case& c : cases) {
        // A new Reading per case keeps stamps cached by one case from reaching the next.
        Reading reading;
        const report::Board board = reading.Read(c.text);
        std::vector<bool> read;
        for (const report::Record& r : board.Records()) read.push_back(r.Read());
        EXPECT_EQ(read, c.read) << c.text;
        EXPECT_EQ(board.Unread(), c.unread) << c.text;
    }
}

TEST(ReportBoard, TheRunningSessionIsTheBeginningAloneWithTheClockAndTheLengthSoFar) {
    Reading reading;
    const std::string done = "12/12/2026 23:30:00 // 13/12/2026 00:30:00 // 1 H 0 min. 0 s.";
    const report::RunningSession running{"13/12/2026 10:00:00", "0 H 30 min. 0 s."};

    // The text ends in a beginning with no end or length; the running session supplies both, and
    // 30 minutes give the 1800 seconds expected below.
    const report::Board board = reading.Read(done + " // 13/12/2026 09:30:00", running);
    ASSERT_EQ(board.Records().size(), 2u);
    const report::Record& r = board.Records()[1];
    EXPECT_TRUE(r.running);
    EXPECT_TRUE(r.Read());
    EXPECT_EQ(AllFields(board).at(1), (Fields{"13/12/2026 09:30:00", "13/12/2026 10:00:00", "0 H 30 min. 0 s."}));
    EXPECT_EQ(r.Seconds(), 1800);
    EXPECT_FALSE(board.Records()[0].running);

    // Without a beginning alone at the end (the board was cleared during the session) there is
    // nothing to lay the running time from.
    const report::Board ended = reading.Read(done, running);
    ASSERT_EQ(ended.Records().size(), 1u);
    EXPECT_FALSE(ended.Records()[0].running);

    // A running session whose beginning cannot be read is unread like any record.
    const report::Board unreadable = reading.Read(done + " // yesterday", running);
    EXPECT_EQ(unreadable.Unread(), 1);

    // Each second the running record follows the clock and the length, the rest as read.
    report::Board following = reading.Read(done + " // 13/12/2026 09:30:00", running);
    // Follow replaces the running record's end and length, so 30 min. 1 s. gives 1801. The unread
    // count goes both ways: a damaged length raises it to 1 and the next good one brings it back
    // to 0.
    following.Follow({"13/12/2026 10:00:01", "0 H 30 min. 1 s."}, reading.stamps);
    EXPECT_EQ(AllFields(following).at(1)[1], "13/12/2026 10:00:01");
    EXPECT_EQ(following.Records()[1].Seconds(), 1801);
    following.Follow({"13/12/2026 10:00:02", "damaged"}, reading.stamps);
    EXPECT_EQ(following.Unread(), 1);
    following.Follow({"13/12/2026 10:00:03", "0 H 30 min. 3 s."}, reading.stamps);
    EXPECT_EQ(following.Unread(), 0);
    EXPECT_EQ(AllFields(following).at(0), (Fields{"12/12/2026 23:30:00", "13/12/2026 00:30:00", "1 H 0 min. 0 s."}));
    // With no running record, Follow changes nothing: no record is added and the last finished one
    // keeps its own end.
    report::Board finished = reading.Read(done);
    finished.Follow(running, reading.stamps);
    EXPECT_EQ(finished.Records().size(), 1u);
    EXPECT_EQ(AllFields(finished).at(0)[1], "13/12/2026 00:30:00");

    // The board keeps its texts when it moves.
    report::Board moved = reading.Read(done + " // 13/12/2026 09:30:00", running);
    // Moving a string may relocate its characters, so texts that merely point into it could be
    // left dangling. Both sources are checked: the end that came from the running session and a
    // beginning from the HB text.
    report::Board kept = std::move(moved);
    EXPECT_EQ(AllFields(kept).at(1)[1], "13/12/2026 10:00:00");
    EXPECT_EQ(AllFields(kept).at(0)[0], "12/12/2026 23:30:00");
}

TEST(ReportCsv, FieldsAreQuotedWhereNeededAndFormulasDisarmed) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A leading =, +, -, @, tab or carriage return gets an apostrophe in front, so a spreadsheet
    // takes the field as text. A comma, quote or line break puts the field in quotes, with inner
    // quotes doubled. Where both apply the apostrophe goes inside the quotes, as for "\rx". An
    // equals sign after a space or another character is left alone.
    const Case cases[] = {
        {"", ""},
        {"0 H 37 min. 42 s.", "0 H 37 min. 42 s."},
        {"12/08/2004 21:03:10", "12/08/2004 21:03:10"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"=1+2", "'=1+2"},
        {"+1", "'+1"},
        {"-1 H 0 min. 0 s.", "'-1 H 0 min. 0 s."},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"Début", "Début"},
    };
    for (const Case& c : cases) EXPECT_EQ(report::CsvField(c.text), c.field) << '"' << c.text << '"';
}

TEST(ReportCsv, TheWholeBoardOldestFirstWithTheRunningSession) {
    Reading reading;
    // Four records: one fully read, one with a bad beginning, one with a bad length, and the
    // running session.
    const std::string text =
        "12/12/2026 23:30:00 // 13/12/2026 00:30:00 // 1 H 0 min. 0 s. // "
        "=cmd|' /C calc'!A0 // 13/12/2026 01:00:00 // 0 H 5 min. 0 s. // "
        "13/12/2026 02:00:00 // 13/12/2026 02:10:00 // ten minutes, \"about\" // "
        "13/12/2026 09:30:00";
    const report::Board board = reading.Read(text, report::RunningSession{"13/12/2026 10:00:00", "0 H 30 min. 0 s."});
    // Stamps are written in ISO form only when the whole record is read. The second row therefore
    // keeps its valid end as stored, though its length still gives 300 seconds; the third has
    // valid stamps but stays as stored, with seconds empty.
    EXPECT_EQ(report::CsvText(board),
              "\xEF\xBB\xBF"
              "begin,end,seconds,length\r\n"
              "2026-12-12T23:30:00,2026-12-13T00:30:00,3600,1 H 0 min. 0 s.\r\n"
              "'=cmd|' /C calc'!A0,13/12/2026 01:00:00,300,0 H 5 min. 0 s.\r\n"
              "13/12/2026 02:00:00,13/12/2026 02:10:00,,\"ten minutes, \"\"about\"\"\"\r\n"
              "2026-12-13T09:30:00,2026-12-13T10:00:00,1800,0 H 30 min. 0 s.\r\n");
    // An empty board still gives the byte order mark and the header. The literal is split because
    // the b and e of "begin" are hexadecimal digits and would otherwise be taken into the \xBF
    // escape.
    EXPECT_EQ(report::CsvText(reading.Read("")), "\xEF\xBB\xBF" "begin,end,seconds,length\r\n");
}

}  // namespace
