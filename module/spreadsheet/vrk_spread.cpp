/*
 * Puts a spreadsheet control in the place of a dialog's placeholder item and gives the dialog
 * operations on whole rows, columns and blocks. attachToItem has to succeed first, as the
 * operations check for an attached grid. Typed column data is turned into text and passes through
 * writeLine and readLine, which reach the cells one by one. Growing or inserting lines also sets
 * their fonts, bold for the headers in row and column 0 and normal for the body, which starts at
 * 1. Bitmaps made for check boxes and pictures belong to the grid object and are freed after its
 * window.
 */
#include "module/spreadsheet/vrk_spread.h"

#include <algorithm>

#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/frame/module_entry.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_formula.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/gdi/syscolor.h"

namespace {

constexpr COLORREF kKeep = vrk::spread::kColorKeep;
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The control's own style numbers for the cell types the dialogs use.
constexpr long kTextStyle = 0x110000, kTextBlockStyle = 0x400000;
constexpr int kTextMax = 200, kTextBlockMax = 100;
constexpr long kNumberStyle = 0x10100000, kNumberAltStyle = 0x10400000;
constexpr double kNumberLimit = 99999999999999.0;
constexpr long kCheckBoxStyle = 0x300;
constexpr long kListColumnStyle = 0x100000, kListEditable = 2;
constexpr long kPictureFileStyle = 36, kBitmapPictureStyle = 0x210024, kIconPictureStyle = 0x211004;
// Frames drawn with check boxes and beside picture rows.
constexpr int kCheckFrameType = 2, kPictureFrameType = 18, kFrameStyle = 6;
constexpr long kHeaderStaticStyle = 140;
constexpr int kStaticType = int(vrk::spread::TypeCode::Static);

// The combo box type takes its list as one text with tabs between the items, so an item must not
// contain a tab itself.
Vrk_String joinedByTabs(const Vrk_StringArray& items) {
    Vrk_String joined;
    for (int i = 0; i < items.length(); ++i) {
        if (i > 0) joined += u'\t';
        joined += items[i];
    }
    return joined;
}

Vrk_String boolText(bool on) { return on ? u"1" : u"0"; }

template <class T, class F>
std::vector<Vrk_String> texts(const AcArray<T>& values, F&& toText) {
    std::vector<Vrk_String> out;
    out.reserve(std::size_t(values.length()));
    for (int i = 0; i < values.length(); ++i) out.push_back(toText(values[i]));
    return out;
}

// A bitmap (or an icon drawn into a bitmap) of the module's resources; null when there is none.
HBITMAP modulePicture(UINT id, bool isIcon) {
    vrk::ui::ModuleResourceScope resources;
    const vrk::win::ResourceData* data =
        vrk::win::findResource(isIcon ? vrk::win::ResourceType::Icon : vrk::win::ResourceType::Bitmap, id);
    if (!data) return HBITMAP_NULL;
    const std::string_view bytes(reinterpret_cast<const char*>(data->data), data->size);
    if (!isIcon) {
        auto bitmap = vrk::win::loadBitmapData(bytes);
        return bitmap ? *bitmap : HBITMAP_NULL;
    }
    auto icon = vrk::win::loadIconData(bytes);
    if (!icon) return HBITMAP_NULL;
    // The raster is reached through the icon, so the bitmap has to be made before DestroyIcon. The
    // caller owns the bitmap that is returned.
    const vrk::win::Raster* raster = vrk::win::iconRaster(*icon);
    const HBITMAP picture = raster ? vrk::win::createBitmap(*raster) : HBITMAP_NULL;
    DestroyIcon(*icon);
    return picture;
}

std::vector<Vrk_String> texts(const Vrk_StringArray& values) {
    return texts(values, [](const Vrk_String& s) { return s; });
}

// The output is emptied first, so a failed read leaves no old values behind. Element i belongs to
// row i + 1.
template <class T, class F>
bool convertColumn(const Vrk_Spread& grid, int col, AcArray<T>& out, F&& convert) {
    Vrk_StringArray values;
    out.setLogicalLength(0);
    if (!grid.getColumn(col, values)) return false;
    for (int i = 0; i < values.length(); ++i) out.append(convert(values[i]));
    return true;
}

}  // namespace

Vrk_Spread::Vrk_Spread() = default;

Vrk_Spread::~Vrk_Spread() {
    // The window goes first, so that nothing paints with a picture that is already freed.
    if (IsWindow()) DestroyWindow();
    // checkBoxType loads these two on first use, so either may still be null here. The list below
    // needs no such test, because setResourcePicture stores no null handle.
    for (HBITMAP b : {tickedBox_, emptyBox_})
        if (b != HBITMAP_NULL) DeleteObject(b);
    for (HBITMAP b : resourcePictures_) DeleteObject(b);
}

