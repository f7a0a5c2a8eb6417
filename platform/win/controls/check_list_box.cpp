/*
 * Keeps a check state and an enabled flag on each list box item, draws the box in front of the
 * text and ticks it by mouse or Space. Both inputs end in toggle(), which alone notifies the
 * parent; SetCheck and Enable only store and repaint. checkBoxRect is shared by drawing, hit
 * testing and personTick, so the three agree on where the box is.
 */
#include "platform/win/controls/check_list_box.h"

#include <algorithm>

#include "platform/win/controls/paint.h"

namespace {
constexpr int kBox = 13;
}

void CCheckListBox::SetCheck(int index, int check) {
    if (!items_.valid(index)) return;
    // Out-of-range states are pulled in: 2 becomes 1 in a two-state list.
    items_.at(index).check = std::clamp(check, 0, threeState() ? 2 : 1);
    Invalidate();
}

int CCheckListBox::GetCheck(int index) const { return items_.valid(index) ? items_.at(index).check : -1; }

void CCheckListBox::Enable(int index, BOOL enabled) {
    if (!items_.valid(index)) return;
    items_.at(index).enabled = enabled != FALSE;
    Invalidate();
}

BOOL CCheckListBox::IsEnabled(int index) const { return items_.valid(index) && items_.at(index).enabled; }

int CCheckListBox::minimumItemHeight() const { return std::max(CListBox::minimumItemHeight(), kBox + 2); }

CRect CCheckListBox::checkBoxRect(int index) const {
    const CRect r = rows_.itemRect(index, GetCount());
    // Centres the box in the row: a row 20 high puts it 3 pixels down.
    const int top = r.top + (r.Height() - kBox) / 2;
    return CRect(r.left + 1, top, r.left + 1 + kBox, top + kBox);
}

void CCheckListBox::toggle(int index) {
    if (!items_.valid(index) || !items_.at(index).enabled || !IsWindowEnabled()) return;
    int& c = items_.at(index).check;
    // Three states go 0, 1, 2, 0. With two, a 2 left from an earlier check style goes to 0.
    c = threeState() ? (c + 1) % 3 : (c ? 0 : 1);
    Invalidate();
    NotifyParent(CLBN_CHKCHANGE);
}

bool CCheckListBox::itemPressed(int index, CPoint point, UINT) {
    CRect box = checkBoxRect(index);
    // One pixel around the box counts as a hit. A disabled item's box still takes the press,
    // though toggle() then changes nothing.
    box.InflateRect(1, 1);
    if (!box.PtInRect(point)) return false;
    toggle(index);
    return true;
}

bool CCheckListBox::spacePressed(int index) {
    if (multipleSelection()) return false;
    toggle(index);
    return true;
}

bool CCheckListBox::personTick(int state, int index) {
    if (!vrk::win::usableByPerson(*this) || !items_.valid(index) || !items_.at(index).enabled) return false;
    if (state < 0 || state > (threeState() ? 2 : 1)) return false;
    rows_.ensureVisible(index, GetCount());
    const HWND self = GetSafeHwnd();
    // Two clicks reach any state of the three-state cycle. The handle is tested before each look
    // at the item, since the parent's handler may destroy the list.
    for (int i = 0; i < 3 && CWnd::FromHandle(self) == this && GetCheck(index) != state; ++i)
        vrk::win::personClickAt(*this, checkBoxRect(index).CenterPoint());
    return CWnd::FromHandle(self) == this && GetCheck(index) == state;
}

void CCheckListBox::drawItem(CDC& dc, int index, const CRect& r) {
    const auto& item = items_.at(index);
    RECT box = checkBoxRect(index);
    UINT state = DFCS_BUTTONCHECK;
    // Replaces the plain check box flag instead of adding to it.
    if (item.check == 2) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    else if (item.check == 1) state |= DFCS_CHECKED;
    if (!item.enabled || !IsWindowEnabled()) state |= DFCS_INACTIVE;
    dc.DrawFrameControl(&box, DFC_BUTTON, state | DFCS_FLAT);
    CRect text = r;
    text.left = box.right + 3;
    vrk::win::paint::itemRow(dc, text, item.text, GetSel(index) > 0, false, IsWindowEnabled() && item.enabled);
    if (GetFocus() == this && index == GetCaretIndex()) dc.DrawFocusRect(text);
}
