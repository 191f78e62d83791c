// The alarm on the total connected time: the lengths of its target and of the copies of the total
// matched (the main window's model, shown by six hidden labels), the one-second check of Timer5, the sound of cmdAlarm, the red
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

class Alarm {
public:
    // Connects the target (its lengths matched at each change, and its arming), Timer5, cmdAlarm,
    // Label16, the main window's keys and the menu item createAlarm.
    Alarm(core::Form1& form1, Form3& form3);
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    void Timer5_Timer();
    void cmdAlarm_Click();
    void Label16_Click();
    // Esc or Enter in the main window while the banner shows: the stop, as a click on the banner.
    void Form_KeyDown(int& keyCode, int shift);
    void createAlarm_Click();

private:
    bool Reached() const;

    core::Form1& form1_;
    Form3& form3_;
};

}  // namespace alarms
