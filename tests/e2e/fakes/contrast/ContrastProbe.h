// What the contrast probe and the tests that load it agree on. Wine 8.0 keeps no high-contrast
// setting (SPI_SETHIGHCONTRAST fails, SPI_GETHIGHCONTRAST always answers off) and each process has
// system colours of its own (SetSysColors in one process leaves the others' as they were). So a
// test turns a scheme on from inside the program, as Windows would show it to the program: the
// probe, loaded into the running Qovix, makes the program's own SystemParametersInfoW answer
// SPI_GETHIGHCONTRAST with HCF_HIGHCONTRASTON and the scheme's name, sets the scheme's colours in
// the program's process with SetSysColors (which sends WM_SYSCOLORCHANGE), and then tells each of
// the program's top-level windows WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST, as the system does
// when a user turns a scheme on. It stays loaded for the life of the program.
//
// When it is done it writes kAnswerFile: "on" or "error <why>", one line.
#pragma once

namespace contrastprobe {

inline constexpr wchar_t kAnswerFile[] = L"C:\\qovix-contrast.txt";
inline constexpr wchar_t kAnswerFileTemp[] = L"C:\\qovix-contrast.txt.new";
inline constexpr wchar_t kSchemeName[] = L"High Contrast Black";

// The scheme's colours: COLORREF values (0x00BBGGRR) for the system colour indexes below.
struct SchemeColor {
    int index;
    unsigned long color;
};
inline constexpr SchemeColor kScheme[] = {
    {0, 0x000000},  {1, 0x000000},  {2, 0x000000},  {3, 0x000000},  {4, 0x000000},  {5, 0x000000},
    {6, 0xFFFFFF},  {7, 0xFFFFFF},  {8, 0xFFFFFF},  {9, 0xFFFFFF},  {10, 0xFFEB1A}, {11, 0x3FF23F},
    {12, 0x000000}, {13, 0xFFEB1A}, {14, 0x000000}, {15, 0x000000}, {16, 0x808080}, {17, 0x3FF23F},
    {18, 0xFFFFFF}, {19, 0x3FF23F}, {20, 0xFFFFFF}, {21, 0xFFFFFF}, {22, 0xC0C0C0}, {23, 0xFFFFFF},
    {24, 0x000000}, {26, 0x00FFFF}, {27, 0x000000}, {28, 0x000000}, {29, 0xFFEB1A}, {30, 0x000000},
};

}  // namespace contrastprobe
