// Qovix: the Windows services, the toolkit's backend and the assembled program, put together.
#include <windows.h>

#include "apps/program/Program.h"
#include "core/Internet.h"
#include "core/RegistrySettings.h"
#include "platform/win32/InstanceName.h"
#include "platform/win32/toolkit/Win32App.h"
#include "platform/win32/toolkit/Win32Backend.h"
#include "platform/win32/os/Win32Internet.h"
#include "platform/win32/os/Win32Regional.h"
#include "platform/win32/os/Win32ReportOs.h"
#include "platform/win32/os/Win32Settings.h"
#include "platform/win32/os/Win32StampReader.h"
#include "platform/win32/os/Win32System.h"
#include "platform/win32/os/Win32TrayOs.h"
#include "ui/Peer.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    win32::Win32Backend backend(instance);
    ui::SetBackend(&backend);
    // The installer looks for the same mutex before it removes Qovix.
    win32::Win32App app(backend, "Vexlon Quorvel", win32::kQovixInstance);
    win32::Win32Registry registry;
    core::RegistrySettings settings(registry);
    win32::Win32Regional regional;
    win32::Win32InternetOs internetOs;
    core::Internet internet(internetOs);
    win32::Win32System system;
    win32::Win32TrayOs trayOs;
    win32::Win32StampReader stamps;
    win32::Win32ReportOs reportOs;
    core::Env env{app, settings, regional, internet, system};

    int exitCode = 0;
    {
        qovix::Program program(env, trayOs, stamps, reportOs);
        // Loading runs Form1's Load, which may end the program, and then makes its window. Run
        // from the Startup folder, the window stays hidden until it is opened from the
        // notification area.
        program.form1.EnsureLoaded();
        if (!program.form1.startHidden) program.form1.Show();
        // The board's one reading, aside: the usage report's first opening and the plan's tip
        // then find it read.
        program.board.ReadAhead();
        exitCode = app.RunMessageLoop();
    }
    ui::SetBackend(nullptr);
    return exitCode;
}
