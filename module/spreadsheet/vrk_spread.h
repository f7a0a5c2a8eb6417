#pragma once
// The grid that a dialog embeds: one spreadsheet control, created over a placeholder control of
// the dialog, with typed row- and column-wise access, the two standard looks, cell types and row
// and column editing.
//
// Columns and rows count from 1; the header row and column are kHeader (-32767; 0 works too).
// A grid that is not attached (never was, or its window is gone) does nothing: every operation
// answers false, the two count readers -1.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/designer/tab_msg_handle.h"
#include "module/spreadsheet/dyn_menu.h"
#include "module/library/prof_grid_access.h"
#include "module/spreadsheet/ss_grid_access.h"
#include "platform/cad/ac_array.h"
#include "platform/spread/window/spread_api.h"
#include "platform/spread/window/spread_wnd.h"

class CDlgFindReplace;

// The control's window with its calls forwarded, each with the window's own handle. No state of
// its own: a call on an object without a window fails inside the control's interface.
class TSpread : public vrk::spread::CSpreadWnd {
public:
    long GetMaxCols() const { return SSGetMaxCols(h()); }
    long GetMaxRows() const { return SSGetMaxRows(h()); }
    bool SetMaxCols(long n) { return SSSetMaxCols(h(), n); }
    bool SetMaxRows(long n) { return SSSetMaxRows(h(), n); }
    bool InsRow(long row) { return SSInsRow(h(), row); }
    bool DelRow(long row) { return SSDelRow(h(), row); }
    bool InsCol(long col) { return SSInsCol(h(), col); }
    bool DelCol(long col) { return SSDelCol(h(), col); }
    bool CopyRange(long c1, long r1, long c2, long r2, long toCol, long toRow) {
        return SSCopyRange(h(), c1, r1, c2, r2, toCol, toRow);
    }
    bool SwapRange(long c1, long r1, long c2, long r2, long toCol, long toRow) {
        return SSSwapRange(h(), c1, r1, c2, r2, toCol, toRow);
    }
    bool ClearRange(long c1, long r1, long c2, long r2, bool withFormats) {
        return SSClearRange(h(), c1, r1, c2, r2, withFormats);
    }

    bool SetData(long col, long row, std::u16string_view text) { return SSSetData(h(), col, row, text); }
    bool SetValue(long col, long row, std::u16string_view value) { return SSSetValue(h(), col, row, value); }
    std::u16string GetData(long col, long row) const { return SSGetData(h(), col, row); }
    std::u16string GetValue(long col, long row) const { return SSGetValue(h(), col, row); }
    std::u16string GetFormula(long col, long row) const { return SSGetFormula(h(), col, row); }
    std::u16string GetCellTag(long col, long row) const { return SSGetCellTag(h(), col, row); }
    bool SetCellTag(long col, long row, std::u16string_view tag) { return SSSetCellTag(h(), col, row, tag); }
    long GetDataLen(long col, long row) const { return SSGetDataLen(h(), col, row); }
    long GetValueLen(long col, long row) const { return SSGetValueLen(h(), col, row); }
    long GetFormulaLen(long col, long row) const { return SSGetFormulaLen(h(), col, row); }
    long GetCellTagLen(long col, long row) const { return SSGetCellTagLen(h(), col, row); }
    int GetCellTypeCode(long col, long row) const { return SSGetCellTypeCode(h(), col, row); }
    bool SetCellTypeRange(long c1, long r1, long c2, long r2, const SS_CELLTYPE& type) {
        return SSSetCellTypeRange(h(), c1, r1, c2, r2, &type);
    }

    bool SetFontRange(long c1, long r1, long c2, long r2, const LOGFONT& font) {
        return SSSetFontRange(h(), c1, r1, c2, r2, font);
    }
    bool SetBorderRange(long c1, long r1, long c2, long r2, int type, int style, COLORREF color) {
        return SSSetBorderRange(h(), c1, r1, c2, r2, type, style, color);
    }
    bool SetBool(int property, bool on) { return SSSetBool(h(), property, on); }
    bool GetBool(int property) const { return SSGetBool(h(), property); }
    bool SetInt(int property, long value) { return SSSetInt(h(), property, value); }
    bool SetEnum(long value) { return SSSetEnum(h(), value); }
    bool SetSelColor(COLORREF back, COLORREF fore) { return SSSetSelColor(h(), back, fore); }
    bool SetShadowColor(COLORREF back, COLORREF fore) { return SSSetShadowColor(h(), back, fore); }
    bool SetLockColor(COLORREF back, COLORREF fore) { return SSSetLockColor(h(), back, fore); }
    bool SetAppearance(int appearance) { return SSSetAppearance(h(), appearance); }
    bool SetActionKey(int action, bool shift, bool ctrl, UINT key) { return SSSetActionKey(h(), action, shift, ctrl, key); }
    bool SetCellNoteIndicator(int show) { return SSSetCellNoteIndicator(h(), show); }
    bool GetMaxTextCellSize(long col, long row, int* width, int* height) const {
        return SSGetMaxTextCellSize(h(), col, row, width, height);
    }
    bool SetColWidthInPixels(long col, int pixels) { return SSSetColWidthInPixels(h(), col, pixels); }
    bool GetTextTip(int* mode, int* delay, LOGFONT* font, COLORREF* back, COLORREF* fore) const {
        return SSGetTextTip(h(), mode, delay, font, back, fore);
    }
    bool SetTextTip(int mode, int delay, const LOGFONT* font, COLORREF back, COLORREF fore) {
        return SSSetTextTip(h(), mode, delay, font, back, fore);
    }

