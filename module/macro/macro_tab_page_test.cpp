// What every macro tab page does as a person uses it: a change applied to the drawing when a
// field is left, the designed buttons, the Tab cycle over the page's three keyboard groups, and
// the focus it keeps per tab.
#include "module/macro/macro_tab_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/texts/texts.h"
#include "module/macro/testing/page_fixture.h"
#include "module/designer/dlg_designer.h"
#include "module/spreadsheet/dlg_find_replace.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/os/fs.h"
#include "platform/win/gdi/dc.h"
#include "platform/cad/command_line.h"
#include "platform/win/controls/edit.h"

namespace {

using vrk::ui::testing::MacroPageTest;
using vrk::win::Dlg;
using vrk::win::kShift;

// Control id of the grid, used both to send input to it and to compare with focusedId(); in the
// Tab walk it stands in the same step lists as the fixed controls' ids.
constexpr int kGrid = CMacroTabPage::IDC_GRID;
using G = CMacroTabGeneral;

// Each test writes a layout file if it needs designed controls, adds a tab with its cells to the
// record, and only then calls open(), which builds the page from them. Input goes through person()
// and the result is read back from tab(), the page's controls and the drawing's journal.
class MacroTabPageTest : public MacroPageTest {
protected:
    // The journal's UpdateModule lines.
    std::vector<std::string> updates() const {
        // Other journal lines, such as swapBlockRefs, are left out, so the size is the number of
        // updates sent since the drawing was last cleared. The journal's order is kept, which lets
        // tests index the second or third update.
        std::vector<std::string> out;
        for (const std::string& line : gDrawing.journal())
            if (line.rfind("UpdateModule", 0) == 0)
                out.push_back(line);
        return out;
    }
    // Builds the exact line to expect: update("Plate", "1") gives UpdateModule tab="Plate"
    // changes=[1] profChanges=[]. The numbers are positions in the tab's cells, counted from 0.
    // Because the profile list is fixed as empty, an unexpected profile change makes the
    // comparison fail too.
    static std::string update(const char* tab, const char* changes) {
        return std::string("UpdateModule tab=\"") + tab + "\" changes=[" + changes + "] profChanges=[]";
    }
};

TEST_F(MacroTabPageTest, LeavingAnEditedFieldAppliesAndShowsTheCoresAnswer) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}, {ctCellEdit, u"Thickness", u"PlateT"}});
    MacroTabData& t = addTab(0, u"Plate", file);
    // The start value 300 lies inside the limits 100 to 1200, so the later 5000 is the first value
    // that has to be cut down.
    MacroCell height = cell(u"PlateH", MacroCell::kNumber, u"300");
    height.minValue = u"100";
    height.maxValue = u"1200";
    t.cells.append(height);
    t.cells.append(cell(u"PlateT", MacroCell::kNumber, u"15"));
    open();
    Dlg d = person();
    const int heightId = cellControl(u"PlateH"), thicknessId = cellControl(u"PlateT");
    EXPECT_EQ(d.text(heightId), u"300");

    ASSERT_TRUE(d.retype(heightId, u"5000"));
    EXPECT_TRUE(updates().empty()) << "typing alone changes nothing";
    ASSERT_TRUE(d.focus(thicknessId));
    // Moving the focus to the thickness is what triggers the apply. The change list names cell 0
    // alone, so the untouched thickness is not sent along with it.
    EXPECT_EQ(updates(), std::vector<std::string>{update("Plate", "0")});
    // The drawing keeps the plate inside its range; the page shows what the drawing took.
    EXPECT_EQ(tab().cells[0].value, u"1200");
    EXPECT_EQ(d.text(heightId), u"1200");
    // One lost focus gives one refresh and one command prompt; writing 1200 back into the field
    // must not count as another edit and start a second round.
    EXPECT_EQ(host().refreshes, 1);
    EXPECT_EQ(vrk::cad::hostJournal().commandPrompts, 1);
    EXPECT_TRUE(d.focused(thicknessId)) << "the refresh keeps the focus where the person put it";

    // Leaving a field that was not changed sends nothing.
    ASSERT_TRUE(d.focus(heightId));
    // This focus change leaves the thickness field, which still reads 15 as in the record. The
    // comparison finds no difference, so neither an update nor a refresh follows.
    EXPECT_EQ(updates().size(), 1u);
    EXPECT_EQ(host().refreshes, 1);

    // The macro dialog's apply of every page sends what is typed without showing it again.
    ASSERT_TRUE(d.retype(heightId, u"400"));
    // Called while the focus is still in the height field, so the 400 has to be read from the
    // control and not from an earlier apply. The refresh count stays at 1 because this path sends
    // the differences without filling the pages again.
    page().applyPage();
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_EQ(updates()[1], update("Plate", "0"));
    EXPECT_EQ(tab().cells[0].value, u"400");
    EXPECT_EQ(host().refreshes, 1);
}

