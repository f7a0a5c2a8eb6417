/*
 * Turns a flat set of calls on a window handle into calls on the grid behind it and on that grid's
 * sheet. No grid pointer is kept between calls, and a handle that names no grid gets a fixed
 * failure answer: false, -1, null or an empty string. Calls that edit the sheet go through a
 * helper that tells the grid afterwards, while getters and settings of the window reach the grid
 * directly. Cell types take two steps: a builder fills the caller's record, then a separate call
 * puts it on cells.
 */
#include "platform/spread/window/spread_api.h"

#include <string>

#include "platform/spread/sheet_file.h"
#include "platform/spread/window/spread_wnd.h"

using vrk::spread::CellPos;
using vrk::spread::CellRange;
using vrk::spread::CSpreadWnd;
using vrk::spread::Sheet;
using vrk::spread::TextKind;

namespace {

// Runs `f` on the grid of `hwnd`, or answers `fail` for a handle that names none.
template <class R, class F>
R onGrid(HWND hwnd, R fail, F&& f) {
    // R is taken from `fail`, so the fallback also sets the return type: -1L for calls that answer
    // long, a typed null for SSGetSheet. `f` does not run for an unknown handle, so the lambdas
    // use their grid without a test.
    CSpreadWnd* g = CSpreadWnd::fromHandle(hwnd);
    return g ? f(*g) : fail;
}

// A change made by a call: keeps the view consistent and repaints.
template <class F>
bool change(HWND hwnd, F&& f) {
    // The sheet's own answer decides: sheetChanged() runs only after a change that succeeded. A
    // new call that edits the sheet should come through here or call sheetChanged() itself, as
    // SSLoadFromFile does.
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        const bool ok = f(g.sheet());
        if (ok) g.sheetChanged();
        return ok;
    });
}

// The sheet is addressed in 32 bits while the calls take long, which is wider on some platforms,
// so cell numbers must fit in 32 bits.
std::int32_t i32(long v) { return std::int32_t(v); }
CellRange range(long c1, long r1, long c2, long r2) { return {i32(c1), i32(r1), i32(c2), i32(r2)}; }

// An empty string stands both for an empty text and for a handle without a grid. The length calls
// tell these apart with 0 and -1.
std::u16string read(HWND hwnd, long col, long row, TextKind kind) {
    return onGrid(hwnd, std::u16string(), [&](CSpreadWnd& g) { return g.sheet().text(i32(col), i32(row), kind); });
}
// Builds the whole text just to count its UTF-16 units, so it costs as much as reading it. A
// character outside the basic plane counts as 2.
long length(HWND hwnd, long col, long row, TextKind kind) {
    return onGrid(hwnd, -1L, [&](CSpreadWnd& g) { return long(g.sheet().text(i32(col), i32(row), kind).size()); });
}

// Type builders fill the caller's record; they need a grid only to answer like the others.
template <class F>
SS_CELLTYPE* build(HWND hwnd, SS_CELLTYPE* type, F&& f) {
    // Both tests come before `f` runs, so on failure the caller's record keeps what it held. On
    // success the answer is the caller's own pointer, so there is nothing to free. No cell changes
    // until SSSetCellType or SSSetCellTypeRange applies the record.
    if (!type || !CSpreadWnd::fromHandle(hwnd)) return nullptr;
    *type = f();
    return type;
}

// A bitmap handle travels in the same string argument as a picture path, so its number is written
// after a '#'. The bitmap itself is not copied here. The number passes through double, which holds
// whole numbers exactly up to 2^53.
std::u16string handleName(HBITMAP b) {
    if (b == HBITMAP_NULL) return {};
    std::u16string name(1, u'#');
    name += vrk::spread::formatNumber(double(b));
    return name;
}

// Lets a caller pass null for a result it does not want. T is deduced from both arguments, which
// must agree exactly; hence the casts at the calls, as in put(col, long(...)).
template <class T>
void put(T* out, T value) {
    if (out) *out = value;
}

