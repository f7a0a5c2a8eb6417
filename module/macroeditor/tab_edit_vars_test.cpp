/*
 * Checks the variables page against the sample record and against the UpdateVarsEqs calls in the
 * journal. The page stores when it is shown, not when it is left, so the tests switch to another
 * tab and back to have an edit stored. Joining and splitting equations is tested without a window,
 * and a last test covers the picture buttons of the commands page.
 */
#include "module/macroeditor/tab_edit_vars.h"

#include "core/texts/texts.h"
#include "module/macroeditor/tab_macro_commands.h"
#include "module/macroeditor/testing/editor_fixture.h"

namespace vrk::ui::testing {
namespace {

using V = CTabEditVars;

class VariablesTabTest : public EditorTest {
protected:
    // Showing the page already stores once, so a test that looks at later stores takes its journal
    // position after this call.
    void openOnPage() {
        editor = &open();
        showTab(*editor, CDlgEditMacro::kVariables);
    }
    CTabEditVars& page() { return *editor->variablesPage(); }
    Vrk_Spread& grid() { return page().variablesGrid(); }
    win::Dlg p() { return person(page()); }
    std::string lastStore(std::size_t from) {
        const auto lines = journalOf("UpdateVarsEqs", from);
        return lines.empty() ? "" : lines.back();
    }

