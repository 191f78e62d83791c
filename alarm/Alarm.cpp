#include "alarm/Alarm.h"

namespace alarms {

namespace {

// Each prefix nests one more run of MatchAlarmLengths. A damaged stored target may be thousands
// of characters long: past this depth the remaining zeros go in with one assignment, which ends
// in the same texts without using up the stack.
constexpr int kMaxNesting = 64;

bool Shorter(const ui::Label& a, const ui::Label& b) { return a.Caption().size() < b.Caption().size(); }

}  // namespace

bool IsNoAlarmPart(const std::string& text) {
    if (!ui::AllDigits(text)) return false;
    const std::size_t first = text.find_first_not_of('0');
    return first != std::string::npos && text.compare(first, std::string::npos, kNoAlarm) == 0;
}

Alarm::Alarm(core::Form1& form1, Form3& form3) : form1_(form1), form3_(form3) {
    core::Form1& f = form1_;
    f.Label18.Change = [this] { Label18_Change(); };
    f.Label19.Change = [this] { Label19_Change(); };
    f.Label20.Change = [this] { Label20_Change(); };
    f.Label21.Change = [this] { Label21_Change(); };
    f.Label22.Change = [this] { Label22_Change(); };
    f.Label23.Change = [this] { Label23_Change(); };
    f.Timer5.Tick = [this] { Timer5_Timer(); };
    f.cmdAlarm.Click = [this] { cmdAlarm_Click(); };
    f.Label16.Click = [this] { Label16_Click(); };
    f.KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    f.createAlarm.Click = [this] { createAlarm_Click(); };
}

void Alarm::Prefix(ui::Label& label, const ui::Label& other) {
    std::string text = label.Caption();
    const std::size_t zeros = depth_ >= kMaxNesting ? other.Caption().size() - text.size() : 1;
    label.SetCaption(text.insert(0, zeros, '0'));
}

void Alarm::MatchAlarmLengths() {
    core::Form1& f = form1_;
    struct Nest {
        int& depth;
        explicit Nest(int& d) : depth(d) { ++depth; }
        ~Nest() { --depth; }
    } nest(depth_);

    while (Shorter(f.Label21, f.Label18)) Prefix(f.Label21, f.Label18);
    // One prefix; the nested runs it starts complete the minutes and then the seconds.
    if (Shorter(f.Label22, f.Label19))
        Prefix(f.Label22, f.Label19);
    else if (Shorter(f.Label23, f.Label20))
        Prefix(f.Label23, f.Label20);
    while (Shorter(f.Label18, f.Label21)) Prefix(f.Label18, f.Label21);
    if (Shorter(f.Label19, f.Label22))
        Prefix(f.Label19, f.Label22);
    else if (Shorter(f.Label20, f.Label23))
        Prefix(f.Label20, f.Label23);
}

void SaveTarget(const core::Form1& f) {
    core::Write(f.env.settings, core::setting::kAlarmHours, f.Label18.Caption());
    core::Write(f.env.settings, core::setting::kAlarmMinutes, f.Label19.Caption());
    core::Write(f.env.settings, core::setting::kAlarmSeconds, f.Label20.Caption());
}

void Alarm::Label18_Change() {
    MatchAlarmLengths();
    SaveTarget(form1_);
}
void Alarm::Label19_Change() {
    MatchAlarmLengths();
    SaveTarget(form1_);
}
void Alarm::Label20_Change() {
    MatchAlarmLengths();
    SaveTarget(form1_);
}
void Alarm::Label21_Change() { MatchAlarmLengths(); }
void Alarm::Label22_Change() { MatchAlarmLengths(); }
void Alarm::Label23_Change() { MatchAlarmLengths(); }

// The pairs have equal length, so their text order is their numeric order; hours first.
bool Alarm::Reached() const {
    const core::Form1& f = form1_;
    // "999" three times means no alarm, also once a total of 1000 hours or more has put zeros in
    // front of it: compared like a time, it would ring at every start and after every stop.
    if (IsNoAlarmPart(f.Label18.Caption()) && IsNoAlarmPart(f.Label19.Caption()) &&
        IsNoAlarmPart(f.Label20.Caption()))
        return false;
    if (f.Label21.Caption() != f.Label18.Caption()) return f.Label21.Caption() > f.Label18.Caption();
    if (f.Label22.Caption() != f.Label19.Caption()) return f.Label22.Caption() > f.Label19.Caption();
    return f.Label23.Caption() >= f.Label20.Caption();
}

void Alarm::Timer5_Timer() {
    if (!Reached()) return;
    cmdAlarm_Click();
    form1_.Label16.SetVisible(true);
    // Brings the window back from the notification area, every second while it rings.
    form1_.Show();
}

// Nothing is read back: a sound that fails to play leaves the banner and the window ringing.
void Alarm::cmdAlarm_Click() {
    core::Form1& f = form1_;
    f.MMControl1.SetFileName(kAlarmSound);
    f.MMControl1.SetCommand("Open");
    f.MMControl1.SetCommand("Play");
    f.cmdAlarm.SetEnabled(false);
}

void Alarm::Label16_Click() {
    core::Form1& f = form1_;
    f.Label16.SetVisible(false);
    f.Timer5.SetEnabled(false);
    f.MMControl1.SetCommand("Stop");
    f.cmdAlarm.SetEnabled(false);
    f.Label18.SetCaption(kNoAlarm);
    f.Label19.SetCaption(kNoAlarm);
    f.Label20.SetCaption(kNoAlarm);
}

// The banner is the stop's only other way, and a mouse's; these keys take nothing else while it
// shows, whichever control has the focus.
void Alarm::Form_KeyDown(int& keyCode, int shift) {
    if (keyCode != ui::vbKeyEscape && keyCode != ui::vbKeyReturn) return;
    if ((shift & (ui::vbCtrlMask | ui::vbAltMask)) != 0 || !form1_.Label16.Visible()) return;
    Label16_Click();
    keyCode = 0;
}

void Alarm::createAlarm_Click() { form3_.Show(); }

}  // namespace alarms
