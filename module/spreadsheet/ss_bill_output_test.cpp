/*
 * Feeds bills into an HvSSBillOutput and checks both the hidden grid and the file read back from
 * disk. Some tests call the callbacks by hand; those with pictures let Vrk_Bill::feed drive them.
 * The fixture supplies a fixed clock, a temporary folder and a bill of four columns, whose kinds a
 * test may replace before it calls init. Files are reopened only after onEndFeed, which writes
 * them.
 */
#include "module/spreadsheet/ss_bill_output.h"

#include <unistd.h>

#include <filesystem>

#include "core/files/files.h"
#include "core/files/home_path.h"
#include "module/frame/dialog_fixture.h"
#include "module/spreadsheet/ss_settings.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"

namespace vrk::ui::testing {
namespace {

Vrk_StringArray strings(std::initializer_list<const char16_t*> texts) {
    Vrk_StringArray list;
    for (const char16_t* t : texts) list.append(t);
    return list;
}

AcArray<int> ints(std::initializer_list<int> values) {
    AcArray<int> list;
    for (int v : values) list.append(v);
    return list;
}

class BillTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        setCurrentTimeSource([] {
            std::tm t{};
            // tm_year counts from 1900 and tm_mon from 0, so this is 7 March 2026, 09:05.
            t.tm_year = 2026 - 1900, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5;
            return t;
        });
    }
    void TearDown() override {
        // The time source is set globally, so the fixed one must not stay behind for other tests.
        setCurrentTimeSource({});
        DialogTest::TearDown();
    }

    Vrk_String file(const std::string& name) const { return vrk::files::toHomePath((dir / name).string()); }
    // Takes columns and kinds from the fixture at the time of the call, so a test that wants other
    // kinds has to assign them first.
    Acad::ErrorStatus init(HvSSBillOutput& out, const Vrk_String& path, Vrk_StringArray varNames = {},
                           Vrk_StringArray varValues = {}) {
        return out.init(path, columns, {}, kinds, u"", varNames, varValues);
    }
    // Only the second column differs between lines, so its text tells which line a row holds. The
    // temporary string lives until the return statement is done, by which time the list has been
    // built.
    static Vrk_StringArray line(int n) {
        return strings({u"PL", Vrk_String(n).c_str(), u"2", u"12.5"});
    }
    static spread::Sheet reopen(const Vrk_String& path) {
        spread::Sheet s;
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // recorded and the sheet is returned as it is.
        EXPECT_TRUE(spread::loadSheet(s, path.view()).ok());
        return s;
    }
    static HvSSSettings settingsOf(Vrk_Spread& grid) {
        HvSSSettings settings;
        settings.readFromGrid(&grid);
        return settings;
    }

    vrk::testing::TempDir dir{"vorkan-bill"};
    Vrk_StringArray columns = strings({u"Part", u"Number", u"Count", u"Mass"});
    // Text for the part, kind 1 for number and count, kind 2 for the mass.
    AcArray<int> kinds = ints({3, 1, 1, 2});
};

TEST_F(BillTest, RowsGrowInBlocksAndTheTailIsCutOff) {
    HvSSBillOutput out;
    ASSERT_EQ(init(out, file("b.sss")), Acad::eOk);
    Vrk_Spread& grid = *out.grid();
    EXPECT_EQ(grid.getRowCount(), 11);
    ASSERT_EQ(out.onStartFeed(), Acad::eOk);
    std::vector<int> grewAt;
    for (int n = 1; n <= 250; ++n) {
        const int before = grid.getRowCount();
        out.onAddRow(line(n));
        if (grid.getRowCount() != before) grewAt.push_back(n);
    }
    EXPECT_EQ(grewAt, (std::vector<int>{12, 113, 214}));
    ASSERT_EQ(out.onEndFeed(), Acad::eOk);
    EXPECT_EQ(grid.getRowCount(), 250);

    const spread::Sheet saved = reopen(file("b.sss"));
    EXPECT_EQ(saved.rowCount(), 250);
    EXPECT_EQ(saved.colCount(), 4);
    EXPECT_EQ(saved.text(2, 250), u"250");
    // Cells are addressed by column, then row; row 0 holds the column headers.
    EXPECT_EQ(saved.text(4, 0), u"Mass");
    EXPECT_EQ(saved.text(4, 7), u"12.5");
}

