// The grid wrapper on a small dialog with a placeholder, used by code as the dialogs use it and
// by the person where the operations follow what the person did (active cell, selection).
#include "module/spreadsheet/vrk_spread.h"

#include <functional>

#include "core/files/home_path.h"
#include "core/texts/texts.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "module/spreadsheet/vrk_spread_fixture.h"
#include "platform/os/fs.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/bmp.h"
#include "platform/win/gdi/syscolor.h"
#include "testing/temp_dir.h"

namespace vrk::ui::testing {
namespace {

constexpr int H = Vrk_Spread::kHeader;

Vrk_StringArray strings(std::initializer_list<Vrk_String> items) { return Vrk_StringArray(items); }

class VrkSpreadTest : public VrkSpreadFixture {
protected:
    // An attached grid of `cols` columns and `rows` rows, cell (c, r) holding "r.c".
    void fill(int cols, int rows) {
        ASSERT_TRUE(attach());
        ASSERT_TRUE(grid.setColCount(cols, false));
        ASSERT_TRUE(grid.setRowCount(rows));
        // The text names the row first while setCellText takes the column first: cell (2, 1) holds
        // "1.2". Such texts also read as numbers, which the typed column reads below rely on.
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) grid.setCellText(c, r, Vrk_String::format(u"%d.%d", r, c));
        // Filling the cells is preparation, so the flag is cleared and changed() reports only what
        // the test does next.
        SSSetBool(grid, SSB_CHANGEMADE, false);
    }
    // Reads from row 1 to the row count, without the header, so comparing the result checks the
    // number of rows along with their texts.
    std::vector<std::u16string> column(int col) {
        std::vector<std::u16string> out;
        for (int r = 1; r <= grid.getRowCount(); ++r) out.push_back(cell(col, r));
        return out;
    }
    bool changed() { return SSGetBool(grid, SSB_CHANGEMADE); }
    vrk::spread::CellPos active() const { return grid.activeCell(); }

};

// ---------------------------------------------------------------- attaching and looks

TEST_F(VrkSpreadTest, AttachingReplacesThePlaceholderInItsPlaceAndTabOrder) {
    // Read before attaching, because the placeholder is gone afterwards and its rectangle is what
    // the grid must take over.
    const CRect placeholder = dialog.GetDlgItem(kPlaceholder)->GetWindowRectInParent();
    ASSERT_TRUE(attach());
    EXPECT_TRUE(grid.isAttached());
    // Asking the dialog for the placeholder's id must now give the wrapper object itself, so code
    // that looks controls up by id reaches the grid.
    EXPECT_EQ(dialog.GetDlgItem(kPlaceholder), &grid);
    EXPECT_EQ(grid.GetClassName(), u"fpUSpread70");
    EXPECT_EQ(grid.GetWindowRectInParent(), placeholder);
    EXPECT_TRUE(grid.IsWindowVisible());
    EXPECT_EQ(dialog.GetNextDlgTabItem(dialog.GetDlgItem(kEdit)), &grid);
    EXPECT_EQ(dialog.GetNextDlgTabItem(&grid), dialog.GetDlgItem(IDOK));
    EXPECT_EQ(grid.controlId(), kPlaceholder);
    EXPECT_EQ(grid.getRowCount(), 0);
    EXPECT_EQ(grid.getColCount(), 0);
    EXPECT_EQ(SSGetAppearance(grid), 1);
    for (int action : {SS_KBA_CLEAR, SS_KBA_CURRENT, SS_KBA_POPUP}) {
        // Preset to 1, so that the 0 below must have been written by the call.
        UINT key = 1;
        ASSERT_TRUE(SSGetActionKey(grid, action, nullptr, nullptr, &key));
        EXPECT_EQ(key, 0u) << action;
    }
    EXPECT_FALSE(grid.attachToItem(&dialog, IDOK, false));  // once attached it stays where it is
}

TEST_F(VrkSpreadTest, AttachingWithoutParentOrPlaceholderCreatesNothing) {
    // Without a parent, or with an id that the dialog does not have, the call must fail before it
    // removes or creates anything; the placeholder is still there at the end.
    EXPECT_FALSE(grid.attachToItem(nullptr, kPlaceholder, false));
    EXPECT_FALSE(grid.attachToItem(&dialog, 4242, true));
    EXPECT_FALSE(grid.isAttached());
    EXPECT_NE(dialog.GetDlgItem(kPlaceholder), nullptr);
}

TEST_F(VrkSpreadTest, EveryOperationOfADetachedGridFailsAndTheCountsAreMinusOne) {
    Vrk_StringArray texts = strings({u"a"});
    AcArray<int> ints;
    AcArray<double> doubles;
    AcArray<bool> bools;
    Vrk_Array<Vrk_StringArray> rows;
    // Holds a text on purpose: the failing getCellText must empty it, so that a caller who ignores
    // the result does not go on with an old text.
    Vrk_String text = u"left over";
    double number = 0;
    // Each operation is paired with its name for the failure message. getCellType reports failure
    // as -1 and not as false, so its entry turns that into a bool.
    const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
        {"setStandardLook", [&] { return grid.setStandardLook(true); }},
        {"setRowCount", [&] { return grid.setRowCount(3); }},
        {"setColCount", [&] { return grid.setColCount(3, true); }},
        {"setFont", [&] { return grid.setFont(1, 1, 1, 1, u"Tahoma", 15, true, true); }},
        {"applyFonts", [&] { return grid.applyFonts(); }},
        {"getCellText", [&] { return grid.getCellText(1, 1, 0, text); }},
        {"setCellText", [&] { return grid.setCellText(1, 1, u"x"); }},
        {"setCellDouble", [&] { return grid.setCellDouble(1, 1, 1.0); }},
        {"getCellDouble", [&] { return grid.getCellDouble(1, 1, number); }},
        {"getCellType", [&] { return grid.getCellType(1, 1) != -1; }},
        {"setColumn", [&] { return grid.setColumn(1, texts, true); }},
        {"setColumn ints", [&] { return grid.setColumn(1, ints); }},
        {"getColumn doubles", [&] { return grid.getColumn(1, doubles); }},
        {"getColumn bools", [&] { return grid.getColumn(1, bools); }},
        {"setRow", [&] { return grid.setRow(1, texts, false); }},
        {"getAllRows", [&] { return grid.getAllRows(rows); }},
        {"clearRows", [&] { return grid.clearRows(1, 1); }},
        {"setColumnHeaders", [&] { return grid.setColumnHeaders(texts); }},
        {"setTextType", [&] { return grid.setTextType(1, 1, 1, 1); }},
        {"setNumberType", [&] { return grid.setNumberType(1, 1, 1, 1, 2, false); }},
        {"setCheckColumn", [&] { return grid.setCheckColumn(1, true, true); }},
        {"setListBlock", [&] { return grid.setListBlock(1, 1, 1, 1, texts, true); }},
        {"setResourcePicture", [&] { return grid.setResourcePicture(1, 1, kTickedBoxBitmap, false); }},
        {"insertRow", [&] { return grid.insertRow(1, false, false); }},
        {"insertColumn", [&] { return grid.insertColumn(1, false, false); }},
        {"insertRowAfterActive", [&] { return grid.insertRowAfterActive(false); }},
        {"deleteRow", [&] { return grid.deleteRow(1); }},
        {"moveActiveRowDown", [&] { return grid.moveActiveRowDown(); }},
        {"addRowBelowActive", [&] { return grid.addRowBelowActive(); }},
        {"removeActiveRow", [&] { return grid.removeActiveRow(); }},
        {"setChecksInSelection", [&] { return grid.setChecksInSelection(true); }},
    };
    // EXPECT lets the loop go on, so one run names every operation that wrongly succeeds.
    for (const auto& [name, op] : operations) EXPECT_FALSE(op()) << name;
    // A count of -1 tells a detached grid from an attached one that is empty, which gives 0.
    EXPECT_EQ(grid.getRowCount(), -1);
    EXPECT_EQ(grid.getColCount(), -1);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(grid.IsWindow());
}

