/*
 * Drives the options dialog through Vrk_Spread::showOptions on a real attached grid. SetUp gives
 * the grid known headers, sizes and one body text, a handler then edits the open dialog, and the
 * checks afterwards compare the grid with what was typed. The helpers turn the strips and the
 * grid's headers into one joined string, so a single comparison covers count, order and text.
 */
#include "module/spreadsheet/dlg_ss_options.h"

#include "module/spreadsheet/vrk_spread_fixture.h"
#include "platform/spread/window/spread_messages.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgSSOptions;

// A grid of 3 columns ("A", "B", "C") and 2 rows ("r1", "r2") whose options are edited.
class OptionsTest : public VrkSpreadFixture {
protected:
    void SetUp() override {
        VrkSpreadFixture::SetUp();
        ASSERT_TRUE(attach());
        grid.setStandardLook(true);
        grid.SetMaxCols(3);
        grid.SetMaxRows(2);
        // The letter is computed from the column: column 1 gives "A" and column 3 gives "C". The
        // row names below work the same way from the digit 0.
        for (int col = 1; col <= 3; ++col) grid.SetData(col, 0, std::u16string(1, char16_t(u'A' + col - 1)));
        for (int row = 1; row <= 2; ++row) grid.SetData(0, row, u"r" + std::u16string(1, char16_t(u'0' + row)));
        // A body cell in the last row and column, used to see whether the body survives Cancel.
        grid.SetData(2, 2, u"kept");
        grid.SetRowHeightInPixels(0, 22);
        grid.SetColWidthInPixels(0, 44);
        // Filling the grid may have set the flag, so it is cleared last; the tests can then tell
        // whether the dialog set it.
        grid.SetBool(SSB_CHANGEMADE, false);
    }

    // The strips are found by control id and must be TSpread objects; a wrong id would make the
    // cast yield null, which is then dereferenced.
    static TSpread& strip(win::Dlg& d, int id) { return *dynamic_cast<TSpread*>(d.control(id)); }
    // The names a strip shows, joined by "|".
    static std::u16string names(win::Dlg& d, int id) {
        TSpread& s = strip(d, id);
        const bool along = id == D::IDC_COLUMN_STRIP;
        const long count = along ? s.GetMaxCols() : s.GetMaxRows();
        std::u16string out;
        // The bar goes before each name but the first, so an empty last name shows as a trailing
        // bar: three names and an empty fourth read "A|B|C|".
        for (long i = 1; i <= count; ++i) out += (i > 1 ? u"|" : u"") + (along ? s.GetValue(i, 1) : s.GetValue(1, i));
        return out;
    }
    // Clicks a strip's first cell, walks to the cell of `index` with the arrow keys and types
    // a name into it, as a person does.
    static void typeName(win::Dlg& d, int id, int index, std::u16string_view name) {
        TSpread& s = strip(d, id);
        const CRect r = s.cellRect(1, 1);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The cell's centre is in the strip's own coordinates, while the drag takes the dialog's,
        // so it is converted by way of the screen.
        s.ClientToScreen(&p);
        d.wnd()->ScreenToClient(&p);
        // A drag with a single point serves as a plain click, which makes cell (1, 1) the starting
        // point for the arrow keys.
        d.drag(std::vector<POINT>{p});
        // The click has already reached cell 1, so `index` - 1 steps are needed: two presses for
        // cell 3, none for cell 1.
        for (int i = 1; i < index; ++i) d.key(id == D::IDC_COLUMN_STRIP ? VK_RIGHT : VK_DOWN);
        d.type(id, std::u16string(name) + u"\n");
    }
    // Reads the headers of the grid under test, not of a strip, in the same joined form as
    // `names`.
    std::u16string headers(bool columns) {
        std::u16string out;
        const int count = columns ? grid.getColCount() : grid.getRowCount();
        for (int i = 1; i <= count; ++i) out += (i > 1 ? u"|" : u"") + (columns ? grid.GetData(i, 0) : grid.GetData(0, i));
        return out;
    }
};

TEST_F(OptionsTest, OpensWithTheGridsNumbersAndNames) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Grid options");
        EXPECT_EQ(d.text(D::IDC_INTRO), u"Set the size of the grid\nand of its headers.");
        EXPECT_EQ(d.text(D::IDC_UNITS), u"Heights and widths are in pixels.");
        EXPECT_EQ(d.text(D::IDC_COLUMNS_LABEL), u"Columns:");
        EXPECT_EQ(d.text(D::IDC_COLUMNS), u"3");
        EXPECT_EQ(d.text(D::IDC_ROWS), u"2");
        EXPECT_EQ(d.text(D::IDC_HEADER_HEIGHT), u"22");
        EXPECT_EQ(d.text(D::IDC_HEADER_WIDTH), u"44");
        EXPECT_EQ(names(d, D::IDC_COLUMN_STRIP), u"A|B|C");
        EXPECT_EQ(names(d, D::IDC_ROW_STRIP), u"r1|r2");
        TSpread& columns = strip(d, D::IDC_COLUMN_STRIP);
        EXPECT_EQ(columns.GetMaxRows(), 1);
        EXPECT_EQ(columns.GetRowHeightInPixels(1), 22);
        TSpread& rows = strip(d, D::IDC_ROW_STRIP);
        EXPECT_EQ(rows.GetMaxCols(), 1);
        EXPECT_EQ(SSGetColWidthInPixels(rows, 1), 44);
        for (TSpread* s : {&columns, &rows}) {
            EXPECT_FALSE(s->GetBool(SSB_COLHEADERS));
            EXPECT_FALSE(s->GetBool(SSB_ROWHEADERS));
        }
        EXPECT_TRUE(columns.GetBool(10));
        EXPECT_FALSE(columns.GetBool(11));
        EXPECT_FALSE(rows.GetBool(10));
        EXPECT_TRUE(rows.GetBool(11));
        snapshot(d, "ss_options");
        d.click(IDCANCEL);
    });
    // showOptions runs the dialog, so the handler above has finished by the time it returns, and
    // it reports false after Cancel.
    EXPECT_FALSE(grid.showOptions());
}

