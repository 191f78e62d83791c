// Resource ids shared by the programs' .rc files and the code that loads them. Plain defines:
// the resource compiler reads this file too.
#pragma once

// The program's own icon: its windows, the notification area and the About box show it.
#define IDI_PROGRAM 1