    bool SetRowHeightInPixels(long row, int pixels) { return SSSetRowHeightInPixels(h(), row, pixels); }
    int GetRowHeightInPixels(long row) const { return SSGetRowHeightInPixels(h(), row); }
    bool AddCellSpan(long col, long row, long cols, long rows) { return SSAddCellSpan(h(), col, row, cols, rows); }

    bool SetActiveCell(long col, long row) { return SSSetActiveCell(h(), col, row); }
    bool GetActiveCell(long* col, long* row) const { return SSGetActiveCell(h(), col, row); }
    bool GetSelectBlock(long* c1, long* r1, long* c2, long* r2) const { return SSGetSelectBlock(h(), c1, r1, c2, r2); }
    bool SetEditMode(bool on) { return SSSetEditMode(h(), on); }
    bool SetEditSel(int start, int end) { return SSSetEditSel(h(), start, end); }

protected:
    HWND h() const { return GetSafeHwnd(); }
};

// The document settings and the values tables reach the grid through the two access interfaces;
// the operations they share with the wrapper are the wrapper's own, the rest are thin adapters
// (vrk_spread_access.cpp). The kinds of getCellText are Vrk_ProfGridAccess's.
class Vrk_Spread : public TSpread, public HvSSGridAccess, public Vrk_ProfGridAccess {
public:
    static constexpr int kHeader = -32767;
    // The control's type code of a check-box cell.
    static constexpr int kCheckBoxType = 12;

    Vrk_Spread();
    ~Vrk_Spread() override;

    // ---- creation and look
    // Creates the grid in place of the parent's control `controlId`: same identifier, rectangle
    // and place in the tab order. `borderless` is kept for callers; the placement is exact
    // whatever frame the parent has.
    bool attachToItem(CWnd* parent, int controlId, bool borderless = false);
    bool isAttached() const { return attached_ && IsWindow(); }
    CWnd* parentDialog() const { return parent_; }
    int controlId() const { return controlId_; }
    bool setStandardLook(bool editable);
    // The document layout and settings of the settings file `name`, and its default font.
    bool loadSettings(const Vrk_String& name);

    // ---- size and fonts
    int getRowCount() const override;
    int getColCount() const override;
    // New rows repeat the last old row (and set the changes-made flag); new columns repeat the
    // last old column only with `copyLast`.
    bool setRowCount(int n) override;
    bool setColCount(int n, bool copyLast) override;
    bool setFont(int col1, int row1, int col2, int row2, const Vrk_String& face, int height, bool bold,
                 bool alsoTips) override;
    bool setHeaderFonts();
    bool applyFonts() override;
    const Vrk_String& fontFace() const { return fontFace_; }
    int fontHeight() const { return fontHeight_; }
    void setFontFace(const Vrk_String& face) override { fontFace_ = face; }
    void setFontHeight(int height) override { fontHeight_ = height; }

    // ---- cell content
    bool getCellText(int col, int row, int kind, Vrk_String& text) const override;
    bool setCellText(int col, int row, const Vrk_String& text);
    bool setCellDouble(int col, int row, double value);
    bool getCellDouble(int col, int row, double& value) const;
    int getCellType(int col, int row) const;  // -1 when there is no such cell

