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
#include "report/Money.h"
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

// A rate read in any separators is within its limits, is written for the store as a text the
// store reads back the same, and costs what it costs without wrapping.
void RateReadsBack(const std::string& text, std::uint64_t seconds) {
    static const char* const kForms[][2] = {{".", ","}, {",", "\xC2\xA0"}, {",", "\xE2\x80\xAF"}, {",", "."},
                                            {".", ""}, {",", " "}, {"", ","}};
    for (const auto& form : kForms) {
        const auto rate = report::ReadDecimal(text, form[0], form[1]);
        if (!rate) continue;
        Check(rate->units >= 0 && rate->scale >= 0 && rate->scale <= report::kMaxScale);
        Check(rate->scale == 0 || rate->units % 10 != 0);
        const auto back = report::ReadDecimal(report::DecimalText(*rate), ".");
        Check(back && *back == *rate);
        for (int digits = 0; digits <= 9; ++digits)
            Check(report::CostOf(static_cast<std::int64_t>(seconds >> 1), *rate, digits) >= 0);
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
    std::uint64_t seconds = 0;
    if (size >= sizeof seconds) std::memcpy(&seconds, data, sizeof seconds);
    RateReadsBack(text, seconds);
    try {
        const bool value = core::TextToBool(text);
        Check(core::TextToBool(core::BoolToText(value)) == value);
    } catch (const ui::Error&) {
    }
    return 0;
}
