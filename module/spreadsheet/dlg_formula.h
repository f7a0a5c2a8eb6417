#pragma once
// The formula dialog: a grid that loads a spreadsheet file and evaluates formulas in it. It serves
// the grids' look-up function FROMTABLE (which fetches a value from another spreadsheet file),
// ReadSSFile (a file's title, column names and rows, shown to nobody) and EvaluateSS (a test
// file for interactive use). Modal in every mode.
#include <span>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/host_dialogs.h"
#include "platform/spread/functions.h"

class CFormula : public CAcUiDialog {
public:
    static constexpr UINT IDD = 133;
    enum : int {
        IDC_PATH = 1000,
        IDC_SAVE = 1001,
        IDC_GRID = 1004,
        IDC_DEFAULT = 1005,
        IDC_A1 = 1006,
        IDC_R1C1 = 1007,
        IDC_FRAME = 1008,
        IDC_LOAD = 1087,
        IDC_AUTOCALC = 1106,
        IDC_RECALC = 1107,
    };
    enum Mode : int { kEvaluate = 1, kLookup = 2, kRead = 4 };

    CFormula() : CAcUiDialog(IDD) {}

    Vrk_Spread grid;
    int mode = kEvaluate;
    // Lookup: where the result goes, the arguments, and the grid whose formula asked.
    vrk::spread::FuncArg* result = nullptr;
    std::span<const vrk::spread::FuncArg> arguments;
    Vrk_Spread* previousGrid = nullptr;
    Vrk_String filePath;
    // Evaluate: the cell, and its display text after recalculation.
    int cellCol = 1, cellRow = 1;
    Vrk_String cellText;
    // Read: where the contents go. `readFailed` tells a file that could not be loaded.
    Vrk_StringArray* columnNames = nullptr;
    Vrk_Array<Vrk_StringArray>* rows = nullptr;
    Vrk_String title;
    bool readFailed = false;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void evaluateLookup();
    void readContents();
    void showReferenceStyle(int style);
    bool loadFile(const Vrk_String& path);
};

// The grid whose formulas are being evaluated by a formula dialog (null when none).
Vrk_Spread* currentGrid();

// Registers FROMTABLE on the grid; formulas in it then look values up in other spreadsheet files.
// Nothing happens for no grid. Every grid of the module registers it when it is attached and
// again after it loads a file (loading replaces the registrations).
void registerLookup(Vrk_Spread* grid);

VRK_UI_EXPORT void EvaluateSS();
// The file's title (cell (1, 1)), its column headers and its rows as display texts. A file that
// cannot be read gives empty outputs and a line on the command line.
VRK_UI_EXPORT void ReadSSFile(const Vrk_String& path, Vrk_String& title, Vrk_StringArray& columnNames,
                              Vrk_Array<Vrk_StringArray>& rows);
