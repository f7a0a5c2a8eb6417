/*
 * Computes the thumb of a scroll bar and paints the bar, with one path for both directions. The
 * painter puts square arrow buttons at the ends, passes the length between them to the thumb
 * calculation and shifts the result past the first button.
 */
#include "platform/spread/window/scroll_bars.h"

#include <algorithm>
#include <cstdint>

#include "platform/win/gdi/syscolor.h"

namespace vrk::spread {

ThumbPlace thumbPlace(int track, int first, int visible, int total) {
    if (total <= visible || track <= 8) return {};
    // The early return keeps total - visible above zero for the division below. With track 100,
    // first 50, visible 20 and total 100, length is 20 and offset 80 * 50 / 80 = 50; `first`
    // beyond 80 stops at 80.
    const int length = std::max(8, int(std::int64_t(track) * visible / total));
    const int offset = int(std::int64_t(track - length) * std::clamp(first, 0, total - visible) / (total - visible));
    return {offset, length};
}

void paintScrollBar(CDC& dc, const RECT& r, bool vertical, int first, int visible, int total) {
    dc.FillSolidRect(r, GetSysColor(COLOR_3DLIGHT));
    const int size = vertical ? r.right - r.left : r.bottom - r.top;  // of the square arrow buttons
    RECT back = vertical ? RECT{r.left, r.top, r.right, r.top + size} : RECT{r.left, r.top, r.left + size, r.bottom};
    RECT forward = vertical ? RECT{r.left, r.bottom - size, r.right, r.bottom} : RECT{r.right - size, r.top, r.right, r.bottom};
    dc.DrawFrameControl(&back, DFC_SCROLL, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    dc.DrawFrameControl(&forward, DFC_SCROLL, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    const int start = vertical ? back.bottom : back.right;
    const ThumbPlace thumb = thumbPlace((vertical ? forward.top : forward.left) - start, first, visible, total);
    if (thumb.length == 0) return;
    RECT t = vertical ? RECT{r.left, start + thumb.offset, r.right, start + thumb.offset + thumb.length}
                      : RECT{start + thumb.offset, r.top, start + thumb.offset + thumb.length, r.bottom};
    dc.FillSolidRect(t, GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(&t, EDGE_RAISED, BF_RECT);
}

}  // namespace vrk::spread