TEST_F(OptionsTest, NamesOfColumnsAndRowsTakenAwayComeBackWhenTheCountGrowsAgain) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // The new name is typed before the count shrinks, so it has to survive in the strip's
        // longest list and not just in the visible cells.
        typeName(d, D::IDC_COLUMN_STRIP, 2, u"Width");
        d.retype(D::IDC_COLUMNS, u"1");
        EXPECT_EQ(names(d, D::IDC_COLUMN_STRIP), u"A");
        d.retype(D::IDC_COLUMNS, u"4");
        // Column 2 returns with the typed name rather than the original "B", and column 4, which
        // never had a name, is empty.
        EXPECT_EQ(names(d, D::IDC_COLUMN_STRIP), u"A|Width|C|");
        d.retype(D::IDC_ROWS, u"0");
        // A count of zero empties the strip completely, yet both row names return in the next
        // step.
        EXPECT_EQ(strip(d, D::IDC_ROW_STRIP).GetMaxRows(), 0);
        d.retype(D::IDC_ROWS, u"3");
        EXPECT_EQ(names(d, D::IDC_ROW_STRIP), u"r1|r2|");
        d.click(IDOK);
    });
    ASSERT_TRUE(grid.showOptions());
    EXPECT_EQ(headers(true), u"A|Width|C|");
    EXPECT_EQ(headers(false), u"r1|r2|");
}

TEST_F(OptionsTest, OkAppliesCountsSizesAndNames) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.retype(D::IDC_COLUMNS, u"4");
        d.retype(D::IDC_ROWS, u"1");
        d.retype(D::IDC_HEADER_HEIGHT, u"30");
        d.retype(D::IDC_HEADER_WIDTH, u"50");
        EXPECT_EQ(strip(d, D::IDC_COLUMN_STRIP).GetRowHeightInPixels(1), 30);
        EXPECT_EQ(SSGetColWidthInPixels(strip(d, D::IDC_ROW_STRIP), 1), 50);
        // Column 4 exists in the strip by now because the count was raised above; the name is left
        // for OK to collect.
        typeName(d, D::IDC_COLUMN_STRIP, 4, u"D");
        typeName(d, D::IDC_ROW_STRIP, 1, u"first");
        d.click(IDOK);
    });
    ASSERT_TRUE(grid.showOptions());
    EXPECT_EQ(grid.getColCount(), 4);
    EXPECT_EQ(grid.getRowCount(), 1);
    EXPECT_EQ(grid.GetRowHeightInPixels(0), 30);
    EXPECT_EQ(SSGetColWidthInPixels(grid, 0), 50);
    EXPECT_EQ(headers(true), u"A|B|C|D");
    EXPECT_EQ(headers(false), u"first");
    // SetUp put its body text in row 2, which the new row count of 1 removes; row 1 had no text.
    EXPECT_EQ(grid.GetData(2, 1), u"");  // the body is not the dialog's business, only the count
    EXPECT_TRUE(grid.GetBool(SSB_CHANGEMADE));
}

TEST_F(OptionsTest, CancelChangesNothing) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // The strips and the dialog's members do change here, but the grid is not written to until
        // OK, so these edits must leave no trace in it.
        d.retype(D::IDC_COLUMNS, u"1");
        d.retype(D::IDC_ROWS, u"5");
        d.retype(D::IDC_HEADER_HEIGHT, u"40");
        typeName(d, D::IDC_ROW_STRIP, 1, u"other");
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(grid.showOptions());
    EXPECT_EQ(grid.getColCount(), 3);
    EXPECT_EQ(grid.getRowCount(), 2);
    EXPECT_EQ(grid.GetRowHeightInPixels(0), 22);
    EXPECT_EQ(headers(true), u"A|B|C");
    EXPECT_EQ(headers(false), u"r1|r2");
    EXPECT_EQ(grid.GetData(2, 2), u"kept");
    EXPECT_FALSE(grid.GetBool(SSB_CHANGEMADE));
}

TEST_F(OptionsTest, EntriesThatAreNoNumberCountAsZero) {
    struct Case {
        std::u16string typed;
        int count;
    };
    // The cases cover text without a number, digits followed by a letter, a leading space and a
    // negative number that is raised to 0.
    for (const Case& c : {Case{u"abc", 0}, Case{u"2x", 2}, Case{u" 5", 5}, Case{u"-3", 0}}) {
        // A handler is registered anew on each pass, as each pass opens its own dialog.
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            d.retype(D::IDC_COLUMNS, c.typed);
            EXPECT_EQ(strip(d, D::IDC_COLUMN_STRIP).GetMaxCols(), c.count);
            // The same text goes into a pixel field, which shows that counts and sizes are read by
            // one rule.
            d.retype(D::IDC_HEADER_WIDTH, c.typed);
            d.click(IDOK);
        });
        ASSERT_TRUE(grid.showOptions());
        // The typed text is narrowed to plain characters for the failure message, so that it names
        // the case; the cases are all ASCII.
        EXPECT_EQ(grid.getColCount(), c.count) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(SSGetColWidthInPixels(grid, 0), c.count);
    }
}

}  // namespace
}  // namespace vrk::ui::testing
