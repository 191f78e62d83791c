// The number conversions on any text and any double: a text either converts to a finite number
// or is refused with ui::Error; a number's text reads back as the number it shows; nothing
// crashes, overflows or reads out of bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Convert.h"
#include "doubles/Doubles.h"
#include "ui/Controls.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The text of a number converts back to a number whose text is the same.
void RoundTrips(double value, const doubles::FakeRegional& regional) {
    const std::string text = core::NumToText(value, regional);
    if (!std::isfinite(value)) {
        Check(core::NumOr0(text, regional) == 0.0);  // no number: reads as no number, counted 0
        return;
    }
    double back = 0;
    try {
        back = core::TextToNum(text, regional);
    } catch (const ui::Error&) {
        // 15 digits round the largest doubles up past the range: the text is an overflow.
        Check(std::fabs(value) > 1.7e308);
        return;
    }
    Check(std::isfinite(back));
    Check(core::NumToText(back, regional) == text);
    const float single = static_cast<float>(value);
    if (std::isfinite(single)) {
        const std::string singleText = core::SingleToText(single, regional);
        try {
            Check(core::SingleToText(static_cast<float>(core::TextToNum(singleText, regional)), regional) ==
                  singleText);
        } catch (const ui::Error&) {
            Check(std::fabs(single) > 3.4e38f);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const doubles::FakeRegional separators[] = {
        doubles::FakeRegional("."), doubles::FakeRegional(","), doubles::FakeRegional("\xD9\xAB"),
        doubles::FakeRegional("")};
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& regional : separators) {
        try {
            const double value = core::TextToNum(text, regional);
            Check(std::isfinite(value));
            RoundTrips(value, regional);
        } catch (const ui::Error&) {
            Check(core::NumOr0(text, regional) == 0.0);
        }
        if (size >= sizeof(double)) {
            double raw = 0;
            std::memcpy(&raw, data, sizeof raw);
            RoundTrips(raw, regional);
        }
    }
    try {
        const bool value = core::TextToBool(text);
        Check(core::TextToBool(core::BoolToText(value)) == value);
    } catch (const ui::Error&) {
    }
    return 0;
}
