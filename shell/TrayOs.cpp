/*
 * Picks positions out of plain lists, of menu items or of class names, without calling the system
 * itself.
 */
#include "shell/TrayOs.h"

namespace shell {

std::vector<int> CloseItemPositions(const std::vector<bool>& closeAt) {
    const int n = static_cast<int>(closeAt.size());
    // Stands when no item is Close; an empty menu makes it -1, so nothing is pushed below.
    int close = n - 1;
    for (int i = n - 1; i >= 0; --i) {
        if (closeAt[static_cast<std::size_t>(i)]) {
            close = i;
            break;
        }
    }
    // Close first, so the separator before it keeps its position.
    std::vector<int> positions;
    if (close >= 0) positions.push_back(close);
    // Close at 0 has no item before it, so the result is just {0}.
    if (close >= 1) positions.push_back(close - 1);
    return positions;
}

int NotificationAreaIndex(const std::vector<std::string>& taskbarChildClasses) {
    for (std::size_t i = 0; i < taskbarChildClasses.size(); ++i)
        if (taskbarChildClasses[i].find("TrayNotifyWnd") != std::string::npos) return static_cast<int>(i);
    // An empty list also ends here.
    return -1;
}

}  // namespace shell
