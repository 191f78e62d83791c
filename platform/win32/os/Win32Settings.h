// The user's registry (HKEY_CURRENT_USER) under the settings store's rules (core/RegistrySettings).
#pragma once

#include <optional>
#include <string>

#include "core/RegistrySettings.h"

namespace win32 {

class Win32Registry : public core::Registry {
public:
    std::optional<std::string> ReadString(const std::string& path, const std::string& name) override;
    void WriteString(const std::string& path, const std::string& name, const std::string& value) override;
};

}  // namespace win32
