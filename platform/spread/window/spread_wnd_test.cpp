// The grid as a person uses it on a small dialog: typing, keys, clicks, check boxes, lists,
// the clipboard and recalculation, with what the grid tells its dialog.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/spread/window/grid_fixture.h"
#include "platform/win/clipboard.h"
#include "platform/os/utf.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/png.h"
#include "platform/win/gdi/syscolor.h"
#include "platform/win/snapshot.h"
#include "testing/temp_dir.h"

namespace vrk::spread {
namespace {

using Grid = testing::GridFixture;
using testing::GridEvent;
using win::kCtrl;
using win::kShift;

TEST_F(Grid, TypingEditsTheCellOneChangePerCharacterAndEnterCommits) {
    click(2, 3);
    take();
    ASSERT_TRUE(person().type(kGrid, u"12.5"));
    EXPECT_TRUE(grid->editing());
    EXPECT_EQ(grid->editor().text(), u"12.5");
    EXPECT_EQ(SSGetData(hwnd, 2, 3), u"");  // nothing is written before Enter
    EXPECT_EQ(messages(), (std::vector<UINT>{SSM_EDITMODEON, SSM_EDITCHANGE, SSM_EDITCHANGE, SSM_EDITCHANGE, SSM_EDITCHANGE}));

    ASSERT_TRUE(person().key(VK_RETURN));
    EXPECT_FALSE(grid->editing());
    EXPECT_EQ(SSGetData(hwnd, 2, 3), u"12.5");
    EXPECT_TRUE(SSGetBool(hwnd, SSB_CHANGEMADE));
    EXPECT_EQ(take(), (std::vector<GridEvent>{{SSM_DATACHANGE, 2, 3}, {SSM_EDITMODEOFF, 2, 3}}));
    EXPECT_TRUE(dialog.IsWindowVisible());  // Enter ended the edit, it did not press OK
}

TEST_F(Grid, EscapeCancelsAndF2EditsWithTheCaretAtTheEnd) {
    SSSetData(hwnd, 1, 1, u"beam");
    person().type(kGrid, u"x");
    person().key(VK_ESCAPE);
    EXPECT_EQ(SSGetData(hwnd, 1, 1), u"beam");
    EXPECT_FALSE(SSGetBool(hwnd, SSB_CHANGEMADE));

    person().key(VK_F2);
    int start = -1, end = -1;
    ASSERT_TRUE(SSGetEditSel(hwnd, &start, &end));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    person().key(VK_LEFT);  // inside an F2 edit the arrows move the caret
    person().type(u"s\n");
    EXPECT_EQ(SSGetData(hwnd, 1, 1), u"beasm");
    EXPECT_EQ(active(), (CellPos{1, 1}));
    // A double click edits too.
    person().mouseDoubleClick(at(1, 1));
    EXPECT_TRUE(grid->editing());
    person().key(VK_ESCAPE);
}

TEST_F(Grid, KeysMoveTheActiveCell) {
    struct Step {
        UINT key;
        UINT mods;
        CellPos after;
    };
    const int page = grid->lastVisibleRow() - 1;  // rows that show whole from row 1
    const Step steps[] = {
        {VK_LEFT, 0, {1, 1}},           {VK_UP, 0, {1, 1}},  // the edges hold
        {VK_RIGHT, 0, {2, 1}},          {VK_DOWN, 0, {2, 2}},       {VK_END, 0, {5, 2}},
        {VK_HOME, 0, {1, 2}},           {VK_END, kCtrl, {5, 20}},   {VK_HOME, kCtrl, {1, 1}},
        {VK_NEXT, 0, {1, 1 + page}},    {VK_PRIOR, 0, {1, 1}},      {VK_TAB, 0, {2, 1}},
        {VK_TAB, kShift, {1, 1}},       {VK_DOWN, kCtrl, {1, 20}},  {VK_RIGHT, kCtrl, {5, 20}},
    };
    person().focus(kGrid);
    for (const Step& s : steps) {
        person().key(s.key, s.mods);
        EXPECT_EQ(active(), s.after) << "after key " << s.key << " with " << s.mods;
    }
    EXPECT_EQ(grid->lastVisibleRow(), 20);  // the view followed the active cell down
    // Tab on the last cell hands the focus to the dialog's next control.
    person().key(VK_TAB);
    EXPECT_EQ(active(), (CellPos{5, 20}));
    EXPECT_EQ(person().focusedId(), IDOK);
    person().focus(kGrid);
    // Tab at the end of a row goes on in the next row.
    SSSetActiveCell(hwnd, 5, 3);
    person().key(VK_TAB);
    EXPECT_EQ(active(), (CellPos{1, 4}));
}

// A cell hidden under a span is never active: keys land on the span's anchor or go past it.
TEST_F(Grid, KeysPassOverTheCellsASpanHides) {
    // Row 1: a caption over columns 1 and 2 and a value over 3 and 4, as a macro page has them;
    // column 2 of rows 2 and 3 one cell; the last row ends in a span over columns 4 and 5.
    ASSERT_TRUE(SSAddCellSpan(hwnd, 1, 1, 2, 1));
    ASSERT_TRUE(SSAddCellSpan(hwnd, 3, 1, 2, 1));
    ASSERT_TRUE(SSAddCellSpan(hwnd, 2, 2, 1, 2));
    ASSERT_TRUE(SSAddCellSpan(hwnd, 4, 20, 2, 1));
    struct Step {
        UINT key;
        UINT mods;
        CellPos after;
    };
    const Step steps[] = {
        {VK_RIGHT, 0, {3, 1}}, {VK_RIGHT, 0, {5, 1}}, {VK_LEFT, 0, {3, 1}},  {VK_LEFT, 0, {1, 1}},
        {VK_DOWN, 0, {1, 2}},  {VK_RIGHT, 0, {2, 2}}, {VK_DOWN, 0, {2, 4}},  {VK_UP, 0, {2, 2}},
        {VK_UP, 0, {1, 1}},    {VK_END, 0, {5, 1}},   {VK_HOME, 0, {1, 1}},  {VK_TAB, 0, {3, 1}},
        {VK_TAB, kShift, {1, 1}}, {VK_RIGHT, kShift, {3, 1}},
        // Nothing lies past the last span of the last row: the key leaves the active cell.
        {VK_END, kCtrl, {4, 20}}, {VK_RIGHT, 0, {4, 20}},
    };
    person().focus(kGrid);
    for (const Step& s : steps) {
        person().key(s.key, s.mods);
        EXPECT_EQ(active(), s.after) << "after key " << s.key << " with " << s.mods;
    }
    // Typing after Right from the caption goes into the value it reached.
    SSSetActiveCell(hwnd, 1, 1);
    person().key(VK_RIGHT);
    person().type(u"7\n");
    EXPECT_EQ(SSGetData(hwnd, 3, 1), u"7");
}

TEST_F(Grid, TabAndArrowsEndAnEditThatTypingStarted) {
    person().type(kGrid, u"a\t");
    EXPECT_EQ(SSGetData(hwnd, 1, 1), u"a");
    EXPECT_EQ(active(), (CellPos{2, 1}));
    person().type(u"b");
    person().key(VK_DOWN);
    EXPECT_EQ(SSGetData(hwnd, 2, 1), u"b");
    EXPECT_EQ(active(), (CellPos{2, 2}));
}

TEST_F(Grid, MovingToAnotherRowTellsTheParentAndAHeaderClickSelectsTheColumn) {
    click(3, 4);
    EXPECT_EQ(take(), (std::vector<GridEvent>{{SSM_ROWCHANGED, 4, 1}, {SSM_CLICK, 3, 4}}));
    person().focus(kGrid);
    person().key(VK_RIGHT);
    EXPECT_TRUE(take().empty());  // same row
    click(2, 0);
    EXPECT_EQ(take(), (std::vector<GridEvent>{{SSM_CLICK, 2, 0}}));
    long c1, r1, c2, r2;
    ASSERT_TRUE(SSGetSelectBlock(hwnd, &c1, &r1, &c2, &r2));
    EXPECT_EQ((std::vector<long>{c1, r1, c2, r2}), (std::vector<long>{2, -1, 2, -1}));
    // Dragging over cells selects the block between them.
    person().drag(at(1, 2), at(3, 5));
    ASSERT_TRUE(SSGetSelectBlock(hwnd, &c1, &r1, &c2, &r2));
    EXPECT_EQ((std::vector<long>{c1, r1, c2, r2}), (std::vector<long>{1, 2, 3, 5}));
    EXPECT_EQ(active(), (CellPos{1, 2}));
}

TEST_F(Grid, LockedAndStaticCellsTakeNoInput) {
    SSSetData(hwnd, 2, 1, u"fixed");
    SSSetLock(hwnd, 2, 1, true);
    SS_CELLTYPE type;
    SSSetCellType(hwnd, 4, 1, SSSetTypeStaticText(hwnd, &type, 0));
    for (long col : {2L, 4L}) {
        SSSetActiveCell(hwnd, col, 1);
        take();
        person().type(kGrid, u"xy");
        person().key(kGrid, VK_F2);
        person().key(kGrid, VK_DELETE);
        EXPECT_FALSE(grid->editing());
        EXPECT_TRUE(take().empty()) << "column " << col;
    }
    EXPECT_EQ(SSGetData(hwnd, 2, 1), u"fixed");
    EXPECT_FALSE(SSGetBool(hwnd, SSB_CHANGEMADE));
    // Tab passes over them.
    SSSetActiveCell(hwnd, 1, 1);
    person().key(VK_TAB);
    EXPECT_EQ(active(), (CellPos{3, 1}));
    person().key(VK_TAB);
    EXPECT_EQ(active(), (CellPos{5, 1}));
}

TEST_F(Grid, ANumberCellRefusesTextAndKeepsWhatWasTyped) {
    SS_CELLTYPE type;
    SSSetCellType(hwnd, 1, 1, SSSetTypeNumber(hwnd, &type, 0x10100000, 2, -100, 100, false));
    person().type(kGrid, u"12x\n");
    EXPECT_TRUE(grid->editing());
    EXPECT_EQ(grid->editor().text(), u"12x");
    person().key(VK_BACK);
    person().type(u"0\n");  // 120 is beyond the limit
    EXPECT_TRUE(grid->editing());
    person().key(VK_BACK);
    person().type(u"\n");
    EXPECT_FALSE(grid->editing());
    EXPECT_EQ(SSGetData(hwnd, 1, 1), u"12.00");
}

TEST_F(Grid, ACheckBoxCellTogglesOnClickAndSpace) {
    SS_CELLTYPE type;
    SSSetCellTypeRange(hwnd, 1, 1, 1, 20, SSSetTypeCheckBox(hwnd, &type, 0x300, u"", HBITMAP_NULL, HBITMAP_NULL));
    EXPECT_EQ(SSGetCellTypeCode(hwnd, 1, 2), 12);
    click(1, 2);
    EXPECT_EQ(SSGetValue(hwnd, 1, 2), u"1");
    EXPECT_EQ(take(), (std::vector<GridEvent>{{SSM_ROWCHANGED, 2, 1}, {SSM_CLICK, 1, 2}, {SSM_DATACHANGE, 1, 2},
                                              {WM_COMMAND, SSN_BUTTONDOWN, 0}, {WM_COMMAND, SSN_BUTTONUP, 0}}));
    person().key(VK_SPACE);
    EXPECT_EQ(SSGetValue(hwnd, 1, 2), u"0");
    EXPECT_EQ(messages(), (std::vector<UINT>{SSM_DATACHANGE, SSN_BUTTONDOWN, SSN_BUTTONUP}));
    EXPECT_TRUE(person().tick(kGrid, 1));
    EXPECT_EQ(SSGetValue(hwnd, 1, 2), u"1");
    // A locked box stays as it is.
    SSSetLock(hwnd, 1, 2, true);
    take();
    click(1, 2);
    person().key(VK_SPACE);
    EXPECT_EQ(SSGetValue(hwnd, 1, 2), u"1");
    EXPECT_EQ(messages(), (std::vector<UINT>{SSM_CLICK}));
}

TEST_F(Grid, AButtonCellReportsItsClickWhenReleased) {
    SS_CELLTYPE type;
    SSSetCellType(hwnd, 3, 2, SSSetTypeButton(hwnd, &type, 0, u"..."));
    click(3, 2);
    EXPECT_EQ(messages(), (std::vector<UINT>{SSM_ROWCHANGED, SSM_CLICK, SSN_BUTTONDOWN, SSN_BUTTONUP}));
    // Pressed, then released elsewhere: no click.
    person().drag({at(3, 2), at(1, 5)});
    EXPECT_EQ(messages(), (std::vector<UINT>{SSM_CLICK, SSN_BUTTONDOWN}));
}

TEST_F(Grid, AListCellOffersItsItemsAndReportsTheChoice) {
    SS_CELLTYPE type;
    SSSetCellType(hwnd, 2, 2, SSSetTypeComboBox(hwnd, &type, 0x100000, u"Steel\tWood\tConcrete"));
    driver.onMenu(u"Wood");
    person().drag(std::vector<POINT>{at(2, 2, true)});
    EXPECT_EQ(SSGetData(hwnd, 2, 2), u"Wood");
    ASSERT_EQ(driver.menus().size(), 1u);
    EXPECT_EQ(driver.menus()[0].entries.size(), 3u);
    EXPECT_EQ(take(), (std::vector<GridEvent>{{SSM_ROWCHANGED, 2, 1}, {SSM_CLICK, 2, 2}, {SSM_COMBOSELCHANGE, 2, 2},
                                              {SSM_DATACHANGE, 2, 2}}));
    EXPECT_TRUE(person().choose(kGrid, u"concrete"));
    EXPECT_EQ(SSGetData(hwnd, 2, 2), u"Concrete");
    EXPECT_EQ(messages(), (std::vector<UINT>{SSM_COMBOSELCHANGE, SSM_DATACHANGE}));
    // A list that takes no typed text ignores typing.
    person().type(kGrid, u"Glass\n");
    EXPECT_EQ(SSGetData(hwnd, 2, 2), u"Concrete");
    // Over two columns its button is at the right of both: a click in the middle drops nothing.
    SSSetCellType(hwnd, 2, 4, &type);
    ASSERT_TRUE(SSAddCellSpan(hwnd, 2, 4, 2, 1));
    person().drag(std::vector<POINT>{at(2, 4, true)});
    EXPECT_EQ(driver.menus().size(), 1u);
    driver.onMenu(u"Steel");
    person().drag(std::vector<POINT>{at(3, 4, true)});
    EXPECT_EQ(driver.menus().size(), 2u);
    EXPECT_EQ(SSGetData(hwnd, 2, 4), u"Steel");
}

TEST_F(Grid, ARightClickMovesTheActiveCellAndTellsTheParent) {
    person().mouseRightClick(at(4, 6));
    EXPECT_EQ(active(), (CellPos{4, 6}));
    EXPECT_EQ(take(), (std::vector<GridEvent>{{SSM_ROWCHANGED, 6, 1}, {SSM_RBUTTON, 4, 6}}));
}

TEST_F(Grid, ABlockIsCopiedAndPastedAsTabSeparatedRows) {
    SSSetData(hwnd, 1, 1, u"HEA 200");
    SSSetData(hwnd, 2, 1, u"2");
    SSSetData(hwnd, 1, 2, u"IPE 300");
    SSSetFormula(hwnd, 2, 2, u"=B1*2");
    click(1, 1);
    click(2, 2, kShift);
    person().key(kGrid, 'C', kCtrl);
    ASSERT_TRUE(OpenClipboard(HWND_NULL));
    EXPECT_EQ(GetClipboardText().value_or(u"?"), u"HEA 200\t2\r\nIPE 300\t4\r\n");
    CloseClipboard();

    SSSetLock(hwnd, 4, 4, true);
    click(3, 3);
    take();
    person().key(UINT('V'), kCtrl);
    EXPECT_EQ(SSGetData(hwnd, 3, 3), u"HEA 200");
    EXPECT_EQ(SSGetData(hwnd, 4, 3), u"2");
    EXPECT_EQ(SSGetData(hwnd, 3, 4), u"IPE 300");
    EXPECT_EQ(SSGetData(hwnd, 4, 4), u"");  // locked
    EXPECT_EQ(messages(), (std::vector<UINT>{SSM_DATACHANGE, SSM_DATACHANGE, SSM_DATACHANGE}));
    // Pasting at the last column drops what lies beyond it.
    click(5, 10);
    person().key(UINT('V'), kCtrl);
    EXPECT_EQ(SSGetData(hwnd, 5, 10), u"HEA 200");
    EXPECT_EQ(SSGetData(hwnd, 5, 11), u"IPE 300");
}

TEST_F(Grid, CommittingRecalculatesWhileAutomaticRecalculationIsOn) {
    SSSetData(hwnd, 1, 1, u"2");
    SSSetFormula(hwnd, 2, 1, u"=A1*3");
    EXPECT_TRUE(SSGetBool(hwnd, SSB_AUTOCALC));
    person().type(kGrid, u"5\n");
    EXPECT_EQ(SSGetData(hwnd, 2, 1), u"15");

    SSSetBool(hwnd, SSB_AUTOCALC, false);
    person().type(kGrid, u"7\n");
    EXPECT_EQ(SSGetData(hwnd, 2, 1), u"15");
    SSReCalc(hwnd);
    EXPECT_EQ(SSGetData(hwnd, 2, 1), u"21");

    // A formula typed into a cell, and shown again for editing.
    SSSetBool(hwnd, SSB_AUTOCALC, true);
    SSSetActiveCell(hwnd, 3, 1);
    person().type(u"=A1+B1\n");
    EXPECT_EQ(SSGetData(hwnd, 3, 1), u"28");
    person().key(VK_F2);
    EXPECT_EQ(grid->editor().text(), u"=A1+B1");
    person().key(VK_ESCAPE);
    // A formula that does not parse keeps the editor open.
    person().type(u"=A1+\n");
    EXPECT_TRUE(grid->editing());
}

TEST_F(Grid, AFilledGridPaintsAsASpreadsheet) {
    SSSetMaxCols(hwnd, 6);
    SSSetMaxRows(hwnd, 30);
    SSSetColWidthInPixels(hwnd, 1, 90);
    SSSetColWidthInPixels(hwnd, 0, 40);
    for (long c = 2; c <= 6; ++c) SSSetColWidthInPixels(hwnd, c, 64);
    const char16_t* names[] = {u"HEA 200", u"IPE 300", u"UNP 160", u"L 80x8", u"RHS 120x80"};
    for (int r = 1; r <= 5; ++r) {
        SSSetData(hwnd, 1, r, names[r - 1]);
        SSSetFloat(hwnd, 2, r, 1.5 * r);
    }
    SS_CELLTYPE type;
    SSSetCellTypeRange(hwnd, 3, 1, 3, 5, SSSetTypeCheckBox(hwnd, &type, 0x300, u"", HBITMAP_NULL, HBITMAP_NULL));
    SSSetValue(hwnd, 3, 2, u"1");
    SSSetCellTypeRange(hwnd, 4, 1, 4, 5, SSSetTypeComboBox(hwnd, &type, 0, u"S235\tS355"));
    SSSetData(hwnd, 4, 1, u"S235");
    SSSetCellType(hwnd, 5, 3, SSSetTypeButton(hwnd, &type, 0, u"Edit"));
    SSSetData(hwnd, 1, 7, u"Total length");
    SSAddCellSpan(hwnd, 1, 7, 2, 1);
    SSSetFormula(hwnd, 3, 7, u"=SUM(B1:B5)");
    SSSetColorRange(hwnd, 1, 7, 3, 7, RGB(164, 209, 255), kColorKeep);
    SSSetBorderRange(hwnd, 1, 7, 3, 7, 31, 1, kColorKeep);
    // Pictures: one from a file, and check boxes that show bitmaps of their own.
    vrk::testing::TempDir pics;
    win::Raster picture(40, 14, 0xFF2060C0u);
    for (int x = 0; x < 40; ++x) picture.setPixel(x, 7, 0xFFFFFFFFu);
    ASSERT_TRUE(win::saveBmp(picture, (pics / "profile.bmp").string()).ok());
    SSSetCellType(hwnd, 5, 1, SSSetTypePicture(hwnd, &type, 36, os::utf8ToUtf16((pics / "profile.bmp").string())));
    const HBITMAP on = win::createBitmap(win::Raster(13, 13, 0xFF00A000u)), off = win::createBitmap(win::Raster(13, 13, 0xFFC00000u));
    SSSetCellTypeRange(hwnd, 6, 1, 6, 2, SSSetTypeCheckBox(hwnd, &type, 0x300, u"", on, off));
    SSSetValue(hwnd, 6, 1, u"1");
    SSSetData(hwnd, 0, 1, u"Pos");
    SSSetCellNote(hwnd, 1, 2, u"checked by site");
    click(2, 2);
    click(3, 4, kShift);
    SSSetActiveCell(hwnd, 1, 9);
    person().type(kGrid, u"Plate 10");

    const win::Raster shot = win::paintWindow(dialog);
    // The active cell's editor and the header texts lie where a person looks for them.
    EXPECT_NE(shot.colorAt(5, 5), shot.colorAt(100, 100));
    const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR");
    vrk::testing::TempDir tmp;
    const std::string path = dir ? std::string(dir) + "/grid_filled.png" : (tmp / "grid_filled.png").string();
    EXPECT_TRUE(win::savePng(shot, path).ok());
    person().key(VK_ESCAPE);
    DeleteObject(on);
    DeleteObject(off);
}

// Scroll bars show only when the rows (or columns) do not fit; they take their room from the
// cells, and their arrows and tracks scroll as a person expects.
TEST_F(Grid, ScrollBarsShowForContentLargerThanTheWindowAndScrollWhenClicked) {
    CRect client;
    grid->GetClientRect(&client);
    SSSetMaxCols(hwnd, 2);
    SSSetMaxRows(hwnd, 3);
    EXPECT_FALSE(grid->hasVerticalScrollBar());
    EXPECT_FALSE(grid->hasHorizontalScrollBar());
    EXPECT_EQ(grid->viewRect(), client);

    SSSetMaxRows(hwnd, 100000);
    EXPECT_TRUE(grid->hasVerticalScrollBar());
    EXPECT_FALSE(grid->hasHorizontalScrollBar());
    SSSetMaxCols(hwnd, 40);
    ASSERT_TRUE(grid->hasHorizontalScrollBar());
    const CRect view = grid->viewRect();
    EXPECT_EQ(view, CRect(0, 0, client.right - 16, client.bottom - 16));
    RECT asked{};
    ASSERT_TRUE(SSGetClientRect(hwnd, &asked));
    EXPECT_EQ(CRect(asked), view);  // the bars are no part of it, as with any window
    for (int r = 1; r <= 100000; r += 997) SSSetFloat(hwnd, 1, r, r);

    // In the grid's client coordinates, given to the person in the dialog's.
    auto press = [&](int x, int y) {
        POINT p{x, y};
        grid->ClientToScreen(&p);
        dialog.ScreenToClient(&p);
        person().drag(std::vector<POINT>{p});
    };
    long col = 0, row = 0;
    press(view.right + 8, view.bottom - 8);  // the down arrow
    SSGetTopLeftCell(hwnd, &col, &row);
    EXPECT_EQ(row, 2);
    press(view.right + 8, view.bottom - 30);  // the track below the thumb: a page down
    SSGetTopLeftCell(hwnd, &col, &row);
    EXPECT_GT(row, 5);
    const long paged = row;
    press(view.right + 8, 8);  // the up arrow
    SSGetTopLeftCell(hwnd, &col, &row);
    EXPECT_EQ(row, paged - 1);
    press(view.right - 8, view.bottom + 8);  // the right arrow
    SSGetTopLeftCell(hwnd, &col, &row);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(active(), (CellPos{1, 1}));  // scrolling moves the view, not the active cell

    // The last cell, reached by keys, shows whole beside the bars rather than under them.
    person().focus(kGrid);
    person().key(VK_END, kCtrl);
    EXPECT_EQ(active(), (CellPos{40, 100000}));
    const CRect last = grid->cellRect(40, 100000);
    EXPECT_LE(last.bottom, view.bottom);
    EXPECT_LE(last.right, view.right);

    const win::Raster shot = win::paintWindow(*grid);
    EXPECT_EQ(shot.colorAt(view.right + 8, view.bottom + 8), GetSysColor(COLOR_BTNFACE));  // the corner
    const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR");
    vrk::testing::TempDir tmp;
    const std::string path = dir ? std::string(dir) + "/grid_scroll_bars.png" : (tmp / "grid_scroll_bars.png").string();
    EXPECT_TRUE(win::savePng(shot, path).ok());
}

}  // namespace
}  // namespace vrk::spread
