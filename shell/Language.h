// The Language menu: English and French choose the interface language (the model stores it and
// every window follows); Italiano and Espanol are refused.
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
    void Refuse();

    core::Form1& form1_;
};

}  // namespace shell