// S460 is not among the list's items. An editable list must accept it as typed text, and since no
// item is chosen, losing the focus is the only event that can apply it.
TEST_F(MacroTabPageTest, LeavingAnEditableListWithTypedTextApplies) {
    const Vrk_String file = writeLayout("Grade", {{ctCellCombo, u"Grade", u"Grade"}, {ctCellEdit, u"Thickness", u"PlateT"}});
    MacroTabData& t = addTab(0, u"Grade", file);
    MacroCell grade = cell(u"Grade", MacroCell::kEditList, u"S355");
    grade.items = {u"S235", u"S355"};
    t.cells.append(grade);
    t.cells.append(cell(u"PlateT", MacroCell::kNumber, u"15"));
    open();
    Dlg d = person();
    const int gradeId = cellControl(u"Grade");
    ASSERT_TRUE(d.retype(gradeId, u"S460"));
    ASSERT_TRUE(d.focus(cellControl(u"PlateT")));
    EXPECT_EQ(updates(), std::vector<std::string>{update("Grade", "0")});
    EXPECT_EQ(tab().cells[0].value, u"S460");
}

// Grid rows count from 1 and hold just the cells without a designed control, while the update
// names the position in the tab's cells. Here the mark is cell 1 and also grid row 1, because cell
// 0 has its own edit field.
TEST_F(MacroTabPageTest, AGridEditAppliesAtItsEnd) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}});
    MacroTabData& t = addTab(0, u"Plate", file);
    t.cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    t.cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
    open();
    ASSERT_EQ(tab().cells[1].ctrlRef, -1) << "the mark has no designed control: grid row 1";
    Dlg d = person();
    page().grid.SetActiveCell(3, 1);
    // The closing line break is the Enter key that ends the cell's edit; the value is sent at that
    // moment, with the focus still in the grid.
    ASSERT_TRUE(d.type(kGrid, u"P2\n"));
    EXPECT_EQ(updates(), std::vector<std::string>{update("Plate", "1")});
    EXPECT_EQ(tab().cells[1].value, u"P2");
    EXPECT_EQ(Vrk_String(page().grid.GetData(3, 1)), u"P2");
}

// Without a layout file neither cell has a designed control, so cells 0 and 1 are grid rows 1 and
// 2. Neither the tick nor the choice is followed by Enter or a focus change, so each must apply by
// itself.
TEST_F(MacroTabPageTest, ATickOrAChoiceInTheGridAppliesAtOnce) {
    MacroTabData& t = addTab(0, u"Plate");
    t.cells.append(cell(u"WeldAll", MacroCell::kYesNo, u"1"));
    MacroCell grade = cell(u"Grade", MacroCell::kList, u"S235");
    grade.items = {u"S235", u"S275", u"S355"};
    t.cells.append(grade);
    open();
    Dlg d = person();
    page().grid.SetActiveCell(3, 1);
    // The tick acts on the active cell, which is why row 1 is made active first. The value goes
    // from 1 to 0.
    ASSERT_TRUE(d.tick(kGrid, 0));
    EXPECT_EQ(updates(), std::vector<std::string>{update("Plate", "0")});
    EXPECT_EQ(tab().cells[0].value, u"0");
    page().grid.SetActiveCell(3, 2);
    ASSERT_TRUE(d.choose(kGrid, u"S355"));
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_EQ(updates()[1], update("Plate", "1"));
    EXPECT_EQ(tab().cells[1].value, u"S355");
}

