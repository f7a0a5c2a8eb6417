#pragma once
// The options dialog of a grid: its column and row counts, the height of its header row and the
// width of its header column in pixels, and its header texts, edited in two strip grids (one row
// of column names, one column of row names) that follow the counts as the person types them.
// Names of columns that a smaller count hid come back when the count grows again while the
// dialog is open. Vrk_Spread::showOptions fills it from a grid and applies it on OK.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/host_dialogs.h"

class CDlgSSOptions : public CAcUiDialog {
public:
    static constexpr UINT IDD = 245;
    enum : int {
        IDC_ROW_STRIP = 1002,
        IDC_COLUMNS_LABEL = 1016,
        IDC_COLUMNS = 1017,
        IDC_ROWS_LABEL = 1018,
        IDC_ROWS = 1019,
        IDC_HEADER_HEIGHT_LABEL = 1020,
        IDC_HEADER_HEIGHT = 1021,
        IDC_HEADER_WIDTH_LABEL = 1022,
        IDC_HEADER_WIDTH = 1023,
        IDC_COLUMN_STRIP = 1025,
        IDC_INTRO = 1026,
        IDC_UNITS = 1027,
    };

    explicit CDlgSSOptions(CWnd* parent = nullptr) : CAcUiDialog(IDD, parent) {
        columnStrip_.names = &columnNames;
        rowStrip_.names = &rowNames;
        rowStrip_.alongColumns = false;
    }

    // What the grid has now.
    void readFrom(const Vrk_Spread& grid);
    // The counts (without copying rows or setting fonts), the header sizes and the header texts;
    // the grid's changes-made flag is set.
    void applyTo(Vrk_Spread& grid) const;

    int columnCount = 0;
    int rowCount = 0;
    int headerRowHeight = 0;    // pixels
    int headerColumnWidth = 0;  // pixels
    // As the dialog last read them: the grid's on opening, the strips' later.
    Vrk_StringArray columnNames;
    Vrk_StringArray rowNames;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // One strip: the names it edits, the longest list of them seen, and its grid, which runs
    // along its cells' columns (the column names) or rows (the row names).
    struct Strip {
        TSpread grid;
        bool alongColumns = true;
        Vrk_StringArray* names = nullptr;
        Vrk_StringArray longest;
    };
    // Puts the strip's grid in shape for `count` names and shows them.
    void setUp(Strip& strip, int count);
    // Reads the names back from the strip's grid; the longest list only grows.
    void readBack(Strip& strip);
    // The number in an edit by the C library's rule (0 for no number); never below 0, never
    // above `limit`.
    int number(int id, int limit) const;

    Strip columnStrip_, rowStrip_;
    bool filling_ = false;  // the dialog fills its edits; their change reports are its own
};
