#include "Mci32Device.h"

#include <cwctype>

namespace mci32 {

namespace {

// One device under an alias of our own, so "Play" and "Stop" need no file name.
const std::wstring kAlias = L"qovix_mci32_sound";

bool IsMidi(const std::wstring& fileName) {
    const auto dot = fileName.find_last_of(L".\\/");
    if (dot == std::wstring::npos || fileName[dot] != L'.') return false;
    std::wstring extension = fileName.substr(dot + 1);
    for (auto& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    return extension == L"mid" || extension == L"midi" || extension == L"rmi";
}

// Windows file names ignore case and take either slash.
bool SameFile(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    auto fold = [](wchar_t c) { return c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c)); };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

}  // namespace

unsigned Device::Command(const wchar_t* fileName, const wchar_t* command) {
    if (command == nullptr) return kUnrecognizedCommand;
    const std::wstring name(command);
    if (name == L"Open") return Open(fileName == nullptr ? std::wstring() : std::wstring(fileName));
    if (name == L"Play") return Play();
    if (name == L"Stop") return Stop();
    return kUnrecognizedCommand;
}

unsigned Device::Open(const std::wstring& fileName) {
    if (fileName.empty()) return kFilenameRequired;
    // A quote would end the file name inside the command string and let the rest of the name
    // become MCI options; no Windows file name holds one.
    if (fileName.find(L'"') != std::wstring::npos) return kInvalidFile;
    // Opening it again would restart the piece at every ringing tick.
    if (!open_.empty() && SameFile(open_, fileName)) return 0;
    if (!open_.empty()) {
        port_.Send(L"close " + kAlias, nullptr);
        open_.clear();
    }
    std::wstring command = L"open \"" + fileName + L"\"";
    if (IsMidi(fileName)) command += L" type sequencer";
    command += L" alias " + kAlias;
    const unsigned result = port_.Send(command, nullptr);
    if (result == 0) open_ = fileName;
    return result;
}

unsigned Device::Play() {
    std::wstring mode;
    const unsigned status = port_.Send(L"status " + kAlias + L" mode", &mode);
    if (status != 0) return status;
    if (mode == L"playing") return 0;
    // Ended or stopped: the position is at the end, or where it stopped.
    const unsigned seek = port_.Send(L"seek " + kAlias + L" to start", nullptr);
    if (seek != 0) return seek;
    return port_.Send(L"play " + kAlias, nullptr);
}

unsigned Device::Stop() { return port_.Send(L"stop " + kAlias, nullptr); }

}  // namespace mci32