TEST_F(BillTest, KindsShapeTheCellsAndAWiderLineCopiesTheLastColumn) {
    kinds = ints({3, 1});  // columns 3 and 4 keep what they have
    HvSSBillOutput out;
    ASSERT_EQ(init(out, file("k.sss")), Acad::eOk);
    Vrk_Spread& grid = *out.grid();
    // Read before any line is written, as the reference for the columns that have no kind.
    const int untouched = grid.getCellType(3, 1);
    out.onAddRow(line(1));
    EXPECT_EQ(grid.getCellType(1, 1), 1);
    EXPECT_EQ(grid.getCellType(2, 1), 15);
    EXPECT_EQ(grid.getCellType(3, 1), untouched);
    EXPECT_EQ(grid.getCellType(4, 1), untouched);

    // Column 4 has no kind here, so setRowProperties leaves this format alone when the next line
    // takes row 2.
    grid.setNumberType(4, 2, 4, 2, 1, true);  // the last column's format in the next row
    const int lastColumnType = grid.getCellType(4, 2);
    out.onAddRow(strings({u"BOLT", u"2", u"8", u"0.4", u"M20", u"8.8"}));
    // Six values meet a grid of four columns, so addRow widens it, and the new columns take over
    // the format of column 4.
    ASSERT_EQ(grid.getColCount(), 6);
    EXPECT_EQ(grid.getCellType(6, 2), lastColumnType);
    Vrk_String text;
    grid.getCellText(6, 2, Vrk_Spread::kDisplayText, text);
    EXPECT_EQ(text, Vrk_String(u"8.8"));
}

TEST_F(BillTest, SubTotalsMarkOnlyTheirNonEmptyCells) {
    HvSSBillOutput out;
    ASSERT_EQ(init(out, file("s.sss")), Acad::eOk);
    Vrk_Spread& grid = *out.grid();
    out.onAddRow(line(1));
    // The line before took row 1, so the sub-total is in row 2. Its empty second and third values
    // must leave those cells without border and colour.
    out.onAddSubTotals(strings({u"Sum", u"", u"", u"12.5"}), {}, true, 1);
    const HWND h = grid.GetSafeHwnd();
    for (int col = 1; col <= 4; ++col) {
        int type = 0, style = 0;
        COLORREF color = 0, back = 0, fore = 0;
        SSGetBorder(h, col, 2, &type, &style, &color);
        SSGetColor(h, col, 2, &back, &fore);
        const bool marked = col == 1 || col == 4;
        EXPECT_EQ(type, marked ? 31 : 0) << col;
        EXPECT_EQ(back == RGB(164, 209, 255), marked) << col;
    }
    EXPECT_EQ(out.lastRow(), 2);
}

TEST_F(BillTest, VariablesComeAfterDateTitleAndFileName) {
    // The mark is part of the file name, so the title has to be what follows it, without the
    // extension: "Order 12".
    const Vrk_String path = vrk::files::toHomePath((dir / "x").string()) + Vrk_String(u"\u00BFOrder 12.sss");
    HvSSBillOutput out;
    // The value of "Bad" contains a character the settings' text form cannot carry. It alone must
    // be dropped, with a warning, while its neighbours "Project" and "Site" stay.
    ASSERT_EQ(init(out, path, strings({u"Project", u"Bad", u"Site"}),
                   strings({u"Hall 4", u"a\u00A4b", u"North"})),
              Acad::eOk);
    out.onAddRow(line(1));
    ASSERT_EQ(out.onEndFeed(), Acad::eOk);
    const HvSSSettings settings = settingsOf(*out.grid());
    EXPECT_EQ(settings.varNames, strings({u"Date", u"Title", u"BillFilename", u"Project", u"Site"}));
    EXPECT_EQ(settings.varValues, (Vrk_StringArray{Vrk_String(u"07 March, 2026 (09:05)"), Vrk_String(u"Order 12"),
                                                   path, Vrk_String(u"Hall 4"), Vrk_String(u"North")}));
    EXPECT_NE(cad::commandLineText().find(u"Bad holds the settings separator"), std::u16string::npos);
    // The saved file carries them too.
    const spread::Sheet saved = reopen(path);
    // The settings travel in the tag of the corner cell, column 0 and row 0.
    EXPECT_NE(saved.tag(0, 0).find(u"Order 12"), std::u16string::npos);
}

TEST_F(BillTest, AFailedSaveIsReported) {
    HvSSBillOutput out;
    // The folder does not exist. init and the line still succeed, because a bill without pictures
    // first touches the disk in onEndFeed.
    const Vrk_String path = file("no folder") + Vrk_String(u"\\b.sss");
    ASSERT_EQ(init(out, path), Acad::eOk);
    out.onAddRow(line(1));
    EXPECT_EQ(out.onEndFeed(), Acad::eFileAccessErr);
    EXPECT_NE(cad::commandLineText().find(u"cannot be saved"), std::u16string::npos);
}

