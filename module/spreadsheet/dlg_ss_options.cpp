/*
 * Edits the size and header texts of a grid on a copy of its data. readFrom takes the counts,
 * sizes and names out of the grid, the dialog works on those members, and applyTo writes them to a
 * grid. While the dialog is open, a change in a count edit first reads the names back from its
 * strip and then reshapes the strip. The `longest` list of each strip keeps names that a smaller
 * count has cut off.
 */
#include "module/spreadsheet/dlg_ss_options.h"

#include <algorithm>

#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/spread/formula.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgSSOptions;

DialogTemplate optionsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 262;
    t.cy = 190;
    // The four numbers at the top left, the row names down the right, the column names across
    // the bottom.
    t.items = {rc::ltext(u"", D::IDC_INTRO, 7, 7, 166, 18)};
    const int fields[][2] = {{D::IDC_COLUMNS_LABEL, D::IDC_COLUMNS},
                             {D::IDC_ROWS_LABEL, D::IDC_ROWS},
                             {D::IDC_HEADER_HEIGHT_LABEL, D::IDC_HEADER_HEIGHT},
                             {D::IDC_HEADER_WIDTH_LABEL, D::IDC_HEADER_WIDTH}};
    // Each pair takes 17 units, so the edits sit at 30, 47, 64 and 81, and the units text below
    // them lands at 98 + 2 = 100.
    int y = 30;
    for (const auto& [label, edit] : fields) {
        t.items.push_back(rc::ltext(u"", label, 7, y + 2, 90, 8));
        t.items.push_back(rc::editText(edit, 100, y, 40, 13, ES_AUTOHSCROLL));
        y += 17;
    }
    t.items.push_back(rc::ltext(u"", D::IDC_UNITS, 7, y + 2, 166, 8));
    t.items.push_back(rc::control(u"", D::IDC_ROW_STRIP, vrk::spread::kGridClassName, WS_BORDER | WS_TABSTOP, 181, 7,
                                  74, 150));
    t.items.push_back(rc::control(u"", D::IDC_COLUMN_STRIP, vrk::spread::kGridClassName, WS_BORDER | WS_TABSTOP, 7,
                                  127, 166, 30));
    t.items.push_back(rc::defPushButton(u"", IDOK, 151, 169, 50, 14));
    t.items.push_back(rc::pushButton(u"", IDCANCEL, 205, 169, 50, 14));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(optionsTemplate());

// The header texts of a grid: row 0 along the columns, column 0 down the rows.
Vrk_StringArray headerTexts(const Vrk_Spread& grid, bool columns) {
    Vrk_StringArray names;
    const int count = columns ? grid.getColCount() : grid.getRowCount();
    // Cells are addressed as column, then row, and index 0 is the header, so the names start at 1.
    // The corner cell (0, 0) is not part of either list.
    for (int i = 1; i <= count; ++i) names.append(columns ? grid.GetValue(i, 0) : grid.GetValue(0, i));
    return names;
}

}  // namespace

void CDlgSSOptions::readFrom(const Vrk_Spread& grid) {
    // Negative results are raised to 0, so the members can be used as counts and sizes without
    // further checks.
    columnCount = std::max(grid.getColCount(), 0);
    rowCount = std::max(grid.getRowCount(), 0);
    headerRowHeight = std::max(grid.GetRowHeightInPixels(0), 0);
    headerColumnWidth = std::max(SSGetColWidthInPixels(grid.gridWindow(), 0), 0);
    columnNames = headerTexts(grid, true);
    rowNames = headerTexts(grid, false);
}

void CDlgSSOptions::applyTo(Vrk_Spread& grid) const {
    // The counts are set before the texts so that the header cells exist when they are filled.
    grid.SetMaxCols(columnCount);
    grid.SetMaxRows(rowCount);
    grid.SetColWidthInPixels(0, headerColumnWidth);
    grid.SetRowHeightInPixels(0, headerRowHeight);
    // Both the list and the count bound the loop: surplus names are skipped, and rows beyond the
    // list get no text from here. Names are indexed from 0 and grid rows from 1, so rowNames[0]
    // goes to row 1.
    for (int i = 0; i < rowNames.length() && i < rowCount; ++i) grid.SetData(0, i + 1, rowNames[i]);
    for (int i = 0; i < columnNames.length() && i < columnCount; ++i) grid.SetData(i + 1, 0, columnNames[i]);
    grid.SetBool(SSB_CHANGEMADE, true);
}

