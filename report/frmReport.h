// The usage report's window: the on-line time of the History Board by day, week, month or year,
// as a chart and a list, the view's total and average, and the board's export as CSV. It reads
// the board and never writes it; while it is open it follows the running session once a second.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Env.h"
#include "core/Form1.h"
#include "report/Board.h"
#include "report/BoardModel.h"
#include "report/Figures.h"
#include "report/Plan.h"
#include "report/ReportOs.h"
#include "report/StampReader.h"
#include "ui/Form.h"

namespace report {

// The default name the Save dialog offers for the export.
inline constexpr const char* kExportFileName = "Quorvel-history.csv";

// The stored view's text, and the view of a stored text (the day view for anything unknown).
const char* ViewText(View view);
View ViewOf(const std::string& text);

class frmReport : public ui::Form {
public:
    // The main window gives the running session, the clock and the language, and takes the
    // window's menu item; `board` gives the records.
    frmReport(core::Env& env, core::Form1& form1, BoardModel& board, ReportOs& os);

    // Controls, in the window's tab order.
    ui::OptionButton optDay{*this, "optDay"};
    ui::OptionButton optWeek{*this, "optWeek"};
    ui::OptionButton optMonth{*this, "optMonth"};
    ui::OptionButton optYear{*this, "optYear"};
    ui::Chart chtPeriods{*this, "chtPeriods"};
    ui::ListView lvPeriods{*this, "lvPeriods"};
    ui::Label lblTotal{*this, "lblTotal"};
    ui::Label lblUnread{*this, "lblUnread"};
    ui::Button cmdExport{*this, "cmdExport"};
    ui::Button cmdClose{*this, "cmdClose"};
    ui::Timer tmrFollow{*this, "tmrFollow"};

    // The window's item in the main window's Timer menu, after Calculator (Ctrl+R): a menu of the
    // main window that this window brings. It opens the window.
    ui::Menu menuItem;

    // The menu item: opens the window, or brings it forward when it is open.
    void Open();
    void frmReport_Load();
    void frmReport_Unload();
    void frmReport_Resize();
    void cmdExport_Click();
    void cmdClose_Click();
    // Once a second: the running session's time so far, and any change of the board.
    void tmrFollow_Timer();
    // The texts in core::kEnglish or core::kFrench; nothing while the window is not loaded.
    void ApplyLanguage(core::Language lang);
    // A plan was stored: with a rate the list gains the cost column (at the latest at the next
    // opening) and the month view follows the period's first day; shown at once when open.
    void SetPlan(const Plan& plan);

    // The view shown, and the figures behind what the window shows.
    View CurrentView() const { return view_; }
    const Figures& Shown() const { return shown_; }
    // How many times the figures were computed: the follow skips them when nothing can change.
    long Computations() const { return computations_; }

private:
    void DesignControls();
    void Layout();
    void RestorePlace();
    void SavePlace();
    void ChooseView(View view);
    // The board as it stands now; true when its records were read again or on since the last
    // figures.
    bool ReadBoardNow();
    Civil Now();
    // Computes the view's figures and shows what differs from what is shown.
    void Update(bool force);
    void ShowFigures(const Figures& figures);
    void ShowTotals();
    void ShowChart(const Figures& figures);
    void NameChart();
    // Adds the cost column once, while loaded, when the plan has a rate.
    void AddCostColumn();
    core::Language Lang() const;

    core::Env& env_;
    // The models it reads: the language, the clock and the running session.
    const core::Models& models_;
    BoardModel& boardModel_;
    ReportOs& os_;
    const Board* board_ = nullptr;  // the model's, while loaded
    std::uint64_t boardReading_ = 0;
    View view_ = View::Day;
    Figures shown_;
    bool showing_ = false;  // shown_ is on the window
    std::int64_t shownDay_ = 0;
    long computations_ = 0;
    Plan plan_;
    bool costColumn_ = false;

    core::LanguageFollower language_;
};

}  // namespace report
