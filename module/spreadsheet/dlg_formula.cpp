/*
 * Shows a spreadsheet file in a dialog and evaluates or reads it, and gives grids the FROMTABLE
 * function, which fetches a value from another file. The work is done in CFormula::OnInitDialog,
 * which loads the file and then follows the mode: read everything and close, evaluate one cell, or
 * answer a look-up. A FROMTABLE call opens a nested CFormula through runLookup, and the file
 * loaded there can hold further calls. Three globals carry state between the nested dialogs: the
 * current grid, the files being looked up, and the answers already found.
 */
#include "module/spreadsheet/dlg_formula.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "core/files/home_path.h"
#include "module/frame/launcher.h"
#include "module/frame/module_entry.h"
#include "module/resources/module_resources.h"
#include "platform/cad/command_line.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using vrk::spread::ArgKind;
using vrk::spread::FuncArg;
using D = CFormula;

DialogTemplate formulaTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 400;
    t.cy = 259;
    t.caption = u"Formulas";
    t.items = {
        rc::control(u"", D::IDC_GRID, u"STATIC", WS_BORDER, 7, 7, 386, 160),
        rc::groupBox(u"Style", IDC_STATIC, 7, 172, 140, 30),
        rc::autoRadioButton(u"&Default", D::IDC_DEFAULT, 14, 185, 45, 10, WS_GROUP | WS_TABSTOP),
        rc::autoRadioButton(u"&A1", D::IDC_A1, 66, 185, 30, 10),
        rc::autoRadioButton(u"&R1C1", D::IDC_R1C1, 103, 185, 38, 10),
        rc::autoCheckBox(u"Auto calculate", D::IDC_AUTOCALC, 155, 176, 70, 10, WS_GROUP | WS_TABSTOP),
        rc::pushButton(u"Recalculate", D::IDC_RECALC, 155, 189, 60, 14),
        rc::control(u"", D::IDC_FRAME, u"STATIC", SS_ETCHEDFRAME, 230, 172, 163, 30),
        rc::editText(D::IDC_PATH, 7, 212, 250, 14, ES_AUTOHSCROLL),
        rc::pushButton(u"Save to File", D::IDC_SAVE, 262, 212, 62, 14),
        rc::pushButton(u"Load from File", D::IDC_LOAD, 328, 212, 65, 14),
        rc::defPushButton(u"OK", IDOK, 289, 238, 50, 14),
        rc::pushButton(u"Cancel", IDCANCEL, 343, 238, 50, 14),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(formulaTemplate());

constexpr int kFormulaRows = 10, kFormulaCols = 8;
constexpr long kNumberStyle = 0x10000200;

// Set only while a dialog evaluates in OnInitDialog, then handed back to that dialog's
// previousGrid; null when nothing has set it.
Vrk_Spread* gCurrentGrid = nullptr;

// The files whose look-ups are running, outermost first: a look-up into one of them again would
// open dialogs without end.
std::vector<std::string> gActiveLookups;

// Makes different spellings of one path compare equal: the Linux form is used when there is one,
// otherwise the path as given, and both are lowercased. Two files whose names differ only in case
// therefore count as the same file.
std::string lookupKey(const Vrk_String& path) {
    auto linux = vrk::files::toLinuxPath(path.view());
    std::u16string text = linux ? Vrk_String::fromUtf8(*linux).str() : path.str();
    for (char16_t& c : text) c = char16_t(std::towlower(wint_t(c)));
    return Vrk_String(text).toUtf8();
}

// Keeps a file on the list exactly as long as its look-up runs, whichever return ends it. Look-ups
// nest, so removing the last entry removes the right one. A copy would remove an entry twice,
// hence the deleted copying.
struct ActiveLookup {
    explicit ActiveLookup(std::string key) { gActiveLookups.push_back(std::move(key)); }
    ~ActiveLookup() { gActiveLookups.pop_back(); }
    ActiveLookup(const ActiveLookup&) = delete;
    ActiveLookup& operator=(const ActiveLookup&) = delete;
};

// While a look-up dialog evaluates its file, the grid control brings every changed formula of
// the file up to date and then evaluates the wanted cell once more: each look-up in that file
// runs once, and a second evaluation of its cell gets the same answer without a second dialog.
std::map<const Vrk_Spread*, std::map<std::pair<int, int>, FuncArg>> gLookupAnswers;

bool lookupRunning(const std::string& key) {
    // The whole list is searched, not just its last entry, so a ring such as A to B to A is caught
    // as well as a file that looks into itself.
    return std::find(gActiveLookups.begin(), gActiveLookups.end(), key) != gActiveLookups.end();
}

Vrk_String displayText(const Vrk_Spread& grid, int col, int row) {
    Vrk_String text;
    grid.getCellText(col, row, Vrk_Spread::kDisplayText, text);
    return text;
}

// Keys are compared with display texts, so a floating key is written as a person reads it:
// shortest form, no trailing zeros.
Vrk_String floatText(double value) {
    char buffer[64];
    // Fifteen digits also hide binary rounding: 0.1 + 0.2 gives "0.3", where seventeen digits
    // would give 0.30000000000000004 and match no shown key.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return Vrk_String::fromUtf8(buffer);
}

// An argument as text; a range leaves `text` as it was.
void argumentText(const FuncArg& a, const Vrk_Spread& caller, Vrk_String& text) {
    switch (a.kind) {
    case ArgKind::Whole: text = Vrk_String::fromUtf8(std::to_string(a.whole)); break;
    case ArgKind::Float: text = floatText(a.number); break;
    case ArgKind::Text: text = Vrk_String(a.text); break;
    // The reference belongs to the calling sheet, so its text is read there and not in the loaded
    // file.
    case ArgKind::CellRef: text = displayText(caller, a.col, a.row); break;
    case ArgKind::Range: break;
    }
}

// The C library's text-to-integer rule: blanks, a sign, digits; anything else ends it.
long leadingInteger(const std::u16string& text) {
    // For example " -12 kg" gives -12, "2.9" gives 2, and a text without leading digits gives 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const long digit = text[i] - u'0';
        // Tested before multiplying: after 214748364 a 7 still fits, since (2147483647 - 7) / 10
        // is 214748364, but an 8 lowers the bound to 214748363 and ends the number there.
        if (value > (2147483647L - digit) / 10) break;  // stays in range rather than overflowing
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

void printResult(const FuncArg& r) {
    switch (r.kind) {
    // The cast matches %i, which takes an int from the variable arguments.
    case ArgKind::Whole: acutPrintf("Result is long: %i\n", int(r.whole)); break;
    case ArgKind::Float: acutPrintf("Result is double: %f\n", r.number); break;
    case ArgKind::Text: acutPrintf(u"Result is string: %s\n", r.text.c_str()); break;
    case ArgKind::CellRef: acutPrintf("Result is cell\n"); break;
    case ArgKind::Range: acutPrintf("Result is range\n"); break;
    }
}

// Answers one FROMTABLE call: from the stored answers if possible, otherwise through a modal
// dialog that writes straight into `result`. It returns true on every path; whether there is a
// value shows in the result's status.
bool runLookup(Vrk_Spread* caller, const vrk::spread::CallContext& at, std::span<const FuncArg> args,
               FuncArg& result) {
    auto answers = gLookupAnswers.find(caller);
    // A caller has an entry only while it is the grid of a running look-up dialog. Calls from
    // other sheets are not stored and open a dialog each time.
    if (answers != gLookupAnswers.end()) {
        auto answer = answers->second.find({at.col, at.row});
        if (answer != answers->second.end()) {
            result = answer->second;
            return true;
        }
    }
    if (!args.empty() && args[0].status == 0 && args[0].kind == ArgKind::Text &&
        lookupRunning(lookupKey(Vrk_String(args[0].text)))) {
        acutPrintf(u"FROMTABLE: %s is already being looked up\n", args[0].text.c_str());
        return true;  // no result
    }
    vrk::ui::ModuleResourceScope resources;
    // The current grid is back as it was once the look-up ends, so that it never names a grid
    // that its dialog has left.
    Vrk_Spread* const current = gCurrentGrid;
    CFormula dialog;
    dialog.mode = CFormula::kLookup;
    dialog.result = &result;
    // Only a view of the arguments is passed on; it stays valid because DoModal returns before
    // this call does.
    dialog.arguments = args;
    dialog.previousGrid = caller;
    dialog.DoModal();
    gCurrentGrid = current;
    answers = gLookupAnswers.find(caller);  // the map may have changed meanwhile
    // An answer without a value is stored too, so a look-up that failed is not repeated with a
    // second dialog.
    if (answers != gLookupAnswers.end()) answers->second[{at.col, at.row}] = result;
    return true;
}

}  // namespace

Vrk_Spread* currentGrid() { return gCurrentGrid; }

// Must run again after each load, as loadFile does. Cell references are asked for because
// evaluateLookup needs the position of a cell argument, not just its value.
void registerLookup(Vrk_Spread* grid) {
    if (!grid || !grid->isAttached()) return;
    // The function lives in the grid's own sheet, so the grid outlives every call of it.
    SSAddCustomFunctionExt(
        grid->GetSafeHwnd(), u"FROMTABLE", 2, 4,
        [grid](vrk::spread::CallContext& at, std::span<const FuncArg> args, FuncArg& result) {
            return runLookup(grid, at, args, result);
        },
        vrk::spread::kWantCellRefs);
}

bool CFormula::loadFile(const Vrk_String& path) {
    // The steps below run after a failed load too; only the return value tells the two cases
    // apart.
    const bool loaded = grid.isAttached() && SSLoadFromFile(grid.GetSafeHwnd(), path.view());
    // A file brings its own recalculation setting; this dialog recalculates as its box says,
    // and registering the look-up again must not run the file's look-ups before that.
    grid.setBoolProperty(SSB_AUTOCALC, IsDlgButtonChecked(IDC_AUTOCALC) == BST_CHECKED);
    registerLookup(&grid);
    return loaded;
}

BOOL CFormula::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetFocus();
    SetDlgItemText(IDC_PATH, filePath);
    grid.attachToItem(this, IDC_GRID, true);
    grid.setBoolProperty(12, true);
    grid.setBoolProperty(SSB_AUTOCALC, false);

    // Set before any load, because loadFile copies this box into the grid. Unchecked, the file is
    // not recalculated on its own, and the modes below evaluate just the cell they want.
    CheckDlgButton(IDC_AUTOCALC, BST_UNCHECKED);
    CheckRadioButton(IDC_DEFAULT, IDC_R1C1, IDC_DEFAULT);
    registerLookup(&grid);
    grid.setMaxRows(kFormulaRows);
    grid.setMaxCols(kFormulaCols);
    grid.setControlPair(4, 5);
    SS_CELLTYPE number;
    SSSetTypeNumber(grid.GetSafeHwnd(), &number, kNumberStyle, 2, -9999, 9999, true);
    grid.SetCellTypeRange(1, 1, 6, 6, number);

    // Stays false for an empty path, so reading without a file counts as a failed read.
    bool loaded = false;
    if (!filePath.isEmpty()) {
        loaded = loadFile(filePath);
        acutPrintf(u"Loading spreadsheet:%s\n", filePath.c_str());
    }
    if (mode == kRead) {
        readFailed = !loaded;
        if (loaded) {
            readContents();
        } else {
            // An empty table made up from the unloaded grid would pass for the file's contents.
            title = Vrk_String();
            if (columnNames) columnNames->setLogicalLength(0);
            if (rows) rows->setLogicalLength(0);
            acutPrintf(u"Cannot read spreadsheet:%s\n", filePath.c_str());
        }
        // A read wants only the data, so the dialog ends during its own initialization. IDOK is
        // given for a failed read too; the failure shows in readFailed.
        EndDialog(IDOK);
        return TRUE;
    }

    // A read has returned by now, so currentGrid() is not pointed at a grid that is only being
    // read.
    gCurrentGrid = &grid;
    if (mode == kEvaluate) {
        // Automatic calculation is off, so the cell must be evaluated before its text is taken.
        SSReCalcCell(grid.GetSafeHwnd(), cellCol, cellRow);
        cellText = displayText(grid, cellCol, cellRow);
    } else if (mode == kLookup) {
        evaluateLookup();
    }
    // The dialog stays open after this, but its evaluation is over, so the current grid is the
    // caller's again.
    gCurrentGrid = previousGrid;
    return TRUE;
}

