/*
 * Drives the find-and-replace dialog through its buttons and through F3 and F5, over a small
 * attached grid. The tests watch three things: the cell and selection of the grid's editor, the
 * cell values, and the message boxes. Answers to message boxes are queued before the click that
 * raises them, because the box is modal and the click returns only after it is answered. Later
 * tests cover the dialog's life: closing, a grid whose window is gone, and a grid or host dialog
 * that goes first.
 */
#include "module/spreadsheet/dlg_find_replace.h"

#include "core/dialogs/dialog_helpers.h"
#include "module/spreadsheet/vrk_spread_fixture.h"
#include "platform/spread/window/spread_messages.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgFindReplace;

// A 3 by 3 grid with "ab" twice in (1, 1), once in (2, 2) ("xAB": case does not count), and
// the find dialog opened over it as F3 opens it.
class FindReplaceTest : public VrkSpreadFixture {
protected:
    void SetUp() override {
        VrkSpreadFixture::SetUp();
        ASSERT_TRUE(attach());
        grid.setStandardLook(false);  // property 13 off, so that the dialog has to switch it on
        grid.SetMaxCols(3);
        grid.SetMaxRows(3);
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= 3; ++row) grid.SetData(col, row, u"zz");
        grid.SetData(1, 1, u"ab ab");
        grid.SetData(2, 2, u"xAB");
        // The opposite of property 13: on beforehand, so that the dialog has to switch it off.
        grid.SetBool(20, true);
        // Filling the cells must not count as a change, so that a true seen later can only come
        // from a replace.
        grid.SetBool(SSB_CHANGEMADE, false);
    }

    // Opens through the grid, not by building the dialog directly, so that the grid owns it and
    // findDialog() knows it.
    win::Dlg open() {
        EXPECT_TRUE(grid.findOrReplace(false));
        win::Dlg d = driver.dialogOfTemplate(D::IDD);
        EXPECT_TRUE(d.alive());
        return d;
    }
    // The cell being edited and the editor's selection in it, as "col,row:start-end".
    std::string selection() {
        // Gives "none" when no cell is being edited, so a test can tell that a search selected
        // nothing. The end is exclusive: the first "ab" in "ab ab" is 0-2, the second 3-5.
        int col = 0, row = 0, start = 0, end = 0;
        if (!grid.getEditSelection(start, end) || !grid.getActiveCell(col, row)) return "none";
        return std::to_string(col) + "," + std::to_string(row) + ":" + std::to_string(start) + "-" +
               std::to_string(end);
    }
    std::u16string value(int col, int row) { return grid.GetValue(col, row); }
};

TEST_F(FindReplaceTest, OpensOnTopOnceAndClosingPutsThePropertyBackAndForgetsIt) {
    win::Dlg d = open();
    EXPECT_EQ(d.caption(), u"Find and replace");
    EXPECT_EQ(d.text(D::IDC_FIND_LABEL), u"Find:");
    EXPECT_EQ(d.text(D::IDC_REPLACEMENT_LABEL), u"Replace with:");
    EXPECT_EQ(d.text(IDOK), u"Find next");
    EXPECT_EQ(d.text(D::IDC_REPLACE), u"Replace");
    EXPECT_EQ(d.text(D::IDC_REPLACE_ALL), u"Replace all");
    EXPECT_EQ(d.text(IDCANCEL), u"Close");
    EXPECT_TRUE(d.wnd()->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(d.wnd()->IsWindowVisible());
    EXPECT_EQ(d.wnd()->GetOwner(), &dialog);
    EXPECT_TRUE(grid.GetBool(D::kKeepEditingProperty));
    EXPECT_FALSE(grid.GetBool(D::kOffWhileOpenProperty));
    EXPECT_TRUE(d.focused(D::IDC_FIND_TEXT));
    snapshot(d, "find_replace");

    // A second F3 runs find next in the open dialog rather than opening another one.
    CDlgFindReplace* first = grid.findDialog();
    // Lower case finds "xAB", which fills its cell from 0 to 3.
    d.type(D::IDC_FIND_TEXT, u"xab");
    EXPECT_TRUE(grid.findOrReplace(false));
    EXPECT_EQ(grid.findDialog(), first);
    EXPECT_EQ(selection(), "2,2:0-3");

    d.click(IDCANCEL);
    EXPECT_FALSE(d.alive());
    EXPECT_EQ(grid.findDialog(), nullptr);
    EXPECT_FALSE(grid.GetBool(D::kKeepEditingProperty));
}

TEST_F(FindReplaceTest, ThePropertyOnAtOpeningStaysOnAndTheCloseBoxClosesToo) {
    // With the property already on at opening, OnDestroy must leave it on; it switches off only
    // what the dialog itself switched on.
    grid.SetBool(D::kKeepEditingProperty, true);
    win::Dlg d = open();
    d.close();
    EXPECT_FALSE(d.alive());
    EXPECT_EQ(grid.findDialog(), nullptr);
    EXPECT_TRUE(grid.GetBool(D::kKeepEditingProperty));
}

TEST_F(FindReplaceTest, ThePlaceIsStoredOnClosingAndComesBackOnOpening) {
    win::Dlg d = open();
    // SWP_NOZORDER makes the null insert-after handle be ignored, so the move leaves the dialog
    // topmost.
    d.wnd()->SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    d.click(IDCANCEL);
    win::Dlg again = open();
    CRect r;
    again.wnd()->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(40, 30));
    again.click(IDCANCEL);
}

