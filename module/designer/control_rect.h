#pragma once
// One live control of a layout: the child window that a designed control becomes, and the
// rectangle tracker that outlines and resizes it while the designer has it selected.
//
// The window part is the control class itself (a button, an edit field, ...), so that code that
// finds the control by identifier gets the working control: CControlRectOf<CButton> is both a
// CControlRect and a CButton.
#include "module/frame/export.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/edit.h"
#include "platform/win/controls/static.h"
#include "platform/win/tracker.h"
#include "platform/win/wnd.h"

class VRK_UI_EXPORT CControlRect : public CRectTracker {
public:
    static constexpr int kHandleSize = 5;

    ~CControlRect() override = default;
    // All eight handles, however small the control.
    UINT GetHandleMask() const override { return 255; }

    virtual CWnd& window() = 0;
    const CWnd& window() const { return const_cast<CControlRect*>(this)->window(); }
    int id() const { return window().GetDlgCtrlID(); }
    // The tracker takes the window's rectangle again (after the window moved).
    void syncRect() { m_rect = window().GetWindowRectInParent(); }

    // Design mode: the control is part of the selection.
    bool selected = false;

protected:
    CControlRect() {
        m_nStyle = solidLine | resizeOutside;
        m_nHandleSize = kHandleSize;
    }
};

template <class Control>
class CControlRectOf final : public CControlRect, public Control {
public:
    // The window goes with the object, while the control's own handlers still run.
    ~CControlRectOf() override { this->DestroyWindow(); }
    CWnd& window() override { return *this; }
};
