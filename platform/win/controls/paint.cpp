/*
 * Paints the parts that several controls have in common, straight into the device context they
 * pass in. A control first calls `background`, which lets the parent set text colours in that
 * context and choose the fill, and then draws its text or picture on top. Settings made in the
 * context stay behind for the caller's next drawing calls. Pictures are held as bare handles, so
 * changing one hands the old handle back and destroys nothing.
 */
#include "platform/win/controls/paint.h"

#include <algorithm>
#include <utility>

#include "platform/win/gdi/icon.h"

namespace vrk::win::paint {

// Only the direct parent is asked; its answer goes back even when it is null too.
HFONT fontOf(const CWnd& wnd) {
    if (HFONT f = wnd.GetFont()) return f;
    if (CWnd* parent = wnd.GetParent()) return parent->GetFont();
    return HFONT_NULL;
}

int lineHeight(const CWnd& wnd) { return fontMetrics(fontOf(wnd)).tmHeight; }

COLORREF background(CWnd& wnd, CDC& dc, UINT ctlColorMessage, const RECT& r, COLORREF fallback) {
    // The parent may change what it likes; these are the colours it starts from.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(fallback);
    // Without a parent the brush stays null and the fallback fills.
    HBRUSH brush = HBRUSH_NULL;
    // The parent gets the address of `dc` itself, so the colours it sets there are still in force
    // when the control draws its text. The address is good only during this call.
    if (CWnd* parent = wnd.GetParent())
        brush = HBRUSH(parent->SendMessage(ctlColorMessage, WPARAM(&dc), LPARAM(wnd.GetSafeHwnd())));
    // A brush that has a colour decides the fill, whatever background colour the parent set in the
    // context.
    if (auto color = brushColor(brush)) {
        dc.FillSolidRect(r, *color);
        return *color;
    }
    // A hollow brush: what the parent painted below the control shows through.
    if (isLiveObject(brush)) return fallback;
    dc.FillSolidRect(r, fallback);
    return fallback;
}

bool Picture::draw(CDC& dc, const RECT& r, bool iconKind, bool centred) const {
    // The raster is looked up first because it tells both whether the handle can be drawn and how
    // large the picture is.
    const Raster* raster = iconKind ? iconRaster(icon) : bitmapRaster(bitmap);
    if (!raster) return false;
    int x = r.left, y = r.top;
    if (centred) {
        // A 16 pixel icon in a 40 pixel width starts 12 pixels in. A picture wider than `r` gets a
        // negative offset and sticks out on both sides.
        x += (r.right - r.left - raster->width()) / 2;
        y += (r.bottom - r.top - raster->height()) / 2;
    }
    if (iconKind) dc.DrawIcon(x, y, icon);
    else dc.DrawBitmap(x, y, bitmap);
    return true;
}

HICON Picture::set(CWnd& owner, HICON newIcon) {
    owner.Invalidate();
    return std::exchange(icon, newIcon);
}

HBITMAP Picture::set(CWnd& owner, HBITMAP newBitmap) {
    owner.Invalidate();
    return std::exchange(bitmap, newBitmap);
}

void clientEdge(CDC& dc, RECT& r) { dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST); }

void itemRow(CDC& dc, const RECT& r, std::u16string_view text, bool selected, bool caret, bool enabled,
             int textIndent) {
    // Disabled wins over selected: such a row shows grey text on the face colour instead of the
    // highlight.
    COLORREF fg = !enabled ? GetSysColor(COLOR_GRAYTEXT) : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                                    : GetSysColor(COLOR_WINDOWTEXT);
    // An unselected row is not filled, so the caller must have painted the list's background
    // already.
    if (selected) dc.FillSolidRect(r, GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(fg);
    // The indent goes into a copy, so the focus frame below still encloses the whole row.
    RECT t = r;
    t.left += textIndent;
    dc.DrawText(text, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (caret) dc.DrawFocusRect(r);
}

void verticalScrollBar(CDC& dc, const RECT& r, int first, int visible, int total) {
    const int w = r.right - r.left;
    dc.FillSolidRect(r, GetSysColor(COLOR_3DLIGHT));
    RECT up{r.left, r.top, r.right, r.top + w};
    RECT down{r.left, r.bottom - w, r.right, r.bottom};
    dc.DrawFrameControl(&up, DFC_SCROLL, DFCS_SCROLLUP);
    dc.DrawFrameControl(&down, DFC_SCROLL, DFCS_SCROLLDOWN);
    const int track = (down.top - up.bottom);
    // When all rows fit, or the arrows leave no more than 8 pixels between them, only the track
    // and arrows show. Past this point `total` exceeds `visible`.
    if (total <= visible || track <= 8) return;
    // With a track of 100 and 10 of 50 rows visible the thumb is 20 high; 8 is the least for long
    // lists.
    int thumb = std::max(8, track * visible / total);
    // The thumb has 80 pixels to travel over 40 possible first rows, so `first` 20 puts it 40
    // below the up arrow and 40 puts it at the bottom. `first` is not clamped here, so it must lie
    // between 0 and `total - visible`.
    int pos = up.bottom + (track - thumb) * first / std::max(1, total - visible);
    RECT t{r.left, pos, r.right, pos + thumb};
    dc.FillSolidRect(t, GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(&t, EDGE_RAISED, BF_RECT);
}

}  // namespace vrk::win::paint