TEST_F(VrkSpreadTest, AGridWhoseWindowIsGoneCountsAsDetached) {
    fill(2, 2);
    // Destroying the dialog destroys the grid's window with it, while the wrapper object lives on.
    // The wrapper must notice this by itself, as nobody tells it to detach.
    dialog.DestroyWindow();
    EXPECT_FALSE(grid.isAttached());
    EXPECT_EQ(grid.getRowCount(), -1);
    EXPECT_FALSE(grid.setCellText(1, 1, u"x"));
}

TEST_F(VrkSpreadTest, TheTwoStandardLooks) {
    ASSERT_TRUE(grid.attachToItem(&dialog, kPlaceholder, true));
    // Both looks are set on the same grid one after the other, so the second pass also shows that
    // a look undoes the settings in which the two differ.
    for (bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        ASSERT_TRUE(grid.setStandardLook(editable));
        EXPECT_EQ(SSGetBool(grid, 13), editable);
        EXPECT_EQ(SSGetBool(grid, 10), !editable);
        EXPECT_EQ(SSGetEnum(grid), editable ? 0 : 5);
        // Redrawing must be on again when the call returns, or the grid would no longer show its
        // changes.
        EXPECT_TRUE(SSGetBool(grid, SSB_REDRAW));  // resumed
        EXPECT_FALSE(SSGetBool(grid, SSB_AUTOCALC));
        EXPECT_TRUE(SSGetBool(grid, SSB_ROWHEADERS));
        for (int p : {34, 32, 21, 22, 11, 3, 18}) EXPECT_TRUE(SSGetBool(grid, p)) << p;
        for (int p : {12, 26}) EXPECT_FALSE(SSGetBool(grid, p)) << p;
        EXPECT_EQ(SSGetInt(grid, 1), -1);
        COLORREF back = 0, fore = 0;
        SSGetSelColor(grid, &back, &fore);
        EXPECT_EQ(back, RGB(10, 36, 106));
        EXPECT_EQ(fore, RGB(255, 255, 255));
        SSGetShadowColor(grid, &back, nullptr);
        // The shadow follows the system's button colour and is compared with the current one,
        // unlike the selection and lock colours, which are fixed.
        EXPECT_EQ(back, GetSysColor(COLOR_BTNFACE));
        SSGetLockColor(grid, &back, nullptr);
        EXPECT_EQ(back, RGB(230, 230, 230));
    }
}

