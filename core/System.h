// Files, shell folders and program starts, as Qovix uses them.
#pragma once

#include <string>

namespace core {

class System {
public:
    virtual ~System() = default;
    // The user's special folder ("Startup", "Desktop"), full path without a trailing separator;
    // empty when it cannot be had.
    virtual std::string SpecialFolder(const std::string& name) = 0;
    // A file found by a search with the normal attributes: hidden or system files do not count.
    virtual bool FileExists(const std::string& path) = 0;
    // Starts a program by path in a normal window that takes the focus; false when it cannot.
    virtual bool StartProgram(const std::string& path) = 0;
};

}  // namespace core
