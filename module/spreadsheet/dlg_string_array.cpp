/*
 * Lets a person edit a table of texts in a resizable dialog. startGridDialog copies the caller's
 * rows into the dialog, OnInitDialog sets up the layout and fills the grid, and OnOK reads the
 * whole grid back into `rows`. The caller's array is replaced after OK and left alone otherwise.
 * The dialog's size is handled under `sizeKey`, both on opening and when the window is destroyed.
 */
#include "module/spreadsheet/dlg_string_array.h"

#include <algorithm>

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/launcher.h"
#include "module/resources/module_resources.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgStringArray;

DialogTemplate stringArrayTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 300;
    t.cy = 180;
    // Adds a sizing border to the template's default style; OnSize and OnGetMinMaxInfo handle what
    // follows from it.
    t.style |= WS_THICKFRAME;
    // OK and Cancel stay at the left, the row buttons at the right; the grid takes the rest.
    t.items = {
        rc::control(u"", D::IDC_GRID, u"STATIC", WS_BORDER, 7, 7, 286, 145),
        rc::defPushButton(u"", IDOK, 7, 159, 50, 14),
        rc::pushButton(u"", IDCANCEL, 61, 159, 50, 14),
        rc::pushButton(u"", D::IDC_ADD, 189, 159, 50, 14),
        rc::pushButton(u"", D::IDC_REMOVE, 243, 159, 50, 14),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(stringArrayTemplate());

constexpr int kFontHeight = 15;
const Vrk_String kFont = u"Tahoma";

}  // namespace

BOOL CDlgStringArray::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    grid.attachToItem(this, IDC_GRID, false);
    grid.setStandardLook(true);

    // The minimum is taken before ChangeDlgSize can alter the window, so it comes from the size
    // the dialog was created with.
    const CSize minimum = getSafeDlgSize(this);
    minWidth = minimum.cx;
    minHeight = minimum.cy;
    layout.setUp(GetSafeHwnd());
    layout.setCodes(IDC_GRID, 6, 6);
    for (int id : {IDOK, IDCANCEL}) layout.setCodes(id, 3, 5);
    for (int id : {IDC_ADD, IDC_REMOVE}) layout.setCodes(id, 5, 5);
    // Set once the layout knows its controls and before the size changes, so that a resize caused
    // by the next call already moves them. Earlier WM_SIZE messages are ignored by OnSize.
    laidOut_ = true;
    ChangeDlgSize(this, sizeKey, true);

    SetWindowText(caption);
    SetDlgItemText(IDOK, dialString(1));
    SetDlgItemText(IDCANCEL, dialString(2));
    SetDlgItemText(IDC_ADD, dialString(606));
    SetDlgItemText(IDC_REMOVE, dialString(607));
    if (!rowButtons)
        for (int id : {IDC_ADD, IDC_REMOVE}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    setUpGrid();
    return TRUE;
}

void CDlgStringArray::setUpGrid() {
    if (!grid.isAttached()) return;
    grid.SetBool(SSB_REDRAW, false);
    for (int p : {12, SSB_AUTOCALC, 26, 10}) grid.SetBool(p, false);
    for (int p : {25, 21, 13, 32, 18, 0, 11, 22}) grid.SetBool(p, true);
    grid.SetEnum(5);
    grid.SetInt(1, -1);
    grid.SetShadowColor(RGB(192, 192, 192), vrk::spread::kColorKeep);
    const int columns = columnNames.length();
    const int count = rows.length();
    grid.SetMaxCols(columns);
    // Row headers appear just when the caller gave row names.
    grid.SetBool(SSB_ROWHEADERS, !rowNames.isEmpty());
    grid.SetMaxRows(count);
    // The first call covers the header row, from the corner at column 0 to the last column; the
    // second covers the body, which starts at (1, 1).
    grid.setFont(0, 0, columns, 0, kFont, kFontHeight, true, false);
    grid.setFont(1, 1, columns, count, kFont, kFontHeight, false, true);
    grid.setResizeRule(1, 0, 0);
    grid.fitColumnsEqually(false, -1);
    grid.SetBool(SSB_REDRAW, true);

    grid.setColumnHeaders(columnNames);
    grid.setRowHeaders(rowNames);
    // Without rows there is no rows[0] to take the width from, so this return has to come before
    // the next call.
    if (count == 0) return;
    grid.setTextType(1, 1, rows[0].length(), count);
    // The array counts from 0 and the grid from 1, with the column first: rows[0][2] goes to
    // column 3, row 1.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < rows[i].length(); ++j) grid.setCellText(j + 1, i + 1, rows[i][j]);
}

