#include "platform/win32/toolkit/ScreenFit.h"

#include <algorithm>

namespace win32 {

namespace {

bool Holds(const ScreenRect& area, int left, int top, int right, int bottom) {
    return area.left <= left && right <= area.right && area.top <= top && bottom <= area.bottom;
}

// The cuts of [from, to) by the areas' edges on one axis, ends included, in order.
template <typename Edges>
std::vector<int> Cuts(int from, int to, const std::vector<ScreenRect>& areas, Edges edges) {
    std::vector<int> cuts{from, to};
    for (const ScreenRect& a : areas) {
        const auto [low, high] = edges(a);
        for (int edge : {low, high})
            if (edge > from && edge < to) cuts.push_back(edge);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

}  // namespace

bool OnScreens(const ScreenRect& rect, const std::vector<ScreenRect>& areas) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return true;  // nothing of it to show
    // Cut by every area's edges, each cell of the rectangle lies wholly inside an area or wholly
    // outside all of them.
    const auto xs = Cuts(rect.left, rect.right, areas, [](const ScreenRect& a) { return std::pair{a.left, a.right}; });
    const auto ys = Cuts(rect.top, rect.bottom, areas, [](const ScreenRect& a) { return std::pair{a.top, a.bottom}; });
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const bool held = std::any_of(areas.begin(), areas.end(), [&](const ScreenRect& a) {
                return Holds(a, xs[i], ys[j], xs[i + 1], ys[j + 1]);
            });
            if (!held) return false;
        }
    return true;
}

ScreenRect FitOnScreens(const ScreenRect& rect, const std::vector<ScreenRect>& workAreas, const ScreenRect& nearest,
                        int minWidth, int minHeight) {
    if (nearest.Width() <= 0 || nearest.Height() <= 0 || OnScreens(rect, workAreas)) return rect;
    // A size beyond the area is cut to it, never below the least the window takes.
    const int width = std::max(std::min(rect.Width(), nearest.Width()), std::min(minWidth, rect.Width()));
    const int height = std::max(std::min(rect.Height(), nearest.Height()), std::min(minHeight, rect.Height()));
    int left = std::min(rect.left, nearest.right - width);
    int top = std::min(rect.top, nearest.bottom - height);
    left = std::max(left, nearest.left);
    top = std::max(top, nearest.top);
    return ScreenRect{left, top, left + width, top + height};
}

}  // namespace win32
