/*
 * Runs push buttons, check boxes, radio buttons and group boxes in one class, with kind() choosing
 * the behaviour. Mouse and space key share one path: a press sets pushed_, and a valid release
 * calls toggleByClick and then sends BN_CLICKED to the parent. check_ holds the mark within the
 * limit of the kind, while pushed_, focused_, mouseDown_ and spaceDown_ follow the input. Painting
 * reads this state, so changes to it invalidate the window. The notification comes last in a
 * handler, because the parent may destroy the button.
 */
#include "platform/win/controls/button.h"

#include <algorithm>

#include "platform/win/gdi/dc.h"
#include "platform/win/window_system.h"

namespace paint = vrk::win::paint;

namespace {

constexpr int kBoxSize = 13;

// The highest mark a kind can hold. The states are ordered 0, 1, 2, so the result serves as a
// clamp limit, and 0 means that the kind has no mark.
int maxCheckFor(UINT kind) {
    switch (kind) {
    case BS_3STATE:
    case BS_AUTO3STATE: return BST_INDETERMINATE;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return BST_CHECKED;
    default: return BST_UNCHECKED;
    }
}

// Both the window class and the C++ type must match, so a BUTTON window wrapped by another CWnd
// type gives null.
CButton* asButton(CWnd* w) {
    if (!w || !vrk::win::sameClassName(w->GetClassName(), u"BUTTON")) return nullptr;
    return dynamic_cast<CButton*>(w);
}

// The siblings of `self` in its WS_GROUP group, in window order: from the nearest sibling at or
// before it that starts a group, up to the next one that does.
std::vector<CWnd*> groupOf(const CWnd& self) {
    std::vector<CWnd*> group;
    CWnd* parent = self.GetParent();
    if (!parent) return group;
    for (HWND h : parent->GetChildren()) {
        CWnd* w = CWnd::FromHandle(h);
        if (!w) continue;
        if (w->GetStyle() & WS_GROUP) {
            // With siblings A, B, C, D where A and C start groups, a search for B stops at C with
            // {A, B}. A search for D clears the list at C and ends with {C, D}.
            if (std::find(group.begin(), group.end(), &self) != group.end()) break;
            group.clear();
        }
        group.push_back(w);
    }
    return group;
}

}  // namespace

BOOL CButton::Create(std::u16string_view caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"BUTTON", caption, style, rect, parent, id);
}

bool CButton::isCheckKind() const {
    UINT k = kind();
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}

bool CButton::isRadioKind() const { return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON; }

bool CButton::isPushKind() const {
    UINT k = kind();
    // Owner-drawn buttons count as push buttons. A check or radio kind with BS_PUSHLIKE looks like
    // one too, but keeps its own marking rules.
    if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_PUSHBOX || k == BS_OWNERDRAW || k == BS_USERBUTTON) return true;
    return (isCheckKind() || isRadioKind()) && (GetStyle() & BS_PUSHLIKE);
}

int CButton::GetCheck() const { return maxCheckFor(kind()) ? check_ : BST_UNCHECKED; }

void CButton::SetCheck(int check) {
    // Out-of-range values are pulled in: 2 on a two-state box is stored as 1, and on a push button
    // as 0. No notification is sent, so the parent can call this from its BN_CLICKED handler.
    int v = std::clamp(check, 0, maxCheckFor(kind()));
    if (v == check_) return;
    check_ = v;
    Invalidate();
}

UINT CButton::GetState() const {
    // The mark fills the low bits and the flags lie above it: checked, pushed and focused together
    // give 1 + 4 + 8 = 13.
    return UINT(GetCheck()) | (pushed_ ? UINT(BST_PUSHED) : 0u) | (focused_ ? UINT(BST_FOCUS) : 0u);
}

void CButton::SetState(BOOL highlight) { setPushed(highlight != FALSE); }

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    // Only the low word, which holds the button styles, is replaced; window styles such as
    // WS_VISIBLE and WS_GROUP in the high word stay.
    ModifyStyle(0xFFFF, style & 0xFFFF);
    // A box that became two-state cannot show the third state.
    if (check_ > maxCheckFor(kind())) check_ = maxCheckFor(kind());
    if (redraw) Invalidate();
}

