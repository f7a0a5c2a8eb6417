#pragma once
// CCheckComboBox: a drop-down list whose items each have a check box; a click on an item in the
// open list ticks or clears it (the list stays open) and tells the parent CBN_SELCHANGE; the
// field shows the ticked texts joined by ", ".
#include "core/strings/vrk_array.h"
#include "platform/win/controls/combo_box.h"

class CCheckComboBox : public CComboBox {
public:
    // Ticks or clears item `index`, or every item for -1, as code: the parent is not told.
    // False for an index outside the list.
    bool SetCheck(int index, bool check);
    bool GetCheck(int index) const;
    Vrk_StringArray GetCheckedTexts() const;
    // What the field shows.
    std::u16string FieldText() const;

    void SetSelectable(bool selectable = true) { selectable_ = selectable; }

    // The driver's tick of entry `index`: the person's click on it (on its box when selectable)
    // in the open list.
    bool personTick(int state, int index = -1) override;
    bool personChooseIndex(int index, bool doubleClick = false) override;

protected:
    bool listItemPressed(int index, CPoint point, UINT flags) override;
    void drawListItem(CDC& dc, int index, const CRect& r, bool highlighted) override;
    void drawFieldContent(CDC& dc, const CRect& r, bool highlighted) override;

private:
    // A person toggles `index`.
    void toggle(int index);
    // A person's click on item `index` of the list, opened first if need be.
    bool clickItem(int index, bool onBox);

    bool selectable_ = false;
};
