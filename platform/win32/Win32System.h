// Shell folders, the file-existence test and program starts.
#pragma once

#include "core/System.h"

namespace win32 {

class Win32System : public core::System {
public:
    // "Startup" or "Desktop" (any case); empty for any other name or on failure.
    std::string SpecialFolder(const std::string& name) override;
    bool FileExists(const std::string& path) override;
    // Starts exactly the program at `path`: it is never read as a command line nor searched for.
    bool StartProgram(const std::string& path) override;
};

}  // namespace win32
