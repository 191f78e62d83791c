// The connection monitor and the time counters: the 1 ms tick, the session transitions that
// follow the line's state, the session length, the saved total and its one-second steps.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/Convert.h"
#include "core/Form1.h"

namespace core {

namespace {

// As strings, built once: Label4 shows one.
const std::string kOnlineFr = kOnline.french;
const std::string kOnlineEn = kOnline.english;
const std::string kOfflineFr = kOffline.french;
const std::string kOfflineEn = kOffline.english;

}  // namespace

const std::string& Form1::OnlineText() const { return Lang() == kFrench ? kOnlineFr : kOnlineEn; }
const std::string& Form1::OfflineText() const { return Lang() == kFrench ? kOfflineFr : kOfflineEn; }

void Form1::Timer1_Timer() {
    // A tick delivered while the load still runs (a message box of the start) or after the
    // unload finds the session fields not yet, or no longer, in place.
    if (!running_) return;
    if (asleep_) {
        WatchSleep();
        return;
    }
    clock.Set(env.regional.ClockText());
    SavePlace();
    if (!env.internet.IsConnected()) {
        line.Set(false);
        return;
    }
    line.Set(true);
    if (awaitStart) return;
    if (countEvery_) CountAwakeTime();
    // The session's length is stored before the total that holds it: a run ended between the two
    // leaves a record no shorter than the total's share, which the next start cuts to that share.
    CheckpointSession();
    Count();
}

// The option's click: on or off from this moment. What the session counted stays; switched on,
// the session counts on from its length as it stands.
void Form1::countEvery_Click() {
    const bool wasOn = countEvery_;
    const std::uint64_t counting = dialupSerial_;
    const double offset = wasOn ? dialupOffset_ : lengthOffset_;
    countEvery_ = !countEvery_;
    countEvery.SetChecked(countEvery_);
    Write(env.settings, setting::kCountEvery, countEvery_ ? "1" : "0");
    StartCountingAfresh();
    sessionCounted_ = true;
    // Switched off, a dial-up connection that counts the session goes on counting it, from the
    // length it had when it was seen; any other one seen from now on is a session of its own.
    if (wasOn && InSession()) {
        session.SetConnection(counting);
        lengthOffset_ = counting != 0 ? offset : 0;
        // One made a moment ago and not read yet goes on from the length counted so far, rather
        // than being counted whole again in a session of its own.
        if (counting == 0 && env.internet.IsConnected()) {
            env.internet.FindRasConnection();
            if (const auto duration = env.internet.ConnectDuration(); duration && env.internet.Counted()) {
                session.SetConnection(env.internet.Counted()->serial);
                lengthOffset_ = std::round((ShownLength() - static_cast<double>(*duration) / 1000) * 1000) / 1000;
                // A duration of 0 tells no beginning yet: the first one read may jump ahead to
                // time counted already, so the connection counts on from the length the awake
                // time gives it then.
                if (*duration == 0)
                    lengthOrigin_ = static_cast<std::int64_t>(env.internet.AwakeTime()) -
                                    static_cast<std::int64_t>(std::floor(ShownLength() * 10'000'000));
            }
        }
    }
    // Switched on, the session's connection that counts it now goes on counting it: a restart
    // finds it in the checkpoint as before.
    const auto counted = env.internet.Counted();
    if (!wasOn && InSession() && session.Connection() != 0 && counted && counted->serial == session.Connection() &&
        session.DurationCounts()) {
        CountByDialup(session.Connection(), offset);
    }
}

// No dial-up duration counts the session any more. Counting every connection, the awake time
// counts on from the dial-up connection's last reading, the line on-line since.
void Form1::DialupStopped() {
    if (countEvery_ && dialupSerial_ != 0 && InSession() && dialupAwake_ <= env.internet.AwakeTime()) {
        awakeMark_ = dialupAwake_;
        awakeFrom_ = std::max(dialupLength_, ShownLength());
    }
    dialupSerial_ = 0;
}

// The dial-up connection `serial` counts the session from now on, `offset` seconds before its own
// duration; the awake time pauses.
void Form1::CountByDialup(std::uint64_t serial, double offset) {
    dialupSerial_ = serial;
    dialupOffset_ = offset;
    dialupAwake_ = env.internet.AwakeTime();
    dialupLength_ = ShownLength();
    awakeMark_.reset();
    sessionCounted_ = true;
}

// Nothing counted yet by either clock: the next tick takes its mark, the next duration its offset.
void Form1::StartCountingAfresh() {
    awakeMark_.reset();
    dialupSerial_ = 0;
    sessionCounted_ = false;
    lengthOffset_ = 0;
    lengthOrigin_.reset();
}

// While no dial-up duration counts the session, the awake time does: never the date and time,
// which the user may set, and never a sleep, during which the awake time stands still.
void Form1::CountAwakeTime() {
    if (dialupSerial_ != 0) {
        // A dial-up connection counts until its duration reads no more, whether or not that
        // showed as a change (no second was read between its count's start and its end).
        if (session.ConnectDuration() != 0.0) return;
        DialupStopped();
    }
    const std::uint64_t now = env.internet.AwakeTime();
    if (!awakeMark_ || now < *awakeMark_) {
        awakeMark_ = now;
        awakeFrom_ = ShownLength();
        return;
    }
    const double length = std::floor(AwakeLength(now));
    sessionCounted_ = true;
    if (length > ShownLength()) SetLength(length);
}

// The session's length to the fraction of a second, as the awake time counts it at `now`.
double Form1::AwakeLength(std::uint64_t now) const {
    constexpr double kUnitsPerSecond = 10'000'000;
    return awakeFrom_ + static_cast<double>(now - *awakeMark_) / kUnitsPerSecond;
}

// A dial-up duration counts the session, the awake time pausing meanwhile. The first one of a
// session counts whole, its time before the session included; one seen later began within time
// already counted, so it counts on from the length as it stands. Its length never goes back.
void Form1::FollowConnectDuration() {
    if (!session.ConnectDuration() || !std::isfinite(*session.ConnectDuration())) return;
    const double duration = *session.ConnectDuration();
    const auto counted = env.internet.Counted();
    const std::uint64_t serial = counted ? counted->serial : 0;
    if (serial == 0) return;
    // The offset keeps the fraction of a second the connection had when it was seen: that part of
    // it lay within seconds already counted.
    if (serial != dialupSerial_) {
        // Handed over from the awake time, which has counted to this very moment.
        const std::uint64_t now = env.internet.AwakeTime();
        const double lengthNow =
            awakeMark_ && now >= *awakeMark_ && dialupSerial_ == 0 ? std::max(AwakeLength(now), ShownLength()) : ShownLength();
        double offset = sessionCounted_ ? std::round((lengthNow - duration) * 1000) / 1000 : 0;
        // The first duration of a connection that read 0 at the start, which went on by the awake
        // time: made before the former run's count ended, it counts from that end.
        if (awakeCountedUntil_ && InSession()) {
            if (const auto before = CountedBefore(static_cast<std::uint64_t>(std::llround(duration * 1000))))
                offset = std::max(offset, countedLength_ - *before);
            awakeCountedUntil_.reset();
        }
        CountByDialup(serial, offset);
    }
    awakeMark_.reset();
    sessionCounted_ = true;
    // Where the connection ends and the line stays on-line, the awake time counts on from this
    // reading, its last.
    dialupAwake_ = env.internet.AwakeTime();
    dialupLength_ = dialupOffset_ + duration;
    const double length = std::floor(dialupLength_);
    if (length > ShownLength()) SetLength(length);
}

// Off, the session's connection counts on from the length it found when it was seen.
void Form1::FollowDurationFromOffset() {
    const auto counted = env.internet.Counted();
    if (!session.ConnectDuration()) return;
    const double duration = *session.ConnectDuration();
    if (lengthOrigin_ && duration > 0 && std::isfinite(duration) && counted && counted->serial == session.Connection()) {
        lengthOffset_ = std::max(LengthSinceOrigin(*lengthOrigin_), ShownLength()) - std::ceil(duration * 1000) / 1000;
        lengthOrigin_.reset();
    }
    const double length = std::floor(lengthOffset_ + duration);
    if (counted && counted->serial == session.Connection() && std::isfinite(length) && length > ShownLength())
        SetLength(length);
}

// The length the awake time gives since `origin` (100 ns units), to the millisecond below; 0 for an
// origin ahead of the awake time now.
double Form1::LengthSinceOrigin(std::int64_t origin) const {
    const auto now = static_cast<std::int64_t>(env.internet.AwakeTime());
    return now > origin ? std::floor((static_cast<double>(now) - static_cast<double>(origin)) / 10'000) / 1000 : 0;
}

// The session's length from whole seconds.
void Form1::SetLength(double seconds) {
    session.SetLength({Text(std::floor(seconds / 3600)), Text(std::floor(std::fmod(seconds, 3600) / 60)),
                       Text(std::fmod(seconds, 60))});
}

// The computer is about to sleep: the session and the total are stored as they stand (a sleep may
// end in a power cut), and the tick stands still, so that the clock at the wake does not become the
// end of a session whose connection did not survive the sleep.
void Form1::PowerSuspending() {
    if (!running_ || asleep_) return;
    // The length the traffic's tick last read is counted first, so that the total and the record
    // agree.
    if (InSession()) {
        if (countEvery_) CountAwakeTime();
        Count();
        CheckpointSession(true);
    }
    // The traffic's tick would carry the session's length on while the connection may be dying.
    Timer4.SetEnabled(false);
    asleep_ = true;
    asleepClock_ = env.regional.ClockText();
    asleepSeconds_ = 0;
}

// Awake: the line is probed at once, before the clock moves on. A session whose connection ended
// during the sleep (or was replaced by another one) is recorded with the end and length it had
// before the sleep; one that survived goes on.
void Form1::PowerResumed() {
    if (!running_ || !asleep_) return;
    asleep_ = false;
    if (InSession() && !SessionSurvivedSleep()) {
        line.Set(false);
    } else if (wasConnected) {
        // A session still to begin takes its connection from the readings after the wake: one
        // read before the sleep may be of a connection the sleep ended, and another one's first
        // reading, equal to it, would then be no change.
        if (!InSession()) session.SetConnectDuration(std::nullopt);
        // Its record begins at the wake: the awake time counts from here, as on-line from this
        // moment, not from before the sleep.
        if (!InSession() && countEvery_ && dialupSerial_ == 0 && awakeMark_) {
            SetLength(0);
            awakeMark_ = env.internet.AwakeTime();
            awakeFrom_ = 0;
        }
        Timer4.SetEnabled(true);
    }
    Timer1_Timer();
}

// A tick while asleep: one between the notice and the sleep, or one after a wake whose notice
// never came. The system always sends one, but ticks that have seen the clock change for half a
// minute are awake whatever happened.
void Form1::WatchSleep() {
    constexpr int kLongestWait = 30;
    const std::string clock = env.regional.ClockText();
    if (clock != asleepClock_) {
        asleepClock_ = clock;
        ++asleepSeconds_;
    }
    if (asleepSeconds_ > kLongestWait) PowerResumed();
}

// Without dial-up statistics, on-line is all that can be known of the connection.
bool Form1::SessionSurvivedSleep() {
    if (!env.internet.IsConnected()) return false;
    // Counting every connection, the session is the time on-line, whichever connection carries it.
    if (session.Connection() == 0 || countEvery_) return true;
    env.internet.FindRasConnection();
    const auto connection = env.internet.Connection();
    return connection && connection->serial == session.Connection();
}

// The window's place, written only when it differs from what was last written: the tick runs
// every millisecond, the place changes when the user moves the window.
void Form1::SavePlace() {
    if (placeTop_ != Top()) {
        Write(env.settings, setting::kTop, SingleToText(static_cast<float>(Top()), env.regional));
        placeTop_ = Top();
    }
    if (placeLeft_ != Left()) {
        Write(env.settings, setting::kLeft, SingleToText(static_cast<float>(Left()), env.regional));
        placeLeft_ = Left();
    }
}

Form1::CountInputs Form1::CountFrom() const {
    return {session.BaseSerial(),
            session.LengthSerial(),
            total.Serial(),
            env.regional.DecimalSeparator()};
}

// The total is the base taken at the session's start plus the connection's length. The
// absolute values stand where they always stood: on the session hours and the base minutes
// and seconds.
void Form1::Count() {
    if (countedFrom_ == CountFrom()) return;
    const TimeParts sum =
        CarrySixties({session.BaseHours() + std::fabs(session.LengthHours()), session.LengthMinutes() + std::fabs(session.BaseMinutes()),
                      session.LengthSeconds() + std::fabs(session.BaseSeconds())});
    total.Set({Text(sum.hours), Text(sum.minutes), Text(sum.seconds)});
    countedFrom_ = CountFrom();
}

// On-line in red, off-line in black.
void Form1::ShowLine() {
    if (!line.Online()) return;
    const bool online = *line.Online();
    Label4.SetCaption(online ? OnlineText() : OfflineText());
    Label4.SetForeColor(online ? kRed : kBlack);
}

void Form1::Label4_Change() {
    if (line.Online() == true) {
        if (!wasConnected) {
            wasConnected = true;
            sessionOpen = true;
            // A new connection's length starts from 0: one without dial-up statistics keeps
            // it, and the last session's length is never added to the total again.
            session.SetLength({"0", "0", "0"});
            session.SetConnectDuration(std::nullopt);  // so that its first duration is a change, whatever it is
            StartCountingAfresh();
            // On-line from this moment: the awake time counts from here, not from the session's
            // start at the next change of the clock.
            if (countEvery_) {
                awakeMark_ = env.internet.AwakeTime();
                awakeFrom_ = 0;
            }
        }
        env.internet.FindRasConnection();
        Timer4.SetEnabled(true);
        Timer4.RaiseTimer();  // fresh figures and duration before the session starts
    }
    if (line.Online() != false) return;
    // The connection a former run left running has ended before its session could go on.
    SettleResume();
    // A connect and a disconnect within one change of the clock left no beginning to close.
    const bool started = InSession();
    awaitStart = true;
    if (wasConnected) {
        wasConnected = false;
        sessionOpen = false;
        if (started) {
            // The line may have gone between the traffic's tick, which read one more second, and
            // this one: that second is counted first, so that the total and the record agree.
            Count();
            RecordSessionEnd();
        }
    }
    Timer4.SetEnabled(false);
}

// The connect duration in seconds becomes the session's hours, minutes and seconds.
void Form1::Duration_Change() {
    const std::optional<double>& duration = session.ConnectDuration();
    if (duration == 0.0) {  // no statistics at this second: the length stays
        DialupStopped();
        return;
    }
    if (SessionConnectionChanged()) StartOverForNewConnection();
    if (countEvery_) {
        FollowConnectDuration();
        return;
    }
    // The first duration of a connection that read 0 when its session began, the option off:
    // made before the former run's awake time stopped counting, only its time after that counts.
    if (awakeCountedUntil_ && InSession() && duration && std::isfinite(*duration)) {
        const auto before = CountedBefore(static_cast<std::uint64_t>(std::llround(*duration * 1000)));
        if (before && *before > 0 && lengthOffset_ == 0) lengthOffset_ = -*before;
        awakeCountedUntil_.reset();
    }
    // A connection that began within the session's counted time counts on from there.
    if (lengthOffset_ != 0) {
        FollowDurationFromOffset();
        return;
    }
    if (!duration) return;
    const double t = *duration;
    // While a session counts, its length never goes back: a reading that lags behind the last
    // one leaves it as it is.
    if (InSession() && t < ShownLength()) return;
    // Each part is read back as it stands: one that holds no number skips the parts after it.
    const TotalParts& length = session.Length();
    ui::Skip([&] { session.SetLengthPart(0, Text(std::floor(t / 3600))); });
    ui::Skip([&] { session.SetLengthPart(1, Text(std::floor(t / 60 - TextToNum(length[0], env.regional) * 60))); });
    ui::Skip([&] {
        session.SetLengthPart(2, Text(std::floor(t - TextToNum(length[0], env.regional) * 3600 -
                                                 TextToNum(length[1], env.regional) * 60)));
    });
}

// Txt5 shows the connect duration as the traffic read it; the session follows it.
void Form1::ShowConnectDuration() {
    const std::optional<double>& duration = session.ConnectDuration();
    Txt5.SetCaption(duration ? Text(*duration) : std::string());
    Duration_Change();
}

// The session length shown, in seconds.
double Form1::ShownLength() const { return session.LengthInSeconds(); }

// The session's connection has ended and another one goes on in its place, the line on-line
// throughout (on the same handle: a new one is known by its beginning). The session is recorded
// as a disconnect would record it, and the new connection starts a session of its own at the next
// change of the clock, from the total as it stands: its length starts from 0.
void Form1::StartOverForNewConnection() {
    RecordSessionEnd();
    awaitStart = true;
    session.SetConnection(0);
    session.SetLength({"0", "0", "0"});
    StartCountingAfresh();
}

// The total's labels show it as it is; the alarm's copies follow its seconds, as the total is
// complete only once they are set.
void Form1::ShowTotal(bool secondsChanged) {
    const TotalParts& shown = total.Parts();
    Label3.SetCaption(shown[0]);
    Label2.SetCaption(shown[1]);
    Label1.SetCaption(shown[2]);
    if (secondsChanged) CopyTotalForAlarm();
}

// Hidden: the base the count adds the session's length to.
void Form1::ShowBase() {
    const TotalParts& base = session.Base();
    ui::Skip([&] { Text2.SetText(base[0]); });
    ui::Skip([&] { Text3.SetText(base[1]); });
    ui::Skip([&] { Text4.SetText(base[2]); });
}

// Beside Label12: the session's length.
void Form1::ShowLength() {
    const TotalParts& length = session.Length();
    Label9.SetCaption(length[0]);
    Label8.SetCaption(length[1]);
    Label7.SetCaption(length[2]);
}

void Form1::CopyTotalForAlarm() { alarmTarget.SetCopies(total.Parts()); }

// Hidden: the alarm's target and copies as the alarm compares them.
void Form1::ShowAlarmTarget() {
    const TotalParts& target = alarmTarget.Target();
    const TotalParts& copies = alarmTarget.Copies();
    Label18.SetCaption(target[0]);
    Label19.SetCaption(target[1]);
    Label20.SetCaption(target[2]);
    Label21.SetCaption(copies[0]);
    Label22.SetCaption(copies[1]);
    Label23.SetCaption(copies[2]);
}

void Form1::resetTimer_Click() {
    const int answer =
        env.app.MsgBox(TextIn("resetTimer.ask"), ui::vbYesNo | ui::vbQuestion, TextIn("resetTimer.title"));
    if (answer != ui::vbYes) return;
    total.Jump({"0", "0", "0"}, true);
}

void Form1::TotalReset() {
    // Set when the total already was zero too.
    CopyTotalForAlarm();
    // During a session the total goes on from zero with the session's length, instead of the
    // next tick bringing back the base taken at its start.
    if (InSession()) {
        session.SetBase({"0", "0", "0"});
        CheckpointStart();
    }
}

// The count would bring back the total from the base taken at the session's start: the base
// becomes the edited total less the session's length, so that the count gives the edited total
// and goes on from it. Below the session's length the base is negative, in the count's own form:
// whole hours below zero and minutes and seconds from 0 to 59, which the count carries back.
// Hours and the rest are taken apart so that every hour the total holds stays exact.
void Form1::TotalEdited() {
    CopyTotalForAlarm();
    if (!InSession()) return;
    double rest = (static_cast<double>(total.Minutes()) - session.LengthMinutes()) * 60 +
                  static_cast<double>(total.Seconds()) - session.LengthSeconds();
    const double carried = std::floor(rest / 3600);
    rest -= carried * 3600;
    const double minutes = std::floor(rest / 60);
    session.SetBase({Text(static_cast<double>(total.Hours()) - session.LengthHours() + carried), Text(minutes),
                     Text(rest - minutes * 60)});
    CheckpointStart();
}

void Form1::Command3_Click() { total.Step(1); }

void Form1::cmdAdd1_MouseDown(int button) {
    if (button == ui::kRightButton) total.Step(-1);
}

}  // namespace core
