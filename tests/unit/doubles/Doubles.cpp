/*
 * Scripted behaviour for the in-memory doubles. A test sets plain fields, the code under test
 * calls through the interfaces, and the test then reads the recorded calls and counters. For the
 * tray, WatchWindow stores the hook, Send passes notices to it, and StopWatching clears it, after
 * which Send does nothing.
 */
#include "doubles/Doubles.h"

#include <cstdio>

namespace doubles {

std::string FakeRegional::FormatCurrency(const core::Amount& amount, const std::string& symbol) const {
    const bool negative = amount.units < 0;
    // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing.
    std::string out = std::to_string(negative ? 0 - static_cast<std::uint64_t>(amount.units)
                                              : static_cast<std::uint64_t>(amount.units));
    const auto digits = static_cast<std::size_t>(amount.digits);
    if (digits > 0) {
        // Pads so that a digit stands before the separator: 5 units with 2 digits become "005",
        // then "0.05".
        if (out.size() <= digits) out.insert(0, digits + 1 - out.size(), '0');
        out.insert(out.size() - digits, separator);
    }
    return (negative ? "-" : "") + out + " " + symbol;
}

std::string MemorySettings::ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                                        const std::string& def) {
    auto it = values.find({app, section, key});
    return it == values.end() ? def : it->second;
}

void MemorySettings::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                  const std::string& value) {
    // Lost writes are not counted, so `writes` stays at the limit; a negative limit means none.
    if (stopAfter >= 0 && writes >= stopAfter) {
        if (!stopped && onStop) onStop();
        stopped = true;
        return;
    }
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
    // Without a dial-up connection the call still succeeds and leaves `first` untouched.
    if (dialup) first = handle;
    return true;
}

bool ScriptedLine::ConnectionStatistics(std::uintptr_t h, RasStats& out) {
    // Counted before the checks, so refused calls show up too.
    ++statsCalls;
    if (!dialup || h != handle || h == 0) return false;
    out = stats;
    return true;
}

std::optional<std::uint32_t> ScriptedLine::DynData(const std::string& valueName) {
    ++dynDataCalls;
    if (!dynKeyExists) return std::nullopt;
    auto it = dynData.find(valueName);
    // A value missing under an existing key reads as 0; nullopt is kept for a missing key.
    return it == dynData.end() ? 0u : it->second;
}

int FakeApp::ShowMessage(const std::string& text, int style, const std::string& title) {
    shown.push_back({text, style, title});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // The low three bits of the style hold the button set, so icon flags added to it don't change
    // the default answer.
    switch (style & 7) {
        case ui::vbYesNo: return ui::vbYes;
        default: return ui::vbOK;
    }
}

bool FakeTrayOs::AddIcon(const shell::TrayIcon& icon) {
    iconCalls.push_back({true, icon});
    iconPresent = true;
    return true;
}

bool FakeTrayOs::RemoveIcon(const shell::TrayIcon& icon) {
    iconCalls.push_back({false, icon});
    iconPresent = false;
    return true;
}

std::uintptr_t FakeTrayOs::WatchWindow(std::uintptr_t window, shell::WindowHook h) {
    watchedWindow = window;
    hook = std::move(h);
    // The caller must hand this token back to StopWatching, which records it for comparison.
    return previousProc;
}

void FakeTrayOs::StopWatching(std::uintptr_t, std::uintptr_t previous) {
    restoredWith.push_back(previous);
    hook = nullptr;
}

void FakeTrayOs::RemoveCloseItems(std::uintptr_t window) { closeItemsRemoved.push_back(window); }

void FakeTrayOs::AnimateIntoTray(std::uintptr_t window) { animated.push_back(window); }

// A copy runs, so a handler that restores the window's procedure does not pull its own code
// from under itself (the quit command can run inside the hook).
void FakeTrayOs::Send(const shell::WindowNotice& notice) {
    if (!hook) return;
    const shell::WindowHook running = hook;
    running(notice);
}

}  // namespace doubles