BOOL CDlgStringArray::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ADD:
            // The row buttons change the grid alone; `rows` keeps its old content until readRows
            // runs.
            grid.addRowBelowActive();
            return TRUE;
        case IDC_REMOVE:
            grid.removeActiveRow();
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// Rebuilds `rows` from the grid, which picks up added and removed rows without tracking them. Each
// row gets one entry per grid column, with empty cells included if their text comes back empty.
void CDlgStringArray::readRows() {
    rows.setLogicalLength(0);
    const int count = grid.getRowCount(), columns = grid.getColCount();
    for (int row = 1; row <= count; ++row) {
        Vrk_StringArray cells;
        for (int col = 1; col <= columns; ++col) {
            Vrk_String text;
            grid.getCellText(col, row, Vrk_Spread::kDisplayText, text);
            cells.append(text);
        }
        rows.append(cells);
    }
}

void CDlgStringArray::OnOK() {
    // A cell still being edited holds what the person typed last; it belongs in the rows.
    if (grid.isAttached()) grid.SetEditMode(false);
    readRows();
    EndDialog(IDOK);
}

void CDlgStringArray::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // Windows sends WM_SIZE while the dialog is still being created, before the layout has been
    // set up.
    if (!laidOut_) return;
    layout.place();  // the grid refits its columns by its resize rule as it is sized
}

void CDlgStringArray::OnGetMinMaxInfo(MINMAXINFO* info) {
    CAcUiDialog::OnGetMinMaxInfo(info);
    // The larger of the two limits wins, so a stricter minimum from the base class or the system
    // is kept. Before OnInitDialog has measured the dialog, the minimum depends on the members'
    // initial values.
    info->ptMinTrackSize.x = std::max<long>(info->ptMinTrackSize.x, minWidth);
    info->ptMinTrackSize.y = std::max<long>(info->ptMinTrackSize.y, minHeight);
}

void CDlgStringArray::OnDestroy() {
    // The size is written while the window still exists, whichever way the dialog was closed.
    WriteDlgSize(this, sizeKey);
    CAcUiDialog::OnDestroy();
}

bool startGridDialog(const Vrk_StringArray& columns, const Vrk_StringArray& second, Vrk_Array<Vrk_StringArray>& rows,
                     bool flag, Vrk_String sizeKey, Vrk_String text) {
    return vrk::ui::atModuleBoundary(false, "startGridDialog", [&] {
        // A grid without columns has nothing to edit, so no dialog opens and `rows` stays as it
        // was.
        if (columns.isEmpty()) return false;
        return vrk::ui::runModal<CDlgStringArray>(
            vrk::ui::Resources::Switch,
            [&](CDlgStringArray& dialog) {
                dialog.sizeKey = sizeKey.isEmpty() ? Vrk_String(CDlgStringArray::kDefaultSizeKey) : sizeKey;
                dialog.caption = text;
                dialog.columnNames = columns;
                dialog.rowNames = second;
                dialog.rowButtons = flag;
                // A row is taken over just when its cell count matches the columns. With three
                // columns, a row of two cells is not shown, and after OK it is no longer in the
                // caller's array.
                for (int i = 0; i < rows.length(); ++i)
                    if (rows[i].length() == columns.length()) dialog.rows.append(rows[i]);
            },
            [&](CDlgStringArray& dialog, bool ok) {
                if (ok) rows = dialog.rows;
            });
    });
}
