// The window side of a form shown modal over another (ui::Form::ShowModal): the owner's window
// takes no input meanwhile, and the modal form's window is owned by the owner's, so it stays above
// it and goes with it.
#pragma once

#include <windows.h>

#include "ui/Form.h"

namespace win32 {

// `hwnd` is `form`'s window: it takes input as the form's Enabled says.
void ApplyEnabled(HWND hwnd, const ui::Form& form);
// `hwnd` is `form`'s window: owned by its modal owner's window, else by `designOwner` (the owner
// it was created with).
void ApplyOwner(HWND hwnd, const ui::Form& form, HWND designOwner);

}  // namespace win32
