/*
 * Works the constraints page of an open macro editor the way a person would, clicking grid cells
 * and typing in fields, and looks for the outcome in the controls, in the editor's record and in
 * the journal of calls to the core. An edit stays in the fields until another row is selected or
 * the page is shown again, so the tests select a different row to have it stored. A journal
 * position is taken just before the step under test, so that earlier calls don't count. Changes to
 * the sample drawing or the record are made before the editor is opened.
 */
#include "module/macroeditor/tab_edit_constraints.h"

#include "core/texts/texts.h"
#include "module/macrodetail/dlg_macro_cuts.h"
#include "module/macroeditor/testing/editor_fixture.h"
#include "platform/cad/command_line.h"
#include "platform/win/menu.h"

namespace vrk::ui::testing {
namespace {

using T = CTabEditConstraints;

// Rows of the sample's "Base plate": 0 no properties, 1 text and name, 2 choice and flags, 3 a cut
// constraint with a name, 4 two radio groups, 5 option pictures without groups.
class ConstraintsTabTest : public EditorTest {
protected:
    CTabEditConstraints& page() { return *editor->constraintsPage(); }
    win::Dlg p() { return person(page()); }
    void openEditor() { editor = &open(); }
    // A person clicks the row's first cell.
    void selectRow(int row) { clickCell(page().grid(), page(), 1, row + 1); }
    // Returns an empty string when no update was journalled from that position on, which is how a
    // test states that nothing went to the core. Of several updates only the newest is returned.
    std::string lastUpdate(std::size_t from) {
        const auto lines = journalOf("UpdateConstraint", from);
        return lines.empty() ? "" : lines.back();
    }

    // Null until openEditor() has run. page(), p() and selectRow() go through it without a check,
    // so a test opens the editor first.
    CDlgEditMacro* editor = nullptr;
};

TEST_F(ConstraintsTabTest, EachRowShowsTheFieldsOfItsProperties) {
    openEditor();
    ASSERT_EQ(page().grid().getRowCount(), 6);
    ASSERT_EQ(page().grid().getColCount(), 4);
    EXPECT_EQ(cell(page().grid(), 1, 0), dialString(87).str());
    EXPECT_EQ(cell(page().grid(), 3, 0), (string(2333) + u"1").str());
    // cell() takes the column before the grid row. Grid row 0 is the header, so grid row 5 is
    // constraint row 4.
    EXPECT_EQ(cell(page().grid(), 2, 5), u"Plate");
    const struct {
        int row;
        bool text, name, choice, flags, cut;
    } rows[] = {{0, false, false, false, false, false},
                {1, true, true, false, false, false},
                {2, false, false, true, true, false},
                {3, false, true, false, false, true}};
    for (const auto& r : rows) {
        selectRow(r.row);
        ASSERT_EQ(page().currentRow(), r.row);
        EXPECT_EQ(p().visible(T::IDC_TEXT), r.text) << r.row;
        EXPECT_EQ(p().visible(T::IDC_TEXT_LABEL), r.text) << r.row;
        EXPECT_EQ(p().visible(T::IDC_NAME), r.name) << r.row;
        EXPECT_EQ(p().visible(T::IDC_CHOICE), r.choice) << r.row;
        EXPECT_EQ(p().visible(T::IDC_FLAG_A), r.flags) << r.row;
        EXPECT_EQ(p().visible(T::IDC_EDIT_CUT), r.cut) << r.row;
        // Checked for row 0 too: a constraint without properties shows no fields but can still be
        // deleted.
        EXPECT_TRUE(p().visible(T::IDC_DELETE));
    }
    selectRow(1);
    EXPECT_EQ(p().text(T::IDC_TEXT), u"40");
    EXPECT_EQ(p().text(T::IDC_NAME), u"edgeDist");
    selectRow(2);
    EXPECT_EQ(p().text(T::IDC_CHOICE), u"Free");
    EXPECT_TRUE(p().enabled(T::IDC_FLAG_B));
    // Row 2 starts with flag A set, which is why flag B was enabled above. Clearing A has to
    // disable B at once, before anything is stored.
    p().tick(T::IDC_FLAG_A, 0);
    EXPECT_FALSE(p().enabled(T::IDC_FLAG_B));
    // Each selection is highlighted in the drawing with its constraint.
    EXPECT_EQ(journalOf("HighlightConstraint").back(), R"(HighlightConstraint macro=40 module="Base plate" row=2 id=13)");
    // The sample's ids start at 11 for row 0, so row 2 has id 13. Selecting a row also moves the
    // record's current constraint, and that is what reload() goes by to select the row again.
    EXPECT_EQ(editor->data.currentConstraintId, 13);
    win::Dlg window = editorWindow();
    snapshot(window, "macro_editor_constraint_choice");
}

TEST_F(ConstraintsTabTest, OptionButtonsFormTheirRadioGroups) {
    openEditor();
    selectRow(4);
    EXPECT_EQ(page().buttonsUsed(), 5);
    // Buttons 1 and 2 form the first group and 3 to 5 the second, so the states below show one
    // checked button in either group: 2 and 3.
    EXPECT_EQ(page().secondGroupStart(), 3);
    const auto checks = [&] {
        std::vector<int> states;
        for (int n = 1; n <= 5; ++n) states.push_back(page().optionButton(n).GetCheck());
        return states;
    };
    EXPECT_EQ(checks(), (std::vector<int>{0, 1, 1, 0, 0}));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(page().optionButton(n).HasIcon()) << n;
        EXPECT_TRUE(p().enabled(T::kOptionIds[std::size_t(n - 1)])) << n;
        EXPECT_EQ(page().optionButton(n).GetTooltipText(), u"Enum " + Vrk_String(n));
    }
    // Button 1 clears button 2, and button 5 clears button 3; neither click reaches into the other
    // group. The stored options are the checked buttons' own numbers, counted across both groups,
    // hence [1, 5] and not [1, 3].
    p().click(T::IDC_OPTION1);
    p().click(T::IDC_OPTION5);
    EXPECT_EQ(checks(), (std::vector<int>{1, 0, 0, 0, 1}));
    win::Dlg window = editorWindow();
    snapshot(window, "macro_editor_options");
    const std::size_t from = journalSize();
    selectRow(0);
    EXPECT_EQ(lastUpdate(from), R"(UpdateConstraint macro=40 module="Base plate" row=4 id=15 text="" name="" )"
                                R"(choice=0 flags=[0, 0] options=[1, 5])");

