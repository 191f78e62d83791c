// The main window's way into Times Work: the menu item timeswork (Ctrl+T).
#pragma once

#include "core/Form1.h"
#include "tools/Form2.h"

namespace tools {

class TimesWork {
public:
    // Connects form1.timeswork, and joins the board's rebuild.
    TimesWork(core::Form1& form1, Form2& form2);
    TimesWork(const TimesWork&) = delete;
    TimesWork& operator=(const TimesWork&) = delete;

    // Shows Times Work, loading it where it is not loaded.
    void timeswork_Click();

private:
    core::Form1& form1_;
    Form2& form2_;
};

}  // namespace tools
