// Where the recording stand-ins write what they saw, for the driver to read: the recording
// program (recorder/Recorder.cpp) one UTF-8 line "<its path>|<its command line>" a start, the
// recording MCI32.OCX one line "<file name>\t<command>" a command. Both append whole lines.
#pragma once

namespace records {

inline constexpr wchar_t kStartedLog[] = L"C:\\qovix-started.log";
inline constexpr wchar_t kMciLog[] = L"C:\\qovix-mci.log";

}  // namespace records
