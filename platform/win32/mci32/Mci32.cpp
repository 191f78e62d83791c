// MCI32.OCX: the media control that rings the alarm. It keeps one MCI device open under an alias
// of its own, so "Play" and "Stop" need no file name and a new "Open" replaces the old device.
#include "Mci32Api.h"

#include <windows.h>

#include <mmsystem.h>

#include <cwctype>
#include <string>

namespace {

constexpr wchar_t kAlias[] = L"qovix_mci32_sound";

MCIERROR Send(const std::wstring& command) { return mciSendStringW(command.c_str(), nullptr, 0, nullptr); }

bool IsMidi(const std::wstring& fileName) {
    const auto dot = fileName.find_last_of(L".\\/");
    if (dot == std::wstring::npos || fileName[dot] != L'.') return false;
    std::wstring extension = fileName.substr(dot + 1);
    for (auto& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    return extension == L"mid" || extension == L"midi" || extension == L"rmi";
}

MCIERROR Open(const wchar_t* fileName) {
    // A quote would end the file name inside the command string and let the rest of the name
    // become MCI options; no Windows file name holds one.
    if (fileName == nullptr || *fileName == L'\0') return MCIERR_FILENAME_REQUIRED;
    const std::wstring name(fileName);
    if (name.find(L'"') != std::wstring::npos) return MCIERR_INVALID_FILE;
    Send(std::wstring(L"close ") + kAlias);  // nothing open yet is fine
    std::wstring command = L"open \"" + name + L"\"";
    if (IsMidi(name)) command += L" type sequencer";
    command += std::wstring(L" alias ") + kAlias;
    return Send(command);
}

MCIERROR Play() {
    const MCIERROR seek = Send(std::wstring(L"seek ") + kAlias + L" to start");
    if (seek != 0) return seek;
    return Send(std::wstring(L"play ") + kAlias);
}

MCIERROR Stop() { return Send(std::wstring(L"stop ") + kAlias); }

}  // namespace

extern "C" unsigned __stdcall Mci32Signature(void) { return QOVIX_MCI32_SIGNATURE; }

extern "C" int __stdcall Mci32Command(const wchar_t* fileName, const wchar_t* command) {
    if (command == nullptr) return MCIERR_UNRECOGNIZED_COMMAND;
    const std::wstring name(command);
    MCIERROR result = MCIERR_UNRECOGNIZED_COMMAND;
    if (name == L"Open") result = Open(fileName);
    else if (name == L"Play") result = Play();
    else if (name == L"Stop") result = Stop();
    return static_cast<int>(result);
}
