// The report's file writes in memory: each file whole or not at all, as the system's would be.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::optional<std::string> AskSavePath(std::uintptr_t owner, const std::string& fileName,
                                           const std::string& typeName) override {
        asked.push_back({owner, fileName, typeName});
        return answer;
    }
    struct Asked {
        std::uintptr_t owner;
        std::string fileName, typeName;
    };
    std::map<std::string, std::string> files;     // what each path holds
    std::map<std::string, std::string> failures;  // paths that cannot be written, with the reason
    std::vector<Asked> asked;                     // each Save dialog shown
    std::optional<std::string> answer;            // the path the user chooses; nullopt: Cancel
};

}  // namespace doubles
