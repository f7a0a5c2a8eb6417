/*
 * Drives the segmented profile dialog through scripts and compares the records before and after. A
 * test builds its records, registers a script with the driver and only then calls run, which
 * blocks in DoModal while the script works the controls and ends the dialog itself with OK or
 * Cancel. The edited copy comes back only for OK, so a test can tell kept edits from dropped ones.
 */
#include "module/macrodetail/dlg_macro_prof_segm.h"

#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/frame/module_entry.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using S = CDlgMacroProfSegm;

class SegmentedDialogTest : public DialogTest {
protected:
    // The description rib and the clearance 1.25 are the same for each record made here; the list
    // entry "Rib - rib" is the name joined with that description.
    static MacroProfSegmentedData profile(const char16_t* name, std::initializer_list<int> numbers,
                                          std::initializer_list<double> values) {
        MacroProfSegmentedData p;
        p.name = name;
        p.description = u"rib";
        p.clearance = 1.25;
        p.segmentNumbers = AcArray<int>(numbers);
        p.segmentValues = AcArray<double>(values);
        return p;
    }
    static S& dialog(win::Dlg& d) { return *dynamic_cast<S*>(d.dialog()); }
    static Vrk_Spread& grid(win::Dlg& d) { return dialog(d).grid; }
    static std::u16string cell(win::Dlg& d, int col, int row) {
        Vrk_String text;
        grid(d).getCellText(col, row, Vrk_Spread::kDisplayText, text);
        return text.str();
    }
    // The middle of the cell is known in the grid's client coordinates, while the driver takes
    // points of the dialog's client area, so it is converted by way of the screen. A drag with a
    // single point serves as the click.
    static void clickCell(win::Dlg& d, int col, int row) {
        Vrk_Spread& g = grid(d);
        const CRect r = g.cellRect(col, row);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        g.ClientToScreen(&p);
        d.wnd()->ScreenToClient(&p);
        d.drag(std::vector<POINT>{p});
    }
    // Runs the dialog on `profiles`; true for OK, and the records then as the dialog left them.
    bool run(Vrk_Array<MacroProfSegmentedData>& profiles) {
        // The resources have to be there before the dialog is built and have to outlast it. Locals
        // are destroyed in reverse order, so this one stands first.
        ModuleResourceScope resources;
        S dialog;
        dialog.profiles = profiles;
        // Any other ending leaves the caller's array untouched.
        if (dialog.DoModal() != IDOK)
            return false;
        profiles = dialog.profiles;
        return true;
    }
};

TEST_F(SegmentedDialogTest, EditsOfTheFieldsAndTheGridReachTheCallerOnOk) {
    Vrk_Array<MacroProfSegmentedData> profiles;
    profiles.append(profile(u"Rib", {1, 2}, {10, 12.5}));
    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(1027));
        EXPECT_EQ(d.text(S::IDC_PROFILES), u"Rib - rib");
        EXPECT_EQ(d.text(S::IDC_NAME), u"Rib");
        EXPECT_EQ(d.text(S::IDC_CLEARANCE), u"1.25");
        EXPECT_EQ(Vrk_String(cell(d, 1, Vrk_Spread::kHeader)), dialString(1032) + u" nr.");
        EXPECT_EQ(Vrk_String(cell(d, 2, Vrk_Spread::kHeader)), dialString(1033));
        ASSERT_EQ(grid(d).getRowCount(), 2);
        EXPECT_EQ(cell(d, 1, 2), u"2");
        EXPECT_EQ(cell(d, 2, 2), u"12.50");
        auto* insert = dynamic_cast<CButtonST*>(d.control(S::IDC_INSERT_ROW));
        ASSERT_TRUE(insert);
        EXPECT_TRUE(insert->HasIcon());
        EXPECT_EQ(insert->GetTooltipText(), dialString(1025));
        snapshot(d, "segmented_profiles");
        d.retype(S::IDC_NAME, u"Stiffener rib");
        d.retype(S::IDC_CLEARANCE, u"x");  // no number: 0
        d.tick(S::IDC_BREAK, 1);
        // Typing goes to the cell clicked last, here the value in the first row, and the line
        // break ends the entry.
        clickCell(d, 2, 1);
        d.type(S::IDC_GRID, u"11\n");
        // A new row above the second, which the person fills.
        clickCell(d, 1, 2);
        // The row goes in at the active row 2 and pushes the old second row down to 3. Typing 5, a
        // tab and 7 then fills its number and its value, which gives the numbers 1, 5, 2 and the
        // values 11, 7, 12.5 checked after OK.
        d.click(S::IDC_INSERT_ROW);
        ASSERT_EQ(grid(d).getRowCount(), 3);
        clickCell(d, 1, 2);
        d.type(S::IDC_GRID, u"5\t7\n");
        // The list shows the names as they were.
        EXPECT_EQ(d.text(S::IDC_PROFILES), u"Rib - rib");
        d.click(IDOK);
    });
    ASSERT_TRUE(run(profiles));
    const MacroProfSegmentedData& p = profiles[0];
    EXPECT_EQ(p.name, u"Stiffener rib");
    EXPECT_EQ(p.clearance, 0.0);
    EXPECT_TRUE(p.breakAtPoints);
    EXPECT_EQ(p.segmentNumbers, (AcArray<int>{1, 5, 2}));
    EXPECT_EQ(p.segmentValues, (AcArray<double>{11, 7, 12.5}));
}