// Finds one cell in the file named by the first argument and returns its value or writes it into a
// cell of the caller. The cell is given either by a reference, as in (path, B2), or by two column
// headings and a key, as in (path, "Code", "Mass", "12").
void CFormula::evaluateLookup() {
    Vrk_Spread* caller = previousGrid;
    if (!result || arguments.empty() || !caller) return;
    // Set first, so that each early return below means "no result" without further work.
    result->status = vrk::spread::kResultNone;
    const std::size_t n = arguments.size();
    for (const FuncArg& a : arguments)
        if (a.status != 0) return;
    if (arguments[0].kind != ArgKind::Text) return;
    const Vrk_String path(arguments[0].text);
    // Listed before the file is loaded, so that a look-up inside it which leads back to the same
    // file is refused.
    const ActiveLookup active(lookupKey(path));
    // Opens the answer store for this grid before its formulas can run, and drops it on every
    // return. The key is the address of a dialog member, so an entry left behind could be taken
    // for that of a later grid.
    struct Answers {
        explicit Answers(const Vrk_Spread* g) : grid(g) { gLookupAnswers[g]; }
        ~Answers() { gLookupAnswers.erase(grid); }
        const Vrk_Spread* grid;
    } answers(&grid);
    SetDlgItemText(IDC_PATH, path);
    if (!loadFile(path)) {
        acutPrintf(u"FROMTABLE: cannot load %s\n", path.c_str());
        return;
    }

    int col = 0, row = 0;
    if ((n == 2 || n == 3) && arguments[1].kind == ArgKind::CellRef) {
        // Only the position is taken from the reference: B2 means column 2, row 2 of the loaded
        // file, whatever the calling sheet holds there.
        col = arguments[1].col;
        row = arguments[1].row;
    } else if (n == 4 || n == 5) {
        Vrk_String keyColumn, valueColumn, key;
        argumentText(arguments[1], *caller, keyColumn);
        argumentText(arguments[2], *caller, valueColumn);
        argumentText(arguments[3], *caller, key);
        const int cols = grid.getColCount(), count = grid.getRowCount();
        // Columns and rows count from 1, so 0 means not found and also keeps each loop going until
        // its first match; of equal headings or keys the first wins. With headings Code, Name,
        // Mass and "12" in the Code column of row 3, k is 1, col is 3 and row is 3.
        int k = 0;
        for (int c = 1; c <= cols && !k; ++c)
            if (displayText(grid, c, Vrk_Spread::kHeader).equal(keyColumn, false)) k = c;
        for (int c = 1; c <= cols && !col; ++c)
            if (displayText(grid, c, Vrk_Spread::kHeader).equal(valueColumn, false)) col = c;
        if (!k || !col) return;
        for (int r = 1; r <= count && !row; ++r)
            if (displayText(grid, k, r).equal(key, false)) row = r;
        // An unknown key or heading gives no result, whereas a reference outside the file is
        // reported as an error below.
        if (!row) return;
    } else {
        return;
    }
    if (col < 1 || col > grid.getColCount() || row < 1 || row > grid.getRowCount()) {
        result->status = 1;  // the reference names no cell of the file
        return;
    }
    // Brings the cell up to date before its text and type are read; this may run further look-ups
    // from inside the file.
    SSReCalcCell(grid.GetSafeHwnd(), col, row);
    const Vrk_String shown = displayText(grid, col, row);

    if ((n == 3 || n == 5) && arguments[n - 1].kind == ArgKind::CellRef) {
        const FuncArg& target = arguments[n - 1];
        Vrk_String formula;
        caller->getCellText(target.col, target.row, Vrk_Spread::kFormula, formula);
        // A formula in the target (the calling cell's own included) is the user's work.
        if (!formula.isEmpty())
            acutPrintf("FROMTABLE: the target cell holds a formula and is left as it is\n");
        else if (!displayText(*caller, target.col, target.row).equal(shown))
            caller->setCellText(target.col, target.row, shown);  // unchanged: no recalculation again
        // The status is still kResultNone: the value went to the target cell, and the calling
        // formula gets none.
        return;
    }

    // The cell's type picks the kind of result: 10 and 12 give the whole number at the start of
    // the shown text, 14 to 16 the cell's own double, and the rest the shown text.
    const int type = grid.getCellType(col, row);
    bool read = true;
    if (type == 10 || type == 12) {
        result->kind = ArgKind::Whole;
        result->whole = leadingInteger(shown.str());
    } else if (type >= 14 && type <= 16) {
        result->kind = ArgKind::Float;
        read = grid.getCellDouble(col, row, result->number);
    } else {
        result->kind = ArgKind::Text;
        result->text = shown.str();
    }
    // Only reading the double can fail; the other two kinds come from text already at hand.
    result->status = read ? 0 : 1;
    printResult(*result);
}