// ---------------------------------------------------------------- counts and fonts

TEST_F(VrkSpreadTest, NewRowsRepeatTheLastRowAndFewerRowsKeepTheRest) {
    fill(3, 2);
    // Row 2 gets a header text, a number type and a formula, so that the copies can be checked for
    // more than their plain text.
    grid.setCellText(H, 2, u"second");
    grid.setNumberType(2, 2, 2, 2, 3, false);
    SSSetFormula(grid, 3, 2, u"B2*2");
    // Growing from 2 to 40 rows copies the last row into each new one: text, header, cell type and
    // formula.
    ASSERT_TRUE(grid.setRowCount(40));
    EXPECT_TRUE(changed());
    for (int r = 3; r <= 40; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(1, r), u"2.1");
        EXPECT_EQ(cell(H, r), u"second");
        EXPECT_EQ(grid.getCellType(2, r), grid.getCellType(2, 2));
        // The reference is relative, so the copy in row 40 reads B40*2 and not B2*2.
        EXPECT_EQ(SSGetFormula(grid, 3, r), u"B" + Vrk_String(r).str() + u"*2");  // follows its row
    }
    // The last new row stands for the others: its header must be bold and its cells must have the
    // normal font.
    LOGFONT font;
    SSGetFont(grid, H, 40, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    SSGetFont(grid, 1, 40, &font);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfFaceName, u"Tahoma");
    EXPECT_EQ(font.lfHeight, 15);

    // Shrinking cuts from the bottom, so row 1 keeps its contents.
    ASSERT_TRUE(grid.setRowCount(1));
    EXPECT_EQ(grid.getRowCount(), 1);
    EXPECT_EQ(cell(1, 1), u"1.1");
    EXPECT_EQ(cell(3, 1), u"1.3");
}

TEST_F(VrkSpreadTest, FirstRowsTakeNoTitlesNorSettingsFromTheHeaderRow) {
    ASSERT_TRUE(attach());
    grid.setColCount(2, false);
    // With no rows yet, the header row is the last row there is. New rows that repeated it would
    // take over the titles and the tag set on the corner below.
    grid.setColumnHeaders(strings({u"Name", u"Value"}));
    SSSetCellTag(grid, 0, 0, u"settings");
    ASSERT_TRUE(grid.setRowCount(3));
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"", u"", u""}));
    Vrk_String tag;
    // The new header cells must have no tag either, while the corner cell keeps its own.
    grid.getCellText(H, 2, Vrk_Spread::kTag, tag);
    EXPECT_TRUE(tag.isEmpty());
    grid.getCellText(H, H, Vrk_Spread::kTag, tag);
    EXPECT_EQ(tag, u"settings");
    LOGFONT font;
    SSGetFont(grid, 1, 0, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);  // the header fonts are set when the first rows come
    SSGetFont(grid, 0, 3, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
}

TEST_F(VrkSpreadTest, NewColumnsCopyTheLastOnlyWhenAsked) {
    fill(2, 2);
    // Without copying, the new column is empty and the grid does not count as changed.
    ASSERT_TRUE(grid.setColCount(3, false));
    EXPECT_EQ(cell(3, 2), u"");
    EXPECT_FALSE(changed());
    ASSERT_TRUE(grid.setColCount(5, true));
    EXPECT_EQ(cell(5, 2), u"");  // the copy of the empty column 3
    grid.setCellText(5, 1, u"last");
    // The copy is taken from the column that is last at the time of the call, here column 5 with
    // the text just set.
    ASSERT_TRUE(grid.setColCount(6, true));
    EXPECT_EQ(cell(6, 1), u"last");
    EXPECT_TRUE(changed());
}

