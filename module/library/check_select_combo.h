#pragma once
// A drop-down list of items with a check box each, in which a click on an item's text chooses
// the item and a click on its box only ticks or clears the box (the parent is not told: the
// ticks show a state that the dialog owns and sets again).
#include "core/dialogs/check_combo_box.h"

class CCheckSelectCombo : public CCheckComboBox {
public:
    // The person clicks the item's text.
    bool personChooseIndex(int index, bool doubleClick = false) override;
    // The person clicks the item's box.
    bool personTick(int state, int index = -1) override;

protected:
    bool listItemPressed(int index, CPoint point, UINT flags) override;
    void drawFieldContent(CDC& dc, const CRect& r, bool highlighted) override;

private:
    bool clickItem(int index, bool onBox);
};