// What the grid's find dialog replaces goes to the drawing at once, as a typed edit does; what
// the person cannot edit (a read-only cell, a check box, a fixed list) is never replaced.
TEST_F(MacroTabPageTest, ReplacingInTheGridAppliesAtOnceAndLeavesReadOnlyCellsAlone) {
    // All five cells land in the grid, so cell i is row i + 1. Each value contains a 1, which
    // makes every row a possible hit for the search, though just Mark and Ref may be edited as
    // text.
    MacroTabData& t = addTab(0, u"Plate");
    t.cells.append(cell(u"Note", MacroCell::kText, u"1 mm", true));
    t.cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
    t.cells.append(cell(u"WeldAll", MacroCell::kYesNo, u"1"));
    MacroCell grade = cell(u"Grade", MacroCell::kList, u"S1");
    grade.items = {u"S1", u"S2"};
    t.cells.append(grade);
    t.cells.append(cell(u"Ref", MacroCell::kText, u"A1-1"));
    open();
    Dlg d = person();
    // The current cell starts on the first value the person can edit, below the read-only row.
    long col = 0, row = 0;
    page().grid.GetActiveCell(&col, &row);
    // Column 3 is the value column. Row 1 is skipped because Note is read-only, so the first
    // editable value is Mark in row 2, and the single replace below starts from there.
    EXPECT_EQ(std::pair(col, row), std::pair(3L, 2L));

    ASSERT_TRUE(d.key(kGrid, VK_F5));  // the first F5 opens the dialog
    Dlg find = driver.dialogOfTemplate(CDlgFindReplace::IDD);
    ASSERT_TRUE(find.alive());
    ASSERT_TRUE(find.type(CDlgFindReplace::IDC_FIND_TEXT, u"1"));
    ASSERT_TRUE(find.type(CDlgFindReplace::IDC_REPLACEMENT, u"2"));
    // A single replace changes the current hit alone: P1 becomes P2 and cell 1 is sent, while Ref
    // in row 5 still holds its old text.
    ASSERT_TRUE(find.click(CDlgFindReplace::IDC_REPLACE));
    EXPECT_EQ(updates(), std::vector<std::string>{update("Plate", "1")});
    EXPECT_EQ(tab().cells[1].value, u"P2");

    // The answer is queued before the click because the message box is modal: it runs, and must be
    // answered, inside the call that opens it.
    driver.onMessageBox(IDOK);
    ASSERT_TRUE(find.click(CDlgFindReplace::IDC_REPLACE_ALL));
    ASSERT_EQ(boxes().size(), 1u);
    // The message counts cells, not hits. Mark no longer contains a 1 and Note, WeldAll and Grade
    // are protected, which leaves Ref; both of its hits change, A1-1 to A2-2, and still count as
    // one.
    EXPECT_EQ(boxes()[0].text, u"The text was replaced in 1 cells.");
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_EQ(updates()[1], update("Plate", "4"));
    EXPECT_EQ(tab().cells[4].value, u"A2-2");
    // Compares the grid with the record for the three protected rows, so a replacement that showed
    // in the grid without reaching the record would be caught as well.
    for (int i : {0, 2, 3})
        EXPECT_EQ(Vrk_String(page().grid.GetValue(3, i + 1)), tab().cells[i].value) << "row " << i + 1;
    EXPECT_EQ(tab().cells[0].value, u"1 mm");
    EXPECT_EQ(tab().cells[2].value, u"1");
    EXPECT_EQ(tab().cells[3].value, u"S1");

    // A later typed edit sends only itself.
    ASSERT_TRUE(find.click(IDCANCEL));
    page().grid.SetActiveCell(3, 2);
    ASSERT_TRUE(d.type(kGrid, u"P3\n"));
    // The list holds cell 1 and not cell 4 again: each apply compares against the state after the
    // one before, so replacements already sent do not come back with a later edit.
    ASSERT_EQ(updates().size(), 3u);
    EXPECT_EQ(updates()[2], update("Plate", "1"));
}