// The base class handles WM_SIZE before relayout is called, so the new layout starts from a
// control that already knows its size. A command is treated as the grid's own only when lParam
// carries this window's handle; the notification code is in the high word of wParam.
LRESULT Vrk_Spread::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A list cell's choice is news for the dialog, not for the grid itself.
    if (message == SSM_COMBOSELCHANGE) return 0;
    // The grid's own notifications come back reflected from its parent.
    if (message == OCM_COMMAND && HWND(lParam) == GetSafeHwnd()) ownNotification(HIWORD(wParam));
    const LRESULT result = TSpread::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) relayout();
    return result;
}

// ---------------------------------------------------------------- creation and look

bool Vrk_Spread::attachToItem(CWnd* parent, int controlId, bool /*borderless*/) {
    // A second call fails as well, because the window exists by then.
    CWnd* placeholder = parent ? parent->GetDlgItem(controlId) : nullptr;
    if (!placeholder || IsWindow()) return false;
    // The window rectangle in the parent's client coordinates is exactly where the grid goes, so
    // the offsets for a captioned frame are not needed here.
    const CRect rect = placeholder->GetWindowRectInParent();
    // The border and group bits come from the placeholder, so the dialog template still decides on
    // the frame and on where a group of controls starts.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (placeholder->GetStyle() & (WS_BORDER | WS_GROUP));
    // When creation fails, the placeholder is still there and no member has changed.
    if (!Create(vrk::spread::kGridClassName, u"", style, rect, parent, UINT(controlId))) return false;
    // Take the placeholder's place in the window order (and so in the tab order).
    SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Only now may the placeholder go: the call above needs its window as the reference for the
    // position in the order.
    placeholder->DestroyWindow();
    parent_ = parent;
    controlId_ = controlId;
    attached_ = true;
    SetMaxRows(0);
    SetMaxCols(0);
    SetAppearance(1);
    for (int action : {SS_KBA_CLEAR, SS_KBA_CURRENT, SS_KBA_POPUP}) SetActionKey(action, false, false, 0);
    registerLookup(this);  // every grid's formulas may look values up in other files
    return true;
}

bool Vrk_Spread::setStandardLook(bool editable) {
    if (!isAttached()) return false;
    // Redrawing stays off until all properties are set, so the control does not paint the steps in
    // between. A new return path in this stretch would have to switch it on again.
    SetBool(SSB_REDRAW, false);
    for (int p : {12, SSB_AUTOCALC, 26}) SetBool(p, false);
    for (int p : {34, 32, 21, 22}) SetBool(p, true);
    SetShadowColor(GetSysColor(COLOR_BTNFACE), kKeep);
    SetInt(1, -1);
    SetSelColor(RGB(10, 36, 106), RGB(255, 255, 255));
    for (int p : {11, SSB_COLHEADERS, SSB_ROWHEADERS, 18}) SetBool(p, true);
    SetLockColor(RGB(230, 230, 230), kKeep);
    // Properties 13 and 10 are set as opposites: an editable grid has 13 on and 10 off, a
    // read-only one the reverse.
    SetBool(13, editable);
    SetBool(10, !editable);
    SetEnum(editable ? 0 : 5);
    SetBool(SSB_REDRAW, true);
    return true;
}

// ---------------------------------------------------------------- size and fonts

int Vrk_Spread::getRowCount() const { return isAttached() ? int(GetMaxRows()) : -1; }
int Vrk_Spread::getColCount() const { return isAttached() ? int(GetMaxCols()) : -1; }

// New rows always copy the last one, whereas setColCount leaves that choice to its caller.
bool Vrk_Spread::setRowCount(int n) { return growCount(true, n, true); }
bool Vrk_Spread::setColCount(int n, bool copyLast) { return growCount(false, n, copyLast); }

bool Vrk_Spread::growCount(bool rows, int n, bool copyLast) {
    if (!isAttached()) return false;
    // The old count must be read before the control is resized, since everything below depends on
    // where the new lines begin. Going from 3 rows to 6 copies row 3 into rows 4 to 6 and then
    // sets the fonts of rows 3 to 6. From 0 rows the header row is the source and the body font
    // starts at row 1. Shrinking returns early and marks no change.
    const int old = rows ? getRowCount() : getColCount();
    if (!(rows ? SetMaxRows(n) : SetMaxCols(n))) return false;
    if (old >= n) return true;
    if (copyLast) {
        fillWithCopies(rows, old, old + 1, n);
        markChanged();
    }
    if (old > 0) {
        if (rows) setFont(0, old, 0, n, fontFace_, fontHeight_, true, true);
        else setFont(old, 0, n, 0, fontFace_, fontHeight_, true, true);
    } else {
        setHeaderFonts();
    }
    return setBodyFont(rows, std::max(old, 1), n);
}

