/*
 * Draws a window and its children into a raster by sending them erase and paint messages
 * synchronously. paintWindow makes a raster of the window's size and hands it to paintWindowInto,
 * which starts the recursive paint with the whole raster as clip. At each level the frame comes
 * first, then the client area, then the children, clipped to the parent's client area. dialogFont
 * stands apart and keeps a cache of fonts.
 */
#include "platform/win/snapshot.h"

#include <algorithm>
#include <map>

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/png.h"
#include "platform/win/wnd.h"

namespace vrk::win {
namespace {

constexpr int kCaptionIconSize = 16, kCaptionIconLeft = 2, kCaptionIconGap = 2;

// The small icon, else the big one (drawn scaled); none when neither names a live icon.
HICON captionIcon(const CWnd& w) {
    for (const BOOL big : {FALSE, TRUE})
        if (const HICON icon = w.GetIcon(big); iconRaster(icon)) return icon;
    return HICON_NULL;
}

// Works inwards: `edge` shrinks past each layer drawn, so the order of the blocks matters. The
// widths here are constants while the client area is placed by NonClientInsets; if the two
// disagree, a gap or an overlap shows.
void paintFrame(CWnd& w, CDC& dc, const CRect& r) {
    const CRect nc = w.NonClientInsets();
    if (nc.IsRectNull()) return;
    const DWORD style = w.GetStyle(), ex = w.GetExStyle();
    CRect edge = r;
    if (style & (WS_THICKFRAME | WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME)) {
        dc.FillSolidRect(edge, GetSysColor(COLOR_BTNFACE));
        dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
        edge.DeflateRect((style & WS_THICKFRAME) ? 4 : 3, (style & WS_THICKFRAME) ? 4 : 3);
    } else if (style & WS_BORDER) {
        dc.Draw3dRect(edge, RGB(0, 0, 0), RGB(0, 0, 0));
        edge.DeflateRect(1, 1);
    }
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a plain bit test would also give a
    // caption to a window with only a border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        CRect caption(edge.left, edge.top, edge.right, edge.top + 20);
        dc.FillSolidRect(caption, GetSysColor(COLOR_ACTIVECAPTION));
        CFont bold;
        LOGFONT lf;
        lf.lfHeight = -11;
        lf.lfWeight = FW_BOLD;
        lf.lfFaceName = u"Tahoma";
        bold.CreateFontIndirect(&lf);
        const HFONT old = dc.SelectObject(&bold);
        dc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
        dc.SetBkMode(TRANSPARENT);
        CRect text = caption;
        text.left += 4;
        text.right -= 22;
        if (const HICON icon = captionIcon(w)) {
            dc.DrawIconEx(caption.left + kCaptionIconLeft, caption.top + (caption.Height() - kCaptionIconSize) / 2,
                          icon, kCaptionIconSize, kCaptionIconSize);
            // With a caption starting at 0, the icon covers 2 to 18 and the text moves from 4 to
            // 22.
            text.left += kCaptionIconSize + kCaptionIconGap;
        }
        dc.DrawText(w.GetWindowText(), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        if (style & WS_SYSMENU) {
            CRect box(caption.right - 18, caption.top + 2, caption.right - 2, caption.bottom - 2);
            dc.DrawFrameControl(&box, DFC_CAPTION, DFCS_CAPTIONCLOSE);
        }
        // The font must leave the DC before `bold` is destroyed at the end of this block.
        dc.SelectObject(old);
        edge.top = caption.bottom;
    }
    if (ex & WS_EX_CLIENTEDGE) {
        dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if (ex & WS_EX_STATICEDGE) {
        dc.DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
}

// `origin` and `clip` are in raster coordinates. A window at (10, 10) with insets of 4 left and 24
// top puts its child at (5, 5) at (19, 39).
void paint(CWnd& w, CDC& dc, POINT origin, const CRect& clip) {
    if (!w.IsWindow() || !(w.GetStyle() & WS_VISIBLE)) return;
    const HWND self = w.GetSafeHwnd();
    const CRect r = CRect(origin, w.GetWindowRectInParent().Size());
    CRect visible;
    if (!visible.IntersectRect(r, clip)) return;
    const CRect nc = w.NonClientInsets();
    // A window narrower than its insets gets an empty client area, not an inverted one: width 6
    // with insets 4 and 4 gives left 4, right 4.
    const CRect client(r.left + nc.left, r.top + nc.top, std::max(r.left + nc.left, r.right - nc.right),
                       std::max(r.top + nc.top, r.bottom - nc.bottom));
    {
        const int saved = dc.SaveDC();
        dc.SelectClipRect(visible);
        paintFrame(w, dc, r);
        dc.RestoreDC(saved);
    }
    CRect inside;
    if (!inside.IntersectRect(client, clip)) return;
    {
        const int saved = dc.SaveDC();
        dc.SelectClipRect(inside);
        dc.SetViewportOrg(client.left, client.top);
        if (HFONT f = w.GetFont()) dc.SelectObject(f);
        w.SendMessage(WM_ERASEBKGND, WPARAM(&dc));
        // The erase handler may have destroyed the window, so the handle is looked up again before
        // `w` is used.
        if (CWnd::FromHandle(self) == &w) w.SendMessage(WM_PAINT, WPARAM(&dc));
        dc.RestoreDC(saved);
    }
    if (CWnd::FromHandle(self) != &w) return;
    const std::vector<HWND> children = w.GetChildren();
    // The first child is painted last and so covers its siblings. Handles are resolved one at a
    // time, which skips a child destroyed meanwhile.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (CWnd* c = CWnd::FromHandle(*it)) {
            const CRect cr = c->GetWindowRectInParent();
            paint(*c, dc, POINT{client.left + cr.left, client.top + cr.top}, inside);
        }
}

}  // namespace

void paintWindowInto(CWnd& wnd, CDC& dc, POINT origin) {
    CRect all(0, 0, dc.raster().width(), dc.raster().height());
    paint(wnd, dc, origin, all);
}

Raster paintWindow(CWnd& wnd) {
    const CSize size = wnd.GetWindowRectInParent().Size();
    // An empty window still gives a 1 by 1 raster, and one beyond kMaxSide is cut off at the right
    // or bottom.
    Raster raster(std::clamp<int>(size.cx, 1, Raster::kMaxSide), std::clamp<int>(size.cy, 1, Raster::kMaxSide),
                  argbOf(GetSysColor(COLOR_APPWORKSPACE)));
    CDC dc(raster);
    paintWindowInto(wnd, dc, POINT{0, 0});
    return raster;
}

os::Status saveSnapshot(CWnd& wnd, const std::string& path) { return savePng(paintWindow(wnd), path); }

HFONT dialogFont(const std::u16string& face, int points) {
    static std::map<std::pair<std::u16string, int>, HFONT> fonts;
    HFONT& f = fonts[{face, points}];
    LOGFONT existing;
    // GetObject returns 0 for a handle deleted elsewhere, so a stale cache entry is replaced.
    // Callers with the same face and size share one handle.
    if (!f || ::GetObject(f, int(sizeof existing), &existing) == 0) {
        LOGFONT lf;
        // A negative height asks for character height, without the internal leading.
        lf.lfHeight = -pixelsFromPoints(points);
        lf.lfFaceName = face;
        f = CreateFontIndirect(&lf);
    }
    return f;
}

}  // namespace vrk::win