// Tab and Shift+Tab walk the designed controls, the grid and the fixed bolt controls, each
// group in its order, and skip a group that cannot take the focus.
TEST_F(MacroTabPageTest, TabWalksTheThreeKeyboardGroupsInTurn) {
    struct Step {
        bool back;
        int focused;  // kA, kB: the two designed controls
    };
    // The designed controls' ids are known only after open(), so the table uses negative markers
    // that are swapped for the real ids in the loop.
    constexpr int kA = -1, kB = -2;
    struct Case {
        const char* name;
        int tabType;
        bool gridRow;  // a cell without designed control
        std::vector<Step> steps;  // from the first designed control on
    };
    // The steps go on from the control reached by the one before. In the first case Tab runs from
    // A to B, the grid and the three bolt controls, then wraps to A; Shift+Tab wraps from A to the
    // last bolt control and returns to the grid. General tabs have no fixed controls, so with the
    // grid hidden the focus moves just between A and B.
    const Case cases[] = {
        {"bolt tab with grid", 1, true,
         {{false, kB}, {false, kGrid}, {false, G::IDC_COMPOSITION}, {false, G::IDC_DIAMETER},
          {false, G::IDC_BOLT_ADVANCED}, {false, kA}, {true, G::IDC_BOLT_ADVANCED}, {true, G::IDC_DIAMETER},
          {true, G::IDC_COMPOSITION}, {true, kGrid}}},
        {"bolt tab, grid hidden", 1, false,
         {{false, kB}, {false, G::IDC_COMPOSITION}, {true, kB}, {true, kA}, {true, G::IDC_BOLT_ADVANCED},
          {false, kA}}},
        {"general tab, grid hidden", 0, false, {{false, kB}, {false, kA}, {true, kB}}},
        {"general tab with grid", 0, true, {{false, kB}, {false, kGrid}, {false, kA}, {true, kGrid}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty record, or its tab would join the earlier ones, and an empty
        // journal, or the check for no updates would see another case's lines.
        record = MacroData();
        gDrawing.clear();
        const Vrk_String file = writeLayout("Walk", {{ctCellEdit, u"A", u"A"}, {ctCellEdit, u"B", u"B"}});
        MacroTabData& t = addTab(c.tabType, u"Walk", file);
        t.cells.append(cell(u"A", MacroCell::kNumber, u"1"));
        t.cells.append(cell(u"B", MacroCell::kNumber, u"2"));
        // A and B both have designed controls, so without this cell the grid has no row to show
        // and stays hidden.
        if (c.gridRow)
            t.cells.append(cell(u"C", MacroCell::kNumber, u"3"));
        t.bolt.value1 = u"Bolt 8.8";
        t.bolt.value2 = u"20";
        open();
        Dlg d = person();
        const int a = cellControl(u"A"), b = cellControl(u"B");
        // The first step of every case is counted from A, so the focus has to be there before any
        // key is sent.
        ASSERT_TRUE(d.focus(a));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            ASSERT_TRUE(d.key(VK_TAB, s.back ? kShift : 0));
            // The two markers become this page's ids; any other value is already a real control id
            // and is used as it stands.
            const int expected = s.focused == kA ? a : s.focused == kB ? b : s.focused;
            // Inside the grid Tab walks its cells first; the grid hands the focus on at its end.
            for (int inGrid = 0; expected != kGrid && d.focusedId() == kGrid && inGrid < 8; ++inGrid)
                ASSERT_TRUE(d.key(VK_TAB, s.back ? kShift : 0));
            EXPECT_EQ(d.focusedId(), expected);
        }
        EXPECT_TRUE(updates().empty()) << "walking changes nothing";
    }
}

TEST_F(MacroTabPageTest, TabIntoTheGridLandsOnItsFirstCell) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}});
    MacroTabData& t = addTab(0, u"Plate", file);
    t.cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    t.cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
    t.cells.append(cell(u"Finish", MacroCell::kText, u"None"));
    open();
    Dlg d = person();
    // Height is the last designed control, so one Tab leaves its group. Mark and Finish fill grid
    // rows 1 and 2, and entering forwards must land on row 1.
    ASSERT_TRUE(d.key(cellControl(u"PlateH"), VK_TAB));
    EXPECT_EQ(d.focusedId(), kGrid);
    long col = 0, row = 0;
    page().grid.GetActiveCell(&col, &row);
    EXPECT_EQ(row, 1);
    // Shift+Tab on the grid's first cell goes back to the designed control.
    ASSERT_TRUE(d.key(VK_TAB, kShift));
    EXPECT_EQ(d.focusedId(), cellControl(u"PlateH"));
}

