// The report's file writes in memory: each file whole or not at all, as the system's would be.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "report/ReportOs.h"

namespace doubles {

class MemoryReportOs : public report::ReportOs {
public:
    std::string WriteFileWhole(const std::string& path, std::string_view bytes) override {
        const auto failure = failures.find(path);
        if (failure != failures.end()) return failure->second;
        files[path] = std::string(bytes);
        return {};
    }
    std::map<std::string, std::string> files;     // what each path holds
    std::map<std::string, std::string> failures;  // paths that cannot be written, with the reason
};

}  // namespace doubles
