/*
 * Finds which handle of a resizable rectangle lies under a point, draws the rectangle with its
 * handles, and changes it while the mouse button is held. Hit testing and drawing share the
 * geometry of handleRect, so a handle can be hit where it is drawn. Track and TrackRubberBand both
 * end in trackHandle, which takes messages from the driver, works out each new rectangle from the
 * one at the press and passes it through two virtual hooks. The result is left in m_rect.
 */
#include "platform/win/tracker.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win/api.h"
#include "platform/win/driver.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/window_system.h"
#include "platform/win/wnd.h"

namespace ws = vrk::win;

namespace {

// Which edges a handle moves: left, top, right, bottom.
struct Edges {
    bool left, top, right, bottom;
};

// The table is read both ways: trackHandle asks which edges to move, and NormalizeHit searches for
// the handle with a given set of edges. No two handles may therefore share a set.
Edges edgesOf(int handle) {
    switch (handle) {
    case CRectTracker::hitTopLeft: return {true, true, false, false};
    case CRectTracker::hitTopRight: return {false, true, true, false};
    case CRectTracker::hitBottomRight: return {false, false, true, true};
    case CRectTracker::hitBottomLeft: return {true, false, false, true};
    case CRectTracker::hitTop: return {false, true, false, false};
    case CRectTracker::hitRight: return {false, false, true, false};
    case CRectTracker::hitBottom: return {false, false, false, true};
    case CRectTracker::hitLeft: return {true, false, false, false};
    default: return {true, true, true, true};  // the middle moves them all
    }
}

// Opposite handles share a cursor because they resize along the same line. The default serves the
// middle, as SetCursor turns away negative hits first.
UINT cursorFor(int hit) {
    switch (hit) {
    case CRectTracker::hitTopLeft:
    case CRectTracker::hitBottomRight: return IDC_SIZENWSE;
    case CRectTracker::hitTopRight:
    case CRectTracker::hitBottomLeft: return IDC_SIZENESW;
    case CRectTracker::hitTop:
    case CRectTracker::hitBottom: return IDC_SIZENS;
    case CRectTracker::hitLeft:
    case CRectTracker::hitRight: return IDC_SIZEWE;
    default: return IDC_SIZEALL;
    }
}

}  // namespace

int CRectTracker::GetHandleSize(LPCRECT) const { return m_nHandleSize; }

// The top and bottom handles depend on the width and the left and right ones on the height,
// because those are the sides they sit on. With handles of 6, a width of 18 shows no top handle
// and 19 does. Sizes are absolute since m_rect may be inverted during a drag.
UINT CRectTracker::GetHandleMask() const {
    UINT mask = 0x0F;
    const int room = GetHandleSize() * 3;
    if (std::abs(m_rect.Width()) > room) mask |= (1u << hitTop) | (1u << hitBottom);
    if (std::abs(m_rect.Height()) > room) mask |= (1u << hitLeft) | (1u << hitRight);
    return mask;
}

CRect CRectTracker::handleRect(int handle) const {
    // The range check must come before the shift, which is undefined for a negative count.
    if (handle < 0 || handle > 7 || !(GetHandleMask() & (1u << handle))) return CRect();
    CRect r = m_rect;
    r.NormalizeRect();
    const int s = GetHandleSize();
    // Outside: the handle lies against the edge, beyond it; inside: within it.
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // With left 10, right 50 and handles of 6, outside gives x0 = 4 and x1 = 50, inside gives x0 =
    // 10 and x1 = 44. Both put the middle handles at xm = (10 + 50 - 6) / 2 = 27.
    const int x0 = outside ? r.left - s : r.left;
    const int x1 = outside ? r.right : r.right - s;
    const int y0 = outside ? r.top - s : r.top;
    const int y1 = outside ? r.bottom : r.bottom - s;
    const int xm = (r.left + r.right - s) / 2;
    const int ym = (r.top + r.bottom - s) / 2;
    switch (handle) {
    case hitTopLeft: return CRect(x0, y0, x0 + s, y0 + s);
    case hitTopRight: return CRect(x1, y0, x1 + s, y0 + s);
    case hitBottomRight: return CRect(x1, y1, x1 + s, y1 + s);
    case hitBottomLeft: return CRect(x0, y1, x0 + s, y1 + s);
    case hitTop: return CRect(xm, y0, xm + s, y0 + s);
    case hitRight: return CRect(x1, ym, x1 + s, ym + s);
    case hitBottom: return CRect(xm, y1, xm + s, y1 + s);
    default: return CRect(x0, ym, x0 + s, ym + s);
    }
}

void CRectTracker::GetTrueRect(LPRECT rect) const {
    CRect r = m_rect;
    r.NormalizeRect();
    // Matches handleRect, whose outside handles reach one handle size beyond each edge.
    if (m_nStyle & resizeOutside) r.InflateRect(GetHandleSize(), GetHandleSize());
    *rect = r;
}

int CRectTracker::HitTest(CPoint point) const {
    // Handles are tested before the body because inside handles lie on top of it. The loop counts
    // handles as drawn; the caller gets the one whose edges are to move.
    if (m_nStyle & (resizeInside | resizeOutside))
        for (int h = 0; h < 8; ++h)
            if (handleRect(h).PtInRect(point)) return NormalizeHit(h);
    CRect r = m_rect;
    r.NormalizeRect();
    return r.PtInRect(point) ? hitMiddle : hitNothing;
}

