/*
 * Works out row rectangles, mouse hits and scroll moves from the public area, itemHeight and top;
 * the row count comes in with each call, as no items are kept here. rowsArea cuts off the scroll
 * bar's strip, and both painting and hit-testing start from it, so a row is drawn where it can be
 * clicked. A press on the bar goes through scrollHit to scroll, then scrollBy and clampTop. Code
 * that changes area, itemHeight or the count must call clampTop itself, because top is not
 * corrected elsewhere.
 */
#include "platform/win/controls/list_rows.h"

#include <algorithm>

#include "platform/win/controls/paint.h"

namespace vrk::win {

CRect ListRows::rowsArea(int count) const {
    CRect r = area;
    if (hasScrollBar(count)) r.right = std::max(r.left, r.right - paint::kScrollBarWidth);
    return r;
}

CRect ListRows::itemRect(int index, int count) const {
    const CRect rows = rowsArea(count);
    const int y = rows.top + (index - top) * itemHeight;
    return CRect(rows.left, y, rows.right, y + itemHeight);
}

int ListRows::hit(POINT p, int count) const {
    const CRect rows = rowsArea(count);
    if (!rows.PtInRect(p) || itemHeight <= 0) return -1;
    const int index = top + (p.y - rows.top) / itemHeight;
    return index < count ? index : -1;
}

ListRows::ScrollHit ListRows::scrollHit(POINT p, int count) const {
    if (!hasScrollBar(count) || !area.PtInRect(p) || rowsArea(count).PtInRect(p)) return ScrollHit::None;
    const int w = paint::kScrollBarWidth;
    if (p.y < area.top + w) return ScrollHit::LineUp;
    if (p.y >= area.bottom - w) return ScrollHit::LineDown;
    // Above or below the thumb.
    const int track = area.Height() - 2 * w;
    const int visible = visibleCount();
    const int thumb = std::max(8, track * visible / std::max(1, count));
    // With a track of 100, 10 rows visible and 50 in all, the thumb is 20 long and starts at 80 *
    // top / 40: at the last top, 40, it starts at 80 and ends with the track. The max calls avoid
    // division by zero when everything fits.
    const int pos = area.top + w + (track - thumb) * top / std::max(1, count - visible);
    if (p.y < pos) return ScrollHit::PageUp;
    if (p.y >= pos + thumb) return ScrollHit::PageDown;
    return ScrollHit::None;
}

bool ListRows::scroll(ScrollHit how, int count) {
    switch (how) {
    case ScrollHit::LineUp: return scrollBy(-1, count);
    case ScrollHit::LineDown: return scrollBy(1, count);
    case ScrollHit::PageUp: return scrollBy(-visibleCount(), count);
    case ScrollHit::PageDown: return scrollBy(visibleCount(), count);
    case ScrollHit::None: return false;
    }
    return false;
}

bool ListRows::scrollBy(int rows, int count) {
    const int old = top;
    top += rows;
    clampTop(count);
    return top != old;
}

void ListRows::clampTop(int count) { top = std::clamp(top, 0, std::max(0, count - visibleCount())); }

// Scrolls no further than needed: with 10 rows visible and top 0, index 14 gives top 5, so it
// becomes the last row shown.
void ListRows::ensureVisible(int index, int count) {
    if (index < 0 || index >= count) return;
    if (index < top) top = index;
    else if (index >= top + visibleCount()) top = index - visibleCount() + 1;
    clampTop(count);
}

void ListRows::paint(CDC& dc, int count, const std::function<void(int, const CRect&)>& drawItem) const {
    const CRect rows = rowsArea(count);
    const int save = dc.SaveDC();
    dc.IntersectClipRect(rows);
    for (int i = top; i < count; ++i) {
        const CRect r = itemRect(i, count);
        if (r.top >= rows.bottom) break;
        drawItem(i, r);
    }
    dc.RestoreDC(save);
    if (hasScrollBar(count)) {
        CRect bar(rows.right, area.top, area.right, area.bottom);
        paint::verticalScrollBar(dc, bar, top, visibleCount(), count);
    }
}

}  // namespace vrk::win
