// The usage report's chart as a screen reader reads it, from another process through the
// accessibility API: the chart's object, its role, name and description, its children in the
// list's order named and valued as the list's rows (with the cost where the list shows it), each
// bar where it stands on the screen; after a view chosen and a language switched, and the events
// a client hears of each change, one per change.
#include "Steps.h"

#include <oleacc.h>

#include <string>
#include <vector>

#include "platform/win32/os/Win32Regional.h"

namespace e2e {
namespace {

using namespace steps;
namespace rep = ids::report;

std::string StampToday(int hour, int minute) {
    SYSTEMTIME day{};
    ::GetLocalTime(&day);
    day.wHour = static_cast<WORD>(hour);
    day.wMinute = static_cast<WORD>(minute);
    day.wSecond = 0;
    day.wMilliseconds = 0;
    return win32::ClockTextAt(day);
}

// Two sessions today, early enough to lie before any moment of a run.
std::string TodaysBoard() {
    const std::vector<std::string> fields = {StampToday(0, 1), StampToday(0, 11), "0 H 10 min. 0 s.",
                                             StampToday(0, 12), StampToday(0, 17), "0 H 5 min. 0 s."};
    std::string hb;
    for (const std::string& field : fields) hb += (hb.empty() ? "" : kSeparator) + field;
    return hb;
}

VARIANT Child(long id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string Take(HRESULT hr, BSTR text) {
    std::string s = SUCCEEDED(hr) && text != nullptr ? Utf8(std::wstring_view(text, ::SysStringLen(text))) : "";
    if (text != nullptr) ::SysFreeString(text);
    return s;
}

// A window's object as a screen reader holds it.
class Reader {
public:
    explicit Reader(HWND window) {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&acc_));
    }
    ~Reader() {
        if (acc_ != nullptr) acc_->Release();
        ::CoUninitialize();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Connected() const { return acc_ != nullptr; }
    long Role(long child = CHILDID_SELF) const {
        VARIANT role;
        ::VariantInit(&role);
        if (FAILED(acc_->get_accRole(Child(child), &role)) || role.vt != VT_I4) return -1;
        return role.lVal;
    }
    std::string Name(long child = CHILDID_SELF) const {
        BSTR s = nullptr;
        const HRESULT hr = acc_->get_accName(Child(child), &s);
        return Take(hr, s);
    }
    std::string Value(long child = CHILDID_SELF) const {
        BSTR s = nullptr;
        const HRESULT hr = acc_->get_accValue(Child(child), &s);
        return Take(hr, s);
    }
    std::string Description(long child = CHILDID_SELF) const {
        BSTR s = nullptr;
        const HRESULT hr = acc_->get_accDescription(Child(child), &s);
        return Take(hr, s);
    }
    long ChildCount() const {
        long n = -1;
        return SUCCEEDED(acc_->get_accChildCount(&n)) ? n : -1;
    }
    // The child at a point of the screen, as a reader under the pointer asks; -1 when none.
    long HitTest(POINT screen) const {
        VARIANT at;
        ::VariantInit(&at);
        if (FAILED(acc_->accHitTest(screen.x, screen.y, &at)) || at.vt != VT_I4) return -1;
        return at.lVal;
    }
    long Navigate(long from, long direction) const {
        VARIANT to;
        ::VariantInit(&to);
        if (acc_->accNavigate(direction, Child(from), &to) != S_OK || to.vt != VT_I4) return -1;
        return to.lVal;
    }
    HRESULT CountAnswer() const {
        long n = 0;
        return acc_->get_accChildCount(&n);
    }
    RECT Location(long child) const {
        long x = 0, y = 0, w = 0, h = 0;
        if (FAILED(acc_->accLocation(&x, &y, &w, &h, Child(child)))) return RECT{};
        return RECT{x, y, x + w, y + h};
    }
    // What a reader walking the children from the first one meets: names and values.
    std::vector<std::vector<std::string>> Children() const {
        std::vector<std::vector<std::string>> all;
        for (long i = 1; i <= ChildCount(); ++i) all.push_back({Name(i), Value(i)});
        return all;
    }

private:
    IAccessible* acc_ = nullptr;
};

// The list's rows as a reader of the chart should hear them: the period and the time, with the
// cost where the list has its column.
std::vector<std::vector<std::string>> ListAsRead(HWND list) {
    std::vector<std::vector<std::string>> rows;
    const bool cost = ListViewColumnCount(list) == 4;
    for (int i = 0; i < ListViewCount(list); ++i) {
        std::string value = ListViewText(list, i, 1).value_or("?");
        if (cost) value += ", " + ListViewText(list, i, 3).value_or("?");
        rows.push_back({ListViewText(list, i, 0).value_or("?"), value});
    }
    return rows;
}

// The events a client hears of one window, recorded out of context as a screen reader does.
struct HeardEvent {
    DWORD event;
    LONG child;
    bool operator==(const HeardEvent&) const = default;
};
std::vector<HeardEvent>* heard = nullptr;
HWND heardWindow = nullptr;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (heard != nullptr && hwnd == heardWindow && object == OBJID_CLIENT) heard->push_back({event, child});
}

class Listener {
public:
    Listener(HWND window, DWORD process) {
        heard = &events_;
        heardWindow = window;
        hook_ = ::SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, &OnEvent, process, 0,
                                  WINEVENT_OUTOFCONTEXT);
    }
    ~Listener() {
        if (hook_ != nullptr) ::UnhookWinEvent(hook_);
        heard = nullptr;
    }
    bool Hooked() const { return hook_ != nullptr; }
    // Hears what comes within `limit` (the events arrive as messages to this thread).
    std::vector<HeardEvent> Take(Millis limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        // Only the chart's own events: the reorder, name and value changes.
        std::vector<HeardEvent> mine;
        for (const HeardEvent& e : events_)
            if (e.event == EVENT_OBJECT_REORDER || e.event == EVENT_OBJECT_NAMECHANGE || e.event == EVENT_OBJECT_VALUECHANGE)
                mine.push_back(e);
        events_.clear();
        return mine;
    }

private:
    std::vector<HeardEvent> events_;
    HWINEVENTHOOK hook_ = nullptr;
};