TEST_F(VrkSpreadTest, FontsWithTextTipsAndApplyFonts) {
    fill(2, 2);
    grid.setFontFace(u"DejaVu Sans");
    grid.setFontHeight(18);
    // An explicit font for one cell, which also turns on the text tips and gives them the same
    // face and weight.
    ASSERT_TRUE(grid.setFont(1, 1, 1, 1, u"Courier", 12, true, true));
    int mode = 0, delay = -1;
    LOGFONT tip;
    SSGetTextTip(grid, &mode, &delay, &tip, nullptr, nullptr);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(delay, 0);
    EXPECT_EQ(tip.lfFaceName, u"Courier");
    EXPECT_EQ(tip.lfWeight, FW_BOLD);

    // Applies the stored face and height to the whole grid, so it also overrides the Courier just
    // set on (1, 1). The header row is bold again while the cells are normal.
    ASSERT_TRUE(grid.applyFonts());
    LOGFONT font;
    SSGetFont(grid, 1, 1, &font);
    EXPECT_EQ(font.lfFaceName, u"DejaVu Sans");
    EXPECT_EQ(font.lfHeight, 18);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    SSGetFont(grid, 2, 0, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
}

// ---------------------------------------------------------------- contents

TEST_F(VrkSpreadTest, CellTextsByKindAndNumbers) {
    fill(3, 3);
    grid.setNumberType(1, 1, 1, 1, 1, false);
    // One decimal is shown but the full value is kept, so the same cell reads 2.3 as displayed and
    // 2.26 as a value.
    SSSetValue(grid, 1, 1, u"2.26");
    SSSetFormula(grid, 2, 1, u"A1+1");
    // The formula must have its result before it is read. It works with the stored value, not the
    // displayed one: 2.26 + 1 gives 3.26.
    SSReCalc(grid);
    SSSetCellTag(grid, 3, 1, u"tagged");
    struct Case {
        int col, kind;
        std::u16string expected;
    };
    // As the cases show, kind 0 is the displayed text, 1 the formula, 2 the tag and 3 the value.
    for (const Case& c : {Case{1, 0, u"2.3"}, Case{1, 3, u"2.26"}, Case{2, 1, u"A1+1"}, Case{2, 3, u"3.26"},
                          Case{3, 2, u"tagged"}, Case{3, 0, u"1.3"}}) {
        Vrk_String text;
        EXPECT_TRUE(grid.getCellText(c.col, 1, c.kind, text)) << c.col << " " << c.kind;
        EXPECT_EQ(text, c.expected) << c.col << " " << c.kind;
    }
    // The old text must be gone after the failed read of column 4 in a grid of three columns.
    Vrk_String text = u"old";
    EXPECT_FALSE(grid.getCellText(4, 1, 0, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(grid.getCellText(1, 4, 0, text));
    EXPECT_FALSE(grid.setCellText(1, 4, u"x"));

    // A number written this way is rounded to two decimals as text, so 3.14159 becomes 3.14.
    ASSERT_TRUE(grid.setCellDouble(2, 2, 3.14159));
    EXPECT_EQ(cell(2, 2), u"3.14");
    grid.setCellText(3, 3, u"12.5 mm");
    double value = 0;
    ASSERT_TRUE(grid.getCellDouble(3, 3, value));
    EXPECT_DOUBLE_EQ(value, 12.5);  // read as the C library reads a number at the start
    EXPECT_EQ(grid.getCellType(9, 9), -1);
}

TEST_F(VrkSpreadTest, ColumnsAreWrittenToTheRowCountAndReadBackTyped) {
    fill(4, 3);
    // The array has one text more than the grid has rows; the surplus is dropped and the grid does
    // not grow.
    ASSERT_TRUE(grid.setColumn(1, strings({u"a", u"b", u"c", u"beyond"}), false));
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(grid.getRowCount(), 3);
    EXPECT_FALSE(grid.setColumn(5, strings({u"x"}), true));

    // Two values for three rows: row 3 keeps its "3.2", which the typed read further down turns
    // into 3.
    ASSERT_TRUE(grid.setColumn(2, AcArray<int>{7, -3}));
    // These values test the rounding. 1.005 is stored as a binary number slightly below 1.005, so
    // plain formatting to two decimals would give 1.00; the grid must give 1.01. -0.125 lies
    // exactly between two results and must go away from zero, to -0.13.
    ASSERT_TRUE(grid.setColumn(3, AcArray<double>{1.005, 2.5, -0.125}));
    ASSERT_TRUE(grid.setColumn(4, AcArray<bool>{true, false, true}));
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"7", u"-3", u"3.2"}));
    EXPECT_EQ(column(3), (std::vector<std::u16string>{u"1.01", u"2.50", u"-0.13"}));
    EXPECT_EQ(column(4), (std::vector<std::u16string>{u"1", u"0", u"1"}));

    AcArray<int> ints;
    ASSERT_TRUE(grid.getColumn(2, ints));
    EXPECT_EQ(ints.length(), 3);
    EXPECT_EQ(ints[0], 7);
    EXPECT_EQ(ints[1], -3);
    EXPECT_EQ(ints[2], 3);
    AcArray<double> doubles;
    ASSERT_TRUE(grid.getColumn(3, doubles));
    EXPECT_DOUBLE_EQ(doubles[1], 2.5);
    AcArray<bool> bools;
    ASSERT_TRUE(grid.getColumn(4, bools));
    EXPECT_TRUE(bools[0]);
    EXPECT_FALSE(bools[1]);

    // In this grid of three rows the 3 is kept, while -1 and 4 are written as 0.
    ASSERT_TRUE(grid.setColumnIndices(2, AcArray<int>{-1, 3, 4}));
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"0", u"3", u"0"}));
}

