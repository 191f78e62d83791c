// The ids of the driver's target program (Target.cpp), shared with the tests that act on it.
#pragma once

namespace target_ids {

inline constexpr int kAsk = 101;           // the button that asks a Yes/No question
inline constexpr int kAnswer = 102;        // the label that shows the answer
inline constexpr int kEdit = 103;          // the text box
inline constexpr int kList = 104;          // the report list
inline constexpr int kWriteSetting = 201;  // the menu item that writes a setting

}  // namespace target_ids
