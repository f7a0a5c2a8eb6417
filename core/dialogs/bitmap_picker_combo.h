#pragma once
// CBitmapPickerCombo: a drop-down list whose items each show a picture before their text (line
// types, section shapes). The picture is the item's data, so the caller keeps the bitmaps alive.
#include "platform/win/controls/combo_box.h"

class CBitmapPickerCombo : public CComboBox {
public:
    // Adds or inserts an item with its picture; the index, or CB_ERR.
    int AddBitmap(HBITMAP picture, std::u16string_view text = u"");
    int InsertBitmap(int index, HBITMAP picture, std::u16string_view text = u"");
    HBITMAP GetBitmap(int index) const;

protected:
    void drawListItem(CDC& dc, int index, const CRect& r, bool highlighted) override;
    void drawFieldContent(CDC& dc, const CRect& r, bool highlighted) override;

private:
    void drawItem(CDC& dc, int index, const CRect& r, bool highlighted);
};
