#include "tools/TimesWork.h"

namespace tools {

TimesWork::TimesWork(core::Form1& form1, Form2& form2) : form1_(form1), form2_(form2) {
    form1_.timeswork.Click = [this] { timeswork_Click(); };
    // The start's language loaded Times Work to write its captions; when the start rebuilds the
    // board, the window goes again until it is opened.
    form1_.BoardRebuilt.Join([this] { form2_.UnloadForm(); });
}

// The window learns the language from the model: shown, it is in the language in force.
void TimesWork::timeswork_Click() { form2_.Show(); }

}  // namespace tools
