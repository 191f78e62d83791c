// What a program asks of its own process, on Windows: message boxes, its folder, title and
// version, the single-instance check, the task list, pending events and the message loop.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/Handles.h"
#include "platform/win32/toolkit/Win32Backend.h"
#include "ui/App.h"

namespace win32 {

class Win32App : public ui::App {
public:
    // `instanceName` names the per-user mutex of the single-instance check (InstanceMutexName).
    Win32App(Win32Backend& backend, std::string title, std::wstring instanceName);

    std::string Path() const override;
    std::string Title() const override { return title_; }
    ui::Version GetVersion() const override;
    std::uintptr_t Instance() const override;
    bool PrevInstance() override;
    void HideFromTaskList() override;
    void DoEvents() override;
    void End() override;

    // Runs until the last form is unloaded; returns the exit code.
    int RunMessageLoop();

protected:
    int ShowMessage(const std::string& text, int style, const std::string& title) override;

private:
    Win32Backend& backend_;
    std::string title_;
    std::wstring instanceName_;
    unique_handle instanceMutex_;  // held for the life of the process
    bool instanceChecked_ = false;
    bool prevInstance_ = false;
};

}  // namespace win32
