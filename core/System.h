// Files, shell folders, program starts, the registry and the browser, as Qovix uses them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// Root keys of the registry, by the 32-bit values of their predefined handles.
inline constexpr std::uint32_t kHkeyCurrentUser = 0x80000001u;
inline constexpr std::uint32_t kHkeyLocalMachine = 0x80000002u;

// Registry value types.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegDword = 4;

// The most a registry value may hold, in bytes as stored, for ReadRegistryValue to read it.
inline constexpr std::size_t kRegistryValueLimit = 1024;

// A registry value as stored: its type and its data. The data of a string type is its text in
// UTF-8, with the terminating zero when the value stores one; of any other type, its bytes.
struct RegistryValue {
    std::uint32_t type = 0;
    std::string data;
};

class System {
public:
    virtual ~System() = default;
    // The user's special folder ("Startup", "Desktop"), full path without a trailing separator;
    // empty when it cannot be had.
    virtual std::string SpecialFolder(const std::string& name) = 0;
    // A file found by a search with the normal attributes: hidden or system files do not count.
    virtual bool FileExists(const std::string& path) = 0;
    // Starts a program by path in a normal window that takes the focus; false when it cannot.
    virtual bool StartProgram(const std::string& path) = 0;
    // Reads the value `valueName` of the key `keyName` under the root `root` (kHkeyLocalMachine,
    // ...), opening the key with read rights only. nullopt when the key cannot be opened or the
    // value cannot be read, a value longer than kRegistryValueLimit bytes included.
    virtual std::optional<RegistryValue> ReadRegistryValue(std::uint32_t root, const std::string& keyName,
                                                           const std::string& valueName) = 0;
    // Opens an http or https address in the user's browser; false when that fails.
    virtual bool OpenWebAddress(const std::string& address) = 0;
};

}  // namespace core
