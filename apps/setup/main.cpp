// Qovixsetup: the installer's window on the Windows services and the toolkit's backend.
#include <windows.h>

#include "platform/win32/toolkit/Win32App.h"
#include "platform/win32/toolkit/Win32Backend.h"
#include "platform/win32/setup/Win32SetupOs.h"
#include "setup/Form1.h"
#include "ui/Peer.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    win32::Win32Backend backend(instance);
    ui::SetBackend(&backend);
    win32::Win32App app(backend, "Vexlon Quorvel", L"Qovixsetup");
    win32::Win32SetupOs os;

    int exitCode = 0;
    {
        setup::Form1 form(app, os);
        form.Show();
        // Install, uninstall and Cancel end the program themselves; the close box unloads the
        // window, which ends the loop.
        exitCode = app.RunMessageLoop();
    }
    ui::SetBackend(nullptr);
    return exitCode;
}