// Fills the caller's arrays in place, replacing what they held. A sheet of 3 columns and 2 rows
// gives 3 names and 2 lines of 3 texts. The title is the text of cell (1, 1), which also stays the
// first text of the first line.
void CFormula::readContents() {
    if (!columnNames || !rows) return;
    columnNames->setLogicalLength(0);
    rows->setLogicalLength(0);
    title = displayText(grid, 1, 1);
    const int cols = grid.getColCount(), count = grid.getRowCount();
    for (int c = 1; c <= cols; ++c) columnNames->append(displayText(grid, c, Vrk_Spread::kHeader));
    for (int r = 1; r <= count; ++r) {
        Vrk_StringArray line;
        for (int c = 1; c <= cols; ++c) line.append(displayText(grid, c, r));
        rows->append(line);
    }
}

void CFormula::showReferenceStyle(int style) {
    // The style must change first, because the formulas copied below are read back in the new
    // notation. They go from column 4 into column 1 as text for the person to compare.
    SSSetRefStyle(grid.GetSafeHwnd(), style);
    for (int row = 1; row <= 4; ++row) grid.setCellText(1, row, Vrk_String(grid.GetFormula(4, row)));
    const std::u16string fifth = grid.GetFormula(4, 5);
    // Row 5 keeps its text when there is no formula, while rows 1 to 4 are overwritten even with
    // an empty one.
    if (!fifth.empty()) grid.setCellText(1, 5, Vrk_String(fifth));
    const int width = grid.getColumnWidth(1);
    if (width > 0) grid.SetColWidthInPixels(1, width);
}

