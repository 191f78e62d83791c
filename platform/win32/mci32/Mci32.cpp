// MCI32.OCX: the media control that rings the alarm. Its rules live in Mci32Device; here they
// meet MCI.
#include "Mci32Api.h"
#include "Mci32Device.h"

#include <windows.h>

#include <mmsystem.h>

#include <iterator>
#include <string>

namespace {

static_assert(mci32::kUnrecognizedCommand == MCIERR_UNRECOGNIZED_COMMAND);
static_assert(mci32::kInvalidFile == MCIERR_INVALID_FILE);
static_assert(mci32::kFilenameRequired == MCIERR_FILENAME_REQUIRED);

class WinMmPort : public mci32::MciPort {
public:
    unsigned Send(const std::wstring& command, std::wstring* reply) override {
        wchar_t answer[128] = {};
        const MCIERROR result = mciSendStringW(command.c_str(), reply != nullptr ? answer : nullptr,
                                               reply != nullptr ? static_cast<UINT>(std::size(answer)) : 0, nullptr);
        if (reply != nullptr) *reply = answer;
        return static_cast<unsigned>(result);
    }
};

// One device for the process: the program's one media control.
mci32::Device& TheDevice() {
    static WinMmPort port;
    static mci32::Device device(port);
    return device;
}

}  // namespace

extern "C" unsigned __stdcall Mci32Signature(void) { return QOVIX_MCI32_SIGNATURE; }

extern "C" int __stdcall Mci32Command(const wchar_t* fileName, const wchar_t* command) {
    return static_cast<int>(TheDevice().Command(fileName, command));
}
