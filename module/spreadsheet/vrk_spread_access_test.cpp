// The wrapper behind the grid access of the document files and of the values tables, and its
// fitting to the contents.
#include <gtest/gtest.h>

#include "core/files/home_path.h"
#include "module/library/prof_values_table.h"
#include "module/spreadsheet/ss_files.h"
#include "module/spreadsheet/ss_settings.h"
#include "module/spreadsheet/vrk_spread_fixture.h"
#include "testing/temp_dir.h"

namespace vrk::ui::testing {
namespace {

// Checks the grid through both access interfaces and its fitting to the contents. Each test starts
// from a grid attached to the fixture's dialog, changes it through the wrapper or an interface,
// and reads the result back, in places straight from the control so that the wrapper does not
// vouch for itself. The document and table tests are round trips: what was written must come back
// equal after the grid or a second table has been filled from it.
class VrkSpreadAccessTest : public VrkSpreadFixture {
protected:
    void SetUp() override {
        VrkSpreadFixture::SetUp();
        // A fatal failure here keeps the test body from running, so the tests need not check for a
        // grid that is not attached.
        ASSERT_TRUE(attach());
    }
};

TEST_F(VrkSpreadAccessTest, FittingMakesEveryTextShowWhole) {
    grid.setColCount(2, false);
    grid.setRowCount(2);
    grid.setColumnHeaders(Vrk_StringArray{u"A", u"Short"});
    grid.setCellText(1, 2, u"a text much longer than the column is wide");
    grid.setCellText(2, 1, u"two\nlines");
    grid.setRowHeaders(Vrk_StringArray{u"first row header"});
    ASSERT_TRUE(grid.autoFitAll());
    // Index 0 is the header row or column, so the headers must show whole as well.
    for (int col = 0; col <= 2; ++col)
        for (int row = 0; row <= 2; ++row) {
            int width = 0, height = 0;
            SSGetMaxTextCellSize(grid, col, row, &width, &height);
            EXPECT_GE(SSGetColWidthInPixels(grid, col), width) << col << "," << row;
            EXPECT_GE(SSGetRowHeightInPixels(grid, row), height) << col << "," << row;
        }
    // Exactly the widest cell's preferred width: the long text in row 2 decides, not the header
    // "A".
    EXPECT_EQ(SSGetColWidthInPixels(grid, 1), grid.getCellWidth(1, 2));
    EXPECT_EQ(grid.getColumnWidth(1), grid.getCellWidth(1, 2));
    EXPECT_EQ(grid.getCellType(1, 0), int(vrk::spread::TypeCode::Static));
    EXPECT_EQ(grid.getCellType(0, 2), int(vrk::spread::TypeCode::Static));

    // Static cells may be left out of a column's width.
    grid.setCellText(2, 0, u"a header far wider than its cells");
    // The fitting above made the header cells static, so the long header is left out and column 2
    // ends narrower than it.
    ASSERT_TRUE(grid.autoFitColumn(2, true));
    EXPECT_LT(SSGetColWidthInPixels(grid, 2), grid.getCellWidth(2, 0));
}

TEST_F(VrkSpreadAccessTest, DocumentsSaveAndLoadThroughTheSettingsAccess) {
    HvSSGridAccess& access = grid;
    ASSERT_TRUE(grid.loadSettings(u"no such settings"));
    EXPECT_EQ(access.getColCount(), 6);
    EXPECT_EQ(access.getRowCount(), 11);
    HvSSSettings settings;
    ASSERT_TRUE(settings.readFromGrid(&access));
    Vrk_String tag;
    ASSERT_TRUE(access.getCellTag(0, 0, tag));
    EXPECT_TRUE(tag.startsWith(u"defaultFont"));

    grid.setCellText(2, 3, u"beam");
    vrk::testing::TempDir dir{"vrk-spread-docs"};
    const Vrk_String path = files::toHomePath((dir / "doc.ss").string());
    ASSERT_TRUE(saveGrid(&access, path));
    EXPECT_FALSE(SSGetBool(grid, SSB_CHANGEMADE));

    // Row 3 with "beam" is cut off here, so the 11 rows expected further down can come only from
    // the load.
    ASSERT_TRUE(access.setMaxRows(2));  // the plain count: nothing is copied
    ASSERT_TRUE(access.setMaxRows(5));
    EXPECT_EQ(cell(1, 5), u"");
    ASSERT_TRUE(access.loadFromFile(path));
    EXPECT_EQ(access.getRowCount(), 11);
    EXPECT_EQ(cell(2, 3), u"beam");
    Vrk_String loaded;
    access.getCellTag(0, 0, loaded);
    EXPECT_EQ(loaded, tag);
    // A failed load answers false and leaves the cells as they were.
    EXPECT_FALSE(access.loadFromFile(files::toHomePath((dir / "missing.ss").string())));
    EXPECT_EQ(cell(2, 3), u"beam");

    ASSERT_TRUE(access.setTextTipMode(2, 10));
    int mode = 0, delay = 0;
    SSGetTextTip(grid, &mode, &delay, nullptr, nullptr, nullptr);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(delay, 10);
    ASSERT_TRUE(access.setCellNoteIndicator(0));
    EXPECT_EQ(SSGetCellNoteIndicator(grid), 0);
}

TEST_F(VrkSpreadAccessTest, AValuesTableGoesIntoTheGridAndBack) {
    Vrk_ProfValuesTable table;
    table.typeName = u"IPE";
    table.columnNames = Vrk_StringArray{u"SysName", u"I/O", u"Name", u"h"};
    table.rows.append(Vrk_StringArray{u"ipe100", u"1", u"IPE 100", u"100"});
    table.rows.append(Vrk_StringArray{u"ipe120", u"0", u"IPE 120", u"120"});
    ASSERT_TRUE(table.setToSS(grid));
    // The grid may keep more rows than the table has; reading back must still give exactly the two
    // written.
    EXPECT_GE(grid.getRowCount(), 2);
    Vrk_ProfValuesTable back;
    back.typeName = u"IPE";
    ASSERT_TRUE(back.getFromSS(grid));
    EXPECT_EQ(back.columnNames, table.columnNames);
    EXPECT_EQ(back.rows, table.rows);
}

}  // namespace
}  // namespace vrk::ui::testing
