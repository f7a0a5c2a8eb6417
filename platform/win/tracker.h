#pragma once
// CRectTracker: a rectangle with eight resize handles that a person moves and resizes with the
// mouse. Track and TrackRubberBand run a loop inside the mouse press that follows the mouse
// (given by the driver) until the button comes up; Escape or a lost capture cancels.
#include "platform/win/geometry.h"
#include "platform/win/types.h"

class CDC;
class CWnd;

class CRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Handles are numbered like the bits of GetHandleMask.
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker() = default;
    CRectTracker(LPCRECT rect, UINT style) : m_rect(*rect), m_nStyle(style) {}
    virtual ~CRectTracker() = default;

    CRect m_rect;
    UINT m_nStyle = 0;
    CSize m_sizeMin{0, 0};
    int m_nHandleSize = 6;

    // The handle under the point (client coordinates of the window tracked in), hitMiddle inside
    // the rectangle, hitNothing elsewhere.
    int HitTest(CPoint point) const;
    // The hit for a rectangle that may be inverted, as it would be on the normalized one.
    int NormalizeHit(int handle) const;
    // The rectangle with the handles that lie outside it.
    void GetTrueRect(LPRECT rect) const;
    // Sets the resize or move cursor when the mouse is over a handle or the middle; FALSE when
    // the point is elsewhere (the window then sets its own cursor).
    BOOL SetCursor(CWnd* wnd, UINT hitTest) const;
    void Draw(CDC* dc) const;

    // Follows the mouse from a press at `point`: the middle moves the rectangle, a handle moves
    // its edges. TRUE when the rectangle changed and the button was released; FALSE (and the
    // rectangle as it was) when nothing was hit, on Escape or without more input.
    BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // A new rectangle from `point` to where the button is released; TRUE when it is not empty.
    BOOL TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);

    // Bit n set: handle n shows and can be hit. Corners always; the side handles when the
    // side has room for them.
    virtual UINT GetHandleMask() const;
    virtual int GetHandleSize(LPCRECT rect = nullptr) const;
    // Called with each new rectangle during a drag; may change it (snap to a grid).
    virtual void AdjustRect(int handle, LPRECT rect);
    virtual void OnChangedRect(const CRect& oldRect);

protected:
    // Handle `handle` of the rectangle, or an empty rectangle when it does not show.
    CRect handleRect(int handle) const;
    BOOL trackHandle(int handle, CWnd* wnd, CPoint point, BOOL allowInvert);
};
