// The test DLLs answer what the line control file says, called exactly as the program's probe
// calls them: loaded by name (so from the system folder, where the harness put them), the wide
// enumeration with a one-entry buffer of sizeof(RASCONNW), statistics with a 60-byte record.
#include "Driver.h"

#include <gtest/gtest.h>

#include <ras.h>
#include <raserror.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace e2e {
namespace {

using ConnectedStateFn = BOOL(WINAPI*)(LPDWORD, LPWSTR, DWORD, DWORD);
using EnumConnectionsFn = DWORD(WINAPI*)(LPRASCONNW, LPDWORD, LPDWORD);
using ConnectionStatisticsFn = DWORD(WINAPI*)(HRASCONN, RAS_STATS*);

constexpr DWORD kModem = 0x01;  // INTERNET_CONNECTION_MODEM
constexpr DWORD kLan = 0x02;    // INTERNET_CONNECTION_LAN

struct ModuleFree {
    void operator()(HMODULE m) const { FreeLibrary(m); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

std::string ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return Utf8(std::wstring_view(path, length));
}

bool InSystemFolder(const std::string& path) {
    const std::wstring folder = Wide(std::string(kSystemFolder) + "\\");
    const std::wstring wide = Wide(path);
    return wide.size() > folder.size() &&
           CompareStringOrdinal(wide.data(), static_cast<int>(folder.size()), folder.data(),
                                static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
}

template <typename Fn>
Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class LineDlls : public ::testing::Test {
protected:
    // Loaded once for the suite: every case below changes the control file under DLLs that are
    // already loaded, as the program's are.
    static void SetUpTestSuite() {
        wininet_.reset(LoadLibraryW(L"wininet.dll"));
        rasapi32_.reset(LoadLibraryW(L"rasapi32.dll"));
        if (wininet_) connectedState_ = Export<ConnectedStateFn>(wininet_.get(), "InternetGetConnectedStateExW");
        if (rasapi32_) {
            enumConnections_ = Export<EnumConnectionsFn>(rasapi32_.get(), "RasEnumConnectionsW");
            statistics_ = Export<ConnectionStatisticsFn>(rasapi32_.get(), "RasGetConnectionStatistics");
        }
    }
    static void TearDownTestSuite() {
        wininet_.reset();
        rasapi32_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(wininet_) << "wininet.dll: " << LastError();
        ASSERT_TRUE(rasapi32_) << "rasapi32.dll: " << LastError();
        ASSERT_TRUE(InSystemFolder(ModulePath(wininet_.get()))) << ModulePath(wininet_.get());
        ASSERT_TRUE(InSystemFolder(ModulePath(rasapi32_.get()))) << ModulePath(rasapi32_.get());
        ASSERT_NE(connectedState_, nullptr);
        ASSERT_NE(enumConnections_, nullptr);
        ASSERT_NE(statistics_, nullptr);
    }
    void TearDown() override { SetLine(Line{}); }

    // IsConnected: a 256-character name buffer, a flags word, reserved 0.
    static bool Connected(DWORD* flags = nullptr) {
        DWORD state = 0xFFFFFFFF;
        WCHAR name[256];
        const BOOL result = connectedState_(&state, name, 256, 0);
        if (flags != nullptr) *flags = state;
        return result != FALSE;
    }

    // FindRasConnection: one entry of the current record size.
    struct Enumeration {
        DWORD result = 0;
        DWORD bufferSize = 0;
        DWORD count = 0;
        std::vector<RASCONNW> entries;
    };
    static Enumeration Enumerate(DWORD entries, DWORD recordSize = sizeof(RASCONNW)) {
        Enumeration e;
        e.entries.resize(entries);
        e.entries[0].dwSize = recordSize;
        e.bufferSize = entries * static_cast<DWORD>(sizeof(RASCONNW));
        e.result = enumConnections_(e.entries.data(), &e.bufferSize, &e.count);
        return e;
    }

    // GetConnectDuration and the byte and speed queries: a 60-byte record.
    static DWORD Statistics(HRASCONN connection, RAS_STATS& stats, DWORD recordSize = sizeof(RAS_STATS)) {
        stats = RAS_STATS{};
        stats.dwSize = recordSize;
        return statistics_(connection, &stats);
    }

    static Line DialUp() {
        Line line;
        line.online = true;
        line.dialup = true;
        line.durationMs = 3723000;  // 1 h 2 min 3 s
        line.sent = 123456;
        line.received = 7654321;
        line.bps = 28800;
        return line;
    }

    static inline Module wininet_;
    static inline Module rasapi32_;
    static inline ConnectedStateFn connectedState_ = nullptr;
    static inline EnumConnectionsFn enumConnections_ = nullptr;
    static inline ConnectionStatisticsFn statistics_ = nullptr;
};

TEST_F(LineDlls, ConnectionStateIsWhatTheControlFileSays) {
    struct Case {
        const char* name;
        bool online;
        bool dialup;
        bool connected;
        DWORD kind;  // the flag that names the kind of connection, 0 for none
    };
    const Case cases[] = {
        {"off-line", false, false, false, 0},
        {"network card", true, false, true, kLan},
        {"dial-up", true, true, true, kModem},
        {"dial-up line, but off-line", false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line;
        line.online = c.online;
        line.dialup = c.dialup;
        ASSERT_TRUE(SetLine(line));
        DWORD flags = 0;
        EXPECT_EQ(Connected(&flags), c.connected);
        EXPECT_EQ(flags & (kModem | kLan), c.kind);
    }
}

TEST_F(LineDlls, MissingOrDamagedControlFileIsOffLine) {
    ASSERT_TRUE(SetLine(DialUp()));
    ASSERT_TRUE(DeleteFileW(qovix_line::kControlFile));
    EXPECT_FALSE(Connected());
    Enumeration none = Enumerate(1);
    EXPECT_EQ(none.result, 0u);
    EXPECT_EQ(none.count, 0u);

    // Text that is no number leaves the figure at its default; the rest of the file still counts.
    const auto line = qovix_line::Parse("online=1\ndialup=1\r\nsent=12x\nreceived=99999999999\nbps=-5\nduration_ms=7\n");
    EXPECT_TRUE(line.online);
    EXPECT_TRUE(line.dialup);
    EXPECT_EQ(line.sent, 0u);
    EXPECT_EQ(line.received, 0u);
    EXPECT_EQ(line.bps, 0u);
    EXPECT_EQ(line.durationMs, 7u);
}

TEST_F(LineDlls, WithoutDialUpThereIsNoConnectionAndNoStatistics) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "network card" : "off-line");
        Line line;
        line.online = online;
        ASSERT_TRUE(SetLine(line));
        const Enumeration e = Enumerate(1);
        EXPECT_EQ(e.result, 0u);
        EXPECT_EQ(e.count, 0u);
        RAS_STATS stats;
        // The probe's handle before it ever found a connection.
        EXPECT_NE(Statistics(nullptr, stats), 0u);
    }
}

TEST_F(LineDlls, DialUpConnectionGivesItsDurationBytesAndSpeed) {
    Line line = DialUp();
    ASSERT_TRUE(SetLine(line));
    EXPECT_TRUE(Connected());

    const Enumeration e = Enumerate(1);
    ASSERT_EQ(e.result, 0u);
    ASSERT_EQ(e.count, 1u);
    EXPECT_EQ(e.bufferSize, sizeof(RASCONNW));
    const HRASCONN handle = e.entries[0].hrasconn;
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(Utf8(e.entries[0].szEntryName), "Qovix Line 1");

    RAS_STATS stats;
    ASSERT_EQ(Statistics(handle, stats), 0u);
    EXPECT_EQ(stats.dwConnectDuration, 3723000u);
    EXPECT_EQ(stats.dwBytesXmited, 123456u);
    EXPECT_EQ(stats.dwBytesRcved, 7654321u);
    EXPECT_EQ(stats.dwBps, 28800u);

    // The file is read on every call: the same handle gives the figures of a second later.
    line.durationMs = 3724000;
    line.sent = 123500;
    ASSERT_TRUE(SetLine(line));
    ASSERT_EQ(Statistics(handle, stats), 0u);
    EXPECT_EQ(stats.dwConnectDuration, 3724000u);
    EXPECT_EQ(stats.dwBytesXmited, 123500u);

    // Once the line is dropped, or replaced by a new connection, the old handle is refused.
    line.dialup = false;
    ASSERT_TRUE(SetLine(line));
    EXPECT_EQ(Statistics(handle, stats), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    line.dialup = true;
    line.session = 2;
    ASSERT_TRUE(SetLine(line));
    EXPECT_EQ(Statistics(handle, stats), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    const Enumeration again = Enumerate(1);
    ASSERT_EQ(again.result, 0u);
    EXPECT_NE(again.entries[0].hrasconn, handle);
    EXPECT_EQ(Statistics(again.entries[0].hrasconn, stats), 0u);
}

// A live connection runs with the tick count; one that had lasted nearly 49.7 days already
// reports a duration that wraps past 2^32 ms, and one whose report lags runs behind the clock.
TEST_F(LineDlls, ALiveConnectionsDurationRunsWithTheClockWrapsAndMayLag) {
    constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;
    struct Case {
        const char* name;
        std::uint64_t lastedMs;
        std::uint32_t lagMs;
        std::uint64_t expected;  // the duration reported at connected_at, before the 32 bits
    };
    const Case cases[] = {
        {"made now", 0, 0, 0},
        {"a minute old", 60'000, 0, 60'000},
        {"just before the wrap", kWrap - 10'000, 0, kWrap - 10'000},
        {"just past the wrap", kWrap + 10'000, 0, 10'000},
        {"lagging 2.5 s", 60'000, 2500, 57'500},
        {"lagging past the wrap", kWrap + 1000, 2500, kWrap - 1500},
    };
    Line line = DialUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line.connectedAt = GetTickCount64();
        line.lastedMs = c.lastedMs;
        line.lagMs = c.lagMs;
        ASSERT_TRUE(SetLine(line));
        const Enumeration e = Enumerate(1);
        ASSERT_EQ(e.result, 0u);
        RAS_STATS stats;
        ASSERT_EQ(Statistics(e.entries[0].hrasconn, stats), 0u);
        const std::uint64_t elapsed = GetTickCount64() - line.connectedAt;
        // The reported duration, read back into the line's own turn of 2^32 ms.
        const std::uint64_t read = (c.expected & ~(kWrap - 1)) + stats.dwConnectDuration;
        EXPECT_GE(read, c.expected);
        EXPECT_LE(read, c.expected + elapsed);
    }
}

TEST_F(LineDlls, TwoConnectionsDoNotFitTheOneEntryBuffer) {
    Line line = DialUp();
    line.connections = 2;
    ASSERT_TRUE(SetLine(line));

    const Enumeration one = Enumerate(1);
    EXPECT_EQ(one.result, static_cast<DWORD>(ERROR_BUFFER_TOO_SMALL));
    EXPECT_EQ(one.bufferSize, 2 * sizeof(RASCONNW));
    EXPECT_EQ(one.count, 2u);
    EXPECT_EQ(one.entries[0].hrasconn, nullptr) << "a refused call fills nothing";

    const Enumeration two = Enumerate(2);
    ASSERT_EQ(two.result, 0u);
    ASSERT_EQ(two.count, 2u);
    EXPECT_NE(two.entries[0].hrasconn, two.entries[1].hrasconn);
    EXPECT_EQ(Utf8(two.entries[1].szEntryName), "Qovix Line 2");
    for (const RASCONNW& entry : two.entries) {
        RAS_STATS stats;
        EXPECT_EQ(Statistics(entry.hrasconn, stats), 0u);
        EXPECT_EQ(stats.dwConnectDuration, 3723000u);
    }
}

TEST_F(LineDlls, RecordSizesAreCheckedAsTheSystemDoes) {
    ASSERT_TRUE(SetLine(DialUp()));
    // The 32-bit ANSI layout and the 64-bit ANSI sizes are not wide records.
    const DWORD wrongRecords[] = {0, 412, 708, 724, sizeof(RASCONNW) + 4};
    for (DWORD wrong : wrongRecords) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(Enumerate(1, wrong).result, static_cast<DWORD>(ERROR_INVALID_SIZE));
    }
    const Enumeration e = Enumerate(1);
    ASSERT_EQ(e.result, 0u);
    RAS_STATS stats;
    // The probe's statistics record before its first enumeration has size 0.
    const DWORD wrongStatistics[] = {0, 56, 64};
    for (DWORD wrong : wrongStatistics) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(Statistics(e.entries[0].hrasconn, stats, wrong), static_cast<DWORD>(ERROR_INVALID_SIZE));
    }
    EXPECT_EQ(Statistics(e.entries[0].hrasconn, stats, 60), 0u);
}

}  // namespace
}  // namespace e2e