// The member pointers choose which two fields of Colors to write, so one body serves selection,
// header and lock colours. kColorKeep leaves its half as it was; passing it twice still calls
// sheetChanged() and answers true.
bool colorPair(HWND hwnd, COLORREF back, COLORREF fore, COLORREF CSpreadWnd::Colors::*b, COLORREF CSpreadWnd::Colors::*f) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (back != vrk::spread::kColorKeep) g.colors().*b = back;
        if (fore != vrk::spread::kColorKeep) g.colors().*f = fore;
        g.sheetChanged();
        return true;
    });
}

bool readPair(HWND hwnd, COLORREF* back, COLORREF* fore, COLORREF CSpreadWnd::Colors::*b, COLORREF CSpreadWnd::Colors::*f) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        put(back, g.colors().*b);
        put(fore, g.colors().*f);
        return true;
    });
}

}  // namespace

// The caller gets a pointer to the grid's own sheet, not a copy, and must not free it. Edits made
// through it skip change(), so no sheetChanged() follows from here.
Sheet* SSGetSheet(HWND hwnd) { return onGrid(hwnd, static_cast<Sheet*>(nullptr), [](CSpreadWnd& g) { return &g.sheet(); }); }

// ---- size

long SSGetMaxCols(HWND hwnd) { return onGrid(hwnd, -1L, [](CSpreadWnd& g) { return long(g.sheet().colCount()); }); }
long SSGetMaxRows(HWND hwnd) { return onGrid(hwnd, -1L, [](CSpreadWnd& g) { return long(g.sheet().rowCount()); }); }
bool SSSetMaxCols(HWND hwnd, long cols) { return change(hwnd, [&](Sheet& s) { return s.setColCount(i32(cols)); }); }
bool SSSetMaxRows(HWND hwnd, long rows) { return change(hwnd, [&](Sheet& s) { return s.setRowCount(i32(rows)); }); }
bool SSInsRow(HWND hwnd, long row) { return change(hwnd, [&](Sheet& s) { return s.insertRows(i32(row)); }); }
bool SSDelRow(HWND hwnd, long row) { return change(hwnd, [&](Sheet& s) { return s.deleteRows(i32(row)); }); }
bool SSInsCol(HWND hwnd, long col) { return change(hwnd, [&](Sheet& s) { return s.insertCols(i32(col)); }); }
bool SSDelCol(HWND hwnd, long col) { return change(hwnd, [&](Sheet& s) { return s.deleteCols(i32(col)); }); }
bool SSCopyRange(HWND hwnd, long col, long row, long col2, long row2, long destCol, long destRow) {
    return change(hwnd, [&](Sheet& s) { return s.copyBlock(range(col, row, col2, row2), i32(destCol), i32(destRow)); });
}
bool SSSwapRange(HWND hwnd, long col, long row, long col2, long row2, long destCol, long destRow) {
    return change(hwnd, [&](Sheet& s) { return s.swapBlocks(range(col, row, col2, row2), i32(destCol), i32(destRow)); });
}
bool SSClearRange(HWND hwnd, long col, long row, long col2, long row2, bool withFormats) {
    return change(hwnd, [&](Sheet& s) { return s.clearBlock(range(col, row, col2, row2), withFormats); });
}

// ---- content

