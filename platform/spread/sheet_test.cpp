#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "platform/os/utf.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"

namespace vrk::spread {
namespace {

std::string u8(const std::u16string& s) { return os::utf16ToUtf8(s); }

// Where a formula's references go when rows or columns are inserted or deleted. The formula
// sits in J20 so that it stays out of the way of the changes.
TEST(SheetShape, ReferencesFollowInsertedAndDeletedCells) {
    struct Case {
        const char* what;
        bool rows, insert;
        int at, count;
        const char16_t* before;
        const char* after;
    } cases[] = {
        {"row inserted above", true, true, 2, 1, u"A3+$B$5", "A4+$B$6"},
        {"row inserted below", true, true, 9, 2, u"A3+$B$5", "A3+$B$5"},
        {"rows inserted inside a range", true, true, 3, 2, u"SUM(A2:A4)", "SUM(A2:A6)"},
        {"row inserted at range start", true, true, 2, 1, u"SUM(A2:A4)", "SUM(A3:A5)"},
        {"row deleted above", true, false, 1, 1, u"A3+B5", "A2+B4"},
        {"referenced row deleted", true, false, 3, 1, u"A3+B5", "#REF!+B4"},
        {"range shrinks", true, false, 3, 1, u"SUM(A2:A4)", "SUM(A2:A3)"},
        {"range start deleted", true, false, 2, 2, u"SUM(A2:A5)", "SUM(A2:A3)"},
        {"range end deleted", true, false, 4, 3, u"SUM(A2:A5)", "SUM(A2:A3)"},
        {"whole range deleted", true, false, 2, 4, u"SUM(A2:A5)+1", "SUM(#REF!)+1"},
        {"column inserted", false, true, 1, 1, u"A3+$C3", "B3+$D3"},
        {"column deleted", false, false, 2, 1, u"A3+C3+B3", "A3+B3+#REF!"},
        {"columns of a range deleted", false, false, 2, 2, u"SUM(A1:D1)", "SUM(A1:B1)"},
    };
    for (const Case& c : cases) {
        Sheet s;
        s.setAutoRecalc(false);
        ASSERT_TRUE(s.setFormula(10, 20, c.before)) << c.what;
        bool ok = c.rows ? (c.insert ? s.insertRows(c.at, c.count) : s.deleteRows(c.at, c.count))
                         : (c.insert ? s.insertCols(c.at, c.count) : s.deleteCols(c.at, c.count));
        ASSERT_TRUE(ok) << c.what;
        int col = 10, row = 20;
        (c.rows ? row : col) += c.insert ? c.count : -c.count;
        ASSERT_TRUE(s.hasFormula(col, row)) << c.what;
        EXPECT_EQ(u8(s.text(col, row, TextKind::Formula)), c.after) << c.what;
    }
}

TEST(SheetShape, DeletingAReferencedRowGivesRefError) {
    Sheet s;
    s.setNumber(1, 1, 4);
    s.setNumber(1, 2, 5);
    s.setFormula(1, 3, u"A1*A2");
    s.setFormula(2, 3, u"A3+1");
    EXPECT_EQ(u8(s.text(2, 3)), "21");
    ASSERT_TRUE(s.deleteRows(2));
    EXPECT_EQ(u8(s.text(1, 2, TextKind::Formula)), "A1*#REF!");
    EXPECT_EQ(u8(s.text(1, 2)), "#REF!");
    EXPECT_EQ(u8(s.text(2, 2)), "#REF!");  // the error flows on to the dependents
    EXPECT_EQ(s.rowCount(), 499);
}

TEST(SheetShape, LaterRowsShiftWithTheirLooksAndSizes) {
    Sheet s;
    s.setText(1, 3, u"three");
    s.setTag(1, 3, u"t");
    s.setRowHeight(3, 30);
    s.setColors({1, 3, 1, 3}, 0x0000FF, kColorKeep);
    ASSERT_TRUE(s.insertRows(2, 2));
    EXPECT_EQ(u8(s.text(1, 5)), "three");
    EXPECT_EQ(u8(s.tag(1, 5)), "t");
    EXPECT_EQ(s.rowHeight(5), 30);
    EXPECT_EQ(s.backColor(1, 5), 0x0000FFu);
    EXPECT_EQ(s.text(1, 3), u"");
    ASSERT_TRUE(s.deleteRows(1, 4));
    EXPECT_EQ(u8(s.text(1, 1)), "three");
    EXPECT_FALSE(s.insertRows(0));
    EXPECT_FALSE(s.deleteRows(s.rowCount() + 1));
}

TEST(SheetShape, CountsDropCellsBeyondThem) {
    Sheet s;
    s.setColCount(3);
    s.setRowCount(3);
    s.setText(3, 3, u"x");
    EXPECT_FALSE(s.setText(4, 1, u"outside"));
    ASSERT_TRUE(s.setRowCount(2));
    ASSERT_TRUE(s.setRowCount(3));
    EXPECT_EQ(s.text(3, 3), u"");
    EXPECT_EQ(s.cellCount(), 0u);
    EXPECT_FALSE(s.setRowCount(-1));
}

TEST(SheetBlocks, CopyCarriesTypeFormatAndContentsAndMovesRelativeReferences) {
    Sheet s;
    s.setNumber(1, 1, 1.5);
    s.setType({2, 1, 2, 1}, CellType::number(TypeCode::Number, 1, 0, 100, false, 0));
    s.setFormula(2, 1, u"A1*2+$A$1");
    s.setFont({2, 1, 2, 1}, Font{u"Tahoma", 15, 700});
    s.setNumber(1, 2, 10);
    ASSERT_TRUE(s.copyBlock({1, 1, 2, 1}, 1, 2));
    EXPECT_EQ(s.typeCode(2, 2), TypeCode::Number);
    EXPECT_EQ(s.font(2, 2).weight, 700);
    EXPECT_EQ(u8(s.text(2, 2, TextKind::Formula)), "A2*2+$A$1");
    EXPECT_EQ(u8(s.text(2, 2)), "4.5");  // 1.5 * 2 + 1.5 with one decimal
    EXPECT_EQ(u8(s.text(1, 2)), "1.5");  // the copy replaced the 10
    // A copy whose relative reference would leave the sheet shows #REF!.
    s.setFormula(3, 5, u"C4");
    ASSERT_TRUE(s.copyBlock({3, 5, 3, 5}, 3, 1));
    EXPECT_EQ(u8(s.text(3, 1)), "#REF!");
    EXPECT_FALSE(s.copyBlock({1, 1, 2, 2}, 500, 1));  // would not fit
}

TEST(SheetBlocks, SwapExchangesRowsAndRefusesOverlaps) {
    Sheet s;
    s.setText(1, 1, u"first");
    s.setNumber(2, 1, 1);
    s.setText(1, 2, u"second");
    s.setLock({1, 2, 1, 2}, true);
    s.setFormula(3, 2, u"B2*10");
    s.setNumber(2, 2, 2);
    ASSERT_TRUE(s.swapBlocks({1, 1, 3, 1}, 1, 2));
    EXPECT_EQ(u8(s.text(1, 1)), "second");
    EXPECT_TRUE(s.locked(1, 1));
    EXPECT_FALSE(s.locked(1, 2));
    EXPECT_EQ(u8(s.text(1, 2)), "first");
    EXPECT_EQ(u8(s.text(3, 1, TextKind::Formula)), "B1*10");  // moved with its row
    EXPECT_EQ(u8(s.text(3, 1)), "20");
    EXPECT_FALSE(s.swapBlocks({1, 1, 3, 2}, 1, 2));
}

TEST(SheetBlocks, ClearKeepsOrDropsTheLook) {
    Sheet s;
    s.setText(1, 1, u"a");
    s.setType({1, 1, 1, 1}, CellType::checkBox(u"", 0x300, u"on", u"off"));
    ASSERT_TRUE(s.clearBlock({1, 1, 1, 1}, false));
    EXPECT_EQ(s.text(1, 1), u"");
    EXPECT_EQ(s.typeCode(1, 1), TypeCode::CheckBox);
    ASSERT_TRUE(s.clearBlock({kWhole, kWhole, kWhole, kWhole}, true));
    EXPECT_EQ(s.typeCode(1, 1), TypeCode::Edit);
    EXPECT_EQ(s.cellCount(), 0u);
}

TEST(SheetCells, TypesShowAndReadTheirValues) {
    Sheet s;
    s.setType({1, 1, 1, 1}, CellType::number(TypeCode::Number, 2, -9999, 9999, true, 0x10000200));
    s.setText(1, 1, u"1,234.5");
    EXPECT_EQ(u8(s.text(1, 1)), "1,234.50");
    EXPECT_EQ(u8(s.text(1, 1, TextKind::Value)), "1234.5");
    s.setType({2, 1, 2, 1}, CellType::integer(0, 10, 0));
    s.setValue(2, 1, u"7");
    EXPECT_EQ(s.typeCode(2, 1), TypeCode::Integer);
    EXPECT_EQ(u8(s.text(2, 1)), "7");
    s.setType({3, 1, 3, 1}, CellType::number(TypeCode::Percent, 1, 0, 0, false, 0));
    s.setText(3, 1, u"25%");
    EXPECT_EQ(u8(s.text(3, 1)), "25.0%");
    EXPECT_EQ(s.value(3, 1).number, 0.25);
    s.setType({4, 1, 4, 1}, CellType::list(u"one\ttwo", true, 0x100002));
    EXPECT_EQ(s.type(4, 1).text, u"one\ttwo");
    EXPECT_TRUE(s.type(4, 1).editable);
    s.setType({5, 1, 5, 1}, CellType::staticText(140));
    EXPECT_EQ(s.typeCode(5, 1), TypeCode::Static);
    s.setType({6, 1, 6, 1}, CellType::checkBox(u"tick", 0x300, u"8134", u"8136"));
    s.setValue(6, 1, u"1");
    EXPECT_EQ(u8(s.text(6, 1)), "1");
    EXPECT_EQ(s.type(6, 1).picture2, u"8136");
    EXPECT_TRUE(readsAsWhole(s.typeCode(6, 1)));
    EXPECT_EQ(s.typeCode(9, 9), TypeCode::Edit);  // untyped cells are edit cells
    CellType unknown;
    unknown.code = static_cast<TypeCode>(99);
    EXPECT_FALSE(s.setType({1, 1, 1, 1}, unknown));
}

TEST(SheetCells, HeaderIndexNamesTheHeaderCellsAndTheCorner) {
    Sheet s;
    s.setText(kHeaderIndex, 3, u"row three");
    s.setText(2, 0, u"column B");
    s.setTag(kHeaderIndex, kHeaderIndex, u"settings");
    EXPECT_EQ(u8(s.text(0, 3)), "row three");
    EXPECT_EQ(u8(s.text(2, kHeaderIndex)), "column B");
    EXPECT_EQ(u8(s.tag(0, 0)), "settings");
    EXPECT_FALSE(s.setText(-2, 1, u"x"));
}

TEST(SheetLooks, ColoursAndBordersKeepWhatIsAskedToBeKept) {
    Sheet s;
    s.setColors({1, 1, 2, 1}, 0x112233, 0x445566);
    s.setColors({1, 1, 1, 1}, kColorKeep, 0x000000);
    EXPECT_EQ(s.backColor(1, 1), 0x112233u);
    EXPECT_EQ(s.foreColor(1, 1), 0x000000u);
    EXPECT_EQ(s.foreColor(2, 1), 0x445566u);
    s.setBorder({1, 1, 1, 1}, Border{2, 6, 0x000000});
    s.setBorder({1, 1, 1, 1}, Border{31, 1, kColorKeep});
    EXPECT_EQ(s.border(1, 1), (Border{31, 1, 0x000000}));
    EXPECT_EQ(s.backColor(3, 3), kColorDefault);
}

// Every field takes part in a style's identity: a look that differs anywhere is a style of its
// own, an equal one is the same style; numbers count by their bits, as the file writes them.
TEST(SheetLooks, StylesAreSharedExactlyWhenEveryFieldIsEqual) {
    Sheet s;
    const CellStyle base;
    const std::vector<std::function<void(CellStyle&)>> changes = {
        [](CellStyle& c) { c.type.code = TypeCode::Static; },
        [](CellStyle& c) { c.type.style = 1; },
        [](CellStyle& c) { c.type.maxLength = 5; },
        [](CellStyle& c) { c.type.decimals = 3; },
        [](CellStyle& c) { c.type.minimum = 1; },
        [](CellStyle& c) { c.type.maximum = -0.0; },
        [](CellStyle& c) { c.type.separator = true; },
        [](CellStyle& c) { c.type.editable = true; },
        [](CellStyle& c) { c.type.text = u"a"; },
        [](CellStyle& c) { c.type.picture = u"a"; },
        [](CellStyle& c) { c.type.picture2 = u"a"; },
        [](CellStyle& c) { c.font.face = u"Arial"; },
        [](CellStyle& c) { c.font.height = 16; },
        [](CellStyle& c) { c.font.weight = 700; },
        [](CellStyle& c) { c.font.italic = true; },
        [](CellStyle& c) { c.font.underline = true; },
        [](CellStyle& c) { c.back = 1; },
        [](CellStyle& c) { c.fore = 1; },
        [](CellStyle& c) { c.border.type = 1; },
        [](CellStyle& c) { c.border.style = 1; },
        [](CellStyle& c) { c.border.color = 1; },
        [](CellStyle& c) { c.locked = true; },
    };
    const std::uint32_t plain = s.styleId(base);
    std::set<std::uint32_t> ids{plain};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        CellStyle changed = base;
        changes[i](changed);
        const std::uint32_t id = s.styleId(changed);
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_EQ(s.styleId(changed), id);
    }
    EXPECT_EQ(s.styleId(base), plain);
    CellStyle nan = base;
    nan.type.minimum = std::nan("");
    EXPECT_EQ(s.styleId(nan), s.styleId(nan));
}

TEST(SheetSizes, UnitsAndPixelsConvert) {
    Sheet s;
    EXPECT_EQ(s.colWidthPixels(1), 72);
    EXPECT_EQ(s.rowHeightPixels(1), 16);
    ASSERT_TRUE(s.setColWidthPixels(2, 100));
    EXPECT_EQ(s.colWidth(2), 12.5);
    EXPECT_EQ(s.colWidthPixels(2), 100);
    ASSERT_TRUE(s.setRowHeightPixels(kHeaderIndex, 20));
    EXPECT_EQ(s.rowHeight(0), 15);
    EXPECT_FALSE(s.setColWidth(1, -1));
}

TEST(SheetSizes, PreferredSizeFollowsTextFontAndType) {
    Sheet s;
    s.setTextMeasurer([](const Font& f, std::u16string_view line) {
        return PixelSize{std::int32_t(line.size()) * (f.weight >= 700 ? 10 : 7), f.height};
    });
    s.setText(1, 1, u"abcd");
    EXPECT_EQ(s.preferredSize(1, 1).width, 4 * 7 + 6);
    EXPECT_EQ(s.preferredSize(1, 1).height, 15 + 4);
    s.setFont({1, 1, 1, 1}, Font{u"Tahoma", 20, 700});
    s.setText(1, 1, u"ab\nabcdef");
    EXPECT_EQ(s.preferredSize(1, 1).width, 6 * 10 + 6);
    EXPECT_EQ(s.preferredSize(1, 1).height, 2 * 20 + 4);
    s.setType({2, 1, 2, 1}, CellType::checkBox(u"", 0x300, u"", u""));
    EXPECT_EQ(s.preferredSize(2, 1).width, 6 + 17);
    Sheet plain;  // the fixed-width estimate
    plain.setText(1, 1, u"abcd");
    EXPECT_GT(plain.preferredSize(1, 1).width, plain.preferredSize(2, 1).width);
}

TEST(SheetSpans, CoverCellsAndMoveWithRows) {
    Sheet s;
    ASSERT_TRUE(s.addSpan(2, 3, 3, 2));  // B3:D4
    Span sp;
    ASSERT_TRUE(s.spanAt(4, 4, sp));
    EXPECT_EQ(sp, (Span{2, 3, 3, 2}));
    EXPECT_TRUE(s.liesUnderSpan(3, 3));
    EXPECT_FALSE(s.liesUnderSpan(2, 3));  // the anchor
    EXPECT_FALSE(s.liesUnderSpan(5, 3));
    EXPECT_FALSE(s.addSpan(4, 4, 2, 1));  // overlaps
    EXPECT_FALSE(s.addSpan(1, 1, 1, 1));  // a single cell is no span
    ASSERT_TRUE(s.addSpan(2, 3, 2, 1));   // same anchor: replaced
    EXPECT_FALSE(s.liesUnderSpan(4, 3));
    ASSERT_TRUE(s.addSpan(kHeaderIndex, 5, 2, 1));
    EXPECT_TRUE(s.liesUnderSpan(1, 5));
    s.insertRows(1, 2);
    EXPECT_TRUE(s.liesUnderSpan(3, 5));
    EXPECT_TRUE(s.liesUnderSpan(1, 7));
    s.deleteRows(5, 1);  // the anchor row of B5:C5 goes, and with it the span
    EXPECT_FALSE(s.spanAt(3, 5, sp));
    EXPECT_TRUE(s.removeSpan(0, 6));
    EXPECT_TRUE(s.spans().empty());
}

TEST(SheetSpans, RowsInsertedInsideASpanMakeItTallerEverywhere) {
    Sheet s;
    ASSERT_TRUE(s.addSpan(2, 2, 2, 2));  // B2:C3, the tallest span so far
    s.insertRows(3, 3);                  // now B2:C6
    Span sp;
    ASSERT_TRUE(s.spanAt(3, 6, sp));
    EXPECT_EQ(sp, (Span{2, 2, 2, 5}));
    EXPECT_TRUE(s.liesUnderSpan(2, 6));
    EXPECT_FALSE(s.addSpan(3, 6, 2, 1));  // would overlap its last row
    EXPECT_TRUE(s.addSpan(3, 7, 2, 1));
}

TEST(SheetBlocks, CopyAndSwapCarryTheSpansInsideTheBlock) {
    Sheet s;
    ASSERT_TRUE(s.addSpan(1, 1, 2, 1));  // A1:B1, inside the block A1:C2
    ASSERT_TRUE(s.addSpan(3, 2, 2, 1));  // C2:D2 reaches out of it: stays behind
    s.setText(1, 1, u"title");
    ASSERT_TRUE(s.addSpan(2, 11, 2, 1));  // B11:C11 lies in the target block and goes
    ASSERT_TRUE(s.copyBlock({1, 1, 3, 2}, 1, 10));
    Span sp;
    ASSERT_TRUE(s.spanAt(2, 10, sp));
    EXPECT_EQ(sp, (Span{1, 10, 2, 1}));
    EXPECT_EQ(u8(s.text(1, 10)), "title");
    EXPECT_FALSE(s.spanAt(3, 11, sp));
    EXPECT_FALSE(s.spanAt(4, 11, sp));
    EXPECT_TRUE(s.spanAt(2, 1, sp));  // the original stays

    ASSERT_TRUE(s.swapBlocks({1, 10, 2, 10}, 1, 20));
    EXPECT_FALSE(s.spanAt(2, 10, sp));
    ASSERT_TRUE(s.spanAt(2, 20, sp));
    EXPECT_EQ(sp, (Span{1, 20, 2, 1}));
}

// A whole column's look is kept once for the column, however many rows the sheet has; a cell
// of its own keeps what sets it apart.
TEST(SheetLooks, WholeColumnStylesCostNoCellsAndActLikeCellStyles) {
    Sheet s;
    s.setColCount(4);
    s.setRowCount(1000000);
    const CellType check = CellType::checkBox(u"", 0, u"", u"");
    ASSERT_TRUE(s.setType({2, kWhole, 3, kWhole}, check));
    ASSERT_TRUE(s.setColors({3, kWhole, 3, kWhole}, 0x0000FF, kColorKeep));
    EXPECT_EQ(s.cellCount(), 0u);
    EXPECT_EQ(s.typeCode(2, 999999), TypeCode::CheckBox);
    EXPECT_EQ(s.backColor(3, 1), 0x0000FFu);
    EXPECT_EQ(s.typeCode(2, 0), TypeCode::Edit);  // the header row is no body row
    EXPECT_EQ(s.typeCode(1, 5), TypeCode::Edit);

    s.setText(2, 7, u"1");  // a new cell takes the column's look
    EXPECT_EQ(s.typeCode(2, 7), TypeCode::CheckBox);
    s.setText(2, 7, u"");
    EXPECT_EQ(s.cellCount(), 0u);  // nothing sets it apart any more
    ASSERT_TRUE(s.setLock({3, 9, 3, 9}, true));
    EXPECT_EQ(s.cellCount(), 1u);
    EXPECT_TRUE(s.locked(3, 9));
    EXPECT_EQ(s.backColor(3, 9), 0x0000FFu);

    // A later whole-column change reaches the cells with their own look too.
    ASSERT_TRUE(s.setFont({3, kWhole, 3, kWhole}, Font{u"Tahoma", 15, 700}));
    EXPECT_EQ(s.font(3, 9).weight, 700);
    EXPECT_TRUE(s.locked(3, 9));
    EXPECT_EQ(s.font(3, 123456).weight, 700);

    // Clearing part of a column gives that part the default look; the rest keeps the column's.
    ASSERT_TRUE(s.clearBlock({2, 3, 2, 4}, true));
    EXPECT_EQ(s.typeCode(2, 3), TypeCode::Edit);
    EXPECT_EQ(s.typeCode(2, 5), TypeCode::CheckBox);

    // A copy carries the look to a column without one, and back to the default.
    ASSERT_TRUE(s.copyBlock({2, 4, 2, 5}, 1, 4));
    EXPECT_EQ(s.typeCode(1, 4), TypeCode::Edit);
    EXPECT_EQ(s.typeCode(1, 5), TypeCode::CheckBox);
    ASSERT_TRUE(s.copyBlock({1, 1, 1, 1}, 2, 10));
    EXPECT_EQ(s.typeCode(2, 10), TypeCode::Edit);
    EXPECT_EQ(s.typeCode(2, 11), TypeCode::CheckBox);

    // Column styles move with inserted and deleted columns and go with a smaller count.
    ASSERT_TRUE(s.insertCols(1, 1));
    EXPECT_EQ(s.typeCode(3, 100), TypeCode::CheckBox);
    EXPECT_EQ(s.typeCode(2, 100), TypeCode::Edit);
    ASSERT_TRUE(s.deleteCols(3, 1));
    EXPECT_EQ(s.backColor(3, 100), 0x0000FFu);
    EXPECT_EQ(s.typeCode(3, 100), TypeCode::CheckBox);
    ASSERT_TRUE(s.setColCount(2));
    ASSERT_TRUE(s.setColCount(4));
    EXPECT_EQ(s.typeCode(3, 100), TypeCode::Edit);

    ASSERT_TRUE(s.setType({3, kWhole, 3, kWhole}, check));
    ASSERT_TRUE(s.clearBlock({3, kWhole, 3, kWhole}, true));
    EXPECT_EQ(s.typeCode(3, 100), TypeCode::Edit);
    EXPECT_TRUE(s.colStyles().empty());
}

}  // namespace
}  // namespace vrk::spread