TEST_F(VrkSpreadTest, RowsHeadersAndClearing) {
    fill(3, 3);
    // The fourth text has no column and is dropped, just as surplus rows are when a column is
    // written.
    ASSERT_TRUE(grid.setRow(2, strings({u"x", u"y", u"z", u"beyond"}), true));
    EXPECT_FALSE(grid.setRow(4, strings({u"x"}), true));
    Vrk_StringArray row;
    ASSERT_TRUE(grid.getRow(2, row));
    EXPECT_EQ(row, strings({u"x", u"y", u"z"}));

    // Two titles for three columns: the third header reads back empty, and the list still has one
    // entry for each column.
    ASSERT_TRUE(grid.setColumnHeaders(strings({u"A", u"B"})));
    ASSERT_TRUE(grid.setRowHeaders(strings({u"one", u"two", u"three", u"four"})));
    Vrk_StringArray headers;
    ASSERT_TRUE(grid.getColumnHeaders(headers));
    EXPECT_EQ(headers, strings({u"A", u"B", u""}));
    EXPECT_EQ(cell(0, 3), u"three");

    // Both ends belong to the range, so rows 1 and 2 are emptied.
    ASSERT_TRUE(grid.clearRows(1, 2));
    // A range that reaches past the last row is refused as a whole, not shortened: row 3 still has
    // its texts below. Row 0 is the header and cannot be cleared this way.
    EXPECT_FALSE(grid.clearRows(2, 4));
    EXPECT_FALSE(grid.clearRow(0));
    Vrk_Array<Vrk_StringArray> rows;
    ASSERT_TRUE(grid.getAllRows(rows));
    ASSERT_EQ(rows.length(), 3);
    EXPECT_EQ(rows[0], strings({u"", u"", u""}));
    EXPECT_EQ(rows[1], strings({u"", u"", u""}));
    EXPECT_EQ(rows[2], strings({u"3.1", u"3.2", u"3.3"}));
    EXPECT_EQ(cell(0, 1), u"one");  // headers are not cleared
}

// ---------------------------------------------------------------- cell types

TEST_F(VrkSpreadTest, TextCellsTakeAtMostTheirLengthWhenThePersonTypes) {
    fill(2, 2);
    // The two calls set different limits, 200 letters here and 100 for the block below, and the
    // 250 typed letters exceed both.
    ASSERT_TRUE(grid.setTextType(1, 1, 1, 2));
    ASSERT_TRUE(grid.setTextBlock(2, 1, 2, 2));
    const std::u16string longText(250, u'w');
    for (int col : {1, 2}) {
        click(col, 1);
        // Empties the cell first, so that its old text does not count towards the limit.
        person().key(VK_DELETE);
        // The line break at the end is the Enter key that finishes the entry; the cell is read
        // only after that.
        person().type(kPlaceholder, longText + u"\n");
        EXPECT_EQ(cell(col, 1).size(), col == 1 ? 200u : 100u);
    }
}

TEST_F(VrkSpreadTest, NumberCellsShowTheirDecimals) {
    fill(2, 2);
    ASSERT_TRUE(grid.setNumberType(1, 1, 2, 2, 3, false));
    // Set after the whole block, so cell (2, 2) alone changes from three decimals to none.
    ASSERT_TRUE(grid.setNumberType(2, 2, 2, 2, 0, true));
    SS_CELLTYPE type;
    SSGetCellType(grid, 1, 1, &type);
    EXPECT_EQ(type.decimals, 3);
    EXPECT_EQ(type.maximum, 99999999999999.0);
    EXPECT_EQ(type.minimum, -99999999999999.0);
    EXPECT_FALSE(type.separator);
    click(1, 1);
    person().type(kPlaceholder, u"1.5\n");
    EXPECT_EQ(cell(1, 1), u"1.500");
    SSGetCellType(grid, 2, 2, &type);
    EXPECT_EQ(type.decimals, 0);
    // Only a difference from the style of a default cell type is required here, not a particular
    // value.
    EXPECT_NE(type.style, SS_CELLTYPE().style);
}

TEST_F(VrkSpreadTest, CheckColumnsShowTheModulePicturesAndTickForThePerson) {
    fill(3, 3);
    ASSERT_TRUE(grid.setCheckColumn(2, true, true));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid.getCellType(2, r), Vrk_Spread::kCheckBoxType);
    SS_CELLTYPE type;
    SSGetCellType(grid, 2, 1, &type);
    EXPECT_TRUE(type.text.empty());
    EXPECT_FALSE(type.picture.empty());
    EXPECT_FALSE(type.picture2.empty());
    // The colour starts as 1, so the black read below, which is 0, must have come from the grid.
    int border = 0, style = 0;
    COLORREF color = 1;
    SSGetBorder(grid, 2, 3, &border, &style, &color);
    EXPECT_EQ(border, 2);
    EXPECT_EQ(style, 6);
    EXPECT_EQ(color, RGB(0, 0, 0));
    long cols = 0;
    // The header of column 2 must be the first cell of a span over two columns, so one title
    // stands above columns 2 and 3.
    EXPECT_EQ(SSGetCellSpan(grid, 2, 0, nullptr, nullptr, &cols, nullptr), SS_SPAN_ANCHOR);
    EXPECT_EQ(cols, 2);

    // One click by the person switches the box on, and its cell then reads "1".
    click(2, 2);
    EXPECT_EQ(cell(2, 2), u"1");
    EXPECT_FALSE(grid.setCheckColumn(4, false, false));
    ASSERT_TRUE(grid.setCheckCell(3, 3, false));
    EXPECT_EQ(grid.getCellType(3, 3), Vrk_Spread::kCheckBoxType);
    EXPECT_FALSE(grid.setCheckCell(3, 4, false));
}

