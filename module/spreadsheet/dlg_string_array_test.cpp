/*
 * Runs the string-table dialog under a scripted driver and checks both what it shows and what it
 * hands back. Each test that expects a dialog first queues a script with `driver.onDialog`, then
 * calls `open()`, which passes the fixture's `columns` and `rows` to `startGridDialog`; the script
 * plays during that call and ends by clicking OK or Cancel. Expectations inside a script look at
 * the live controls, those after `open()` at the answer and at `rows`, which the dialog changes by
 * reference.
 */
#include "module/spreadsheet/dlg_string_array.h"

#include "core/dialogs/dialog_helpers.h"
#include "module/frame/dialog_fixture.h"
#include "platform/spread/window/spread_messages.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgStringArray;

Vrk_StringArray strings(std::initializer_list<const char16_t*> texts) {
    Vrk_StringArray list;
    for (const char16_t* t : texts) list.append(t);
    return list;
}

class StringArrayTest : public DialogTest {
protected:
    static Vrk_Spread& grid(win::Dlg& d) { return *dynamic_cast<Vrk_Spread*>(d.control(D::IDC_GRID)); }
    // Takes the column first, then the row, both counted from 1. `kHeader` as the row reads a
    // column's header, as the column it reads a row's name.
    static std::u16string cell(win::Dlg& d, int col, int row) {
        Vrk_String text;
        grid(d).getCellText(col, row, Vrk_Spread::kDisplayText, text);
        return text.str();
    }
    // Clicks the middle of a cell, as a person does.
    static void clickCell(win::Dlg& d, int col, int row) {
        Vrk_Spread& g = grid(d);
        const CRect r = g.cellRect(col, row);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The cell rectangle is in the grid's own coordinates while the drag is given in the
        // dialog's, so the point goes through screen coordinates. A drag with a single point is a
        // plain click.
        g.ClientToScreen(&p);
        d.wnd()->ScreenToClient(&p);
        d.drag(std::vector<POINT>{p});
    }
    static CRect placeOf(win::Dlg& d, int id) { return d.control(id)->GetWindowRectInParent(); }
    static CRect clientOf(win::Dlg& d) {
        CRect r;
        d.wnd()->GetClientRect(&r);
        return r;
    }
    bool open(bool flag = true, Vrk_String sizeKey = u"", Vrk_StringArray second = {}) {
        return startGridDialog(columns, second, rows, flag, sizeKey, u"Bolt lengths");
    }

    Vrk_StringArray columns = strings({u"Name", u"Length", u"Grade"});
    // The middle row has two cells for three columns, so the grid leaves it out: grid row 1 is M16
    // and grid row 2 is M24, which is `rows[2]` here.
    Vrk_Array<Vrk_StringArray> rows{strings({u"M16", u"60", u"8.8"}), strings({u"M20", u"70"}),
                                    strings({u"M24", u"80", u"10.9"})};
};

TEST_F(StringArrayTest, ShowsOnlyRowsOfTheRightWidthAndOkHandsThemBack) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Bolt lengths");
        EXPECT_EQ(d.text(IDOK), u"OK");
        EXPECT_EQ(d.text(IDCANCEL), u"Cancel");
        EXPECT_EQ(d.text(D::IDC_ADD), u"Add");
        EXPECT_EQ(d.text(D::IDC_REMOVE), u"Remove");
        EXPECT_TRUE(d.visible(D::IDC_ADD));
        EXPECT_TRUE(d.visible(D::IDC_REMOVE));
        Vrk_Spread& g = grid(d);
        ASSERT_EQ(g.getColCount(), 3);
        ASSERT_EQ(g.getRowCount(), 2);
        EXPECT_FALSE(g.GetBool(SSB_ROWHEADERS));  // no row names
        EXPECT_EQ(cell(d, 2, Vrk_Spread::kHeader), u"Length");
        EXPECT_EQ(cell(d, 1, 1), u"M16");
        EXPECT_EQ(cell(d, 1, 2), u"M24");
        EXPECT_EQ(cell(d, 3, 2), u"10.9");
        snapshot(d, "string_array");
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    // Three rows went in, two were shown and two come back; M24 moves from index 2 to index 1.
    ASSERT_EQ(rows.length(), 2);
    EXPECT_EQ(rows[0], strings({u"M16", u"60", u"8.8"}));
    EXPECT_EQ(rows[1], strings({u"M24", u"80", u"10.9"}));
}

