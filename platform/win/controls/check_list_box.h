#pragma once
// A list box with a check box in front of every item. A click in the box, or Space on the
// caret item, ticks it by the check style and tells the parent CLBN_CHKCHANGE; code's
// SetCheck tells nothing.
#include "platform/win/controls/list_box.h"

class CCheckListBox : public CListBox {
public:
    // BS_CHECKBOX, BS_AUTOCHECKBOX (two states) or BS_3STATE, BS_AUTO3STATE (three).
    void SetCheckStyle(UINT style) { checkStyle_ = style & BS_TYPEMASK; }
    UINT GetCheckStyle() const { return checkStyle_; }
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    void Enable(int index, BOOL enabled = TRUE);
    BOOL IsEnabled(int index) const;
    // The box of an item, in client coordinates.
    CRect checkBoxRect(int index) const;

    bool personTick(int state, int index = -1) override;

protected:
    void drawItem(CDC& dc, int index, const CRect& r) override;
    bool itemPressed(int index, CPoint point, UINT flags) override;
    bool spacePressed(int index) override;
    int minimumItemHeight() const override;

private:
    bool threeState() const { return checkStyle_ == BS_3STATE || checkStyle_ == BS_AUTO3STATE; }
    void toggle(int index);

    UINT checkStyle_ = BS_AUTOCHECKBOX;
};
