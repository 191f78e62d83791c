// The usage report's calls to the system: the Save dialog, and a file written whole.
#pragma once

#include <string>
#include <string_view>

#include "report/ReportOs.h"

namespace win32 {

class Win32ReportOs : public report::ReportOs {
public:
    std::string WriteFileWhole(const std::string& path, std::string_view bytes) override;
    std::optional<std::string> AskSavePath(std::uintptr_t owner, const std::string& fileName,
                                           const std::string& typeName) override;
    // A thread at the lowest priority, raised to the waiter's when the job is waited for.
    std::unique_ptr<report::Aside> StartAside(std::function<void()> job) override;
};

}  // namespace win32
