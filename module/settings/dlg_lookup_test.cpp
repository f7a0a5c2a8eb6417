/*
 * Drives the look-up dialog through StartDlgLookUp and compares the controls and the returned
 * record with what is expected. Because the launcher runs the dialog modally, each test first
 * registers a script for the dialog's id and then launches; the script plays the person and has to
 * close the dialog itself. The first test opens no dialog and checks only the defaults of a new
 * record.
 */
#include "module/settings/dlg_lookup.h"

#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/settings/settings_launchers.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using LookupDialogTest = DialogTest;
using D = CDlgLookup;

// Picks, mode and option all differ from the defaults of a new record, so a dialog that ignored
// the record would show up in the checks.
HvLookUpDlgData sample() {
    HvLookUpDlgData data;
    data.text1 = u"Plates";
    data.list1 = {u"Plates", u"Bolts"};
    data.text2 = u"plates.sss";
    data.list2 = {u"plates.sss"};
    data.text3 = u"Thickness";
    data.list3 = {u"Thickness", u"Width"};
    data.text4 = u"Mass";
    data.list4 = {u"Mass"};
    data.text5 = u"m";
    data.list5 = {u"m", u"t"};
    data.pickA = 1;
    data.pickB = 2;
    data.mode = 1;
    data.lookupOption = true;
    return data;
}

int selection(win::Dlg& d, int id) { return static_cast<CComboBox*>(d.control(id))->GetCurSel(); }
bool ticked(win::Dlg& d, int id) { return d.dialog()->IsDlgButtonChecked(id) == BST_CHECKED; }

TEST_F(LookupDialogTest, ANewRecordMatchesByNearestValueAndEverythingElseIsZero) {
    const HvLookUpDlgData data;
    EXPECT_EQ(data.pickA, 2);
    EXPECT_EQ(data.pickB, 0);
    EXPECT_EQ(data.mode, 0);
    EXPECT_FALSE(data.lookupOption);
    EXPECT_EQ(data.exitCode, 0);
}

TEST_F(LookupDialogTest, OpensOnTheRecordAndStoresWhatThePersonChose) {
    HvLookUpDlgData data = sample();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(1499));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_FILE_LABEL)), string(2262));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_KEY_LABEL)), string(2263));
        EXPECT_EQ(d.text(D::IDC_NAME), u"Plates");
        EXPECT_EQ(d.text(D::IDC_RESULT), u"m");
        EXPECT_EQ(static_cast<CComboBox*>(d.control(D::IDC_KEY))->GetCount(), 2);
        EXPECT_EQ(selection(d, D::IDC_MATCH), 1);
        EXPECT_EQ(selection(d, D::IDC_TYPE), 2);
        EXPECT_TRUE(ticked(d, D::IDC_BY_ROW));
        EXPECT_TRUE(ticked(d, D::IDC_OPTION));
        // The sample has mode 1, by row, so the option is ticked and disabled at the same time.
        EXPECT_FALSE(d.enabled(D::IDC_OPTION));
        snapshot(d, "lookup");

        d.choose(D::IDC_KEY, u"Width");
        d.retype(D::IDC_RESULT, u"result");
        // Texts 88 and 1504 are the first entries of their lists, so both picks must come back as
        // 0, from 1 and 2 in the sample.
        d.choose(D::IDC_MATCH, Vrk_String(dialString(88)).str());
        d.choose(D::IDC_TYPE, Vrk_String(dialString(1504)).str());
        // Looking up by value has to come first: until then the option is disabled.
        d.click(D::IDC_BY_VALUE);
        d.tick(D::IDC_OPTION, 0);
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgLookUp(data));
    // The script never touches the name, so it must survive the trip through the control
    // unchanged.
    EXPECT_EQ(data.text1, u"Plates");
    EXPECT_EQ(data.text3, u"Width");
    EXPECT_EQ(data.text5, u"result");
    EXPECT_EQ(data.pickA, 0);
    EXPECT_EQ(data.pickB, 0);
    EXPECT_EQ(data.mode, 0);
    EXPECT_FALSE(data.lookupOption);
    EXPECT_EQ(data.exitCode, 0);
    EXPECT_EQ(data.list3.length(), 2);  // the lists are the caller's and come back as they were
}

TEST_F(LookupDialogTest, LookingUpByRowDisablesTheOptionButKeepsItsState) {
    HvLookUpDlgData data;
    data.lookupOption = true;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_TRUE(d.enabled(D::IDC_OPTION));
        d.click(D::IDC_BY_ROW);
        EXPECT_FALSE(d.enabled(D::IDC_OPTION));
        EXPECT_TRUE(ticked(d, D::IDC_OPTION));
        d.click(D::IDC_BY_VALUE);
        EXPECT_TRUE(d.enabled(D::IDC_OPTION));
        // Ends on "by row" so that the record is stored while the option is disabled; the tick
        // must still arrive as true.
        d.click(D::IDC_BY_ROW);
        // Return presses the default button, which is OK.
        d.key(VK_RETURN);
    });
    ASSERT_TRUE(StartDlgLookUp(data));
    EXPECT_EQ(data.mode, 1);
    EXPECT_TRUE(data.lookupOption);
}

TEST_F(LookupDialogTest, EditTableStoresAndClosesWithExitCodeTwo) {
    HvLookUpDlgData data = sample();
    // A value the dialog never writes, so the 2 below can only come from the table button.
    data.exitCode = 7;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_NAME, u"Sheets");
        d.click(D::IDC_EDIT_TABLE);
    });
    // The table button closes with IDOK, so the launcher answers true and the caller tells the two
    // ways out apart by `exitCode`.
    ASSERT_TRUE(StartDlgLookUp(data));
    EXPECT_EQ(data.exitCode, 2);
    EXPECT_EQ(data.text1, u"Sheets");
}

TEST_F(LookupDialogTest, CancelStoresNothing) {
    HvLookUpDlgData data = sample();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_NAME, u"Sheets");
        d.click(D::IDC_BY_VALUE);
        d.click(IDCANCEL);
    });
    // The script changed both the name and the mode, but only in the controls; without `store` and
    // IDOK the caller's record keeps "Plates" and mode 1.
    EXPECT_FALSE(StartDlgLookUp(data));
    EXPECT_EQ(data.text1, u"Plates");
    EXPECT_EQ(data.mode, 1);
}

}  // namespace
}  // namespace vrk::ui::testing
