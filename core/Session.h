// The running session, owned here: the base its total is counted from, its beginning and the
// connection that counts it. The main window's hidden Text2, Text3 and Text4 show the base; the
// session's start, its resumption after a restart, the reset and the HB editor's edit set it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Regional.h"
#include "core/StoredTotal.h"
#include "ui/Event.h"

namespace core {

class Session {
public:
    explicit Session(const Regional& regional) : regional_(regional) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The base in the count's own form: hours, minutes, seconds as texts ("0" three times until a
    // session sets it); a negative base has whole hours below zero.
    const TotalParts& Base() const { return base_; }
    void SetBase(const TotalParts& base);
    // Each part as the count adds it: a text that holds no number counts as 0. Read again only
    // when the base or the user's decimal separator changes.
    double BaseHours() const { return Value(0); }
    double BaseMinutes() const { return Value(1); }
    double BaseSeconds() const { return Value(2); }
    // Changes with every change of the base.
    std::uint64_t BaseSerial() const { return baseSerial_; }

    // The beginning stamp of the session in progress, and a number that changes whenever one is set.
    const std::string& Beginning() const { return beginning_; }
    std::uint64_t Beginnings() const { return beginnings_; }
    void Begin(const std::string& stamp) {
        beginning_ = stamp;
        ++beginnings_;
    }

    // The probe's number of the connection the session counts; 0 for one without statistics.
    std::uint64_t Connection() const { return connection_; }
    void SetConnection(std::uint64_t serial) { connection_ = serial; }

    // After each change of the base.
    ui::Event<> BaseChanged;

private:
    double Value(std::size_t part) const;

    const Regional& regional_;
    TotalParts base_{"0", "0", "0"};
    std::uint64_t baseSerial_ = 0;
    std::string beginning_;
    std::uint64_t beginnings_ = 0;
    std::uint64_t connection_ = 0;
    // The base's parts as last read, and the separator and base they were read with.
    mutable std::array<double, 3> values_{};
    mutable std::string valuesSeparator_;
    mutable std::uint64_t valuesSerial_ = 0;
    mutable bool valuesRead_ = false;
};

}  // namespace core
