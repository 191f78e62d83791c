#include "report/frmReport.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsKeys.h"
#include "report/Csv.h"
#include "ui/App.h"

namespace report {

namespace {

// The window's texts: its caption, its item in the main window's menu (by the name the main window
// knows it by, named as the window), its controls' captions, its columns, its lines and its
// messages.
constexpr core::TextRow kTexts[] = {
    {"frmReport", {"Usage Report", "Rapport d'utilisation"}},
    {"usageReport", {"Usage Report", "Rapport d'utilisation"}},
    {"optDay", {"&Day", "&Jour"}},
    {"optWeek", {"&Week", "&Semaine"}},
    {"optMonth", {"&Month", "&Mois"}},
    {"optYear", {"&Year", "&Année"}},
    {"cmdExport", {"&Export...", "&Exporter..."}},
    {"cmdClose", {"&Close", "&Fermer"}},
    {"lvPeriods(1)", {"Period", "Période"}},
    {"lvPeriods(2)", {"On-line time", "Temps en ligne"}},
    {"lvPeriods(3)", {"Sessions", "Sessions"}},
    {"lvPeriods(4)", {"Cost", "Coût"}},
    {"totalCost", {"Cost: ", "Coût : "}},
    {"total", {"Total: ", "Total : "}},
    {"average(Day)", {"Average per day: ", "Moyenne par jour : "}},
    {"average(Week)", {"Average per week: ", "Moyenne par semaine : "}},
    {"average(Month)", {"Average per month: ", "Moyenne par mois : "}},
    {"average(Year)", {"Average per year: ", "Moyenne par année : "}},
    {"unreadOne", {"1 record could not be read", "1 enregistrement n'a pas pu être lu"}},
    {"unread", {" records could not be read", " enregistrements n'ont pas pu être lus"}},
    {"noSession", {"No on-line time in this view.", "Aucun temps en ligne dans cette vue."}},
    {"chartDescription",
     {"The same figures are in the list below the chart.", "Les mêmes chiffres sont dans la liste sous le graphique."}},
    {"csvType", {"CSV (comma-separated values)", "CSV (valeurs séparées par des virgules)"}},
    {"writeFailed", {"The file could not be written:", "Le fichier n'a pas pu être écrit :"}},
};
const core::TextRow& kMenuItem = *core::FindRow(kTexts, "usageReport");

std::string TextIn(std::string_view name, core::Language lang) { return core::TextIn(kTexts, name, lang); }
std::string ColumnText(int column, core::Language lang) {
    return TextIn("lvPeriods(" + std::to_string(column) + ")", lang);
}

// Design values, twips. The size is the client area's; the controls follow it (Layout).
constexpr int kWidth = 9600, kHeight = 7200;
constexpr int kMinWidth = 6600, kMinHeight = 5400;
constexpr int kMargin = 120;
constexpr int kOptionTop = 120, kOptionWidth = 1395, kOptionHeight = 285;
constexpr int kButtonWidth = 1575, kButtonHeight = 375;
constexpr int kLineHeight = 255;
constexpr int kGap = 120;
constexpr int kPeriodWidth = 3300, kTimeWidth = 2400, kSessionsWidth = 1200, kCostWidth = 1800;

constexpr const char* kViewTexts[] = {"Day", "Week", "Month", "Year"};

int Index(View view) { return static_cast<int>(view); }

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

const char* ViewText(View view) { return kViewTexts[Index(view)]; }

View ViewOf(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kViewTexts[i]) return static_cast<View>(i);
    return View::Day;
}

frmReport::frmReport(core::Env& env, core::Form1& form1, BoardModel& board, ReportOs& os)
    : ui::Form("frmReport", env.app), menuItem(form1, std::string(kMenuItem.name)), env_(env), models_(form1.models),
      boardModel_(board), os_(os) {
    DesignControls();
    form1.AddMenuItem(menuItem, form1.calc, kMenuItem, "Ctrl+R");
    menuItem.Click = [this] { Open(); };

    language_ = models_.language.Follow([this](core::Language lang) { ApplyLanguage(lang); });
    Load = [this] { frmReport_Load(); };
    Unload = [this] { frmReport_Unload(); };
    Resize = [this] { frmReport_Resize(); };
    const std::pair<ui::OptionButton*, View> options[] = {
        {&optDay, View::Day}, {&optWeek, View::Week}, {&optMonth, View::Month}, {&optYear, View::Year}};
    for (const auto& [option, view] : options)
        option->Click = [this, v = view] { ChooseView(v); };
    cmdExport.Click = [this] { cmdExport_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    tmrFollow.Tick = [this] { tmrFollow_Timer(); };

    EndDesign();
}

void frmReport::DesignControls() {
    ui::FormDesign& d = Design();
    d.caption = core::FindRow(kTexts, Name())->Start();
    d.width = kWidth;
    d.height = kHeight;
    d.clientSize = true;
    d.minWidth = kMinWidth;
    d.minHeight = kMinHeight;
    d.border = ui::BorderStyle::Sizable;
    d.maxButton = true;
    d.programIcon = true;
    d.start = ui::StartPosition::CenterScreen;

    core::DesignCaptions(*this, kTexts);
    optDay.Design().value = true;
    lblUnread.Design().visible = false;
    chtPeriods.SetOrder(ui::ReadOrder::NewestFirst);  // as the list beside it
    cmdClose.Design().isCancel = true;  // Esc closes
    tmrFollow.Design().interval = 1000;
    Layout();
}

// Everything follows the client area as it shows (smaller than the size remembered when that
// does not fit on the screen): the options on top, the buttons at the bottom right with the unread
// records' line beside them, the total above them, and the list the rest.
void frmReport::Layout() {
    const int width = std::max(ShownWidth(), kMinWidth), height = std::max(ShownHeight(), kMinHeight);
    const int buttonsTop = height - kMargin - kButtonHeight;
    const int closeLeft = width - kMargin - kButtonWidth;
    const int exportLeft = closeLeft - kGap - kButtonWidth;
    const int totalTop = buttonsTop - kGap - kLineHeight;
    // The chart takes a little more than half of the room between the options and the total.
    const int chartTop = kOptionTop + kOptionHeight + kGap;
    const int room = std::max(0, totalTop - kGap / 2 - chartTop - kGap);
    const int chartHeight = room * 55 / 100;
    const int listTop = chartTop + chartHeight + kGap;
    const int listBottom = totalTop - kGap / 2;
    // At design time the places are design values; once loaded, moves the window follows.
    const bool loaded = IsLoaded();
    const auto place = [loaded](ui::Control& c, int left, int top, int w, int h) {
        if (loaded) {
            c.Move(left, top, std::max(0, w), std::max(0, h));
            return;
        }
        ui::Props& p = c.Design();
        p.left = left;
        p.top = top;
        p.width = std::max(0, w);
        p.height = std::max(0, h);
    };
    ui::OptionButton* const options[] = {&optDay, &optWeek, &optMonth, &optYear};
    for (int i = 0; i < 4; ++i) place(*options[i], kMargin + i * kOptionWidth, kOptionTop, kOptionWidth, kOptionHeight);
    place(chtPeriods, kMargin, chartTop, width - 2 * kMargin, chartHeight);
    place(lvPeriods, kMargin, listTop, width - 2 * kMargin, listBottom - listTop);
    place(lblTotal, kMargin, totalTop, width - 2 * kMargin, kLineHeight);
    place(lblUnread, kMargin, buttonsTop + (kButtonHeight - kLineHeight) / 2, exportLeft - kGap - kMargin, kLineHeight);
    place(cmdExport, exportLeft, buttonsTop, kButtonWidth, kButtonHeight);
    place(cmdClose, closeLeft, buttonsTop, kButtonWidth, kButtonHeight);
}

void frmReport::Open() {
    if (Visible())
        BringToFront();
    else
        Show();
}

void frmReport::frmReport_Load() {
    RestorePlace();
    Layout();
    lvPeriods.AddColumn(0, "period", ColumnText(1, core::kEnglish), kPeriodWidth);
    lvPeriods.AddColumn(0, "time", ColumnText(2, core::kEnglish), kTimeWidth);
    lvPeriods.AddColumn(0, "sessions", ColumnText(3, core::kEnglish), kSessionsWidth);
    costColumn_ = false;
    plan_ = ReadPlan(env_.settings, env_.regional.CurrencySymbol());
    AddCostColumn();
    ApplyLanguage(Lang());
    view_ = ViewOf(core::Read(env_.settings, core::setting::kReportView, ""));
    showing_ = false;
    ui::OptionButton* const options[] = {&optDay, &optWeek, &optMonth, &optYear};
    // Selecting the stored view shows it; the day view is selected by design, so show it here.
    if (view_ == View::Day)
        Update(true);
    else
        options[Index(view_)]->SetValue(true);
}

void frmReport::frmReport_Unload() {
    SavePlace();
    // The board stays the model's, followed at the next opening.
    board_ = nullptr;
    showing_ = false;
}

void frmReport::frmReport_Resize() { Layout(); }

void frmReport::cmdClose_Click() { UnloadForm(); }

void frmReport::RestorePlace() {
    const auto read = [this](const core::SettingKey& key) { return WholeNumber(core::Read(env_.settings, key, "")); };
    const auto left = read(core::setting::kReportLeft), top = read(core::setting::kReportTop);
    const auto width = read(core::setting::kReportWidth), height = read(core::setting::kReportHeight);
    // A size or place out of reason (a damaged value) keeps the design's. A place left of or above
    // the primary screen is a monitor's there; one on no screen now shows fitted on the nearest.
    constexpr int kMost = 1 << 20;
    if (width && height && *width >= kMinWidth && *height >= kMinHeight && *width <= kMost && *height <= kMost) {
        SetWidth(*width);
        SetHeight(*height);
    }
    if (left && top && *left >= -kMost && *top >= -kMost && *left <= kMost && *top <= kMost) {
        SetLeft(*left);
        SetTop(*top);
    }
}

void frmReport::SavePlace() {
    ui::Skip([&] { core::Write(env_.settings, core::setting::kReportLeft, std::to_string(Left())); });
    ui::Skip([&] { core::Write(env_.settings, core::setting::kReportTop, std::to_string(Top())); });
    ui::Skip([&] { core::Write(env_.settings, core::setting::kReportWidth, std::to_string(Width())); });
    ui::Skip([&] { core::Write(env_.settings, core::setting::kReportHeight, std::to_string(Height())); });
}

core::Language frmReport::Lang() const {
    return models_.language.Value() == core::kFrench ? core::kFrench : core::kEnglish;
}

void frmReport::AddCostColumn() {
    if (costColumn_ || !plan_.HasRate() || !IsLoaded()) return;
    lvPeriods.AddColumn(0, "cost", ColumnText(4, Lang()), kCostWidth);
    costColumn_ = true;
}

void frmReport::SetPlan(const Plan& plan) {
    plan_ = plan;
    if (!IsLoaded()) return;
    AddCostColumn();
    if (costColumn_ && !plan_.HasRate()) {
        ui::Skip([&] { lvPeriods.RemoveColumn(4); });
        costColumn_ = false;
    }
    showing_ = false;  // every row again: the month view's periods may have moved
    Update(true);
}

void frmReport::ChooseView(View view) {
    if (!IsLoaded()) return;
    const bool changed = view != view_;
    view_ = view;
    if (changed) core::Write(env_.settings, core::setting::kReportView, ViewText(view));
    Update(true);
}

void frmReport::ApplyLanguage(core::Language lang) {
    if (!IsLoaded()) return;
    core::SetCaptions(*this, kTexts, lang);
    for (int column = 1; column <= (costColumn_ ? 4 : 3); ++column)
        ui::Skip([&] { lvPeriods.SetColumnText(column, ColumnText(column, lang)); });
    chtPeriods.SetEmptyText(TextIn("noSession", lang));
    chtPeriods.SetDescription(TextIn("chartDescription", lang));
    NameChart();
    if (showing_) ShowTotals();
}

// ---- the figures ----

// The model's board, read ahead at the start, followed on or read again as the HB text changed;
// an opening before the reading ahead ended waits for it rather than reading beside it: the job
// has read part of the board already, and a second reading would share the processor with it.
bool frmReport::ReadBoardNow() {
    board_ = &boardModel_.Current();
    const bool reread = boardModel_.Reading() != boardReading_;
    boardReading_ = boardModel_.Reading();
    return reread;
}

// The clock's moment, as the parser reads the clock's text; if it reads none (a clock the user's
// formats do not read back), the latest moment of the board.
Civil frmReport::Now() {
    std::string clock = models_.clock.Text();
    if (clock.empty()) clock = env_.regional.ClockText();
    if (const auto now = boardModel_.Stamps().Read(clock)) return *now;
    Civil latest = 0;
    if (board_)
        for (const Record& r : board_->Records())
            if (const auto end = r.EndAt()) latest = std::max(latest, *end);
    return latest;
}

void frmReport::Update(bool force) {
    if (!IsLoaded()) return;
    const bool reread = ReadBoardNow();
    const Civil now = Now();
    // Without a running session, an unchanged board and the same day give the same figures.
    if (!force && !reread && !models_.session.Running() && showing_ && DayOf(now) == shownDay_) return;
    // Without a plan the report stays as it was: months from their first day.
    const PeriodRules rules{env_.regional.FirstDayOfWeek(), plan_.HasPeriod() ? plan_.firstDay : 1, plan_.HasPeriod()};
    ++computations_;
    const Figures figures = ComputeFigures(*board_, view_, now, rules, env_.regional, &plan_);
    shownDay_ = DayOf(now);
    ShowFigures(figures);
}

void frmReport::tmrFollow_Timer() { Update(false); }

// Only what differs from what is shown: the rows whose texts changed (all of them when the
// periods did), the total's line when its figures did.
void frmReport::ShowFigures(const Figures& f) {
    const bool samePeriods =
        showing_ && shown_.rows.size() == f.rows.size() &&
        std::equal(f.rows.begin(), f.rows.end(), shown_.rows.begin(), [](const Row& a, const Row& b) { return a.period == b.period; });
    if (!samePeriods) {
        lvPeriods.Clear();
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            const int position = static_cast<int>(i) + 1;
            lvPeriods.AddItem(position, "", f.rows[i].period);
            lvPeriods.SetSubItem(position, 1, f.rows[i].time);
            lvPeriods.SetSubItem(position, 2, std::to_string(f.rows[i].sessions));
            if (costColumn_) lvPeriods.SetSubItem(position, 3, f.rows[i].costText);
        }
    } else {
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            const int position = static_cast<int>(i) + 1;
            if (f.rows[i].time != shown_.rows[i].time) lvPeriods.SetSubItem(position, 1, f.rows[i].time);
            if (f.rows[i].sessions != shown_.rows[i].sessions)
                lvPeriods.SetSubItem(position, 2, std::to_string(f.rows[i].sessions));
            if (costColumn_ && f.rows[i].costText != shown_.rows[i].costText)
                lvPeriods.SetSubItem(position, 3, f.rows[i].costText);
        }
    }
    ShowChart(f);
    shown_ = f;
    showing_ = true;
    ShowTotals();
}

