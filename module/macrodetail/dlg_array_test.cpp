/*
 * Drives the array dialog through StartArrayDlg with simulated input and compares the record that
 * comes back. The fixture supplies one array with three entries. Each test queues a callback that
 * acts on the open dialog, then calls open(), which returns once the callback has closed it.
 * Checks inside the callback look at the controls, while checks after it look at what was handed
 * back.
 */
#include "module/macrodetail/dlg_array.h"

#include "core/texts/texts.h"
#include "module/macrodetail/testing/detail_fixture.h"
#include "platform/spread/window/spread_api.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/resources.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgArray;

// Holds the array that is edited. Because open() passes it by reference, a second open() in one
// test starts from the result of the first.
class ArrayDialogTest : public MacroDetailTest {
protected:
    void SetUp() override {
        MacroDetailTest::SetUp();
        // The macro has to be in the drawing, since the dialog asks for dimension names through
        // record.macroObjects.
        gDrawing.placeMacro(record);
        array.caption = u"Pitches";
        array.mode = 0;
        array.value1 = u"3";
        array.value2 = u"Gap";
        array.value3 = u"120";
        // -1 is the mixed state of both check boxes, and the first test expects it back untouched.
        array.option = -1;
        array.addAlternating = -1;
        // The second flag is cleared so that one row starts with a locked text.
        array.setEntryColumns(AcArray<int>({0, 0, 0}), AcArray<bool>({true, false, true}),
                              Vrk_StringArray({u"70", u"75", u"80"}));
    }
    bool open() { return StartArrayDlg(array, record.macroObjects, u"Splice"); }
    static int listCount(win::Dlg& d, int id) { return dynamic_cast<CComboBox&>(*d.control(id)).GetCount(); }
    static int selection(win::Dlg& d, int id) { return dynamic_cast<CComboBox&>(*d.control(id)).GetCurSel(); }
    static bool locked(win::Dlg& d, int col, int row) { return SSGetLock(gridOf(d, D::IDC_GRID), col, row); }

    DynArrayData array;
};

TEST_F(ArrayDialogTest, ShowsTheArrayAndOkHandsTheEditedRecordBack) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), dialString(1056).str() + u" (Pitches)");
        EXPECT_EQ(selection(d, D::IDC_TYPE), 0);
        // Four types and the mixed entry.
        EXPECT_EQ(listCount(d, D::IDC_TYPE), 5);
        EXPECT_EQ(d.text(D::IDC_DIM1), u"Gap");
        // The core offers the tab's number variables as dimensions.
        EXPECT_EQ(listCount(d, D::IDC_DIM1), 3);
        EXPECT_FALSE(d.visible(D::IDC_VALUE3));
        EXPECT_TRUE(d.visible(D::IDC_GRID));
        EXPECT_EQ(d.text(D::IDC_DIM3_LABEL), u"");
        Vrk_Spread& g = gridOf(d, D::IDC_GRID);
        ASSERT_EQ(g.getRowCount(), 3);
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), dialString(1075).str());
        EXPECT_EQ(cell(d, D::IDC_GRID, 2, 2), u"0");
        EXPECT_EQ(cell(d, D::IDC_GRID, 3, 3), u"80");
        // A cleared flag locks its text; ticking it unlocks the text at once.
        EXPECT_TRUE(locked(d, 3, 2));
        EXPECT_FALSE(locked(d, 3, 1));
        snapshot(d, "array");
        // The tick comes before the typing, because the text in this row is locked until its flag
        // is set.
        clickCell(d, D::IDC_GRID, 2, 2);
        EXPECT_EQ(cell(d, D::IDC_GRID, 2, 2), u"1");
        EXPECT_FALSE(locked(d, 3, 2));
        clickCell(d, D::IDC_GRID, 3, 2);
        // No Enter follows, so the cell is still being edited when OK is clicked. The 90 expected
        // below arrives only because readEntries ends the edit before it reads the grid.
        d.type(D::IDC_GRID, u"90");
        // A name the core does not offer is still taken.
        d.retype(D::IDC_DIM2, u"MyOwnDimension");
        d.retype(D::IDC_VALUE1, u"4");
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(array.dimName2, u"MyOwnDimension");
    EXPECT_EQ(array.value1, u"4");
    EXPECT_EQ(array.value3, u"120") << "type 0 leaves the type-1 value alone";
    AcArray<int> actions;
    AcArray<bool> flags;
    Vrk_StringArray texts;
    array.getEntryColumns(actions, flags, texts);
    EXPECT_EQ(texts, Vrk_StringArray({u"70", u"90", u"80"}));
    EXPECT_EQ(flags, AcArray<bool>({true, true, true}));
    // The mixed states were not touched: they stay mixed.
    EXPECT_EQ(array.option, -1);
    EXPECT_EQ(array.addAlternating, -1);
}

TEST_F(ArrayDialogTest, CancelLeavesTheRecordAndTheResourcesAsTheyWere) {
    const DynArrayData before = array;
    // The dialog runs with a resource choice of its own, so the handle from before is kept to show
    // that it is restored after Cancel as well.
    const HINSTANCE resources = AfxGetResourceHandle();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_VALUE1, u"9");
        d.key(VK_ESCAPE);
    });
    EXPECT_FALSE(open());
    EXPECT_EQ(array, before);
    EXPECT_EQ(AfxGetResourceHandle(), resources);
}

