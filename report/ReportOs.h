// What the usage report asks of the system beyond the regional settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace report {

class ReportOs {
public:
    virtual ~ReportOs() = default;
    // Writes `bytes` as the file `path` whole or not at all: to a new file beside it, flushed to
    // the disk, then put in its place. On failure the file that was there is untouched, nothing
    // is left behind, and the answer is the system's reason in its words; empty on success.
    virtual std::string WriteFileWhole(const std::string& path, std::string_view bytes) = 0;
    // The system's Save dialog, owned by the window `owner`, offering `fileName` and CSV files
    // (the type named `typeName`): the path the user chose, or nullopt when the user cancelled
    // (or the dialog could not be shown).
    virtual std::optional<std::string> AskSavePath(std::uintptr_t owner, const std::string& fileName,
                                                   const std::string& typeName) = 0;
};

}  // namespace report
