/*
 * Paints a label in its own text and background colours: the ground first, then the window text
 * laid out as the static styles ask. The setters store a colour and invalidate.
 */
#include "core/dialogs/color_static.h"

#include "platform/win/controls/paint.h"
#include "platform/win/gdi/dc.h"

namespace paint = vrk::win::paint;

void CColorStatic::SetTextColor(COLORREF color) {
    text_ = color;
    Invalidate();
}

void CColorStatic::SetBkColor(COLORREF color) {
    back_ = color;
    Invalidate();
}

// Reports the erasing as done, since OnPaint covers the whole client area itself.
BOOL CColorStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorStatic::OnPaint(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    if (back_ == CLR_INVALID) paint::background(*this, *dc, WM_CTLCOLORSTATIC, r, GetSysColor(COLOR_BTNFACE));
    else dc->FillSolidRect(r, back_);
    const DWORD align = GetStyle() & SS_TYPEMASK;
    UINT format = align == SS_CENTER ? DT_CENTER : align == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // DT_VCENTER works only with DT_SINGLELINE, so a vertically centred label does not wrap.
    if (GetStyle() & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
    else format |= DT_WORDBREAK;
    if (GetStyle() & SS_NOPREFIX) format |= DT_NOPREFIX;
    dc->SelectObject(paint::fontOf(*this));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(IsWindowEnabled() ? text_ : GetSysColor(COLOR_GRAYTEXT));
    dc->DrawText(GetWindowText(), &r, format);
}