// Rows (columns) `first` to `last` become copies of row (column) `source`, header cell included.
// Each round copies every copy made so far, so a large growth takes few block copies.
bool Vrk_Spread::fillWithCopies(bool rows, int source, int first, int last) {
    const int cols = getColCount(), nrows = getRowCount();
    auto copy = [&](int from, int to, int dest) {
        return rows ? CopyRange(0, from, cols, to, 0, dest) : CopyRange(from, 0, to, nrows, dest, 0);
    };
    if (!copy(source, source, first)) return false;
    // Done while there is just one copy, so that the loop below spreads the emptied line and needs
    // no clean-up of its own.
    if (source == 0) {
        // The header row (column) lends its types and looks only: its titles, and the corner
        // cell's tag that carries the document's settings, stay in the header.
        if (rows) {
            ClearRange(0, first, cols, first, false);
            for (int col = 0; col <= cols; ++col) SetCellTag(col, first, u"");
        } else {
            ClearRange(first, 0, first, nrows, false);
            for (int row = 0; row <= nrows; ++row) SetCellTag(first, row, u"");
        }
    }
    // With first 4 and last 10, one line goes to 5, two go to 6 and 7, then three go to 8 to 10.
    // The minimum keeps the final block from running past the last line.
    for (int done = first; done < last;) {
        const int count = std::min(done - first + 1, last - done);
        if (!copy(first, first + count - 1, done + 1)) return false;
        done += count;
    }
    return true;
}

// With no cells across there is nothing to set, and that counts as success: when the other count
// grows later, growCount sets the font over all lines present by then.
bool Vrk_Spread::setBodyFont(bool rows, int first, int last) {
    if (rows) return getColCount() < 1 || setFont(1, first, getColCount(), last, fontFace_, fontHeight_, false, false);
    return getRowCount() < 1 || setFont(first, 1, last, getRowCount(), fontFace_, fontHeight_, false, false);
}

bool Vrk_Spread::setFont(int col1, int row1, int col2, int row2, const Vrk_String& face, int height, bool bold,
                         bool alsoTips) {
    if (!isAttached()) return false;
    LOGFONT font;
    font.lfFaceName = face.str();
    font.lfHeight = height;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    if (!SetFontRange(col1, row1, col2, row2, font)) return false;
    if (alsoTips) {
        int mode = 0, delay = 0;
        LOGFONT tipFont;
        COLORREF back = 0, fore = 0;
        // Read for the two colours, which have to be passed along with the new font to survive.
        // The mode and delay that come back are replaced by the fixed 1 and 0.
        GetTextTip(&mode, &delay, &tipFont, &back, &fore);
        SetTextTip(1, 0, &font, back, fore);
    }
    return true;
}

// Row 0 and column 0 are set separately, and both ranges include the corner cell.
bool Vrk_Spread::setHeaderFonts() {
    if (!isAttached()) return false;
    const int cols = getColCount(), rows = getRowCount();
    return setFont(0, 0, cols, 0, fontFace_, fontHeight_, true, false) &&
           setFont(0, 0, 0, rows, fontFace_, fontHeight_, true, false);
}

// A grid that has headers but no body cells is finished after the headers and still succeeds.
bool Vrk_Spread::applyFonts() {
    if (!setHeaderFonts()) return false;
    return getColCount() < 1 || getRowCount() < 1 ||
           setFont(1, 1, getColCount(), getRowCount(), fontFace_, fontHeight_, false, false);
}

// ---------------------------------------------------------------- cell content

bool Vrk_Spread::isCell(int col, int row) const { return isAttached() && isColumn(col) && isRow(row); }

// The text is emptied first, so a caller that ignores the result sees an empty text and not the
// previous cell's.
bool Vrk_Spread::getCellText(int col, int row, int kind, Vrk_String& text) const {
    text.setEmpty();
    if (!isCell(col, row)) return false;
    long length = -1;
    std::u16string read;
    switch (kind) {
        case kDisplayText: length = GetDataLen(col, row), read = GetData(col, row); break;
        case kFormula: length = GetFormulaLen(col, row), read = GetFormula(col, row); break;
        case kTag: length = GetCellTagLen(col, row), read = GetCellTag(col, row); break;
        case kValue: length = GetValueLen(col, row), read = GetValue(col, row); break;
        default: return false;
    }
    if (length < 0) return false;
    // The shorter of the two lengths wins: a reported length of 3 cuts "abcde" to "abc", while a
    // reported 9 leaves it whole. Without the minimum, resize would pad the text with zero
    // characters.
    read.resize(std::min(read.size(), std::size_t(length)));
    text = std::move(read);
    return true;
}

bool Vrk_Spread::setCellText(int col, int row, const Vrk_String& text) { return isCell(col, row) && SetData(col, row, text); }

bool Vrk_Spread::setCellDouble(int col, int row, double value) {
    return setCellText(col, row, Vrk_String(value, 2));
}