// The cell-value prompt: the person gives a total above the base cell; the button's cells take
// their share of the part above the base.
TEST_F(MacroTabPageTest, CellButtonsShareTheTotalThePersonGives) {
    // The prompt offers the total that the present cells give, and the answer is worked back into
    // them. With a factor, the share is (answer - base) * factor, written to C and also to B when
    // there is one. Without a factor, C takes what is left of answer - base after B, and B keeps
    // its value. A minus sign before a name turns the sign of that cell's part.
    struct Case {
        const char* name;
        Vrk_ControlType type;
        const char16_t* parts;  // base;C;B;factor
        const char16_t* right;  // B's value
        const char16_t* offered;
        const char16_t* answer;
        const char16_t* left;   // C afterwards
        const char16_t* rightAfter;
    };
    // In order, the totals offered are 200 + 10 + 20 = 230, 200 + 10 / 0.5 = 220, 200 + 10 + 30 =
    // 240, 200 - 10 + 30 = 220 and 200 + 10 - 30 = 180. The answer 300 leaves 100 above the base:
    // 100 * 0.5 = 50 for the two factor cases, then 100 - 30 = 70, the same 70 stored as -70, and
    // 100 + 30 = 130.
    const Case cases[] = {
        {"factor with both cells", ctCellButton, u"Base;Left;Right;0.5", u"20", u"230.00000", u"300", u"50", u"50"},
        {"factor, no second cell", ctCellButton, u"Base;Left;;0.5", u"20", u"220.00000", u"300", u"50", u"20"},
        {"second cell's value added", ctCellButton2, u"Base;Left;Right;", u"30", u"240.00000", u"300", u"70", u"30"},
        {"C marked negative", ctCellButton2, u"Base;-Left;Right;", u"30", u"220.00000", u"300", u"-70", u"30"},
        {"B marked negative", ctCellButton2, u"Base;Left;-Right;", u"30", u"180.00000", u"300", u"130", u"30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = MacroData();
        gDrawing.clear();
        const Vrk_String file = writeLayout("Share", {{ctCellEdit, u"Left", u"Left"}, {ctCellEdit, u"Right", u"Right"},
                                                      {c.type, u"", u"Share", c.parts}});
        MacroTabData& t = addTab(0, u"Share", file);
        // The base is read-only and has no designed control. The button only reads it, so neither
        // property may stop the prompt.
        t.cells.append(cell(u"Base", MacroCell::kNumber, u"200", true));
        t.cells.append(cell(u"Left", MacroCell::kNumber, u"10"));
        t.cells.append(cell(u"Right", MacroCell::kNumber, c.right));
        open();
        Dlg d = person();
        // Registered before the click, since the modal prompt opens and ends inside it. The
        // offered text is checked before it is overwritten with the answer.
        driver.onDialog(Vrk_DlgPromptString::IDD, [&](Dlg& prompt) {
            EXPECT_EQ(prompt.caption(), dialString(971));
            EXPECT_EQ(prompt.text(Vrk_DlgPromptString::IDC_PROMPT), dialString(1321) + u"\n" + dialString(1322));
            EXPECT_EQ(prompt.text(Vrk_DlgPromptString::IDC_VALUE), c.offered);
            prompt.retype(Vrk_DlgPromptString::IDC_VALUE, c.answer);
            prompt.click(IDOK);
        });
        ASSERT_TRUE(d.click(designed(c.type, u"Share")));
        EXPECT_EQ(tab().cells[1].value, c.left);
        EXPECT_EQ(tab().cells[2].value, c.rightAfter);
        EXPECT_EQ(d.text(cellControl(u"Left")), c.left);
        // Only the number of updates is checked, because the cells named differ by case: the first
        // changes both Left and Right, the others Left alone. Two changed cells must still travel
        // in one update.
        EXPECT_EQ(updates().size(), 1u);
        driver.checkFinished();
    }
}

TEST_F(MacroTabPageTest, APromptWithAMissingPieceOrCancelChangesNothing) {
    struct Case {
        const char* name;
        Vrk_ControlType type;
        const char16_t* parts;
        bool leftReadOnly;
        const char16_t* base;
        bool asked;  // the prompt opens (and is cancelled)
    };
    // Only the first case has all its pieces and reaches the prompt. In the others C cannot be
    // written, the factor cannot be used or B is missing, and the button must give up before
    // asking. A factor of 0 without B fails because the offered total divides C by the factor.
    const Case cases[] = {
        {"cancelled", ctCellButton, u"Base;Left;Right;0.5", false, u"200", true},
        {"C read-only", ctCellButton, u"Base;Left;Right;0.5", true, u"200", false},
        {"C unknown", ctCellButton, u"Base;Nothing;Right;0.5", false, u"200", false},
        {"factor no number", ctCellButton, u"Base;Left;Right;half", false, u"200", false},
        {"factor 0 without B", ctCellButton, u"Base;Left;;0", false, u"200", false},
        {"no B for the sum", ctCellButton2, u"Base;Left;;", false, u"200", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = MacroData();
        gDrawing.clear();
        const Vrk_String file = writeLayout("Share", {{ctCellEdit, u"Base", u"Base"}, {ctCellEdit, u"Left", u"Left"},
                                                      {ctCellEdit, u"Right", u"Right"}, {c.type, u"", u"Share", c.parts}});
        MacroTabData& t = addTab(0, u"Share", file);
        t.cells.append(cell(u"Base", MacroCell::kNumber, c.base, true));
        t.cells.append(cell(u"Left", MacroCell::kNumber, u"10", c.leftReadOnly));
        t.cells.append(cell(u"Right", MacroCell::kNumber, u"20"));
        open();
        Dlg d = person();
        // The driver's list of dialogs keeps growing from case to case, so each case compares
        // against the count at its own start.
        const std::size_t dialogsBefore = driver.dialogsRun().size();
        if (c.asked)
            driver.onDialog(Vrk_DlgPromptString::IDD, [](Dlg& prompt) { prompt.click(IDCANCEL); });
        ASSERT_TRUE(d.click(designed(c.type, u"Share")));
        EXPECT_EQ(tab().cells[1].value, u"10");
        EXPECT_EQ(tab().cells[2].value, u"20");
        EXPECT_TRUE(updates().empty());
        EXPECT_EQ(driver.dialogsRun().size() - dialogsBefore, c.asked ? 1u : 0u);
        driver.checkFinished();
    }
}

TEST_F(MacroTabPageTest, AMixedBaseValueAsksNothing) {
    const Vrk_String file = writeLayout("Share", {{ctCellEdit, u"Left", u"Left"}, {ctCellButton, u"", u"Share", u"Base;Left;;2"}});
    MacroTabData& t = addTab(0, u"Share", file);
    t.cells.append(cell(u"Base", MacroCell::kNumber, u"200", true));
    t.cells.append(cell(u"Left", MacroCell::kNumber, u"10"));
    open();
    // The mixed text is put straight into the record after the page is open. Left and the factor
    // are both usable, and a base of 200 would offer 200 + 10 / 2 = 205, so the base alone is what
    // stops the prompt.
    tab().cells[0].value = mixedValueText();
    ASSERT_TRUE(person().click(designed(ctCellButton, u"Share")));
    EXPECT_TRUE(driver.dialogsRun().empty());
    EXPECT_EQ(tab().cells[1].value, u"10");
}

// Both buttons must apply on the click itself, with no focus change after it. The check writes a
// cell value, while the flex button changes an entry in the tab's flex and fix groups and leaves
// the cell's value alone.
TEST_F(MacroTabPageTest, CheckAndFlexButtonsApplyAtOnce) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}, {ctCellCheck, u"", u"Weld all round", u"WeldAll"},
                                                  {ctFlexButton, u"", u"PlateH", u"Plate;;;"}});
    MacroTabData& t = addTab(0, u"Plate", file);
    t.cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    t.cells.append(cell(u"WeldAll", MacroCell::kYesNo, u"1"));
    t.flexFixGroups.append(flexGroup(u"Plate", u"PlateH"));
    open();
    Dlg d = person();
    const int check = cellControl(u"WeldAll"), flex = designed(ctFlexButton, u"PlateH");
    EXPECT_EQ(page().IsDlgButtonChecked(check), UINT(BST_CHECKED));
    EXPECT_EQ(page().IsDlgButtonChecked(flex), UINT(BST_CHECKED)) << "a flexible variable shows checked";

    ASSERT_TRUE(d.click(check));
    EXPECT_EQ(updates(), std::vector<std::string>{update("Plate", "1")});
    EXPECT_EQ(tab().cells[1].value, u"0");

    ASSERT_TRUE(d.click(flex));
    ASSERT_EQ(updates().size(), 2u);
    // The flex change is reported as -5, a negative number that cannot be mistaken for a cell's
    // position; PlateH itself, cell 0, is not listed.
    EXPECT_EQ(updates()[1], update("Plate", "-5"));
    // The button shows the opposite of the stored flag: fixed is true when it is unchecked.
    EXPECT_TRUE(tab().flexFixGroups[0].entries[0].fixed);
    EXPECT_EQ(page().IsDlgButtonChecked(flex), UINT(BST_UNCHECKED));
}

