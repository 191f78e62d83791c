// The two MCI32.OCX: the shipped control over MCI, and the recording one that the tested program
// loads from the system folder.
#include "Driver.h"

#include "platform/win32/mci32/Mci32Api.h"

#include <gtest/gtest.h>

#include <memory>

namespace e2e {
namespace {

struct ModuleFree {
    void operator()(HMODULE m) const { FreeLibrary(m); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

struct Control {
    Module module;
    Mci32SignatureFn signature = nullptr;
    Mci32CommandFn command = nullptr;

    explicit Control(const std::string& path) : module(LoadLibraryW(Wide(path).c_str())) {
        if (!module) return;
        signature = reinterpret_cast<Mci32SignatureFn>(
            reinterpret_cast<void*>(GetProcAddress(module.get(), QOVIX_MCI32_SIGNATURE_EXPORT)));
        command = reinterpret_cast<Mci32CommandFn>(
            reinterpret_cast<void*>(GetProcAddress(module.get(), QOVIX_MCI32_COMMAND_EXPORT)));
    }
    bool Ready() const { return signature != nullptr && command != nullptr; }
    int Run(const std::string& fileName, const char* what) const {
        return command(Wide(fileName).c_str(), Wide(what).c_str());
    }
};

// One note, a tenth of a second: a standard MIDI file of format 0.
bool WriteTone(const std::string& path) {
    static const unsigned char tone[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // format 0, one track, 96 ticks a beat
        'M', 'T', 'r', 'k', 0, 0, 0, 12,                    // track of 12 bytes
        0x00, 0x90, 60, 64,                                 // note on, middle C
        0x60, 0x80, 60, 64,                                 // note off a beat later
        0x00, 0xFF, 0x2F, 0x00,                             // end of track
    };
    const qovix_e2e::FileHandle file(
        CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD put = 0;
    return file && WriteFile(file.get(), tone, sizeof tone, &put, nullptr) && put == sizeof tone;
}

TEST(MediaControl, ShippedControlOpensPlaysAndStopsAMidiFile) {
    const std::string path = std::string(kDistFolder) + "\\MCI32.OCX";
    const Control control(path);
    ASSERT_TRUE(control.Ready()) << path << ": " << LastError();
    EXPECT_EQ(control.signature(), QOVIX_MCI32_SIGNATURE);

    const std::string tone = "C:\\qovix-e2e-tone.mid";
    ASSERT_TRUE(WriteTone(tone));
    // The alarm sends the three commands again at every ringing tick.
    for (int ring = 0; ring < 2; ++ring) {
        SCOPED_TRACE(ring);
        EXPECT_EQ(control.Run(tone, "Open"), 0);
        EXPECT_EQ(control.Run(tone, "Play"), 0);
    }
    EXPECT_EQ(control.Run(tone, "Stop"), 0);

    EXPECT_NE(control.Run("C:\\no such folder\\Town.mid", "Open"), 0);
    EXPECT_NE(control.Run("C:\\x.mid\" type waveaudio alias other", "Open"), 0) << "a quote must not reach MCI";
    EXPECT_NE(control.Run("", "Open"), 0);
    EXPECT_NE(control.Run(tone, "Eject"), 0);
    DeleteFileW(Wide(tone).c_str());
}

TEST(MediaControl, RecordingControlLogsEveryCommandWithItsFile) {
    const std::string path = std::string(kSystemFolder) + "\\MCI32.OCX";
    const Control control(path);
    ASSERT_TRUE(control.Ready()) << path << ": " << LastError();
    EXPECT_EQ(control.signature(), QOVIX_MCI32_SIGNATURE);
    ASSERT_TRUE(ClearMciLog());

    const std::string town = "C:\\WINDOWS\\MEDIA\\Town.mid";
    EXPECT_EQ(control.Run(town, "Open"), 0);
    EXPECT_EQ(control.Run(town, "Play"), 0);
    EXPECT_EQ(control.Run(town, "Stop"), 0);
    EXPECT_NE(control.Run(town, "Eject"), 0);
    const std::vector<MciRecord> expected = {
        {town, "Open"}, {town, "Play"}, {town, "Stop"}, {town, "Eject"}};
    EXPECT_EQ(MciLog(), expected);

    ASSERT_TRUE(ClearMciLog());
    EXPECT_TRUE(MciLog().empty());
}

}  // namespace
}  // namespace e2e
