// Start and end of the main window: the load that checks, restores and rebuilds; the unload
// that records a session still running; the quit command.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/Convert.h"
#include "core/Form1.h"

namespace core {

namespace {

// The last column is this much narrower than a third, so that the vertical scroll bar leaves
// the three columns whole.
constexpr float kTimeColumnShortfall = 400;

const std::string kInstalledProgram = "C:\\Windows\\System32\\Qovix.exe";

// A stored place as a single-precision number of twips; a damaged one counts as 0, one too
// large for a window stays far off the screen.
float PlaceOf(double value) { return static_cast<float>(std::clamp(value, -2.0e9, 2.0e9)); }

int Twips(float value) { return static_cast<int>(std::lround(value)); }

// The stored text, or nothing where the store holds no value (which reads as any default given).
std::optional<std::string> StoredText(SettingsStore& store, const SettingKey& key) {
    std::string text = Read(store, key, "");
    if (text.empty() && Read(store, key, "-") == "-") return std::nullopt;
    return text;
}

}  // namespace

// The start, step by step in its order, on the model alone: the window is made from what it
// leaves, and then the steps that need the window follow (Form1_WindowMade). A refused start ends
// the program where it stops.
void Form1::Form1_Load() {
    const bool fromStartup = HideIfFromStartup();
    RestorePlace();
    if (!RequireInstalledProgram()) return;
    ClearFigures();
    env.app.HideFromTaskList();
    cmdAlarm.SetEnabled(false);
    // Before the refusal of a second copy, whose message depends on the language.
    ApplyStoredLanguage();
    if (!RefuseSecondCopy(fromStartup)) return;
    RestoreAlarm();
    RestoreCountEvery();
    RestoreBoard();
    RestoreBoardList();
    RestoreTotal();
    AddBoardColumns();
    BeginWatching();
}

// The window exists: the tray takes Close off its menu, and the notification icon comes, once.
void Form1::Form1_WindowMade() {
    if (!running_) return;  // a refused start
    Starting.Raise();
    Command1.RaiseClick();
}

// Started from the Startup folder: the program runs in the notification area only.
bool Form1::HideIfFromStartup() {
    const std::string startup = env.system.SpecialFolder("Startup");
    const bool fromStartup = startup == env.app.Path();
    if (fromStartup) {
        Hide();
        startHidden = true;
    }
    return fromStartup;
}

// Nothing stored leaves the window where the system puts it.
void Form1::RestorePlace() {
    const auto storedTop = StoredText(env.settings, setting::kTop);
    const auto storedLeft = StoredText(env.settings, setting::kLeft);
    if (!storedTop && !storedLeft) return;
    float top = PlaceOf(Num(storedTop.value_or(SingleToText(static_cast<float>(Top()), env.regional))));
    float left = PlaceOf(Num(storedLeft.value_or(SingleToText(static_cast<float>(Left()), env.regional))));
    if (top < 0 || left < 0) {
        top = 0;
        left = 0;
    }
    SetTop(Twips(top));
    SetLeft(Twips(left));
}

bool Form1::RequireInstalledProgram() {
    if (env.system.FileExists(kInstalledProgram)) return true;
    env.app.MsgBox(TextIn("notInstalled"), ui::vbOKOnly | ui::vbCritical, TextIn("notInstalled.title"));
    env.app.End();
    return false;
}

void Form1::ClearFigures() {
    Txt1.SetCaption("");
    Txt2.SetCaption("");
    Txt3.SetCaption("");
    Txt4.SetCaption("0");
    session.SetLength({"0", "0", "0"});
    session.SetConnectDuration(std::nullopt);
    Txt5.SetCaption("");
    Txt6.SetCaption("0,0 Kb/s");
    Txt7.SetCaption("0,0 Kb/s");
}

void Form1::ApplyStoredLanguage() { language.ApplyStored(); }

// A second copy ends; it says so unless it was started from the Startup folder.
bool Form1::RefuseSecondCopy(bool fromStartup) {
    if (!env.app.PrevInstance()) return true;
    if (!fromStartup) {
        env.app.MsgBox(TextIn("secondCopy"), ui::vbOKOnly | ui::vbCritical, TextIn("secondCopy.title"));
    }
    env.app.End();
    return false;
}

void Form1::RestoreAlarm() { alarmTarget.Restore(); }

// The board's flag and captions, the window's size that follows them, and the HB text.
void Form1::RestoreBoard() {
    // Shown in the interface's language, whichever one stored them; the stored texts stay as they are.
    boardView.Restore(Lang());
    SetWidth(kVisibleWidth);
    SetHeight(boardView.Open() == false ? kHeightBoardClosed : kHeightBoardOpen);

    readingHbText_ = true;
    boardText.Set(Read(env.settings, setting::kHbText, boardText.Text()));
    readingHbText_ = false;
    CloseOpenRecord();
}

// A disabled board shrinks the window; an enabled one is rebuilt from the HB text.
void Form1::RestoreBoardList() {
    if (!boardView.FlagOn()) {
        SetHeight(kHeightBoardDisabled);
    } else if (!boardText.Text().empty()) {
        RebuildBoard();
        BoardRebuilt.Raise();
    }
}

void Form1::RestoreTotal() {
    total.Restore();
    // Copied whole, also when the restored seconds are the "0" already shown.
    CopyTotalForAlarm();
}

void Form1::AddBoardColumns() {
    const float third = static_cast<float>(lv.Width()) / 3;
    lv.AddColumn(1, "Begin", ColumnText(1, Lang()), Twips(third));
    lv.AddColumn(2, "End", ColumnText(2, Lang()), Twips(third));
    lv.AddColumn(3, "Time", ColumnText(3, Lang()), Twips(third - kTimeColumnShortfall));
}

// Only "1" is on: an absent or damaged value leaves the option off.
void Form1::RestoreCountEvery() {
    countEvery_ = Read(env.settings, setting::kCountEvery, "") == "1";
    countEvery.SetChecked(countEvery_);
}

// The monitor waits for a connection to begin; the tick runs from now on.
void Form1::BeginWatching() {
    awaitStart = true;
    parseState = 0;
    wasConnected = false;
    Text1.SetSelStart(0);
    running_ = true;
}

// Also run by the backend at log-off and shutdown: a session still running is recorded, with the
// length the traffic's tick last read counted first, so that the total and the record agree.
void Form1::Form1_Unload() {
    if (env.internet.IsConnected() && InSession()) {
        if (running_ && !asleep_) {
            if (countEvery_) CountAwakeTime();
            Count();
        }
        RecordSessionEnd(true);
        sessionOpen = false;
        wasConnected = false;
        awaitStart = true;
    }
    running_ = false;
}

void Form1::tEXIT_Click() {
    if (sessionOpen) {
        if (env.app.MsgBox(TextIn("quitOnline"), ui::vbYesNo | ui::vbExclamation, TextIn("quitOnline.title")) ==
            ui::vbYes) {
            Quit();
            return;
        }
    }
    if (env.app.MsgBox(TextIn("quit"), ui::vbYesNo | ui::vbQuestion, TextIn("quit.title")) == ui::vbYes)
        Quit();
}

// The tray first (its watch of the window ended, icon deleted), then this window, then every other
// window of the program in the order they were made; the program ends when the last one is gone.
void Form1::Quit() {
    Quitting.Raise();
    UnloadForm();
    env.app.UnloadForms();
}

void Form1::exitME_Click() { tEXIT_Click(); }

void Form1::Command4_Click() { tEXIT_Click(); }

}  // namespace core
