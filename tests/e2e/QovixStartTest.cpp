// The harness itself on the real program: it starts, shows its main window, is pictured, and ends.
#include "Fixture.h"

namespace e2e {
namespace {

using QovixStart = ProgramTest;

TEST_F(QovixStart, MainWindowComesUpAndIsPicturedAndTheProgramEnds) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Text(main), kMainCaption);

    const std::string shot = Shot("main-window");
    EXPECT_FALSE(shot.empty()) << LastError();

    ASSERT_TRUE(Program().Kill());
    EXPECT_FALSE(Program().Running());
    EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace e2e
