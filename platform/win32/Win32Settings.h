// Settings in the registry, where classic programs keep theirs per user:
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>, value <key>, REG_SZ.
// Totals, history and alarm targets already stored there carry over.
#pragma once

#include <optional>
#include <string>

#include "core/Settings.h"

namespace win32 {

class RegistrySettings : public core::SettingsStore {
public:
    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) override;
    void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;

    // The key path below HKEY_CURRENT_USER, or nullopt when a name would lead elsewhere: an empty
    // name, or one holding a backslash or NUL, would open a parent or a deeper key.
    static std::optional<std::wstring> SectionPath(const std::string& app, const std::string& section);
};

}  // namespace win32
