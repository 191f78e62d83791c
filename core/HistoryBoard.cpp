// The History Board: one row per session in `lv`, newest first, and the HB text (the model, held
// in `Text1`), saved on every change. Fields of the HB text are joined by " // ", three per
// session: beginning stamp, end stamp, duration.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Convert.h"
#include "core/Form1.h"
#include "core/HbText.h"

namespace core {

namespace {

const std::string kSeparator = " // ";
const std::string kNoDuration = "0 H 0 min. 0 s.";
// Before the awake origin in "Offset", which otherwise holds seconds: the awake time at which the
// session's length would have been 0 as the awake time counts it; "#" for one that waits for the
// named connection's first duration (the option off).
const std::string kAwakeOriginMark = "@";
const std::string kFirstDurationMark = "#";
constexpr std::int64_t kAwakeUnitsPerSecond = 10'000'000;
// Beyond any tick count or length in milliseconds that the checkpoint can hold for real.
constexpr double kLargestMs = 9007199254740992.0;  // 2^53

const SettingKey* const kCheckpointKeys[] = {
    &setting::kSessionBegin,     &setting::kSessionEnd,         &setting::kSessionDuration,
    &setting::kSessionHandle,    &setting::kSessionSince,       &setting::kSessionBaseHours,
    &setting::kSessionBaseMinutes, &setting::kSessionBaseSeconds, &setting::kSessionBase,
    &setting::kSessionOffset,
};

// The beginning stamp a text ends with when its last session has no end record; the fields are
// counted by the same cuts as the rebuild makes.
std::optional<std::string> OpenBeginning(const std::string& text) {
    int field = 0;  // 0 beginning, 1 end, 2 duration
    std::size_t start = 0;
    while (const auto cut = NextHbCut(text, start, 0)) {
        field = (field + 1) % 3;
        start = cut->next;
    }
    if (field != 0 || start >= text.size()) return std::nullopt;
    return text.substr(start);
}

// A whole number of the text `text` from `at`, moving `at` past it.
std::optional<std::uint64_t> Whole(const std::string& text, std::size_t& at) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + at) return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

bool Literal(const std::string& text, std::size_t& at, const char* literal) {
    const std::string_view expected(literal);
    if (text.compare(at, expected.size(), expected) != 0) return false;
    at += expected.size();
    return true;
}

// The seconds of a duration as this program writes it ("1 H 2 min. 5 s."); nullopt for any
// other text.
std::optional<std::uint64_t> DurationSeconds(const std::string& text) {
    std::size_t at = 0;
    const auto h = Whole(text, at);
    if (!h || !Literal(text, at, " H ")) return std::nullopt;
    const auto m = Whole(text, at);
    if (!m || !Literal(text, at, " min. ")) return std::nullopt;
    const auto s = Whole(text, at);
    if (!s || !Literal(text, at, " s.") || at != text.size()) return std::nullopt;
    if (*h > (std::uint64_t{1} << 32) || *m > 59 || *s > 59) return std::nullopt;
    return *h * 3600 + *m * 60 + *s;
}

// The awake time after "#" in "Offset": the origin of a length that waits for the named
// connection's first duration; nullopt without one, or for a damaged one.
std::optional<std::int64_t> FirstDurationOrigin(const std::string& offset) {
    const std::size_t mark = offset.find(kFirstDurationMark);
    if (mark == std::string::npos) return std::nullopt;
    std::int64_t origin = 0;
    const char* first = offset.data() + mark + kFirstDurationMark.size();
    const auto [end, error] = std::from_chars(first, offset.data() + offset.size(), origin);
    if (error != std::errc() || end != offset.data() + offset.size()) return std::nullopt;
    return origin;
}

}  // namespace

std::string Form1::DurationText() const { return session.LengthText(); }

// Once a second: a connected session starts at the first change of the clock, then its row's
// end column follows the clock.
void Form1::Label6_Change() {
    const std::string stamp = clock.Text();
    if (sessionOpen && awaitStart) {
        // Kept by the load while its dial-up connection read 0 (it names no connection): goes on
        // with that connection when it now tells it was made before the last counted second, and
        // by the awake time while it still reads 0.
        if (resume_ && resume_->handle.empty())
            if (auto made = MadeBeforeLastCountedSecond(resume_->duration)) resume_ = std::move(made);
        if (resume_ && resume_->handle.empty() && countEvery_ && DialupReadsZero()) {
            ContinueSession();
        } else if (resume_ && StillConnected(resume_->handle, resume_->since, resume_->duration, resume_->offset)) {
            ContinueSession();
        } else if (resume_ && !env.internet.IsConnected()) {
            // Gone between the tick that saw it on-line and this one: the session is closed as its
            // checkpoint left it. A session started now would count the connection's length again,
            // and the off-line status this tick sets ends nothing.
            SettleResume();
            return;
        } else {
            SettleResume();
            // The record begins when the connection did: one that had already lasted a while
            // when it was first seen began that long before the clock.
            const std::uint64_t age = TakeSessionConnection();
            StartLengthWithConnection(age);
            const std::string begin = age > 0 ? env.regional.ClockTextAgo(age) : stamp;
            AddSessionRow(begin);
            ui::Skip([&] { lv.SetSubItem(1, 1, stamp); });
            session.SetBase(total.Parts());
            session.Begin(begin);
            // Before the beginning reaches the HB text and before the first count reaches the
            // total: a run that ends at any moment after this leaves what the next start needs.
            CheckpointStart();
            ui::Skip([&] { boardText.Set(boardText.Text().empty() ? begin : boardText.Text() + kSeparator + begin); });
        }
        awaitStart = false;
    }
    if (InSession()) ui::Skip([&] { lv.SetSubItem(1, 1, stamp); });
}

