/*
 * Builds the main window from a fixed design and wires it to its models. The constructor sets up
 * the window, the controls and the menus with starting texts, closes the design, and only then
 * connects the events. From there control runs two ways: clicks, timer ticks and power notices go
 * to handler methods, while changes in the clock, line, session, total, alarm target and board
 * models come back through joined listeners that refresh the labels. The last methods serve the
 * frequent tick, sparing it repeated number conversions and repeated writes of unchanged
 * checkpoint values.
 */
#include "core/Form1.h"

#include "core/Convert.h"

namespace core {

namespace {

const ui::Font kTahoma{"Tahoma", 8.25, false, false};
const ui::Font kTahomaBold{"Tahoma", 8.25, true, false};
const ui::Font kTahoma9{"Tahoma", 9, false, false};
const ui::Font kSansBold{"MS Sans Serif", 8.25, true, false};
// The weight is part of the face's name here, so the flag that kTahomaBold sets stays false.
const ui::Font kRoundedBold{"Arial Rounded MT Bold", 9.75, false, false};

// Returns the control's own properties by reference, so a caller can set a further one in the same
// statement, as Text1 does with multiLine.
ui::Props& DesignControl(ui::Control& c, const std::string& text, bool visible, int left, int top, int width, int height) {
    ui::Props& p = c.Design(text, left, top, width, height);
    p.visible = visible;
    return p;
}

// A figure of the traffic frame or the counters, or its caption: auto-sized, in the given colour and font.
ui::Props& DesignAutoSizedLabel(ui::Control& c, const std::string& text, int left, int top, int width, int height, ui::Color color,
                  const ui::Font& font) {
    // The label starts visible; a caller that wants it hidden, as for Txt4 and Txt5, clears the
    // flag on the returned properties.
    ui::Props& p = DesignControl(c, text, true, left, top, width, height);
    p.autoSize = true;
    p.foreColor = color;
    p.font = font;
    return p;
}

// The text the design starts `c` with: its row's start.
std::string StartOf(const ui::Control& c) { return core::StartOf(Form1::Texts(), c); }

// Items are added to the parent as the calls come, so the order of calls in DesignMenus is the
// order of the menu.
void MenuItem(ui::Menu& parent, ui::Menu& item, const std::string& caption, const std::string& shortcut = {}) {
    item.Design().text = caption;
    item.Design().shortcut = shortcut;
    parent.Add(item);
}

// A menu item whose caption is the user's to read: it starts with its row's start.
void ReadMenuItem(ui::Menu& parent, ui::Menu& item, const std::string& shortcut = {}) {
    MenuItem(parent, item, StartOf(item), shortcut);
}

}  // namespace

// languageFollower_ is declared after the controls and broughtTexts_, so what ApplyLanguage uses
// of them is built before the follower and destroyed after it. Moving that member up in the class
// would break this. The events are connected last, so the handlers set here are not yet in place
// while the controls receive their starting values.
Form1::Form1(Env& e, Models& m)
    : ui::Form("Form1", e.app), env(e), models(m), language(m.language), total(m.total), alarmTarget(m.alarmTarget),
      session(m.session), boardText(m.boardText), clock(m.clock), line(m.line),
      boardView(m.boardView),
      languageFollower_(m.language.Follow([this](core::Language chosen) { ApplyLanguage(chosen); })) {
    DesignWindow();
    DesignControls();
    DesignMenus();
    EndDesign();
    ConnectEvents();
}

void Form1::DesignWindow() {
    // The caption comes from the table row named like the form, and the result of FindRow is used
    // without a test, so that row has to stay in the table. The design is 9480 twips wide against
    // a visible width of 6465; the rest holds working fields.
    DesignForm({.caption = FindRow(Texts(), Name())->Start(), .left = 150, .top = 840, .width = 9480, .height = 8235,
                 .windowAfterLoad = true});
}

void Form1::DesignControls() {
    DesignControl(Command4, StartOf(Command4), true, 5160, 120, 1095, 375);
    DesignControl(Command2, StartOf(Command2), true, 3480, 120, 1575, 375);
    DesignControl(Text4, "0", false, 8280, 5400, 615, 285);
    DesignControl(Text3, "0", false, 7560, 5400, 615, 285);
    DesignControl(Text2, "0", false, 6840, 5400, 615, 285);
    DesignControl(cmdAdd1, "cmdAdd1", false, 6720, 600, 975, 255);
    DesignControl(cmdTimer3, "cmdTimer3", false, 5160, 7560, 975, 375);
    DesignControl(cmdAlarm, "cmdAlarm", false, 6960, 4200, 1455, 255);
    // Visible by its flag, but its left edge at 6960 lies past the 6465 twips the window shows.
    // The same holds for Command3 at 7320.
    DesignControl(MMControl1, "", true, 6960, 4560, 3540, 330);
    DesignControl(Command3, "sec", true, 7320, 1080, 615, 255);
    Timer5.Design().interval = 1000;
    Timer5.Design().enabled = true;
    Timer4.Design().interval = 1000;
    Timer4.Design().enabled = false;
    // This caption tells a state, so it has no row in the text table; ApplyLanguage renews it
    // through ShowBoardView.
    DesignControl(cb1, kBoardShow.english, true, 120, 2430, 6135, 380);
    DesignControl(Text1, "", false, 120, 7560, 3135, 495).multiLine = true;
    // One millisecond: whatever Timer1_Timer does is repeated at this rate, which is why Num keeps
    // its conversions and WriteCheckpoint skips equal values.
    Timer1.Design().interval = 1;
    Timer1.Design().enabled = true;
    DesignControl(Command1, "Send to Tray", false, 7680, 120, 1335, 255);
    DesignControl(lv, "", true, 120, 2880, 6135, 4335);
    DesignControl(Frame1, StartOf(Frame1), true, 120, 1320, 6135, 735);

    // The positions given to these eight labels below are relative to the frame: a top of 240 or
    // 480 fits its height of 735, whereas on the window itself they would fall among the labels at
    // the top.
    for (ui::Control* c : {static_cast<ui::Control*>(&Label14), static_cast<ui::Control*>(&Txt2),
                           static_cast<ui::Control*>(&Label15), static_cast<ui::Control*>(&Txt1),
                           static_cast<ui::Control*>(&Label11), static_cast<ui::Control*>(&Txt6),
                           static_cast<ui::Control*>(&Label10), static_cast<ui::Control*>(&Txt7)})
        c->SetContainer(&Frame1);
    // Dark blue marks what is sent and dark red what is received, bytes in the first row and
    // speeds in the second. "NB" holds the place of a figure until one is shown.
    DesignAutoSizedLabel(Label14, StartOf(Label14), 120, 240, 945, 195, kDarkBlue, kTahoma);
    DesignAutoSizedLabel(Txt2, "NB", 1440, 240, 195, 195, kDarkBlue, kTahoma);
    DesignAutoSizedLabel(Label15, StartOf(Label15), 2880, 240, 1065, 195, kDarkRed, kTahoma);
    DesignAutoSizedLabel(Txt1, "NB", 4560, 240, 195, 195, kDarkRed, kTahoma);
    DesignAutoSizedLabel(Label11, StartOf(Label11), 120, 480, 1155, 195, kDarkBlue, kTahoma);
    DesignAutoSizedLabel(Txt6, "NB", 1440, 480, 210, 195, kDarkBlue, kTahomaBold);
    DesignAutoSizedLabel(Label10, StartOf(Label10), 2880, 480, 1410, 195, kDarkRed, kTahoma);
    DesignAutoSizedLabel(Txt7, "NB", 4560, 480, 210, 195, kDarkRed, kTahomaBold);

    DesignAutoSizedLabel(Label13, StartOf(Label13), 120, 600, 1620, 195, ui::kDefaultColor, kTahoma);
    DesignAutoSizedLabel(Txt3, "NB", 1920, 600, 225, 210, ui::kDefaultColor, kTahoma9);
    DesignAutoSizedLabel(Label12, StartOf(Label12), 3240, 600, 1305, 195, ui::kDefaultColor, kTahoma);
    DesignAutoSizedLabel(Label9, "NB", 4440, 600, 450, 195, ui::kDefaultColor, kTahomaBold).align = ui::Align::Right;
    {
        // Only the two colons between the parts of the session's length. Label9 is right-aligned
        // and ends at 4440 + 450 = 4890, just before this label's 4920; Label8 and Label7 lie over
        // its width, so moving one means moving all four.
        ui::Props& p = DesignControl(Label17, "  :      :", true, 4920, 600, 1215, 255);
        p.transparent = true;
        p.font = kSansBold;
    }
    DesignAutoSizedLabel(Label8, "NB", 5160, 600, 210, 195, ui::kDefaultColor, kTahomaBold).align = ui::Align::Center;
    DesignAutoSizedLabel(Label7, "NB", 5640, 600, 210, 195, ui::kDefaultColor, kTahomaBold);
    {
        ui::Props& p = DesignAutoSizedLabel(Txt4, "NB", 8760, 1080, 225, 210, ui::kDefaultColor, kTahoma9);
        p.visible = false;
        p.align = ui::Align::Right;
    }
    DesignAutoSizedLabel(Txt5, "NB", 6960, 1680, 1530, 195, ui::kDefaultColor, kTahomaBold).visible = false;
    {
        ui::Props& p = DesignControl(Label6, "Label6", true, 120, 120, 480, 195);
        p.autoSize = true;
        p.transparent = true;
    }
    {
        ui::Props& p = DesignControl(Label4, "Label4", true, 120, 360, 480, 195);
        p.autoSize = true;
        p.transparent = true;
        p.foreColor = kBlack;
    }
    ui::DesignEtchedLine(Line1_1, {120, 940, 6240, 940}, Line1_0, {135, 945, 6240, 960});
    {
        ui::Props& p = DesignControl(Label5, StartOf(Label5), true, 120, 1020, 435, 195);
        p.autoSize = true;
        p.transparent = true;
    }
    // The total and its units: highlight colour, bold Tahoma, transparent.
    auto total = [](ui::Control& c, const std::string& text, int left, int width, ui::Align align) {
        // Within this function the lambda's name hides the model `total`.
        ui::Props& p = DesignAutoSizedLabel(c, text, left, 1020, width, 195, ui::kHighlightColor, kTahomaBold);
        p.transparent = true;
        p.align = align;
    };
    // Figures are right-aligned and units left-aligned, so they meet at a small gap: Label3 ends
    // at 2520 + 105 = 2625 and H begins at 2760.
    total(Label3, "0", 2520, 105, ui::Align::Right);
    total(H, StartOf(H), 2760, 120, ui::Align::Left);
    total(Label2, "0", 3705, 105, ui::Align::Right);
    total(M, StartOf(M), 3960, 150, ui::Align::Left);
    total(Label1, "0", 4905, 105, ui::Align::Right);
    total(S, StartOf(S), 5160, 105, ui::Align::Left);
    {
        // Hidden at first, with its room kept free: the frame ends at 1320 + 735 = 2055, the
        // banner covers 2090 to 2345, and cb1 starts at 2430.
        ui::Props& p = DesignControl(Label16, StartOf(Label16), false, 120, 2090, 6135, 255);
        p.backColor = kRed;
        p.align = ui::Align::Center;
        p.font = kRoundedBold;
        // The keyboard's way to the banner while it shows.
        p.tabStop = true;
    }
    DesignControl(Label21, "0", false, 6960, 2640, 615, 255);
    DesignControl(Label22, "0", false, 7800, 2640, 615, 255);
    DesignControl(Label23, "0", false, 8640, 2640, 615, 255);
    // The target's fields start at 999 and the copies above at 0, so the two rows do not read
    // alike before the models are shown in them.
    DesignControl(Label18, "999", false, 6960, 3120, 615, 255);
    DesignControl(Label19, "999", false, 7800, 3120, 615, 255);
    DesignControl(Label20, "999", false, 8640, 3120, 615, 255);
    DesignControl(lbl, "0", false, 4800, 7680, 255, 255);
    // The two buttons of the top row read left to right, then the alarm's banner above the board.
    SetTabOrder({&Command2, &Command4, &Label16});
}

void Form1::DesignMenus() {
    File.Design().text = StartOf(File);
    ReadMenuItem(File, hideME, "Ctrl+Q");
    // A separator has no text to translate and no row in the table, so it goes through MenuItem
    // with a literal caption rather than through ReadMenuItem.
    MenuItem(File, qtdy, "-");
    ReadMenuItem(File, exitME, "Ctrl+F4");
    Timer.Design().text = StartOf(Timer);
    ReadMenuItem(Timer, resetTimer);
    ReadMenuItem(Timer, resetHB);
    MenuItem(Timer, sep, "-");
    // Like cb1, this caption follows the board's state and is renewed by ShowBoardView, not by the
    // table.
    MenuItem(Timer, endisHB, kBoardEnable.english);
    MenuItem(Timer, eqtryreq, "-");
    ReadMenuItem(Timer, timeswork, "Ctrl+T");
    ReadMenuItem(Timer, calc, "Ctrl+C");
    options.Design().text = StartOf(options);
    ReadMenuItem(options, createAlarm, "Ctrl+A");
    ReadMenuItem(options, openText);
    MenuItem(options, optSep, "-");
    ReadMenuItem(options, countEvery);
    Language.Design().text = StartOf(Language);
    ReadMenuItem(Language, English);
    ReadMenuItem(Language, French);
    ReadMenuItem(Language, Italian);
    ReadMenuItem(Language, Spanish);
    Help.Design().text = StartOf(Help);
    ReadMenuItem(Help, About, "F1");
    // The notification area's menu: the tray shows its items, never the menu itself.
    TM.Design().text = "TM";
    TM.Design().visible = false;
    ReadMenuItem(TM, tOPEN);
    MenuItem(TM, tSEP, "-");
    ReadMenuItem(TM, tEXIT);
    for (ui::Menu* m : {&File, &Timer, &options, &Language, &Help, &TM}) AddMenu(*m);
}

// The main window's own events. Those of the other rooms (Timer4, Timer5, Command1, the
// language items, the alarm's labels, ...) are connected by their owners.
void Form1::ConnectEvents() {
    // Events of the window and its controls are assigned a single handler, while model changes are
    // joined, which leaves room for other listeners.
    Load = [this] { Form1_Load(); };
    WindowMade = [this] { Form1_WindowMade(); };
    Unload = [this] { Form1_Unload(); };
    Power = [this](ui::PowerChange change) {
        // Only Suspending is tested; whatever else arrives counts as a wake.
        if (change == ui::PowerChange::Suspending)
            PowerSuspending();
        else
            PowerResumed();
    };
    Timer1.Tick = [this] { Timer1_Timer(); };
    // The label is brought up to date first, so Label4_Change, which opens or ends a session, runs
    // with the new state already on show.
    line.Changed.Join([this] {
        ShowLine();
        Label4_Change();
    });
    session.DurationChanged.Join([this] { ShowConnectDuration(); });
    total.Changed.Join([this](bool secondsChanged) { ShowTotal(secondsChanged); });
    alarmTarget.Changed.Join([this] { ShowAlarmTarget(); });
    session.BaseChanged.Join([this] { ShowBase(); });
    session.LengthChanged.Join([this] { ShowLength(); });
    resetTimer.Click = [this] { resetTimer_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    cmdAdd1.Click = [this] { cmdAdd1_Click(); };
    cmdAdd1.MouseDown = [this](int button) { cmdAdd1_MouseDown(button); };
    // The order matters: the label takes the new time, the board follows it, and only then do the
    // listeners of ClockTicked run, who count on both being done.
    clock.Changed.Join([this] {
        Label6.SetCaption(clock.Text());
        Label6_Change();
        ClockTicked.Raise();
    });
    boardText.ShowIn(Text1);
    boardText.Changed.Join([this] { Text1_Change(); });
    // Changing passes the text about to come, before it replaces the old one; Changed, joined
    // above, carries no text because Text1 already holds it.
    boardText.Changing.Join([this](const std::string& next) { Text1_Changing(next); });
    // One event serves both ways of setting the total: true means it was reset, false that the
    // user edited it.
    total.Jumped.Join([this](bool reset) { reset ? TotalReset() : TotalEdited(); });
    cmdTimer3.Click = [this] { cmdTimer3_Click(); };
    cb1.Click = [this] { cb1_Click(); };
    endisHB.Click = [this] { endisHB_Click(); };
    boardView.Changed.Join([this] { ShowBoardView(); });
    resetHB.Click = [this] { resetHB_Click(); };
    countEvery.Click = [this] { countEvery_Click(); };
    tEXIT.Click = [this] { tEXIT_Click(); };
    exitME.Click = [this] { exitME_Click(); };
    Command4.Click = [this] { Command4_Click(); };
}

double Form1::Num(const std::string& text) const { return NumOr0(text, env.regional); }

double Form1::Num(const ui::Control& field) const {
    const std::string separator = env.regional.DecimalSeparator();
    // Both parts must match: the serial stands for the field's text, and the same text can give
    // another number once the decimal separator changes.
    for (const Converted& c : converted_)
        if (c.serial == field.TextSerial() && c.separator == separator) return c.value;
    // On a miss the slots are reused in turn, 0 to 7 and then 0 again, so the oldest conversion
    // gives way. A field whose text changed takes a new slot and its former entry simply ages out.
    Converted& slot = converted_[nextConverted_];
    nextConverted_ = (nextConverted_ + 1) % converted_.size();
    slot = Converted{field.TextSerial(), separator, Num(field.Properties().text)};
    return slot.value;
}

std::string Form1::Text(double value) const { return NumToText(value, env.regional); }

void Form1::WriteCheckpoint(const SettingKey& key, const std::string& value) {
    const auto known = checkpoint_.find(key.key);
    // A key not yet in the map is written even if the store already holds that value, since
    // nothing is known of it here.
    if (known != checkpoint_.end() && known->second == value) return;
    Write(env.settings, key, value);
    // Remembered only after the write, so if Write throws, the next call with this value tries
    // again instead of taking it as stored.
    checkpoint_[key.key] = value;
    ++checkpointWrites_;
}

}  // namespace core
