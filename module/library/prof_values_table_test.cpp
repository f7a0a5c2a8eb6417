/*
 * Checks the values table against real files in a library folder, on its own in memory, and
 * against the in-memory grid. The file tests write through the table or by hand and read back,
 * including ragged, short and unreadable files. The plain table tests cover column lookup, active
 * flags and the naming of new sizes. The grid tests show a table, edit the grid and take it back.
 * Several tests pass in arrays or tables that already hold something, so that a failed call which
 * changes them is noticed.
 */
#include "module/library/prof_values_table.h"

#include <gtest/gtest.h>

#include "core/strings/string_helpers.h"
#include "module/library/library_fixture.h"
#include "module/library/memory_grid_access.h"

namespace {

using vrk::ui::testing::LibraryFolders;
using vrk::ui::testing::tableRows;

std::string commandLine() { return vrk::cad::commandLineUtf8(); }

// A table of type "T" whose rows carry the given "I/O" cells.
Vrk_ProfValuesTable tableWithFlags(std::initializer_list<const char16_t*> flags) {
    // System names are numbered from 0: the flags {"1", "0"} give the rows "s0", "1", "T s0" and
    // "s1", "0", "T s1".
    Vrk_ProfValuesTable t;
    t.typeName = u"T";
    t.columnNames = stringArr(u"SysName", u"I/O", u"English");
    int n = 0;
    for (const char16_t* flag : flags) {
        const Vrk_String sys = Vrk_String(u"s") + Vrk_String(n++);
        t.rows.append(stringArr(sys, flag, u"T " + sys));
    }
    return t;
}

class ValuesFileTest : public ::testing::Test {
protected:
    // Files written under its prof() paths are the ones readFromFile finds, and lib() is the
    // folder above them.
    LibraryFolders folders;
};

TEST_F(ValuesFileTest, RoundTripKeepsEveryCellAndRaggedRows) {
    Vrk_ProfValuesTable t;
    // Differs from the file name on purpose: the name read back has to come from "RHS.pr", not
    // from this field.
    t.typeName = u"ignored";
    t.shape = u"10";
    t.columnNames = stringArr(u"SysName", u"I/O", u"English", u"h", u"b", u"t", u"r");
    t.rows = tableRows({
        stringArr(u"100x50x5", u"1", u"RHS 100x50x5", u"100", u"50", u"5", u"10"),
        stringArr(u"short", u"0"),                            // fewer cells than columns
        Vrk_StringArray{},                                    // no cells at all
        stringArr(u""),                                       // one empty cell
        stringArr(u"tab\there", u"1", u"line\nbreak \\ ä€𝄞"),  // separators and non-ASCII
        stringArr(u"a", u"1", u"b", u"1", u"2", u"3", u"4", u"beyond the columns"),
    });
    ASSERT_TRUE(t.writeToFile(u"RHS.pr"));

    // The file's logical rows: the shape alone, the column names, then the data.
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> fileRows;
    // Reads the file without the table class, so that a mistake made alike in writing and reading
    // cannot cancel itself out.
    ASSERT_TRUE(readFile(Vrk_ProfValuesTable::valuesFolder() + u"RHS.pr", base, fileRows));
    ASSERT_EQ(fileRows.length(), 2 + t.rows.length());
    EXPECT_EQ(fileRows[0], stringArr(u"10"));
    EXPECT_EQ(fileRows[1], t.columnNames);

    Vrk_ProfValuesTable back;
    ASSERT_TRUE(back.readFromFile(u"RHS.pr"));
    EXPECT_EQ(back.typeName, u"RHS");  // the file's base name, never written into it
    EXPECT_EQ(back.shape, t.shape);
    EXPECT_EQ(back.columnNames, t.columnNames);
    // Compares the ragged rows cell for cell, so a row without cells must stay distinct from one
    // with a single empty cell, and the cell beyond the columns must survive.
    EXPECT_EQ(back.rows, t.rows);
}

TEST_F(ValuesFileTest, EmptyTableWritesTheTwoHeaderRowsOnly) {
    Vrk_ProfValuesTable t;
    t.shape = u"Plate.dwg";
    t.columnNames = stringArr(u"SysName", u"I/O", u"English");
    ASSERT_TRUE(t.writeToFile(u"PL.pr"));

    Vrk_ProfValuesTable back;
    // An old row that has to disappear: reading replaces the rows even when the file has no data
    // rows.
    back.rows.append(stringArr(u"old"));
    ASSERT_TRUE(back.readFromFile(u"PL.pr"));
    EXPECT_EQ(back.shape, u"Plate.dwg");
    EXPECT_EQ(back.columnNames, t.columnNames);
    EXPECT_TRUE(back.rows.isEmpty());
}

// Files too short for both header rows keep their rows as data and the header as it was; a
// first row without cells keeps the shape.
TEST_F(ValuesFileTest, ShortFilesAndHeaderlessShapeRow) {
    struct Case {
        const char* text;
        Vrk_String shape;
        Vrk_StringArray columns;
        Vrk_Array<Vrk_StringArray> rows;
    };
    const Vrk_StringArray oldColumns = stringArr(u"SysName", u"I/O");
    // The cases have 0, 1, 3 and 2 file rows. With fewer than two, nothing is taken as header, so
    // "7" and "x" stay a data row. In the third, the blank first line is a row without cells, and
    // the names still come from the second.
    const Case cases[] = {
        {"", u"old shape", oldColumns, {}},
        {"7\tx\n", u"old shape", oldColumns, tableRows({stringArr(u"7", u"x")})},
        {"\nA\tB\n1\n", u"old shape", stringArr(u"A", u"B"), tableRows({stringArr(u"1")})},
        {"3\nA\n", u"3", stringArr(u"A"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folders.writeText(folders.prof("X.pr"), c.text);
        Vrk_ProfValuesTable t;
        t.shape = u"old shape";
        t.columnNames = oldColumns;
        ASSERT_TRUE(t.readFromFile(u"X.pr"));
        EXPECT_EQ(t.typeName, u"X");
        EXPECT_EQ(t.shape, c.shape);
        EXPECT_EQ(t.columnNames, c.columns);
        EXPECT_EQ(t.rows, c.rows);
    }
}

TEST_F(ValuesFileTest, HandWrittenRaggedFileReadsMissingCellsAsEmpty) {
    // Row "120" stops after its flag, the blank line becomes a row without cells, and row "140"
    // lacks its last cell.
    folders.writeText(folders.prof("IPE.pr"),
                      "1\r\nSysName\tI/O\tEnglish\th\tb\r\n100\t1\tIPE 100\t100\t55\r\n120\t0\r\n\r\n140\t1\tIPE 140\t140\r\n");
    Vrk_ProfValuesTable t;
    ASSERT_TRUE(t.readFromFile(u"IPE.pr"));
    EXPECT_EQ(t.shape, u"1");
    ASSERT_EQ(t.rows.length(), 4);
    EXPECT_EQ(t.rows[1], stringArr(u"120", u"0"));
    EXPECT_TRUE(t.rows[2].isEmpty());

    Vrk_StringArray widths;
    // The upper-case "B" finds column "b" at index 4. The first data row has five cells, so the
    // column exists, and the three shorter rows give empty texts.
    ASSERT_TRUE(t.getColumn(widths, u"B"));
    EXPECT_EQ(widths, stringArr(u"55", u"", u"", u""));
    Vrk_StringArray names;
    t.getSysNames(names);
    EXPECT_EQ(names, stringArr(u"IPE-100", u"IPE-120", u"IPE-", u"IPE-140"));
    t.getFilteredSysNames(names);
    // Only "120" with its "0" is left out. The row without cells has an empty flag, which counts
    // as active here, and its empty system name leaves just "IPE-".
    EXPECT_EQ(names, stringArr(u"IPE-100", u"IPE-", u"IPE-140"));
}

TEST_F(ValuesFileTest, FailedReadLeavesTheTableAsItWas) {
    // The bytes FF and FE are not valid UTF-8, so this file exists but cannot be read as text.
    folders.writeText(folders.prof("Bad.pr"), "1\nSysName\t\xff\xfe\n");
    Vrk_ProfValuesTable t = tableWithFlags({u"1"});
    t.shape = u"5";
    const Vrk_ProfValuesTable before = t;
    // One missing file, one unreadable file and three names that lead out of the values folder;
    // the fourth goes down one folder and up two.
    for (const char16_t* name : {u"Missing.pr", u"Bad.pr", u"..\\Bad.pr", u"prof\\..\\..\\x.pr", u"Z:\\etc\\passwd"}) {
        SCOPED_TRACE(Vrk_String(name).toUtf8());
        EXPECT_FALSE(t.readFromFile(name));
        EXPECT_EQ(t.typeName, before.typeName);
        EXPECT_EQ(t.shape, before.shape);
        EXPECT_EQ(t.columnNames, before.columnNames);
        EXPECT_EQ(t.rows, before.rows);
    }
}

TEST_F(ValuesFileTest, WritingOutsideTheValuesFolderIsRefused) {
    const Vrk_ProfValuesTable t = tableWithFlags({u"1"});
    EXPECT_FALSE(t.writeToFile(u"..\\Escaped.pr"));
    EXPECT_FALSE(t.writeToFile(u"/tmp/Escaped.pr"));
    // The place where "..\\Escaped.pr" would have landed, one level above the values folder.
    EXPECT_FALSE(std::filesystem::exists(folders.lib("Escaped.pr")));
    // Only writing reports the refused name; reading treats it silently, like a missing file.
    EXPECT_NE(commandLine().find("outside the values folder"), std::string::npos) << commandLine();
    // A name with dots that is not a parent folder is an ordinary name.
    EXPECT_TRUE(t.writeToFile(u"..T.pr"));
    EXPECT_TRUE(std::filesystem::exists(folders.prof("..T.pr")));
}

TEST(ValuesTable, ColumnsFollowTheFirstRow) {
    Vrk_ProfValuesTable t;
    t.columnNames = stringArr(u"SysName", u"I/O", u"English", u"h");
    // The same array goes through all the refused calls, so one check at the end shows that none
    // of them touched it.
    Vrk_StringArray out = stringArr(u"untouched");
    EXPECT_FALSE(t.getColumn(out, 0));  // no rows
    EXPECT_EQ(out, stringArr(u"untouched"));

    t.rows = tableRows({stringArr(u"a", u"1"), stringArr(u"b", u"1", u"B", u"7"), stringArr(u"c")});
    EXPECT_FALSE(t.getColumn(out, 3));  // named, and long enough in row 1, but not in row 0
    // The name is found at index 3, but the lookup by name ends in the lookup by index, where the
    // first row with its two cells refuses it.
    EXPECT_FALSE(t.getColumn(out, u"h"));
    EXPECT_FALSE(t.getColumn(out, -1));
    EXPECT_FALSE(t.getColumn(out, u"missing"));
    EXPECT_EQ(out, stringArr(u"untouched"));

    ASSERT_TRUE(t.getColumn(out, u"i/o"));  // names compare ignoring case
    // The last row has no flag cell and contributes an empty text, so the column still has one
    // entry per row.
    EXPECT_EQ(out, stringArr(u"1", u"1", u""));
    EXPECT_EQ(t.getColumnIdx(u"ENGLISH"), 2);
    EXPECT_EQ(t.getColumnIdx(u"b"), -1);
}

TEST(ValuesTable, RowAccessChecksItsIndex) {
    Vrk_ProfValuesTable t = tableWithFlags({u"1", u"1", u"1"});
    Vrk_StringArray row = stringArr(u"untouched");
    // The indices just outside either end of three rows.
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(t.getRow(row, bad));
        EXPECT_FALSE(t.deleteRow(bad));
    }
    EXPECT_EQ(row, stringArr(u"untouched"));
    EXPECT_EQ(t.rows.length(), 3);
    ASSERT_TRUE(t.getRow(row, 1));
    EXPECT_EQ(row[0], u"s1");
    ASSERT_TRUE(t.deleteRow(0));
    EXPECT_EQ(t.rows[0][0], u"s1");  // later rows move up
    EXPECT_EQ(t.rows.length(), 2);
}

TEST(ValuesTable, ActiveFlagsDecideFilteredNamesIndicesAndRemoval) {
    Vrk_ProfValuesTable t = tableWithFlags({u"1", u"", u"0", u"1"});
    Vrk_StringArray names;
    t.getSysNames(names);
    EXPECT_EQ(names, stringArr(u"T-s0", u"T-s1", u"T-s2", u"T-s3"));
    t.getFilteredSysNames(names);
    EXPECT_EQ(names, stringArr(u"T-s0", u"T-s1", u"T-s3"));  // an empty flag is active here

    // ... but inactive when counting positions among the active rows.
    const std::pair<int, int> indices[] = {{-1, -1}, {0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, -1}};
    // Worked through: row 2 has one row before it whose flag is not "1", the empty one, giving 2 -
    // 1 = 1; row 3 has two, giving 3 - 2 = 1. Rows -1 and 4 do not exist.
    for (auto [row, expected] : indices)
        EXPECT_EQ(t.getfilteredIdx(row), expected) << "row " << row;

    // This row has no flag cell at all, and removal must keep it, as it keeps the empty flag of
    // "s1".
    t.rows.append(stringArr(u"one cell"));
    t.removeInactiveEntries();
    Vrk_StringArray kept;
    ASSERT_TRUE(t.getColumn(kept, 0));
    EXPECT_EQ(kept, stringArr(u"s0", u"s1", u"s3", u"one cell"));
}

TEST(ValuesTable, SysNamesNeedTheFirstRowToHoldTheFlag) {
    Vrk_ProfValuesTable t;
    t.typeName = u"T";
    // Only the second row has a flag. Since the first row decides which columns exist, both lists
    // come out empty, without the stale entry.
    t.rows = tableRows({stringArr(u"a"), stringArr(u"b", u"1")});
    Vrk_StringArray names = stringArr(u"stale");
    t.getSysNames(names);
    EXPECT_TRUE(names.isEmpty());
    t.getFilteredSysNames(names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(ValuesTable, FindsAndInventsSysNames) {
    Vrk_ProfValuesTable t = tableWithFlags({u"1", u"1"});
    int row = -1;
    EXPECT_TRUE(t.findSysName(u"S1", row));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(t.findSysName(u"s9", row));
    // "s0" and "s1" are both taken, so the number is raised to the first free one; a base that is
    // not in use comes back unchanged.
    EXPECT_EQ(t.findUnusedSysName(u"s0"), u"s2");
    EXPECT_EQ(t.findUnusedSysName(u"new"), u"new");
}

TEST(ValuesTable, WithoutRows) {
    Vrk_ProfValuesTable t;
    t.typeName = u"HEA";
    t.columnNames = stringArr(u"SysName", u"I/O", u"English", u"h");
    Vrk_StringArray names = stringArr(u"stale");
    t.getSysNames(names);
    EXPECT_TRUE(names.isEmpty());
    t.getFilteredSysNames(names);
    EXPECT_TRUE(names.isEmpty());
    int row = 0;
    EXPECT_FALSE(t.findSysName(u"1", row));
    EXPECT_EQ(t.getfilteredIdx(0), -1);
    EXPECT_EQ(t.findUnusedSysName(u"1"), u"1");

    // Index -1 is no row, so there is no template: the new row gets one empty cell per column
    // name, the system name starts from "1", and the display name is the type name plus that.
    ASSERT_TRUE(t.insertRow(-1));
    ASSERT_EQ(t.rows.length(), 1);
    EXPECT_EQ(t.rows[0], stringArr(u"1", u"", u"HEA1", u""));
}

// The new size is modelled on its template row: its name keeps the template name's prefix.
TEST(ValuesTable, InsertRowNamesTheNewSizeAfterItsTemplate) {
    struct Case {
        const char16_t* templateName;
        const char16_t* expectedName;
    };
    const Case cases[] = {
        {u"HE 200 A", u"HE 201"},  // the part before the first digit
        {u"Plate", u"Plate201"},   // no digits: the whole name
        {u"", u"HEA201"},          // empty: the type name
        {u"200 HE", u"HEA201"},    // nothing before the first digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Vrk_String(c.templateName).toUtf8());
        Vrk_ProfValuesTable t;
        t.typeName = u"HEA";
        t.columnNames = stringArr(u"SysName", u"I/O", u"Deutsch", u"English", u"h");
        // Two rows, so that the second can be told apart as the template. Its system name "200" is
        // taken, which makes 201 the next free one.
        t.rows = tableRows({stringArr(u"100", u"1", u"x", u"HE 100 A", u"96"),
                            stringArr(u"200", u"0", u"y", c.templateName, u"190")});
        ASSERT_TRUE(t.insertRow(1));
        ASSERT_EQ(t.rows.length(), 3);
        // The flag "0" and the dimension are copied, so a copy of an inactive size is inactive
        // too. The Deutsch cell stays "y" because only the current language's cell is renamed.
        EXPECT_EQ(t.rows[2], stringArr(u"201", u"0", u"y", c.expectedName, u"190"));
    }
}

TEST(ValuesTable, InsertRowWithoutANameCellOrPastTheEnd) {
    Vrk_ProfValuesTable t;
    t.typeName = u"FL";
    t.columnNames = stringArr(u"SysName", u"I/O", u"English");
    t.rows = tableRows({stringArr(u"10x5", u"1")});  // too short for the English cell
    ASSERT_TRUE(t.insertRow(0));
    // The last number of "10x5" is raised. The row keeps its two cells: no English cell is added
    // to hold a name.
    EXPECT_EQ(t.rows[1], stringArr(u"10x6", u"1"));
    ASSERT_TRUE(t.insertRow(-1));
    // Here the row is built from the three column names, so there is a name cell. "1" is free, as
    // the other names are "10x5" and "10x6".
    EXPECT_EQ(t.rows[0], stringArr(u"1", u"", u"FL1"));

    const auto before = t.rows;
    vrk::cad::clearCommandLine();
    // The table has three rows by now. Index 3 asks for position 4, past the end, and -2 asks for
    // position -1; index 2 would still append.
    EXPECT_FALSE(t.insertRow(3));
    EXPECT_FALSE(t.insertRow(-2));
    EXPECT_EQ(t.rows, before);
    EXPECT_NE(commandLine().find("*Error* Invalid index passed to insert."), std::string::npos);

    // No columns at all: the size still gets its name.
    Vrk_ProfValuesTable bare;
    // With neither a template nor column names the new row starts without cells, so one is added
    // to hold the system name "1".
    ASSERT_TRUE(bare.insertRow(-1));
    EXPECT_EQ(bare.rows[0], stringArr(u"1"));
}

class ValuesGridTest : public ::testing::Test {
protected:
    // One row as wide as the columns, one shorter and one longer, so a trip through the grid shows
    // both padding and cutting. The grid itself starts attached and without rows or columns.
    ValuesGridTest() {
        table.typeName = u"RHS";
        table.shape = u"10";
        table.columnNames = stringArr(u"SysName", u"I/O", u"English", u"h");
        table.rows = tableRows({stringArr(u"a", u"1", u"RHS a", u"100"),
                                stringArr(u"b", u"0"),
                                stringArr(u"c", u"1", u"RHS c", u"120", u"dropped")});
    }
    Vrk_ProfValuesTable table;
    Vrk_MemoryGridAccess grid;
};

TEST_F(ValuesGridTest, ShowsTheTableAndTakesItBack) {
    // The grid starts larger than the table and marked as changed, so the checks below show that
    // setToSS shrinks it and resets the mark. The log is cleared so that it holds only the
    // switches setToSS makes.
    grid.setColCount(9, false);
    grid.setRowCount(20);
    grid.setBoolProperty(Vrk_ProfGridAccess::kChangesMadeProperty, true);
    grid.repaintLog.clear();

    ASSERT_TRUE(table.setToSS(grid));
    EXPECT_EQ(grid.getRowCount(), 3);
    EXPECT_EQ(grid.getColCount(), 4);
    // The flag is column 1 in the table and column 2 in the grid.
    EXPECT_EQ(grid.checkColumns, std::vector<int>{2});
    EXPECT_EQ(grid.autoFits, 1);
    EXPECT_FALSE(grid.getBoolProperty(Vrk_ProfGridAccess::kChangesMadeProperty));
    EXPECT_EQ(grid.repaintLog, (std::vector<bool>{false, true}));
    Vrk_StringArray cells;
    ASSERT_TRUE(grid.getColumnHeaders(cells));
    EXPECT_EQ(cells, table.columnNames);
    ASSERT_TRUE(grid.getRow(2, cells));
    EXPECT_EQ(cells, stringArr(u"b", u"0", u"", u""));  // cleared, not left from before
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid.rowHeader(r), u"RHS");

    // Fills a cell that the table's short second row never had, to show that it comes back as part
    // of that row.
    grid.setCellText(4, 2, u"110");
    Vrk_ProfValuesTable back;
    back.shape = u"kept";
    ASSERT_TRUE(back.getFromSS(grid));
    EXPECT_EQ(back.typeName, u"RHS");
    EXPECT_EQ(back.shape, u"kept");  // the grid does not show the shape
    EXPECT_EQ(back.columnNames, table.columnNames);
    // Rows taken from a grid are all as wide as the grid: the second is padded to four cells, and
    // the fifth cell of the third is lost.
    EXPECT_EQ(back.rows, tableRows({stringArr(u"a", u"1", u"RHS a", u"100"),
                                    stringArr(u"b", u"0", u"", u"110"),
                                    stringArr(u"c", u"1", u"RHS c", u"120")}));
}

TEST_F(ValuesGridTest, EmptyTableEmptiesTheGrid) {
    // Fills the grid first, so that there is something for the empty table to remove.
    ASSERT_TRUE(table.setToSS(grid));
    grid.repaintLog.clear();
    Vrk_ProfValuesTable empty;
    empty.columnNames = table.columnNames;
    EXPECT_FALSE(empty.setToSS(grid));
    EXPECT_EQ(grid.getRowCount(), 0);
    EXPECT_EQ(grid.getColCount(), 0);
    // Repainting has to be switched back on along the early return as well.
    EXPECT_EQ(grid.repaintLog, (std::vector<bool>{false, true}));
}

TEST_F(ValuesGridTest, TakingFromAGridWithoutCellsChangesNothing) {
    const Vrk_ProfValuesTable before = table;
    auto unchanged = [&] {
        EXPECT_EQ(table.typeName, before.typeName);
        EXPECT_EQ(table.columnNames, before.columnNames);
        EXPECT_EQ(table.rows, before.rows);
    };
    grid.setRowCount(3);  // rows, no columns
    EXPECT_FALSE(table.getFromSS(grid));
    unchanged();
    grid.setRowCount(0);
    grid.setColCount(3, false);  // columns, no rows
    EXPECT_FALSE(table.getFromSS(grid));
    unchanged();
    grid.setRowCount(2);
    // Both counts now read -1, so nothing can be taken, and setToSS fails at sizing the rows. The
    // two rows set just before do not matter.
    grid.attached = false;
    EXPECT_FALSE(table.getFromSS(grid));
    EXPECT_FALSE(table.setToSS(grid));
    unchanged();
}

TEST_F(ValuesGridTest, EmptyGridRowsBecomeRowsOfEmptyCells) {
    grid.setColCount(2, false);
    grid.setRowCount(2);
    grid.setCellText(1, 1, u"x");
    ASSERT_TRUE(table.getFromSS(grid));
    // Cells nobody wrote come back as empty texts, not as missing cells, and the three rows of the
    // fixture are replaced.
    EXPECT_EQ(table.rows, tableRows({stringArr(u"x", u""), stringArr(u"", u"")}));
    // No row header was set, so the empty one replaces "RHS".
    EXPECT_EQ(table.typeName, u"");
}

}  // namespace
