// The per-user settings store: texts keyed by application, section and key.
#pragma once

#include <string>

namespace core {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `def` when none is stored (or the store cannot be read).
    virtual std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                                    const std::string& def) = 0;
    // Stores the value, creating the application and section as needed. A failure is silent.
    virtual void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) = 0;
};

}  // namespace core