TEST_F(MacroTabPageTest, EscapeClosesTheMacroDialogEnterApplies) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}});
    addTab(0, u"Plate", file).cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    open();
    Dlg d = person();
    const int heightId = cellControl(u"PlateH");
    // The line break sends Enter while the field keeps the focus, so this apply does not come from
    // leaving the field. Enter must not close the dialog either, which the close count of 0 shows.
    ASSERT_TRUE(d.retype(heightId, u"320\n"));
    EXPECT_EQ(updates(), std::vector<std::string>{update("Plate", "0")});
    EXPECT_TRUE(d.focused(heightId));
    EXPECT_EQ(host().closes, 0);
    ASSERT_TRUE(d.key(heightId, VK_ESCAPE));
    EXPECT_EQ(host().closes, 1);
}

TEST_F(MacroTabPageTest, ChoosingADrawingSwapsItInTheDrawing) {
    const std::filesystem::path folder = libraryFolder() / "Drawings";
    std::filesystem::create_directories(folder);
    // The list offers drawings by file name without the extension, so Cleat B.dwg is chosen below
    // as Cleat B.
    for (const char* name : {"Cleat A.dwg", "Cleat B.dwg"})
        ASSERT_TRUE(vrk::os::writeFileAtomic((folder / name).string(), "drawing").ok());
    const Vrk_String file = writeLayout("Cleat", {{ctDrawingCombo, u"Cleat", u"", u"Drawings"}});
    MacroTabData& t = addTab(0, u"Cleat", file);
    t.hasDrawingChoice = true;
    t.drawingName = u"Cleat A";
    open();
    // The list's control id is stored in the tab when the page is built; a positive value shows
    // that the list exists before a choice is made in it.
    ASSERT_GT(tab().drawingRef, 0);
    ASSERT_TRUE(person().choose(tab().drawingRef, u"Cleat B"));
    EXPECT_EQ(tab().drawingName, u"Cleat B");
    const std::string journalText = journal();
    EXPECT_NE(journalText.find("swapBlockRefs tab=\"Cleat\" path="), std::string::npos) << journalText;
    // The journal doubles each backslash. The search text starts with the second one of a pair and
    // then expects the full pair before the file name, so it matches whatever folder comes before
    // Drawings.
    EXPECT_NE(journalText.find("\\Drawings\\\\Cleat B.dwg\""), std::string::npos) << journalText;
    EXPECT_EQ(journalText.find("failed"), std::string::npos) << journalText;
}

