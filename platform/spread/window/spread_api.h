#pragma once
// The grid control's call interface. Every call takes the control's window handle first and
// answers false, -1 or an empty text for a handle that names no grid (or an index outside it).
// Columns and rows count from 1; 0 and -32767 name the header row and column; in a block, -1
// (kWhole) means every column or row. Texts are UTF-16.
//
// Calls made by code never notify the parent: only a person's actions do (spread_messages.h).
#include <string>
#include <string_view>

#include "platform/spread/sheet.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/gdi/font.h"
#include "platform/win/types.h"

using SS_CELLTYPE = vrk::spread::CellType;
using SS_CUSTOMFUNCTION = vrk::spread::CustomFunction;

// The engine behind a grid (for readers that want all of it at once); null for no grid.
vrk::spread::Sheet* SSGetSheet(HWND hwnd);

// ---- size
long SSGetMaxCols(HWND hwnd);
long SSGetMaxRows(HWND hwnd);
bool SSSetMaxCols(HWND hwnd, long cols);
bool SSSetMaxRows(HWND hwnd, long rows);
bool SSInsRow(HWND hwnd, long row);
bool SSDelRow(HWND hwnd, long row);
bool SSInsCol(HWND hwnd, long col);
bool SSDelCol(HWND hwnd, long col);
// Copies type, format and contents of the block to (destCol, destRow).
bool SSCopyRange(HWND hwnd, long col, long row, long col2, long row2, long destCol, long destRow);
// Exchanges the block with the same-sized block at (destCol, destRow).
bool SSSwapRange(HWND hwnd, long col, long row, long col2, long row2, long destCol, long destRow);
// Removes the contents (and types and formats with `withFormats`) of the block.
bool SSClearRange(HWND hwnd, long col, long row, long col2, long row2, bool withFormats);

// ---- content
bool SSSetData(HWND hwnd, long col, long row, std::u16string_view text);  // display text
std::u16string SSGetData(HWND hwnd, long col, long row);
bool SSSetValue(HWND hwnd, long col, long row, std::u16string_view value);  // unformatted value
std::u16string SSGetValue(HWND hwnd, long col, long row);
bool SSSetFloat(HWND hwnd, long col, long row, double value);
// The cell's number; false when it holds none.
bool SSGetFloat(HWND hwnd, long col, long row, double* value);
// A formula in the grid's reference style ("=" in front allowed); a bad one is refused.
bool SSSetFormula(HWND hwnd, long col, long row, std::u16string_view formula);
std::u16string SSGetFormula(HWND hwnd, long col, long row);  // without "="; empty when none
bool SSSetCellTag(HWND hwnd, long col, long row, std::u16string_view tag);
std::u16string SSGetCellTag(HWND hwnd, long col, long row);
bool SSSetCellNote(HWND hwnd, long col, long row, std::u16string_view note);
std::u16string SSGetCellNote(HWND hwnd, long col, long row);
// Length queries, in UTF-16 units; -1 for no grid.
long SSGetDataLen(HWND hwnd, long col, long row);
long SSGetValueLen(HWND hwnd, long col, long row);
long SSGetFormulaLen(HWND hwnd, long col, long row);
long SSGetCellTagLen(HWND hwnd, long col, long row);
bool SSSetLock(HWND hwnd, long col, long row, bool locked);
bool SSGetLock(HWND hwnd, long col, long row);
bool SSLockRange(HWND hwnd, long col, long row, long col2, long row2, bool locked);

// ---- types: build a type, then apply it to a cell or block
SS_CELLTYPE* SSSetTypeEdit(HWND hwnd, SS_CELLTYPE* type, long style, int maxLength);
// Numbers with `decimals` places between the limits; the style is kept as given.
SS_CELLTYPE* SSSetTypeNumber(HWND hwnd, SS_CELLTYPE* type, long style, int decimals, double minimum,
                             double maximum, bool separator);