TEST_F(FindReplaceTest, FindNextWalksThroughTheOccurrencesAndYesStartsAgainAtTheTop) {
    win::Dlg d = open();
    d.type(D::IDC_FIND_TEXT, u"ab");
    // From the active cell itself, then on behind the selection, then in the next cells.
    for (const char* expected : {"1,1:0-2", "1,1:3-5", "2,2:1-3"}) {
        // Each click starts with the dialog, so the search relies on the hit remembered from the
        // click before. Without it the second click could find 0-2 again instead of 3-5.
        d.click(IDOK);
        EXPECT_EQ(selection(), expected);
    }
    // The search moves the focus to the grid, where the found text is selected.
    EXPECT_TRUE(grid.IsWindow() && CWnd::GetFocus() == &grid);
    driver.onMessageBox(IDYES);
    d.click(IDOK);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"The end of the table has been reached.\nDo you want to search again from the start?\n");
    EXPECT_EQ(boxes()[0].caption, u"Find");
    EXPECT_EQ(boxes()[0].buttons(), UINT(MB_YESNO));
    EXPECT_EQ(selection(), "1,1:0-2");
}

TEST_F(FindReplaceTest, NoAtTheEndKeepsTheLastOccurrenceSelected) {
    // Starting in the last cell that holds the text means one click finds it and the next reaches
    // the end.
    grid.SetActiveCell(2, 2);
    win::Dlg d = open();
    d.type(D::IDC_FIND_TEXT, u"ab");
    d.click(IDOK);
    driver.onMessageBox(IDNO);
    d.click(IDOK);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(selection(), "2,2:1-3");
}

TEST_F(FindReplaceTest, TextThatIsNowhereIsReportedAfterTheSearchFromTheTop) {
    win::Dlg d = open();
    d.type(D::IDC_FIND_TEXT, u"qq");
    // Two boxes come in this order: the question whether to start again, then the report that the
    // text is nowhere.
    driver.onMessageBox(IDYES);
    driver.onMessageBox(IDOK);
    d.click(IDOK);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, u"The text was not found.");
    EXPECT_EQ(boxes()[1].caption, u"Find");
    EXPECT_EQ(selection(), "none");
}

TEST_F(FindReplaceTest, ReplaceAllCountsTheCellsNotTheOccurrences) {
    win::Dlg d = open();
    d.type(D::IDC_FIND_TEXT, u"AB");
    d.type(D::IDC_REPLACEMENT, u"c");
    driver.onMessageBox(IDOK);
    d.click(D::IDC_REPLACE_ALL);
    ASSERT_EQ(boxes().size(), 1u);
    // Three occurrences are replaced, two of them in (1, 1), so a count of occurrences would say
    // 3.
    EXPECT_EQ(boxes()[0].text, u"The text was replaced in 2 cells.");
    EXPECT_EQ(boxes()[0].caption, u"Replace all");
    EXPECT_EQ(value(1, 1), u"c c");
    EXPECT_EQ(value(2, 2), u"xc");
    EXPECT_EQ(value(3, 3), u"zz");
    EXPECT_TRUE(grid.GetBool(SSB_CHANGEMADE));
}

