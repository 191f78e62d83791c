// The media control's rules over MCI command strings, apart from the DLL's entry points so that
// they can be tested without a sound device. The program sends "Open" and "Play" at every tick of
// a ringing alarm; these rules make that one continuous sound:
//   - "Open" of the file already open (or playing) does nothing; "Open" of another file closes
//     the old one first;
//   - "Play" while the piece plays lets it play on; after it has ended or was stopped, it plays
//     again from its beginning;
//   - "Stop" stops it.
// No windows.h here: the codes below are MCI's own (Mci32.cpp checks them against the SDK).
#pragma once

#include <string>

namespace mci32 {

inline constexpr unsigned kUnrecognizedCommand = 261;  // MCIERR_UNRECOGNIZED_COMMAND
inline constexpr unsigned kInvalidFile = 296;          // MCIERR_INVALID_FILE
inline constexpr unsigned kFilenameRequired = 304;     // MCIERR_FILENAME_REQUIRED

// One MCI command string sent, as mciSendString does: 0 on success, else the MCI error. `reply`,
// when given, receives the command's answer ("playing", "stopped", ...).
class MciPort {
public:
    virtual ~MciPort() = default;
    virtual unsigned Send(const std::wstring& command, std::wstring* reply) = 0;
};

class Device {
public:
    explicit Device(MciPort& port) : port_(port) {}

    // "Open", "Play" or "Stop" with the control's file name; 0 on success.
    unsigned Command(const wchar_t* fileName, const wchar_t* command);
    unsigned Open(const std::wstring& fileName);
    unsigned Play();
    unsigned Stop();

    // The file open under the device's alias; empty when none.
    const std::wstring& OpenFile() const { return open_; }

private:
    MciPort& port_;
    std::wstring open_;
};

}  // namespace mci32
