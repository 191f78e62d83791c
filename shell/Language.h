// The interface language: English and French switch the main window's texts, store the choice and
// tell the windows that follow the language (Form1::FollowLanguage); Italiano and Espanol are refused.
#pragma once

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

private:
    void Apply(core::Language lang);
    void Refuse();

    core::Form1& form1_;
};

}  // namespace shell