TEST_F(SegmentedDialogTest, SwitchingRecordsKeepsWhatWasEditedAndDeleteRemovesTheActiveRow) {
    Vrk_Array<MacroProfSegmentedData> profiles;
    profiles.append(profile(u"Rib", {1, 2}, {10, 12.5}));
    profiles.append(profile(u"Flat", {3}, {4}));
    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        // Deleting row 1 of {1, 2} leaves the number 2. Switching to Flat stores that table and
        // coming back loads it again, so a single row with 2 shows that the edit survived both
        // switches.
        clickCell(d, 1, 1);
        d.click(S::IDC_DELETE_ROW);
        d.chooseIndex(S::IDC_PROFILES, 1);
        EXPECT_EQ(dialog(d).shownProfile(), 1);
        EXPECT_EQ(d.text(S::IDC_NAME), u"Flat");
        ASSERT_EQ(grid(d).getRowCount(), 1);
        d.chooseIndex(S::IDC_PROFILES, 0);
        ASSERT_EQ(grid(d).getRowCount(), 1);
        EXPECT_EQ(cell(d, 1, 1), u"2");
        d.click(IDOK);
    });
    ASSERT_TRUE(run(profiles));
    EXPECT_EQ(profiles[0].segmentNumbers, (AcArray<int>{2}));
    EXPECT_EQ(profiles[1].segmentNumbers, (AcArray<int>{3}));

    // Cancel: the caller keeps its records.
    const Vrk_Array<MacroProfSegmentedData> before = profiles;
    // The new name reaches the dialog's own copy at most, and Cancel drops that copy.
    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        d.retype(S::IDC_NAME, u"gone");
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(run(profiles));
    EXPECT_EQ(profiles, before);
}

TEST_F(SegmentedDialogTest, NoRecordsShowAnEmptyListAndADisabledEditingArea) {
    Vrk_Array<MacroProfSegmentedData> profiles;
    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(dynamic_cast<CComboBox*>(d.control(S::IDC_PROFILES))->GetCount(), 0);
        for (int id : {S::IDC_NAME, S::IDC_CLEARANCE, S::IDC_BREAK, S::IDC_INSERT_ROW, S::IDC_DELETE_ROW, S::IDC_MORE})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_FALSE(grid(d).IsWindowEnabled());
        d.click(IDOK);
    });
    // OK counts as OK even with nothing to edit: no record is on show, so the store on closing
    // writes nothing.
    EXPECT_TRUE(run(profiles));
    EXPECT_TRUE(profiles.isEmpty());
}

TEST_F(SegmentedDialogTest, AnEmptyTableGetsItsFirstRowAndTheSizeIsKept) {
    Vrk_Array<MacroProfSegmentedData> profiles;
    // A record without segments is still a valid record, so the editing area is enabled and the
    // insert button works.
    profiles.append(profile(u"Rib", {}, {}));
    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(grid(d).getRowCount(), 0);
        d.click(S::IDC_INSERT_ROW);
        EXPECT_EQ(grid(d).getRowCount(), 1);
        ASSERT_TRUE(d.resize(600, 400));
        // The grid stretches, the buttons keep to the right.
        EXPECT_GT(grid(d).GetWindowRectInParent().Width(), 300);
        d.click(IDOK);
    });
    ASSERT_TRUE(run(profiles));
    // The added row was never filled in, and its number is read back as 0.
    EXPECT_EQ(profiles[0].segmentNumbers, (AcArray<int>{0}));
    // run builds a new dialog object, so the size found here has to come from what the first one
    // wrote on closing.
    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        CRect r;
        d.wnd()->GetWindowRect(&r);
        EXPECT_EQ(r.Width(), 600);
        EXPECT_EQ(r.Height(), 400);
        d.click(IDCANCEL);
    });
    run(profiles);
}

}  // namespace
}  // namespace vrk::ui::testing
