#include "apps/program/Program.h"

namespace qovix {

Program::Program(core::Env& env, shell::TrayOs& trayOs, report::StampReader& stamps, report::ReportOs& reportOs)
    : models(env.settings, env.regional),
      form1(env, models),
      board(env, models, stamps, reportOs),
      form2(env, models.language),
      form3(env, models),
      form5(env, models, form1.openText),
      about(env, models.language),
      usageReport(env, form1, board, reportOs),
      planDialog(env, form1),
      tray(form1, trayOs),
      traffic(form1),
      language(form1),
      timesWork(form1.timeswork, form1.BoardRebuilt, form2),
      alarm(form1, form3),
      outsideTools(env, form1.About, form1.calc, about),
      planWatch(env, models, board) {
    // The plan: its dialog, the report's cost, and the tray's tip and notices. The tray lives in
    // shell and the plan in report.
    planDialog.Saved = [this](const report::Plan& plan) {
        usageReport.SetPlan(plan);
        planWatch.SetPlan(plan);
    };
    planWatch.showTip = [this](const std::string& tip) { tray.SetTip(tip); };
    planWatch.showNotice = [this](const std::string& title, const std::string& text) { tray.ShowNotice(title, text); };
    form1.ClockTicked.Join([this] { board.ClockTicked(); });
    form1.ClockTicked.Join([this] { planWatch.ClockTicked(); });
    models.total.Jumped.Join([this](bool reset) { planWatch.TotalJumped(reset); });
}

}  // namespace qovix