// A session's row at the top, keyed by its beginning. A session that begins on the same clock text
// as an earlier one (a connection handed over to another within the second) still gets its own row,
// without the key, rather than none while its steps wrote into the earlier session's row.
void Form1::AddSessionRow(const std::string& begin) {
    try {
        lv.AddItem(1, begin, begin);
    } catch (const ui::Error&) {
        ui::Skip([&] { lv.AddItem(1, "", begin); });
    }
}

// The end of a session: its duration into its row, its end stamp and duration into the HB text.
// A board cleared during the session has neither the row nor the beginning any more. Ended with
// the program while the connection goes on, the checkpoint stays, holding this very end, so that
// a start during the same connection reopens the record instead of counting the connection again.
void Form1::RecordSessionEnd(bool connectionGoesOn) {
    const std::string stamp = clock.Text();
    const std::string duration = DurationText();
    if (lv.ItemCount() > 0) ui::Skip([&] { lv.SetSubItem(1, 2, duration); });
    if (!boardText.Text().empty()) boardText.Set(boardText.Text() + kSeparator + stamp + kSeparator + duration);
    if (connectionGoesOn && !checkpoint_[setting::kSessionHandle.key].empty()) {
        CheckpointSince();
        WriteCheckpoint(setting::kSessionEnd, stamp);
        WriteCheckpoint(setting::kSessionDuration, duration);
    } else {
        ClearCheckpoint();
    }
}

// The connection the session counts, as the probe numbers it, and how long it has lasted
// already: 0 without dial-up statistics.
std::uint64_t Form1::TakeSessionConnection() {
    // The connection up now: the one found last may have ended within the second, and another
    // one (a VPN dialled meanwhile) gone on in its place.
    env.internet.FindRasConnection();
    const auto age = env.internet.ConnectDuration();
    const auto counted = env.internet.Counted();
    session.SetConnection(age && counted ? counted->serial : 0);
    checkpointSince_.reset();
    return age.value_or(0);
}

// The session's length starts as its own connection's: a reading before the start, of a connection
// that has ended since (a sleep came between) or handed over to another one within the second,
// does not carry over into it. Counting every connection, the time on-line before the start still
// counts from the moment it was seen.
void Form1::StartLengthWithConnection(std::uint64_t ageMs) {
    const double own = session.Connection() != 0 ? std::floor(static_cast<double>(ageMs) / 1000) : 0;
    // Of a dial-up connection up since before the former run's awake time stopped counting, only
    // its time after that counts in this session.
    const double before = session.Connection() != 0 && ageMs > 0 ? CountedBefore(ageMs).value_or(0) : 0;
    // Off, a connection that reads 0 tells when it was made only by its first duration, which
    // decides then how much of it the former run's awake time counted; the record before this one
    // holds all that count, none of this session's length.
    if (!countEvery_ && session.Connection() != 0 && ageMs == 0 && awakeCountedUntil_)
        countedLength_ = 0;
    else
        awakeCountedUntil_.reset();
    if (countEvery_) {
        if (session.Connection() != 0) {
            SetLength(std::max(0.0, std::floor(static_cast<double>(ageMs) / 1000 - before)));
            CountByDialup(session.Connection(), -before);
        } else if (dialupSerial_ != 0 || ShownLength() > 0) {
            StartCountingAfresh();
            awakeMark_ = env.internet.AwakeTime();
            awakeFrom_ = 0;
            SetLength(0);
        }
        return;
    }
    if (ShownLength() != own) SetLength(own);
}

// The probe now counts another connection than the session's: one on the same handle, made
// without a moment off-line (a new connection is known by its beginning, not by a handle).
// Also a dial-up connection made during a session that had none (a VPN dialled over a card): off,
// each connection has its record. Counting every connection, the session is the time on-line,
// whichever connection carries it.
bool Form1::SessionConnectionChanged() const {
    if (!InSession() || countEvery_) return false;
    const auto counted = env.internet.Counted();
    return counted && counted->serial != session.Connection();
}

// What a start during the same connection needs: the connection, and the base the total is
// counted from.
void Form1::CheckpointStart() {
    // The whole base before anything that lets a start go on with the session.
    WriteCheckpoint(setting::kSessionBase, JoinTotal(session.Base()));
    WriteCheckpoint(setting::kSessionBegin, session.Beginning());
    CheckpointConnection();
    WriteCheckpoint(setting::kSessionBaseHours, session.Base()[0]);
    WriteCheckpoint(setting::kSessionBaseMinutes, session.Base()[1]);
    WriteCheckpoint(setting::kSessionBaseSeconds, session.Base()[2]);
}

