/*
 * Checks the grid dialog from the launcher's side: defaults shown and returned, typed input
 * converted, and Cancel without effect. In each test the script is given to the driver first and
 * runs while StartDlgGrid is waiting, so the checks after the launcher see the finished record.
 */
#include "module/settings/dlg_grid.h"

#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/settings/settings_launchers.h"
#include "platform/win/controls/control_defs.h"

namespace vrk::ui::testing {
namespace {

using GridDialogTest = DialogTest;
using D = CDlgGrid;

TEST_F(GridDialogTest, ANewRecordIsShownAsItsDefaultsAndComesBackUnchanged) {
    HvGridDlgData data;
    // A second untouched record is the reference for the comparison after OK.
    const HvGridDlgData fresh;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(Vrk_String(d.caption()), dialString(1463));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_DIRECTION2)), dialString(1465));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_LABEL2_LABEL)), dialString(1468));
        const std::pair<int, std::u16string> shown[] = {{D::IDC_COUNT1, u"4"},     {D::IDC_SPACING1, u"5000"},
                                                        {D::IDC_LABEL1, u"A"},     {D::IDC_COUNT2, u"3"},
                                                        {D::IDC_SPACING2, u"5000"}, {D::IDC_LABEL2, u"1"}};
        for (const auto& [id, text] : shown)
            EXPECT_EQ(d.text(id), text) << id;
        EXPECT_EQ(d.dialog()->IsDlgButtonChecked(D::IDC_OPTION), UINT(BST_UNCHECKED));
        snapshot(d, "grid");
        d.click(IDOK);
    });
    ASSERT_TRUE(StartDlgGrid(data));
    EXPECT_EQ(data.count1, fresh.count1);
    EXPECT_EQ(data.spacing1, fresh.spacing1);
    EXPECT_EQ(data.firstLabel1, fresh.firstLabel1);
    EXPECT_EQ(data.count2, fresh.count2);
    EXPECT_EQ(data.spacing2, fresh.spacing2);
    EXPECT_EQ(data.firstLabel2, fresh.firstLabel2);
    EXPECT_EQ(data.gridOption, fresh.gridOption);
    // Comparing with fresh would still pass if the defaults themselves changed, so some of them
    // are pinned to fixed values here.
    EXPECT_EQ(fresh.count1, 4);
    EXPECT_EQ(fresh.count2, 3);
    EXPECT_FALSE(fresh.gridOption);
}

// Reading a count skips leading blanks and stops at the first character that does not belong to a
// whole number: " 7 lines" gives 7 and "1e3" gives 1. A negative count is stored as it is.
TEST_F(GridDialogTest, CountsAreReadAsWholeNumbersAndTextsAsTyped) {
    const struct {
        const char16_t* typed;
        int stored;
    } cases[] = {{u"abc", 0}, {u"12", 12}, {u" 7 lines", 7}, {u"-2", -2}, {u"1e3", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Vrk_String(c.typed));
        HvGridDlgData data;
        // Capturing the loop's variables by reference works because the script runs inside
        // StartDlgGrid, within the same pass.
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            d.retype(D::IDC_COUNT1, c.typed);
            d.retype(D::IDC_COUNT2, c.typed);
            d.retype(D::IDC_SPACING1, u"6000 ");
            d.retype(D::IDC_LABEL2, u"A1");
            d.tick(D::IDC_OPTION);
            d.click(IDOK);
        });
        ASSERT_TRUE(StartDlgGrid(data));
        EXPECT_EQ(data.count1, c.stored);
        EXPECT_EQ(data.count2, c.stored);
        // The trailing blank is kept, unlike in the counts, because spacings are text.
        EXPECT_EQ(data.spacing1, u"6000 ");
        EXPECT_EQ(data.firstLabel2, u"A1");
        EXPECT_TRUE(data.gridOption);
    }
}

TEST_F(GridDialogTest, CancelLeavesTheRecordAsItWas) {
    HvGridDlgData data;
    // Values that differ from the defaults of 4 and unticked, so that a record reset to its
    // defaults would also be noticed.
    data.count1 = 9;
    data.gridOption = true;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(D::IDC_COUNT1), u"9");
        EXPECT_EQ(d.dialog()->IsDlgButtonChecked(D::IDC_OPTION), UINT(BST_CHECKED));
        d.retype(D::IDC_COUNT1, u"2");
        d.tick(D::IDC_OPTION, 0);
        // Closing the window, rather than pressing a button, must count as Cancel.
        d.close();
    });
    EXPECT_FALSE(StartDlgGrid(data));
    EXPECT_EQ(data.count1, 9);
    EXPECT_TRUE(data.gridOption);
}

}  // namespace
}  // namespace vrk::ui::testing