// The bars oldest first, the current period marked, on an axis of round steps; a view without a
// session shows the chart's empty text instead. The chart passes on only what changed.
// Each bar's figure for a screen reader is its row's, as the list shows it: the time, and the
// cost where its column shows.
void frmReport::ShowChart(const Figures& f) {
    constexpr int kMostAxisSteps = 5;
    std::vector<ui::ChartBar> bars;
    std::int64_t highest = 0;
    if (!f.empty) {
        bars.reserve(f.bars.size());
        for (std::size_t i = 0; i < f.bars.size(); ++i) {
            const Bar& bar = f.bars[i];
            // The rows are the same periods, newest first.
            const std::size_t r = f.bars.size() - 1 - i;
            std::string figure = DurationText(bar.seconds);
            if (r < f.rows.size() && f.rows[r].period == bar.period) {
                figure = f.rows[r].time;
                if (costColumn_) figure += ", " + f.rows[r].costText;
            }
            bars.push_back({bar.period, bar.period + ": " + DurationText(bar.seconds), static_cast<double>(bar.seconds),
                            bar.current, std::move(figure)});
            highest = std::max(highest, bar.seconds);
        }
    }
    const Axis axis = NiceAxis(highest, kMostAxisSteps);
    ui::ChartAxis chartAxis;
    chartAxis.top = static_cast<double>(axis.step * axis.steps);
    for (int k = 0; k <= axis.steps; ++k)
        chartAxis.lines.emplace_back(static_cast<double>(axis.step * k), AxisLabel(axis.step * k, axis.step));
    chtPeriods.SetAxis(std::move(chartAxis));
    chtPeriods.SetBars(std::move(bars));
    NameChart();
}

