/*
 * Runs the formula dialog against real spreadsheet files that each test writes into a temporary
 * folder. Most tests put a FROMTABLE formula into cell (5, 5) of a caller grid and read back the
 * text that the cell then shows; the others call ReadSSFile or EvaluateSS directly. The dialog is
 * modal, so what closes it has to be queued on the driver before the call that opens it. Refusals
 * are checked twice where possible, by the error text in the cell and by a line on the command
 * line.
 */
#include "module/spreadsheet/dlg_formula.h"

#include "core/files/home_path.h"
#include "module/frame/dialog_fixture.h"
#include "module/spreadsheet/dlg_ss_as_tool.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"

namespace vrk::ui::testing {
namespace {

using D = CFormula;

class FormulaTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(tool.create());
        caller = tool.get();
        caller->setRowCount(5);
        caller->setColCount(5, false);
    }

    // A parts table: header Name, Mass, Count; three rows; a formula in (2, 3).
    Vrk_String partsFile() {
        // Coordinates are column first, then row, and row 0 holds the column headers that look-ups
        // by name search. Only HEA200 gets a Count, so (3, 2) and (3, 3) stay empty.
        spread::Sheet s;
        s.setColCount(3);
        s.setRowCount(3);
        const char16_t* header[] = {u"Name", u"Mass", u"Count"};
        for (int c = 1; c <= 3; ++c) s.setText(c, 0, header[c - 1]);
        s.setText(1, 1, u"HEA200");
        s.setText(2, 1, u"42.3");
        s.setText(1, 2, u"IPE300");
        s.setText(2, 2, u"42.2");
        s.setText(1, 3, u"PL10");
        // B3 becomes 42.3 + 42.2 = 84.5, a value that exists only once the formula is calculated,
        // so a look-up that shows it has really evaluated the loaded file.
        s.setFormula(2, 3, u"B1+B2");
        s.setText(3, 1, u"4");
        return save(s, "parts.sss");
    }
    // Saving under a name used before replaces that file, which the circle test relies on. The
    // returned path is the form the tests put into formulas and dialog fields.
    Vrk_String save(const spread::Sheet& s, const std::string& name) {
        const Vrk_String path = vrk::files::toHomePath((dir / name).string());
        EXPECT_TRUE(spread::saveSheet(s, path.view()).ok());
        return path;
    }
    // The caller's cell (5, 5) gets the formula, which its grid evaluates at once; each look-up's
    // dialog is closed by the person.
    std::u16string lookUp(const std::u16string& formula, int dialogs = 1) {
        // One handler is queued for each dialog, and before the formula is set, because
        // SSSetFormula does not return until the look-ups have run. The count must match the
        // dialogs that the formula opens, nested and repeated ones included.
        for (int i = 0; i < dialogs; ++i) driver.onDialog(D::IDD, [](win::Dlg& d) { d.click(IDOK); });
        EXPECT_TRUE(SSSetFormula(caller->GetSafeHwnd(), 5, 5, formula)) << Vrk_String(formula).toUtf8();
        return SSGetData(caller->GetSafeHwnd(), 5, 5);
    }
    static std::u16string quoted(const Vrk_String& path) { return u"\"" + path.str() + u"\""; }
    std::u16string commandLine() const { return cad::commandLineText(); }

    // Members are destroyed in reverse order, so the tool goes before the folder with its files.
    vrk::testing::TempDir dir{"vorkan-formula"};
    DlgSSAsTool tool;
    Vrk_Spread* caller = nullptr;
};

// The arguments are the file, the key column, the value column and the key. For "ipe300" the Name
// column matches in row 2, and Mass in that row gives 42.2.
TEST_F(FormulaTest, LooksUpByColumnNamesAndKeyIgnoringCase) {
    const Vrk_String parts = partsFile();
    struct Case {
        std::u16string args;
        std::u16string shown;
    } cases[] = {
        {u"\"name\",\"MASS\",\"ipe300\"", u"42.2"},
        {u"\"Name\",\"Count\",\"HEA200\"", u"4"},
        {u"\"Name\",\"Length\",\"HEA200\"", u"#N/A"},  // no such column
        {u"\"Name\",\"Mass\",\"HEB100\"", u"#N/A"},    // no such key
    };
    for (const Case& c : cases) EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(parts) + u"," + c.args + u")"), c.shown) << Vrk_String(c.args).toUtf8();
    EXPECT_NE(commandLine().find(u"Result is string: 42.2"), std::u16string::npos);
}

// The unquoted C2 is cell (3, 2) of the caller, not of the parts file, where that cell is empty.
// Its text PL10 selects row 3, whose mass is the formula result 84.5.
TEST_F(FormulaTest, KeyTakenFromACellOfTheCallingGrid) {
    const Vrk_String parts = partsFile();
    caller->setCellText(3, 2, u"PL10");
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(parts) + u",\"Name\",\"Mass\",C2)"), u"84.5");
}

