/*
 * Follows one hidden grid tool through its whole life: nothing before create, a working grid in an
 * invisible window after it, and no window once the tool is gone.
 */
#include "module/spreadsheet/dlg_ss_as_tool.h"

#include "module/frame/dialog_fixture.h"
#include "platform/cad/host_window.h"

namespace vrk::ui::testing {
namespace {

using ToolTest = DialogTest;

TEST_F(ToolTest, HoldsAGridInAHiddenWindowUntilItIsDestroyed) {
    HWND window = HWND_NULL;
    {
        // The inner scope ends the tool's life before the last check, which needs the destructor
        // to have run.
        DlgSSAsTool tool;
        EXPECT_FALSE(tool.created());
        EXPECT_EQ(tool.get(), nullptr);
        ASSERT_TRUE(tool.create());
        Vrk_Spread* grid = tool.get();
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isAttached());
        EXPECT_EQ(grid->GetDlgCtrlID(), CDlgSSAsTool::IDC_GRID);
        CWnd* dialog = grid->GetParent();
        window = dialog->GetSafeHwnd();
        EXPECT_FALSE(dialog->IsWindowVisible());
        EXPECT_EQ(dialog->GetOwner(), acedGetAcadFrame());
        EXPECT_EQ(CWnd::GetFocus(), acedGetAcadFrame());
        // The grid works while hidden.
        EXPECT_TRUE(grid->setRowCount(2));
        EXPECT_TRUE(grid->setColCount(2, false));
        EXPECT_TRUE(grid->setCellText(2, 2, u"x"));
        // A second create succeeds without building another window, so the grid pointer obtained
        // earlier stays valid.
        EXPECT_TRUE(tool.create());
        EXPECT_EQ(tool.get(), grid);
    }
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
}

}  // namespace
}  // namespace vrk::ui::testing
