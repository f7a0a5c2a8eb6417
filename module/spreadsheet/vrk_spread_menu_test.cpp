// The grid's context menu and its builder, check columns that lock a dependent column, showing
// and the function keys, as a person uses them on the small host dialog of the wrapper's fixture.
#include "core/texts/texts.h"
#include "module/spreadsheet/dlg_find_replace.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "module/spreadsheet/vrk_spread.h"
#include "module/spreadsheet/vrk_spread_fixture.h"
#include "platform/win/clipboard.h"

namespace vrk::ui::testing {
namespace {

// ---------------------------------------------------------------- the menu builder

TEST(DynMenu, EntriesTakeTheTenIdsInOrderWithTheirMarks) {
    dynMenu m;
    m.add(0, u"plain");
    m.add(0, u"", dynMenu::kSeparator);
    m.add(0, u"ticked", dynMenu::kTicked);
    m.add(0, u"radio", dynMenu::kRadio);
    m.add(0, u"grayed", dynMenu::kGrayed);
    m.add(0, u"hidden", dynMenu::kIdOnly);
    m.add(0, u"more", dynMenu::kSubmenu);
    m.add(1, u"inner");
    m.add(5, u"deeper than any open submenu");
    m.add(0, u"back", 99);
    for (int i = 0; i < 3; ++i) m.add(0, u"extra");
    ASSERT_TRUE(m.build());
    CMenu& menu = m.menu();
    // plain, separator, ticked, radio, grayed, submenu, back, extra (the tenth id); the id-only
    // entry shows nothing and the entries after the tenth id are left out
    ASSERT_EQ(menu.GetMenuItemCount(), 8);
    const UINT* ids = dynMenu::kCommandIds.data();
    const struct {
        int position;
        UINT id, state;
    } expected[] = {
        {0, ids[0], 0},           {1, 0, MF_SEPARATOR}, {2, ids[1], MF_CHECKED}, {3, ids[2], MF_CHECKED | MF_RADIOCHECK},
        {4, ids[3], MF_GRAYED},   {6, ids[8], 0},       {7, ids[9], 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.position);
        EXPECT_EQ(menu.GetMenuItemID(e.position), e.id);
        EXPECT_EQ(menu.GetMenuState(UINT(e.position), MF_BYPOSITION) & (MF_SEPARATOR | MF_CHECKED | MF_RADIOCHECK | MF_GRAYED),
                  e.state);
    }
    CMenu* sub = menu.GetSubMenu(5);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->GetMenuItemCount(), 2);
    EXPECT_EQ(sub->GetMenuItemID(0), ids[6]);
    std::u16string text;
    sub->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, u"deeper than any open submenu");

    EXPECT_EQ(dynMenu::commandPosition(32811), 0);
    EXPECT_EQ(dynMenu::commandPosition(32804), 9);
    EXPECT_EQ(dynMenu::commandPosition(32813), -1);
    // Built again from fewer entries, nothing of the old popup stays.
    m.clear();
    m.add(0, u"only");
    ASSERT_TRUE(m.build());
    EXPECT_EQ(m.menu().GetMenuItemCount(), 1);
}

// ---------------------------------------------------------------- the grid

class VrkSpreadMenuTest : public VrkSpreadFixture {
protected:
    // An attached, editable grid of `cols` columns and `rows` rows, cell (c, r) holding "r.c".
    void fill(int cols, int rows) {
        ASSERT_TRUE(attach());
        ASSERT_TRUE(grid.setStandardLook(true));
        ASSERT_TRUE(grid.setColCount(cols, false));
        ASSERT_TRUE(grid.setRowCount(rows));
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) grid.setCellText(c, r, Vrk_String::format(u"%d.%d", r, c));
        SSSetBool(grid, SSB_CHANGEMADE, false);
    }
    std::pair<int, int> activeCell() {
        long col = 0, row = 0;
        grid.GetActiveCell(&col, &row);
        return {int(col), int(row)};
    }
    std::vector<std::u16string> column(int col) {
        std::vector<std::u16string> out;
        for (int r = 1; r <= grid.getRowCount(); ++r) out.push_back(cell(col, r));
        return out;
    }
    bool locked(int col, int row) { return SSGetLock(grid, col, row); }
};