// Runs a new dialog for each type and cancels it, so the array stays at mode 0 and each case
// starts from the same state. The last case chooses the mixed entry by hand, which must show the
// same controls as type 0.
TEST_F(ArrayDialogTest, EachTypeShowsItsControls) {
    const struct {
        int type;
        bool dim1, dim3, entries, value3;
        int dim3Label;  // 0: empty
    } cases[] = {
        {0, true, true, true, false, 0},
        {1, false, false, false, true, 1076},
        {2, true, true, true, false, 1076},
        {3, false, true, true, false, 1077},
        {D::kMixedType, true, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            // Choosing from the list goes through OnCommand, so the visibility checked here is
            // that after a change of type, not that of the first display.
            d.chooseIndex(D::IDC_TYPE, c.type);
            EXPECT_EQ(d.visible(D::IDC_DIM1), c.dim1);
            EXPECT_EQ(d.visible(D::IDC_DIM1_LABEL), c.dim1);
            EXPECT_EQ(d.visible(D::IDC_DIM3), c.dim3);
            for (int id : {int(D::IDC_ENTRIES), int(D::IDC_GRID), int(D::IDC_USE_DEFAULT)})
                EXPECT_EQ(d.visible(id), c.entries) << id;
            EXPECT_EQ(d.visible(D::IDC_VALUE3), c.value3);
            EXPECT_EQ(d.text(D::IDC_DIM3_LABEL), c.dim3Label ? dialString(c.dim3Label).str() : u"");
            d.click(IDCANCEL);
        });
        EXPECT_FALSE(open());
    }
}

// Starts with no definite type, types into a field and a grid cell, and then chooses type 1. The
// typed values must be in the dialog's record right after the choice, before OK.
TEST_F(ArrayDialogTest, MixedTypeShowsTheDefaultsAndChoosingATypeReadsEveryFieldFirst) {
    array.mode = -1;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(selection(d, D::IDC_TYPE), D::kMixedType);
        EXPECT_EQ(listCount(d, D::IDC_DIM1), 0) << "no type, no dimensions offered";
        EXPECT_TRUE(d.visible(D::IDC_GRID));
        EXPECT_FALSE(d.visible(D::IDC_VALUE3));
        d.retype(D::IDC_VALUE4, u"55");
        clickCell(d, D::IDC_GRID, 3, 1);
        d.type(D::IDC_GRID, u"65\n");
        d.chooseIndex(D::IDC_TYPE, 1);
        // Type 1 hides the entries; the record took the typed values before the switch.
        EXPECT_FALSE(d.visible(D::IDC_GRID));
        // Looks into the dialog's own copy, because the caller's array is not written until the
        // dialog has returned.
        auto& dialog = dynamic_cast<CDlgArray&>(*d.dialog());
        EXPECT_EQ(dialog.data.value4, u"55");
        EXPECT_EQ(dialog.data.mode, 1);
        EXPECT_EQ(d.text(D::IDC_VALUE3), u"120") << "the type-1 value shows when its type is chosen";
        d.retype(D::IDC_VALUE3, u"130");
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(array.mode, 1);
    // 120 was only displayed; 130 was typed after the switch and is read on OK because the type is
    // 1 by then.
    EXPECT_EQ(array.value3, u"130");
    ASSERT_EQ(array.entries.length(), 3);
    EXPECT_EQ(array.entries[0].value, u"65") << "hidden entries are still read back";
}

// The button changes one entry only: row 3 is entries[2], and entries[0] keeps action 0. The
// action survives OK because the grid cell was changed along with the record.
TEST_F(ArrayDialogTest, UseTheDefaultGivesTheActiveEntryItsActionAndOkKeepsIt) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        clickCell(d, D::IDC_GRID, 3, 3);
        d.click(D::IDC_USE_DEFAULT);
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 3), dialString(1069).str());
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(array.entries[2].action, 1);
    EXPECT_EQ(array.entries[0].action, 0);

    // Without an active cell the first entry is the one.
    array.entries[2].action = 0;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Position 0, 0 takes the active cell away from the rows, and the action is then expected
        // on the first entry.
        gridOf(d, D::IDC_GRID).SetActiveCell(0, 0);
        d.click(D::IDC_USE_DEFAULT);
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    EXPECT_EQ(array.entries[0].action, 1);
    EXPECT_EQ(array.entries[2].action, 0);
}

TEST_F(ArrayDialogTest, EntryColumnsOfDifferentLengthsShowOneRowPerText) {
    // The entries are emptied first so that none of the fixture's three remain beside the two set
    // next.
    array.entries.setLogicalLength(0);
    // One action and no flags for two texts: there must be two rows, the first with action 1, and
    // the second ticked although it has no flag of its own.
    array.setEntryColumns(AcArray<int>({1}), AcArray<bool>(), Vrk_StringArray({u"10", u"20"}));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(gridOf(d, D::IDC_GRID).getRowCount(), 2);
        EXPECT_EQ(cell(d, D::IDC_GRID, 1, 1), dialString(1069).str());
        EXPECT_EQ(cell(d, D::IDC_GRID, 2, 2), u"1");
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    ASSERT_EQ(array.entries.length(), 2);
    EXPECT_EQ(array.entries[0].action, 1);
}

}  // namespace
}  // namespace vrk::ui::testing
