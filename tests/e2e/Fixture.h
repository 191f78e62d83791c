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

    std::vector<Process> started_;
};

}  // namespace e2e