// Parses the cell's value, not its displayed text. On failure the caller's variable keeps what it
// held.
bool Vrk_Spread::getCellDouble(int col, int row, double& value) const {
    Vrk_String text;
    if (!getCellText(col, row, kValue, text)) return false;
    value = text.toDouble();
    return true;
}

int Vrk_Spread::getCellType(int col, int row) const { return isCell(col, row) ? GetCellTypeCode(col, row) : -1; }

// Writes the cells of column `index` from row 1 (or of row `index` from column 1) until the
// values or the count run out.
bool Vrk_Spread::writeLine(bool column, int index, const std::vector<Vrk_String>& values, bool asValues) {
    if (!isAttached() || !(column ? isColumn(index) : isRow(index))) return false;
    // Three values in a grid of five rows fill rows 1 to 3 and leave 4 and 5 as they are; of seven
    // values the last two are dropped.
    const int cells = std::min(int(values.size()), column ? getRowCount() : getColCount());
    for (int i = 0; i < cells; ++i) {
        const int col = column ? index : i + 1, row = column ? i + 1 : index;
        asValues ? SetValue(col, row, values[i]) : SetData(col, row, values[i]);
    }
    return true;
}

bool Vrk_Spread::readLine(bool column, int index, int kind, Vrk_StringArray& values) const {
    values.setLogicalLength(0);
    if (!isAttached() || !(column ? isColumn(index) : isRow(index))) return false;
    const int cells = column ? getRowCount() : getColCount();
    Vrk_String text;
    for (int i = 1; i <= cells; ++i) {
        // The result is not needed: a cell that cannot be read gives an empty text, which keeps
        // one element per cell and so keeps the positions right.
        getCellText(column ? index : i, column ? i : index, kind, text);
        values.append(text);
    }
    return true;
}

bool Vrk_Spread::setColumn(int col, const Vrk_StringArray& values, bool asValues) {
    return writeLine(true, col, texts(values), asValues);
}
bool Vrk_Spread::setColumn(int col, const AcArray<int>& values) {
    return writeLine(true, col, texts(values, [](int v) { return Vrk_String(v); }), true);
}
bool Vrk_Spread::setColumn(int col, const AcArray<double>& values) {
    return writeLine(true, col, texts(values, [](double v) { return Vrk_String(v, 2); }), true);
}
// Written as 1 and 0, the form that the bool version of getColumn compares with.
bool Vrk_Spread::setColumn(int col, const AcArray<bool>& values) {
    return writeLine(true, col, texts(values, boolText), true);
}
// An index outside 0 to the row count is written as 0. In a grid of 5 rows, 3 and 5 stay as they
// are, while 6 and -1 become 0.
bool Vrk_Spread::setColumnIndices(int col, const AcArray<int>& values) {
    const int rows = getRowCount();
    return writeLine(true, col, texts(values, [&](int v) { return Vrk_String(v < 0 || v > rows ? 0 : v); }), true);
}

bool Vrk_Spread::getColumn(int col, Vrk_StringArray& values, int kind) const { return readLine(true, col, kind, values); }
bool Vrk_Spread::getColumn(int col, AcArray<int>& values) const {
    return convertColumn(*this, col, values, [](const Vrk_String& s) { return s.toInt(); });
}
bool Vrk_Spread::getColumn(int col, AcArray<double>& values) const {
    return convertColumn(*this, col, values, [](const Vrk_String& s) { return s.toDouble(); });
}
// Only the exact text 1 counts as true; an empty cell or any other text gives false.
bool Vrk_Spread::getColumn(int col, AcArray<bool>& values) const {
    return convertColumn(*this, col, values, [](const Vrk_String& s) { return s == u"1"; });
}

bool Vrk_Spread::setRow(int row, const Vrk_StringArray& values, bool asValues) { return writeLine(false, row, texts(values), asValues); }

bool Vrk_Spread::getRow(int row, Vrk_StringArray& values) const { return readLine(false, row, kValue, values); }

// Starts at row 1, so the column headers are not part of the result; getColumnHeaders reads those.
bool Vrk_Spread::getAllRows(Vrk_Array<Vrk_StringArray>& rows) const {
    rows.setLogicalLength(0);
    if (!isAttached()) return false;
    Vrk_StringArray values;
    for (int row = 1; row <= getRowCount(); ++row) {
        getRow(row, values);
        rows.append(values);
    }
    return true;
}

bool Vrk_Spread::clearRow(int row) { return clearRows(row, row); }

// Both ends are checked before any cell is touched, so a bad range clears nothing. The loop starts
// at column 1, which leaves the row headers standing, and it empties values without resetting cell
// types.
bool Vrk_Spread::clearRows(int first, int last) {
    if (!isAttached() || first > last || !isBodyRow(first) || !isBodyRow(last)) return false;
    for (int row = first; row <= last; ++row)
        for (int col = 1; col <= getColCount(); ++col) SetValue(col, row, u"");
    return true;
}