    bool setColumn(int col, const Vrk_StringArray& texts, bool asValues);
    bool setColumn(int col, const AcArray<int>& values);
    bool setColumn(int col, const AcArray<double>& values);
    bool setColumn(int col, const AcArray<bool>& values);
    // Numbers outside 0 to the row count become 0.
    bool setColumnIndices(int col, const AcArray<int>& values);
    bool getColumn(int col, Vrk_StringArray& texts, int kind = kValue) const;
    bool getColumn(int col, AcArray<int>& values) const;
    bool getColumn(int col, AcArray<double>& values) const;
    bool getColumn(int col, AcArray<bool>& values) const;
    bool setRow(int row, const Vrk_StringArray& texts, bool asValues) override;
    bool getRow(int row, Vrk_StringArray& texts) const override;
    bool getAllRows(Vrk_Array<Vrk_StringArray>& rows) const;
    bool clearRow(int row);
    bool clearRows(int first, int last);
    bool setRowHeaders(const Vrk_StringArray& texts) override;
    bool setColumnHeaders(const Vrk_StringArray& texts) override;
    bool getColumnHeaders(Vrk_StringArray& texts) const override;

    // ---- cell types
    bool setTextType(int col1, int row1, int col2, int row2);   // at most 200 characters
    bool setTextBlock(int col1, int row1, int col2, int row2);  // at most 100 characters
    bool setNumberType(int col1, int row1, int col2, int row2, int decimals, bool altStyle);
    bool setCheckColumn(int col, bool framed, bool wideHeader) override;
    bool setCheckCell(int col, int row, bool framed);
    bool setListColumn(int col, const Vrk_StringArray& items, bool editable);
    bool setListBlock(int col1, int row1, int col2, int row2, const Vrk_StringArray& items, bool editable);
    bool insertPictureRow(int col, int row, const Vrk_String& path);
    bool setResourcePicture(int col, int row, UINT resourceId, bool isIcon);
    // A picture file shown as setResourcePicture shows a bitmap; unlike a resource's handle, the
    // file's path survives a save of the grid.
    bool setFilePicture(int col, int row, const Vrk_String& path);

    // ---- row and column editing
    bool insertRow(int row, bool askHeader, bool copyBelow);
    bool insertColumn(int col, bool askHeader, bool copyRight);
    bool insertRowAfterActive(bool copyBelow);
    bool deleteRow(int row);
    bool deleteColumn(int col);
    bool deleteActiveRow();
    bool moveActiveRowUp();
    bool moveActiveRowDown();
    bool addRowBelowActive();
    bool removeActiveRow();
    bool setChecksInSelection(bool ticked);

    // ---- fitting to the window (vrk_spread_services.cpp)
    // Rule 0 none, 1 equal columns, 2 fitted to the contents, 3 a share of the width for the
    // first (k > 0) or last (k < 0) columns, 4 one column of a fixed width, 5 a list of fixed
    // widths. The grid applies its rule after every size change; false for a rule outside 0 to 4
    // (0 to 5 with lists) or a grid that is not attached.
    bool setResizeRule(int rule, int first, int second);
    bool setColumnWidthRule(int rule, const AcArray<int>& columns, const AcArray<int>& widths);
    int resizeRule() const { return resizeRule_; }
    bool relayout();
    // W is the client width, N the column count plus one when the row-header column is shown;
    // widths are whole pixels. All of them do nothing (false) on a grid without columns.
    // W / N each; with `width` > 0 and W / N >= `width`, column 1 (`firstFixed`) or the last gets
    // `width` and the others share the rest.
    bool fitColumnsEqually(bool firstFixed, int width);
    // The first (k > 0) or last (k < 0) |k| columns get `percent` of W between them.
    bool fitColumnsByShare(int k, int percent);
    // Column `col` (0 or kHeader: the header column) gets `width`, the others share the rest.
    bool fitColumnsAroundFixed(int col, int width);
    // The listed columns get their widths (pairs beyond the shorter list do not count); the others
    // share the rest.
    bool fitColumnsByList(const AcArray<int>& columns, const AcArray<int>& widths);
    bool setColumnWidths(int first, int last, int pixels);

    // ---- selection (vrk_spread_services.cpp)
    // Without an active cell, cell (1, 1) becomes active.
    bool getActiveCell(int& col, int& row);
    // The selection block, or the active cell when there is no block.
    bool getSelection(int& col1, int& row1, int& col2, int& row2);
    int activeColumn();  // 0 when there is none
    int activeRow();
    bool selectBlock(int col1, int row1, int col2, int row2);
    bool selectRow(int row);  // from its header cell to the last column
    // False when no cell is being edited.
    bool getEditSelection(int& start, int& end) const;

