#pragma once
// What a layout in design mode asks of the designer's selection tracker. The designer window
// provides the tracker and hands it to its layout document; macro pages have none.
#include "module/designer/control_rect.h"
#include "platform/win/geometry.h"
#include "platform/win/types.h"

class CDC;
class CWnd;

class Vrk_SelectionTracker {
public:
    virtual ~Vrk_SelectionTracker() = default;
    // A control that was just drawn; the newest lies in front.
    virtual void addControl(CControlRect* control) = 0;
    // Forgets the control in both the list of all and the selection.
    virtual void removeControl(CControlRect* control) = 0;
    virtual void clearSelection() = 0;
    // Adds the control to the selection, whose list the control's `selected` flag mirrors.
    virtual void select(CControlRect* control) { control->selected = true; }
    // The dialog's messages, forwarded by the layout document.
    virtual void onPaint(CDC* dc) = 0;
    virtual void onLButtonDown(UINT flags, CPoint point) = 0;
    // True when the tracker set the cursor.
    virtual bool onSetCursor(CWnd* wnd, UINT hitTest, UINT message) = 0;
};