// Row headers lie in the header column, so they are written downwards as a column, and the column
// headers across as a row.
bool Vrk_Spread::setRowHeaders(const Vrk_StringArray& values) { return writeLine(true, kHeader, texts(values), false); }
bool Vrk_Spread::setColumnHeaders(const Vrk_StringArray& values) { return writeLine(false, kHeader, texts(values), false); }
bool Vrk_Spread::getColumnHeaders(Vrk_StringArray& values) const { return getRow(kHeader, values); }

// ---------------------------------------------------------------- cell types

bool Vrk_Spread::setCellTypeOn(int col1, int row1, int col2, int row2, const SS_CELLTYPE* type) {
    // The type pointer comes straight from the control's SSSetType functions, so the null test
    // here lets callers pass their result on unchecked.
    return isAttached() && type && SetCellTypeRange(col1, row1, col2, row2, *type);
}

bool Vrk_Spread::setTextType(int col1, int row1, int col2, int row2) {
    SS_CELLTYPE type;
    return setCellTypeOn(col1, row1, col2, row2, SSSetTypeEdit(h(), &type, kTextStyle, kTextMax));
}

bool Vrk_Spread::setTextBlock(int col1, int row1, int col2, int row2) {
    SS_CELLTYPE type;
    return setCellTypeOn(col1, row1, col2, row2, SSSetTypeEdit(h(), &type, kTextBlockStyle, kTextBlockMax));
}

bool Vrk_Spread::setNumberType(int col1, int row1, int col2, int row2, int decimals, bool altStyle) {
    SS_CELLTYPE type;
    return setCellTypeOn(col1, row1, col2, row2,
                         SSSetTypeNumber(h(), &type, altStyle ? kNumberAltStyle : kNumberStyle, decimals,
                                         -kNumberLimit, kNumberLimit, false));
}

// Both pictures are loaded on first use and then shared by all check boxes of this grid. One that
// could not be loaded stays null and is tried again on the next call.
bool Vrk_Spread::checkBoxType(SS_CELLTYPE& type) {
    if (!isAttached()) return false;
    if (tickedBox_ == HBITMAP_NULL) tickedBox_ = modulePicture(vrk::ui::kTickedBoxBitmap, false);
    if (emptyBox_ == HBITMAP_NULL) emptyBox_ = modulePicture(vrk::ui::kEmptyBoxBitmap, false);
    return SSSetTypeCheckBox(h(), &type, kCheckBoxStyle, u"", tickedBox_, emptyBox_) != nullptr;
}

bool Vrk_Spread::setCheckColumn(int col, bool framed, bool wideHeader) {
    SS_CELLTYPE type;
    if (!isAttached() || !isBodyCol(col) || !checkBoxType(type)) return false;
    // Without rows no type or frame is set, yet the call succeeds and can still widen the header.
    const int rows = getRowCount();
    if (rows > 0 && !SetCellTypeRange(col, 1, col, rows, type)) return false;
    if (framed && rows > 0) SetBorderRange(col, 1, col, rows, kCheckFrameType, kFrameStyle, kBlack);
    // The header cell then covers two columns: for column 3 it reaches over 3 and 4.
    if (wideHeader) AddCellSpan(col, 0, 2, 1);
    return true;
}

bool Vrk_Spread::setCheckCell(int col, int row, bool framed) {
    SS_CELLTYPE type;
    if (!isAttached() || !isBodyCol(col) || !isBodyRow(row) || !checkBoxType(type)) return false;
    if (!SetCellTypeRange(col, row, col, row, type)) return false;
    if (framed) SetBorderRange(col, row, col, row, kCheckFrameType, kFrameStyle, kBlack);
    return true;
}

bool Vrk_Spread::setListColumn(int col, const Vrk_StringArray& items, bool editable) {
    if (!isAttached() || !isBodyCol(col)) return false;
    // An empty grid has no cells to give the list to, and that is not treated as an error.
    if (getRowCount() < 1) return true;
    SS_CELLTYPE type;
    return setCellTypeOn(col, 1, col, getRowCount(),
                         SSSetTypeComboBox(h(), &type, kListColumnStyle | (editable ? kListEditable : 0),
                                           joinedByTabs(items)));
}

// Unlike setListColumn, this leaves kListColumnStyle out, so the style is 2 for an editable list
// and 0 otherwise.
bool Vrk_Spread::setListBlock(int col1, int row1, int col2, int row2, const Vrk_StringArray& items, bool editable) {
    SS_CELLTYPE type;
    return setCellTypeOn(col1, row1, col2, row2,
                         SSSetTypeComboBox(h(), &type, editable ? kListEditable : 0, joinedByTabs(items)));
}