// With two arguments the second must be a bare reference, read as a place in the loaded file. B3
// is (2, 3) and exists; E9 is column 5, row 9 in a table of three by three. A place outside gives
// #VALUE!, while an argument of the wrong kind gives #N/A.
TEST_F(FormulaTest, CellReferenceRecalculatesTheLoadedCellAndChecksItsPlace) {
    const Vrk_String parts = partsFile();
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(parts) + u",B3)"), u"84.5");
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(parts) + u",E9)"), u"#VALUE!");  // outside the file
    EXPECT_EQ(lookUp(u"FROMTABLE(12,B3)", 1), u"#N/A");
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(parts) + u",\"B3\")"), u"#N/A");  // not a reference
}

TEST_F(FormulaTest, AFileThatCannotBeLoadedGivesNoResult) {
    const Vrk_String missing = vrk::files::toHomePath((dir / "missing.sss").string());
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(missing) + u",A1)"), u"#N/A");
    EXPECT_NE(commandLine().find(u"cannot load"), std::u16string::npos);
}

// A2 is read from the parts file, but C4 is a cell of the caller. The text goes to C4 and the
// formula's own cell shows #N/A even when the write succeeds.
TEST_F(FormulaTest, ThreeArgumentsWriteIntoTheTargetCellButNeverOverAFormula) {
    const Vrk_String parts = partsFile();
    // The target is an argument too: the write recalculates the look-up once more, which then
    // finds the target as it is and stops.
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(parts) + u",A2,C4)", 2), u"#N/A");
    EXPECT_EQ(SSGetData(caller->GetSafeHwnd(), 3, 4), u"IPE300");

    // A formula in the target stays.
    SSSetFormula(caller->GetSafeHwnd(), 5, 5, u"");
    // Cell (5, 5) is empty by now, so changing C4 does not set off the earlier look-up, for which
    // no dialog handler is queued.
    SSSetFormula(caller->GetSafeHwnd(), 3, 4, u"1+1");
    // One dialog is enough here: nothing is written to C4, so the look-up is not recalculated.
    lookUp(u"FROMTABLE(" + quoted(parts) + u",A2,C4)");
    EXPECT_EQ(SSGetFormula(caller->GetSafeHwnd(), 3, 4), u"1+1");
    EXPECT_EQ(SSGetData(caller->GetSafeHwnd(), 3, 4), u"2");
    EXPECT_NE(commandLine().find(u"holds a formula"), std::u16string::npos);
}

TEST_F(FormulaTest, NestedLookUpsAnswerTheirOwnGridAndACircleEnds) {
    const Vrk_String parts = partsFile();
    const Vrk_String a = vrk::files::toHomePath((dir / "a.sss").string());
    const Vrk_String b = vrk::files::toHomePath((dir / "b.sss").string());
    // Writes a file of two by two cells with a single formula; calling it again with the same name
    // swaps the formula while the path stays valid.
    auto oneFormula = [&](const std::string& name, int col, int row, const std::u16string& formula) {
        spread::Sheet s;
        s.setColCount(2);
        s.setRowCount(2);
        s.setFormula(col, row, formula);
        save(s, name);
    };
    // caller -> a!B1 -> b!B2 -> parts!B1: a dialog for each.
    oneFormula("a.sss", 2, 1, u"FROMTABLE(" + quoted(b) + u",B2)");
    oneFormula("b.sss", 2, 2, u"FROMTABLE(" + quoted(parts) + u",B1)");
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(a) + u",B1)", 3), u"42.3");
    // Each nested dialog has to restore the grid that was current before it, so after the
    // outermost one none is left.
    EXPECT_EQ(currentGrid(), nullptr);

    // caller -> a!B1 -> b!B2 -> a again: refused without a dialog.
    oneFormula("b.sss", 2, 2, u"FROMTABLE(" + quoted(a) + u",A1)");
    // Only a and b open a dialog. The refused third step yields #N/A, which passes through b and a
    // to the caller.
    EXPECT_EQ(lookUp(u"FROMTABLE(" + quoted(a) + u",B1)", 2), u"#N/A");
    EXPECT_NE(commandLine().find(u"is already being looked up"), std::u16string::npos);
}

