#include "doubles/Doubles.h"

namespace doubles {

std::string MemorySettings::ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                                        const std::string& def) {
    auto it = values.find({app, section, key});
    return it == values.end() ? def : it->second;
}

void MemorySettings::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                  const std::string& value) {
    ++writes;
    values[{app, section, key}] = value;
    if (logWrites) writeLog.emplace_back(app, section, key);
}

std::optional<std::string> MemorySettings::Get(const std::string& app, const std::string& section,
                                               const std::string& key) const {
    auto it = values.find({app, section, key});
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool ScriptedLine::EnumConnections(std::uintptr_t& first) {
    if (enumFails) return false;
    if (dialup) first = handle;
    return true;
}

bool ScriptedLine::ConnectionStatistics(std::uintptr_t h, RasStats& out) {
    ++statsCalls;
    if (!dialup || h != handle || h == 0) return false;
    out = stats;
    return true;
}

std::optional<std::uint32_t> ScriptedLine::DynData(const std::string& valueName) {
    if (!dynKeyExists) return std::nullopt;
    auto it = dynData.find(valueName);
    return it == dynData.end() ? 0u : it->second;
}

int FakeApp::ShowMessage(const std::string& text, int style, const std::string& title) {
    shown.push_back({text, style, title});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (style & 7) {
        case ui::vbYesNo: return ui::vbYes;
        default: return ui::vbOK;
    }
}

namespace {
constexpr std::uintptr_t kTaskbar = 0x9000;
}

std::uintptr_t FakeTrayOs::FindWindowByClass(const std::string& className) {
    return taskbar && className == "Shell_TrayWnd" ? kTaskbar : 0;
}

// Children of the taskbar are kTaskbar + 1 … kTaskbar + n.
std::uintptr_t FakeTrayOs::GetWindowRel(std::uintptr_t hWnd, unsigned cmd) {
    ++searchSteps;
    const auto n = static_cast<std::uintptr_t>(taskbarChildren.size());
    if (cmd == 5) return hWnd == kTaskbar && n > 0 ? kTaskbar + 1 : 0;
    if (cmd == 2) return hWnd > kTaskbar && hWnd < kTaskbar + n ? hWnd + 1 : 0;
    return 0;
}

std::string FakeTrayOs::GetClassNameOf(std::uintptr_t hWnd) {
    const auto n = static_cast<std::uintptr_t>(taskbarChildren.size());
    if (hWnd > kTaskbar && hWnd <= kTaskbar + n) return taskbarChildren[hWnd - kTaskbar - 1];
    return {};
}

shell::WinRect FakeTrayOs::GetWindowRectOf(std::uintptr_t hWnd) {
    if (hWnd > kTaskbar) return {900, 740, 1020, 768};
    return {100, 100, 520, 320};
}

void FakeTrayOs::DrawAnimatedRects(std::uintptr_t, int, const shell::WinRect&, const shell::WinRect&) { ++animations; }

unsigned FakeTrayOs::GetMenuItemIdAt(std::uintptr_t menu, int position) {
    if (menu != systemMenu || position < 0 || position >= static_cast<int>(systemMenuItems.size())) return 0;
    return systemMenuItems[static_cast<std::size_t>(position)] == "Close" ? 0xF060u : 0u;
}

void FakeTrayOs::RemoveMenuItem(std::uintptr_t menu, int position, unsigned) {
    if (menu != systemMenu || position < 0 || position >= static_cast<int>(systemMenuItems.size())) return;
    systemMenuItems.erase(systemMenuItems.begin() + position);
}

bool FakeTrayOs::NotifyIcon(unsigned message, const shell::NotifyIconData& data) {
    iconCalls.push_back({message, data});
    if (message == 0) iconPresent = true;
    if (message == 2) iconPresent = false;
    return true;
}

std::uintptr_t FakeTrayOs::SubclassWindow(std::uintptr_t hWnd, shell::WndProcHook h) {
    subclassedWindow = hWnd;
    hook = std::move(h);
    return previousProc;
}

void FakeTrayOs::RestoreWindowProc(std::uintptr_t, std::uintptr_t previous) {
    restoredWith.push_back(previous);
    hook = nullptr;
}

// A copy runs, so a handler that restores the window's procedure does not pull its own code
// from under itself (the quit command can run inside the hook).
void FakeTrayOs::Send(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!hook) return;
    const shell::WndProcHook running = hook;
    running(subclassedWindow, msg, wParam, lParam);
}

}  // namespace doubles
