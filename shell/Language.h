// The interface language: English and French switch the texts of the main window, of Times Work
// and of the usage report, and store the choice; Italiano and Espanol are refused.
#pragma once

#include <functional>

#include "core/Form1.h"

namespace shell {

class Language {
public:
    // Connects the four items of the Language menu.
    explicit Language(core::Form1& form1);
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    void English_Click();
    void French_Click();
    void Italian_Click();
    void Spanish_Click();

    // Sets Times Work's texts in core::kEnglish or core::kFrench; set by the assembly, since
    // the window lives in a room this one does not see. Its first assignment loads the window,
    // hidden.
    std::function<void(int lang)> setForm2Texts;
    // The same for the usage report's window, which takes them while it is loaded (and its
    // language when it loads).
    std::function<void(int lang)> setReportTexts;
    std::function<void(int lang)> setPlanTexts;

private:
    void Apply(int lang);
    void Refuse();

    core::Form1& form1_;
};

}  // namespace shell