TEST_F(VrkSpreadMenuTest, TheSecondEntryOfSeparatorInsertDeleteDeletesTheClickedRow) {
    fill(2, 3);
    ASSERT_TRUE(grid.enableContextMenu(AcArray<int>{1, 4, 5}));
    driver.onMenu(dialString(775).str());
    ASSERT_TRUE(person().mouseRightClick(at(1, 2)));
    ASSERT_EQ(driver.menus().size(), 1u);
    const win::MenuRequest& shown = driver.menus().back();
    EXPECT_EQ(shown.owner, grid.GetSafeHwnd());
    ASSERT_EQ(shown.entries.size(), 3u);
    EXPECT_EQ(shown.entries[0].flags & MF_SEPARATOR, UINT(MF_SEPARATOR));
    EXPECT_EQ(shown.entries[1].text, dialString(774).str());
    EXPECT_EQ(shown.entries[2].text, dialString(775).str());
    EXPECT_EQ(shown.entries[2].id, dynMenu::kCommandIds[1]);
    // The menu shows where the person clicked.
    POINT clicked = at(1, 2);
    dialog.ClientToScreen(&clicked);
    EXPECT_EQ(shown.screen.x, clicked.x);
    EXPECT_EQ(shown.screen.y, clicked.y);

    EXPECT_EQ(grid.getRowCount(), 2);
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"3.1"}));
    EXPECT_TRUE(SSGetBool(grid, SSB_CHANGEMADE));
}

TEST_F(VrkSpreadMenuTest, EveryKindRunsItsAction) {
    fill(3, 3);
    ASSERT_TRUE(grid.setCheckColumn(3, false, false));
    ASSERT_TRUE(grid.enableContextMenu(AcArray<int>{2, 3, 1, 4, 5, 6, 7, 8, 9}));
    auto choose = [&](int text, int col, int row) {
        driver.onMenu(dialString(text).str());
        ASSERT_TRUE(person().mouseRightClick(at(col, row)));
    };

    choose(1154, 1, 2);  // copy
    ASSERT_TRUE(OpenClipboard(HWND_NULL));
    EXPECT_EQ(GetClipboardText(), std::optional<std::u16string>(u"2.1\r\n"));
    CloseClipboard();
    choose(1155, 2, 3);  // paste
    EXPECT_EQ(cell(2, 3), u"2.1");

    choose(774, 1, 1);  // insert a row: a copy of the clicked one
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"1.1", u"2.1", u"3.1"}));
    choose(775, 1, 1);
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"2.1", u"3.1"}));

    driver.onDialog(Vrk_DlgPromptString::IDD, [&](win::Dlg& d) {
        d.type(u"Bolt");
        d.click(IDOK);
    });
    choose(1156, 2, 1);  // insert a column, its header asked for
    ASSERT_EQ(grid.getColCount(), 4);
    EXPECT_EQ(cell(2, Vrk_Spread::kHeader), u"Bolt");
    EXPECT_EQ(cell(2, 1), u"1.2");
    choose(1157, 2, 1);
    EXPECT_EQ(grid.getColCount(), 3);
    EXPECT_EQ(cell(2, 1), u"1.2");

    ASSERT_TRUE(grid.selectBlock(1, 1, 3, 2));
    choose(1400, 2, 2);  // inside the block: the block stays selected
    EXPECT_EQ(column(3), (std::vector<std::u16string>{u"1", u"1", u"3.3"}));
    choose(1401, 3, 1);
    EXPECT_EQ(column(3), (std::vector<std::u16string>{u"0", u"0", u"3.3"}));
}

TEST_F(VrkSpreadMenuTest, WithoutKindsARightClickShowsNoMenu) {
    fill(2, 2);
    ASSERT_TRUE(person().mouseRightClick(at(2, 2)));  // never enabled
    ASSERT_TRUE(grid.enableContextMenu(AcArray<int>()));
    ASSERT_TRUE(person().mouseRightClick(at(2, 2)));
    EXPECT_TRUE(driver.menus().empty());
    EXPECT_EQ(activeCell(), std::pair(2, 2));  // the click itself still counts

    // Kinds outside the list are refused and keep the kinds there were.
    ASSERT_TRUE(grid.enableContextMenu(AcArray<int>{2}));
    for (int bad : {0, 10, -1}) EXPECT_FALSE(grid.enableContextMenu(AcArray<int>{2, bad})) << bad;
    EXPECT_EQ(grid.menuKinds(), std::vector<int>{2});
    Vrk_Spread detached;
    EXPECT_FALSE(detached.enableContextMenu(AcArray<int>{2}));
}