bool SSSetData(HWND hwnd, long col, long row, std::u16string_view text) {
    return change(hwnd, [&](Sheet& s) { return s.setText(i32(col), i32(row), text); });
}
std::u16string SSGetData(HWND hwnd, long col, long row) { return read(hwnd, col, row, TextKind::Display); }
// Data and value are separate views of a cell: SSSetData and SSGetData use setText() and
// TextKind::Display, this pair setValue() and TextKind::Value. The data-only save below copies the
// value view.
bool SSSetValue(HWND hwnd, long col, long row, std::u16string_view value) {
    return change(hwnd, [&](Sheet& s) { return s.setValue(i32(col), i32(row), value); });
}
std::u16string SSGetValue(HWND hwnd, long col, long row) { return read(hwnd, col, row, TextKind::Value); }
bool SSSetFloat(HWND hwnd, long col, long row, double value) {
    return change(hwnd, [&](Sheet& s) { return s.setNumber(i32(col), i32(row), value); });
}
bool SSGetFloat(HWND hwnd, long col, long row, double* value) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        const vrk::spread::Value v = g.sheet().value(i32(col), i32(row));
        double n = 0;
        // Numbers and booleans are taken as they are, text only if parseNumber() accepts it, and
        // other kinds answer false. The result is collected in `n` first, so on false the caller's
        // variable is untouched.
        if (v.kind == vrk::spread::ValueKind::Number || v.kind == vrk::spread::ValueKind::Bool) n = v.number;
        else if (v.kind != vrk::spread::ValueKind::Text || !vrk::spread::parseNumber(v.text, n)) return false;
        put(value, n);
        return true;
    });
}
bool SSSetFormula(HWND hwnd, long col, long row, std::u16string_view formula) {
    return change(hwnd, [&](Sheet& s) { return s.setFormula(i32(col), i32(row), formula); });
}
std::u16string SSGetFormula(HWND hwnd, long col, long row) { return read(hwnd, col, row, TextKind::Formula); }
bool SSSetCellTag(HWND hwnd, long col, long row, std::u16string_view tag) {
    return change(hwnd, [&](Sheet& s) { return s.setTag(i32(col), i32(row), tag); });
}
std::u16string SSGetCellTag(HWND hwnd, long col, long row) { return read(hwnd, col, row, TextKind::Tag); }
bool SSSetCellNote(HWND hwnd, long col, long row, std::u16string_view note) {
    return change(hwnd, [&](Sheet& s) { return s.setNote(i32(col), i32(row), note); });
}
std::u16string SSGetCellNote(HWND hwnd, long col, long row) {
    return onGrid(hwnd, std::u16string(), [&](CSpreadWnd& g) { return g.sheet().note(i32(col), i32(row)); });
}
long SSGetDataLen(HWND hwnd, long col, long row) { return length(hwnd, col, row, TextKind::Display); }
long SSGetValueLen(HWND hwnd, long col, long row) { return length(hwnd, col, row, TextKind::Value); }
long SSGetFormulaLen(HWND hwnd, long col, long row) { return length(hwnd, col, row, TextKind::Formula); }
long SSGetCellTagLen(HWND hwnd, long col, long row) { return length(hwnd, col, row, TextKind::Tag); }
bool SSSetLock(HWND hwnd, long col, long row, bool locked) { return SSLockRange(hwnd, col, row, col, row, locked); }
bool SSGetLock(HWND hwnd, long col, long row) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.sheet().locked(i32(col), i32(row)); });
}
bool SSLockRange(HWND hwnd, long col, long row, long col2, long row2, bool locked) {
    return change(hwnd, [&](Sheet& s) { return s.setLock(range(col, row, col2, row2), locked); });
}

// ---- types

using vrk::spread::CellType;
using vrk::spread::TypeCode;