    // ---- Tab out of the grid (vrk_spread_services.cpp)
    // For a Tab (`key` VK_TAB) while this grid is shown and has the focus: tmPastLast when the
    // active cell is the last enterable cell (tmBeforeFirst with Shift on the first), else
    // tmHandled, leaving Tab to the grid; true. Any other case: tmNotHandled and false.
    // Enterable cells are the unlocked ones; a span counts as its anchor.
    bool handleTabKey(UINT key, Vrk_TabMsgHandle& result);
    // Focuses the grid on its first (last) enterable cell; false when it is hidden or has none.
    bool focusEdgeCell(bool first);
    // Makes that cell active and leaves the focus where it is, so that a grid set up with
    // captions shows its current cell where the person can type; false when there is none.
    bool activateEdgeCell(bool first);

    // ---- search and replace (vrk_spread_services.cpp); every comparison ignores case, and an
    // empty text is never found
    // The first cell of `row`, from column `fromCol` on, that contains (`partial`) or is `text`.
    bool findInRow(const Vrk_String& text, bool partial, int row, int fromCol, int& foundCol) const;
    // From (`col`, `row`) to the end of the grid, row by row.
    bool findFrom(const Vrk_String& text, bool partial, int col, int row, int& foundCol, int& foundRow) const;
    // Finds `text` in the cell's value at or after character `from` and selects it in the cell's
    // editor, with the cell active and the grid focused.
    bool selectTextInCell(const Vrk_String& text, int col, int row, int from);
    // Every occurrence of `find` in the cell's value; false when there is none.
    bool replaceInCell(int col, int row, const Vrk_String& find, const Vrk_String& replacement);
    // The next occurrence of `text` after the editor's selection in the cell being edited, else in
    // the cells from the active one on (`fromStart`: from cell (1, 1)); a hit is selected in its
    // cell. False at the end of the grid: the caller decides whether to start again from the top.
    bool findNext(const Vrk_String& text, bool fromStart = false);
    // Finds the next occurrence (findNext) and replaces it; the editor then selects from just after
    // its start to the end of the replacement, so that the next search starts behind it. A number
    // cell that cannot hold the result keeps its value and the occurrence selected. False when
    // there is no occurrence.
    bool replaceNext(const Vrk_String& find, const Vrk_String& replacement);
    // Replaces every occurrence in every cell; the number of cells changed.
    int replaceAll(const Vrk_String& find, const Vrk_String& replacement);
    // Replacing changes only cells a person could type into (no locked cell, check box or fixed
    // list, no formula), each as a change of the person's (SSM_DATACHANGE). Once replaceNext or
    // replaceAll has changed cells, the grid's parent is sent this message (wParam the grid's
    // identifier, lParam the number of cells), so that a dialog that applies each typed edit
    // applies these too.
    static constexpr UINT kReplacedMessage = WM_APP + 0x502;

    // ---- the find dialog and the options dialog (vrk_spread_find.cpp)
    // F3 (find next) and F5 (`replace`): opens the grid's find-and-replace dialog when none is
    // open, else runs the dialog's action. False when the grid is not attached.
    bool findOrReplace(bool replace);
    // Destroys the find dialog and forgets it.
    void closeFindDialog();
    CDlgFindReplace* findDialog() const { return findDialog_.get(); }
    // The options dialog: the counts, the header sizes and the header texts; true on OK.
    bool showOptions();

    // ---- context menu, linked check columns, showing, keys (vrk_spread_menu.cpp)
    // The context menu's entry kinds.
    enum MenuKind : int {
        kMenuSeparator = 1,
        kMenuCopy,            // the selection to the clipboard
        kMenuPaste,           // from the clipboard
        kMenuInsertRow,       // at the active row, a copy of it
        kMenuDeleteRow,       // the active row
        kMenuInsertColumn,    // at the active column, a copy of it, asking for its header
        kMenuDeleteColumn,    // the active column
        kMenuTickSelection,   // the check boxes in the selection
        kMenuUntickSelection,
    };
    // A right click then pops up one entry per kind, in this order; an empty list shows none.
    // False, and nothing changes, for a kind outside the list or a grid that is not attached.
    bool enableContextMenu(const AcArray<int>& kinds);
    const std::vector<int>& menuKinds() const { return menuKinds_; }
    // Cells of `checkColumn` holding "1" unlock the cell of `dependentColumn` in their row, "0"
    // locks it, any other value leaves it alone; now for every row, and later for the row of a
    // check cell the person presses, whose dependent cell then becomes active. False for a column
    // outside 1 to the column count.
    bool linkCheckColumns(int checkColumn, int dependentColumn);
    bool show();
    bool hide();
    // While on (the default), F8 switches boolean property 13.
    void setF8Switch(bool on) { f8Switch_ = on; }
    bool f8Switch() const { return f8Switch_; }
    // F3 finds the next occurrence and F5 replaces it (the find dialog opens first); both are
    // used up. F8 is passed on.
    BOOL PreTranslateMessage(MSG* msg) override;

