// The cuts of the HB text, as the board's rebuild makes them: the selection grows from a field's
// start until it ends with "//"; the field is the selection less the slashes and the one
// character before them (the separator's blank); the next field starts one character after the
// slashes (its other blank). Whoever reads the HB text cuts it here, so every reader sees the
// fields the board shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace core {

struct HbCut {
    std::size_t fieldEnd;  // one past the field's last byte
    std::size_t next;      // where the next field starts
};

// The first cut of a selection at `start` that already holds `length` bytes, or nullopt when no
// "//" follows. Slashes within the first two characters of the selection leave an empty field.
std::optional<HbCut> NextHbCut(const std::string& text, std::size_t start, std::size_t length);

}  // namespace core