SS_CELLTYPE* SSSetTypeEdit(HWND hwnd, SS_CELLTYPE* type, long style, int maxLength) {
    return build(hwnd, type, [&] { return CellType::edit(std::uint32_t(style), maxLength); });
}
SS_CELLTYPE* SSSetTypeNumber(HWND hwnd, SS_CELLTYPE* type, long style, int decimals, double minimum, double maximum,
                             bool separator) {
    return build(hwnd, type, [&] {
        return CellType::number(TypeCode::Number, decimals, minimum, maximum, separator, std::uint32_t(style));
    });
}
SS_CELLTYPE* SSSetTypeInteger(HWND hwnd, SS_CELLTYPE* type, long minimum, long maximum) {
    return build(hwnd, type, [&] { return CellType::integer(double(minimum), double(maximum), 0); });
}
SS_CELLTYPE* SSSetTypeCheckBox(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view text, HBITMAP ticked,
                               HBITMAP empty) {
    return build(hwnd, type, [&] {
        return CellType::checkBox(std::u16string(text), std::uint32_t(style), handleName(ticked), handleName(empty));
    });
}
SS_CELLTYPE* SSSetTypeComboBox(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view tabItems) {
    // Bit value 2 of the style is pulled out as a flag, and the whole style is passed as well:
    // style 3 gives true and 3, style 1 gives false and 1.
    return build(hwnd, type, [&] { return CellType::list(std::u16string(tabItems), (style & 2) != 0, std::uint32_t(style)); });
}
SS_CELLTYPE* SSSetTypePicture(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view path) {
    return build(hwnd, type, [&] { return CellType::pictureCell(std::u16string(path), std::uint32_t(style)); });
}
SS_CELLTYPE* SSSetTypePictureHandle(HWND hwnd, SS_CELLTYPE* type, long style, HBITMAP picture) {
    return build(hwnd, type, [&] { return CellType::pictureCell(handleName(picture), std::uint32_t(style)); });
}
SS_CELLTYPE* SSSetTypeButton(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view text) {
    return build(hwnd, type, [&] { return CellType::button(std::u16string(text), std::uint32_t(style)); });
}
SS_CELLTYPE* SSSetTypeStaticText(HWND hwnd, SS_CELLTYPE* type, long style) {
    return build(hwnd, type, [&] { return CellType::staticText(std::uint32_t(style)); });
}
bool SSSetCellType(HWND hwnd, long col, long row, const SS_CELLTYPE* type) {
    return SSSetCellTypeRange(hwnd, col, row, col, row, type);
}
bool SSSetCellTypeRange(HWND hwnd, long col, long row, long col2, long row2, const SS_CELLTYPE* type) {
    // The null test stands first, so *type is not read through a null pointer and a call without a
    // record repaints nothing.
    return type && change(hwnd, [&](Sheet& s) { return s.setType(range(col, row, col2, row2), *type); });
}
bool SSGetCellType(HWND hwnd, long col, long row, SS_CELLTYPE* type) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        // The position is tested before the cell is read, and a failed test leaves the caller's
        // record untouched. The getters for font, colour and border follow the same order.
        if (!g.sheet().isCell(i32(col), i32(row))) return false;
        put(type, g.sheet().type(i32(col), i32(row)));
        return true;
    });
}
int SSGetCellTypeCode(HWND hwnd, long col, long row) {
    return onGrid(hwnd, -1, [&](CSpreadWnd& g) {
        return g.sheet().isCell(i32(col), i32(row)) ? int(g.sheet().typeCode(i32(col), i32(row))) : -1;
    });
}

// ---- appearance

