#include "core/HbText.h"

#include "ui/Utf8.h"

namespace core {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::optional<HbCut> NextHbCut(const std::string& text, std::size_t start, std::size_t length) {
    const std::size_t slashes = text.find("//", length > 0 ? start + length - 1 : start);
    if (slashes == std::string::npos) return std::nullopt;
    std::size_t fieldEnd = slashes;
    if (fieldEnd > start) {
        --fieldEnd;
        while (fieldEnd > start && IsContinuation(text[fieldEnd])) --fieldEnd;
    }
    std::size_t next = slashes + 2;
    next += ui::Utf8CharLength(text, next);
    if (next > text.size()) next = text.size();
    return HbCut{fieldEnd, next};
}

}  // namespace core
