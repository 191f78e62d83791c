// The outside programs Qovix reaches: the System Information tool, found through the registry,
// and the system calculator, at its fixed path. Also the main window's items that lead to them
// and to the About box.
#pragma once

#include <cstdint>
#include <string>

#include "core/Env.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace tools {

// Where the tools are looked for.
inline constexpr const char* kCalculatorPath = "C:\\windows\\system32\\calc.exe";
inline constexpr const char* kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* kMsinfoValue = "PATH";
inline constexpr const char* kToolsLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* kToolsLocationValue = "MSINFO";
inline constexpr const char* kMsinfoFile = "\\MSINFO32.EXE";

// Reads one registry value as text into KeyVal. True when the key was opened and the value read;
// a value of another type than REG_SZ leaves KeyVal as it was. On failure KeyVal is empty.
bool GetKeyValue(core::System& system, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

// Starts the System Information tool, or says that it cannot. The first key decides when it
// exists; the second is asked only without it.
void StartSysInfo(core::Env& env);

// The main window's items About (F1) and calc (Ctrl+C).
class OutsideTools {
public:
    // Connects the main window's items `aboutItem` and `calcItem`; the first shows `about`.
    OutsideTools(core::Env& env, ui::Menu& aboutItem, ui::Menu& calcItem, ui::Form& about);
    OutsideTools(const OutsideTools&) = delete;
    OutsideTools& operator=(const OutsideTools&) = delete;

    void About_Click();
    void calc_Click();

private:
    core::Env& env_;
    ui::Form& about_;
};

}  // namespace tools
