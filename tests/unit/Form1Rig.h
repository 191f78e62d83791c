// The main window on the in-memory doubles, with small stand-ins for the events that other rooms
// connect (the traffic tick, "Send to Tray", the alarm's labels, the tray release,
// Times Work let go after the board's rebuild), other windows of the program, and a virtual clock
// that follows the timer loop. The stand-ins store what
// the real handlers store through the product's own writes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Convert.h"
#include "core/Form1.h"
#include "core/SettingsKeys.h"
#include "doubles/Doubles.h"
#include "ui/TimerLoop.h"

namespace rig {

struct Form1Rig {
    doubles::World w;
    core::Models models{w.settings, w.regional};
    core::LanguageModel& language = models.language;
    core::Form1 f{w.env, models};
    ui::TimerLoop loop;
    // Windows of the program besides the main window, made after it as the program makes them.
    ui::Form form2{"Form2", w.app}, form3{"Form3", w.app}, form5{"Form5", w.app}, about{"frmAbout", w.app};

    int sendToTray = 0;
    int removeCloseItems = 0;
    std::vector<std::string> log;  // the quit's steps and the windows unloaded, in order
    std::int64_t connectedAt = 0;  // virtual time at which the dial-up connection was made
    std::int64_t clockShift = 0;   // how far the user has set the date and time forward (ms)
    std::int64_t timeBase = 0;     // virtual time since the first run at this run's time 0
    std::int64_t lagMs = 0;        // how far the reported connect duration runs behind the clock
    std::int64_t sleptMs = 0;      // how long the computer has slept since the first run's time 0
    static constexpr std::uint64_t kBootTick = 5'000'000;  // the system's tick count at virtual 0

    Form1Rig() {
        // The traffic tick gives the session the connect duration in seconds, as the probe
        // counts it.
        f.Timer4.Tick = [this] {
            f.session.SetConnectDuration(static_cast<double>(w.internet.GetConnectDuration()) / 1000);
        };
        w.regional.clockAgo = [this](std::uint64_t ms) {
            return Stamp(timeBase + loop.Now() + clockShift - static_cast<std::int64_t>(ms));
        };
        f.Command1.Click = [this] {
            ++sendToTray;
            log.push_back("SendToTray");
        };
        f.Starting.Join([this] { ++removeCloseItems; });
        f.Quitting.Join([this] { log.push_back("ReleaseTray"); });
        f.BoardRebuilt.Join([this] { form2.UnloadForm(); });
        auto ownUnload = f.Unload;
        f.Unload = [this, ownUnload] {
            log.push_back("Form1");
            ownUnload();
        };
        for (ui::Form* form : {&form2, &form3, &form5, &about})
            form->Unload = [this, form] { log.push_back(form->Name()); };
        loop.WatchAll(f);
        SetClocks(0);
    }

    void Load() { f.EnsureLoaded(); }