Form1::CheckpointInputs Form1::CheckpointFrom() const {
    const auto counted = env.internet.Counted();
    return {session.LengthSerial(),
            clock.Serial(),
            session.Beginnings(),
            counted ? std::optional(counted->since) : std::nullopt,
            checkpointSince_,
            counted ? counted->serial : 0,
            session.Connection(),
            checkpointWrites_,
            dialupSerial_,
            CheckpointedOffset(),
            countEvery_ ? AwakeOrigin() : lengthOrigin_,
            countEvery_};
}

std::optional<Internet::Identity> Form1::CheckpointedConnection() const {
    const std::uint64_t serial = countEvery_ ? dialupSerial_ : session.Connection();
    auto counted = env.internet.Counted();
    if (serial == 0 || !counted || counted->serial != serial) return std::nullopt;
    return counted;
}

// Counting every connection by the awake time, the awake time (100 ns units) at which the
// session's length would have been 0 by that count. With the stored length it tells the moment of
// the last counted second, so that a start that finds a dial-up connection made just before it
// (not read yet, so not named) counts only that connection's time after that moment. It changes
// only when the count's mark is taken again, never with each counted second.
std::optional<std::int64_t> Form1::AwakeOrigin() const {
    if (!countEvery_ || dialupSerial_ != 0 || !awakeMark_ || !(awakeFrom_ >= 0 && awakeFrom_ < kLargestMs / 1000))
        return std::nullopt;
    return static_cast<std::int64_t>(*awakeMark_) -
           static_cast<std::int64_t>(std::floor(awakeFrom_ * static_cast<double>(kAwakeUnitsPerSecond)));
}

// The connection named, whenever it changes: no handle while the beginning and the offset of
// another connection are written, so that a run ended in between names no connection rather than
// a mix of two.
void Form1::CheckpointConnection() {
    const auto connection = CheckpointedConnection();
    const std::string handle = connection ? std::to_string(connection->handle) : "";
    const double offset = connection ? CheckpointedOffset() : 0;
    std::string offsetText = offset != 0 ? Text(offset) : "";
    // The awake time's origin stays while a dial-up connection takes over, so that a run ended
    // before the connection is named still tells where the awake time's count ended.
    const std::string& stored = checkpoint_[setting::kSessionOffset.key];
    if (const auto origin = AwakeOrigin(); !connection && origin)
        offsetText = kAwakeOriginMark + std::to_string(*origin);
    else if (connection && countEvery_ && stored.find(kAwakeOriginMark) != std::string::npos)
        offsetText += stored.substr(stored.find(kAwakeOriginMark));
    else if (connection && !countEvery_ && lengthOrigin_)
        offsetText += kFirstDurationMark + std::to_string(*lengthOrigin_);
    if (handle == checkpoint_[setting::kSessionHandle.key] && offsetText == checkpoint_[setting::kSessionOffset.key])
        return;
    // The same connection named still: its offset is one value, written whole, and a run ended
    // before it is written leaves the former one, of the same connection.
    if (!handle.empty() && handle == checkpoint_[setting::kSessionHandle.key] &&
        checkpoint_[setting::kSessionSince.key] == NumToText(static_cast<double>(connection->since), env.regional)) {
        checkpointSince_ = connection->since;
        WriteCheckpoint(setting::kSessionOffset, offsetText);
        return;
    }
    // The same connection whose beginning moved (its duration jumped ahead on the same handle):
    // still named, its beginning before its offset. A handle emptied in between would leave a
    // start no connection to go on with, and it would count the whole duration again.
    if (!handle.empty() && handle == checkpoint_[setting::kSessionHandle.key] &&
        connection->serial == checkpointSerial_) {
        checkpointSince_ = connection->since;
        WriteCheckpoint(setting::kSessionSince, NumToText(static_cast<double>(connection->since), env.regional));
        WriteCheckpoint(setting::kSessionOffset, offsetText);
        return;
    }
    WriteCheckpoint(setting::kSessionHandle, "");
    WriteCheckpoint(setting::kSessionSince,
                    connection ? NumToText(static_cast<double>(connection->since), env.regional) : "");
    if (connection)
        checkpointSince_ = connection->since;
    else
        checkpointSince_.reset();
    WriteCheckpoint(setting::kSessionOffset, offsetText);
    // A session whose length the total held (no connection named) gets its length stored before it
    // names one, from which on its length is stored each second.
    if (!handle.empty()) {
        WriteCheckpoint(setting::kSessionEnd, clock.Text());
        WriteCheckpoint(setting::kSessionDuration, DurationText());
    }
    WriteCheckpoint(setting::kSessionHandle, handle);
    checkpointSerial_ = connection ? connection->serial : 0;
}