// The same kind of tab is opened three times with less on it each time: designed controls, then
// only a grid row, then neither. Each opening must move the first focus on to the next group.
TEST_F(MacroTabPageTest, FocusFirstTakesTheFirstGroupThatCanHaveIt) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}, {ctCellEdit, u"Width", u"PlateW"}});
    MacroTabData& t = addTab(1, u"Plate", file);
    t.cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    t.cells.append(cell(u"PlateW", MacroCell::kNumber, u"200", true));
    t.cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
    open();
    ASSERT_TRUE(page().focusFirst());
    EXPECT_EQ(person().focusedId(), cellControl(u"PlateH"));

    // Without designed controls: the grid, and without grid rows the fixed controls.
    record = MacroData();
    // The record and the drawing are emptied together before the page is opened again, so that the
    // tab added next is the only one.
    gDrawing.clear();
    addTab(1, u"Plate").cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
    open();
    ASSERT_TRUE(page().focusFirst());
    EXPECT_EQ(person().focusedId(), kGrid);
    record = MacroData();
    gDrawing.clear();
    addTab(1, u"Plate");
    open();
    ASSERT_TRUE(page().focusFirst());
    EXPECT_EQ(person().focusedId(), G::IDC_COMPOSITION);
}

TEST_F(MacroTabPageTest, F12OpensTheDesignerOnTheTabsLayout) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}});
    addTab(0, u"Plate", file).cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    open();
    Dlg d = person();
    // The designer is modal, so the handler that closes it must be in place before the key is
    // sent; otherwise the key call would not return.
    driver.onDialog(CDlgDesigner::IDD, [](Dlg& designer) { designer.close(); });
    ASSERT_TRUE(d.key(cellControl(u"PlateH"), VK_F12));
    ASSERT_FALSE(driver.dialogsRun().empty());
    EXPECT_EQ(driver.dialogsRun().back().first, CDlgDesigner::IDD);
    EXPECT_TRUE(updates().empty());
}

// The layout helper adds a heading and a frame around the controls it is given, which is why both
// types turn up here though the test names only an edit field.
TEST_F(MacroTabPageTest, DesignedTextsLetThePictureShowThroughFrameCaptionsStandOnTheFace) {
    const Vrk_String file = writeLayout("Plate", {{ctCellEdit, u"Height", u"PlateH"}});
    addTab(0, u"Plate", file).cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    open();
    // A page that answers the colour message with the hollow brush leaves the background
    // unpainted, so this brush is the sign that a text is see-through.
    const HBRUSH hollow = GetStockBrush(NULL_BRUSH);
    std::vector<Vrk_ControlType> seeThrough, opaque;
    for (int i = 0; i < page().layout.getNrControls(); ++i) {
        const Vrk_DesignerControl& c = *page().layout.getControl(i);
        CWnd* window = page().GetDlgItem(c.resId);
        ASSERT_TRUE(window);
        CDC dc;
        // The message is sent to the page as the control would send it. The first parameter is the
        // address of the CDC object and not a device context handle, and the returned brush sorts
        // the control into one of the two lists.
        const HBRUSH brush = HBRUSH(page().SendMessage(WM_CTLCOLORSTATIC, WPARAM(&dc), LPARAM(window->GetSafeHwnd())));
        (brush == hollow ? seeThrough : opaque).push_back(c.type);
    }
    // The heading lies on the picture; the sketch's frame caption hides the frame line below it.
    EXPECT_EQ(seeThrough, std::vector<Vrk_ControlType>{ctText});
    // The list of opaque controls also holds the edit field, so only its frames are counted; the
    // see-through list above is compared whole.
    EXPECT_EQ(std::count(opaque.begin(), opaque.end(), ctFrame), 1);
}