bool SSSetFontRange(HWND hwnd, long col, long row, long col2, long row2, const LOGFONT& font) {
    return change(hwnd, [&](Sheet& s) { return s.setFont(range(col, row, col2, row2), vrk::spread::fontFromLogFont(font)); });
}
bool SSGetFont(HWND hwnd, long col, long row, LOGFONT* font) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (!g.sheet().isCell(i32(col), i32(row))) return false;
        put(font, vrk::spread::logFont(g.sheet().font(i32(col), i32(row))));
        return true;
    });
}
bool SSSetColorRange(HWND hwnd, long col, long row, long col2, long row2, COLORREF back, COLORREF fore) {
    return change(hwnd, [&](Sheet& s) { return s.setColors(range(col, row, col2, row2), back, fore); });
}
bool SSGetColor(HWND hwnd, long col, long row, COLORREF* back, COLORREF* fore) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (!g.sheet().isCell(i32(col), i32(row))) return false;
        put(back, COLORREF(g.sheet().backColor(i32(col), i32(row))));
        put(fore, COLORREF(g.sheet().foreColor(i32(col), i32(row))));
        return true;
    });
}
bool SSSetBorderRange(HWND hwnd, long col, long row, long col2, long row2, int type, int style, COLORREF color) {
    return change(hwnd, [&](Sheet& s) { return s.setBorder(range(col, row, col2, row2), {type, style, color}); });
}
bool SSGetBorder(HWND hwnd, long col, long row, int* type, int* style, COLORREF* color) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (!g.sheet().isCell(i32(col), i32(row))) return false;
        const vrk::spread::Border& b = g.sheet().border(i32(col), i32(row));
        put(type, int(b.type));
        put(style, int(b.style));
        put(color, COLORREF(b.color));
        return true;
    });
}
bool SSSetSelColor(HWND hwnd, COLORREF back, COLORREF fore) {
    return colorPair(hwnd, back, fore, &CSpreadWnd::Colors::selBack, &CSpreadWnd::Colors::selFore);
}
bool SSGetSelColor(HWND hwnd, COLORREF* back, COLORREF* fore) {
    return readPair(hwnd, back, fore, &CSpreadWnd::Colors::selBack, &CSpreadWnd::Colors::selFore);
}
// What these calls name shadow are the headerBack and headerFore fields of Colors.
bool SSSetShadowColor(HWND hwnd, COLORREF back, COLORREF fore) {
    return colorPair(hwnd, back, fore, &CSpreadWnd::Colors::headerBack, &CSpreadWnd::Colors::headerFore);
}
bool SSGetShadowColor(HWND hwnd, COLORREF* back, COLORREF* fore) {
    return readPair(hwnd, back, fore, &CSpreadWnd::Colors::headerBack, &CSpreadWnd::Colors::headerFore);
}
bool SSSetLockColor(HWND hwnd, COLORREF back, COLORREF fore) {
    return colorPair(hwnd, back, fore, &CSpreadWnd::Colors::lockBack, &CSpreadWnd::Colors::lockFore);
}
bool SSGetLockColor(HWND hwnd, COLORREF* back, COLORREF* fore) {
    return readPair(hwnd, back, fore, &CSpreadWnd::Colors::lockBack, &CSpreadWnd::Colors::lockFore);
}
bool SSSetGridType(HWND hwnd, int type) {
    // The commas do three steps in one return: store, tell the grid, answer true. The store has to
    // come first, so that the grid finds the new value when it is told.
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.gridType = type, g.sheetChanged(), true; });
}
bool SSSetGridColor(HWND hwnd, COLORREF color) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.colors().grid = color, g.sheetChanged(), true; });
}
int SSGetAppearance(HWND hwnd) { return onGrid(hwnd, -1, [](CSpreadWnd& g) { return g.appearance; }); }
bool SSSetAppearance(HWND hwnd, int appearance) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.appearance = appearance, true; });
}
bool SSSetBackColorStyle(HWND hwnd, int style) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.backColorStyle = style, true; });
}
bool SSSetBool(HWND hwnd, int property, bool value) {
    // The property number is passed on as it comes; true says that a grid was found, not that the
    // grid knows the property. SSSetInt answers in the same way.
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.setBoolProp(property, value), true; });
}
bool SSGetBool(HWND hwnd, int property) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.boolProp(property); });
}
bool SSSetInt(HWND hwnd, int property, long value) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.setIntProp(property, value), true; });
}
long SSGetInt(HWND hwnd, int property) { return onGrid(hwnd, -1L, [&](CSpreadWnd& g) { return g.intProp(property); }); }
// The enumerated property lives beside the numbered ones, under a number no caller uses.
constexpr int kEnumProperty = -1;
bool SSSetEnum(HWND hwnd, long value) { return SSSetInt(hwnd, kEnumProperty, value); }
long SSGetEnum(HWND hwnd) { return SSGetInt(hwnd, kEnumProperty); }
bool SSGetTextTip(HWND hwnd, int* mode, int* delay, LOGFONT* font, COLORREF* back, COLORREF* fore) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        put(mode, g.textTip.mode);
        put(delay, g.textTip.delay);
        put(font, g.textTip.font);
        put(back, g.textTip.back);
        put(fore, g.textTip.fore);
        return true;
    });
}
bool SSSetTextTip(HWND hwnd, int mode, int delay, const LOGFONT* font, COLORREF back, COLORREF fore) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        // Mode and delay are overwritten on each successful call, while a null font and kColorKeep
        // leave the old font and colours. To change just a colour, read mode and delay with
        // SSGetTextTip and pass them back.
        g.textTip.mode = mode;
        g.textTip.delay = delay;
        if (font) g.textTip.font = *font;
        if (back != vrk::spread::kColorKeep) g.textTip.back = back;
        if (fore != vrk::spread::kColorKeep) g.textTip.fore = fore;
        return true;
    });
}
bool SSSetCellNoteIndicator(HWND hwnd, int show) {
    // Any number but 0 turns the indicator on, and only a bool is stored: after setting 5,
    // SSGetCellNoteIndicator answers 1.
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.noteIndicator = show != 0, g.sheetChanged(), true; });
}
int SSGetCellNoteIndicator(HWND hwnd) { return onGrid(hwnd, -1, [](CSpreadWnd& g) { return g.noteIndicator ? 1 : 0; }); }
bool SSSetActionKey(HWND hwnd, int action, bool shift, bool ctrl, UINT key) {
    // The action is an index into actionKeys, so the bounds test must come before the array is
    // touched: 0, 1 and 2 pass, while -1 and 3 are refused whatever the handle.
    if (action < 0 || action > 2) return false;
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.actionKeys[action] = {shift, ctrl, key}, true; });
}
bool SSGetActionKey(HWND hwnd, int action, bool* shift, bool* ctrl, UINT* key) {
    if (action < 0 || action > 2) return false;
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        put(shift, g.actionKeys[action].shift);
        put(ctrl, g.actionKeys[action].ctrl);
        put(key, g.actionKeys[action].key);
        return true;
    });
}