// The session's end stamp and duration as they stand. The end is written with each change of the
// duration (once a second while the session counts): a restart closes the record of a connection
// it cannot go on with at this end, so a session whose length stands still, one that nothing
// counts, keeps the end of its last counted second and costs no write each second. `always`: the
// end as it stands, whatever the duration (before a sleep).
void Form1::CheckpointSession(bool always) {
    if (!always && checkpointedFrom_ == CheckpointFrom()) return;
    WriteCheckpoint(setting::kSessionBegin, session.Beginning());
    CheckpointConnection();
    CheckpointSince();
    const std::string duration = DurationText();
    if (always || checkpoint_[setting::kSessionDuration.key] != duration)
        WriteCheckpoint(setting::kSessionEnd, clock.Text());
    if (always || !LengthFromTotal() || checkpoint_[setting::kSessionDuration.key].empty())
        WriteCheckpoint(setting::kSessionDuration, duration);
    checkpointedFrom_ = CheckpointFrom();
}

// A session that the awake time may count, without a dial-up connection a restart could find
// again: its stored total and base tell its length, so each counted second costs the store only
// the total and the end.
bool Form1::LengthFromTotal() { return countEvery_ && checkpoint_[setting::kSessionHandle.key].empty(); }

// The length of the checkpoint's session for its record: the stored duration, or, where the total
// and the base tell a longer one (a session whose length the total holds, or a run ended between
// the total's write and the duration's), that one: the board's lengths add up to the total.
std::string Form1::StoredLengthText(const std::string& duration) {
    const auto base = SplitTotal(checkpoint_[setting::kSessionBase.key]);
    if (!base) return duration;
    const TotalParts storedTotal = total.Stored();
    // The count's own form: the base's hours as they are, its minutes and seconds by their size.
    const double length = (Num(storedTotal[0]) - Num((*base)[0])) * 3600 +
                          (Num(storedTotal[1]) - std::fabs(Num((*base)[1]))) * 60 + Num(storedTotal[2]) -
                          std::fabs(Num((*base)[2]));
    const double stored = static_cast<double>(DurationSeconds(duration).value_or(0));
    if (!std::isfinite(length) || length < 0 || length == stored || length > kLargestMs / 1000) return duration;
    // A duration stored each second is written before the total: a run that ended between the two
    // left the total a second behind it. A total beyond such a duration is another program's, or
    // an edit's whose base did not reach the store.
    // A checkpoint with the awake time's origin was written counting it, whatever the option says
    // now (switched off after the start that found it): its duration was not stored each second.
    const bool heldByTotal = LengthFromTotal() || (checkpoint_[setting::kSessionHandle.key].empty() &&
                                                   checkpoint_[setting::kSessionOffset.key].find(kAwakeOriginMark) !=
                                                       std::string::npos);
    if (!heldByTotal && length > stored) return duration;
    const double whole = std::floor(length);
    return Text(std::floor(whole / 3600)) + " H " + Text(std::floor(std::fmod(whole, 3600) / 60)) + " min. " +
           Text(std::fmod(whole, 60)) + " s.";
}

// The connection's beginning as the earliest of its readings gave it (a later reading may lag),
// written before any duration: the beginning and the duration stored then never tell of a moment
// after the last reading.
void Form1::CheckpointSince() {
    const auto counted = CheckpointedConnection();
    if (!counted || checkpointSince_ == counted->since) return;
    checkpointSince_ = counted->since;
    WriteCheckpoint(setting::kSessionSince, NumToText(static_cast<double>(counted->since), env.regional));
}

void Form1::ClearCheckpoint() {
    for (const SettingKey* key : kCheckpointKeys) WriteCheckpoint(*key, "");
}

// The same dial-up connection as the checkpoint's: the same handle, and a connection that was
// there when the checkpoint last saw it (its beginning plus its duration then), whatever the lag
// of the readings. The probe also counts the wraps of its duration made while no run watched it.
// Beginnings come from the system's tick count, which, unlike the date and time, does not move
// when the user sets the clock.
bool Form1::StillConnected(const std::string& handle, const std::string& since, const std::string& duration,
                           const std::string& offset) {
    if (handle.empty() || !env.internet.IsConnected()) return false;
    env.internet.FindRasConnection();
    Internet::Identity known;
    const auto [end, error] = std::from_chars(handle.data(), handle.data() + handle.size(), known.handle);
    if (error != std::errc() || end != handle.data() + handle.size()) return false;
    double begun = 0;
    try {
        begun = TextToNum(since, env.regional);
    } catch (const ui::Error&) {
        return false;
    }
    if (!std::isfinite(begun) || std::fabs(begun) > kLargestMs) return false;
    known.since = std::llround(begun);
    // A duration that does not read leaves only the beginning as a moment it was there; the
    // connection's own part of it is what follows the offset.
    // A damaged offset leaves only the beginning too: the stored length may hold time before it.
    const auto before = StoredOffset(offset, duration, since);
    const double stored = static_cast<double>(DurationSeconds(duration).value_or(0));
    // Far below 0 the offset is the time before the session of a duration that jumped ahead: the
    // beginning it tells is hours before the session, so only the session's length tells when the
    // connection was last there; a later one on the handle that jumped too is another.
    const double own = before ? (*before < -stored - 1 ? stored : stored - *before) : 0;
    const std::uint64_t lengthMs = std::isfinite(own) && own > 0 ? static_cast<std::uint64_t>(std::min(own, kLargestMs / 1000)) * 1000 : 0;
    // A session whose connection has counted nothing yet may have read only durations of 0.
    // So may one named with the awake time's origin while the option is off (switched off while it
    // read 0).
    const bool untold = (DurationSeconds(duration) == std::optional<std::uint64_t>(0) && before == std::optional(0.0)) ||
                        offset.find(kFirstDurationMark) != std::string::npos;
    return env.internet.Recognise(known, lengthMs, untold);
}