TEST_F(VrkSpreadTest, ListColumnsOnlyOnColumnsOfTheGrid) {
    fill(3, 2);
    // Remembered so that the refused calls can be shown to leave this cell's type alone.
    const int before = grid.getCellType(1, 1);
    for (int col : {0, 4, H}) EXPECT_FALSE(grid.setListColumn(col, strings({u"a"}), false)) << col;
    EXPECT_EQ(grid.getCellType(1, 1), before);

    ASSERT_TRUE(grid.setListColumn(1, strings({u"IPE", u"HEA", u"HEB"}), false));
    SS_CELLTYPE type;
    SSGetCellType(grid, 1, 2, &type);
    // The cell type keeps the entries as one string with tabs between them.
    EXPECT_EQ(type.text, u"IPE\tHEA\tHEB");
    // With false the person can only pick from the list; the block below passes true and also
    // takes typed text.
    EXPECT_FALSE(type.editable);
    click(1, 2);
    ASSERT_TRUE(person().choose(kPlaceholder, u"HEA"));
    EXPECT_EQ(cell(1, 2), u"HEA");

    ASSERT_TRUE(grid.setListBlock(2, 1, 3, 2, strings({u"x", u"y"}), true));
    SSGetCellType(grid, 3, 2, &type);
    EXPECT_TRUE(type.editable);
    EXPECT_EQ(type.text, u"x\ty");
}

TEST_F(VrkSpreadTest, PictureRowsFromFilesThatExist) {
    fill(4, 3);
    vrk::testing::TempDir dir{"vrk-spread-pictures"};
    win::Raster raster(20, 30);
    auto bytes = win::encodeBmp(raster);
    ASSERT_TRUE(bytes);
    const std::string file = (dir / "section.bmp").string();
    ASSERT_TRUE(os::writeFileAtomic(file, *bytes).ok());
    // Remembered to show that a missing file leaves the row as it was: the call must fail before
    // it changes the height or the cell type.
    const int height = grid.GetRowHeightInPixels(2);

    EXPECT_FALSE(grid.insertPictureRow(2, 2, files::toHomePath((dir / "missing.bmp").string())));
    EXPECT_EQ(grid.GetRowHeightInPixels(2), height);
    EXPECT_NE(grid.getCellType(2, 2), int(vrk::spread::TypeCode::Picture));

    ASSERT_TRUE(grid.insertPictureRow(2, 2, files::toHomePath(file)));
    // The row takes the height of the picture: the bitmap is 20 wide and 30 high.
    EXPECT_EQ(grid.GetRowHeightInPixels(2), 30);
    EXPECT_EQ(grid.getCellType(2, 2), int(vrk::spread::TypeCode::Picture));
    long cols = 0;
    EXPECT_EQ(SSGetCellSpan(grid, 2, 2, nullptr, nullptr, &cols, nullptr), SS_SPAN_ANCHOR);
    // The picture starts in column 2 and spans to the last of the four columns, which makes three.
    EXPECT_EQ(cols, 3);
    int border = 0;
    // Read in column 1, left of the picture, so the border must cover more of the row than the
    // picture's own span.
    SSGetBorder(grid, 1, 2, &border, nullptr, nullptr);
    EXPECT_EQ(border, 18);

    // A file that holds no picture leaves the row visible.
    const std::string junk = (dir / "junk.bmp").string();
    ASSERT_TRUE(os::writeFileAtomic(junk, "not a picture").ok());
    // The result of the call is not checked, only that the row keeps this height.
    const int before = grid.GetRowHeightInPixels(3);
    grid.insertPictureRow(1, 3, files::toHomePath(junk));
    EXPECT_EQ(grid.GetRowHeightInPixels(3), before);
}

TEST_F(VrkSpreadTest, ResourcePicturesForBitmapsAndIcons) {
    fill(2, 2);
    ASSERT_TRUE(grid.setResourcePicture(1, 1, kTickedBoxBitmap, false));
    // The last argument says that the resource is an icon and not a bitmap. Both become picture
    // cells, but with different styles.
    ASSERT_TRUE(grid.setResourcePicture(2, 1, 206, true));
    for (int col : {1, 2}) {
        SS_CELLTYPE type;
        SSGetCellType(grid, col, 1, &type);
        EXPECT_EQ(type.code, vrk::spread::TypeCode::Picture) << col;
        EXPECT_EQ(type.style, col == 1 ? 0x210024u : 0x211004u);
    }
    // Neither an id without a resource nor a column past the last may succeed.
    EXPECT_FALSE(grid.setResourcePicture(1, 2, 31999, false));
    EXPECT_FALSE(grid.setResourcePicture(3, 1, kTickedBoxBitmap, false));
}

// ---------------------------------------------------------------- editing rows and columns

