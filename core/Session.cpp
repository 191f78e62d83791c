/*
 * Stores the session's texts and its connect duration, and raises an event only when a stored
 * value differs from the one before, so repeated readings do not wake the listeners.
 */
#include "core/Session.h"

#include "core/Convert.h"

namespace core {

bool SessionFigures::Set(std::size_t part, const std::string& text) {
    if (parts_[part] == text) return false;
    parts_[part] = text;
    ++serial_;
    return true;
}

double SessionFigures::Number(std::size_t part) const {
    const std::string separator = regional_.DecimalSeparator();
    // Both serials start at 0, so numbersRead_ is what marks the numbers as never converted.
    if (!numbersRead_ || numbersSerial_ != serial_ || numbersSeparator_ != separator) {
        for (std::size_t i = 0; i < parts_.size(); ++i) numbers_[i] = NumOr0(parts_[i], regional_);
        numbersSeparator_ = separator;
        numbersSerial_ = serial_;
        numbersRead_ = true;
    }
    return numbers_[part];
}

void Session::SetBase(const TotalParts& base) {
    bool changed = false;
    // Set stands before ||, so each part is stored even after an earlier one changed.
    for (std::size_t i = 0; i < base.size(); ++i) changed = base_.Set(i, base[i]) || changed;
    if (changed) BaseChanged.Raise();
}

void Session::SetLength(const TotalParts& length) {
    bool changed = false;
    for (std::size_t i = 0; i < length.size(); ++i) changed = length_.Set(i, length[i]) || changed;
    if (changed) LengthChanged.Raise();
}

void Session::SetLengthPart(std::size_t part, const std::string& text) {
    if (length_.Set(part, text)) LengthChanged.Raise();
}

void Session::SetConnectDuration(std::optional<double> seconds) {
    // None and 0 compare unequal, so a first reading of 0 still raises the event.
    if (seconds == duration_) return;
    duration_ = seconds;
    DurationChanged.Raise();
}

}  // namespace core