TEST_F(MacroTabPageTest, ReleasingSpaceInABoltCountApplies) {
    const Vrk_String file = writeLayout("Bolts", {{ctBoltCount1, u"Rows", u"Bolts"}});
    MacroTabData& t = addTab(1, u"Bolts", file);
    t.patterns.append(pattern(u"Bolts", u"4", u""));
    open();
    // The space after the 5 is the key under test: the focus never leaves the field, so its
    // release is what applies the count. The stored text still reads as the number 5.
    ASSERT_TRUE(person().retype(tab().patterns[0].countRef, u"5 "));
    EXPECT_EQ(updates(), std::vector<std::string>{update("Bolts", "-2")});
    EXPECT_EQ(MacroPatternProps::getCount(tab().patterns[0].count), 5);
}

// The focus memory puts the focus back where the person left it on the tab: the caret
// selection inside a bolt-count field, a grid cell, or a control with its text selected.
TEST_F(MacroTabPageTest, ShowingATabAgainRestoresWhereTheFocusWas) {
    const Vrk_String file = writeLayout("Bolts", {{ctBoltCount1, u"Rows", u"Bolts"}, {ctCellEdit, u"Edge", u"Edge"}});
    MacroTabData& t = addTab(1, u"Bolts", file);
    t.cells.append(cell(u"Edge", MacroCell::kNumber, u"35"));
    t.cells.append(cell(u"Mark", MacroCell::kText, u"B1"));
    t.patterns.append(pattern(u"Bolts", u"12", u""));
    open();
    Dlg d = person();
    // Both ids are taken once, after open(), and stay valid because the page is only hidden and
    // shown below, not built again.
    const int count = tab().patterns[0].countRef, edge = cellControl(u"Edge");
    auto* countEdit = dynamic_cast<CEdit*>(d.find(count));
    ASSERT_TRUE(countEdit);
    ASSERT_EQ(d.text(count), u"12");

    // The order matters: the focus has to be noted while the page still has it, and the page must
    // be visible again before it can take it back. Moving the focus to the dialog in between makes
    // sure that restoring has real work to do.
    auto switchAway = [&] {
        page().rememberFocus();
        page().ShowWindow(SW_HIDE);
        d.dialog()->SetFocus();
        page().ShowWindow(SW_SHOW);
        page().restoreFocus();
    };

    // The caret after the first digit, the second selected.
    ASSERT_TRUE(d.focus(count));
    // Home puts the caret at 0, Right moves it to 1, and Shift+Right selects from 1 to 2, the
    // digit 2 of 12. A part selection tells a true restore from one that selects the whole text.
    ASSERT_TRUE(d.key(VK_HOME));
    ASSERT_TRUE(d.key(VK_RIGHT));
    ASSERT_TRUE(d.key(VK_RIGHT, kShift));
    switchAway();
    EXPECT_TRUE(d.focused(count));
    int start = -1, end = -1;
    countEdit->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    // The tab is named Bolts but looked up in lower case, so the memory must find tabs without
    // regard to case.
    const Vrk_RestoreFocusTab* memory = host().memory.find(u"bolts");
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->mode, Vrk_RestoreFocusTab::kBoltCountSelection);

    // A grid cell.
    page().grid.SetActiveCell(3, 2);
    // The active cell is set before the grid takes the focus. Focus given this way must keep that
    // cell, whereas entering with Tab starts on the first one.
    ASSERT_TRUE(d.focus(kGrid));
    switchAway();
    EXPECT_TRUE(d.focused(kGrid));
    long col = 0, row = 0;
    page().grid.GetActiveCell(&col, &row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 2);

    // Any other control, its text selected whole.
    ASSERT_TRUE(d.focus(edge));
    switchAway();
    EXPECT_TRUE(d.focused(edge));
    dynamic_cast<CEdit*>(d.find(edge))->GetSel(start, end);
    EXPECT_EQ(start, 0);
    // The text is 35, so a selection from 0 to 2 covers all of it.
    EXPECT_EQ(end, 2);
    EXPECT_EQ(host().memory.records().size(), 1u) << "one record per tab";
}

TEST_F(MacroTabPageTest, ATabWithoutFocusRecordRestoresNothing) {
    addTab(0, u"Plate").cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    open();
    Dlg d = person();
    // The focus is put on the macro dialog itself, so a restore that wrongly picked some control
    // of the page would show.
    d.dialog()->SetFocus();
    page().restoreFocus();
    EXPECT_EQ(CWnd::GetFocus(), d.dialog());
    EXPECT_TRUE(host().memory.records().empty());
    // Focus outside the page is not remembered as a control of it.
    page().rememberFocus();
    // A record is created even though no control of the page had the focus; its mode says that
    // there is nothing to restore.
    ASSERT_TRUE(host().memory.find(u"Plate"));
    EXPECT_EQ(host().memory.find(u"Plate")->mode, Vrk_RestoreFocusTab::kNothing);
}

}  // namespace
