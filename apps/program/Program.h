// Qovix assembled: its forms and the behaviours of every room, connected to one another. The
// real program and the unit tests construct it the same way; it holds wiring only.
#pragma once

#include "alarm/Alarm.h"
#include "alarm/Form3.h"
#include "core/Env.h"
#include "core/Form1.h"
#include "core/Models.h"
#include "report/BoardModel.h"
#include "report/PlanWatch.h"
#include "report/ReportOs.h"
#include "report/StampReader.h"
#include "report/frmPlan.h"
#include "report/frmReport.h"
#include "shell/Language.h"
#include "shell/Traffic.h"
#include "shell/Tray.h"
#include "shell/TrayOs.h"
#include "tools/Form2.h"
#include "tools/Form5.h"
#include "tools/OutsideTools.h"
#include "tools/TimesWork.h"
#include "tools/frmAbout.h"

namespace qovix {

class Program {
public:
    // The usage report reads the board's stamps with the system's parser and writes its export
    // through `reportOs`.
    Program(core::Env& env, shell::TrayOs& trayOs, report::StampReader& stamps, report::ReportOs& reportOs);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The models the windows show, before them: the windows follow them from their construction.
    core::Models models;

    // Forms first: the behaviours below hold references to them and go before them. The quit
    // unloads them in this order, the order they are made in (ui::App::UnloadForms).
    core::Form1 form1;
    // The History Board's records, read once for the report and the plan's tip; it goes after
    // them.
    report::BoardModel board;
    tools::Form2 form2;
    alarms::Form3 form3;
    tools::Form5 form5;
    tools::frmAbout about;
    report::frmReport usageReport;
    report::frmPlan planDialog;

    shell::Tray tray;
    shell::Traffic traffic;
    shell::Language language;
    tools::TimesWork timesWork;
    alarms::Alarm alarm;
    tools::OutsideTools outsideTools;
    // The plan's tip and notices in the tray.
    report::PlanWatch planWatch;
};

}  // namespace qovix
