#include "tools/TimesWork.h"

namespace tools {

TimesWork::TimesWork(core::Form1& form1, Form2& form2) : form1_(form1), form2_(form2) {
    form1_.timeswork.Click = [this] { timeswork_Click(); };
    // The start's language loaded Times Work to write its captions; when the start rebuilds the
    // board, the window goes again until it is opened.
    form1_.BoardRebuilt.Join([this] { form2_.UnloadForm(); });
}

void TimesWork::timeswork_Click() {
    // Read without a default: nothing stored, or anything but "1", is English.
    if (core::StoredLanguageIsFrench(form1_.env.settings))
        form1_.French.RaiseClick();
    else
        form1_.English.RaiseClick();
    form2_.Show();
}

}  // namespace tools