// ---- sizes

bool SSSetColWidth(HWND hwnd, long col, double units) {
    return change(hwnd, [&](Sheet& s) { return s.setColWidth(i32(col), units); });
}
bool SSGetColWidth(HWND hwnd, long col, double* units) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        // Accepts kHeaderIndex and 0 up to the last column, that one included: with 5 columns, 5
        // passes and 6 is refused without writing *units. The row height getter has the same rule.
        if (col != vrk::spread::kHeaderIndex && (col < 0 || col > g.sheet().colCount())) return false;
        return put(units, g.sheet().colWidth(i32(col))), true;
    });
}
bool SSSetColWidthInPixels(HWND hwnd, long col, int pixels) {
    return change(hwnd, [&](Sheet& s) { return s.setColWidthPixels(i32(col), pixels); });
}
int SSGetColWidthInPixels(HWND hwnd, long col) {
    return onGrid(hwnd, -1, [&](CSpreadWnd& g) { return int(g.sheet().colWidthPixels(i32(col))); });
}
bool SSSetRowHeight(HWND hwnd, long row, double units) {
    return change(hwnd, [&](Sheet& s) { return s.setRowHeight(i32(row), units); });
}
bool SSGetRowHeight(HWND hwnd, long row, double* units) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (row != vrk::spread::kHeaderIndex && (row < 0 || row > g.sheet().rowCount())) return false;
        return put(units, g.sheet().rowHeight(i32(row))), true;
    });
}
bool SSSetRowHeightInPixels(HWND hwnd, long row, int pixels) {
    return change(hwnd, [&](Sheet& s) { return s.setRowHeightPixels(i32(row), pixels); });
}
int SSGetRowHeightInPixels(HWND hwnd, long row) {
    return onGrid(hwnd, -1, [&](CSpreadWnd& g) { return int(g.sheet().rowHeightPixels(i32(row))); });
}
bool SSGetClientRect(HWND hwnd, RECT* rect) {
    // Without the scroll bars, as a window's client area is.
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return rect && (*rect = g.viewRect(), true); });
}
bool SSGetMaxTextCellSize(HWND hwnd, long col, long row, int* width, int* height) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (!g.sheet().isCell(i32(col), i32(row))) return false;
        const vrk::spread::PixelSize s = g.sheet().preferredSize(i32(col), i32(row));
        put(width, int(s.width));
        put(height, int(s.height));
        return true;
    });
}

// ---- spans

