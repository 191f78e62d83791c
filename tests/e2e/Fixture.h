// The fixture of every test that runs a program: it starts from a clean machine (no settings, an
// off-line line, an empty sound log) and ends with every program it started gone.
#pragma once

#include "Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WipeSettings()) << LastError();
        ASSERT_TRUE(SetLine(Line{})) << LastError();
        ASSERT_TRUE(ClearMciLog()) << LastError();
    }

    void TearDown() override {
        for (auto& program : started_) EXPECT_TRUE(program.Kill()) << "a program did not end";
        started_.clear();
    }

    // Starts the installed Qovix and waits until its main window shows and the program waits for
    // input. Answers the main window, or nullptr (with the test failed) when it did not come.
    HWND StartQovix() {
        if (GetFileAttributesW(Wide(kInstalledQovix).c_str()) == INVALID_FILE_ATTRIBUTES) {
            ADD_FAILURE() << kInstalledQovix << " is not installed: the harness copies it from the build";
            return nullptr;
        }
        auto program = Process::Start(kInstalledQovix);
        if (!program) {
            ADD_FAILURE() << "cannot start " << kInstalledQovix << ": " << LastError();
            return nullptr;
        }
        started_.push_back(std::move(*program));
        HWND window = started_.back().WaitWindow(kMainCaption, 30s);
        if (window == nullptr) {
            Shot("no-main-window");
            ADD_FAILURE() << "no visible window \"" << kMainCaption << "\" within 30 s";
            return nullptr;
        }
        EXPECT_TRUE(started_.back().WaitIdle(15s)) << "the program did not become idle";
        return window;
    }

    // The program started last.
    Process& Program() { return started_.back(); }

    // A screenshot named after the test: <suite>.<test>-<what>.
    std::string Shot(const std::string& what, HWND window = nullptr) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return Screenshot(std::string(test->test_suite_name()) + "." + test->name() + "-" + what, window);
    }

    // The check every window of the programs gets, one call per window: every text shows whole
    // (measured inside the program started last, with each control's own font; see FitFaults),
    // and a screenshot <suite>.<test>-<name>.
    void ExpectFits(HWND window, const std::string& name) {
        ASSERT_NE(window, nullptr) << name << ": no window";
        for (const std::string& fault : FitFaults(ProbeLayout(Program(), window)))
            ADD_FAILURE() << name << ": " << fault;
        EXPECT_FALSE(Shot(name, window).empty()) << name << ": no screenshot: " << LastError();
    }

    // The walk of Tab through a window from the control that has the focus: `ids` in this order,
    // then back to the first.
    void ExpectTabWalk(HWND window, const std::vector<int>& ids, const std::string& name) {
        EXPECT_EQ(TabWalk(window), ids) << name << ": the focus does not follow the layout";
    }

    std::vector<Process> started_;
};

}  // namespace e2e
