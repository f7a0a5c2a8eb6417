/*
 * Keeps a tick with each item of the combo box and derives the field text and the list of ticked
 * texts from those ticks, in item order. A click in the open list arrives in listItemPressed and
 * ends in toggle, which tells the parent; SetCheck changes ticks silently. The driver's clickItem
 * sends clicks at computed points, so they take the same path as a person's.
 */
#include "core/dialogs/check_combo_box.h"

#include "platform/win/controls/paint.h"
#include "platform/win/controls/person.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/syscolor.h"

namespace paint = vrk::win::paint;

namespace {
constexpr int kBox = 13;  // the check box, as a check list draws it
}

bool CCheckComboBox::SetCheck(int index, bool check) {
    // The whole list succeeds even when it is empty, while a single index must exist.
    if (index == -1) {
        for (int i = 0; i < items_.count(); ++i) items_.at(i).check = check ? 1 : 0;
    } else if (items_.valid(index)) {
        items_.at(index).check = check ? 1 : 0;
    } else {
        return false;
    }
    Invalidate();
    return true;
}

bool CCheckComboBox::GetCheck(int index) const { return items_.valid(index) && items_.at(index).check != 0; }

Vrk_StringArray CCheckComboBox::GetCheckedTexts() const {
    Vrk_StringArray texts;
    for (int i = 0; i < items_.count(); ++i)
        if (items_.at(i).check) texts.append(Vrk_String(items_.at(i).text));
    return texts;
}

std::u16string CCheckComboBox::FieldText() const {
    std::u16string text;
    for (int i = 0; i < items_.count(); ++i)
        if (items_.at(i).check) {
            if (!text.empty()) text += u", ";
            text += items_.at(i).text;
        }
    return text;
}

void CCheckComboBox::toggle(int index) {
    items_.at(index).check = items_.at(index).check ? 0 : 1;
    Invalidate();
    // Sent last, so a parent that reads the ticks in its handler sees the new state.
    NotifyParent(CBN_SELCHANGE);
}

bool CCheckComboBox::listItemPressed(int index, CPoint point, UINT) {
    if (!items_.valid(index)) return false;
    // The box zone ends 17 pixels from the row's left. In a selectable list a click beyond it is
    // declined here and so selects the item instead of ticking it.
    if (selectable_ && point.x > listItemRect(index).left + kBox + 4) return false;
    toggle(index);
    return true;
}

bool CCheckComboBox::personTick(int state, int index) {
    if (!items_.valid(index) || (state != 0 && state != 1)) return false;
    // An item already in the wanted state needs no click; one would flip it.
    if (GetCheck(index) == (state == 1)) return true;
    // A click can run handlers that destroy this window, so the handle is kept and looked up again
    // before any member is read.
    const HWND self = GetSafeHwnd();
    const bool clicked = selectable_ ? clickItem(index, true) : personChooseIndex(index);
    return clicked && CWnd::FromHandle(self) == this && GetCheck(index) == (state == 1);
}

bool CCheckComboBox::personChooseIndex(int index, bool doubleClick) {
    if (!selectable_) return CComboBox::personChooseIndex(index, doubleClick);
    return clickItem(index, false);
}

bool CCheckComboBox::clickItem(int index, bool onBox) {
    if (!vrk::win::usableByPerson(*this) || !items_.valid(index)) return false;
    const HWND self = GetSafeHwnd();
    // An empty rectangle means the list is closed. A click on the field opens it; if it stays
    // closed there is no row to click.
    if (listRect().IsRectEmpty()) {
        vrk::win::personClickAt(*this, fieldRect().CenterPoint());
        if (CWnd::FromHandle(self) != this || listRect().IsRectEmpty()) return false;
    }
    const CRect r = listItemRect(index);
    // Must agree with the limit in listItemPressed: 4 pixels in hits the box zone, and 13 + 10 =
    // 23 lies beyond its end at 17.
    vrk::win::personClickAt(*this, CPoint(onBox ? r.left + 4 : r.left + kBox + 10, r.CenterPoint().y));
    return CWnd::FromHandle(self) == this;
}

void CCheckComboBox::drawListItem(CDC& dc, int index, const CRect& r, bool highlighted) {
    paint::itemRow(dc, r, items_.at(index).text, highlighted, false, IsWindowEnabled(), kBox + 6);
    CRect box(r.left + 2, r.top + (r.Height() - kBox) / 2, r.left + 2 + kBox, r.top + (r.Height() - kBox) / 2 + kBox);
    dc.DrawFrameControl(&box, DFC_BUTTON,
                        DFCS_BUTTONCHECK | (items_.at(index).check ? DFCS_CHECKED : 0) | (IsWindowEnabled() ? 0 : DFCS_INACTIVE));
}

void CCheckComboBox::drawFieldContent(CDC& dc, const CRect& r, bool highlighted) {
    // A selectable list shows its selected item, as any drop-down list.
    if (selectable_) {
        CComboBox::drawFieldContent(dc, r, highlighted);
        return;
    }
    paint::itemRow(dc, r, FieldText(), highlighted, false, IsWindowEnabled());
}
