/*
 * Both operations pass the same path check before touching the registry, so a refused name gives a
 * read its default and makes a write do nothing.
 */
#include "core/RegistrySettings.h"

namespace core {

namespace {

// A forward slash passes, being an ordinary character in a registry key name.
bool IsSingleKeyName(const std::string& name) {
    return !name.empty() && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::optional<std::string> RegistrySettings::SectionPath(const std::string& app, const std::string& section) {
    if (!IsSingleKeyName(app) || !IsSingleKeyName(section)) return std::nullopt;
    return "Software\\VB and VBA Program Settings\\" + app + "\\" + section;
}

std::string RegistrySettings::ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                                          const std::string& def) {
    const auto path = SectionPath(app, section);
    // The value's name is checked for NUL alone: backslashes are legal in it, and an empty one
    // means the key's default value.
    if (!path || key.find('\0') != std::string::npos) return def;
    return registry_.ReadString(*path, key).value_or(def);
}

void RegistrySettings::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                    const std::string& value) {
    const auto path = SectionPath(app, section);
    if (!path || key.find('\0') != std::string::npos) return;
    registry_.WriteString(*path, key, value);
}

}  // namespace core
