// The user's registry (HKEY_CURRENT_USER) under the settings store's rules (core/RegistrySettings).
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/RegistrySettings.h"
#include "platform/win32/Handles.h"

namespace win32 {

class Win32Registry : public core::Registry {
public:
    std::optional<std::string> ReadString(const std::string& path, const std::string& name) override;
    void WriteString(const std::string& path, const std::string& name, const std::string& value) override;

private:
    // The keys written to stay open: the running session's values are written each second, and
    // each opening and closing of a key is a round trip to the system's registry. One deleted
    // meanwhile (by another program) is created again at the next write.
    std::mutex mutex_;
    std::map<std::string, unique_hkey> writeKeys_;
};

}  // namespace win32