TEST_F(FormulaTest, ReadSSFileGivesTitleHeadersAndRows) {
    spread::Sheet s;
    s.setColCount(3);
    s.setRowCount(5);
    for (int c = 1; c <= 3; ++c) s.setText(c, 0, u"col" + std::u16string(1, char16_t(u'0' + c)));
    // Each text names its own place, the letter for the column and the digit for the row: (3, 5)
    // holds "c5". A swap of rows and columns would show at once.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c) s.setText(c, r, std::u16string{char16_t(u'a' + c - 1), char16_t(u'0' + r)});
    const Vrk_String path = save(s, "list.sss");

    // Starts with old text to show that the output is replaced.
    Vrk_String title = u"old";
    Vrk_StringArray names;
    Vrk_Array<Vrk_StringArray> rows;
    ReadSSFile(path, title, names, rows);
    EXPECT_EQ(title, Vrk_String(u"a1"));
    ASSERT_EQ(names.length(), 3);
    EXPECT_EQ(names[2], Vrk_String(u"col3"));
    ASSERT_EQ(rows.length(), 5);
    ASSERT_EQ(rows[4].length(), 3);
    // The title is also the first text of the first row; reading it does not take that row out of
    // the result.
    EXPECT_EQ(rows[0][0], title);
    EXPECT_EQ(rows[4][2], Vrk_String(u"c5"));

    // A file that is not there: empty outputs and a line, not the empty table of the dialog.
    ReadSSFile(vrk::files::toHomePath((dir / "none.sss").string()), title, names, rows);
    // The three outputs still held the contents of list.sss before this call, so empty ones prove
    // that a failure clears them.
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(names.length(), 0);
    EXPECT_EQ(rows.length(), 0);
    EXPECT_NE(commandLine().find(u"Cannot read spreadsheet:"), std::u16string::npos);
}

TEST_F(FormulaTest, StyleButtonsShowColumnFourFormulasAndRecalculateFollowsAutoCalc) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Formulas");
        Vrk_Spread& g = *dynamic_cast<Vrk_Spread*>(d.control(D::IDC_GRID));
        EXPECT_EQ(g.getRowCount(), 10);
        EXPECT_EQ(g.getColCount(), 8);
        EXPECT_EQ(d.text(D::IDC_PATH), u"c:\\a\\t3.sss");
        EXPECT_EQ(d.find(D::IDC_FRAME) != nullptr, true);
        // The style buttons list the formulas of column 4 as text in column 1 of the same row.
        SSSetFormula(g.GetSafeHwnd(), 4, 1, u"SUM(B1:B3)");
        SSSetFormula(g.GetSafeHwnd(), 4, 2, u"C2*2");
        d.click(D::IDC_R1C1);
        // Offsets count from the formula's own cell. Seen from D1, B1 is the same row and two
        // columns left, RC[-2], and B3 is two rows further down, R[2]C[-2].
        EXPECT_EQ(g.GetData(1, 1), u"SUM(RC[-2]:R[2]C[-2])");
        EXPECT_EQ(g.GetData(1, 2), u"RC[-1]*2");
        EXPECT_EQ(g.GetData(1, 5), u"");  // (4, 5) has no formula
        d.click(D::IDC_A1);
        EXPECT_EQ(g.GetData(1, 1), u"SUM(B1:B3)");
        // Recalculating by hand is offered only while automatic calculation is off.
        EXPECT_TRUE(d.enabled(D::IDC_RECALC));
        d.tick(D::IDC_AUTOCALC);
        EXPECT_FALSE(d.enabled(D::IDC_RECALC));
        EXPECT_TRUE(g.GetBool(SSB_AUTOCALC));
        snapshot(d, "formula_evaluate");
        d.click(IDOK);
    });
    EvaluateSS();
    EXPECT_NE(commandLine().find(u"Loading spreadsheet:c:\\a\\t3.sss"), std::u16string::npos);
}

TEST_F(FormulaTest, SaveAndLoadButtonsUseThePathAndSayWhenTheyFail) {
    const Vrk_String parts = partsFile();
    const Vrk_String copy = vrk::files::toHomePath((dir / "copy.sss").string());
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_PATH, parts.str());
        d.click(D::IDC_LOAD);
        Vrk_Spread& g = *dynamic_cast<Vrk_Spread*>(d.control(D::IDC_GRID));
        EXPECT_EQ(g.GetData(1, 2), u"IPE300");
        // The grid still holds the loaded parts table, so saving under the new path makes a copy.
        d.retype(D::IDC_PATH, copy.str());
        d.click(D::IDC_SAVE);
        // The path treats the file copy.sss as a folder, so neither saving nor loading can
        // succeed. The dialog stays open after both failures.
        d.retype(D::IDC_PATH, (copy.str() + u"\\nowhere\\x.sss"));
        d.click(D::IDC_SAVE);
        d.click(D::IDC_LOAD);
        d.click(IDCANCEL);
    });
    EvaluateSS();
    EXPECT_TRUE(std::filesystem::exists(dir / "copy.sss"));
    EXPECT_NE(commandLine().find(u"Save failed"), std::u16string::npos);
    EXPECT_NE(commandLine().find(u"Load failed"), std::u16string::npos);
}

}  // namespace
}  // namespace vrk::ui::testing
