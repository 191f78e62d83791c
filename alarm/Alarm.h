// The alarm on the total connected time: the six labels of the main window that hold the target
// and the copies of the total, the one-second check of Timer5, the sound of cmdAlarm, the red
// stop banner Label16, and the menu item createAlarm that opens the alarm dialog.
#pragma once

#include <string>

#include "alarm/Form3.h"
#include "core/Form1.h"

namespace alarms {

// The sound file the alarm plays.
inline constexpr char kAlarmSound[] = "C:\\WINDOWS\\MEDIA\\Town.mid";
// The no-alarm value of each part of the target.
inline constexpr char kNoAlarm[] = "999";

// A part of the target that means "no alarm": the digits of 999, zeros in front allowed.
bool IsNoAlarmPart(const std::string& text);

// Stores the target as Label18, Label19 and Label20 hold it, all three whichever changed: the last
// write of a nested chain leaves the final texts.
void SaveTarget(const core::Form1& form1);

class Alarm {
public:
    // Connects the six labels, Timer5, cmdAlarm, Label16, the main window's keys and the menu
    // item createAlarm.
    Alarm(core::Form1& form1, Form3& form3);
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    // Brings each pair (copy, target) to equal length with "0" in front of the shorter member.
    // Every prefix runs the prefixed label's change handler, and so this again, nested.
    void MatchAlarmLengths();
    void Label18_Change();
    void Label19_Change();
    void Label20_Change();
    void Label21_Change();
    void Label22_Change();
    void Label23_Change();
    void Timer5_Timer();
    void cmdAlarm_Click();
    void Label16_Click();
    // Esc or Enter in the main window while the banner shows: the stop, as a click on the banner.
    void Form_KeyDown(int& keyCode, int shift);
    void createAlarm_Click();

private:
    void Prefix(ui::Label& label, const ui::Label& other);
    bool Reached() const;

    core::Form1& form1_;
    Form3& form3_;
    int depth_ = 0;  // nesting of MatchAlarmLengths
};

}  // namespace alarms