TEST_F(FindReplaceTest, ReplaceTakesOneOccurrenceAtATimeAndWrapsToTheTop) {
    // The first replace finds its text in the active cell and needs no question.
    grid.SetActiveCell(2, 2);
    win::Dlg d = open();
    d.type(D::IDC_FIND_TEXT, u"ab");
    d.type(D::IDC_REPLACEMENT, u"cd");
    d.click(D::IDC_REPLACE);
    EXPECT_EQ(value(2, 2), u"xcd");
    EXPECT_TRUE(grid.GetBool(SSB_CHANGEMADE));
    // Nothing more below: Yes goes on at the top and replaces the first occurrence there.
    driver.onMessageBox(IDYES);
    // The wrap selects 0-2 in (1, 1), and replace() then sets the caret back to 0 before it
    // replaces. If the selection stayed, the search would go on behind it and the result would be
    // "ab cd".
    d.click(D::IDC_REPLACE);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(value(1, 1), u"cd ab");
    d.click(D::IDC_REPLACE);
    EXPECT_EQ(value(1, 1), u"cd cd");
    // Nothing is left: No replaces nothing, whatever the editor selects.
    driver.onMessageBox(IDNO);
    // After No, wrapAround returns false and replace() stops before it touches the cell.
    d.click(D::IDC_REPLACE);
    EXPECT_EQ(value(1, 1), u"cd cd");
    EXPECT_EQ(value(2, 2), u"xcd");
}

TEST_F(FindReplaceTest, F3AndF5InTheDialogFindAndReplace) {
    win::Dlg d = open();
    d.type(D::IDC_FIND_TEXT, u"ab");
    d.type(D::IDC_REPLACEMENT, u"-");
    // The dialog takes the key in PreTranslateMessage, before the edit control that has the focus
    // sees it.
    d.key(D::IDC_FIND_TEXT, VK_F3);
    EXPECT_EQ(selection(), "1,1:0-2");
    d.key(D::IDC_REPLACEMENT, VK_F5);
    EXPECT_EQ(value(1, 1), u"ab -");  // find next first: the second occurrence is replaced
    EXPECT_TRUE(d.alive());
}

TEST_F(FindReplaceTest, F3InTheGridOpensTheDialogAndThenF3AndF5InTheGridSearchAndReplace) {
    win::Dlg host = driver.window(dialog);
    // The key goes to the grid's window in the host dialog, not to the find dialog.
    host.key(kPlaceholder, VK_F3);
    win::Dlg d = driver.dialogOfTemplate(D::IDD);
    ASSERT_TRUE(d.alive());
    EXPECT_EQ(selection(), "none");  // opening is all the first F3 does
    d.type(D::IDC_FIND_TEXT, u"ab");
    d.type(D::IDC_REPLACEMENT, u"-");
    host.key(kPlaceholder, VK_F3);
    EXPECT_EQ(selection(), "1,1:0-2");
    host.key(kPlaceholder, VK_F5);
    EXPECT_EQ(value(1, 1), u"ab -");
    // The later keys reached the dialog opened by the first F3 and did not open another.
    EXPECT_EQ(grid.findDialog()->GetSafeHwnd(), d.hwnd());
}

TEST_F(FindReplaceTest, AnEmptyTextIsNotSearchedFor) {
    win::Dlg d = open();
    driver.onMessageBox(IDOK);
    d.click(IDOK);
    // A single box shows that the empty text was caught before the search; a failed search would
    // have asked about starting again first.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"The text was not found.");
    EXPECT_EQ(selection(), "none");
}

TEST_F(FindReplaceTest, WithTheGridWindowGoneTheDialogDoesNothingAndStillCloses) {
    win::Dlg d = open();
    d.type(D::IDC_FIND_TEXT, u"ab");
    // From here grid() gives null, so find next and replace all return before they show a box.
    // Cancel cannot hand the closing to the grid and destroys the window itself.
    grid.DestroyWindow();
    d.click(IDOK);
    d.click(D::IDC_REPLACE_ALL);
    EXPECT_TRUE(boxes().empty());
    d.click(IDCANCEL);
    EXPECT_FALSE(d.alive());
    EXPECT_FALSE(grid.findOrReplace(false));
}

TEST_F(FindReplaceTest, TheDialogGoesWithItsGridAndWithTheGridsDialog) {
    HWND find = HWND_NULL;
    {
        // The inner scope ends the grid's life while its find dialog is still open; the handle
        // kept in `find` then shows whether the window went too.
        Vrk_Spread other;
        ASSERT_TRUE(other.attachToItem(&dialog, kEdit, false));  // the edit makes room for it
        ASSERT_TRUE(other.findOrReplace(false));
        find = driver.dialogOfTemplate(D::IDD).hwnd();
        EXPECT_NE(CWnd::FromHandle(find), nullptr);
    }
    EXPECT_EQ(CWnd::FromHandle(find), nullptr);

    win::Dlg d = open();
    // Here the host dialog is destroyed first, while the grid object lives on without a window.
    dialog.DestroyWindow();
    EXPECT_FALSE(d.alive());
    // The grid's window went with its dialog; the grid forgets the dialog with itself.
    EXPECT_FALSE(grid.findOrReplace(false));
}

}  // namespace
}  // namespace vrk::ui::testing