BOOL CFormula::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_DEFAULT: showReferenceStyle(0); return TRUE;
        case IDC_A1: showReferenceStyle(1); return TRUE;
        case IDC_R1C1: showReferenceStyle(2); return TRUE;
        case IDC_SAVE:
            if (!grid.saveToFile(Vrk_String(GetDlgItemText(IDC_PATH)))) acutPrintf("Save failed\n");
            return TRUE;
        case IDC_LOAD:
            if (!loadFile(Vrk_String(GetDlgItemText(IDC_PATH)))) acutPrintf("Load failed\n");
            return TRUE;
        case IDC_AUTOCALC: {
            const bool automatic = IsDlgButtonChecked(IDC_AUTOCALC) == BST_CHECKED;
            grid.setBoolProperty(SSB_AUTOCALC, automatic);
            // Recalculating by hand is offered only while the grid does not do it by itself.
            if (CWnd* recalc = GetDlgItem(IDC_RECALC)) recalc->EnableWindow(!automatic);
            return TRUE;
        }
        case IDC_RECALC: SSReCalc(grid.GetSafeHwnd()); return TRUE;
        default: break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// Evaluates cell (1, 1) of a fixed file and leaves the dialog open to show it; nothing is read
// back afterwards.
void EvaluateSS() {
    vrk::ui::atModuleBoundary("EvaluateSS", [] {
        vrk::ui::runModal<CFormula>(
            vrk::ui::Resources::Switch,
            [](CFormula& dialog) {
                dialog.mode = CFormula::kEvaluate;
                dialog.filePath = u"c:\\a\\t3.sss";
                dialog.cellCol = dialog.cellRow = 1;
            },
            [](CFormula&, bool) {});
    });
}

// The dialog fills the two arrays directly through the pointers, while the title is a member of
// the dialog and is copied out once it has run. A failed read gives an empty title and empty
// arrays, not an error.
void ReadSSFile(const Vrk_String& path, Vrk_String& title, Vrk_StringArray& columnNames,
                Vrk_Array<Vrk_StringArray>& rows) {
    vrk::ui::atModuleBoundary("ReadSSFile", [&] {
        vrk::ui::runModal<CFormula>(
            vrk::ui::Resources::Switch,
            [&](CFormula& dialog) {
                dialog.mode = CFormula::kRead;
                dialog.filePath = path;
                dialog.columnNames = &columnNames;
                dialog.rows = &rows;
            },
            [&](CFormula& dialog, bool) { title = dialog.title; });
    });
}
