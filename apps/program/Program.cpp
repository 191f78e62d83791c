#include "apps/program/Program.h"

namespace qovix {

Program::Program(core::Env& env, shell::TrayOs& trayOs, report::StampReader& stamps, report::ReportOs& reportOs)
    : form1(env),
      form2(env, form1),
      form3(env, form1),
      form5(env, form1),
      about(env, form1),
      usageReport(env, form1, stamps, reportOs),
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
    form1.frmReport = &usageReport;
    // The language lives in shell, Times Work in tools and the report in report: they meet only here.
    language.setForm2Texts = [this](int lang) { form2.ApplyLanguage(lang); };
    language.setReportTexts = [this](int lang) { usageReport.ApplyLanguage(lang); };
    form1.usageReport.Click = [this] { usageReport.Open(); };
}

}  // namespace qovix
