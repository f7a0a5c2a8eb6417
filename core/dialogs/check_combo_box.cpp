#include "core/dialogs/check_combo_box.h"

#include "platform/win/controls/paint.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/syscolor.h"

namespace paint = vrk::win::paint;

namespace {
constexpr int kBox = 13;  // the check box, as a check list draws it
}

bool CCheckComboBox::SetCheck(int index, bool check) {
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
    NotifyParent(CBN_SELCHANGE);
}

bool CCheckComboBox::listItemPressed(int index, CPoint, UINT) {
    if (!items_.valid(index)) return false;
    toggle(index);
    return true;
}

bool CCheckComboBox::personTick(int state, int index) {
    if (!items_.valid(index) || (state != 0 && state != 1)) return false;
    if (GetCheck(index) != (state == 1)) return personChooseIndex(index) && GetCheck(index) == (state == 1);
    return true;
}

void CCheckComboBox::drawListItem(CDC& dc, int index, const CRect& r, bool highlighted) {
    paint::itemRow(dc, r, items_.at(index).text, highlighted, false, IsWindowEnabled(), kBox + 6);
    CRect box(r.left + 2, r.top + (r.Height() - kBox) / 2, r.left + 2 + kBox, r.top + (r.Height() - kBox) / 2 + kBox);
    dc.DrawFrameControl(&box, DFC_BUTTON,
                        DFCS_BUTTONCHECK | (items_.at(index).check ? DFCS_CHECKED : 0) | (IsWindowEnabled() ? 0 : DFCS_INACTIVE));
}

void CCheckComboBox::drawFieldContent(CDC& dc, const CRect& r, bool highlighted) {
    paint::itemRow(dc, r, FieldText(), highlighted, false, IsWindowEnabled());
}
