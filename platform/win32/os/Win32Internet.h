// The probe's operating-system side: WinINet's connection state, the dial-up (RAS) connection and
// its statistics, and the performance data of older Windows under HKEY_DYN_DATA.
#pragma once

#include "core/Internet.h"
#include "platform/win32/Handles.h"

namespace win32 {

class Win32InternetOs : public core::InternetOs {
public:
    bool ConnectedState() override;
    bool EnumConnections(std::uintptr_t& first) override;
    bool ConnectionStatistics(std::uintptr_t handle, RasStats& stats) override;
    std::optional<std::uint32_t> DynData(const std::string& valueName) override;
    std::uint64_t TickCount() override;
    std::uint64_t AwakeTime() override;

private:
    // The performance data's key, opened at the first read and kept: the traffic's tick reads
    // it several times a second, and it either exists for the whole run or not at all.
    unique_hkey dynData_;
    bool dynDataTried_ = false;
};

}  // namespace win32