SS_CELLTYPE* SSSetTypeInteger(HWND hwnd, SS_CELLTYPE* type, long minimum, long maximum);
// Check box: text beside the box, the pictures when ticked and when empty (HBITMAP_NULL: the
// drawn box).
SS_CELLTYPE* SSSetTypeCheckBox(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view text,
                               HBITMAP ticked, HBITMAP empty);
// List: items separated by tabs; style bit 2 makes it editable (typed text accepted).
SS_CELLTYPE* SSSetTypeComboBox(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view tabItems);
// Picture from an image file (BMP).
SS_CELLTYPE* SSSetTypePicture(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view path);
SS_CELLTYPE* SSSetTypePictureHandle(HWND hwnd, SS_CELLTYPE* type, long style, HBITMAP picture);
SS_CELLTYPE* SSSetTypeButton(HWND hwnd, SS_CELLTYPE* type, long style, std::u16string_view text);
SS_CELLTYPE* SSSetTypeStaticText(HWND hwnd, SS_CELLTYPE* type, long style);
bool SSSetCellType(HWND hwnd, long col, long row, const SS_CELLTYPE* type);
bool SSSetCellTypeRange(HWND hwnd, long col, long row, long col2, long row2, const SS_CELLTYPE* type);
bool SSGetCellType(HWND hwnd, long col, long row, SS_CELLTYPE* type);
// The type code (1 edit, 4 list, 8 static, 10 integer, 12 check box, 14 to 16 numbers...); -1.
int SSGetCellTypeCode(HWND hwnd, long col, long row);

// ---- appearance
// lfHeight is the font's height in pixels; lfWeight 400 or 700.
bool SSSetFontRange(HWND hwnd, long col, long row, long col2, long row2, const LOGFONT& font);
bool SSGetFont(HWND hwnd, long col, long row, LOGFONT* font);
// 0x8000000B (kColorKeep) keeps that colour as each cell has it.
bool SSSetColorRange(HWND hwnd, long col, long row, long col2, long row2, COLORREF back, COLORREF fore);
bool SSGetColor(HWND hwnd, long col, long row, COLORREF* back, COLORREF* fore);
// Border type bits 1 left, 2 top, 4 right, 8 bottom, 16 outline; style 0 none; 0x8000000B keeps
// the colour.
bool SSSetBorderRange(HWND hwnd, long col, long row, long col2, long row2, int type, int style, COLORREF color);
bool SSGetBorder(HWND hwnd, long col, long row, int* type, int* style, COLORREF* color);
bool SSSetSelColor(HWND hwnd, COLORREF back, COLORREF fore);
bool SSGetSelColor(HWND hwnd, COLORREF* back, COLORREF* fore);
// The header cells' colours and the colours of locked cells (0x8000000B keeps one).
bool SSSetShadowColor(HWND hwnd, COLORREF back, COLORREF fore);
bool SSGetShadowColor(HWND hwnd, COLORREF* back, COLORREF* fore);
bool SSSetLockColor(HWND hwnd, COLORREF back, COLORREF fore);
bool SSGetLockColor(HWND hwnd, COLORREF* back, COLORREF* fore);
// Grid lines: type 0 hides them; their colour.
bool SSSetGridType(HWND hwnd, int type);
bool SSSetGridColor(HWND hwnd, COLORREF color);
int SSGetAppearance(HWND hwnd);
bool SSSetAppearance(HWND hwnd, int appearance);
bool SSSetBackColorStyle(HWND hwnd, int style);
// The numbered boolean properties (SSB_... in spread_messages.h; every number is kept).
bool SSSetBool(HWND hwnd, int property, bool value);
bool SSGetBool(HWND hwnd, int property);
// Numbered whole-number properties and the enumerated property, kept as set.
bool SSSetInt(HWND hwnd, int property, long value);
long SSGetInt(HWND hwnd, int property);
bool SSSetEnum(HWND hwnd, long value);
long SSGetEnum(HWND hwnd);
// Text tips: mode 0 off, 1 fixed, 2 floating; delay in milliseconds; font and colours.
bool SSGetTextTip(HWND hwnd, int* mode, int* delay, LOGFONT* font, COLORREF* back, COLORREF* fore);
bool SSSetTextTip(HWND hwnd, int mode, int delay, const LOGFONT* font, COLORREF back, COLORREF fore);
bool SSSetCellNoteIndicator(HWND hwnd, int show);
int SSGetCellNoteIndicator(HWND hwnd);
// Action SS_KBA_... gets the key (0 switches the action off) with Shift and Ctrl as given.
bool SSSetActionKey(HWND hwnd, int action, bool shift, bool ctrl, UINT key);
bool SSGetActionKey(HWND hwnd, int action, bool* shift, bool* ctrl, UINT* key);