    CDlgEditMacro* editor = nullptr;
};

TEST_F(VariablesTabTest, ShowsVariablesDimensionsAndEquations) {
    openOnPage();
    ASSERT_EQ(grid().getRowCount(), 3);
    ASSERT_EQ(grid().getColCount(), 3);
    EXPECT_EQ(cell(grid(), 1, 0), dialString(87).str());
    EXPECT_EQ(cell(grid(), 3, 0), dialString(101).str());
    EXPECT_EQ(cell(grid(), 1, 2), u"plateThk");
    // Variable values are numbers shown with two decimals, so 40 reads "40.00". Dimension values
    // are texts and appear as they are, like "400" below.
    EXPECT_EQ(cell(grid(), 2, 1), u"40.00");
    EXPECT_EQ(cell(grid(), 3, 2), dialString(895).str());
    EXPECT_EQ(cell(grid(), 3, 3), dialString(893).str());
    EXPECT_EQ(page().dimensionsGrid().getRowCount(), 2);
    EXPECT_EQ(cell(page().dimensionsGrid(), 2, 2), u"400");
    EXPECT_EQ(p().text(V::IDC_EQUATIONS), u"plateW = 2 * edgeDist + 220\r\nplateL = plateW + 100\r\nholes = boltCount\r\n");
    win::Dlg window = editorWindow();
    snapshot(window, "macro_editor_variables");
}

TEST_F(VariablesTabTest, ShowingThePageAgainKeepsFullValuesAndEveryEquation) {
    openOnPage();
    EXPECT_EQ(cell(grid(), 2, 2), u"20.13");
    std::size_t from = journalSize();
    showTab(*editor, CDlgEditMacro::kCommands);
    showTab(*editor, CDlgEditMacro::kVariables);
    showTab(*editor, CDlgEditMacro::kCommands);
    showTab(*editor, CDlgEditMacro::kVariables);
    // Two returns to the page give two stores. The second one reads what the first left behind, so
    // a rounding loss or an extra equation would show up here.
    EXPECT_EQ(journalOf("UpdateVarsEqs", from).size(), 2u);
    // A value left as shown keeps its decimals; three equations stay three.
    EXPECT_EQ(lastStore(from), R"(UpdateVarsEqs macro=40 module="Base plate" variables=["edgeDist"=40:0, )"
                               R"("plateThk"=20.125:1, "boltCount"=4:2] equations=["plateW = 2 * edgeDist + 220", )"
                               R"("plateL = plateW + 100", "holes = boltCount"])");
}

TEST_F(VariablesTabTest, EditedRowsAddedRowsAndEquationLinesAreStored) {
    openOnPage();
    // Grid row 2 holds "plateThk", whose tag still carries 20.125. The typed 18 must win over it.
    clickCell(grid(), page(), 2, 2);
    p().type(V::IDC_VARIABLES, u"18\n");
    clickCell(grid(), page(), 1, 3);
    p().click(V::IDC_ADD);
    EXPECT_EQ(grid().getRowCount(), 4);
    EXPECT_EQ(grid().activeRow(), 4);
    // The added row's type cell must be of the same kind as that of a row filled by load().
    EXPECT_EQ(grid().getCellType(3, 4), grid().getCellType(3, 1));
    // Removes "edgeDist" from the first row, which leaves "plateThk", "boltCount" and the new row.
    clickCell(grid(), page(), 1, 1);
    p().click(V::IDC_DELETE);
    EXPECT_EQ(grid().getRowCount(), 3);
    // Lines end in any way; empty ones go.
    p().retype(V::IDC_EQUATIONS, u"a = 1\n\nb = 2\r\rc = 3");
    const std::size_t from = journalSize();
    showTab(*editor, CDlgEditMacro::kConstraints);
    showTab(*editor, CDlgEditMacro::kVariables);
    // The entries read name=value:type. The added row was never filled in, so it is stored with an
    // empty name, value 0 and type 0.
    EXPECT_EQ(lastStore(from), R"(UpdateVarsEqs macro=40 module="Base plate" variables=["plateThk"=18:1, )"
                               R"("boltCount"=4:2, ""=0:0] equations=["a = 1", "b = 2", "c = 3"])");
}

TEST_F(VariablesTabTest, AModuleWithoutVariablesStartsEmptyAndGrowsFromRowOne) {
    record.currentModule = u"Base plate stiffener";
    record.setRows(record.macros[0].modules[0]);
    // All three lists are emptied, so that no value or type is left without a name.
    record.variableNames.setLogicalLength(0);
    record.variableValues.setLogicalLength(0);
    record.variableTypes.setLogicalLength(0);
    openOnPage();
    EXPECT_EQ(grid().getRowCount(), 0);
    // There is no row to add below here, yet the new row must become row 1 and the active one.
    p().click(V::IDC_ADD);
    EXPECT_EQ(grid().getRowCount(), 1);
    EXPECT_EQ(grid().activeRow(), 1);
}

TEST(EquationsText, JoinsWithCrLfAndSplitsOnEveryEnding) {
    EXPECT_EQ(CTabEditVars::joinEquations({u"a", u"b"}), u"a\r\nb\r\n");
    // The CR LF after "d\n" ends an empty line, which is dropped, so four equations remain.
    EXPECT_EQ(CTabEditVars::splitEquations(u"a\r\nb\nc\rd\n\r\n"), (Vrk_StringArray{u"a", u"b", u"c", u"d"}));
    // The joined text ends with a line break, and splitting it must not yield a fourth equation.
    EXPECT_EQ(CTabEditVars::splitEquations(CTabEditVars::joinEquations({u"x = 1", u"y = 2", u"z = 3"})).length(), 3);
}

class CommandsTabTest : public EditorTest {};

TEST_F(CommandsTabTest, PictureButtonsStartTheirCommandsAndTwoAreHidden) {
    CDlgEditMacro& e = open();
    showTab(e, CDlgEditMacro::kCommands);
    CTabMacroCommands& page = *e.commandsPage();
    win::Dlg p = person(page);
    for (int command = 0; command < CTabMacroCommands::kButtonCount; ++command) {
        // A button's identifier is the first one plus its command number, so the loop counts
        // commands and derives the controls from them.
        const int id = CTabMacroCommands::kFirstButton + command;
        const bool hidden = command == 3 || command == 10;
        EXPECT_EQ(p.visible(id), !hidden) << command;
        EXPECT_EQ(page.button(command).HasIcon(), !hidden) << command;
        if (!hidden) {
            EXPECT_TRUE(page.button(command).IsPictureAbove());
        }
    }
    EXPECT_EQ(Vrk_String(p.text(CTabMacroCommands::kFirstButton + 12)), dialString(914));
    win::Dlg window = editorWindow();
    snapshot(window, "macro_editor_commands");

    driver.answer("macroCommand", true);
    // Button 13 must start command 13; the journal line proves that the offset is undone
    // correctly.
    p.click(CTabMacroCommands::kFirstButton + 13);
    EXPECT_EQ(journalOf("StartMacroCommand").back(), R"(StartMacroCommand macro=40 module="Base plate" command=13)");
    // The commands page stays for a command that adds no constraint.
    EXPECT_EQ(e.currentPage(), CDlgEditMacro::kCommands);
}

}  // namespace
}  // namespace vrk::ui::testing
