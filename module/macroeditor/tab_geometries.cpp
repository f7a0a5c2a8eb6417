/*
 * Shows the module's geometries in a grid and carries edits of flexibility and option back to the
 * core. reload() builds the whole grid from the editor's record, and both edit handlers call the
 * core and then reload, so the cells follow the record. Grid rows count from 1 and the record's
 * lists from 0, so the message handlers and edit methods subtract 1 on the way in. highlighted_
 * holds a record index, or -1 for none, and is what ties the highlighting in the drawing to the
 * page being shown, left or destroyed.
 */
#include "module/macroeditor/tab_geometries.h"

#include "core/drawing/drawing_actions.h"
#include "core/drawing/macro_editor_actions.h"
#include "core/texts/texts.h"
#include "module/resources/module_resources.h"
#include "platform/cad/acad.h"
#include "platform/spread/window/spread_api.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using G = CTabGeometries;

// Columns 1 and 2 hold the locked texts, so the two editable columns are the last two.
constexpr int kColumns = 4, kFlexibilityColumn = 3, kOptionColumn = 4;

DialogTemplate geometriesTemplate() {
    DialogTemplate t;
    t.id = G::IDD;
    t.cx = 210;
    t.cy = 131;
    t.style = WS_CHILD | DS_CONTROL;
    t.items.push_back(rc::control(u"", G::IDC_GRID, u"STATIC", SS_ETCHEDFRAME, 3, 3, 204, 125));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(geometriesTemplate());

// The position in this list is the index kept in geomFlexibility, and flexibilityChanged() gets it
// back by searching for the text. The order must match the record, and the three texts must
// differ.
Vrk_StringArray flexibilityTexts() { return {dialString(893), dialString(894), dialString(895)}; }

}  // namespace

BOOL CTabGeometries::OnInitDialog() {
    CMacroEditorPage::OnInitDialog();
    grid_.attachToItem(this, IDC_GRID);
    grid_.setStandardLook(true);
    layout_.setUp(GetSafeHwnd());
    layout_.setCodes(IDC_GRID, 6, 6);
    // reload(), OnSize() and OnCommand() test this flag before they touch the grid, so it has to
    // be set before the first reload() below.
    gridReady_ = grid_.isAttached();
    reload();
    return TRUE;
}

void CTabGeometries::OnSize(UINT type, int cx, int cy) {
    CMacroEditorPage::OnSize(type, cx, cy);
    layout_.place();
    // A size message can arrive while the window is still being created, before OnInitDialog() has
    // attached the grid.
    if (gridReady_) grid_.autoFitColumns(false);
}

void CTabGeometries::OnDestroy() {
    // The highlighting lives in the drawing and not in this window, so it would outlast the page
    // if it were not ended here.
    endHighlighting();
    CMacroEditorPage::OnDestroy();
}

// Rebuilds every row from the record. It does nothing until both the record and the grid are
// there. With no geometries the column count drops to 0 as well, which leaves the grid empty
// without headers.
void CTabGeometries::reload() {
    const EditConstrData* d = data();
    if (!d || !gridReady_) return;
    const int rows = d->geomTexts.length();
    grid_.setColCount(rows ? kColumns : 0, false);
    grid_.setRowCount(rows);
    loaded_ = true;
    if (rows == 0) return;
    grid_.setTextType(1, 1, 2, rows);
    // Redrawing is off while the cells are filled and comes back on at the end. The return for an
    // empty list lies before this line, so no path leaves it off.
    grid_.SetBool(SSB_REDRAW, false);
    for (int col : {1, 2})
        for (int row = 1; row <= rows; ++row) SSSetLock(grid_.gridWindow(), col, row, true);
    grid_.setColumnHeaders({dialString(889), dialString(890), dialString(891), dialString(892)});
    for (int i = 0; i < rows; ++i) {
        const Vrk_StringArray& texts = d->geomTexts[i];
        // A third text lands in the flexibility column and is replaced further down by the
        // flexibility's own text.
        for (int j = 0; j < std::min(texts.length(), 3); ++j) grid_.setCellText(j + 1, i + 1, texts[j]);
    }
    const Vrk_StringArray flexibilities = flexibilityTexts();
    grid_.setListBlock(kFlexibilityColumn, 1, kFlexibilityColumn, rows, flexibilities, false);
    for (int i = 0; i < rows; ++i) {
        // A geometry without an entry counts as index 0 and shows the first text; an index outside
        // the three texts shows an empty cell.
        const int flexibility = d->geomFlexibility.isValid(i) ? d->geomFlexibility[i] : 0;
        // The grid's list cells hold the entry's text.
        grid_.setCellText(kFlexibilityColumn, i + 1, flexibilities.isValid(flexibility) ? flexibilities[flexibility] : Vrk_String());
        // A missing entry is treated like a stored -1: the geometry has no option and gets a
        // locked, empty text cell.
        const int option = d->geomOption.isValid(i) ? d->geomOption[i] : -1;
        if (option != -1) {
            grid_.setCheckCell(kOptionColumn, i + 1, false);
            grid_.SetValue(kOptionColumn, i + 1, option == 1 ? u"1" : u"0");
        } else {
            // The type is set back explicitly because an earlier reload may have left a check box
            // in this row for another geometry.
            grid_.setTextType(kOptionColumn, i + 1, kOptionColumn, i + 1);
            grid_.setCellText(kOptionColumn, i + 1, Vrk_String());
            SSSetLock(grid_.gridWindow(), kOptionColumn, i + 1, true);
        }
    }
    grid_.SetBool(SSB_REDRAW, true);
    grid_.autoFitColumns(false);
}

