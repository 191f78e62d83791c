// The History Board: the HB text written as sessions start and end, its rebuild into the board,
// the closing of a record left open by a run that ended on-line, and the board's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Form1Rig.h"
#include "ui/Utf8.h"

namespace {

using rig::Form1Rig;
using Rows = std::vector<std::vector<std::string>>;

void Rebuild(Form1Rig& q, const std::string& text) {
    q.f.lv.Clear();
    q.f.parseState = 0;
    q.f.Text1.SetText(text);  // the selection at 0, 0, as the start leaves it
    q.f.cmdTimer3_Click();
}

TEST(HistoryBoard, SessionsWriteTheirStampsAndDurationsInGroupsOfThree) {
    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.Load();
    q.Connect(2000);
    q.Run(1500);
    const std::string begin1 = Form1Rig::Stamp(-2000);  // the connection's own beginning
    EXPECT_EQ(q.Hb(), begin1);  // the first session: its stamp alone, no separator
    EXPECT_EQ(q.f.Text1.Text(), begin1);
    q.Run(2000);
    q.Disconnect();
    q.Run(1);
    const std::string end1 = Form1Rig::Stamp(3501);
    const std::string first = begin1 + " // " + end1 + " // 0 H 0 min. 5 s.";
    EXPECT_EQ(q.Hb(), first);

    q.Run(1000);
    q.Connect();
    q.Run(1000);
    const std::string begin2 = Form1Rig::Stamp(4501);
    EXPECT_EQ(q.Hb(), first + " // " + begin2);
    q.Run(61'000);
    q.Disconnect();
    q.Run(1);
    const std::string end2 = Form1Rig::Stamp(q.loop.Now());
    EXPECT_EQ(q.Hb(), first + " // " + begin2 + " // " + end2 + " // 0 H 1 min. 1 s.");
    EXPECT_EQ(q.Rows(), (Rows{{begin2, end2, "0 H 1 min. 1 s."}, {begin1, end1, "0 H 0 min. 5 s."}}));
}

// A record begins when its connection did: Qovix started during a connection that had lasted a
// while records the clock less that while, so that its end less its beginning is its length.
// Without dial-up statistics the age is unknown and the record begins at the session's start.
TEST(HistoryBoard, ARecordBeginsWhenItsConnectionDid) {
    struct Case {
        const char* name;
        bool dialUp;
        std::int64_t ageAtStartMs;  // how long the connection had lasted when Qovix started
        const char* begin;
        const char* length;  // after 3.5 s more
    };
    const Case cases[] = {
        {"made with Qovix running", true, -300, "13/12/2026 10:00:00", "0 H 0 min. 3 s."},
        {"a minute old", true, 61'000, "13/12/2026 09:58:59", "0 H 1 min. 4 s."},
        {"three hours old", true, 3 * 3600'000 + 500, "13/12/2026 06:59:59", "3 H 0 min. 3 s."},
        {"without statistics", false, 61'000, "13/12/2026 10:00:01", "0 H 0 min. 0 s."},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kBoardFlag, "1");
        if (c.ageAtStartMs >= 0) q.Connect(c.ageAtStartMs);
        if (!c.dialUp) q.w.line.dialup = false;
        q.Load();
        if (c.ageAtStartMs < 0) {
            q.Run(-c.ageAtStartMs);
            q.Connect();
        }
        q.Run(3500);
        ASSERT_TRUE(q.f.InSession()) << c.name;
        EXPECT_EQ(q.Hb(), c.begin) << c.name;
        EXPECT_EQ(q.Row(1)[0], c.begin) << c.name;
        q.Disconnect();
        q.Run(1);
        EXPECT_EQ(q.Hb(), std::string(c.begin) + " // " + q.f.Label6.Caption() + " // " + c.length) << c.name;
    }
}

TEST(HistoryBoard, RebuildCutsTheTextIntoRowsNewestFirst) {
    struct Case {
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {{"a", "", ""}}},
        {"B1 // E1 // D1", {{"B1", "E1", "D1"}}},
        {"B1 // E1 // D1 // B2 // E2 // D2", {{"B2", "E2", "D2"}, {"B1", "E1", "D1"}}},
        {"B1 // E1 // D1 // B2", {{"B2", "", ""}, {"B1", "E1", "D1"}}},  // unfinished last session
        {"B1 // E1 // ", {{"B1", "E1", ""}}},                             // trailing separator
        {"B1 // E1 //", {{"B1", "E1", ""}}},
        // "//" inside a field is cut there, the character before it taken for the blank.
        {"12/08//2004 x // E // D", {{"D", "", ""}, {"12/0", "004 x", "E"}}},
        // Slashes within the first two characters of the selection: an empty field.
        {"// a // b", {{"", "a", "b"}}},
        {"///", {{"", "", ""}}},
        {"a ///b", {{"a", "b", ""}}},
        {"////////", {{"", "", ""}, {"", "", ""}}},
        // Cuts fall between characters of UTF-8 text.
        {"ab é// c", {{"ab ", "c", ""}}},
        {"é// x", {{"", "x", ""}}},
        {"é//x", {{"", "", ""}}},  // the character after the slashes is taken for the blank
        {"Début é // fin à // 0 H 1 min. 2 s.", {{"Début é", "fin à", "0 H 1 min. 2 s."}}},
    };
    Form1Rig q;
    q.Load();
    for (const Case& c : cases) {
        Rebuild(q, c.text);
        EXPECT_EQ(q.Rows(), c.rows) << '"' << c.text << '"';
    }
}

// The board's cut rule read literally: the selection grows one character at a time and is cut
// whenever it ends with "//"; slashes too near its start leave an empty field. For ASCII text.
Rows ReferenceRebuild(const std::string& text) {
    Rows rows;
    int state = 0;
    std::size_t start = 0, length = 0;
    auto take = [&](const std::string& field) {
        if (state == 0) rows.insert(rows.begin(), {field, "", ""});
        else rows.front()[static_cast<std::size_t>(state)] = field;
        state = (state + 1) % 3;
    };
    while (start + length != text.size()) {
        ++length;
        const std::string selection = text.substr(start, length);
        if (length >= 2 && selection.compare(length - 2, 2, "//") == 0) {
            take(length >= 3 ? selection.substr(0, length - 3) : "");
            start = std::min(start + length + 1, text.size());
            length = 0;
        }
    }
    if (!text.empty()) take(text.substr(start, length));
    return rows;
}

TEST(HistoryBoard, RebuildOfRandomTextsEndsWithoutThrowingAndCutsAsTheCharacterWalkDoes) {
    Form1Rig q;
    q.Load();
    std::mt19937 random(20261213);
    const char alphabet[] = {'/', '/', '/', ' ', ' ', 'a', 'b'};
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const auto length = random() % 40;
        for (std::uint32_t k = 0; k < length; ++k) text += alphabet[random() % sizeof alphabet];
        ASSERT_NO_THROW(Rebuild(q, text)) << '"' << text << '"';
        ASSERT_EQ(q.Rows(), ReferenceRebuild(text)) << '"' << text << '"';
    }
}

TEST(HistoryBoard, RebuildOfRandomUtf8TextsNeverSplitsACharacter) {
    Form1Rig q;
    q.Load();
    std::mt19937 random(4054);
    // One, two, three and four bytes a character.
    const std::string alphabet[] = {"/", "/", " ", "a", "é", "€", "\xF0\x9F\x98\x80"};
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const auto length = random() % 30;
        for (std::uint32_t k = 0; k < length; ++k) text += alphabet[random() % std::size(alphabet)];
        ASSERT_NO_THROW(Rebuild(q, text)) << '"' << text << '"';
        for (const auto& row : q.Rows())
            for (const auto& field : row) ASSERT_TRUE(ui::IsUtf8(field)) << '"' << text << '"';
    }
}

// A long history, also a guard against a rebuild that grows with the square of the text.
TEST(HistoryBoard, AHundredThousandSessionsRebuildIntoAsManyRows) {
    std::string text;
    for (int i = 1; i <= 100'000; ++i) {
        if (i > 1) text += " // ";
        const std::string n = std::to_string(i);
        text += "01/01/2026 " + n + " // 01/01/2026 " + n + "e // 0 H " + n + " min. 0 s.";
    }
    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.w.settings.Set(setting::kHbText, text);
    q.Load();
    ASSERT_EQ(q.f.lv.ItemCount(), 100'000);
    EXPECT_EQ(q.Row(1), (std::vector<std::string>{"01/01/2026 100000", "01/01/2026 100000e", "0 H 100000 min. 0 s."}));
    EXPECT_EQ(q.Row(100'000), (std::vector<std::string>{"01/01/2026 1", "01/01/2026 1e", "0 H 1 min. 0 s."}));
    EXPECT_EQ(q.sendToTray, 1);
}

TEST(HistoryBoard, TheStartRebuildsAnEnabledBoardUnloadsTimesWorkThenSendsToTray) {
    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.w.settings.Set(setting::kHbText, "B1 // E1 // D1 // B2 // E2 // D2");
    q.form2.EnsureLoaded();  // as a language change leaves it
    q.Load();
    EXPECT_EQ(q.Rows(), (Rows{{"B2", "E2", "D2"}, {"B1", "E1", "D1"}}));
    // The rows before the window, the icon once it exists.
    EXPECT_EQ(q.log, (std::vector<std::string>{"Form2", "SendToTray"}));
    EXPECT_FALSE(q.form2.IsLoaded());
    EXPECT_EQ(q.f.Text1.SelStart(), 0);
    EXPECT_EQ(q.f.parseState, 0);
}

// A run that ended on-line without its end record leaves a beginning alone at the end of the
// text; the start closes it before anything is appended, so later groups of three stay whole.
TEST(HistoryBoard, TheStartClosesARecordLeftOpenWithTheCheckpointOfItsSession) {
    struct Case {
        const char* text;
        const char* begin;  // the checkpoint; nullptr: none stored
        const char* end;
        const char* duration;
        const char* after;
    };
    const char* kDur = "0 H 12 min. 7 s.";
    const Case cases[] = {
        {"A // B // C // D", "D", "E", kDur, "A // B // C // D // E // 0 H 12 min. 7 s."},
        {"D", "D", "E", kDur, "D // E // 0 H 12 min. 7 s."},
        {"A // B // C // D", nullptr, nullptr, nullptr, "A // B // C // D // D // 0 H 0 min. 0 s."},
        {"A // B // C // D", "X", "E", kDur, "A // B // C // D // D // 0 H 0 min. 0 s."},  // another session's
        {"A // B // C // D", "D", "", "", "A // B // C // D // D // 0 H 0 min. 0 s."},      // already cleared
        {"A // B // C", "C", "E", kDur, "A // B // C"},                                     // complete
        {"A // B", "B", "E", kDur, "A // B"},                                               // ends on an end
        {"A // B // C // ", "", "", "", "A // B // C // "},                                 // empty last field
        {"", "D", "E", kDur, ""},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kHbText, c.text);
        if (c.begin) {
            q.w.settings.Set(setting::kSessionBegin, c.begin);
            q.w.settings.Set(setting::kSessionEnd, c.end);
            q.w.settings.Set(setting::kSessionDuration, c.duration);
        }
        q.Load();
        EXPECT_EQ(q.Hb(), c.after) << c.text;
        EXPECT_EQ(q.f.Text1.Text(), c.after) << c.text;
        for (const core::SettingKey& key : {setting::kSessionBegin, setting::kSessionEnd, setting::kSessionDuration})
            EXPECT_EQ(q.Stored(key), c.begin ? "" : "<none>") << c.text << " " << key.key;
    }
}

TEST(HistoryBoard, ARunCutOffOnLineIsClosedAtTheNextStartWithItsLastKnownEndAndDuration) {
    Form1Rig first;
    first.w.settings.Set(setting::kBoardFlag, "1");
    first.Load();
    first.Connect(60'000);
    first.Run(7500);
    ASSERT_TRUE(first.f.InSession());
    const std::string begin = Form1Rig::Stamp(-60'000);
    const std::string end = Form1Rig::Stamp(7500);
    EXPECT_EQ(first.Stored(setting::kSessionBegin), begin);
    EXPECT_EQ(first.Stored(setting::kSessionEnd), end);
    EXPECT_EQ(first.Stored(setting::kSessionDuration), "0 H 1 min. 7 s.");
    // The power goes: no disconnect, no unload. The next run starts on the same store.
    Form1Rig next;
    next.w.settings.values = first.w.settings.values;
    next.Load();
    EXPECT_EQ(next.Hb(), begin + " // " + end + " // 0 H 1 min. 7 s.");
    EXPECT_EQ(next.Rows(), (Rows{{begin, end, "0 H 1 min. 7 s."}}));
    EXPECT_EQ(next.Stored(setting::kSessionBegin), "");
    // Its next session keeps the groups of three.
    next.Connect();
    next.Run(3000);
    next.Disconnect();
    next.Run(1);
    Form1Rig third;
    third.w.settings.values = next.w.settings.values;
    third.Load();
    ASSERT_EQ(third.f.lv.ItemCount(), 2);
    EXPECT_EQ(third.Row(2), (std::vector<std::string>{begin, end, "0 H 1 min. 7 s."}));
    EXPECT_EQ(third.Row(1)[2], "0 H 0 min. 2 s.");
}

TEST(HistoryBoard, TheCheckpointIsWrittenWhenItChangesAndClearedByTheSessionsEnd) {
    Form1Rig q;
    q.Load();
    q.Connect();
    q.w.settings.logWrites = true;
    q.Run(10'500);
    int endWrites = 0;
    for (const auto& key : q.w.settings.writeLog)
        if (std::get<1>(key) == "Session" && std::get<2>(key) == "End") ++endWrites;
    EXPECT_EQ(endWrites, 10);  // once a second, from the session's start at 10:00:01
    EXPECT_EQ(q.Stored(setting::kSessionDuration), "0 H 0 min. 10 s.");
    q.Disconnect();
    q.Run(1);
    for (const core::SettingKey& key : {setting::kSessionBegin, setting::kSessionEnd, setting::kSessionDuration})
        EXPECT_EQ(q.Stored(key), "") << key.key;
}

// The board rebuilt at the start lends its rows from the HB text itself: a session's beginning and
// end, appended, leave them lent and the new record on top; an edit of the text (the HB editor's)
// leaves the board as it was, as ever, its rows now copies.
TEST(HistoryBoard, TheRebuiltRowsLieInTheHbTextUntilItChangesOtherwiseThanByGrowing) {
    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.w.settings.Set(setting::kHbText, "A // B // C // D // E");
    q.Load();
    const Rows rebuilt{{"D", "E", ""}, {"A", "B", "C"}};
    EXPECT_EQ(q.Rows(), rebuilt);
    EXPECT_TRUE(q.f.lv.LendsFrom(q.f.Text1.Text()));
    q.Run(300);
    q.Connect(4000);
    q.Run(2000);
    ASSERT_TRUE(q.f.InSession());
    const std::string begin = q.Began();
    EXPECT_TRUE(q.f.lv.LendsFrom(q.f.Text1.Text()));
    EXPECT_EQ(q.Rows(), (Rows{{begin, q.f.Label6.Caption(), ""}, {"D", "E", ""}, {"A", "B", "C"}}));
    q.Disconnect();
    q.Run(1);
    ASSERT_FALSE(q.f.InSession());
    EXPECT_TRUE(q.f.lv.LendsFrom(q.f.Text1.Text()));
    const Rows ended = q.Rows();
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(std::vector<Rows::value_type>(ended.begin() + 1, ended.end()), rebuilt);
    q.f.Text1.SetText("X // Y // Z");
    EXPECT_FALSE(q.f.lv.LendsFrom(q.f.Text1.Text()));
    EXPECT_EQ(q.Rows(), ended);
}

// A running session is not history yet: a reset of the board leaves it as the only record,
// completed at its end. A session not yet started (the connect seen, the clock not yet changed)
// starts its record afresh.
TEST(HistoryBoard, AResetDuringASessionKeepsItAsTheOnlyRecordAndCompletesItAtItsEnd) {
    enum class When { InSession, WaitingForTheClock, OffLine };
    for (When when : {When::InSession, When::WaitingForTheClock, When::OffLine}) {
        Form1Rig q;
        q.w.settings.Set(setting::kBoardFlag, "1");
        q.w.settings.Set(setting::kHbText, "A // B // C");
        q.Load();
        q.Run(300);
        if (when != When::OffLine) q.Connect(4000);
        q.Run(when == When::InSession ? 2000 : 300);
        ASSERT_EQ(q.f.InSession(), when == When::InSession);
        q.w.app.answers = {ui::vbYes};
        q.f.resetHB_Click();
        const std::string begin = q.Began();
        const std::string clock = q.f.Label6.Caption();
        if (when == When::InSession) {
            EXPECT_EQ(q.Hb(), begin);
            EXPECT_EQ(q.Rows(), (Rows{{begin, clock, ""}}));
        } else {
            EXPECT_EQ(q.Hb(), "");
            EXPECT_EQ(q.f.lv.ItemCount(), 0);
        }
        q.Run(2000);  // the end column follows the clock; a waiting session starts
        if (when == When::OffLine) {
            EXPECT_EQ(q.Hb(), "");
            continue;
        }
        EXPECT_EQ(q.Hb(), begin) << "never \" // \" first";
        q.Disconnect();
        q.Run(1);
        const std::string end = q.f.Label6.Caption();
        const std::string length = q.f.Label9.Caption() + " H " + q.f.Label8.Caption() + " min. " +
                                   q.f.Label7.Caption() + " s.";
        EXPECT_EQ(q.Hb(), begin + " // " + end + " // " + length) << static_cast<int>(when);
        EXPECT_EQ(q.Rows(), (Rows{{begin, end, length}})) << static_cast<int>(when);
    }
}

TEST(HistoryBoard, ResetAsksInTheLanguageAndYesEmptiesTextAndBoard) {
    struct Case {
        core::Language lang;
        int answer;
        const char* text;
        const char* title;
        bool cleared;
    };
    const char* en = "Are you sure that you want to reset the History Board of all your connexions?";
    const char* fr = "Etes-vous sûr de vouloir effacer le tableau des historiques de toutes vos connexions?";
    const Case cases[] = {
        {core::kEnglish, ui::vbYes, en, "Reset the History Board", true},
        {core::kEnglish, ui::vbNo, en, "Reset the History Board", false},
        {core::kFrench, ui::vbYes, fr, "Réinitialisation du Tableau des Historiques", true},
        {core::kFrench, ui::vbNo, fr, "Réinitialisation du Tableau des Historiques", false},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kLanguage, c.lang == core::kFrench ? "1" : "2");
        q.w.settings.Set(setting::kBoardFlag, "1");
        q.w.settings.Set(setting::kHbText, "A // B // C");
        q.Load();
        q.w.app.answers = {c.answer};
        q.f.resetHB.RaiseClick();
        ASSERT_EQ(q.w.app.shown.size(), 1u);
        EXPECT_EQ(q.w.app.shown[0].text, c.text);
        EXPECT_EQ(q.w.app.shown[0].title, c.title);
        EXPECT_EQ(q.w.app.shown[0].style, ui::vbYesNo | ui::vbQuestion);
        EXPECT_EQ(q.Hb(), c.cleared ? "" : "A // B // C");
        EXPECT_EQ(q.f.lv.ItemCount(), c.cleared ? 0 : 1);
    }
}

TEST(HistoryBoard, TheBoardButtonOpensAndClosesInTheLanguageAndStoresItsCaption) {
    struct Case {
        core::Language lang;
        const char* before;
        int height;
        const char* after;
    };
    const Case cases[] = {
        {core::kEnglish, "Show History Board >>", 8100, "Hide History Board <<"},
        {core::kFrench, "Show History Board >>", 8100, "Fermer le Tableau des Historiques <<"},
        {core::kEnglish, "Ouvrir le Tableau des Historiques >>", 8100, "Hide History Board <<"},
        {core::kEnglish, "Fermer le Tableau des Historiques <<", 3645, "Show History Board >>"},
        {core::kFrench, "Hide History Board <<", 3645, "Ouvrir le Tableau des Historiques >>"},
        {core::kEnglish, "something else", 1234, "something else"},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kBoardButtonCaption, c.before);
        q.Load();
        q.language.Choose(c.lang);
        q.f.SetHeight(1234);
        q.f.cb1.RaiseClick();
        EXPECT_EQ(q.f.Height(), c.height) << c.before;
        EXPECT_EQ(q.f.cb1.Caption(), c.after) << c.before;
        EXPECT_EQ(q.Stored(setting::kBoardButtonCaption), c.after) << c.before;
    }
}

// Both languages' captions are recognised, and a newly enabled board's button offers to open it.
TEST(HistoryBoard, EnablingAndDisablingRecogniseBothLanguagesAndStoreTheCaptions) {
    struct Case {
        core::Language lang;
        const char* before;
        const char* after;
        int height;
        const char* flag;
        const char* board;  // cb1 after; "Hide History Board <<" was stored
    };
    const Case cases[] = {
        {core::kEnglish, "Enable History Board", "Disable History Board", 3645, "1", "Show History Board >>"},
        {core::kEnglish, "Activer le Tableau des Historiques", "Disable History Board", 3645, "1",
         "Show History Board >>"},
        {core::kFrench, "Enable History Board", "Désactiver le Tableau des Historiques", 3645, "1",
         "Ouvrir le Tableau des Historiques >>"},
        {core::kFrench, "Activer le Tableau des Historiques", "Désactiver le Tableau des Historiques", 3645, "1",
         "Ouvrir le Tableau des Historiques >>"},
        {core::kEnglish, "Disable History Board", "Enable History Board", 3210, "0", "Hide History Board <<"},
        {core::kEnglish, "Désactiver le Tableau des Historiques", "Enable History Board", 3210, "0",
         "Hide History Board <<"},
        {core::kFrench, "Disable History Board", "Activer le Tableau des Historiques", 3210, "0",
         "Fermer le Tableau des Historiques <<"},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kEndisHbCaption, c.before);
        q.w.settings.Set(setting::kBoardButtonCaption, "Hide History Board <<");
        q.w.settings.Set(setting::kBoardFlag, std::string(c.flag) == "1" ? "0" : "1");
        q.Load();
        q.language.Choose(c.lang);
        q.f.endisHB.RaiseClick();
        EXPECT_EQ(q.f.endisHB.Caption(), c.after) << c.before;
        EXPECT_EQ(q.f.Height(), c.height) << c.before;
        EXPECT_EQ(q.f.lbl.Caption(), c.flag) << c.before;
        EXPECT_EQ(q.f.cb1.Caption(), c.board) << c.before;
        EXPECT_EQ(q.Stored(setting::kEndisHbCaption), c.after) << c.before;
        EXPECT_EQ(q.Stored(setting::kBoardFlag), c.flag) << c.before;
        if (std::string(c.flag) == "1") {
            EXPECT_EQ(q.Stored(setting::kBoardButtonCaption), c.board);
            // The board button's first click now does what it says.
            q.f.cb1.RaiseClick();
            EXPECT_EQ(q.f.Height(), 8100) << c.before;
        }
    }
}

// cb1, endisHB and lbl only show how the board shows: captions written there by hand (as a
// damaged or foreign text would be) open, enable and store nothing; the clicks go by the state.
TEST(HistoryBoard, TheBoardLearnsNothingFromItsCaptions) {
    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.w.settings.Set(setting::kEndisHbCaption, "Disable History Board");
    q.w.settings.Set(setting::kBoardButtonCaption, "Show History Board >>");
    q.Load();
    ASSERT_EQ(q.f.Height(), 3645);
    const auto stored = q.w.settings.values;
    q.f.cb1.SetCaption("Hide History Board <<");
    q.f.endisHB.SetCaption("Enable History Board");
    q.f.lbl.SetCaption("0");
    EXPECT_EQ(q.w.settings.values, stored);
    EXPECT_EQ(q.f.Height(), 3645);

    q.f.cb1.RaiseClick();  // closed: it opens
    EXPECT_EQ(q.f.Height(), 8100);
    EXPECT_EQ(q.f.cb1.Caption(), "Hide History Board <<");
    EXPECT_EQ(q.Stored(setting::kBoardButtonCaption), "Hide History Board <<");
    q.f.endisHB.RaiseClick();  // enabled: it disables
    EXPECT_EQ(q.f.Height(), 3210);
    EXPECT_EQ(q.f.endisHB.Caption(), "Enable History Board");
    EXPECT_EQ(q.f.lbl.Caption(), "0");
    EXPECT_EQ(q.Stored(setting::kEndisHbCaption), "Enable History Board");
    EXPECT_EQ(q.Stored(setting::kBoardFlag), "0");
}

}  // namespace
