// The main window's way into Times Work: the menu item timeswork (Ctrl+T).
#pragma once

#include "tools/Form2.h"
#include "ui/Controls.h"
#include "ui/Event.h"

namespace tools {

class TimesWork {
public:
    // Connects the main window's item `item`, and joins its board's rebuild `boardRebuilt`.
    TimesWork(ui::Menu& item, ui::Event<>& boardRebuilt, Form2& form2);
    TimesWork(const TimesWork&) = delete;
    TimesWork& operator=(const TimesWork&) = delete;

    // Shows Times Work, loading it where it is not loaded.
    void timeswork_Click();

private:
    Form2& form2_;
};

}  // namespace tools
