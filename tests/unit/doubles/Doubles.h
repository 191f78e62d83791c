// In-memory stand-ins for every service the forms run on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Env.h"
#include "core/Internet.h"
#include "core/Regional.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/System.h"
#include "doubles/MemoryReportOs.h"
#include "doubles/RegionalFormats.h"
#include "shell/TrayOs.h"
#include "ui/App.h"
#include "ui/Form.h"

// Tests name every stored value by its constant.
namespace setting = core::setting;

namespace doubles {

// Settings in a map; counts the writes so tests and benchmarks can see what reached the store.
class MemorySettings : public core::SettingsStore {
public:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) override;
    void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;
    // The stored text, or nullopt.
    std::optional<std::string> Get(const std::string& app, const std::string& section, const std::string& key) const;
    void Set(const std::string& app, const std::string& section, const std::string& key, const std::string& value) {
        values[{app, section, key}] = value;
    }
    std::optional<std::string> Get(const core::SettingKey& k) const { return Get(k.app, k.section, k.key); }
    void Set(const core::SettingKey& k, const std::string& value) { Set(k.app, k.section, k.key, value); }
    static Key KeyOf(const core::SettingKey& k) { return {k.app, k.section, k.key}; }
    std::map<Key, std::string> values;
    long writes = 0;
    std::vector<Key> writeLog;  // in order; kept only while logWrites is true
    bool logWrites = false;
    // A run that ends at a store write: once `stopAfter` writes have reached the store, every
    // later write is lost, and `onStop` runs at the first of them.
    long stopAfter = -1;
    std::function<void()> onStop;
    bool stopped = false;
};

// Regional settings with a chosen separator and a clock the test sets. An earlier moment's text
// comes from `clockAgo` where the test gives its time line; without one it is the clock text.
class FakeRegional : public core::Regional {
public:
    explicit FakeRegional(std::string separator = ".")
        : separator(std::move(separator)), thousand(this->separator == "," ? "\xC2\xA0" : ",") {}
    std::string DecimalSeparator() const override { return separator; }
    std::string ThousandSeparator() const override { return thousand; }
    const std::string& ClockText() const override { return clock; }
    std::string ClockTextAgo(std::uint64_t milliseconds) const override {
        return clockAgo && milliseconds > 0 ? clockAgo(milliseconds) : ClockText();
    }
    std::string FormatDate(const core::Date& date, core::DateForm form) const override {
        return doubles::FormatDate(date, form == core::DateForm::Short ? formats.shortDate : formats.yearMonth);
    }
    int FirstDayOfWeek() const override { return formats.firstDayOfWeek; }
    std::string CurrencySymbol() const override { return currency; }
    int CurrencyDigits() const override { return currencyDigits; }
    // The amount's digits with the separator, no grouping, then one blank and the symbol:
    // "1234,50 €".
    std::string FormatCurrency(const core::Amount& amount, const std::string& symbol) const override;
    std::string separator;
    std::string thousand;  // a no-break space beside a decimal comma, else a comma
    int currencyDigits = 2;
    std::string currency = "€";
    std::string clock = "13/12/2026 10:00:00";
    std::function<std::string(std::uint64_t)> clockAgo;
    RegionalFormats formats;  // the dates' formats
};

// A scripted line: on-line or not, and a dial-up connection with its statistics.
class ScriptedLine : public core::InternetOs {
public:
    bool ConnectedState() override { ++stateCalls; return online; }
    bool EnumConnections(std::uintptr_t& first) override;
    bool ConnectionStatistics(std::uintptr_t handle, RasStats& out) override;
    std::optional<std::uint32_t> DynData(const std::string& valueName) override;
    std::uint64_t TickCount() override { return tick; }
    std::uint64_t AwakeTime() override { return awake; }

    bool online = false;
    bool dialup = false;            // a dial-up connection exists (with handle `handle`)
    std::uintptr_t handle = 0x1234;
    bool enumFails = false;
    RasStats stats;
    std::map<std::string, std::uint32_t> dynData;  // absent map → the key does not exist
    bool dynKeyExists = false;
    long stateCalls = 0;
    long statsCalls = 0;            // ConnectionStatistics calls that reached the system
    long dynDataCalls = 0;          // DynData calls that reached the system
    std::uint64_t tick = 5'000'000;  // the system's tick count, in milliseconds
    std::uint64_t awake = 50'000'000'000;  // the system's awake time, in 100 ns units
};

// Message boxes answered from a queue; every box shown is recorded.
class FakeApp : public ui::App {
public:
    struct Shown {
        std::string text;
        int style;
        std::string title;
    };
    std::string Path() const override { return path; }
    std::string Title() const override { return "Vexlon Quorvel"; }
    ui::Version GetVersion() const override { return version; }
    std::uintptr_t Instance() const override { return instance; }
    bool PrevInstance() override { return prevInstance; }
    void HideFromTaskList() override { hiddenFromTaskList = true; }
    void DoEvents() override { ++doEvents; if (onDoEvents) onDoEvents(); }
    void End() override { ended = true; }

