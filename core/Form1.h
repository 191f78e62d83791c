// The main window of Qovix: its controls are its fields. Hidden labels and text boxes, many beyond
// the 6465-twip visible width, show the models (the total, the base, the session length and
// duration, the alarm target and its copies, the HB text, the board flag) and the traffic figures.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Colors.h"
#include "core/Env.h"
#include "core/Models.h"
#include "core/SettingsKeys.h"
#include "core/StoredTotal.h"
#include "core/Texts.h"
#include "core/Total.h"
#include "ui/Event.h"
#include "ui/Form.h"

namespace core {

// The visible width and the three heights of the window, in twips.
inline constexpr int kVisibleWidth = 6465;
inline constexpr int kHeightBoardDisabled = 3210;
inline constexpr int kHeightBoardClosed = 3645;
inline constexpr int kHeightBoardOpen = 8100;

// The texts that show the line's state (core::Line) in Label4.
inline constexpr Bilingual kOnline{"You are connected to the Internet", "Vous êtes connecté à Internet"};
inline constexpr Bilingual kOffline{"You are not connected to the Internet", "Vous n'êtes pas connecté à Internet"};

class Form1 : public ui::Form {
public:
    // The main window shows the models and sends the user's actions to them; it follows the
    // interface language's changes.
    Form1(Env& env, Models& models);

    // The window's texts (Form1Texts.cpp).
    static TextTable Texts();
    // The text of the table's row `name` in the language in force.
    std::string TextIn(std::string_view name) const;

    // A window's own item in the main menu (as the usage report's, after `calc`): `item`, a menu
    // of this form that the window holds, goes right after `after` with its shortcut, starts with
    // its row's start, and follows the language with the main window's own texts. Called by the
    // window's constructor, before the main window is loaded.
    void AddMenuItem(ui::Menu& item, ui::Menu& after, const TextRow& caption, std::string shortcut = {});

    Env& env;
    // The models it shows, the program's (core/Models.h).
    Models& models;
    LanguageModel& language;
    // The total connected time; Label3, Label2 and Label1 show it.
    Total& total;
    // The alarm's target and its copies of the total; Label18-Label20 and Label21-Label23 show them.
    AlarmTarget& alarmTarget;
    // The running session: its base (Text2, Text3, Text4 show it), length (Label9, Label8, Label7),
    // connect duration (Txt5), beginning and connection.
    Session& session;
    // The HB text; it lies in Text1, which shows it.
    BoardText& boardText;
    // The clock; Label6 shows it.
    Clock& clock;
    // The line's state; Label4 shows it.
    Line& line;
    // How the board shows: cb1 (open), endisHB (enabled) and the hidden lbl (the board flag).
    BoardView& boardView;

