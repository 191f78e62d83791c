// The running session, owned here: the base its total is counted from, its length, its beginning
// and the connection that counts it. The main window's hidden Text2, Text3 and Text4 show the
// base, and Label9, Label8 and Label7 the length.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Regional.h"
#include "core/StoredTotal.h"
#include "ui/Event.h"

namespace core {

// Hours, minutes and seconds as texts, each also as the number the count adds: a text that holds
// no number counts as 0. The numbers are read again only when a text or the user's decimal
// separator changes, so the 1 ms tick does not convert the same texts again.
class SessionFigures {
public:
    explicit SessionFigures(const Regional& regional, TotalParts start) : regional_(regional), parts_(std::move(start)) {}
    const TotalParts& Parts() const { return parts_; }
    // False when it changes nothing.
    bool Set(std::size_t part, const std::string& text);
    double Number(std::size_t part) const;
    // Changes with every change of a text.
    std::uint64_t Serial() const { return serial_; }

private:
    const Regional& regional_;
    TotalParts parts_;
    std::uint64_t serial_ = 0;
    mutable std::array<double, 3> numbers_{};
    mutable std::string numbersSeparator_;
    mutable std::uint64_t numbersSerial_ = 0;
    mutable bool numbersRead_ = false;
};

class Session {
public:
    explicit Session(const Regional& regional) : base_(regional, {"0", "0", "0"}), length_(regional, {"", "", ""}) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The base in the count's own form: hours, minutes, seconds ("0" three times until a session
    // sets it); a negative base has whole hours below zero.
    const TotalParts& Base() const { return base_.Parts(); }
    void SetBase(const TotalParts& base);
    double BaseHours() const { return base_.Number(0); }
    double BaseMinutes() const { return base_.Number(1); }
    double BaseSeconds() const { return base_.Number(2); }
    std::uint64_t BaseSerial() const { return base_.Serial(); }

    // The length: hours, minutes, seconds as shown and recorded (empty until the start clears it
    // to "0" three times). A part is set on its own where one reading sets each in turn.
    const TotalParts& Length() const { return length_.Parts(); }
    void SetLength(const TotalParts& length);
    void SetLengthPart(std::size_t part, const std::string& text);
    double LengthHours() const { return length_.Number(0); }
    double LengthMinutes() const { return length_.Number(1); }
    double LengthSeconds() const { return length_.Number(2); }
    double LengthInSeconds() const { return LengthHours() * 3600 + LengthMinutes() * 60 + LengthSeconds(); }
    std::uint64_t LengthSerial() const { return length_.Serial(); }

    // The beginning stamp of the session in progress, and a number that changes whenever one is set.
    const std::string& Beginning() const { return beginning_; }
    std::uint64_t Beginnings() const { return beginnings_; }
    void Begin(const std::string& stamp) {
        beginning_ = stamp;
        ++beginnings_;
    }

    // The connect duration in seconds, as the traffic read it once a second: 0 while the line has
    // no dial-up statistics, none until a first reading after a connect or the start. Txt5 shows
    // it; DurationChanged follows each change.
    const std::optional<double>& ConnectDuration() const { return duration_; }
    void SetConnectDuration(std::optional<double> seconds);
    // A duration read, other than 0.
    bool DurationCounts() const { return duration_ && *duration_ != 0; }

    // The monitor's two flags: the line came on-line and the session is counted (`open`), and its
    // start waits for the next change of the clock (`awaitStart`).
    bool open = false;
    bool awaitStart = false;
    // A session has started (the clock changed after the connect) and not yet ended.
    bool Running() const { return open && !awaitStart; }
    // Its length as the board writes it: "1 H 2 min. 3 s.".
    std::string LengthText() const {
        const TotalParts& length = Length();
        return length[0] + " H " + length[1] + " min. " + length[2] + " s.";
    }

    // The probe's number of the connection the session counts; 0 for one without statistics.
    std::uint64_t Connection() const { return connection_; }
    void SetConnection(std::uint64_t serial) { connection_ = serial; }

    // After each change of the base; of the length.
    ui::Event<> BaseChanged;
    ui::Event<> LengthChanged;
    ui::Event<> DurationChanged;

private:
    SessionFigures base_;
    SessionFigures length_;
    std::string beginning_;
    std::uint64_t beginnings_ = 0;
    std::uint64_t connection_ = 0;
    std::optional<double> duration_;
};

}  // namespace core
