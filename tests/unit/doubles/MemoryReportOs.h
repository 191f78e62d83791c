// The report's file writes in memory: each file whole or not at all, as the system's would be.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
    // A job started aside is held until RunAside, or until it is waited for: a thread that ends
    // only then. `noThreads` refuses to start one.
    std::unique_ptr<report::Aside> StartAside(std::function<void()> job) override {
        ++asideStarts;
        if (noThreads) return nullptr;
        held = std::move(job);
        return std::make_unique<HeldAside>(*this);
    }
    void RunAside() {
        if (!held) return;
        const std::function<void()> job = std::move(held);
        held = nullptr;
        job();
    }

    struct Asked {
        std::uintptr_t owner;
        std::string fileName, typeName;
    };
    std::map<std::string, std::string> files;     // what each path holds
    std::map<std::string, std::string> failures;  // paths that cannot be written, with the reason
    std::vector<Asked> asked;                     // each Save dialog shown
    std::optional<std::string> answer;            // the path the user chooses; nullopt: Cancel
    std::function<void()> held;                   // the job started aside, not run yet
    int asideStarts = 0;
    int asideWaits = 0;  // times a job not ended yet was waited for
    bool noThreads = false;

private:
    class HeldAside : public report::Aside {
    public:
        explicit HeldAside(MemoryReportOs& os) : os_(os) {}
        ~HeldAside() override { os_.RunAside(); }
        bool Done() override { return !os_.held; }
        void Finish() override {
            if (!Done()) ++os_.asideWaits;
            os_.RunAside();
        }

    private:
        MemoryReportOs& os_;
    };
};

}  // namespace doubles