// The start finds in the checkpoint a session that its run did not end with a disconnect. While
// the same connection goes on, that session goes on: its record stays open (an on-line quit's
// end record is taken back) and the next session start continues it. Otherwise the record is
// closed with the checkpoint of that session, or with its own beginning and no duration when
// none matches.
void Form1::CloseOpenRecord() {
    for (const SettingKey* key : kCheckpointKeys) checkpoint_[key->key] = Read(env.settings, *key, "");
    ++checkpointWrites_;
    auto cp = [this](const SettingKey& key) { return checkpoint_[key.key]; };
    const std::string begin = cp(setting::kSessionBegin);
    const std::string end = cp(setting::kSessionEnd);
    const std::string duration = cp(setting::kSessionDuration);
    const auto open = OpenBeginning(boardText.Text());

    if (!begin.empty() && StillConnected(cp(setting::kSessionHandle), cp(setting::kSessionSince),
                                         cp(setting::kSessionDuration), cp(setting::kSessionOffset))) {
        // The whole base, unless it is absent or damaged: the three may be a write cut short.
        const TotalParts base = SplitTotal(cp(setting::kSessionBase))
                                    .value_or(TotalParts{cp(setting::kSessionBaseHours), cp(setting::kSessionBaseMinutes),
                                                         cp(setting::kSessionBaseSeconds)});
        resume_ = Resume{begin, end, duration, base[0], base[1], base[2], cp(setting::kSessionHandle),
                         cp(setting::kSessionSince), cp(setting::kSessionOffset)};
    } else if (!begin.empty() && cp(setting::kSessionHandle).empty() && countEvery_ && open && *open == begin) {
        awakeCountedUntil_ = StoredCountEnd(cp(setting::kSessionOffset), StoredLengthText(duration));
        resume_ = MadeBeforeLastCountedSecond(StoredLengthText(duration));
        // A dial-up connection that still reads 0 is looked at again at the session's start; until
        // then the record stays open and the checkpoint kept, so that a run ended before that
        // start leaves the next one the same choice rather than a closed record and no count end.
        if (!resume_ && awakeCountedUntil_ && DialupReadsZero()) {
            const TotalParts base = SplitTotal(cp(setting::kSessionBase))
                                        .value_or(TotalParts{cp(setting::kSessionBaseHours),
                                                             cp(setting::kSessionBaseMinutes),
                                                             cp(setting::kSessionBaseSeconds)});
            resume_ = Resume{begin, end, StoredLengthText(duration), base[0], base[1], base[2], "", "", ""};
        }
    }
    if (resume_) {
        const std::string& text = boardText.Text();
        const std::string closing = kSeparator + end + kSeparator + duration;
        if (!open && !end.empty() && text.size() > closing.size() && text.ends_with(closing) &&
            OpenBeginning(text.substr(0, text.size() - closing.size())) == begin) {
            boardText.Set(text.substr(0, text.size() - closing.size()));
        } else if (open && *open != begin) {
            boardText.Set(boardText.Text() + kSeparator + *open + kSeparator + kNoDuration);
        }
        return;
    }
    if (open) {
        const bool known = begin == *open && !end.empty() && !duration.empty();
        boardText.Set(boardText.Text() + kSeparator + (known ? end : *open) + kSeparator +
                      (known ? StoredLengthText(duration) : kNoDuration));
    }
    ClearCheckpoint();
}

// A dial-up connection is up and its duration reads 0: it tells no beginning yet.
bool Form1::DialupReadsZero() {
    if (!env.internet.IsConnected() || !env.internet.FindRasConnection()) return false;
    const auto duration = env.internet.ConnectDuration();
    return duration && *duration == 0;
}

// Where the awake time's count of the checkpoint's session ended (awake time, 100 ns units): its
// origin in "Offset" and the stored length tell it; nullopt without them, or when it lies ahead of
// the awake time now (the system has started again since).
std::optional<std::int64_t> Form1::StoredCountEnd(const std::string& offset, const std::string& length) {
    const std::size_t mark = offset.find(kAwakeOriginMark);
    if (mark == std::string::npos) return std::nullopt;
    std::int64_t origin = 0;
    const char* first = offset.data() + mark + kAwakeOriginMark.size();
    const auto [end, error] = std::from_chars(first, offset.data() + offset.size(), origin);
    const auto seconds = DurationSeconds(length);
    if (error != std::errc() || end != offset.data() + offset.size() || end == first || !seconds ||
        std::llabs(origin) > (std::int64_t{1} << 61) || *seconds > (std::uint64_t{1} << 32))
        return std::nullopt;
    const std::int64_t counted = origin + static_cast<std::int64_t>(*seconds) * kAwakeUnitsPerSecond;
    if (counted > static_cast<std::int64_t>(std::min<std::uint64_t>(env.internet.AwakeTime(), std::uint64_t{1} << 62)))
        return std::nullopt;
    return counted;
}

