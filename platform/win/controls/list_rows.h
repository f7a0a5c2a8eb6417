#pragma once
// A scrolling column of equal rows with a vertical scroll bar: the geometry and painting that
// list boxes and the opened list of a combo box share.
#include <algorithm>
#include <functional>

#include "platform/win/gdi/dc.h"
#include "platform/win/geometry.h"

namespace vrk::win {

class ListRows {
public:
    enum class ScrollHit { None, LineUp, LineDown, PageUp, PageDown };

    CRect area;          // rows and scroll bar, in client coordinates
    int itemHeight = 13;
    int top = 0;         // first row shown
    bool alwaysScrollBar = false;
    bool scrollBarAllowed = true;

    int visibleCount() const { return itemHeight > 0 ? std::max(1, area.Height() / itemHeight) : 1; }
    bool hasScrollBar(int count) const { return scrollBarAllowed && (alwaysScrollBar || count > visibleCount()); }
    CRect rowsArea(int count) const;
    CRect itemRect(int index, int count) const;
    // The row under a point, or -1 (outside the rows or below the last).
    int hit(POINT p, int count) const;
    ScrollHit scrollHit(POINT p, int count) const;
    // Scrolls by the hit; returns whether the top row moved.
    bool scroll(ScrollHit how, int count);
    bool scrollBy(int rows, int count);
    void clampTop(int count);
    void ensureVisible(int index, int count);

    void paint(CDC& dc, int count, const std::function<void(int index, const CRect& r)>& drawItem) const;
};

}  // namespace vrk::win