    // Without a "%radioBreak%" there are no groups: each button toggles alone, none is checked.
    selectRow(5);
    EXPECT_EQ(page().buttonsUsed(), 2);
    EXPECT_EQ(page().secondGroupStart(), -1);
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 0, 0, 0}));
    // Two buttons are in use here, so button 3 lies past the last one and must be disabled.
    EXPECT_FALSE(p().enabled(T::IDC_OPTION3));
    p().click(T::IDC_OPTION1);
    p().click(T::IDC_OPTION2);
    EXPECT_EQ(checks(), (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST_F(ConstraintsTabTest, OnlyAChangedRowGoesToTheCore) {
    openEditor();
    selectRow(1);
    std::size_t from = journalSize();
    // These two selections leave row 1 and then row 2 with their fields untouched, so neither may
    // cause an update.
    selectRow(2);
    selectRow(1);
    EXPECT_EQ(lastUpdate(from), "");
    p().retype(T::IDC_TEXT, u"45");
    from = journalSize();
    selectRow(2);
    // One changed field sends the whole row: the name goes along unchanged, and the options are
    // empty because this row has no option buttons.
    EXPECT_EQ(lastUpdate(from), R"(UpdateConstraint macro=40 module="Base plate" row=1 id=12 text="45" name="edgeDist" )"
                                R"(choice=0 flags=[0, 0] options=[])");
    EXPECT_EQ(editor->data.textValues[1], u"45");
    p().choose(T::IDC_CHOICE, u"Driven");
    // Leaving the page keeps the edit on the page; showing it again stores it.
    showTab(*editor, CDlgEditMacro::kVariables);
    // Taken after the page was left, so the update comes from showing it again. showPage() stores
    // before it reloads; the other way round, the record's old choice would overwrite "Driven" in
    // the field and the edit would be lost.
    from = journalSize();
    showTab(*editor, CDlgEditMacro::kConstraints);
    EXPECT_NE(lastUpdate(from).find("row=2 id=13 text=\"\" name=\"\" choice=2 flags=[1, 0]"), std::string::npos);
}

TEST_F(ConstraintsTabTest, AMismatchedOptionCountStillStoresTheOtherFields) {
    // Row 4 has two radio groups, but the drawing knows one value.
    basePlate().constraints[4].optionValues = {2};
    // With property 0 the row has a text field to edit, so the test can tell a stored text from
    // options that were held back.
    basePlate().constraints[4].properties = {0};
    reread();
    openEditor();
    selectRow(4);
    p().retype(T::IDC_TEXT, u"12");
    p().click(T::IDC_OPTION1);
    const std::size_t from = journalSize();
    cad::clearCommandLine();
    selectRow(0);
    EXPECT_NE(cad::commandLineText().find(u"*Error* Array size mismatch.\n"), std::u16string::npos);
    EXPECT_NE(lastUpdate(from).find(R"(row=4 id=15 text="12")"), std::string::npos);
    // The click on button 1 is not stored. Two groups yield two numbers while the list holds one,
    // so the list keeps its old value 2, and only the text changes.
    EXPECT_NE(lastUpdate(from).find("options=[2]"), std::string::npos);
}

TEST_F(ConstraintsTabTest, ListsOfTheRecordThatAreTooShortAreNeverReadOrWrittenPast) {
    // These lists run parallel to the rows. A length of 1 covers row 0 only, and a length of 2
    // covers rows 0 and 1 of the six.
    record.flagsA.setLogicalLength(1);
    record.choiceIndices.setLogicalLength(2);
    openEditor();
    // Row 2 has a choice the record holds no index for: it is no valid row and shows nothing.
    selectRow(2);
    EXPECT_FALSE(p().visible(T::IDC_CHOICE));
    EXPECT_FALSE(p().visible(T::IDC_FLAG_A));
    // Row 1 has an entry among the choices but none in flagsA. Its text must still be stored, and
    // storing it must not make either list longer.
    selectRow(1);
    p().retype(T::IDC_TEXT, u"50");
    selectRow(0);
    EXPECT_EQ(editor->data.textValues[1], u"50");
    EXPECT_EQ(editor->data.flagsA.length(), 1);
    EXPECT_EQ(editor->data.choiceIndices.length(), 2);
}

TEST_F(ConstraintsTabTest, RefusedNamesAreWarnedAboutAndNeverStored) {
    // A variable whose name is both in use and ends with an operator.
    basePlate().variables.append({u"w-", 1, 0});
    reread();
    openEditor();
    selectRow(1);
    const struct {
        const char16_t* name;
        int caption;
        int firstText;
    } cases[] = {{u"plateThk", 856, 857}, {u"edge+", 884, 1455}, {u"2edge", 884, 885}, {u"w-", 856, 857}};
    for (const auto& c : cases) {
        std::u16string shown, caption;
        driver.onMessageBox([&](const win::MessageBoxRequest& box) {
            shown = box.text;
            caption = box.caption;
            EXPECT_EQ(box.icon(), UINT(MB_ICONEXCLAMATION));
            return IDOK;
        });
        p().retype(T::IDC_NAME, c.name);
        // The name is checked when its field loses the focus, so moving to the text field is what
        // brings up the warning.
        p().focus(T::IDC_TEXT);
        EXPECT_EQ(caption, dialString(c.caption).str()) << Vrk_String(c.name).toUtf8();
        // rfind() with position 0 asks whether the message begins with the quoted name, a line
        // break and the expected text. What follows after that is not compared.
        EXPECT_EQ(shown.rfind(u"\"" + std::u16string(c.name) + u"\"\n" + dialString(c.firstText).str(), 0), 0u) << Vrk_String(shown).toUtf8();
        // The text stays for the person to change; the drawing keeps its name.
        EXPECT_EQ(p().text(T::IDC_NAME), c.name);
    }
    std::size_t from = journalSize();
    // "w-" is still in the field when the row is left. A refused name doesn't count as a change,
    // so there is no update and the record keeps "edgeDist".
    selectRow(2);
    EXPECT_EQ(lastUpdate(from), "");
    EXPECT_EQ(editor->data.varNames[1], u"edgeDist");
    // A good name passes without a word and is stored.
    selectRow(1);
    p().retype(T::IDC_NAME, u"edgeGap");
    p().focus(T::IDC_TEXT);
    from = journalSize();
    selectRow(2);
    EXPECT_NE(lastUpdate(from).find(R"(name="edgeGap")"), std::string::npos);
}

TEST_F(ConstraintsTabTest, HeadersSortOnceEachAndTheFirstSortTakesTheNextColumn) {
    openEditor();
    Vrk_Spread& grid = page().grid();
    std::size_t from = journalSize();
    clickCell(grid, page(), 4, 0);
    clickCell(grid, page(), 4, 0);
    clickCell(grid, page(), 2, 0);
    const auto sorts = journalOf("SortConstraints", from);
    ASSERT_EQ(sorts.size(), 2u);
    // Without an earlier sort, the secondary column is the one after the clicked column, and after
    // column 4 of 4 that wraps round to 1. The next sort takes the previous sort column, 4,
    // instead. The second click on header 4 journalled nothing, which leaves two sorts for three
    // clicks.
    EXPECT_NE(sorts[0].find("column=4 secondary=1"), std::string::npos);
    EXPECT_NE(sorts[1].find("column=2 secondary=4"), std::string::npos);
    EXPECT_EQ(page().sortColumn(), 2);
    EXPECT_EQ(cell(grid, 2, 1), u"Bolt row");
    // The current constraint stays selected after the reload.
    EXPECT_EQ(editor->data.rowConstraintIds[page().currentRow()], 11);
}

TEST_F(ConstraintsTabTest, TheContextMenuIsTheCoresAndOpensOnlyOnTheFirstThreeColumns) {
    openEditor();
    Vrk_Spread& grid = page().grid();
    driver.onMenu(u"Lock");
    rightClickCell(grid, page(), 2, 3);
    // The right click selects its row before the menu opens, so the action applies to the row
    // under the pointer: grid row 3, constraint row 2.
    EXPECT_EQ(page().currentRow(), 2);
    ASSERT_EQ(driver.menus().size(), 1u);
    // The core's menu: "%BREAK%" a separator, its checked entries ticked, the menu's own numbers.
    const auto& entries = driver.menus()[0].entries;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[1].flags & MF_SEPARATOR);
    EXPECT_EQ(entries[2].text, u"Lock");
    EXPECT_TRUE(entries[2].flags & MF_CHECKED);
    EXPECT_FALSE(entries[0].flags & MF_CHECKED);
    EXPECT_EQ(entries[0].id, T::kMenuIds[0]);
    // A separator uses up no identifier. Entry 3 is the third entry that can be chosen and
    // therefore has kMenuIds[2], 32816.
    EXPECT_EQ(entries[3].id, T::kMenuIds[2]);
    // The core is given its own number for the action, 102, not the identifier that the menu entry
    // carries.
    EXPECT_EQ(journalOf("ContextMenuAction").back(), R"(ContextMenuAction macro=40 module="Base plate" row=2 action=102)");
    // The action switched "Lock" off in the drawing.
    driver.onMenuCancel();
    rightClickCell(grid, page(), 1, 3);
    ASSERT_EQ(driver.menus().size(), 2u);
    EXPECT_FALSE(driver.menus()[1].entries[2].flags & MF_CHECKED);
    // Column 4 and the header row open no menu, so the count stays at two.
    rightClickCell(grid, page(), 4, 3);
    rightClickCell(grid, page(), 1, 0);
    EXPECT_EQ(driver.menus().size(), 2u);
}

TEST_F(ConstraintsTabTest, DeletingSelectsTheRowAbove) {
    openEditor();
    selectRow(3);
    p().click(T::IDC_DELETE);
    EXPECT_EQ(page().grid().getRowCount(), 5);
    EXPECT_EQ(page().currentRow(), 2);
    // Row 0 has no row above it, so the selection stays at 0, where the constraint with id 12 has
    // moved up.
    selectRow(0);
    p().click(T::IDC_DELETE);
    EXPECT_EQ(page().currentRow(), 0);
    EXPECT_EQ(editor->data.rowConstraintIds[0], 12);
    EXPECT_EQ(cell(page().grid(), 1, 1), u"Distance");
}

TEST_F(ConstraintsTabTest, AnEscapeFromTheCutEditorIsLetThroughOnce) {
    openEditor();
    selectRow(3);
    // The cut dialog opens on the module; the person leaves it with Escape.
    driver.onDialog(CDlgMacroCuts::IDD, [&](win::Dlg& d) { d.key(VK_ESCAPE); });
    p().click(T::IDC_EDIT_CUT);
    EXPECT_EQ(journalOf("StartEditMacroCutDlg").back(),
              R"(StartEditMacroCutDlg macro=40 module="Base plate" constraint=14 -> escaped)");
    // The first Escape after the cut dialog was left with that key must not close the editor; the
    // second one does. By then the page may be gone, so the last check asks for the editor and
    // doesn't touch the page.
    p().key(T::IDC_NAME, VK_ESCAPE);
    ASSERT_NE(constraintEditor(), nullptr);
    p().key(T::IDC_NAME, VK_ESCAPE);
    EXPECT_EQ(constraintEditor(), nullptr);
}

}  // namespace
}  // namespace vrk::ui::testing