TEST_F(VrkSpreadTest, InsertingRowsShiftsTheRestAndCopiesBelowWhenAsked) {
    fill(2, 3);
    // A row can be inserted at 1 to one past the last. With three rows that allows 4, so 5 is
    // refused, and the change flag must stay clear.
    EXPECT_FALSE(grid.insertRow(5, false, false));
    EXPECT_EQ(grid.getRowCount(), 3);
    EXPECT_FALSE(changed());

    // The new row takes its contents from the row it pushes down, so "1.1" stands in rows 1 and 2
    // afterwards.
    ASSERT_TRUE(grid.insertRow(1, false, true));
    EXPECT_EQ(grid.getRowCount(), 4);
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"1.1", u"2.1", u"3.1"}));
    EXPECT_TRUE(changed());

    ASSERT_TRUE(grid.insertRow(5, false, false));  // after the last
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"1.2", u"1.2", u"2.2", u"3.2", u""}));
    LOGFONT font;
    // An inserted row must get the same fonts as the others, bold in the header and normal in the
    // cells, even when it is empty.
    SSGetFont(grid, H, 5, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    SSGetFont(grid, 1, 5, &font);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
}

TEST_F(VrkSpreadTest, InsertingAColumnCopiesTheRightOneWhenAsked) {
    fill(2, 2);
    // The old column 2 moves to 3 and is copied back into the gap, so both hold the same texts.
    ASSERT_TRUE(grid.insertColumn(2, false, true));
    EXPECT_EQ(grid.getColCount(), 3);
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"1.2", u"2.2"}));
    EXPECT_EQ(column(3), (std::vector<std::u16string>{u"1.2", u"2.2"}));
    EXPECT_FALSE(grid.insertColumn(5, false, false));
    ASSERT_TRUE(grid.insertColumn(1, false, false));
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"", u""}));
}

TEST_F(VrkSpreadTest, TheHeaderOfAnInsertedLineIsAskedFor) {
    fill(2, 2);
    // Registered before the insertion, because the prompt is modal: insertRow does not return
    // until this handler has answered it.
    driver.onDialog(Vrk_DlgPromptString::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), dialString(1150).str());
        EXPECT_EQ(d.text(Vrk_DlgPromptString::IDC_PROMPT),
                  (dialString(1151) + u" " + dialString(1152) + u":").str());
        EXPECT_EQ(d.text(Vrk_DlgPromptString::IDC_VALUE), dialString(171).str());
        EXPECT_EQ(d.text(IDOK), u"Ok");
        snapshot(d, "vrk_spread_header_prompt");
        // The box opens with a suggested text. The header becomes "Stiffener" alone, so what is
        // typed replaces the suggestion.
        d.type(u"Stiffener");
        d.click(IDOK);
    });
    ASSERT_TRUE(grid.insertRow(2, true, false));
    EXPECT_EQ(cell(H, 2), u"Stiffener");

    // The prompt is put together from texts: the first part is the same as for a row, and only the
    // word after it differs for a column.
    driver.onDialog(Vrk_DlgPromptString::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(Vrk_DlgPromptString::IDC_PROMPT),
                  (dialString(1151) + u" " + dialString(1153) + u":").str());
        d.type(u"ignored");
        d.click(IDCANCEL);
    });
    ASSERT_TRUE(grid.insertColumn(1, true, false));
    EXPECT_EQ(cell(1, H), dialString(171).str());  // Cancel keeps the text it started with
    // Cancel refuses the typed header, not the insertion: the column is there all the same.
    EXPECT_EQ(grid.getColCount(), 3);
}

TEST_F(VrkSpreadTest, DeletingRowsAndColumns) {
    fill(3, 3);
    // Row 4 is past the last and column 0 is the header; refusing them must not mark the grid as
    // changed.
    EXPECT_FALSE(grid.deleteRow(4));
    EXPECT_FALSE(grid.deleteColumn(0));
    EXPECT_FALSE(changed());
    ASSERT_TRUE(grid.deleteRow(2));
    EXPECT_EQ(grid.getRowCount(), 2);
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"3.1"}));
    EXPECT_TRUE(changed());
    ASSERT_TRUE(grid.deleteColumn(1));
    EXPECT_EQ(grid.getColCount(), 2);
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.2", u"3.2"}));

    // Row 2 now holds what was row 3, and deleting it leaves only the first row, whose second
    // column has been "1.3" since column 1 went.
    click(2, 2);
    ASSERT_TRUE(grid.deleteActiveRow());
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"1.3"}));
}

TEST_F(VrkSpreadTest, TheActiveRowMovesUpAndDownWithTheSelection) {
    fill(2, 3);
    click(2, 2);
    ASSERT_TRUE(grid.moveActiveRowUp());
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"2.1", u"1.1", u"3.1"}));
    // The active cell travels with the moved row and keeps its column, so pressing the button
    // again moves the same row further.
    EXPECT_EQ(active(), (vrk::spread::CellPos{2, 1}));
    EXPECT_TRUE(changed());
    EXPECT_FALSE(grid.moveActiveRowUp());  // already the first

    click(1, 3);
    // Row 3 is the last, so it cannot move down; the first row is refused in the same way above.
    EXPECT_FALSE(grid.moveActiveRowDown());
    // Up and then down brings the row back to its place, so the order is the one from before the
    // click.
    ASSERT_TRUE(grid.moveActiveRowUp());
    ASSERT_TRUE(grid.moveActiveRowDown());
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"2.2", u"1.2", u"3.2"}));
    EXPECT_EQ(active(), (vrk::spread::CellPos{1, 3}));
}

