#include "apps/program/Program.h"

namespace qovix {

Program::Program(core::Env& env, shell::TrayOs& trayOs)
    : form1(env),
      form2(env, form1),
      form3(env, form1),
      form5(env, form1),
      about(env, form1),
      tray(form1, trayOs),
      traffic(form1),
      language(form1),
      timesWork(form1, form2),
      alarm(form1, form3),
      outsideTools(form1, about) {
    form1.Form2 = &form2;
    form1.Form3 = &form3;
    form1.Form5 = &form5;
    form1.frmAbout = &about;
    // The language lives in shell, Times Work in tools: the two meet only here.
    language.setForm2Texts = [this](int lang) { form2.ApplyLanguage(lang); };
}

}  // namespace qovix