BOOL CDlgSSOptions::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 1369},
                                    {IDC_UNITS, 1372},
                                    {IDC_COLUMNS_LABEL, 1373},
                                    {IDC_ROWS_LABEL, 1374},
                                    {IDC_HEADER_HEIGHT_LABEL, 1375},
                                    {IDC_HEADER_WIDTH_LABEL, 1376},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    SetDlgItemText(IDC_INTRO, dialString(1370) + u"\n" + dialString(1371));
    // The strips must be attached before setUp, which returns at once for a grid without a window.
    columnStrip_.grid.SubclassDlgItem(IDC_COLUMN_STRIP, this);
    rowStrip_.grid.SubclassDlgItem(IDC_ROW_STRIP, this);
    setUp(columnStrip_, columnCount);
    setUp(rowStrip_, rowCount);
    // Filling the edits reports changes like typing does; the strips are already in shape.
    filling_ = true;
    // Setting an edit's text sends EN_CHANGE; with `filling_` set, OnCommand passes it on instead
    // of rebuilding the strips.
    SetDlgItemText(IDC_COLUMNS, Vrk_String(columnCount));
    SetDlgItemText(IDC_ROWS, Vrk_String(rowCount));
    SetDlgItemText(IDC_HEADER_HEIGHT, Vrk_String(headerRowHeight));
    SetDlgItemText(IDC_HEADER_WIDTH, Vrk_String(headerColumnWidth));
    filling_ = false;
    return TRUE;
}

void CDlgSSOptions::setUp(Strip& strip, int count) {
    TSpread& g = strip.grid;
    if (!g.IsWindow()) return;
    const bool along = strip.alongColumns;
    // Drawing is off while the strip is reshaped and filled, and is turned on again at the end, so
    // the steps between are not painted.
    g.SetBool(SSB_REDRAW, false);
    g.SetMaxCols(along ? count : 1);
    g.SetMaxRows(along ? 1 : count);
    g.SetBool(10, along);
    g.SetBool(11, !along);
    g.SetBool(SSB_COLHEADERS, false);
    g.SetBool(SSB_ROWHEADERS, false);
    // The strip shows the header row (column) of the grid at its size.
    if (along) g.SetRowHeightInPixels(1, headerRowHeight);
    else g.SetColWidthInPixels(1, headerColumnWidth);
    // Cells past the names are empty already: a smaller count drops cells, a larger one adds
    // empty ones.
    const Vrk_StringArray& names = strip.longest.length() >= strip.names->length() ? strip.longest : *strip.names;
    for (int i = 0; i < count && i < names.length(); ++i)
        along ? g.SetData(i + 1, 1, names[i]) : g.SetData(1, i + 1, names[i]);
    g.SetBool(SSB_REDRAW, true);
}

void CDlgSSOptions::readBack(Strip& strip) {
    TSpread& g = strip.grid;
    if (!g.IsWindow()) return;
    // A name still in the strip's editor belongs to the list.
    g.SetEditMode(false);
    Vrk_StringArray& names = *strip.names;
    // The list is rebuilt from the cells, so it ends up exactly as long as the strip's current
    // count.
    names.setLogicalLength(0);
    const long count = strip.alongColumns ? g.GetMaxCols() : g.GetMaxRows();
    for (long i = 1; i <= count; ++i) names.append(strip.alongColumns ? g.GetValue(i, 1) : g.GetValue(1, i));
    for (int i = 0; i < names.length(); ++i) {
        // Entries are overwritten in place and added at the end, but not removed. If `longest` is
        // A, B, C and the strip now holds just X, it becomes X, B, C.
        if (i < strip.longest.length()) strip.longest[i] = names[i];
        else strip.longest.append(names[i]);
    }
}

int CDlgSSOptions::number(int id, int limit) const {
    // Text without a leading number gives 0 and so does a negative one; "2x" gives 2. The upper
    // limit keeps a long entry from asking the grid for more than the caller allows.
    return std::clamp(Vrk_String(GetDlgItemText(id)).toInt(), 0, limit);
}

BOOL CDlgSSOptions::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The high word of wParam is the notification code and the low word the control's id.
    // EN_CHANGE arrives while the person types, so going from 3 to 12 can pass through 1 before
    // reaching 12.
    if (HIWORD(wParam) == EN_CHANGE && !filling_) {
        constexpr int kPixelLimit = 32767;
        switch (LOWORD(wParam)) {
        case IDC_COLUMNS:
            // The names have to be read before setUp runs, because shrinking the strip drops cells
            // and an edit made in them would be lost. The same order holds for the rows below.
            readBack(columnStrip_);
            columnCount = number(IDC_COLUMNS, vrk::spread::kColLimit);
            setUp(columnStrip_, columnCount);
            return TRUE;
        case IDC_ROWS:
            readBack(rowStrip_);
            rowCount = number(IDC_ROWS, vrk::spread::kRowLimit);
            setUp(rowStrip_, rowCount);
            return TRUE;
        case IDC_HEADER_HEIGHT:
            headerRowHeight = number(IDC_HEADER_HEIGHT, kPixelLimit);
            // A size change leaves the names and counts alone, so the strip's single row is
            // resized directly and no names need to be read back.
            columnStrip_.grid.SetRowHeightInPixels(1, headerRowHeight);
            return TRUE;
        case IDC_HEADER_WIDTH:
            headerColumnWidth = number(IDC_HEADER_WIDTH, kPixelLimit);
            rowStrip_.grid.SetColWidthInPixels(1, headerColumnWidth);
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgSSOptions::OnOK() {
    // Names typed since the last count change exist in the strips alone, so both are read before
    // closing. The counts and sizes need no reading, as OnCommand has kept them current.
    readBack(columnStrip_);
    readBack(rowStrip_);
    EndDialog(IDOK);
}
