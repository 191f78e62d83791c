/*
 * Finds one cut per call; callers loop, passing `next` back as `start`.
 */
#include "core/HbText.h"

#include "ui/Utf8.h"

namespace core {

std::optional<HbCut> NextHbCut(const std::string& text, std::size_t start, std::size_t length) {
    // One byte back, so a pair whose first slash is already selected still counts.
    const std::size_t slashes = text.find("//", length > 0 ? start + length - 1 : start);
    if (slashes == std::string::npos) return std::nullopt;
    const std::size_t fieldEnd = ui::Utf8CharStart(text, start, slashes);
    std::size_t next = slashes + 2;
    // In "a // b" this moves `next` from 4 to 5.
    next += ui::Utf8CharLength(text, next);
    if (next > text.size()) next = text.size();
    return HbCut{fieldEnd, next};
}

}  // namespace core