    // Controls, in the order of the window's design (which is also the tab order).
    ui::Button Command4{*this, "Command4"};
    ui::Button Command2{*this, "Command2"};
    ui::TextBox Text4{*this, "Text4"};
    ui::TextBox Text3{*this, "Text3"};
    ui::TextBox Text2{*this, "Text2"};
    ui::Button cmdAdd1{*this, "cmdAdd1"};
    ui::Button cmdTimer3{*this, "cmdTimer3"};
    ui::Button cmdAlarm{*this, "cmdAlarm"};
    ui::MediaControl MMControl1{*this, "MMControl1"};
    ui::Button Command3{*this, "Command3"};
    ui::Timer Timer5{*this, "Timer5"};
    ui::Timer Timer4{*this, "Timer4"};
    ui::Button cb1{*this, "cb1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Timer Timer1{*this, "Timer1"};
    ui::Button Command1{*this, "Command1"};
    ui::ListView lv{*this, "lv"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label14{*this, "Label14"};
    ui::Label Txt2{*this, "Txt2"};
    ui::Label Label15{*this, "Label15"};
    ui::Label Txt1{*this, "Txt1"};
    ui::Label Label11{*this, "Label11"};
    ui::Label Txt6{*this, "Txt6"};
    ui::Label Label10{*this, "Label10"};
    ui::Label Txt7{*this, "Txt7"};
    ui::Label Label13{*this, "Label13"};
    ui::Label Txt3{*this, "Txt3"};
    ui::Label Label12{*this, "Label12"};
    ui::Label Label9{*this, "Label9"};
    ui::Label Label17{*this, "Label17"};
    ui::Label Label8{*this, "Label8"};
    ui::Label Label7{*this, "Label7"};
    ui::Label Txt4{*this, "Txt4"};
    ui::Label Txt5{*this, "Txt5"};
    ui::Label Label6{*this, "Label6"};
    ui::Label Label4{*this, "Label4"};
    ui::Line Line1_1{*this, "Line1(1)"};
    ui::Line Line1_0{*this, "Line1(0)"};
    ui::Label Label5{*this, "Label5"};
    ui::Label Label3{*this, "Label3"};
    ui::Label H{*this, "H"};
    ui::Label Label2{*this, "Label2"};
    ui::Label M{*this, "M"};
    ui::Label Label1{*this, "Label1"};
    ui::Label S{*this, "S"};
    ui::Label Label16{*this, "Label16"};
    ui::Label Label21{*this, "Label21"};
    ui::Label Label22{*this, "Label22"};
    ui::Label Label23{*this, "Label23"};
    ui::Label Label18{*this, "Label18"};
    ui::Label Label19{*this, "Label19"};
    ui::Label Label20{*this, "Label20"};
    ui::Label lbl{*this, "lbl"};

    // The menu bar.
    ui::Menu File{*this, "File"};
    ui::Menu hideME{*this, "hideME"};
    ui::Menu qtdy{*this, "qtdy"};
    ui::Menu exitME{*this, "exitME"};
    ui::Menu Timer{*this, "Timer"};
    ui::Menu resetTimer{*this, "resetTimer"};
    ui::Menu resetHB{*this, "resetHB"};
    ui::Menu sep{*this, "sep"};
    ui::Menu endisHB{*this, "endisHB"};
    ui::Menu eqtryreq{*this, "eqtryreq"};
    ui::Menu timeswork{*this, "timeswork"};
    ui::Menu calc{*this, "calc"};
    ui::Menu options{*this, "options"};
    ui::Menu createAlarm{*this, "createAlarm"};
    ui::Menu openText{*this, "openText"};
    ui::Menu optSep{*this, "optSep"};
    ui::Menu countEvery{*this, "countEvery"};
    ui::Menu Language{*this, "Language"};
    ui::Menu English{*this, "English"};
    ui::Menu French{*this, "French"};
    ui::Menu Italian{*this, "Italian"};
    ui::Menu Spanish{*this, "Spanish"};
    ui::Menu Help{*this, "Help"};
    ui::Menu About{*this, "About"};
    ui::Menu TM{*this, "TM"};
    ui::Menu tOPEN{*this, "tOPEN"};
    ui::Menu tSEP{*this, "tSEP"};
    ui::Menu tEXIT{*this, "tEXIT"};

    // The interface language in force: 1 French, 2 English; None until the start applies it.
    core::Language Lang() const { return language.Value(); }

    // Module variables; the session's two are its model's.
    bool& sessionOpen = session.open;
    bool wasConnected = false;
    bool& awaitStart = session.awaitStart;
    std::int16_t parseState = 0;

    // The moments of the main window that other behaviours take part in; each joins those it
    // has a step at.
    // The start's first step, before anything else of the load: the tray takes the close items
    // off the window's system menu.
    ui::Event<> Starting;
    // The quit command's first steps, before any window unloads: the tray stops watching the
    // window's messages, then deletes the notification icon.
    ui::Event<> Quitting;
    // Once a second, after the clock changed and the board followed it.
    ui::Event<> ClockTicked;
    // The board was rebuilt from the HB text and the window sent to the tray (the start, with a
    // board to show): Times Work lets go of the window that the start's language loaded.
    ui::Event<> BoardRebuilt;

    // Shows the language: the board's view and the line's state, every text of the table (and of
    // the windows' menu items), the language's check mark, the board's column headers.
    void ApplyLanguage(core::Language lang);

    // Form1_Load hid the window because the program runs from the Startup folder: whoever shows
    // the form after the load leaves it hidden until it is opened from the notification area.
    bool startHidden = false;

    // The connection monitor and the counters (Monitor.cpp).
    void Timer1_Timer();
    // The line's state changed (Label4 shows it): a session opens on-line and ends off-line.
    void Label4_Change();
    // The traffic's connect duration: Txt5 shows it, and it becomes the session's length.
    void ShowConnectDuration();
    void Duration_Change();
    void resetTimer_Click();
    // "sec" and cmdAdd1: one second more, without carry (Monitor.cpp); a right button on cmdAdd1,
    // one second less.
    void Command3_Click();
    void cmdAdd1_Click() { Command3_Click(); }
    void cmdAdd1_MouseDown(int button);
    // Count Every Connection: on, a connection without dial-up statistics counts too, by the time
    // it is seen on-line (Monitor.cpp).
    void countEvery_Click();
    bool CountsEvery() const { return countEvery_; }
    // Sleep and wake (Monitor.cpp).
    void PowerSuspending();
    void PowerResumed();

    // The History Board (HistoryBoard.cpp).
    void Label6_Change();
    void RecordSessionEnd(bool connectionGoesOn = false);
    void Text1_Change();
    void Text1_Changing(const std::string& next);
    void cmdTimer3_Click();
    // The board's rows from the HB text (cmdTimer3_Click without the tray and the event).
    void RebuildBoard();
    void cb1_Click();
    void endisHB_Click();
    void resetHB_Click();

    // Start and end of the main window (StartEnd.cpp).
    void Form1_Load();
    void Form1_Unload();
    void tEXIT_Click();
    void exitME_Click();
    void Command4_Click();

    // A session has started (the clock changed after the connect) and not yet ended.
    bool InSession() const { return session.Running(); }
    // The session's length so far as the board writes it: "1 H 2 min. 3 s.".
    std::string DurationText() const;

private:
    std::vector<TextRow> broughtTexts_;  // the windows' own menu items' rows
    LanguageFollower languageFollower_;
    static std::string ColumnText(int column, core::Language lang);

    // The constructor's parts: the design table (the window, its controls, its menus), then the
    // main window's own events.
    void DesignWindow();
    void DesignControls();
    void DesignMenus();
    void ConnectEvents();
    // A number held as text; one that does not convert (a damaged setting, an edit) counts as 0.
    double Num(const std::string& text) const;
    // The same for a field's text; the conversion is kept while the text and the separator stay,
    // so the 1 ms tick does not convert the same texts again (nor a huge stored one every time).
    double Num(const ui::Control& field) const;
    std::string Text(double value) const;
    const std::string& OnlineText() const;
    const std::string& OfflineText() const;
    // Label4 shows the line's state in the language, once the probe has answered.
    void ShowLine();
    // cb1, endisHB and lbl show how the board shows.
    void ShowBoardView();
    void SavePlace();
    void Count();
    // The user has set the total (Total::Jump: the HB editor's edit, the reset): the alarm
    // compares the whole new total, and a session in progress goes on from it.
    void TotalEdited();
    void TotalReset();
    // Label3, Label2 and Label1 show the total; a change of its seconds goes on to the alarm.
    void ShowTotal(bool secondsChanged);
    void CopyTotalForAlarm();
    void ShowAlarmTarget();
    void ShowBase();
    void ShowLength();
    void TakeField(std::string field);
    void LendField(std::vector<ui::ListView::LentRow>& rows, std::size_t at, std::size_t size);
    void CheckpointStart();
    void CheckpointSession(bool always = false);
    void CheckpointSince();
    // The dial-up connection the checkpoint names for a restart to go on with: the one that
    // counts the session now, with the seconds of the length before its own duration.
    std::optional<Internet::Identity> CheckpointedConnection() const;
    double CheckpointedOffset() const { return countEvery_ ? dialupOffset_ : lengthOffset_; }
    void CheckpointConnection();
    std::optional<double> StoredOffset(const std::string& offset, const std::string& duration,
                                       const std::string& since) const;
    std::optional<std::int64_t> AwakeOrigin() const;
    void ClearCheckpoint();
    void CloseOpenRecord();
    bool StillConnected(const std::string& handle, const std::string& since, const std::string& duration,
                        const std::string& offset);
    std::uint64_t TakeSessionConnection();
    bool SessionConnectionChanged() const;
    void StartOverForNewConnection();
    void AddSessionRow(const std::string& begin);
    void StartLengthWithConnection(std::uint64_t ageMs);
    void KeepLengthAtLeast(const std::string& duration);
    double ShownLength() const;
    void ContinueSession();
    void SettleResume();
    void Quit();
    // The steps of Form1_Load, in the order of the start; false where the start ends.
    bool HideIfFromStartup();
    void RestorePlace();
    bool RequireInstalledProgram();
    void ClearFigures();
    void ApplyStoredLanguage();
    bool RefuseSecondCopy(bool fromStartup);
    void RestoreAlarm();
    void RestoreBoard();
    void RestoreBoardList();
    void Form1_WindowMade();
    void RestoreTotal();
    // Counting every connection, a session without a dial-up connection stores no duration each
    // second: the total less the base is its length (HistoryBoard.cpp).
    bool LengthFromTotal();
    std::string StoredLengthText(const std::string& duration);
    void AddBoardColumns();
    void BeginWatching();
    void RestoreCountEvery();
    // The session's length from the awake time while no dial-up duration counts it, and from
    // the duration while one does; each second on-line counted once (Monitor.cpp).
    void CountAwakeTime();
    double AwakeLength(std::uint64_t now) const;
    void CountByDialup(std::uint64_t serial, double offset);
    void DialupStopped();
    void FollowConnectDuration();
    void FollowDurationFromOffset();
    double LengthSinceOrigin(std::int64_t origin) const;
    void StartCountingAfresh();
    void SetLength(double seconds);
    // Writes a value of the session's checkpoint unless it is what this run last wrote (or found).
    void WriteCheckpoint(const SettingKey& key, const std::string& value);

    // A session that a run ended without its disconnect left in the checkpoint, found still
    // running at the start: the next session start goes on with it instead of opening another.
    struct Resume {
        std::string begin, end, duration;
        std::string baseHours, baseMinutes, baseSeconds;
        std::string handle, since, offset;
    };
    std::optional<Resume> MadeBeforeLastCountedSecond(const std::string& length);
    std::optional<std::int64_t> StoredCountEnd(const std::string& offset, const std::string& length);
    std::optional<double> CountedBefore(std::uint64_t durationMs) const;
    bool DialupReadsZero();
    // Counting every connection, where the former run's awake time stopped counting (awake time)
    // when its run ended with no dial-up connection named; used by this run's first session.
    std::optional<std::int64_t> awakeCountedUntil_;
    // The session's stored length at that moment, for a session that went on by the awake time
    // while its dial-up connection read 0.
    double countedLength_ = 0;

    struct Converted {
        std::uint64_t serial = 0;
        std::string separator;
        double value = 0;
    };
    mutable std::array<Converted, 8> converted_{};
    mutable std::size_t nextConverted_ = 0;

    bool running_ = false;  // Form1_Load has finished and the window is not unloaded
    bool readingHbText_ = false;  // the start puts the stored HB text into Text1
    // Between the notice that the computer goes to sleep and the one that it woke: the tick stands
    // still. `asleepClock_` and `asleepSeconds_` count the clock's changes meanwhile, so that a
    // wake whose notice never came is found all the same.
    bool asleep_ = false;
    std::string asleepClock_;
    int asleepSeconds_ = 0;
    bool SessionSurvivedSleep();
    void WatchSleep();
    // Count Every Connection. The awake time counts the session from `awakeMark_` (100 ns units)
    // on top of `awakeFrom_` seconds of length; nullopt while a dial-up duration counts it, or
    // before the first tick that counts. A dial-up connection counts from its number
    // `dialupSerial_` (0: none now) with `dialupOffset_` seconds before its duration.
    // `sessionCounted_`: something has counted this session, so a connection seen from now on
    // began within counted time and its duration before that moment does not count again.
    bool countEvery_ = false;
    std::optional<std::uint64_t> awakeMark_;
    double awakeFrom_ = 0;
    std::uint64_t dialupSerial_ = 0;
    double dialupOffset_ = 0;
    // The awake time and the exact length at the dial-up connection's last reading.
    std::uint64_t dialupAwake_ = 0;
    double dialupLength_ = 0;
    bool sessionCounted_ = false;
    // Off, a session's connection counts from `lengthOffset_` seconds on: 0, unless the option
    // was switched off while a connection seen during the session counted it.
    double lengthOffset_ = 0;
    // Off: the session's connection read 0 when it was seen, so `lengthOffset_` is set at its first
    // duration, the length then being the awake time since this origin (100 ns units).
    std::optional<std::int64_t> lengthOrigin_;
    std::optional<std::int64_t> checkpointSince_;  // its beginning as the checkpoint last got it
    std::uint64_t checkpointSerial_ = 0;           // the connection its handle names, as the probe numbers it
    std::optional<int> placeTop_, placeLeft_;  // the window's place as last written
    std::map<std::string, std::string> checkpoint_;  // the checkpoint as stored, by key
    std::uint64_t checkpointWrites_ = 0;             // changes whenever checkpoint_ does
    std::optional<Resume> resume_;

    // What the tick's count and checkpoint last worked from. The tick runs every millisecond and
    // the figures change about once a second; the same figures give the same result, so a tick
    // that finds them as they were does not work it out again.
    struct CountInputs {
        std::uint64_t base = 0, length = 0, total = 0;
        std::string separator;
        bool operator==(const CountInputs&) const = default;
    };
    struct CheckpointInputs {
        std::uint64_t length = 0, clock = 0;
        std::uint64_t begins = 0;
        std::optional<std::int64_t> since, sinceWritten;
        std::uint64_t counted = 0, session = 0, writes = 0, dialup = 0;
        double offset = 0;
        std::optional<std::int64_t> awakeOrigin;
        bool countEvery = false;
        bool operator==(const CheckpointInputs&) const = default;
    };
    CountInputs CountFrom() const;
    CheckpointInputs CheckpointFrom() const;
    std::optional<CountInputs> countedFrom_;
    std::optional<CheckpointInputs> checkpointedFrom_;
};

}  // namespace core