// ---- sizes (index 0 is the header column or row)
bool SSSetColWidth(HWND hwnd, long col, double units);
bool SSGetColWidth(HWND hwnd, long col, double* units);
bool SSSetColWidthInPixels(HWND hwnd, long col, int pixels);
int SSGetColWidthInPixels(HWND hwnd, long col);  // -1
bool SSSetRowHeight(HWND hwnd, long row, double units);
bool SSGetRowHeight(HWND hwnd, long row, double* units);
bool SSSetRowHeightInPixels(HWND hwnd, long row, int pixels);
int SSGetRowHeightInPixels(HWND hwnd, long row);  // -1
bool SSGetClientRect(HWND hwnd, RECT* rect);
// The size in pixels that shows the cell's text whole.
bool SSGetMaxTextCellSize(HWND hwnd, long col, long row, int* width, int* height);

// ---- spans
bool SSAddCellSpan(HWND hwnd, long col, long row, long numCols, long numRows);
bool SSRemoveCellSpan(HWND hwnd, long col, long row);
// 0 the cell lies in no span, 1 it anchors one, 2 it lies under one; -1 for no grid. The span's
// anchor and size go to the pointers given.
constexpr int SS_SPAN_NO = 0, SS_SPAN_ANCHOR = 1, SS_SPAN_YES = 2;
int SSGetCellSpan(HWND hwnd, long col, long row, long* anchorCol, long* anchorRow, long* numCols, long* numRows);

// ---- selection and editing
bool SSSetActiveCell(HWND hwnd, long col, long row);
bool SSGetActiveCell(HWND hwnd, long* col, long* row);
// False when there is no block (only the active cell).
bool SSGetSelectBlock(HWND hwnd, long* col, long* row, long* col2, long* row2);
bool SSSetSelectBlock(HWND hwnd, long col, long row, long col2, long row2);
bool SSClearSelection(HWND hwnd);
// Starts or ends (committing) the in-cell edit of the active cell.
bool SSSetEditMode(HWND hwnd, bool on);
bool SSGetEditMode(HWND hwnd);
bool SSGetEditSel(HWND hwnd, int* start, int* end);
bool SSSetEditSel(HWND hwnd, int start, int end);
bool SSShowCell(HWND hwnd, long col, long row);  // scrolls so that the cell shows
bool SSGetTopLeftCell(HWND hwnd, long* col, long* row);
bool SSClipboardCopy(HWND hwnd);
bool SSClipboardCut(HWND hwnd);
bool SSClipboardPaste(HWND hwnd);

// ---- formulas
bool SSSetRefStyle(HWND hwnd, int style);  // 0 default, 1 A1, 2 R1C1
int SSGetRefStyle(HWND hwnd);
bool SSAddCustomFunctionExt(HWND hwnd, std::u16string_view name, int minArgs, int maxArgs, SS_CUSTOMFUNCTION fn,
                            unsigned long flags);
bool SSReCalcCell(HWND hwnd, long col, long row);
bool SSReCalc(HWND hwnd);

// ---- files (the control's own format)
// Replaces the contents with the file's; a damaged or foreign file leaves the grid as it was.
bool SSLoadFromFile(HWND hwnd, std::u16string_view path, std::string* error = nullptr);
// All contents (`dataOnly` false) or values only.
bool SSSaveToFile(HWND hwnd, std::u16string_view path, bool dataOnly, std::string* error = nullptr);