    // The clock text at a virtual time: 13/12/2026 from 10:00:00 on (the hours wrap at midnight;
    // the date stays).
    static std::string Stamp(std::int64_t ms) {
        const std::int64_t s = 10 * 3600 + (ms >= 0 ? ms / 1000 : -((999 - ms) / 1000));
        const std::int64_t inDay = (s % 86400 + 86400) % 86400;
        char buf[32];
        std::snprintf(buf, sizeof buf, "13/12/2026 %02d:%02d:%02d", static_cast<int>(inDay / 3600),
                      static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
        return buf;
    }

    // Advances virtual time a millisecond at a time, the clock and the connect duration with it.
    void Run(std::int64_t ms) {
        for (std::int64_t i = 0; i < ms; ++i) {
            const std::int64_t next = loop.Now() + 1;
            SetClocks(next);
            loop.Advance(1);
        }
    }
    // The clock text, the tick count and the connect duration at virtual time `now` of this run.
    void SetClocks(std::int64_t now) {
        w.regional.clock = Stamp(timeBase + now + clockShift);
        w.line.tick = kBootTick + static_cast<std::uint64_t>(timeBase + now);
        w.line.awake = (kBootTick + static_cast<std::uint64_t>(timeBase + now - sleptMs)) * 10'000;
        if (w.line.dialup) w.line.stats.connectDuration = Reported(timeBase + now - connectedAt);
    }
    // The connect duration the system reports for a connection `ageMs` old: 32 bits, which wrap,
    // running `lagMs` behind the clock.
    std::uint32_t Reported(std::int64_t ageMs) const {
        return ageMs > lagMs ? static_cast<std::uint32_t>(static_cast<std::uint64_t>(ageMs - lagMs)) : 0u;
    }
    // This run starts `gapMs` after the present moment of the run `before`, which ended without
    // a word (killed): the same store, the clocks going on, the line as it was.
    void After(const Form1Rig& before, std::int64_t gapMs) {
        w.settings.values = before.w.settings.values;
        timeBase = before.timeBase + before.loop.Now() + gapMs;
        clockShift = before.clockShift;
        sleptMs = before.sleptMs;
        connectedAt = before.connectedAt;
        w.line.online = before.w.line.online;
        w.line.dialup = before.w.line.dialup;
        w.line.handle = before.w.line.handle;
        SetClocks(0);
    }
    // The computer sleeps for `ms`: the clock, the tick count and a surviving connection's duration
    // move on, the awake time does not, and no tick runs meanwhile.
    void Sleep(std::int64_t ms) {
        timeBase += ms;
        sleptMs += ms;
        SetClocks(loop.Now());
    }
    // Runs until just after the clock text has changed again.
    void RunToNextSecond() { Run(1000 - loop.Now() % 1000 + 1); }

    // A dial-up connection made `agoMs` before now.
    void Connect(std::int64_t agoMs = 0) {
        w.line.online = true;
        w.line.dialup = true;
        connectedAt = timeBase + loop.Now() - agoMs;
        w.line.stats.connectDuration = Reported(agoMs);
    }
    // Where the connection's record begins: the clock less the duration the system reports, the
    // moment the connection was made when the report does not lag.
    std::string Began() const { return Stamp(connectedAt + lagMs + clockShift); }
    void Disconnect() {
        w.line.online = false;
        w.line.dialup = false;
    }

    std::string Stored(const core::SettingKey& k) const { return w.settings.Get(k).value_or("<none>"); }
    std::string Hb() const { return Stored(setting::kHbText); }
    // The fields of an HB text, cut at each " // ".
    static std::vector<std::string> Fields(const std::string& text) {
        std::vector<std::string> fields;
        if (text.empty()) return fields;
        std::size_t from = 0;
        for (std::size_t at; (at = text.find(" // ", from)) != std::string::npos; from = at + 4)
            fields.push_back(text.substr(from, at - from));
        fields.push_back(text.substr(from));
        return fields;
    }
    // The total shown, and the total stored (a field never stored counts as 0), in seconds.
    std::int64_t TotalSeconds() const {
        return std::llround(core::NumOr0(f.Label3.Caption(), w.regional) * 3600 +
                            core::NumOr0(f.Label2.Caption(), w.regional) * 60 +
                            core::NumOr0(f.Label1.Caption(), w.regional));
    }
    std::int64_t StoredTotalSeconds() const {
        auto n = [this](const core::SettingKey& key) { return std::llround(core::NumOr0(Stored(key), w.regional)); };
        return n(setting::kTotalHours) * 3600 + n(setting::kTotalMinutes) * 60 + n(setting::kTotalSeconds);
    }
    std::string Total() const {
        return f.Label3.Caption() + ":" + f.Label2.Caption() + ":" + f.Label1.Caption();
    }
    std::vector<std::string> Row(int position) const {
        return {f.lv.GetItem(position).text, f.lv.SubItem(position, 1), f.lv.SubItem(position, 2)};
    }
    std::vector<std::vector<std::string>> Rows() const {
        std::vector<std::vector<std::string>> rows;
        for (int i = 1; i <= f.lv.ItemCount(); ++i) rows.push_back(Row(i));
        return rows;
    }
};

}  // namespace rig
