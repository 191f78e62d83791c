#include "alarm/Alarm.h"

namespace alarms {

bool IsNoAlarmPart(const std::string& text) {
    if (!ui::AllDigits(text)) return false;
    const std::size_t first = text.find_first_not_of('0');
    return first != std::string::npos && text.compare(first, std::string::npos, kNoAlarm) == 0;
}

Alarm::Alarm(core::Form1& form1, Form3& form3) : form1_(form1), form3_(form3) {
    core::Form1& f = form1_;
    f.alarmTarget.KeepLengthsMatched();
    f.alarmTarget.Armed.Join([this] { form1_.Timer5.SetEnabled(true); });
    f.Timer5.Tick = [this] { Timer5_Timer(); };
    f.cmdAlarm.Click = [this] { cmdAlarm_Click(); };
    f.Label16.Click = [this] { Label16_Click(); };
    f.KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    f.createAlarm.Click = [this] { createAlarm_Click(); };
}

// The pairs have equal length, so their text order is their numeric order; hours first.
bool Alarm::Reached() const {
    const core::TotalParts& target = form1_.alarmTarget.Target();
    const core::TotalParts& copies = form1_.alarmTarget.Copies();
    // "999" three times means no alarm, also once a total of 1000 hours or more has put zeros in
    // front of it: compared like a time, it would ring at every start and after every stop.
    if (IsNoAlarmPart(target[0]) && IsNoAlarmPart(target[1]) && IsNoAlarmPart(target[2])) return false;
    if (copies[0] != target[0]) return copies[0] > target[0];
    if (copies[1] != target[1]) return copies[1] > target[1];
    return copies[2] >= target[2];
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
    f.alarmTarget.SetTarget({kNoAlarm, kNoAlarm, kNoAlarm});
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
