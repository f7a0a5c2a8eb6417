// The grid access operations that the document settings and files need beyond the wrapper's
// own: each is one control call on the grid's window.
#include "module/spreadsheet/vrk_spread.h"

#include "module/spreadsheet/dlg_formula.h"
#include "module/spreadsheet/ss_files.h"

bool Vrk_Spread::loadSettings(const Vrk_String& name) { return isAttached() && loadGridSettings(this, name); }

bool Vrk_Spread::loadFromFile(const Vrk_String& path) {
    const bool loaded = isAttached() && SSLoadFromFile(h(), path.view());
    registerLookup(this);  // a loaded file brings no registrations of its own
    return loaded;
}

bool Vrk_Spread::saveToFile(const Vrk_String& path) {
    return isAttached() && SSSaveToFile(h(), path.view(), false);
}

bool Vrk_Spread::getCellTag(int col, int row, Vrk_String& tag) const { return getCellText(col, row, kTag, tag); }

bool Vrk_Spread::setCellTag(int col, int row, const Vrk_String& tag) {
    return isCell(col, row) && SetCellTag(col, row, tag);
}

bool Vrk_Spread::setBoolProperty(int property, bool on) { return isAttached() && SetBool(property, on); }

// The plain counts, without the copies of the last row or column that setRowCount makes.
bool Vrk_Spread::setMaxCols(int count) { return isAttached() && SetMaxCols(count); }
bool Vrk_Spread::setMaxRows(int count) { return isAttached() && SetMaxRows(count); }

// This control has no equivalent of the pair setting: nothing to switch, so the request fails
// and changes nothing.
bool Vrk_Spread::setControlPair(int, int) { return false; }

bool Vrk_Spread::setEditType(int col1, int row1, int col2, int row2, int style, int maxLength) {
    SS_CELLTYPE type;
    return setCellTypeOn(col1, row1, col2, row2, SSSetTypeEdit(h(), &type, style, maxLength));
}

bool Vrk_Spread::setTextTipMode(int mode, int delay) {
    LOGFONT font;
    COLORREF back = 0, fore = 0;
    return isAttached() && GetTextTip(nullptr, nullptr, &font, &back, &fore) && SetTextTip(mode, delay, &font, back, fore);
}

bool Vrk_Spread::setCellNoteIndicator(int indicator) { return isAttached() && SetCellNoteIndicator(indicator); }