    std::vector<Shown> shown;
    std::deque<int> answers;  // answered in order; when empty, OK / the first button
    std::string path = "C:\\Windows\\System32";
    ui::Version version{4, 0, 54};  // as the version resource gives it
    std::uintptr_t instance = 0x400000;
    bool prevInstance = false;
    bool hiddenFromTaskList = false;
    bool ended = false;
    int doEvents = 0;
    std::function<void()> onDoEvents;

protected:
    int ShowMessage(const std::string& text, int style, const std::string& title) override;
};

class FakeSystem : public core::System {
public:
    std::string SpecialFolder(const std::string& name) override {
        auto it = folders.find(name);
        return it == folders.end() ? std::string() : it->second;
    }
    bool FileExists(const std::string& path) override { return files.count(path) > 0; }
    bool StartProgram(const std::string& path) override {
        started.push_back(path);
        return startable.count(path) > 0;
    }
    std::optional<core::RegistryValue> ReadRegistryValue(std::uint32_t root, const std::string& keyName,
                                                         const std::string& valueName) override {
        registryReads.emplace_back(root, keyName, valueName);
        auto it = registry.find({root, keyName, valueName});
        if (it == registry.end()) return std::nullopt;
        return it->second;
    }
    bool OpenWebAddress(const std::string& address) override {
        opened.push_back(address);
        return browserWorks;
    }
    std::map<std::string, std::string> folders{{"Startup", "C:\\Users\\me\\Start Menu\\Programs\\Startup"},
                                               {"Desktop", "C:\\Users\\me\\Desktop"}};
    std::set<std::string> files{"C:\\Windows\\System32\\Qovix.exe"};
    std::set<std::string> startable;
    std::vector<std::string> started;
    using RegistryName = std::tuple<std::uint32_t, std::string, std::string>;  // root, key, value
    std::map<RegistryName, core::RegistryValue> registry;  // what can be read; anything else fails
    std::vector<RegistryName> registryReads;
    bool browserWorks = true;
    std::vector<std::string> opened;  // web addresses, in order
};

// The tray's calls, recorded, with the icon and the system menu they leave.
class FakeTrayOs : public shell::TrayOs {
public:
    bool AddIcon(const shell::TrayIcon& icon) override;
    bool RemoveIcon(const shell::TrayIcon& icon) override;
    bool ModifyIcon(const shell::TrayIcon& icon) override {
        tips.push_back(icon.tip);
        return iconPresent;
    }
    bool ShowBalloon(const shell::TrayIcon&, const std::string& title, const std::string& text) override {
        balloons.push_back({title, text});
        return iconPresent;
    }
    std::uintptr_t WatchWindow(std::uintptr_t window, shell::WindowHook hook) override;
    void StopWatching(std::uintptr_t window, std::uintptr_t previous) override;
    void RemoveCloseItems(std::uintptr_t window) override;
    void AnimateIntoTray(std::uintptr_t window) override;

    // Sends the watched window a message as the system would, read as the tray reads it.
    void Send(const shell::WindowNotice& notice);
    void Click(std::uint32_t iconId, shell::IconMouse mouse) { Send({iconId, mouse, false}); }

    struct IconCall {
        bool add;  // else a removal
        shell::TrayIcon icon;
    };
    std::vector<IconCall> iconCalls;
    bool iconPresent = false;
    std::uintptr_t watchedWindow = 0;
    shell::WindowHook hook;
    std::uintptr_t previousProc = 0x7777;  // the token WatchWindow hands out
    std::vector<std::uintptr_t> restoredWith;
    std::vector<std::uintptr_t> closeItemsRemoved;  // the windows whose system menu lost Close
    std::vector<std::uintptr_t> animated;           // the windows drawn flying into the tray
    std::vector<std::string> tips;                  // each tip given to the icon after its addition
    struct Balloon {
        std::string title, text;
    };
    std::vector<Balloon> balloons;
};

// Records what the model asks of a form's window.
class RecordingFormPeer : public ui::FormPeer {
public:
    void Changed(ui::FormProp what) override { changes.push_back(what); }
    void Refresh() override { ++refreshes; }
    void PopupMenu(ui::Menu& menu) override { popups.push_back(&menu); }
    std::uintptr_t Handle() const override { return handle; }
    std::uintptr_t IconHandle() const override { return icon; }
    std::vector<ui::FormProp> changes;
    int refreshes = 0;
    std::vector<ui::Menu*> popups;
    std::uintptr_t handle = 0x10010;
    std::uintptr_t icon = 0x20020;
};

// Records the media control's commands with the file name in force.
class RecordingMediaPeer : public ui::ControlPeer {
public:
    explicit RecordingMediaPeer(ui::MediaControl& m) : media(m) {}
    void Changed(ui::Prop what) override {
        if (what == ui::Prop::Command) commands.push_back(media.FileName() + "|" + media.Command());
    }
    ui::MediaControl& media;
    std::vector<std::string> commands;
};

// Every double in one place, with the Env the forms take.
struct World {
    MemorySettings settings;
    FakeRegional regional;
    ScriptedLine line;
    core::Internet internet{line};
    FakeApp app;
    FakeSystem system;
    FakeTrayOs tray;
    // The usage report's parser reads the formats of `regional` (set them in both) and its files
    // are written in memory.
    RegionalStampReader stamps;
    MemoryReportOs reportOs;
    core::Env env{app, settings, regional, internet, system};
};

}  // namespace doubles