namespace vrk::spread {
namespace {

std::u16string n16(int n) { return os::utf8ToUtf16(std::to_string(n)); }

// A filled column is one compiled formula; every cell still reads its own neighbours, also
// after rows move, and a copy that pushes a reference off the sheet makes only that copy #REF!.
TEST(SheetFormulas, FilledColumnsShareOneFormulaThatEachCellReadsInPlace) {
    Sheet s;
    for (int r = 1; r <= 40; ++r) {
        s.setNumber(1, r, r);
        s.setFormula(2, r, u"A" + n16(r) + u"*2+1");
        s.setFormula(3, r, r == 1 ? u"B1" : u"B" + n16(r) + u"+C" + n16(r - 1));
        s.setFormula(4, r, u"SUM($A$1:A" + n16(r) + u")");
    }
    EXPECT_EQ(s.distinctFormulas(), 4u);  // B, C1, C2 onwards, D
    EXPECT_EQ(u8(s.text(2, 40)), "81");
    EXPECT_EQ(u8(s.text(3, 40)), "1680");  // sum of 2r + 1 for r = 1..40
    EXPECT_EQ(u8(s.text(4, 40)), "820");
    EXPECT_EQ(u8(s.text(4, 7, TextKind::Formula)), "SUM($A$1:A7)");
    s.setRefStyle(RefStyle::R1C1);
    EXPECT_EQ(u8(s.text(3, 9, TextKind::Formula)), "RC[-1]+R[-1]C");
    s.setRefStyle(RefStyle::A1);

    // The same text in another cell is another formula: it names other cells from there.
    s.setFormula(6, 1, u"A1");
    s.setFormula(6, 2, u"A1");
    s.setFormula(6, 3, u"$A$1");
    EXPECT_EQ(s.distinctFormulas(), 7u);
    EXPECT_EQ(u8(s.text(6, 2)), "1");

    ASSERT_TRUE(s.insertRows(20, 2));
    EXPECT_EQ(u8(s.text(2, 42, TextKind::Formula)), "A42*2+1");
    EXPECT_EQ(u8(s.text(3, 22, TextKind::Formula)), "B22+C19");  // its neighbour above moved away
    EXPECT_EQ(u8(s.text(4, 42, TextKind::Formula)), "SUM($A$1:A42)");
    EXPECT_EQ(u8(s.text(3, 42)), "1680");
    s.setNumber(1, 21, 100);  // inside the totals' ranges
    EXPECT_EQ(u8(s.text(4, 42)), "920");
    EXPECT_LE(s.distinctFormulas(), 12u);  // the rows on either side still share theirs

    ASSERT_TRUE(s.copyBlock({2, 1, 3, 1}, 2, 2));  // C1's "B1" copied down is "B2"
    EXPECT_EQ(u8(s.text(3, 2, TextKind::Formula)), "B2");
    ASSERT_TRUE(s.copyBlock({3, 3, 3, 3}, 3, 1));  // "B3+C2" one row up reads above row 1
    EXPECT_EQ(u8(s.text(3, 1, TextKind::Formula)), "B1+#REF!");
    EXPECT_EQ(u8(s.text(3, 3, TextKind::Formula)), "B3+C2");
}

}  // namespace
}  // namespace vrk::spread

namespace vrk::spread {
namespace {

// A number typed as it shows keeps no text of its own; every other way of writing it stays
// as typed, through copies, files and CSV alike.
TEST(SheetCells, NumbersReadBackAsTheyWereWritten) {
    const char16_t* typed[] = {u"1.5", u"2", u"2.0", u"007", u"-0", u"1e3", u" 5", u"123456789012345678", u"0.1", u"abc"};
    Sheet s;
    int r = 1;
    for (const char16_t* t : typed) s.setText(1, r++, t);
    ASSERT_TRUE(s.copyBlock({1, 1, 1, r - 1}, 2, 1));
    Sheet loaded;
    ASSERT_TRUE(loadSheetFromBytes(saveSheetToBytes(s), loaded).ok());
    r = 1;
    for (const char16_t* t : typed) {
        SCOPED_TRACE(u8(t));
        for (const Sheet* sheet : {&s, &loaded})
            for (int col : {1, 2}) {
                EXPECT_EQ(sheet->text(col, r, TextKind::Value), t);
                EXPECT_EQ(sheet->text(col, r), t);
            }
        ++r;
    }
    EXPECT_EQ(s.value(2, 3).number, 2.0);
}

}  // namespace
}  // namespace vrk::spread
