// The settings store as classic programs keep theirs per user: under
// Software\VB and VBA Program Settings\<app>\<section> of the user's registry, value <key>, a
// string. The rules (where a value lives, which names are refused, what an absent value reads as)
// are here; platform/win32 gives them the real registry and the tests an in-memory one.
#pragma once

#include <optional>
#include <string>

#include "core/Settings.h"

namespace core {

// String values of the user's registry, paths and names in UTF-8.
class Registry {
public:
    virtual ~Registry() = default;
    // The string value `name` of the key at `path`, up to its first NUL; nullopt when the key or
    // the value is absent or not a string, or cannot be read.
    virtual std::optional<std::string> ReadString(const std::string& path, const std::string& name) = 0;
    // Stores the value, creating the key as needed. A failure is silent.
    virtual void WriteString(const std::string& path, const std::string& name, const std::string& value) = 0;
};

class RegistrySettings : public SettingsStore {
public:
    explicit RegistrySettings(Registry& registry) : registry_(registry) {}
    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) override;
    void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;

    // The key path of a section, or nullopt when a name would lead elsewhere: an empty name, or
    // one holding a backslash or NUL, would open a parent or a deeper key.
    static std::optional<std::string> SectionPath(const std::string& app, const std::string& section);

private:
    Registry& registry_;
};

}  // namespace core