TEST_F(BillTest, PicturesAreKeptBesideTheBillAndTheCoreFileGoes) {
    Vrk_Bill bill;
    bill.columns = columns;
    bill.kinds = kinds;
    bill.lines = {line(1), line(2)};
    bill.parts = {{"plate", 200, 10}, {"bolt", 60, 20}};
    AcTransaction transaction;
    HvSSBillOutput out;
    ASSERT_EQ(init(out, file("p.sss")), Acad::eOk);
    // Must come before the feed, as onStartFeed opens the picture dialog only when both pointers
    // are set.
    out.setVars(-1, 0, 0, true, true, &bill, &transaction);
    EXPECT_EQ(bill.feed(out), Acad::eOk);
    EXPECT_FALSE(bmpDialogOpen());
    // Line, picture, line, picture, sub-total.
    EXPECT_EQ(out.lastRow(), 5);

    const spread::Sheet saved = reopen(file("p.sss"));
    for (int row : {2, 4}) {
        ASSERT_EQ(saved.typeCode(2, row), spread::TypeCode::Picture) << row;
        ASSERT_EQ(saved.typeCode(1, row), spread::TypeCode::Picture) << row;
        // Checked after the feed, when the core's files have been deleted, so the saved bill must
        // name the copies.
        EXPECT_TRUE(fileExists(Vrk_String(saved.type(2, row).picture))) << row;
        EXPECT_TRUE(fileExists(Vrk_String(saved.type(1, row).picture))) << row;
    }
    // Named after the picture's row: the first line is in row 1 and its picture in row 2.
    EXPECT_TRUE(std::filesystem::exists(dir / "p pictures" / "line2.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "p pictures" / "mark.bmp"));
    // The core's own picture files are gone.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        EXPECT_EQ(entry.path().filename().string().find("vorkan-bill-" + std::to_string(::getpid()) + "-"),
                  std::string::npos);
}

TEST_F(BillTest, RowsAddedAfterAPictureRowShowNoPicture) {
    // Line n sits in row 2n - 1 and its picture in row 2n: the grid grows when line 57 comes,
    // with the picture row 112 as its last row. Column 2 has no kind that would set its type.
    kinds = ints({3});
    Vrk_Bill bill;
    bill.columns = columns;
    bill.kinds = kinds;
    for (int n = 1; n <= 60; ++n) {
        bill.lines.push_back(line(n));
        bill.parts.push_back({"plate", 200, 10});
    }
    AcTransaction transaction;
    HvSSBillOutput out;
    ASSERT_EQ(init(out, file("g.sss")), Acad::eOk);
    out.setVars(-1, 0, 0, true, true, &bill, &transaction);
    ASSERT_EQ(bill.feed(out), Acad::eOk);
    const spread::Sheet saved = reopen(file("g.sss"));
    // 60 lines with a picture each make 120 rows, and the sub-total adds one.
    ASSERT_EQ(saved.rowCount(), 121);
    for (int n = 55; n <= 60; ++n) {
        EXPECT_NE(saved.typeCode(2, 2 * n - 1), spread::TypeCode::Picture) << n;
        EXPECT_EQ(saved.text(2, 2 * n - 1), Vrk_String(n).str()) << n;
        EXPECT_EQ(saved.typeCode(2, 2 * n), spread::TypeCode::Picture) << n;
    }
    EXPECT_NE(saved.typeCode(2, 121), spread::TypeCode::Picture);  // the sub-total
}

TEST_F(BillTest, ASecondInitStartsEmptyAndCopiesShareTheWindow) {
    auto out = std::make_unique<HvSSBillOutput>();
    ASSERT_EQ(init(*out, file("one.sss")), Acad::eOk);
    // Leaves text in the first 30 rows, which the second init has to remove.
    for (int n = 1; n <= 30; ++n) out->onAddRow(line(n));
    out->onEndFeed();

    auto copy = std::make_unique<HvSSBillOutput>(*out);
    EXPECT_EQ(copy->grid(), out->grid());
    // The handle is kept because the window is looked up again after the objects that own it are
    // gone.
    const HWND window = out->grid()->GetParent()->GetSafeHwnd();
    out.reset();
    ASSERT_NE(CWnd::FromHandle(window), nullptr);  // the copy still holds it

    ASSERT_EQ(init(*copy, file("two.sss")), Acad::eOk);
    EXPECT_EQ(copy->lastRow(), 0);
    Vrk_String text;
    // Row 5 held the number 5 in the first bill.
    copy->grid()->getCellText(2, 5, Vrk_Spread::kDisplayText, text);
    EXPECT_TRUE(text.isEmpty());
    copy->onAddRow(line(7));
    ASSERT_EQ(copy->onEndFeed(), Acad::eOk);
    // One row, not 30: the count started again and the spare rows were cut off.
    EXPECT_EQ(reopen(file("two.sss")).rowCount(), 1);
    {
        HvSSBillOutput assigned;
        // The assigned object takes a share in the copy's window, so its end at the closing brace
        // must not destroy that window.
        assigned = *copy;
        EXPECT_EQ(assigned.grid(), copy->grid());
    }
    EXPECT_NE(CWnd::FromHandle(window), nullptr);
    copy.reset();
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);  // gone with the last copy
}

}  // namespace
}  // namespace vrk::ui::testing
