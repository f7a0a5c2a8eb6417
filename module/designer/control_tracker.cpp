/*
 * Turns a left press on the designer into a change of selection, a move, a resize or a rubber
 * band. onLButtonDown asks hitControl what lies under the point and passes any drag on to a
 * helper. all_ is kept front first for hit testing, selected_ in the order of selection, and
 * neither list owns its controls. Rectangles are taken from the windows again before use, since
 * the windows hold the real positions.
 */
#include "module/designer/control_tracker.h"

#include <algorithm>

#include "platform/win/messages.h"
#include "platform/win/wnd.h"

namespace {

// `value` must not refer to an element of `list`, because remove shifts elements while it still
// compares; the callers pass their own copy of the pointer.
template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

CControlTracker::CControlTracker(CWnd* dialog) : dialog_(dialog) {
    m_nStyle = solidLine | resizeOutside;
    m_nHandleSize = CControlRect::kHandleSize;
}

void CControlTracker::addControl(CControlRect* control) {
    control->selected = false;
    all_.insert(all_.begin(), control);
}

void CControlTracker::removeControl(CControlRect* control) {
    eraseValue(all_, control);
    eraseValue(selected_, control);
}

void CControlTracker::clearSelection() {
    for (CControlRect* control : selected_)
        control->selected = false;
    selected_.clear();
}

// The flag alone is not enough to return early: a control that is flagged but not in selected_
// still has to be added.
void CControlTracker::select(CControlRect* control) {
    if (control->selected && std::find(selected_.begin(), selected_.end(), control) != selected_.end())
        return;
    control->selected = true;
    selected_.push_back(control);
}

void CControlTracker::deselect(CControlRect* control) {
    control->selected = false;
    eraseValue(selected_, control);
}

void CControlTracker::onPaint(CDC* dc) {
    for (CControlRect* control : selected_)
        control->Draw(dc);
}

CControlRect* CControlTracker::hitControl(CPoint point, int& hit) const {
    for (CControlRect* control : all_) {
        control->syncRect();
        hit = control->HitTest(point);
        if (hit != hitNothing)
            return control;
    }
    // With no controls the loop never writes `hit`, so it is set here.
    hit = hitNothing;
    return nullptr;
}

void CControlTracker::onLButtonDown(UINT flags, CPoint point) {
    int hit = hitNothing;
    CControlRect* control = hitControl(point, hit);
    if (control) {
        if (flags & MK_CONTROL) {
            if (control->selected)
                deselect(control);
            else
                select(control);
        } else if (flags & MK_SHIFT) {
            select(control);
        } else {
            // A press on a control that is already selected keeps the others selected, so that a
            // group can be dragged by one of its members.
            if (!control->selected)
                clearSelection();
            select(control);
            if (hit == hitMiddle)
                moveSelection(point);
            else
                resizeOne(control, point);
        }
        repaint();
        return;
    }
    if (flags & (MK_CONTROL | MK_SHIFT))
        return;
    clearSelection();
    selectInBand(point);
    repaint();
}

void CControlTracker::moveSelection(CPoint point) {
    CRect bounds;
    for (CControlRect* control : selected_) {
        control->syncRect();
        if (control == selected_.front())
            bounds = control->m_rect;
        else
            bounds.UnionRect(bounds, control->m_rect);
    }
    m_rect = bounds;
    // The press lies on the hit control, inside the bounds: always a move, never a resize of
    // the bounds at one of their handles.
    if (!trackHandle(hitMiddle, dialog_, point, FALSE))
        return;
    // All controls shift by the same amount, which keeps their spacing: bounds dragged from left
    // 10 to 25 give dx 15, and a control at 40 goes to 55.
    const int dx = m_rect.left - bounds.left, dy = m_rect.top - bounds.top;
    if (dx == 0 && dy == 0)
        return;
    for (CControlRect* control : selected_) {
        CRect r = control->m_rect;
        r.OffsetRect(dx, dy);
        control->window().MoveWindow(&r);
        control->syncRect();
    }
    notifyMoved();
}

void CControlTracker::resizeOne(CControlRect* control, CPoint point) {
    if (!control->Track(dialog_, point, FALSE, dialog_))
        return;
    CRect r = control->m_rect;
    r.NormalizeRect();
    control->window().MoveWindow(&r);
    control->syncRect();
    notifyMoved();
}

void CControlTracker::selectInBand(CPoint point) {
    if (!TrackRubberBand(dialog_, point, TRUE))
        return;
    // The band may be drawn in any direction. From (50,50) to (10,20) its left is 50 and its right
    // 10, and the test below needs them in order.
    CRect band = m_rect;
    band.NormalizeRect();
    // Hit order is front first; the selection goes in the layout's order, back to front.
    for (auto it = all_.rbegin(); it != all_.rend(); ++it) {
        CControlRect* control = *it;
        control->syncRect();
        const CRect& r = control->m_rect;
        // Touching edges count as inside, but a control that sticks out on one side is left out.
        if (r.left >= band.left && r.top >= band.top && r.right <= band.right && r.bottom <= band.bottom)
            select(control);
    }
}

bool CControlTracker::onSetCursor(CWnd* wnd, UINT hitTest, UINT) {
    for (CControlRect* control : all_)
        if (control->SetCursor(wnd, hitTest))
            return true;
    return false;
}

void CControlTracker::repaint() const {
    if (dialog_ && dialog_->IsWindow())
        dialog_->Invalidate();
}

void CControlTracker::notifyMoved() const {
    if (moved_)
        moved_();
}