TEST_F(StringArrayTest, RowNamesShowInTheHeaderColumnAndColumnsShareTheWidth) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        Vrk_Spread& g = grid(d);
        EXPECT_TRUE(g.GetBool(SSB_ROWHEADERS));
        EXPECT_EQ(cell(d, Vrk_Spread::kHeader, 1), u"first");
        EXPECT_EQ(cell(d, Vrk_Spread::kHeader, 2), u"second");
        CRect client;
        g.GetClientRect(&client);
        // Column 0 is the header column. With row names showing, it takes an equal share beside
        // the three data columns, hence the division by four, rounded down: 403 pixels would give
        // 100 each.
        for (int col = 0; col <= 3; ++col) EXPECT_EQ(SSGetColWidthInPixels(g, col), client.Width() / 4) << col;
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open(true, u"", strings({u"first", u"second"})));
}

TEST_F(StringArrayTest, WithoutRowButtonsAddAndRemoveAreHidden) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_FALSE(d.visible(D::IDC_ADD));
        EXPECT_FALSE(d.visible(D::IDC_REMOVE));
        EXPECT_TRUE(d.visible(IDOK));
        d.click(IDOK);
    });
    EXPECT_TRUE(open(false));
}

TEST_F(StringArrayTest, TypedTextComesBackOnOk) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        clickCell(d, 2, 2);
        // The newline ends the cell's edit, so 95 is in the grid before the next click. Grid row 2
        // is the M24 row, whose length was 80.
        d.type(D::IDC_GRID, u"95\n");
        clickCell(d, 1, 1);
        d.type(D::IDC_GRID, u"M12");  // still in the editor when OK is pressed
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    ASSERT_EQ(rows.length(), 2);
    EXPECT_EQ(rows[0], strings({u"M12", u"60", u"8.8"}));
    EXPECT_EQ(rows[1], strings({u"M24", u"95", u"10.9"}));
}

TEST_F(StringArrayTest, AddInsertsBelowTheActiveRowAndRemoveDeletesTheActiveRow) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        Vrk_Spread& g = grid(d);
        clickCell(d, 2, 1);
        d.click(D::IDC_ADD);
        // Row 1 was active, so the new empty row lands at 2 and M24 moves from 2 to 3.
        ASSERT_EQ(g.getRowCount(), 3);
        EXPECT_TRUE(d.focused(D::IDC_GRID));
        EXPECT_EQ(g.activeCell().row, 2);
        EXPECT_EQ(cell(d, 1, 3), u"M24");
        // No click comes first: Add left the focus on the grid, and the active cell is in the new
        // row but still in the clicked column 2. That is why M30 ends up as the second cell of its
        // row.
        d.type(D::IDC_GRID, u"M30\n");
        clickCell(d, 1, 1);
        d.click(D::IDC_REMOVE);
        ASSERT_EQ(g.getRowCount(), 2);
        EXPECT_TRUE(d.focused(D::IDC_GRID));
        // With M16 gone the M30 row moves up to 1 and M24 to 2, and the active cell stays on row
        // 1.
        EXPECT_EQ(g.activeCell().row, 1);
        d.click(IDOK);
    });
    ASSERT_TRUE(open());
    ASSERT_EQ(rows.length(), 2);
    EXPECT_EQ(rows[0], strings({u"", u"M30", u""}));
    EXPECT_EQ(rows[1], strings({u"M24", u"80", u"10.9"}));
}