bool SSAddCellSpan(HWND hwnd, long col, long row, long numCols, long numRows) {
    // The last two numbers are counts, not a far corner as in the range calls: column 2, row 3
    // with 2 and 1 means columns 2 and 3 of row 3.
    return change(hwnd, [&](Sheet& s) { return s.addSpan(i32(col), i32(row), i32(numCols), i32(numRows)); });
}
bool SSRemoveCellSpan(HWND hwnd, long col, long row) {
    return change(hwnd, [&](Sheet& s) { return s.removeSpan(i32(col), i32(row)); });
}
int SSGetCellSpan(HWND hwnd, long col, long row, long* anchorCol, long* anchorRow, long* numCols, long* numRows) {
    return onGrid(hwnd, -1, [&](CSpreadWnd& g) {
        vrk::spread::Span span;
        // Outside a span the outputs stay unwritten. Inside, each cell reports the anchor and the
        // size: for a span of 2 by 2 cells at column 2, row 3, asking for (2, 3) gives
        // SS_SPAN_ANCHOR and asking for (3, 4) gives SS_SPAN_YES, both with 2, 3, 2, 2.
        if (!g.sheet().spanAt(i32(col), i32(row), span)) return SS_SPAN_NO;
        put(anchorCol, long(span.col));
        put(anchorRow, long(span.row));
        put(numCols, long(span.cols));
        put(numRows, long(span.rows));
        return span.col == col && span.row == row ? SS_SPAN_ANCHOR : SS_SPAN_YES;
    });
}

// ---- selection and editing

bool SSSetActiveCell(HWND hwnd, long col, long row) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.setActiveCell(i32(col), i32(row)); });
}
bool SSGetActiveCell(HWND hwnd, long* col, long* row) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        put(col, long(g.activeCell().col));
        put(row, long(g.activeCell().row));
        return true;
    });
}
bool SSGetSelectBlock(HWND hwnd, long* col, long* row, long* col2, long* row2) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        // Without a block the outputs stay as they were, so look at the answer before using them.
        if (!g.hasBlock()) return false;
        const vrk::spread::Block b = g.block();
        put(col, long(b.col1));
        put(row, long(b.row1));
        put(col2, long(b.col2));
        put(row2, long(b.row2));
        return true;
    });
}
bool SSSetSelectBlock(HWND hwnd, long col, long row, long col2, long row2) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.setBlock({i32(col), i32(row), i32(col2), i32(row2)}); });
}
bool SSClearSelection(HWND hwnd) { return onGrid(hwnd, false, [](CSpreadWnd& g) { return g.clearBlock(), true; }); }
bool SSSetEditMode(HWND hwnd, bool on) {
    // The grid's answer is passed on. endEdit() can refuse, so switching off may give false, and a
    // caller that needs the edit closed has to check.
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return on ? g.startEdit(false) : g.endEdit(true); });
}
bool SSGetEditMode(HWND hwnd) { return onGrid(hwnd, false, [](CSpreadWnd& g) { return g.editing(); }); }
bool SSGetEditSel(HWND hwnd, int* start, int* end) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (!g.editing()) return false;
        put(start, g.editor().selStart());
        put(end, g.editor().selEnd());
        return true;
    });
}
bool SSSetEditSel(HWND hwnd, int start, int end) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) { return g.setEditSel(start, end); });
}
bool SSShowCell(HWND hwnd, long col, long row) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        if (col < 1 || row < 1 || col > g.sheet().colCount() || row > g.sheet().rowCount()) return false;
        // A cell already in view leaves the scroll position alone and counts as success, but both
        // directions must be in view. With columns 1 to 4 and rows 1 to 10 shown, (2, 5) moves
        // nothing, while (6, 5) asks for column 6 and row 5 at the top left, so the rows are asked
        // to move too.
        const CellPos tl = g.topLeft();
        if (row >= tl.row && row <= g.lastVisibleRow() && col >= tl.col && col <= g.lastVisibleCol()) return true;
        return g.setTopLeft(i32(col), i32(row));
    });
}
bool SSGetTopLeftCell(HWND hwnd, long* col, long* row) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        put(col, long(g.topLeft().col));
        put(row, long(g.topLeft().row));
        return true;
    });
}
bool SSClipboardCopy(HWND hwnd) { return onGrid(hwnd, false, [](CSpreadWnd& g) { return g.copySelection(); }); }
bool SSClipboardCut(HWND hwnd) { return onGrid(hwnd, false, [](CSpreadWnd& g) { return g.cutSelection(); }); }
bool SSClipboardPaste(HWND hwnd) { return onGrid(hwnd, false, [](CSpreadWnd& g) { return g.paste(); }); }