// Adds no row: the existing one is given the picture and, where it can be measured, the picture's
// height.
bool Vrk_Spread::insertPictureRow(int col, int row, const Vrk_String& path) {
    if (!isAttached() || !isBodyCol(col) || !isBodyRow(row) || !fileExists(path)) return false;
    int height = 0;
    // The bitmap is loaded just to learn its height and is freed at once; the control is given the
    // path, not this handle.
    if (auto picture = vrk::win::loadBitmapHomePath(path.view())) {
        BITMAP info;
        GetObject(*picture, sizeof info, &info);
        height = info.bmHeight;
        DeleteObject(*picture);
    }
    // A file that is no picture we can read keeps the row as high as it was, rather than hiding
    // the row at height 0.
    if (height > 0) SetRowHeightInPixels(row, height);
    // In a grid of 6 columns a picture at column 2 spans 6 - 2 + 1 = 5 cells, columns 2 to 6. In
    // the last column there is nothing to join.
    if (col < getColCount()) AddCellSpan(col, row, getColCount() - col + 1, 1);
    if (col > 1) SetBorderRange(col - 1, row, col - 1, row, kPictureFrameType, kFrameStyle, kKeep);
    SS_CELLTYPE type;
    return setCellTypeOn(col, row, col, row, SSSetTypePicture(h(), &type, kPictureFileStyle, path.view()));
}

bool Vrk_Spread::setResourcePicture(int col, int row, UINT resourceId, bool isIcon) {
    if (!isAttached() || !isBodyCol(col) || !isBodyRow(row)) return false;
    const HBITMAP picture = modulePicture(resourceId, isIcon);
    if (picture == HBITMAP_NULL) return false;
    // Stored before the type is set, so the destructor frees the bitmap even when the next call
    // fails. A picture that is later replaced also stays in the list until then, because other
    // code may not free it while the control holds the handle.
    resourcePictures_.push_back(picture);
    SS_CELLTYPE type;
    return setCellTypeOn(col, row, col, row,
                         SSSetTypePictureHandle(h(), &type, isIcon ? kIconPictureStyle : kBitmapPictureStyle, picture));
}

// Sets the picture in one cell only; row height, spans and borders stay as they are, unlike in
// insertPictureRow.
bool Vrk_Spread::setFilePicture(int col, int row, const Vrk_String& path) {
    if (!isAttached() || !isBodyCol(col) || !isBodyRow(row) || !fileExists(path)) return false;
    SS_CELLTYPE type;
    return setCellTypeOn(col, row, col, row, SSSetTypePicture(h(), &type, kBitmapPictureStyle, path.view()));
}

// ---------------------------------------------------------------- row and column editing

int Vrk_Spread::activeCellRow() const {
    long col = 0, row = 0;
    if (!GetActiveCell(&col, &row)) return 0;
    return std::min(int(row), getRowCount());  // 0 in a grid without rows
}

int Vrk_Spread::activeCellCol() const {
    long col = 0, row = 0;
    if (!GetActiveCell(&col, &row)) return 0;
    return std::min(int(col), getColCount());
}

// The text comes from the dialog object whatever DoModal returns, so the preset of string 171 is
// the answer when the dialog leaves it alone.
Vrk_String Vrk_Spread::askHeaderText(bool row) {
    Vrk_DlgPromptString prompt(parent_ ? parent_ : GetParent());
    prompt.title = dialString(1150);
    prompt.prompt = dialString(1151) + u" " + dialString(row ? 1152 : 1153) + u":";
    prompt.value = dialString(171);
    prompt.okCaption = u"Ok";
    prompt.entryRequired = true;
    vrk::ui::ModuleResourceScope resources;
    prompt.DoModal();
    return prompt.value;
}

// The control's insert grows the count by itself and its delete shrinks it, so the counts are
// not set around them here.
bool Vrk_Spread::insertLine(bool rows, int at, bool askHeader, bool copyNext) {
    if (!isAttached()) return false;
    const int count = rows ? getRowCount() : getColCount();
    // One past the end is allowed and appends: with 4 rows, positions 1 to 5 are valid.
    if (at < 1 || at > count + 1) return false;
    if (!(rows ? InsRow(at) : InsCol(at))) return false;
    // The count was taken before the insert, so 0 means this is the first line, and the headers
    // get their font now.
    if (count == 0) setHeaderFonts();
    if (rows) {
        setFont(0, at, 0, at, fontFace_, fontHeight_, true, false);
        setBodyFont(true, at, at);
    } else {
        setFont(at, 0, at, 0, fontFace_, fontHeight_, true, false);
        setBodyFont(false, at, at);
    }
    markChanged();
    // After the insert, the line that used to be at this position is at the next one, and it is
    // copied back from there. An appended line has no successor, so it stays empty. The copy
    // starts at 1 and leaves the header alone.
    if (copyNext && at <= count) {
        if (rows) CopyRange(1, at + 1, getColCount(), at + 1, 1, at);
        else CopyRange(at + 1, 1, at + 1, getRowCount(), at, 1);
    }
    // The line is already in the grid when the dialog opens, and the answer only sets its header.
    if (askHeader) {
        const Vrk_String header = askHeaderText(rows);
        rows ? SetData(kHeader, at, header) : SetData(at, kHeader, header);
    }
    return true;
}