    // ---- fitting to the contents
    // The largest preferred width (height) of the column's (row's) cells, header included, becomes
    // its width (height); `skipStatic` leaves static text cells out.
    bool autoFitColumn(int col, bool skipStatic);
    bool autoFitRow(int row);
    // The header cells become static text first.
    bool autoFitColumns(bool skipStatic);
    bool autoFitRows();
    bool autoFitAll() override;
    int getCellWidth(int col, int row) const;  // the preferred width in pixels; -1
    int getColumnWidth(int col) const;         // the largest over rows 1 to the row count; -1

    // ---- grid access (vrk_spread_access.cpp)
    HWND gridWindow() const override { return GetSafeHwnd(); }
    bool loadFromFile(const Vrk_String& path) override;
    bool saveToFile(const Vrk_String& path) override;
    bool getCellTag(int col, int row, Vrk_String& tag) const override;
    bool setCellTag(int col, int row, const Vrk_String& tag) override;
    bool setBoolProperty(int property, bool on) override;
    bool setMaxCols(int count) override;
    bool setMaxRows(int count) override;
    bool setControlPair(int first, int second) override;
    bool setEditType(int col1, int row1, int col2, int row2, int style, int maxLength) override;
    bool setTextTipMode(int mode, int delay) override;
    bool setCellNoteIndicator(int indicator) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The context menu's commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The context menu first, then the grid's own handling.
    void OnRButtonDown(UINT flags, CPoint point) override;

private:
    bool isCell(int col, int row) const;
    bool isBodyCol(int col) const { return col >= 1 && col <= getColCount(); }
    bool isBodyRow(int row) const { return row >= 1 && row <= getRowCount(); }
    // Column `col` may be the header column (either form) or a body column.
    bool isColumn(int col) const { return col == kHeader || (col >= 0 && col <= getColCount()); }
    bool isRow(int row) const { return row == kHeader || (row >= 0 && row <= getRowCount()); }
    int activeCellRow() const;
    int activeCellCol() const;
    bool markChanged() { return SetBool(SSB_CHANGEMADE, true); }
    bool growCount(bool rows, int n, bool copyLast);
    bool fillWithCopies(bool rows, int source, int first, int last);
    bool writeLine(bool column, int index, const std::vector<Vrk_String>& values, bool asValues);
    bool readLine(bool column, int index, int kind, Vrk_StringArray& values) const;
    bool setBodyFont(bool rows, int first, int last);
    bool setCellTypeOn(int col1, int row1, int col2, int row2, const SS_CELLTYPE* type);
    bool makeHeadersStatic(bool row);
    bool checkBoxType(SS_CELLTYPE& type);
    bool insertLine(bool rows, int at, bool askHeader, bool copyNext);
    bool deleteLine(bool rows, int at);
    bool moveActiveRow(int by);
    Vrk_String askHeaderText(bool row);
    int clientWidth() const;
    bool rowHeadersShown() const { return GetBool(SSB_ROWHEADERS); }
    bool setWidth(int col, int pixels) { return SetColWidthInPixels(col, std::max(pixels, 0)); }
    // The first (last) enterable cell in row order; false when there is none.
    bool edgeCell(bool first, int& col, int& row) const;
    void popUpContextMenu();
    bool runMenuKind(int kind);
    void tellReplaced(int cells);
    // A reflected command notification of the grid's own.
    void ownNotification(WORD code);
    void applyCheckLink(int row);

    bool attached_ = false;
    CWnd* parent_ = nullptr;
    int controlId_ = 0;
    Vrk_String fontFace_ = u"Tahoma";
    int fontHeight_ = 15;
    HBITMAP tickedBox_ = HBITMAP_NULL;
    HBITMAP emptyBox_ = HBITMAP_NULL;
    std::vector<HBITMAP> resourcePictures_;  // shown by picture cells; freed with the grid
    int resizeRule_ = 0;
    int ruleFirst_ = 0, ruleSecond_ = 0;
    std::vector<int> ruleColumns_, ruleWidths_;
    std::unique_ptr<dynMenu> contextMenu_;
    std::vector<int> menuKinds_;
    bool f8Switch_ = true;
    int checkColumn_ = -1, dependentColumn_ = -1;
    // Owned; destroyed with the grid (its window first, so that it stores its size).
    struct FindDialogDeleter {
        void operator()(CDlgFindReplace* dialog) const;
    };
    std::unique_ptr<CDlgFindReplace, FindDialogDeleter> findDialog_;
};
