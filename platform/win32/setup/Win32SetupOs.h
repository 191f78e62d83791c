// The installer's operations on Windows: known folders, CopyFileW and DeleteFileW (with the
// system's reason when a file stays), Qovix's single-instance mutex, a shell link
// written through IShellLinkW and IPersistFile, and the shell's "open" for the web address.
#pragma once

#include "setup/SetupOs.h"

namespace win32 {

class Win32SetupOs : public setup::SetupOs {
public:
    std::string SpecialFolder(setup::Folder folder) override;
    bool Exists(const std::string& path) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path, std::string& why) override;
    // Looks for Qovix's single-instance mutex; it never creates one.
    bool QovixRunning() override;
    bool SaveShortcut(const std::string& linkPath, const setup::Shortcut& fields) override;
    // Only http and https addresses: anything else could start a program.
    bool OpenAddress(const std::string& url) override;
};

}  // namespace win32