TEST_F(VrkSpreadMenuTest, CheckCellsLockAndUnlockTheirDependentCells) {
    fill(3, 4);
    ASSERT_TRUE(grid.setCheckColumn(1, false, false));
    for (int r = 1; r <= 4; ++r) SSSetLock(grid, 3, r, r % 2 == 0);  // rows 2 and 4 start locked
    // Row 1 "1", row 2 "0", rows 3 and 4 neither.
    grid.SetValue(1, 1, u"1");
    grid.SetValue(1, 2, u"0");
    grid.SetValue(1, 3, u"yes");
    grid.SetValue(1, 4, u"");
    ASSERT_TRUE(grid.linkCheckColumns(1, 3));
    EXPECT_FALSE(locked(3, 1));
    EXPECT_TRUE(locked(3, 2));
    EXPECT_FALSE(locked(3, 3));  // left alone
    EXPECT_TRUE(locked(3, 4));   // left alone
    EXPECT_FALSE(locked(2, 2));  // other columns are not linked

    for (auto [col, dependent] : {std::pair(0, 3), std::pair(4, 3), std::pair(1, 0), std::pair(1, 4)})
        EXPECT_FALSE(grid.linkCheckColumns(col, dependent)) << col << " " << dependent;
}

TEST_F(VrkSpreadMenuTest, TickingACheckCellUnlocksAndActivatesItsDependentCell) {
    fill(3, 3);
    ASSERT_TRUE(grid.setCheckColumn(1, false, false));
    ASSERT_TRUE(grid.setColumn(1, AcArray<bool>{false, false, false}));
    ASSERT_TRUE(grid.linkCheckColumns(1, 3));
    EXPECT_TRUE(locked(3, 2));

    click(1, 2);
    EXPECT_EQ(cell(1, 2), u"1");
    EXPECT_FALSE(locked(3, 2));
    EXPECT_EQ(activeCell(), std::pair(3, 2));
    person().type(kPlaceholder, u"12\n");
    EXPECT_EQ(cell(3, 2), u"12");

    // Space on the check cell ticks it off again: the dependent cell locks.
    ASSERT_TRUE(grid.SetActiveCell(1, 2));
    ASSERT_TRUE(person().key(kPlaceholder, VK_SPACE));
    EXPECT_EQ(cell(1, 2), u"0");
    EXPECT_TRUE(locked(3, 2));
    EXPECT_EQ(activeCell(), std::pair(3, 2));
    EXPECT_TRUE(locked(3, 1));  // the other rows are untouched
    win::Dlg shown = person();
    snapshot(shown, "vrk_spread_linked_checks");
}

TEST_F(VrkSpreadMenuTest, F8SwitchesPropertyThirteenWhileItsSwitchIsOn) {
    fill(2, 2);
    ASSERT_TRUE(person().focus(kPlaceholder));
    ASSERT_TRUE(grid.GetBool(13));
    ASSERT_TRUE(person().key(VK_F8));
    EXPECT_FALSE(grid.GetBool(13));
    ASSERT_TRUE(person().key(VK_F8));
    EXPECT_TRUE(grid.GetBool(13));
    grid.setF8Switch(false);
    ASSERT_TRUE(person().key(VK_F8));
    EXPECT_TRUE(grid.GetBool(13));
}

TEST_F(VrkSpreadMenuTest, F3FindsAndF5ReplacesThroughTheFindDialog) {
    fill(2, 3);
    grid.setCellText(2, 3, u"HEA 200");
    ASSERT_TRUE(person().focus(kPlaceholder));
    ASSERT_TRUE(person().key(VK_F3));  // the first F3 only opens the dialog
    ASSERT_NE(grid.findDialog(), nullptr);
    EXPECT_EQ(activeCell(), std::pair(1, 1));
    win::Dlg find = driver.window(*grid.findDialog());
    ASSERT_TRUE(find.type(CDlgFindReplace::IDC_FIND_TEXT, u"hea"));
    ASSERT_TRUE(find.type(CDlgFindReplace::IDC_REPLACEMENT, u"IPE"));
    ASSERT_TRUE(person().key(kPlaceholder, VK_F5));
    EXPECT_EQ(activeCell(), std::pair(2, 3));
    EXPECT_EQ(grid.GetValue(2, 3), u"IPE 200");
    ASSERT_TRUE(find.retype(CDlgFindReplace::IDC_FIND_TEXT, u"3.1"));
    ASSERT_TRUE(grid.SetActiveCell(1, 1));
    ASSERT_TRUE(person().key(kPlaceholder, VK_F3));
    EXPECT_EQ(activeCell(), std::pair(1, 3));
    EXPECT_EQ(grid.GetValue(1, 3), u"3.1");
    grid.closeFindDialog();
    EXPECT_EQ(grid.findDialog(), nullptr);
}

TEST_F(VrkSpreadMenuTest, ShowAndHide) {
    EXPECT_FALSE(grid.show());
    fill(1, 1);
    ASSERT_TRUE(grid.hide());
    EXPECT_FALSE(person().visible(kPlaceholder));
    ASSERT_TRUE(grid.show());
    EXPECT_TRUE(person().visible(kPlaceholder));
}

}  // namespace
}  // namespace vrk::ui::testing