TEST_F(StringArrayTest, RemovingEveryRowGivesAnEmptyTableAndRemoveOnNoRowsDoesNothing) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Two rows are shown, so the third click meets an empty grid.
        for (int i = 0; i < 3; ++i) d.click(D::IDC_REMOVE);
        EXPECT_EQ(grid(d).getRowCount(), 0);
        d.click(IDOK);
    });
    // OK on an empty grid still answers true, and the row that was never shown goes with the
    // others.
    ASSERT_TRUE(open());
    EXPECT_EQ(rows.length(), 0);
}

TEST_F(StringArrayTest, CancelLeavesTheRowsAlone) {
    // The copy is taken before opening, since `open()` hands the dialog the fixture's own `rows`.
    const Vrk_Array<Vrk_StringArray> before = rows;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        clickCell(d, 1, 1);
        d.type(D::IDC_GRID, u"changed\n");
        d.click(D::IDC_REMOVE);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
    // The short M20 row is still there too: rows of the wrong width are lost only on OK.
    ASSERT_EQ(rows.length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i], before[i]);
}

TEST_F(StringArrayTest, WithoutColumnsNoDialogOpens) {
    columns = Vrk_StringArray();
    EXPECT_FALSE(open());  // an unscripted dialog would fail the test
    EXPECT_EQ(rows.length(), 3);
}

TEST_F(StringArrayTest, SizingKeepsTheMinimumAndTheAnchorsAndTheSizeComesBack) {
    CSize minimum, grown;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // The size at the first opening under this key is taken as the minimum. It holds only
        // while no size is kept under DLG_BOLTS yet, so this opening has to come before the
        // others.
        minimum = getSafeDlgSize(d.wnd());
        const CRect client = clientOf(d), gridAt = placeOf(d, D::IDC_GRID), okAt = placeOf(d, IDOK),
                    addAt = placeOf(d, D::IDC_ADD);
        ASSERT_TRUE(d.resize(minimum.cx + 200, minimum.cy + 100));
        const CRect client2 = clientOf(d), grid2 = placeOf(d, D::IDC_GRID), ok2 = placeOf(d, IDOK),
                    add2 = placeOf(d, D::IDC_ADD);
        EXPECT_EQ(client2.Width(), client.Width() + 200);
        // The grid stretches, OK keeps its left edge, Add its distance to the right; both drop.
        EXPECT_EQ(grid2.left, gridAt.left);
        EXPECT_EQ(grid2.right, gridAt.right + 200);
        EXPECT_EQ(grid2.bottom, gridAt.bottom + 100);
        EXPECT_EQ(ok2.left, okAt.left);
        EXPECT_EQ(ok2.top, okAt.top + 100);
        EXPECT_EQ(add2.left, addAt.left + 200);
        EXPECT_EQ(add2.Width(), addAt.Width());
        CRect inside;
        grid(d).GetClientRect(&inside);
        // The header column is hidden without row names, so three columns share the new width
        // instead of four.
        EXPECT_EQ(SSGetColWidthInPixels(grid(d), 2), inside.Width() / 3);  // refitted, no header column
        // Measured after the resize and before OK closes the dialog, to compare with the next
        // opening.
        grown = getSafeDlgSize(d.wnd());
        d.click(IDOK);
    });
    ASSERT_TRUE(open(true, u"DLG_BOLTS"));

    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(getSafeDlgSize(d.wnd()), grown);
        // Far below the minimum in both directions, so the dialog has to stop at the minimum
        // instead of taking 10 by 10.
        d.resize(10, 10);
        const CSize small = getSafeDlgSize(d.wnd());
        EXPECT_EQ(small, minimum);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open(true, u"DLG_BOLTS"));

    // Another size key has a size of its own.
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(getSafeDlgSize(d.wnd()), minimum);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(open());
}

}  // namespace
}  // namespace vrk::ui::testing
