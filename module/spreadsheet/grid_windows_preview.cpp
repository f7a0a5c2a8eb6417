/*
 * Fills a tool window's grid with the given header texts, runs the options dialog on it and reads
 * the headers back on acceptance.
 */
#include "module/spreadsheet/grid_windows_preview.h"

#include "module/spreadsheet/dlg_ss_as_tool.h"

bool ShowGridOptionsOnToolWindow(Vrk_StringArray& columnNames, Vrk_StringArray& rowNames, bool showToolWindow) {
    DlgSSAsTool tool;
    if (!tool.create()) return false;
    Vrk_Spread* grid = tool.get();
    if (!grid) return false;
    grid->setColCount(columnNames.length(), false);
    grid->setRowCount(rowNames.length());
    for (int c = 0; c < columnNames.length(); ++c) grid->SetValue(c + 1, 0, columnNames[c].c_str());
    for (int r = 0; r < rowNames.length(); ++r) grid->SetValue(0, r + 1, rowNames[r].c_str());
    if (showToolWindow)
        if (CWnd* window = grid->GetParent()) window->ShowWindow(SW_SHOW);
    if (!grid->showOptions()) return false;
    // Emptied only after OK, so a cancelled dialog leaves the caller's names alone. The counts are
    // read from the grid again, not taken from the old arrays.
    columnNames.setLogicalLength(0);
    rowNames.setLogicalLength(0);
    for (int c = 1; c <= grid->getColCount(); ++c) columnNames.append(Vrk_String(grid->GetValue(c, 0)));
    for (int r = 1; r <= grid->getRowCount(); ++r) rowNames.append(Vrk_String(grid->GetValue(0, r)));
    return true;
}
