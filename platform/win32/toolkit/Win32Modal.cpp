#include "platform/win32/toolkit/Win32Modal.h"

namespace win32 {

void ApplyEnabled(HWND hwnd, const ui::Form& form) { ::EnableWindow(hwnd, form.Enabled() ? TRUE : FALSE); }

void ApplyOwner(HWND hwnd, const ui::Form& form, HWND designOwner) {
    const ui::Form* owner = form.ModalOwner();
    const HWND ownerWindow = owner != nullptr && owner->peer != nullptr ? reinterpret_cast<HWND>(owner->hWnd()) : designOwner;
    // For a top-level window this index sets the owner, not a parent.
    ::SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow));
}

}  // namespace win32
