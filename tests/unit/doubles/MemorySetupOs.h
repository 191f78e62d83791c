// The installer's file, folder, shortcut and link operations, in memory: files are texts by path,
// a file in use cannot be removed, a path under `unwritable` cannot be written, and every
// operation that changes something is logged in order.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "setup/SetupOs.h"

namespace doubles {

class MemorySetupOs : public setup::SetupOs {
public:
    std::string SpecialFolder(setup::Folder folder) override {
        auto it = folders.find(folder);
        return it == folders.end() ? std::string() : it->second;
    }
    bool Exists(const std::string& path) override { return files.count(path) > 0 && hidden.count(path) == 0; }
    bool Copy(const std::string& from, const std::string& to) override {
        log.push_back("copy " + from + " > " + to);
        if (files.count(from) == 0 || Unwritable(to)) return false;
        files[to] = files[from];
        return true;
    }
    bool Remove(const std::string& path, std::string& why) override {
        log.push_back("delete " + path);
        if (inUse.count(path) > 0) {
            why = kInUse;
            return false;
        }
        files.erase(path);
        return true;
    }
    bool QovixRunning() override { return qovixRunning; }
    bool SaveShortcut(const std::string& linkPath, const setup::Shortcut& fields) override {
        log.push_back("shortcut " + linkPath);
        if (!shortcutsWork || Unwritable(linkPath)) return false;
        shortcuts[linkPath] = fields;
        files[linkPath] = "link to " + fields.target;
        return true;
    }
    bool OpenAddress(const std::string& url) override {
        opened.push_back(url);
        return browser;
    }

    std::map<setup::Folder, std::string> folders{{setup::Folder::Startup, "C:\\Users\\me\\Startup"},
                                                 {setup::Folder::Desktop, "C:\\Users\\me\\Desktop"}};
    std::map<std::string, std::string> files;  // path -> content
    std::set<std::string> hidden;              // present, but not found by a normal search
    std::set<std::string> inUse;                // present, and refuse to be removed
    static constexpr char kInUse[] = "The process cannot access the file because it is being used by another process.";
    bool qovixRunning = false;
    std::set<std::string> unwritable;          // folders (or files) that refuse writes
    std::map<std::string, setup::Shortcut> shortcuts;
    bool shortcutsWork = true;
    bool browser = true;
    std::vector<std::string> opened;
    std::vector<std::string> log;

private:
    bool Unwritable(const std::string& path) const {
        for (const auto& place : unwritable)
            if (path == place || path.rfind(place + "\\", 0) == 0) return true;
        return false;
    }
};

}  // namespace doubles
