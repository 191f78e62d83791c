#include "shell/Traffic.h"

#include <cstdint>

#include "core/Convert.h"
#include "shell/NumberPattern.h"
#include "ui/Controls.h"

namespace shell {

Traffic::Traffic(core::Form1& form1) : form1_(form1) {
    form1_.Timer4.Tick = [this] { Timer4_Timer(); };
}

// Every step is attempted even when an earlier one failed. The figures are asked for six times
// (received, sent, duration, duration, speed, speed), all answered from one reading of the system.
void Traffic::Timer4_Timer() {
    core::Form1& f = form1_;
    core::Internet& probe = f.env.internet;
    const core::Internet::Reading reading(probe);
    // Once a second, not on every tick of the line: a dial-up connection made while the line stays
    // on-line (a VPN dialled over a card) is found within a second and read from its beginning.
    ui::Skip([&] { probe.FindRasConnection(); });
    const std::string sep = f.env.regional.DecimalSeparator();
    auto format = [&sep](double value, const char* pattern) { return FormatNumber(value, pattern, sep); };

    std::int64_t received = 0, sent = 0, duration = 0;
    ui::Skip([&] {
        received = probe.GetBytesReceived();
        sent = probe.GetBytesSent();
        duration = static_cast<std::int64_t>(probe.GetConnectDuration());
    });

    ui::Skip([&] { f.Txt1.SetCaption(format(static_cast<double>(received), kCountPattern)); });
    ui::Skip([&] { f.Txt2.SetCaption(format(static_cast<double>(sent), kCountPattern)); });

    // The session turns the duration into its length (Txt5 shows it) before the tick goes on.
    ui::Skip([&] { f.session.SetConnectDuration(static_cast<double>(probe.GetConnectDuration()) / 1000.0); });

    // Without a longer duration than at the last tick there is no interval to measure over: the
    // case on every tick of a connection without dial-up statistics, and the first tick of a
    // connection shorter than the previous one was at its last tick.
    ui::Skip([&] {
        if (duration > last_.duration) {
            const double interval = static_cast<double>(duration - last_.duration);
            f.Txt6.SetCaption(format(static_cast<double>(sent - last_.sent) / interval, kSpeedPattern));
            f.Txt7.SetCaption(format(static_cast<double>(received - last_.received) / interval, kSpeedPattern));
        } else {
            f.Txt6.SetCaption(kNoSpeed);
            f.Txt7.SetCaption(kNoSpeed);
        }
    });

    ui::Skip([&] { last_ = {received, sent, duration}; });

    ui::Skip([&] { f.Txt3.SetCaption(format(probe.GetConnectSpeed() / 1024.0, kLinePattern)); });

    ui::Skip([&] {
        f.Txt4.SetCaption(format(static_cast<double>(probe.GetConnectSpeed()) * 8 / 1000 / 1000, kMegabitPattern));
    });
}

}  // namespace shell