// The seconds of a dial-up connection of `durationMs` that the former run's awake time counted
// already: from its beginning to where that count ended, rounded up to the millisecond (so the
// length may come out a fraction short, never over); 0 for one made within the second after (the
// second the run ended in, not counted); nullopt for one made later.
std::optional<double> Form1::CountedBefore(std::uint64_t durationMs) const {
    if (!awakeCountedUntil_ || durationMs > static_cast<std::uint64_t>(kLargestMs / 1000)) return std::nullopt;
    constexpr std::int64_t kUnitsPerMs = kAwakeUnitsPerSecond / 1000;
    const auto now = static_cast<std::int64_t>(std::min<std::uint64_t>(env.internet.AwakeTime(), std::uint64_t{1} << 62));
    const std::int64_t began = now - static_cast<std::int64_t>(durationMs) * kUnitsPerMs;
    if (began > *awakeCountedUntil_ + kAwakeUnitsPerSecond) return std::nullopt;
    if (began > *awakeCountedUntil_) return 0.0;
    return static_cast<double>((*awakeCountedUntil_ - began + kUnitsPerMs - 1) / kUnitsPerMs) / 1000;
}

// A session the awake time counted, whose run ended while a dial-up connection made in its last
// seconds was not read yet (so not named): when that connection is still up, the session goes on
// with it, and of its duration only the time after the last counted second adds to the length,
// the seconds before having been counted by the awake time. `length`: the stored length. One
// whose duration tells of a beginning before the count began (it jumped ahead after readings of
// 0) covers all the count's time: its offset then lies below the stored length, and the length
// goes on as the larger of its duration and the stored length.
std::optional<Form1::Resume> Form1::MadeBeforeLastCountedSecond(const std::string& length) {
    if (!awakeCountedUntil_ || !env.internet.IsConnected()) return std::nullopt;
    env.internet.FindRasConnection();
    // A duration of 0 is no beginning yet: such a connection is looked at again at the session's
    // start.
    const auto duration = env.internet.ConnectDuration();
    const auto connection = env.internet.Counted();
    const auto seconds = DurationSeconds(length);
    if (!duration || *duration == 0 || !connection || !seconds) return std::nullopt;
    const auto before = CountedBefore(*duration);
    if (!before) return std::nullopt;
    awakeCountedUntil_.reset();
    const TotalParts base = SplitTotal(checkpoint_[setting::kSessionBase.key])
                                .value_or(TotalParts{checkpoint_[setting::kSessionBaseHours.key],
                                                     checkpoint_[setting::kSessionBaseMinutes.key],
                                                     checkpoint_[setting::kSessionBaseSeconds.key]});
    return Resume{checkpoint_[setting::kSessionBegin.key],
                  checkpoint_[setting::kSessionEnd.key],
                  length,
                  base[0],
                  base[1],
                  base[2],
                  std::to_string(connection->handle),
                  NumToText(static_cast<double>(connection->since), env.regional),
                  Text(static_cast<double>(*seconds) - *before)};
}

// The checkpoint's offset: a part of the stored length, at most all of it (the length in whole
// seconds, the offset exact), or below 0 by as much as the connection `since` (its beginning on
// the tick count) can have lasted; empty for none. Any other value (a damaged one) is nullopt.
std::optional<double> Form1::StoredOffset(const std::string& stored, const std::string& duration,
                                          const std::string& since) const {
    // The awake time's origin after the seconds is no part of them.
    const std::string offset = stored.substr(0, std::min(stored.find(kAwakeOriginMark), stored.find(kFirstDurationMark)));
    if (offset.empty()) return 0.0;
    double value = 0;
    try {
        value = TextToNum(offset, env.regional);
    } catch (const ui::Error&) {
        return std::nullopt;
    }
    const double length = static_cast<double>(DurationSeconds(duration).value_or(0));
    if (!std::isfinite(value) || value > length + 1) return std::nullopt;
    if (value >= -length - 1) return value;
    // Far below 0 it is the time before the session of a duration that jumped ahead: the length
    // less the offset is then the connection's duration at its last reading, which cannot reach
    // beyond the tick count now from the connection's beginning.
    double begun = 0;
    try {
        begun = TextToNum(since, env.regional);
    } catch (const ui::Error&) {
        return std::nullopt;
    }
    const double lastSeen = begun + (length - value) * 1000;
    if (!std::isfinite(lastSeen) || std::fabs(begun) > kLargestMs ||
        lastSeen > static_cast<double>(env.internet.TickCount()) + 1000)
        return std::nullopt;
    return value;
}

