// The interface of MCI32.OCX, the media control's DLL: Qovix loads it by name and calls these.
#pragma once

// Answers this number, so a file of the same name that is not ours is recognised and left alone.
#define QOVIX_MCI32_SIGNATURE 0x51564D43u  // "QVMC"

extern "C" {
// The signature above.
typedef unsigned(__stdcall* Mci32SignatureFn)(void);
// Carries out "Open", "Play" or "Stop" for the given MIDI or wave file; 0 on success.
typedef int(__stdcall* Mci32CommandFn)(const wchar_t* fileName, const wchar_t* command);
}

#define QOVIX_MCI32_SIGNATURE_EXPORT "Mci32Signature"
#define QOVIX_MCI32_COMMAND_EXPORT "Mci32Command"