// ---- formulas

bool SSSetRefStyle(HWND hwnd, int style) {
    // Tested before the cast, so only 0, 1 and 2 become a RefStyle. The lambda then answers true
    // itself, which makes change() call sheetChanged().
    if (style < 0 || style > 2) return false;
    return change(hwnd, [&](Sheet& s) { return s.setRefStyle(vrk::spread::RefStyle(style)), true; });
}
int SSGetRefStyle(HWND hwnd) { return onGrid(hwnd, -1, [](CSpreadWnd& g) { return int(g.sheet().refStyle()); }); }
bool SSAddCustomFunctionExt(HWND hwnd, std::u16string_view name, int minArgs, int maxArgs, SS_CUSTOMFUNCTION fn,
                            unsigned long flags) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        // `fn` came in by value, so moving it on spares a second copy. That is sound inside the
        // lambda because onGrid() runs it at most once.
        return g.sheet().addCustomFunction(name, minArgs, maxArgs, std::uint32_t(flags), std::move(fn));
    });
}
bool SSReCalcCell(HWND hwnd, long col, long row) {
    return change(hwnd, [&](Sheet& s) { return s.recalcCell(i32(col), i32(row)); });
}
// The lambda answers true whatever recalcAll() finds, so a valid handle leads to sheetChanged().
// SSReCalcCell instead passes on the sheet's answer.
bool SSReCalc(HWND hwnd) { return change(hwnd, [](Sheet& s) { return s.recalcAll(), true; }); }

// ---- files

bool SSLoadFromFile(HWND hwnd, std::u16string_view path, std::string* error) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        // An edit in progress is ended before the sheet under it is loaded anew. This comes before
        // the file is read, so a failed load has ended the edit as well.
        if (g.editing()) g.endEdit(false);
        const vrk::os::Status status = vrk::spread::loadSheet(g.sheet(), path);
        // `error` is written only when loading fails. After success, or for a handle without a
        // grid, it keeps its old content, so judge by the returned bool.
        if (!status.ok()) {
            if (error) *error = status.message();
            return false;
        }
        // The loaded sheet may be smaller than the one before, so the active cell goes back to the
        // first one before the grid is told of the change.
        g.setActiveCell(1, 1);
        g.sheetChanged();
        return true;
    });
}

bool SSSaveToFile(HWND hwnd, std::u16string_view path, bool dataOnly, std::string* error) {
    return onGrid(hwnd, false, [&](CSpreadWnd& g) {
        // endEdit(true) is tried first, and endEdit(false) follows when it is refused, so a
        // refused entry does not stop the save. The edit is dealt with before the sheet is read
        // for the file.
        if (g.editing() && !g.endEdit(true)) g.endEdit(false);
        vrk::os::Status status;
        if (dataOnly) {
            // The values alone, without types, looks or formulas.
            Sheet values;
            // The size is set before the cells, so that the places to fill are there when
            // setValue() reaches them and empty rows and columns at the end still count in the
            // copy.
            values.setColCount(g.sheet().colCount());
            values.setRowCount(g.sheet().rowCount());
            g.sheet().forEachCell([&](const Sheet::CellView& c) {
                const std::u16string v = g.sheet().text(c.col, c.row, TextKind::Value);
                // Cells with an empty value text are skipped and stay as a new Sheet has them. The
                // grid's own sheet is only read here; the copy goes away with this block once it
                // is written.
                if (!v.empty()) values.setValue(c.col, c.row, v);
            });
            status = vrk::spread::saveSheet(values, path);
        } else {
            status = vrk::spread::saveSheet(g.sheet(), path);
        }
        if (!status.ok() && error) *error = status.message();
        return status.ok();
    });
}