using ChartReader = ProgramTest;

TEST_F(ChartReader, AScreenReaderReadsTheBarsAsTheListsRowsInEitherLanguageAndHearsEachChangeOnce) {
    ASSERT_TRUE(WriteSetting(setting::kHbText, TodaysBoard()));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::usageReport));
    HWND form = Program().WaitWindow("Usage Report", 10s);
    ASSERT_NE(form, nullptr) << "no usage report";
    HWND chart = FindChildById(form, rep::chtPeriods);
    HWND list = FindChildById(form, rep::lvPeriods);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ListViewCount(list) == 31; }, 10s)) << ListViewCount(list) << " rows";

    Reader reader(chart);
    ASSERT_TRUE(reader.Connected()) << "no accessible object for the chart";
    EXPECT_EQ(reader.Role(), ROLE_SYSTEM_CHART);
    EXPECT_EQ(reader.Name(), "Day");
    EXPECT_EQ(reader.Description(), "The same figures are in the list below the chart.");
    EXPECT_EQ(reader.ChildCount(), 31);
    EXPECT_EQ(reader.Role(1), ROLE_SYSTEM_LISTITEM);
    EXPECT_EQ(reader.Value(1), "0 H 15 min. 0 s.");
    EXPECT_EQ(reader.Children(), ListAsRead(list));
    // Today's bar, the newest, stands at the right end of the chart, within it.
    const RECT today = reader.Location(1), chartRect = Rect(chart);
    RECT inside{};
    EXPECT_TRUE(::IntersectRect(&inside, &today, &chartRect) && ::EqualRect(&inside, &today))
        << "today's bar at " << today.left << "," << today.top << "-" << today.right << "," << today.bottom;
    EXPECT_GT(today.bottom - today.top, 0);
    EXPECT_GT(today.left, (chartRect.left + chartRect.right) / 2);
    EXPECT_LT(reader.Location(31).left, today.left);  // the oldest, leftmost
    // A reader walks the bars from the newest, and finds the one under the pointer.
    EXPECT_EQ(reader.Navigate(CHILDID_SELF, NAVDIR_FIRSTCHILD), 1);
    EXPECT_EQ(reader.Navigate(CHILDID_SELF, NAVDIR_LASTCHILD), 31);
    EXPECT_EQ(reader.Navigate(1, NAVDIR_NEXT), 2);
    EXPECT_EQ(reader.Navigate(31, NAVDIR_NEXT), -1);
    EXPECT_EQ(reader.HitTest(POINT{(today.left + today.right) / 2, (today.top + today.bottom) / 2}), 1);

    Listener listener(chart, Program().Id());
    ASSERT_TRUE(listener.Hooked()) << LastError();
    listener.Take(500ms);  // what came before

    // Another view: the name and every bar at once, heard as one change.
    ASSERT_TRUE(Click(FindChildById(form, rep::optYear)));
    ASSERT_TRUE(WaitUntil([&] { return ListViewCount(list) == 1; }, 5s));
    EXPECT_EQ(listener.Take(1s), (std::vector<HeardEvent>{{EVENT_OBJECT_REORDER, CHILDID_SELF}}));
    EXPECT_EQ(reader.Name(), "Year");
    EXPECT_EQ(reader.ChildCount(), 1);
    EXPECT_EQ(reader.Children(), ListAsRead(list));
    EXPECT_EQ(reader.Value(1), "0 H 15 min. 0 s.");

    // The language switched with the report open: the chart's own texts change, heard once.
    ASSERT_TRUE(PostCommand(main, menu::French));
    ASSERT_TRUE(WaitUntil([&] { return reader.Name() == "Année"; }, 5s)) << reader.Name();
    EXPECT_EQ(listener.Take(1s), (std::vector<HeardEvent>{{EVENT_OBJECT_NAMECHANGE, CHILDID_SELF}}));
    EXPECT_EQ(reader.Description(), "Les mêmes chiffres sont dans la liste sous le graphique.");
    EXPECT_EQ(reader.Children(), ListAsRead(list));
    Shot("year-fr", form);

    // The week view, in French.
    ASSERT_TRUE(Click(FindChildById(form, rep::optWeek)));
    ASSERT_TRUE(WaitUntil([&] { return ListViewCount(list) == 26; }, 5s));
    EXPECT_EQ(reader.Name(), "Semaine");
    EXPECT_EQ(reader.ChildCount(), 26);
    EXPECT_EQ(reader.Children(), ListAsRead(list));

    // The window closed while the reader still holds the chart: it hears that the object is gone.
    ASSERT_TRUE(Click(FindChildById(form, rep::cmdClose)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chart); }, 5s));
    EXPECT_TRUE(FAILED(reader.CountAnswer()));
    EXPECT_EQ(reader.Name(), "");
    EXPECT_TRUE(Program().Running());
}