void CTabGeometries::showPage() {
    GetGeomFlexibility(data());
    reload();
    // highlight() ignores the row that highlighted_ already names, so the field is cleared first
    // and the row passed in afterwards. A row that no longer exists after the reload simply stays
    // unhighlighted.
    const int row = highlighted_;
    highlighted_ = -1;
    highlight(row);
}

// Can be called at any time and repeatedly: with -1, or with an index the list no longer has, only
// the field is reset and the drawing is not touched.
void CTabGeometries::endHighlighting() {
    const EditConstrData* d = data();
    if (d && d->geomObjects.isValid(highlighted_)) {
        UnHighlightObject(d->geomObjects[highlighted_]);
        acedUpdateDisplay();
    }
    highlighted_ = -1;
}

// Moves the highlighting to a record index. An invalid index keeps the present highlighting, and
// the present row returns early, so the several messages one click may cause lead to a single
// change in the drawing.
void CTabGeometries::highlight(int row) {
    const EditConstrData* d = data();
    if (!d || !d->geomObjects.isValid(row) || row == highlighted_) return;
    // The old object is found through highlighted_, so it has to be released before the field
    // takes the new row.
    endHighlighting();
    HighlightObject(d->geomObjects[row]);
    highlighted_ = row;
    acedUpdateDisplay();
}

void CTabGeometries::flexibilityChanged(int gridRow) {
    EditConstrData* d = data();
    const int row = gridRow - 1;
    if (!d || !d->geomObjects.isValid(row) || !d->geomFlexValues.isValid(row)) return;
    Vrk_String value;
    grid_.getCellText(kFlexibilityColumn, gridRow, Vrk_Spread::kValue, value);
    // The cell gives back its text, not an index. A text that is none of the three entries is
    // ignored.
    const int index = flexibilityTexts().findAt(value);
    if (index < 0) return;
    // The core takes the flexibility counted from 1, while the record's list counts from 0.
    // Choosing the third text gives index 2 here and sends 3.
    UpdateGeomFlexibility(d, d->geomObjects[row], d->geomFlexValues[row], index + 1);
    reload();
}

// Runs for the press and for the release of the button, so it compares the cell with the record
// and calls the core only when they differ. With 0 stored and the cell at 1, the core is told
// true; once the record holds 1, the next notification finds them equal and returns.
void CTabGeometries::optionToggled() {
    EditConstrData* d = data();
    const int col = grid_.activeColumn(), gridRow = grid_.activeRow();
    const int row = gridRow - 1;
    if (!d || col != kOptionColumn || !d->geomObjects.isValid(row) || !d->geomOption.isValid(row)) return;
    const int stored = d->geomOption[row];
    // Rows without an option store -1 and have no check box, so clicks there end here.
    if (stored != 0 && stored != 1) return;
    Vrk_String value;
    grid_.getCellText(kOptionColumn, gridRow, Vrk_Spread::kValue, value);
    if (value.toInt() == stored) return;
    UpdateConstrGeom(d, d->geomObjects[row], value.toInt() != 0);
    reload();
}

BOOL CTabGeometries::OnCommand(WPARAM wParam, LPARAM lParam) {
    const WORD code = HIWORD(wParam);
    if (gridReady_ && LOWORD(wParam) == grid_.controlId() && (code == SSN_BUTTONDOWN || code == SSN_BUTTONUP)) {
        optionToggled();
        return TRUE;
    }
    return CMacroEditorPage::OnCommand(wParam, lParam);
}

LRESULT CTabGeometries::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SSM_COMBOSELCHANGE:
        // The message carries the column in wParam and the row in lParam.
        if (int(wParam) == kFlexibilityColumn) flexibilityChanged(int(lParam));
        return 0;
    case SSM_ROWCHANGED:
        highlight(int(wParam) - 1);
        return 0;
    case SSM_CLICK:
        // The header row names no geometry.
        if (lParam >= 1 && wParam >= 1) highlight(int(lParam) - 1);
        return 0;
    default:
        return CMacroEditorPage::WindowProc(message, wParam, lParam);
    }
}
