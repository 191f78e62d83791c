// What the usage report asks of the system beyond the regional settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace report {

// A job running on a thread of its own, below the UI thread's priority.
class Aside {
public:
    // Waits for the job; the handle of a job still running raises it to the caller's priority
    // first, so that a UI thread waiting on it is not kept behind other programs' work.
    virtual ~Aside() = default;
    // The job has ended: Finish would not wait.
    virtual bool Done() = 0;
    // Waits until the job has ended (raising it as above).
    virtual void Finish() = 0;
};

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
    // Starts `job` on a thread of its own at a low priority; it must touch only what it owns and
    // what is safe from any thread. Nullptr when no thread could be made (the caller does the
    // work itself).
    virtual std::unique_ptr<Aside> StartAside(std::function<void()> job) = 0;
};

}  // namespace report