bool Vrk_Spread::insertRow(int row, bool askHeader, bool copyBelow) { return insertLine(true, row, askHeader, copyBelow); }
bool Vrk_Spread::insertColumn(int col, bool askHeader, bool copyRight) {
    return insertLine(false, col, askHeader, copyRight);
}

// Without an active cell the active row is 0, so the new row becomes row 1.
bool Vrk_Spread::insertRowAfterActive(bool copyBelow) {
    return isAttached() && insertRow(activeCellRow() + 1, false, copyBelow) && markChanged();
}

bool Vrk_Spread::deleteLine(bool rows, int at) {
    if (!isAttached() || !(rows ? isBodyRow(at) : isBodyCol(at))) return false;
    // A change is marked only after the control has really deleted the line.
    return (rows ? DelRow(at) : DelCol(at)) && markChanged();
}

bool Vrk_Spread::deleteRow(int row) { return deleteLine(true, row); }
bool Vrk_Spread::deleteColumn(int col) { return deleteLine(false, col); }
bool Vrk_Spread::deleteActiveRow() { return isAttached() && deleteRow(activeCellRow()); }

// Exchanges the body cells of two rows and lets the active cell follow the content: moving row 4
// by -1 swaps it with row 3 and activates row 3. Row headers stay put, since the range starts at
// column 1. At either end of the grid the move is refused.
bool Vrk_Spread::moveActiveRow(int by) {
    if (!isAttached()) return false;
    const int source = activeCellRow(), target = source + by;
    if (source < 1 || target < 1 || target > getRowCount() || getColCount() < 1) return false;
    const int col = std::max(activeCellCol(), 1);
    if (!SwapRange(1, source, getColCount(), source, 1, target)) return false;
    SetActiveCell(col, target);
    return markChanged();
}

bool Vrk_Spread::moveActiveRowUp() { return moveActiveRow(-1); }
bool Vrk_Spread::moveActiveRowDown() { return moveActiveRow(+1); }

// Differs from insertRowAfterActive: the new row gets Tahoma 15 in place of the grid's own font,
// header cell included, markChanged is not called, and the focus moves to the new row.
bool Vrk_Spread::addRowBelowActive() {
    if (!isAttached()) return false;
    long col = 1, row = 0;
    GetActiveCell(&col, &row);
    const int below = activeCellRow() + 1;
    if (!InsRow(below)) return false;
    setFont(0, below, getColCount(), below, u"Tahoma", 15, false, false);
    SetFocus();
    // The inner maximum keeps the upper bound at 1 in a grid without columns; std::clamp requires
    // that it is not below the lower bound.
    SetActiveCell(std::clamp(int(col), 1, std::max(getColCount(), 1)), below);
    return true;
}

bool Vrk_Spread::removeActiveRow() {
    if (!isAttached() || getRowCount() < 1) return false;
    long col = 1, row = 1;
    // Read before the deletion, so that the user stays in the same column afterwards.
    GetActiveCell(&col, &row);
    const int at = activeCellRow();
    if (!DelRow(at)) return false;
    SetFocus();
    // With no cell left there is nothing to activate, and the clamp below needs at least one
    // column.
    if (getRowCount() < 1 || getColCount() < 1) return true;
    // The row that moved up into the same place, or the new last row.
    SetActiveCell(std::clamp(int(col), 1, getColCount()), std::min(at, getRowCount()));
    // Opens the cell for editing with its whole text selected, so that typing replaces it.
    if (SetEditMode(true)) SetEditSel(0, -1);
    return true;
}

bool Vrk_Spread::setChecksInSelection(bool ticked) {
    if (!isAttached()) return false;
    long c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    // Without a selected block the active cell is treated as a block of one cell.
    if (!GetSelectBlock(&c1, &r1, &c2, &r2)) {
        GetActiveCell(&c1, &r1);
        c2 = c1, r2 = r1;
    }
    // A block of whole rows (columns) reaches from the first to the last column (row).
    if (c1 == vrk::spread::kWhole || c2 == vrk::spread::kWhole) c1 = 1, c2 = getColCount();
    // The whole-line marks are replaced before sorting, because they are markers and not positions
    // that could be compared.
    if (r1 == vrk::spread::kWhole || r2 == vrk::spread::kWhole) r1 = 1, r2 = getRowCount();
    // The corners may come in either order, and the loops below only count upwards. Their limits
    // also cut the block down to body cells, so headers are never written.
    if (c1 > c2) std::swap(c1, c2);
    if (r1 > r2) std::swap(r1, r2);
    for (long row = std::max(r1, 1L); row <= std::min(r2, long(getRowCount())); ++row)
        for (long col = std::max(c1, 1L); col <= std::min(c2, long(getColCount())); ++col)
            if (GetCellTypeCode(col, row) == kCheckBoxType) SetValue(col, row, boolText(ticked));
    return markChanged();
}

