/*
 * Tells a click on an item's box from one on its text by its x position. Calls that act for the
 * person go through clickItem, which opens the list when needed and then clicks at a real point,
 * so that they take the same path as the mouse.
 */
#include "module/library/check_select_combo.h"

#include "platform/win/controls/paint.h"
#include "platform/win/controls/person.h"

namespace {
constexpr int kBoxRight = 17;  // the box and its margin, as the check combo draws it
}

bool CCheckSelectCombo::listItemPressed(int index, CPoint point, UINT) {
    // With the item's left edge at 0, x = 16 toggles the tick and x = 17 already counts as the
    // text.
    if (!items_.valid(index) || point.x >= listItemRect(index).left + kBoxRight) return false;
    SetCheck(index, !GetCheck(index));
    return true;
}

void CCheckSelectCombo::drawFieldContent(CDC& dc, const CRect& r, bool highlighted) {
    const int sel = GetCurSel();
    if (sel >= 0) vrk::win::paint::itemRow(dc, r, items_.at(sel).text, highlighted, false, IsWindowEnabled());
}

bool CCheckSelectCombo::clickItem(int index, bool onBox) {
    if (!vrk::win::usableByPerson(*this) || !items_.valid(index)) return false;
    // Kept because a click can run handlers that destroy the combo: looking up the handle tells
    // whether this object still exists before its members are used again.
    const HWND self = GetSafeHwnd();
    if (listRect().IsRectEmpty()) {
        vrk::win::personClickAt(*this, fieldRect().CenterPoint());
        if (CWnd::FromHandle(self) != this || listRect().IsRectEmpty()) return false;
    }
    const CRect r = listItemRect(index);
    if (!listRect().PtInRect(r.CenterPoint())) return CComboBox::personChooseIndex(index);
    vrk::win::personClickAt(*this, CPoint(onBox ? r.left + 4 : r.left + kBoxRight + 8, r.CenterPoint().y));
    if (onBox && CWnd::FromHandle(self) == this && !listRect().IsRectEmpty())
        vrk::win::personClickAt(*this, fieldRect().CenterPoint());  // closes the list again
    return CWnd::FromHandle(self) == this;
}

bool CCheckSelectCombo::personChooseIndex(int index, bool) { return clickItem(index, false); }

bool CCheckSelectCombo::personTick(int state, int index) {
    if (!items_.valid(index) || (state != 0 && state != 1)) return false;
    // A box already in the wanted state is left alone, since a click would toggle it away.
    return GetCheck(index) == (state == 1) || clickItem(index, true);
}
