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
    // The main window gives the HB text, the running session, the clock and the language, and
    // takes the window's menu item.
    frmReport(core::Env& env, core::Form1& form1, StampReader& stamps, ReportOs& os);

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
    // Reads the board ahead, once, on a thread of its own, so that the first opening finds it
    // read: the HB text as it stands now, with a stamp cache of its own. The opening takes it
    // when the HB text is still the one read (else it reads again with its cache, which is
    // warm by then), and waits for the thread when it has not ended yet. Nothing when the window
    // is open or this was done.
    void PrepareAhead();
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
    // How many times the board was read on this thread: a board read ahead and taken is not.
    long Readings() const { return readings_; }

private:
    void DesignControls();
    void Layout();
    void RestorePlace();
    void SavePlace();
    void ChooseView(View view);
    // Takes what was read ahead, waiting for it if need be, when it was read under `formats`.
    void TakeAhead(const std::string& formats);
    // The board as it stands now, read again when its text or the user's formats changed; true
    // when it was read again.
    bool ReadBoardNow();
    std::optional<RunningSession> Running() const;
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
    const core::Form1& form1_;
    StampReader& stamps_;
    ReportOs& os_;
    // Kept for the program's life: the board's dates and times repeat, and a second opening of
    // the window asks the system again only for stamps it has not seen. Made again when the
    // user's formats change.
    std::unique_ptr<StampCache> cache_;
    std::string cacheFormats_;
    std::optional<Board> board_;
    std::uint64_t boardSerial_ = 0;
    View view_ = View::Day;
    Figures shown_;
    bool showing_ = false;  // shown_ is on the window
    std::int64_t shownDay_ = 0;
    long computations_ = 0;
    long readings_ = 0;
    Plan plan_;
    bool costColumn_ = false;

    // The board read ahead: the worker's alone until the UI thread takes it, after the job ended.
    struct Ahead {
        std::string text;
        std::uint64_t serial = 0;
        std::optional<RunningSession> running;
        std::string formats;
        std::unique_ptr<StampCache> cache;
        std::optional<Board> board;
        std::unique_ptr<Aside> worker;  // last, so that the job ends before the rest goes
    };
    std::unique_ptr<Ahead> ahead_;
    bool aheadStarted_ = false;
    core::LanguageFollower language_;
};

}  // namespace report
