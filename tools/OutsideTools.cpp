#include "tools/OutsideTools.h"

#include "core/Texts.h"
#include "ui/App.h"

namespace tools {

namespace {

// Their messages, English in both languages as the classic design has them.
constexpr core::TextRow kTexts[] = {
    {"sysInfoUnavailable", {"System Information Is Unavailable At This Time"}},
    {"calculatorNotFound", {"OS Calculator not found"}},
};

std::string Text(std::string_view name) { return core::TextIn(kTexts, name, core::kEnglish); }

// A whole path: from a drive's root (C:\...) or a network share (\\server\...). Anything else
// would be looked for from the current folder or the current drive's root.
bool IsFullPath(const std::string& path) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 3 && letter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
    return path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
}

// A path taken from the registry is started only as the program it names: a quote could only
// be there to change what gets run, a path that is not whole could name a program elsewhere,
// and a file that is not there cannot be the tool.
bool StartTool(core::System& system, const std::string& path) {
    if (!IsFullPath(path) || path.find('"') != std::string::npos) return false;
    if (!system.FileExists(path)) return false;
    return system.StartProgram(path);
}

}  // namespace

bool GetKeyValue(core::System& system, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
    const auto value = system.ReadRegistryValue(KeyRoot, KeyName, SubKeyRef);
    if (!value) {
        KeyVal.clear();
        return false;
    }
    std::string text = value->data;
    // A string value ends with its terminator.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    if (value->type == core::kRegSz) KeyVal = text;
    return true;
}

void StartSysInfo(core::Env& env) {
    std::string path;
    if (GetKeyValue(env.system, core::kHkeyLocalMachine, kMsinfoKey, kMsinfoValue, path)) {
        if (StartTool(env.system, path)) return;
    } else if (GetKeyValue(env.system, core::kHkeyLocalMachine, kToolsLocationKey, kToolsLocationValue, path)) {
        // A value that is not text gives no folder: the file name alone would be looked for at
        // the current drive's root.
        if (!path.empty() && StartTool(env.system, path + kMsinfoFile)) return;
    }
    env.app.MsgBox(Text("sysInfoUnavailable"), ui::vbOKOnly);
}

OutsideTools::OutsideTools(core::Env& env, ui::Menu& aboutItem, ui::Menu& calcItem, ui::Form& about)
    : env_(env), about_(about) {
    aboutItem.Click = [this] { About_Click(); };
    calcItem.Click = [this] { calc_Click(); };
}

// Not modal. A box already open is shown as it is: it keeps the language it opened with.
void OutsideTools::About_Click() { about_.Show(); }

void OutsideTools::calc_Click() {
    if (!env_.system.StartProgram(kCalculatorPath))
        env_.app.MsgBox(Text("calculatorNotFound"), ui::vbOKOnly | ui::vbCritical);
}

}  // namespace tools
