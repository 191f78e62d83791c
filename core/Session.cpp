#include "core/Session.h"

#include "core/Convert.h"

namespace core {

void Session::SetBase(const TotalParts& base) {
    if (base == base_) return;
    base_ = base;
    ++baseSerial_;
    BaseChanged.Raise();
}

double Session::Value(std::size_t part) const {
    const std::string separator = regional_.DecimalSeparator();
    if (!valuesRead_ || valuesSerial_ != baseSerial_ || valuesSeparator_ != separator) {
        for (std::size_t i = 0; i < base_.size(); ++i) values_[i] = NumOr0(base_[i], regional_);
        valuesSeparator_ = separator;
        valuesSerial_ = baseSerial_;
        valuesRead_ = true;
    }
    return values_[part];
}

}  // namespace core