// The session of the checkpoint goes on from its own base, in its own record: the one open at
// the end of the HB text, or, when the text lost it (a board cleared meanwhile), a new one with
// the session's true beginning.
void Form1::ContinueSession() {
    const Resume r = *resume_;
    resume_.reset();
    if (!r.handle.empty()) awakeCountedUntil_.reset();
    session.SetBase({r.baseHours, r.baseMinutes, r.baseSeconds});
    session.Begin(r.begin);
    const auto counted = env.internet.Counted();
    session.SetConnection(counted ? counted->serial : 0);
    checkpointSince_.reset();
    // The checkpoint's handle names the connection recognised as its own.
    checkpointSerial_ = !r.handle.empty() && counted ? counted->serial : 0;
    // The connection counts the session on from where it counted it before, the seconds before its
    // own duration included.
    // A damaged offset counts as none: the connection then counts from the larger of its own
    // duration and the stored length, less than it might, never more.
    const double offset = StoredOffset(r.offset, r.duration, r.since).value_or(0);
    const auto firstDurationOrigin = FirstDurationOrigin(r.offset);
    if (r.handle.empty()) {
        // Its dial-up connection still reads 0: the awake time counts on from the stored length,
        // and the connection's first duration takes over from the length as it then stands, or,
        // made before the count's end, from that end, its time since then included.
        session.SetConnection(0);
        StartCountingAfresh();
        SetLength(0);
        KeepLengthAtLeast(r.duration);
        countedLength_ = ShownLength();
        sessionCounted_ = true;
        awakeMark_ = env.internet.AwakeTime();
        awakeFrom_ = ShownLength();
    } else if (countEvery_) {
        CountByDialup(session.Connection(), offset);
    } else {
        lengthOffset_ = offset;
        // Switched off while it read 0: its offset waits for its first duration.
        lengthOrigin_ = firstDurationOrigin;
    }
    // Counting every connection, the traffic's last reading of 0 may be older than the duration that
    // named the connection here (it jumped ahead since): that 0 would hand the session back to the
    // awake time, from the length as it stands, and the time since the checkpoint would be lost.
    if (countEvery_ && !r.handle.empty() && !session.DurationCounts())
        if (const auto now = env.internet.ConnectDuration(); now && *now > 0 && env.internet.Counted() &&
                                                             env.internet.Counted()->serial == session.Connection())
            session.SetConnectDuration(static_cast<double>(*now) / 1000);
    // The length goes on from where the checkpoint left it, even when this reading lags more, and
    // with the time the connection lasted while no run watched it.
    // A reading before the start counted the connection whole; below 0 the offset counts less.
    if (offset < 0) SetLength(0);
    KeepLengthAtLeast(r.duration);
    // Named while the option was off and its duration read 0, and switched on since: its offset
    // is of that 0, not of the duration it reads now, which may have jumped ahead. The length is
    // the one the origin gives, as switched off, and the duration or the awake time go on from it;
    // a reading before the start that counted the duration whole is not part of it.
    if (countEvery_ && !r.handle.empty() && firstDurationOrigin) {
        SetLength(0);
        KeepLengthAtLeast(r.duration);
        const double length = std::max(ShownLength(), LengthSinceOrigin(*firstDurationOrigin));
        if (session.DurationCounts()) {
            CountByDialup(session.Connection(), length - std::ceil(*session.ConnectDuration() * 1000) / 1000);
        } else {
            StartCountingAfresh();
            SetLength(std::floor(length));
            sessionCounted_ = true;
            awakeMark_ = env.internet.AwakeTime();
            awakeFrom_ = length;
        }
    }
    if (session.DurationCounts()) {
        if (countEvery_)
            FollowConnectDuration();
        else if (lengthOffset_ != 0)
            FollowDurationFromOffset();
    }
    if (OpenBeginning(boardText.Text()) != r.begin) {
        AddSessionRow(r.begin);
        ui::Skip([&] { boardText.Set(boardText.Text().empty() ? r.begin : boardText.Text() + kSeparator + r.begin); });
    }
}

// The session length is at least `duration`, the checkpoint's.
void Form1::KeepLengthAtLeast(const std::string& duration) {
    const auto seconds = DurationSeconds(duration);
    if (!seconds || static_cast<double>(*seconds) <= ShownLength()) return;
    SetLength(static_cast<double>(*seconds));
}

// The session waiting to go on will not: its connection has ended or another one runs. Its
// record is closed with its last known end and duration, on the board as in the HB text.
void Form1::SettleResume() {
    if (!resume_) return;
    const Resume r = *resume_;
    resume_.reset();
    if (OpenBeginning(boardText.Text()) == r.begin) {
        const std::string end = r.end.empty() ? r.begin : r.end;
        const std::string duration = r.duration.empty() ? kNoDuration : StoredLengthText(r.duration);
        boardText.Set(boardText.Text() + kSeparator + end + kSeparator + duration);
        if (lv.ItemCount() > 0) {
            ui::Skip([&] { lv.SetSubItem(1, 1, end); });
            ui::Skip([&] { lv.SetSubItem(1, 2, duration); });
        }
    }
    ClearCheckpoint();
}

