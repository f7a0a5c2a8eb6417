/*
 * Draws combo box rows with a picture left of the text, in the open list and in the closed field
 * through one shared routine. The bitmap handle travels as the item's data: inserting stores it,
 * and painting reads it back and looks up its pixels. Nothing here copies or deletes a bitmap.
 */
#include "core/dialogs/bitmap_picker_combo.h"

#include <algorithm>

#include "platform/win/controls/paint.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/syscolor.h"

namespace paint = vrk::win::paint;

int CBitmapPickerCombo::AddBitmap(HBITMAP picture, std::u16string_view text) {
    return InsertBitmap(-1, picture, text);
}

int CBitmapPickerCombo::InsertBitmap(int index, HBITMAP picture, std::u16string_view text) {
    const int at = InsertString(index, text);
    // A failed insert gives a negative index, which must not reach SetItemData.
    if (at >= 0) SetItemData(at, std::uintptr_t(picture));
    return at;
}

HBITMAP CBitmapPickerCombo::GetBitmap(int index) const {
    return items_.valid(index) ? HBITMAP(items_.at(index).data) : HBITMAP_NULL;
}

void CBitmapPickerCombo::drawItem(CDC& dc, int index, const CRect& r, bool highlighted) {
    const HBITMAP picture = GetBitmap(index);
    const vrk::win::Raster* raster = vrk::win::bitmapRaster(picture);
    // The picture is cut to the row's height and keeps its width.
    const int width = raster ? raster->width() : 0;
    // A picture 16 wide puts the text 22 pixels in; without a picture the indent is 2.
    paint::itemRow(dc, r, items_.at(index).text, highlighted, false, IsWindowEnabled(), width ? width + 6 : 2);
    if (raster) {
        // One pixel stays free above and below: in a row 16 high, a picture 20 high gets a height
        // of 14 and starts 1 below the row's top.
        const int height = std::min(raster->height(), r.Height() - 2);
        dc.DrawState(CPoint(r.left + 2, r.top + (r.Height() - height) / 2), CSize(width, height), picture,
                     IsWindowEnabled() ? DSS_NORMAL : DSS_DISABLED);
    }
}

void CBitmapPickerCombo::drawListItem(CDC& dc, int index, const CRect& r, bool highlighted) {
    drawItem(dc, index, r, highlighted);
}

void CBitmapPickerCombo::drawFieldContent(CDC& dc, const CRect& r, bool highlighted) {
    // Without a selection there is no item to read, so nothing is drawn.
    if (GetCurSel() >= 0) drawItem(dc, GetCurSel(), r, highlighted);
}