TEST_F(ChartReader, WithAPlansRateEachBarsValueHoldsItsCostAsTheListShowsIt) {
    ASSERT_TRUE(WriteSetting(setting::kHbText, TodaysBoard()));
    ASSERT_TRUE(WriteSetting(setting::kPlanRate, "2"));
    ASSERT_TRUE(WriteSetting(setting::kPlanCurrency, "EUR"));
    ASSERT_TRUE(WriteSetting(setting::kLanguage, "1"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::usageReport));
    HWND form = Program().WaitWindow("Rapport d'utilisation", 10s);
    ASSERT_NE(form, nullptr) << "no usage report";
    HWND chart = FindChildById(form, rep::chtPeriods);
    HWND list = FindChildById(form, rep::lvPeriods);
    ASSERT_TRUE(WaitUntil([&] { return ListViewColumnCount(list) == 4 && ListViewCount(list) == 31; }, 10s));

    Reader reader(chart);
    ASSERT_TRUE(reader.Connected()) << "no accessible object for the chart";
    EXPECT_EQ(reader.Name(), "Jour");
    const std::string cost = win32::Win32Regional().FormatCurrency(core::Amount{50, 2}, "EUR");
    EXPECT_EQ(reader.Value(1), "0 H 15 min. 0 s., " + cost);
    EXPECT_EQ(reader.Children(), ListAsRead(list));

    // Back to English: the values keep the list's figures.
    ASSERT_TRUE(PostCommand(main, menu::English));
    ASSERT_TRUE(WaitUntil([&] { return reader.Name() == "Day"; }, 5s)) << reader.Name();
    EXPECT_EQ(reader.Description(), "The same figures are in the list below the chart.");
    EXPECT_EQ(reader.Value(1), "0 H 15 min. 0 s., " + cost);
}

}  // namespace
}  // namespace e2e
