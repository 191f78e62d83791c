// Application services: message boxes and what a program asks of its own process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class Form;

// Message box styles and answers, combinable as buttons | icon.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

struct Version {
    int major = 0, minor = 0, revision = 0;
};

class App {
public:
    App() = default;
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    // Forms that outlive their app are no longer its windows.
    virtual ~App();

    // Modal. An empty title shows the application title.
    int MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = {}) {
        return ShowMessage(text, style, title.empty() ? Title() : title);
    }

    virtual std::string Path() const = 0;  // folder of the running program, no trailing separator
    virtual std::string Title() const = 0;
    virtual Version GetVersion() const = 0;
    virtual std::uintptr_t Instance() const = 0;
    virtual bool PrevInstance() = 0;       // another copy of the program is running
    virtual void HideFromTaskList() = 0;
    virtual void DoEvents() = 0;           // lets pending events run
    // Ends the program at once, without unload handlers. Callers return right after it, so a
    // double that only records the call leaves the handler as the real program would.
    virtual void End() = 0;

    // The program's windows: a form made with its app (`Form(name, app)`) is one of them from
    // its construction to its destruction. The quit unloads every one that is loaded, in the
    // order they were made, so a new window leaves with the program without being named
    // anywhere else.
    void UnloadForms();
    const std::vector<Form*>& Forms() const { return forms_; }

protected:
    virtual int ShowMessage(const std::string& text, int style, const std::string& title) = 0;

private:
    friend class Form;
    std::vector<Form*> forms_;
};

}  // namespace ui
