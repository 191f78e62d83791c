#include "tools/TimesWork.h"

namespace tools {

TimesWork::TimesWork(ui::Menu& item, ui::Event<>& boardRebuilt, Form2& form2) : form2_(form2) {
    item.Click = [this] { timeswork_Click(); };
    // The start's language loaded Times Work to write its captions; when the start rebuilds the
    // board, the window goes again until it is opened.
    boardRebuilt.Join([this] { form2_.UnloadForm(); });
}

// The window learns the language from the model: shown, it is in the language in force.
void TimesWork::timeswork_Click() { form2_.Show(); }

}  // namespace tools
