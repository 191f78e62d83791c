// The installer's operations on Windows: known folders, CopyFileW and DeleteFileW, a shell link
// written through IShellLinkW and IPersistFile, and the shell's "open" for the web address.
#pragma once

#include "setup/SetupOs.h"

namespace win32 {

class Win32SetupOs : public setup::SetupOs {
public:
    std::string SpecialFolder(setup::Folder folder) override;
    bool Exists(const std::string& path) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    bool SaveShortcut(const std::string& linkPath, const setup::Shortcut& fields) override;
    // Only http and https addresses: anything else could start a program.
    bool OpenAddress(const std::string& url) override;
};

}  // namespace win32