// ---------------------------------------------------------------- fitting to the contents

int Vrk_Spread::getCellWidth(int col, int row) const {
    int width = -1;
    if (!isCell(col, row) || !GetMaxTextCellSize(col, row, &width, nullptr)) return -1;
    return width;
}

// Measures body rows only, so the header does not count. A cell that cannot be measured gives -1
// and loses to the starting 0; -1 is returned only when there is no such column.
int Vrk_Spread::getColumnWidth(int col) const {
    if (!isAttached() || !isColumn(col)) return -1;
    int widest = 0;
    for (int row = 1; row <= getRowCount(); ++row) widest = std::max(widest, getCellWidth(col, row));
    return widest;
}

bool Vrk_Spread::autoFitColumn(int col, bool skipStatic) {
    if (!isAttached() || !isColumn(col)) return false;
    // The header constant is a separate number from the index 0 that measuring and sizing use
    // here.
    if (col == kHeader) col = 0;
    int widest = 0;
    for (int row = 0; row <= getRowCount(); ++row) {
        // Header cells count as well, as the loop starts at row 0. After makeHeadersStatic they
        // are static text, so with this option a long title no longer widens its column.
        if (skipStatic && GetCellTypeCode(col, row) == kStaticType) continue;
        int width = 0;
        GetMaxTextCellSize(col, row, &width, nullptr);
        widest = std::max(widest, width);
    }
    return SetColWidthInPixels(col, widest);
}

bool Vrk_Spread::autoFitRow(int row) {
    if (!isAttached() || !isRow(row)) return false;
    if (row == kHeader) row = 0;
    int highest = 0;
    for (int col = 0; col <= getColCount(); ++col) {
        int height = 0;
        GetMaxTextCellSize(col, row, nullptr, &height);
        highest = std::max(highest, height);
    }
    return SetRowHeightInPixels(row, highest);
}

// Begins at 1 and so leaves the corner cell's type alone. With no columns (or rows) it returns
// false, which also ends autoFitColumns or autoFitRows.
bool Vrk_Spread::makeHeadersStatic(bool row) {
    const int count = row ? getColCount() : getRowCount();
    if (count < 1) return false;
    SS_CELLTYPE type;
    return row ? setCellTypeOn(1, 0, count, 0, SSSetTypeStaticText(h(), &type, kHeaderStaticStyle))
               : setCellTypeOn(0, 1, 0, count, SSSetTypeStaticText(h(), &type, kHeaderStaticStyle));
}

// Fits body columns only; column 0 needs its own autoFitColumn call. A single column that fails
// does not change the result.
bool Vrk_Spread::autoFitColumns(bool skipStatic) {
    if (!isAttached() || !makeHeadersStatic(true)) return false;
    for (int col = 1; col <= getColCount(); ++col) autoFitColumn(col, skipStatic);
    return true;
}

bool Vrk_Spread::autoFitRows() {
    if (!isAttached() || !makeHeadersStatic(false)) return false;
    for (int row = 1; row <= getRowCount(); ++row) autoFitRow(row);
    return true;
}

bool Vrk_Spread::autoFitAll() {
    if (!isAttached()) return false;
    const int cols = getColCount(), rows = getRowCount();
    // At least one of the two calls will refuse because a count is 0, so their results are ignored
    // and only the fit of the header row and column decides.
    if (cols < 1 || rows < 1) {
        autoFitColumns(false);
        autoFitRows();
        return autoFitRow(0) && autoFitColumn(0, false);
    }
    // Every cell, headers included, is measured once for both its column's width and its row's
    // height: the sizes do not depend on each other, and measuring text is what fitting costs.
    makeHeadersStatic(true);
    makeHeadersStatic(false);
    // One slot more than the count, because index 0 belongs to the headers: 3 columns need widths
    // 0 to 3.
    std::vector<int> widths(std::size_t(cols) + 1, 0), heights(std::size_t(rows) + 1, 0);
    for (int row = 0; row <= rows; ++row)
        for (int col = 0; col <= cols; ++col) {
            int width = 0, height = 0;
            GetMaxTextCellSize(col, row, &width, &height);
            widths[std::size_t(col)] = std::max(widths[std::size_t(col)], width);
            heights[std::size_t(row)] = std::max(heights[std::size_t(row)], height);
        }
    bool ok = true;
    // The call stands before the && so that the remaining columns are still sized after one has
    // failed, while the failure is kept in the result.
    for (int col = 0; col <= cols; ++col) ok = SetColWidthInPixels(col, widths[std::size_t(col)]) && ok;
    for (int row = 0; row <= rows; ++row) ok = SetRowHeightInPixels(row, heights[std::size_t(row)]) && ok;
    return ok;
}
