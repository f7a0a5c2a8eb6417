#pragma once
// Keeps the child controls of a resizable dialog or page placed when its size changes. Each
// recorded child has a horizontal and a vertical code of three bits: 0 scales with the window,
// 3 keeps position and size from the left/top edge, 5 keeps the size and the distance to the
// right/bottom edge, 6 keeps the left/top edge and the distance to the right/bottom edge (the
// control stretches).
#include <vector>

#include "platform/win/wnd.h"

namespace vrk::ui {

class HvAnchorLayout {
public:
    // Forgets what was recorded, then records the window's outer rectangle and its direct
    // children in window order (toolbars excepted), all with codes 0. Records nothing when the
    // handle names no window.
    void setUp(HWND window);
    // Gives the child `id` its codes; false when no recorded child has that identifier.
    bool setCodes(int id, int horizontal, int vertical);
    // After a size change: moves every recorded child to its place for the window's current
    // size, all in one batch, keeping their stacking order. Nothing when the window is gone.
    void place() const;

    struct Entry {
        HWND child = HWND_NULL;
        CRect rect;  // at set-up, in the window's client coordinates
        int horizontal = 0;
        int vertical = 0;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    // One axis: the new edges of a control whose edges were `low`, `high` when the window's
    // extent was `recorded` and now is `current`.
    static void placeAxis(int code, int low, int high, int recorded, int current, int& newLow, int& newHigh);

private:
    HWND window_ = HWND_NULL;
    CRect recorded_;
    std::vector<Entry> entries_;
};

}  // namespace vrk::ui
