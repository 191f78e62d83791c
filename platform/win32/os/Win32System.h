// Shell folders, the file-existence test, program starts, registry reads and the browser.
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
    // Read rights only, through the wide functions: any user may read, and any path works.
    std::optional<core::RegistryValue> ReadRegistryValue(std::uint32_t root, const std::string& keyName,
                                                         const std::string& valueName) override;
    // The shell's "open" on the address; anything but an http or https address is refused.
    bool OpenWebAddress(const std::string& address) override;
};

}  // namespace win32