HICON CButton::SetIcon(HICON icon) { return picture_.set(*this, icon); }
HBITMAP CButton::SetBitmap(HBITMAP bitmap) { return picture_.set(*this, bitmap); }

void CButton::Click() {
    if (!IsWindowEnabled() || kind() == BS_GROUPBOX) return;
    CRect r;
    GetClientRect(&r);
    // The middle of the client area, so that the release tests as inside: a 75 by 23 button is
    // clicked at (37, 11).
    const LPARAM at = MAKELPARAM(WORD(r.Width() / 2), WORD(r.Height() / 2));
    const HWND self = GetSafeHwnd();
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The press moves the focus and so may run handlers that destroy the button; the release is
    // sent only if the handle still names this object.
    if (CWnd::FromHandle(self) == this) SendMessage(WM_LBUTTONUP, 0, at);
}

void CButton::setPushed(bool pushed) {
    // Mouse moves call this repeatedly; the early return limits repainting to real changes.
    if (pushed_ == pushed) return;
    pushed_ = pushed;
    Invalidate();
}

void CButton::notify(WORD code) { NotifyParent(code); }

// Manual kinds fall through to the default and keep their mark, since the parent sets it on
// BN_CLICKED.
void CButton::toggleByClick() {
    switch (kind()) {
    case BS_AUTOCHECKBOX: SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Steps 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: SetCheck((check_ + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        SetCheck(BST_CHECKED);
        // Only automatic radio buttons of the same group are cleared; check boxes and manual radio
        // buttons among them keep their marks.
        for (CWnd* w : groupOf(*this))
            if (CButton* b = asButton(w); b && b != this && b->kind() == BS_AUTORADIOBUTTON) b->SetCheck(BST_UNCHECKED);
        break;
    default: break;
    }
}

CButton* CButton::nextRadioInGroup(bool previous) const {
    auto group = groupOf(*this);
    auto at = std::find(group.begin(), group.end(), static_cast<const CWnd*>(this));
    if (at == group.end()) return nullptr;
    const int n = int(group.size());
    const int i = int(at - group.begin());
    for (int k = 1; k < n; ++k) {
        // Adding n - k steps backwards without a negative remainder: from index 0 of 4, the first
        // step back is (0 + 3) % 4 = 3. Since k stops below n, the button itself is not returned.
        CWnd* w = group[std::size_t((i + (previous ? n - k : k)) % n)];
        CButton* b = asButton(w);
        if (b && b->isRadioKind() && b->IsWindowVisible() && b->IsWindowEnabled()) return b;
    }
    return nullptr;
}

// ---------------------------------------------------------------- messages

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: return GetCheck();
    case BM_SETCHECK: SetCheck(int(wParam)); return 0;
    case BM_GETSTATE: return LRESULT(GetState());
    case BM_SETSTATE: SetState(BOOL(wParam)); return 0;
    case BM_SETSTYLE: SetButtonStyle(UINT(wParam), BOOL(LOWORD(WPARAM(lParam)))); return 0;
    case BM_CLICK: Click(); return 0;
    // Any image type other than IMAGE_ICON is treated as a bitmap.
    case BM_GETIMAGE: return wParam == IMAGE_ICON ? LRESULT(picture_.icon) : LRESULT(picture_.bitmap);
    case BM_SETIMAGE:
        return wParam == IMAGE_ICON ? LRESULT(SetIcon(HICON(lParam))) : LRESULT(SetBitmap(HBITMAP(lParam)));
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Tells the dialog how to treat the button, mainly which push button is the default. Radio kinds
// are tested by kind, so a push-like one still reports as a radio button.
UINT CButton::OnGetDlgCode() {
    if (kind() == BS_GROUPBOX) return DLGC_STATIC;
    if (isRadioKind()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind() == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind() == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

void CButton::OnLButtonDown(UINT, CPoint) {
    if (kind() == BS_GROUPBOX) return;
    SetFocus();
    // Capture keeps the moves and the release coming here after the pointer leaves the button, so
    // a release outside can cancel the click.
    SetCapture();
    mouseDown_ = true;
    setPushed(true);
}

void CButton::OnLButtonDblClk(UINT flags, CPoint point) {
    if (kind() == BS_GROUPBOX) return;
    // This path records no press, so the release that follows does nothing. Other kinds take the
    // second press as an ordinary one, and fast clicking counts both times.
    if (isRadioKind() || (GetStyle() & BS_NOTIFY)) {
        notify(BN_DOUBLECLICKED);
        return;
    }
    OnLButtonDown(flags, point);
}

void CButton::OnMouseMove(UINT, CPoint point) {
    if (!mouseDown_) return;
    CRect r;
    GetClientRect(&r);
    // Dragging out raises the button and dragging back in presses it again, as long as the mouse
    // button is held.
    setPushed(r.PtInRect(point));
}

void CButton::OnLButtonUp(UINT, CPoint point) {
    if (!mouseDown_) return;
    // Cleared before the capture is released, so that OnCaptureChanged does not take this for a
    // lost press.
    mouseDown_ = false;
    CRect r;
    GetClientRect(&r);
    // Worked out before setPushed(false) wipes the pressed state.
    const bool clicked = pushed_ && r.PtInRect(point);
    setPushed(false);
    if (GetCapture() == this) vrk::win::releaseCapture();
    if (!clicked) return;
    toggleByClick();
    notify(BN_CLICKED);  // may end the dialog and destroy this button
}

void CButton::OnCaptureChanged(CWnd*) {
    // Another window took the capture in mid-press: the button comes up and no click is sent.
    if (mouseDown_ && GetCapture() != this) {
        mouseDown_ = false;
        setPushed(false);
    }
}

void CButton::OnKeyDown(UINT key, UINT, UINT) {
    if (kind() == BS_GROUPBOX) return;
    if (key == VK_SPACE) {
        // A held key repeats its key-down message; only the first one presses the button.
        if (!spaceDown_) {
            spaceDown_ = true;
            setPushed(true);
        }
        return;
    }
    // Arrows walk a radio group, choosing as they go (when the dialog leaves them to us).
    if (isRadioKind() && (key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT)) {
        if (CButton* next = nextRadioInGroup(key == VK_UP || key == VK_LEFT)) {
            next->SetFocus();
            // A manual radio button gets no mark from this call, but its parent still hears
            // BN_CLICKED and can set one.
            next->toggleByClick();
            next->notify(BN_CLICKED);
        }
        return;
    }
    Default();
}

void CButton::OnKeyUp(UINT key, UINT, UINT) {
    // A space released here but pressed in another window is not a click.
    if (key != VK_SPACE || !spaceDown_) {
        Default();
        return;
    }
    spaceDown_ = false;
    const bool clicked = pushed_;
    setPushed(false);
    if (!clicked) return;
    toggleByClick();
    notify(BN_CLICKED);
}

void CButton::OnSetFocus(CWnd*) {
    focused_ = true;
    Invalidate();
    if (GetStyle() & BS_NOTIFY) notify(BN_SETFOCUS);
}

void CButton::OnKillFocus(CWnd*) {
    focused_ = false;
    // Leaving with the space key held cancels the press, so a later key-up does not click. A mouse
    // press is left alone, as the capture governs it.
    spaceDown_ = false;
    if (!mouseDown_) setPushed(false);
    Invalidate();
    if (GetStyle() & BS_NOTIFY) notify(BN_KILLFOCUS);
}

// ---------------------------------------------------------------- person

bool CButton::personChoose(std::u16string_view) { return personChooseIndex(0); }

// The index is ignored, as a button has a single target. True means that the click was delivered,
// not that the mark changed.
bool CButton::personChooseIndex(int, bool doubleClick) {
    if (!vrk::win::usableByPerson(*this) || kind() == BS_GROUPBOX) return false;
    CRect r;
    GetClientRect(&r);
    vrk::win::personClickAt(*this, r.CenterPoint(), 0, doubleClick);
    return true;
}

bool CButton::personTick(int state, int) {
    if (!vrk::win::usableByPerson(*this) || state < 0 || state > maxCheckFor(kind())) return false;
    const UINT k = kind();
    const bool automatic = k == BS_AUTOCHECKBOX || k == BS_AUTO3STATE || k == BS_AUTORADIOBUTTON;
    if (!automatic) {
        // The parent sets the state of a manual box on BN_CLICKED; one click is what a person gives.
        if (GetCheck() != state) personChooseIndex(0);
        return GetCheck() == state;
    }
    const HWND self = GetSafeHwnd();
    // Three clicks cover the full cycle of a three-state box: from checked to unchecked takes two,
    // 1 to 2 to 0. A checked radio button cannot be cleared by clicking, so asking for 0 ends in
    // false. The handle is checked on each round because a click may destroy the button.
    for (int i = 0; i < 3 && CWnd::FromHandle(self) == this && GetCheck() != state; ++i) personChooseIndex(0);
    return CWnd::FromHandle(self) == this && GetCheck() == state;
}

// ---------------------------------------------------------------- painting

BOOL CButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CButton::OnPaint(CDC* dc) {
    if (!dc) return;
    CRect r;
    GetClientRect(&r);
    dc->SelectObject(paint::fontOf(*this));
    if (kind() == BS_OWNERDRAW) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = UINT(GetDlgCtrlID());
        item.itemState = (pushed_ ? ODS_SELECTED : 0u) | (focused_ ? ODS_FOCUS : 0u) | (IsWindowEnabled() ? 0u : ODS_DISABLED);
        item.hwndItem = GetSafeHwnd();
        item.hDC = dc;
        item.rcItem = r;
        DrawItem(&item);
        return;
    }
    if (kind() == BS_GROUPBOX) paintGroupBox(*dc, r);
    else if (isPushKind()) paintPush(*dc, r);
    else paintBox(*dc, r);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CWnd* parent = GetParent();
    // The parent draws first, and a non-zero answer means that it did. The item lives on the
    // caller's stack, so it is valid only during this call.
    if (parent && parent->SendMessage(WM_DRAWITEM, WPARAM(item->CtlID), LPARAM(item))) return;
    paintPush(*item->hDC, CRect(item->rcItem));
}

void CButton::paintContent(CDC& dc, CRect r, UINT align) {
    const DWORD style = GetStyle();
    const bool enabled = IsWindowEnabled();
    // A picture button shows its picture only; without one it shows its text.
    if ((style & BS_ICON) && picture_.draw(dc, r, true, true)) return;
    if ((style & BS_BITMAP) && picture_.draw(dc, r, false, true)) return;
    UINT format = align;
    if (style & BS_MULTILINE) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE;
    // BS_VCENTER is the top and bottom bits together, so it also works as the mask; neither bit or
    // both mean centred. DT_VCENTER applies to single lines only, hence the test below.
    const UINT v = style & BS_VCENTER;
    if (!(style & BS_MULTILINE)) format |= v == BS_TOP ? DT_TOP : v == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc.DrawText(GetWindowText(), &r, format);
}

void CButton::paintPush(CDC& dc, const CRect& client) {
    const DWORD style = GetStyle();
    CRect r = client;
    const bool isDefault = kind() == BS_DEFPUSHBUTTON;
    // A push-like box stays down while it is checked, not just while it is held.
    const bool down = pushed_ || check_ == BST_CHECKED;
    dc.FillSolidRect(r, GetSysColor(check_ == BST_INDETERMINATE ? COLOR_3DLIGHT : COLOR_BTNFACE));
    if (check_ == BST_CHECKED && !pushed_) {
        // A box held in shows the classic dotted face.
        const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
        // Odd rows start one pixel later, which makes a checkerboard: with left at 0, even rows
        // use x = 2, 4, 6 and odd rows 3, 5, 7.
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2 + (y & 1); x < r.right - 2; x += 2) dc.SetPixel(x, y, light);
    }
    if (isDefault) {
        CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
        dc.FrameRect(r, &frame);
        // The default button's extra frame takes one pixel on each side, so the rest is laid out
        // inside it.
        r.DeflateRect(1, 1);
    }
    if (style & BS_FLAT) {
        CBrush frame(GetSysColor(down ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW));
        dc.FrameRect(r, &frame);
    } else {
        RECT f = r;
        dc.DrawFrameControl(&f, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0u));
    }
    CRect inner = r;
    inner.DeflateRect(3, 3);
    // The content shifts with the press, while the focus rectangle below is taken from r and stays
    // put.
    if (down) inner.OffsetRect(1, 1);
    UINT h = style & BS_CENTER;
    paintContent(dc, inner, h == BS_LEFT ? DT_LEFT : h == BS_RIGHT ? DT_RIGHT : DT_CENTER);
    if (focused_) {
        CRect f = r;
        f.DeflateRect(3, 3);
        dc.DrawFocusRect(f);
    }
}

void CButton::paintBox(CDC& dc, const CRect& r) {
    const DWORD style = GetStyle();
    paint::background(*this, dc, WM_CTLCOLORSTATIC, r, GetSysColor(COLOR_BTNFACE));
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    const UINT v = style & BS_VCENTER;
    // Centred unless the style says otherwise: in a height of 20 the box starts (20 - 13) / 2 = 3
    // pixels down. At the top or bottom it keeps one pixel clear.
    int top = v == BS_TOP ? r.top + 1 : v == BS_BOTTOM ? r.bottom - kBoxSize - 1 : r.top + (r.Height() - kBoxSize) / 2;
    CRect box(boxRight ? r.right - kBoxSize : r.left, top, 0, 0);
    box.right = box.left + kBoxSize;
    box.bottom = box.top + kBoxSize;
    UINT state = isRadioKind() ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // The third state replaces the check or radio shape chosen above instead of adding to it.
    if (check_ == BST_INDETERMINATE) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    else if (check_ == BST_CHECKED) state |= DFCS_CHECKED;
    if (pushed_) state |= DFCS_PUSHED;
    if (!IsWindowEnabled()) state |= DFCS_INACTIVE;
    if (style & BS_FLAT) state |= DFCS_FLAT;
    RECT b = box;
    dc.DrawFrameControl(&b, DFC_BUTTON, state);
    CRect text = r;
    if (boxRight) text.right = box.left - 4;
    else text.left = box.right + 4;
    UINT h = style & BS_CENTER;
    paintContent(dc, text, h == BS_RIGHT ? DT_RIGHT : h == BS_CENTER ? DT_CENTER : DT_LEFT);
    if (focused_) {
        RECT measured = text;
        // DT_CALCRECT only writes the text's size into the rectangle and draws nothing.
        dc.DrawText(GetWindowText(), &measured, DT_CALCRECT | DT_SINGLELINE);
        CRect f(text.left - 1, text.top + (text.Height() - (measured.bottom - measured.top)) / 2 - 1,
                std::min<LONG>(text.left + (measured.right - measured.left) + 1, text.right),
                0);
        f.bottom = f.top + (measured.bottom - measured.top) + 2;
        if (!GetWindowText().empty()) dc.DrawFocusRect(f);
    }
}

void CButton::paintGroupBox(CDC& dc, const CRect& r) {
    // Only the frame and the caption: the inside belongs to the controls the box frames.
    const std::u16string text = GetWindowText();
    const int lh = paint::lineHeight(*this);
    // The top edge lies half a line down, level with the middle of the caption.
    CRect frame(r.left, r.top + lh / 2, r.right, r.bottom);
    if (text.empty()) {
        RECT f = frame;
        dc.DrawEdge(&f, EDGE_ETCHED, BF_RECT);
        return;
    }
    RECT measured{0, 0, 0, 0};
    dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE);
    // Two pixels are kept on each side of the text: with r.left 0 and a text width of 50, the
    // label runs from 8 to 62 and the text starts at 10. A long caption stops two pixels before
    // the right edge.
    CRect label(r.left + 8, r.top, std::min<LONG>(r.left + 8 + measured.right + 4, r.right - 2), r.top + lh);
    // The frame leaves a gap for its caption, so that no line runs through the text even when
    // the parent asks for a see-through background.
    const RECT outsideLabel[] = {{r.left, r.top, label.left, r.bottom},
                                 {label.right, r.top, r.right, r.bottom},
                                 {label.left, label.bottom, label.right, r.bottom}};
    for (const RECT& part : outsideLabel) {
        // Clip regions only shrink, so without the save and restore the second part would be cut
        // against the first and vanish.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(part);
        RECT f = frame;
        dc.DrawEdge(&f, EDGE_ETCHED, BF_RECT);
        dc.RestoreDC(saved);
    }
    paint::background(*this, dc, WM_CTLCOLORSTATIC, label, GetSysColor(COLOR_BTNFACE));
    label.left += 2;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc.DrawText(text, &label, DT_LEFT | DT_TOP | DT_SINGLELINE);
}