// With left 50 and right 10, the handle drawn at the left stands on m_rect.right, so hitLeft
// becomes hitRight and a drag moves the edge under the mouse. The middle and hitNothing pass
// through unchanged.
int CRectTracker::NormalizeHit(int handle) const {
    if (handle < 0 || handle > 7) return handle;
    Edges e = edgesOf(handle);
    // On an inverted rectangle the handle drawn at the left moves the right edge, and so on.
    if (m_rect.left > m_rect.right) std::swap(e.left, e.right);
    if (m_rect.top > m_rect.bottom) std::swap(e.top, e.bottom);
    for (int h = 0; h < 8; ++h) {
        const Edges x = edgesOf(h);
        if (x.left == e.left && x.top == e.top && x.right == e.right && x.bottom == e.bottom) return h;
    }
    return handle;
}

BOOL CRectTracker::SetCursor(CWnd* wnd, UINT hitTest) const {
    if (!wnd || hitTest != HTCLIENT) return FALSE;
    POINT p = ws::cursorPos();
    wnd->ScreenToClient(&p);
    const int hit = HitTest(p);
    if (hit < 0) return FALSE;
    ws::setCursor(HCURSOR(cursorFor(hit)));
    return TRUE;
}

void CRectTracker::Draw(CDC* dc) const {
    if (!dc) return;
    CRect r = m_rect;
    r.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine)) {
        CPen pen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        // The old objects go back before `pen` leaves scope, so the context is not left holding a
        // pen that is gone. The null brush keeps Rectangle from filling what lies inside.
        const HPEN oldPen = dc->SelectObject(&pen);
        const HBRUSH oldBrush = dc->SelectObject(GetStockBrush(NULL_BRUSH));
        dc->Rectangle(r);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    if (m_nStyle & (hatchedBorder | hatchInside)) {
        CRect frame = r;
        if (m_nStyle & hatchedBorder) frame.InflateRect(GetHandleSize(), GetHandleSize());
        dc->DrawFocusRect(frame);
    }
    if (m_nStyle & (resizeInside | resizeOutside))
        for (int h = 0; h < 8; ++h)
            if (const CRect hr = handleRect(h); !hr.IsRectEmpty()) dc->FillSolidRect(hr, RGB(0, 0, 0));
}

void CRectTracker::AdjustRect(int, LPRECT) {}
void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd*) {
    const int hit = HitTest(point);
    if (hit < 0) return FALSE;
    return trackHandle(hit, wnd, point, allowInvert);
}

// Starts from an empty rectangle at the press and drags its bottom right corner. From 30,40 to
// 10,60 the drag leaves right below left, and normalizing gives 10,40,30,60. A drag along one axis
// changes the rectangle but leaves it empty, hence the second test.
BOOL CRectTracker::TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert) {
    m_rect = CRect(point.x, point.y, point.x, point.y);
    const BOOL changed = trackHandle(hitBottomRight, wnd, point, allowInvert);
    m_rect.NormalizeRect();
    return changed && !m_rect.IsRectEmpty();
}

BOOL CRectTracker::trackHandle(int handle, CWnd* wnd, CPoint point, BOOL allowInvert) {
    ws::Driver* driver = ws::driver();
    if (!wnd || !wnd->IsWindow() || !driver) return FALSE;
    // The handle is kept because a message or hook may destroy the window during the loop; `wnd`
    // is not used again after SetCapture.
    const HWND hwnd = wnd->GetSafeHwnd();
    const CRect start = m_rect;
    const Edges edges = edgesOf(handle);
    wnd->SetCapture();
    bool committed = false;
    for (;;) {
        MSG msg;
        // Checked before each message: the window still exists, it still holds the capture, and
        // the driver has more input. Failing any of these cancels the drag.
        if (!CWnd::FromHandle(hwnd) || ws::capture() != hwnd || !driver->nextTrackingMessage(hwnd, msg)) break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
        if (msg.message == WM_RBUTTONDOWN) break;
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) continue;
        const CPoint p(msg.lParam);
        const int dx = p.x - point.x, dy = p.y - point.y;
        // Each step starts from the rectangle at the press, not from the last one, so limits and
        // snapping in earlier steps do not add up.
        CRect r = start;
        if (edges.left) r.left += dx;
        if (edges.top) r.top += dy;
        if (edges.right) r.right += dx;
        if (edges.bottom) r.bottom += dy;
        // A handle moves at most one of two opposite edges, so the moved one is held against the
        // one that stays; the middle moves all four and is left out. With left 10, right 50 and a
        // minimum width of 8, dragging the left edge by 50 gives 60, held at 50 - 8 = 42.
        if (!allowInvert && handle != hitMiddle) {
            // An edge dragged past its opposite stops at the smallest size allowed.
            if (edges.left) r.left = std::min(r.left, r.right - m_sizeMin.cx);
            if (edges.right) r.right = std::max(r.right, r.left + m_sizeMin.cx);
            if (edges.top) r.top = std::min(r.top, r.bottom - m_sizeMin.cy);
            if (edges.bottom) r.bottom = std::max(r.bottom, r.top + m_sizeMin.cy);
        }
        // Runs after the minimum size is applied, so what the override returns is final.
        // OnChangedRect then sees m_rect already updated and gets the old one.
        AdjustRect(handle, &r);
        if (r != m_rect) {
            const CRect old = m_rect;
            m_rect = r;
            OnChangedRect(old);
        }
        // Tested after the rectangle is updated, so the release point itself counts.
        if (msg.message == WM_LBUTTONUP) {
            committed = true;
            break;
        }
    }
    // The capture may have passed to another window meanwhile, and that one must keep it.
    if (ws::capture() == hwnd) ws::releaseCapture();
    if (!committed) {
        m_rect = start;
        return FALSE;
    }
    // A release that ends on the starting rectangle reports FALSE, though nothing was cancelled.
    return m_rect != start;
}
