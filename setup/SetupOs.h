// What Qovixsetup asks of the system: the user's special folders, file copies and deletions, the
// desktop shortcut and opening a web address. platform/win32 implements it; tests replace it.
#pragma once

#include <string>

namespace setup {

enum class Folder { Startup, Desktop };

// The fields of a shell link, written in this order.
struct Shortcut {
    std::string target;
    int windowStyle = 1;  // 1: a normal window
    std::string iconLocation;
    std::string description;
    std::string workingDirectory;
    bool operator==(const Shortcut&) const = default;
};

class SetupOs {
public:
    virtual ~SetupOs() = default;
    // The current user's folder, full path without a trailing separator; empty when the shell
    // cannot give it.
    virtual std::string SpecialFolder(Folder folder) = 0;
    // A search with the normal attributes: a hidden or system file counts as absent.
    virtual bool Exists(const std::string& path) = 0;
    // Fails when the source is missing or the destination cannot be written.
    virtual bool Copy(const std::string& from, const std::string& to) = 0;
    // Removes the file. True when it is gone, also when it was not there; otherwise false, with
    // the system's reason it stays (in use, access denied, ...) in `why`.
    virtual bool Remove(const std::string& path, std::string& why) = 0;
    // Whether Qovix runs for the current user: it holds its single-instance mutex while it runs.
    virtual bool QovixRunning() = 0;
    // Writes the link file at `linkPath`, creating or replacing it.
    virtual bool SaveShortcut(const std::string& linkPath, const Shortcut& fields) = 0;
    // Opens the address in the user's browser without waiting; false when it cannot.
    virtual bool OpenAddress(const std::string& url) = 0;
};

}  // namespace setup