TEST_F(VrkSpreadTest, RowsAddedBelowAndAfterTheActiveRow) {
    fill(2, 2);
    click(2, 1);
    // The new row is empty and becomes the active one in the same column, with the focus in the
    // grid so that the person can type at once.
    ASSERT_TRUE(grid.addRowBelowActive());
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"", u"2.1"}));
    EXPECT_EQ(active(), (vrk::spread::CellPos{2, 2}));
    EXPECT_EQ(CWnd::GetFocus(), &grid);

    // The active row is now the empty row 2. The copy comes from the row below the new one, so
    // "2.1" appears twice and the empty row does not.
    ASSERT_TRUE(grid.insertRowAfterActive(true));
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"", u"2.1", u"2.1"}));
    EXPECT_TRUE(changed());
}

TEST_F(VrkSpreadTest, ARemovedRowLeavesTheSamePlaceActiveWithItsTextSelected) {
    fill(2, 3);
    click(2, 2);
    ASSERT_TRUE(grid.removeActiveRow());
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"1.2", u"3.2"}));
    EXPECT_EQ(active(), (vrk::spread::CellPos{2, 2}));
    EXPECT_EQ(CWnd::GetFocus(), &grid);
    int start = -1, end = -1;
    // Row 3 has moved up into the active place and is open for editing, with its text "3.2"
    // selected from 0 to 3.
    ASSERT_TRUE(SSGetEditSel(grid, &start, &end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    // Ends the editing that the removal started, so that the next call begins without an open
    // cell.
    person().key(VK_ESCAPE);

    ASSERT_TRUE(grid.removeActiveRow());  // the last row: the new last one becomes active
    EXPECT_EQ(active(), (vrk::spread::CellPos{2, 1}));
    person().key(VK_ESCAPE);
    ASSERT_TRUE(grid.removeActiveRow());
    EXPECT_EQ(grid.getRowCount(), 0);
    // On an empty grid there is no active row to remove, and the call says so.
    EXPECT_FALSE(grid.removeActiveRow());
}

TEST_F(VrkSpreadTest, ChecksInTheSelectionTouchOnlyCheckBoxes) {
    fill(4, 4);
    grid.setCheckColumn(2, false, false);
    grid.setCheckColumn(4, false, false);
    // The boxes still hold the texts from fill, such as "1.2", so they are set to a known state
    // first.
    grid.setColumn(2, AcArray<bool>{false, false, false, false});
    grid.setColumn(4, AcArray<bool>{false, false, false, false});
    // The person selects the block from (1, 2) to (3, 3).
    person().drag(at(1, 2), at(3, 3));
    // The block covers columns 1 to 3, but only column 2 has check boxes there. The texts in
    // column 1 must survive, and column 4 lies outside the block.
    ASSERT_TRUE(grid.setChecksInSelection(true));
    EXPECT_EQ(column(1), (std::vector<std::u16string>{u"1.1", u"2.1", u"3.1", u"4.1"}));
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"0", u"1", u"1", u"0"}));
    EXPECT_EQ(column(4), (std::vector<std::u16string>{u"0", u"0", u"0", u"0"}));
    EXPECT_TRUE(changed());

    SSSetSelectBlock(grid, -1, 4, -1, 4);  // the whole last row
    // The -1 for the columns means all of them, so both check columns change in row 4, which the
    // search for boxes must work out from the selection.
    ASSERT_TRUE(grid.setChecksInSelection(true));
    EXPECT_EQ(cell(2, 4), u"1");
    EXPECT_EQ(cell(4, 4), u"1");

    SSSetActiveCell(grid, 2, 2);  // no block: the active cell alone
    ASSERT_TRUE(grid.setChecksInSelection(false));
    EXPECT_EQ(column(2), (std::vector<std::u16string>{u"0", u"0", u"1", u"1"}));
}

TEST_F(VrkSpreadTest, SnapshotOfAStandardGrid) {
    ASSERT_TRUE(attach());
    grid.setStandardLook(true);
    grid.setColCount(3, false);
    grid.setRowCount(4);
    grid.setColumnHeaders(strings({u"Section", u"Length", u"Use"}));
    // The lists and the number type are set before the contents, so the texts and numbers go into
    // cells that already have their final type.
    grid.setListColumn(1, strings({u"IPE 200", u"HEA 300"}), false);
    grid.setColumn(1, strings({u"IPE 200", u"HEA 300", u"IPE 200", u"HEA 300"}), true);
    grid.setNumberType(2, 1, 2, 4, 2, false);
    grid.setColumn(2, AcArray<double>{1200, 850.5, 3000, 42});
    grid.setCheckColumn(3, false, false);
    grid.setColumn(3, AcArray<bool>{true, false, true, false});
    // Puts the active cell at a fixed place, as it is part of the picture being compared.
    click(2, 2);
    win::Dlg d = person();
    snapshot(d, "vrk_spread_standard");
}

}  // namespace
}  // namespace vrk::ui::testing
