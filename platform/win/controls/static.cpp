/*
 * Shows a label, a picture or a plain shape, as the type bits of the window style decide at each
 * paint. Shapes are drawn and done with at once; text and pictures first get their background from
 * the parent. Messages and direct calls set the same stored picture, so both ways can be mixed.
 */
#include "platform/win/controls/static.h"

#include "platform/win/gdi/dc.h"

namespace paint = vrk::win::paint;

BOOL CStatic::Create(std::u16string_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"STATIC", text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) { return picture_.set(*this, icon); }
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) { return picture_.set(*this, bitmap); }

// The icon messages carry the handle in `wParam`, the image messages in `lParam` with the kind in
// `wParam`. Any kind other than IMAGE_ICON is taken as a bitmap. Setting returns the handle shown
// before, which stays the caller's to destroy.
LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case STM_SETICON: return LRESULT(SetIcon(HICON(wParam)));
    case STM_GETICON: return LRESULT(picture_.icon);
    case STM_SETIMAGE: return wParam == IMAGE_ICON ? LRESULT(SetIcon(HICON(lParam))) : LRESULT(SetBitmap(HBITMAP(lParam)));
    case STM_GETIMAGE: return wParam == IMAGE_ICON ? LRESULT(picture_.icon) : LRESULT(picture_.bitmap);
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// The style is tested here as well, since a message sent straight to the label arrives without any
// hit test.
void CStatic::OnLButtonDown(UINT, CPoint) {
    if (GetStyle() & SS_NOTIFY) NotifyParent(STN_CLICKED);
}

void CStatic::OnLButtonDblClk(UINT, CPoint) {
    if (GetStyle() & SS_NOTIFY) NotifyParent(STN_DBLCLK);
}

// TRUE reports the erasing as done. `OnPaint` covers the area itself, or leaves it as it is when
// the parent answers with a hollow brush.
BOOL CStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CStatic::OnPaint(CDC* dc) {
    if (!dc) return;
    CRect r;
    GetClientRect(&r);
    const DWORD style = GetStyle();
    // The type is a number within the masked bits, not a set of flags, so it is compared as a
    // whole. SS_SUNKEN or SS_CENTERIMAGE may come on top of it.
    const DWORD type = style & SS_TYPEMASK;
    switch (type) {
    case SS_BLACKRECT: dc->FillSolidRect(r, GetSysColor(COLOR_3DDKSHADOW)); return;
    case SS_GRAYRECT: dc->FillSolidRect(r, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: dc->FillSolidRect(r, GetSysColor(COLOR_3DHIGHLIGHT)); return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        int index = type == SS_BLACKFRAME ? COLOR_3DDKSHADOW : type == SS_GRAYFRAME ? COLOR_BTNSHADOW : COLOR_3DHIGHLIGHT;
        CBrush b(GetSysColor(index));
        dc->FrameRect(r, &b);
        return;
    }
    case SS_ETCHEDHORZ: {
        // An etched line is two pixels thick, so the rectangle is cut to that and only its top
        // edge drawn.
        RECT e{r.left, r.top, r.right, r.top + 2};
        dc->DrawEdge(&e, EDGE_ETCHED, BF_TOP);
        return;
    }
    case SS_ETCHEDVERT: {
        RECT e{r.left, r.top, r.left + 2, r.bottom};
        dc->DrawEdge(&e, EDGE_ETCHED, BF_LEFT);
        return;
    }
    case SS_ETCHEDFRAME: {
        RECT e = r;
        dc->DrawEdge(&e, EDGE_ETCHED, BF_RECT);
        return;
    }
    default: break;
    }
    // This has to come before the edge, picture and text, because it may fill the whole area. It
    // also sets the text colour the label will use.
    paint::background(*this, *dc, WM_CTLCOLORSTATIC, r, GetSysColor(COLOR_BTNFACE));
    if (style & SS_SUNKEN) {
        RECT e = r;
        dc->DrawEdge(&e, BDR_SUNKENOUTER, BF_RECT);
    }
    if (type == SS_ICON || type == SS_BITMAP) {
        picture_.draw(*dc, r, type == SS_ICON, (style & SS_CENTERIMAGE) != 0);
        return;
    }
    dc->SelectObject(paint::fontOf(*this));
    dc->SetBkMode(TRANSPARENT);
    // Grey is set after the parent had its say, or the parent's colour would replace it.
    if (!IsWindowEnabled()) dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    // Without SS_NOPREFIX an ampersand in the text underlines the character after it.
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    switch (type) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT | DT_SINGLELINE; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    // DT_VCENTER works only on a single line, so centring a label vertically gives up its word
    // wrap.
    if (style & SS_CENTERIMAGE) format = (format & ~UINT(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    dc->DrawText(GetWindowText(), &r, format);
}