// The text the start has just read from the store is not written back: it may be megabytes.
void Form1::Text1_Change() {
    if (!readingHbText_) Write(env.settings, setting::kHbText, boardText.Text());
}

// Rebuilds the board from the HB text, with the text box's selection as the cursor. The cuts
// are found by searching, not by growing the selection a character at a time, so a long
// history rebuilds in time linear in its length. An empty board lends its rows from the HB text
// itself (the rows' fields where they lie, no copy of them); they become the board's own before
// the text changes otherwise than by growing.
void Form1::cmdTimer3_Click() {
    RebuildBoard();
    Command1.RaiseClick();
    BoardRebuilt.Raise();
}

void Form1::RebuildBoard() {
    const std::string& text = boardText.Text();
    const bool lend = lv.ItemCount() == 0 && parseState == 0;
    std::vector<ui::ListView::LentRow> lent;
    if (lend) lent.reserve(text.size() / 60 + 1);
    const auto take = [&](std::size_t at, std::size_t size) {
        if (lend)
            LendField(lent, at, size);
        else
            TakeField(text.substr(at, size));
    };
    std::size_t start = static_cast<std::size_t>(Text1.SelStart());
    while (const auto cut = NextHbCut(text, start, static_cast<std::size_t>(Text1.SelLength()))) {
        take(start, cut->fieldEnd - start);
        Text1.SetSelStart(static_cast<int>(cut->next));  // past the separator, the selection empty
        start = static_cast<std::size_t>(Text1.SelStart());
    }
    Text1.SetSelLength(static_cast<int>(text.size() - start));
    if (!text.empty()) take(static_cast<std::size_t>(Text1.SelStart()), static_cast<std::size_t>(Text1.SelLength()));
    if (lend && !lent.empty()) lv.LendRows(text, std::move(lent));
}

// One field into the lent rows, as TakeField puts it into the board.
void Form1::LendField(std::vector<ui::ListView::LentRow>& rows, std::size_t at, std::size_t size) {
    const ui::ListView::Place place{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)};
    switch (parseState) {
        case 0:
            rows.push_back({{place}, 1});
            parseState = 1;
            break;
        case 1:
        case 2:
            rows.back().texts[parseState] = place;
            rows.back().count = static_cast<std::uint8_t>(parseState + 1);
            parseState = parseState == 1 ? 2 : 0;
            break;
        default:
            parseState = 0;
            break;
    }
}

// The rows lent by the HB text stay while it keeps the bytes they lie in (a session appended);
// before any other change they become the board's own.
void Form1::Text1_Changing(const std::string& next) {
    const std::string& text = boardText.Text();
    if (!lv.LendsFrom(text)) return;
    const std::size_t end = lv.LentEnd();
    if (next.size() < end || next.compare(0, end, text, 0, end) != 0) lv.OwnLentRows();
}

// One field of the HB text into the board, by what the next field is.
void Form1::TakeField(std::string field) {
    switch (parseState) {
        case 0:
            ui::Skip([&] { lv.AddItem(1, "", std::move(field)); });
            parseState = 1;
            break;
        case 1:
            ui::Skip([&] { lv.SetSubItem(1, 1, std::move(field)); });
            parseState = 2;
            break;
        case 2:
            ui::Skip([&] { lv.SetSubItem(1, 2, std::move(field)); });
            parseState = 0;
            break;
        default:
            parseState = 0;
            break;
    }
}

// The window opens or closes with the board; one whose state the store did not name stays.
void Form1::cb1_Click() {
    const std::optional<bool> wasOpen = boardView.Open();
    boardView.ToggleOpen(Lang());
    if (wasOpen) SetHeight(*wasOpen ? kHeightBoardClosed : kHeightBoardOpen);
}

// A newly enabled board shows closed, and so does its button.
void Form1::endisHB_Click() {
    boardView.ToggleEnabled(Lang());
    SetHeight(boardView.Enabled() == true ? kHeightBoardClosed : kHeightBoardDisabled);
}

void Form1::ShowBoardView() {
    cb1.SetCaption(boardView.OpenCaption(Lang()));
    endisHB.SetCaption(boardView.EnabledCaption(Lang()));
    lbl.SetCaption(boardView.Flag());
}

void Form1::resetHB_Click() {
    const int answer = env.app.MsgBox(TextIn("resetHB.ask"), ui::vbYesNo | ui::vbQuestion, TextIn("resetHB.title"));
    if (answer != ui::vbYes) return;
    // A session still running is not history yet: it stays, as the board's only record, to be
    // completed at its end. So does one found at the start that is about to go on.
    const std::string open = InSession() ? session.Beginning() : resume_ ? resume_->begin : std::string();
    lv.Clear();  // first: rows lent by the text would be copied before it changes
    boardText.Set(open);
    if (open.empty()) return;
    ui::Skip([&] { lv.AddItem(1, open, open); });
    if (InSession()) ui::Skip([&] { lv.SetSubItem(1, 1, clock.Text()); });
}

}  // namespace core