// The chart is named as the view it shows is, in the window's language.
void frmReport::NameChart() {
    const ui::OptionButton* const options[] = {&optDay, &optWeek, &optMonth, &optYear};
    chtPeriods.SetAccessibleName(ui::WithoutAccessKey(options[Index(view_)]->Caption()));
}

void frmReport::ShowTotals() {
    const core::Language lang = Lang();
    std::string total = TextIn("total", lang) + shown_.totalTime + "      " +
                        TextIn(std::string("average(") + ViewText(shown_.view) + ")", lang) + shown_.averageTime;
    if (shown_.hasCost) total += "      " + TextIn("totalCost", lang) + shown_.totalCostText;
    lblTotal.SetCaption(total);
    if (shown_.unread == 1)
        lblUnread.SetCaption(TextIn("unreadOne", lang));
    else if (shown_.unread > 1)
        lblUnread.SetCaption(std::to_string(shown_.unread) + TextIn("unread", lang));
    lblUnread.SetVisible(shown_.unread > 0);
}

// ---- the export ----

// The board read again at this moment, the running session included, as the file's lines; a
// refusal names the file and the system's reason, and changes nothing else.
void frmReport::cmdExport_Click() {
    const core::Language lang = Lang();
    const std::optional<std::string> path = os_.AskSavePath(hWnd(), kExportFileName, TextIn("csvType", lang));
    if (!path || !IsLoaded()) return;
    ReadBoardNow();
    const std::string reason = os_.WriteFileWhole(*path, CsvText(*board_));
    if (reason.empty()) return;
    env_.app.MsgBox(TextIn("writeFailed", lang) + "\n" + *path + "\n\n" + reason, ui::vbOKOnly | ui::vbExclamation);
}

}  // namespace report
