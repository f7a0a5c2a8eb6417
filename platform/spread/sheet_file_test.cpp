/*
 * Tests saving and loading by comparing sheets before and after, and by feeding the loader input
 * it has to refuse. One helper builds a sheet with many kinds of content, another flattens a sheet
 * into a string, so that a single comparison covers the size, the cells with their styles, the
 * measures and the spans. The cases go from bytes in memory, through whole-column styles and
 * altered bytes, to real files in a temporary directory. The last case also swaps the path
 * resolver and makes a write fail, and has to undo both before it ends.
 */
#include <gtest/gtest.h>

#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/spread/sheet_file.h"
#include "testing/temp_dir.h"

namespace vrk::spread {
namespace {

std::string u8(const std::u16string& s) { return os::utf16ToUtf8(s); }

// A sheet that uses every property the file keeps.
Sheet richSheet() {
    Sheet s;
    s.setColCount(8);
    s.setRowCount(12);
    s.setRefStyle(RefStyle::R1C1);
    // The loader starts from true, so finding false after a round trip shows that the setting came
    // from the file. With it off, the recalcAll at the end works out the formulas.
    s.setAutoRecalc(false);
    s.setTag(0, 0, u"defaultFont\u00a44\u00a4Tahoma\u00a4");
    s.setText(2, 0, u"Column B");
    s.setText(0, 3, u"Row 3");
    s.setNumber(1, 1, 1.25);
    s.setNumber(7, 7, 0.1 + 0.2);  // shown as 0.3, kept exactly
    s.setText(1, 2, u"Ünïcode ∑ text\nwith a line break");
    // Given in R1C1 form but stored as A1, so the round trip crosses both notations. With 1.25 in
    // the cell to the left it gives 1.25 * 2 + 1.25 = 3.75, the text in row 2 adding nothing to
    // the sum.
    s.setFormula(2, 1, u"RC[-1]*2+SUM(R1C1:R2C1)");
    // A function that is not known here, so that an error result has to survive saving too.
    s.setFormula(2, 2, u"FROMTABLE(\"c:\\\\a\\\\t3.sss\",R1C1)");
    s.setTag(3, 3, u"tag of C3");
    s.setNote(3, 3, u"note of C3");
    // Blocks are first column, first row, last column, last row: this is column 4, rows 1 to 12.
    s.setType({4, 1, 4, 12}, CellType::checkBox(u"on?", 0x300, u"8134", u"8136"));
    s.setValue(4, 2, u"1");
    s.setType({5, 1, 5, 3}, CellType::list(u"one\ttwo\tthree", true, 0x100002));
    s.setType({6, 1, 6, 1}, CellType::number(TypeCode::Number, 3, -5, 5, true, 0x10000200));
    s.setType({6, 2, 6, 2}, CellType::edit(0x110000, 200));
    s.setType({6, 3, 6, 3}, CellType::pictureCell(u"D:\\pics\\a.bmp", 36));
    s.setType({6, 4, 6, 4}, CellType::button(u"Press", 1));
    s.setType({6, 5, 6, 5}, CellType::staticText(140));
    s.setType({6, 6, 6, 6}, CellType::integer(-10, 10, 0));
    // Row 0, the header cells of all eight columns.
    s.setFont({1, 0, 8, 0}, Font{u"Tahoma", 13, 700, true, true});
    s.setColors({1, 1, 3, 3}, 0xA4D1FF, 0x323232);
    s.setBorder({1, 4, 2, 4}, Border{31, 1, 0x000000});
    s.setLock({3, 1, 3, 12}, true);
    s.setColWidth(0, 3.5);
    s.setColWidthPixels(2, 100);
    s.setRowHeight(5, 30);
    // Seven columns from column 2 reach column 8, the last one; the next span starts in the header
    // column.
    s.addSpan(2, 6, 7, 1);
    s.addSpan(0, 8, 2, 2);
    s.recalcAll();
    return s;
}

// Everything a person could tell apart, as one comparable text.
std::string describe(const Sheet& s) {
    std::string d = std::to_string(s.colCount()) + "x" + std::to_string(s.rowCount()) + " style " +
                    std::to_string(int(s.refStyle())) + " auto " + std::to_string(s.autoRecalc()) + "\n";
    // From 0, to take in the header row, the header column and the corner cell.
    for (int r = 0; r <= s.rowCount(); ++r) {
        d += "h" + std::to_string(s.rowHeight(r)) + ";";
        for (int c = 0; c <= s.colCount(); ++c) {
            const CellStyle& st = s.style(c, r);
            // Numbers appear here as displayed, so one that lost its last digits would still
            // compare equal. The round trip test looks at such a value separately.
            d += "[" + u8(s.text(c, r)) + "|" + u8(s.text(c, r, TextKind::Formula)) + "|" + u8(s.tag(c, r)) + "|" +
                 u8(s.note(c, r)) + "|" + std::to_string(int(st.type.code)) + "," + std::to_string(st.type.style) +
                 "," + std::to_string(st.type.maxLength) + "," + std::to_string(st.type.decimals) + "," +
                 std::to_string(st.type.minimum) + "," + std::to_string(st.type.maximum) + "," +
                 std::to_string(st.type.separator) + std::to_string(st.type.editable) + "," + u8(st.type.text) + "," +
                 u8(st.type.picture) + "," + u8(st.type.picture2) + "|" + u8(st.font.face) +
                 std::to_string(st.font.height) + "," + std::to_string(st.font.weight) + std::to_string(st.font.italic) +
                 std::to_string(st.font.underline) + "|" + std::to_string(st.back) + "," + std::to_string(st.fore) +
                 "|" + std::to_string(st.border.type) + "," + std::to_string(st.border.style) + "," +
                 std::to_string(st.border.color) + "|" + std::to_string(st.locked) + "]";
        }
        d += "\n";
    }
    for (int c = 0; c <= s.colCount(); ++c) d += "w" + std::to_string(s.colWidth(c)) + ";";
    for (const Span& sp : s.spans())
        d += "span" + std::to_string(sp.col) + "," + std::to_string(sp.row) + "," + std::to_string(sp.cols) + "," +
             std::to_string(sp.rows) + ";";
    return d;
}

TEST(SheetFile, RoundTripKeepsEveryProperty) {
    Sheet original = richSheet();
    std::string bytes = saveSheetToBytes(original);
    Sheet loaded;
    os::Status st = loadSheetFromBytes(bytes, loaded);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(describe(loaded), describe(original));
    EXPECT_EQ(u8(loaded.tag(kHeaderIndex, kHeaderIndex)), "defaultFont\u00a44\u00a4Tahoma\u00a4");
    EXPECT_EQ(u8(loaded.text(7, 7)), "0.3");
    // Compared as a double, without tolerance: the sum is not the double nearest to 0.3, so
    // reading the shown text back would fail here.
    EXPECT_EQ(loaded.value(7, 7).number, 0.1 + 0.2);
    EXPECT_EQ(u8(loaded.text(2, 2)), "#NAME?");  // the saved result, not re-evaluated on load
    // The formulas are live again: a change recalculates them.
    loaded.setAutoRecalc(true);
    // Changes an input of the formula in (2, 1). Recalculation had to be switched on first,
    // because the sheet was saved with it off.
    loaded.setNumber(1, 1, 2);
    EXPECT_EQ(u8(loaded.text(2, 1)), "6");  // 2 * 2 + SUM(2, a text)
    EXPECT_EQ(saveSheetToBytes(original), bytes);  // saving is deterministic
}

TEST(SheetFile, WholeColumnStylesRoundTripAsColumnStyles) {
    Sheet original;
    original.setColCount(4);
    // Many rows, so that storing a column's style cell by cell would show up in the cell count
    // compared below.
    original.setRowCount(200000);
    original.setType({2, kWhole, 2, kWhole}, CellType::checkBox(u"", 0, u"", u""));
    original.setColors({3, kWhole, 4, kWhole}, 0x00FF00, 0x000080);
    original.setLock({3, 5, 3, 5}, true);         // a cell that differs from its column
    original.clearBlock({2, 2, 2, 3}, true);      // cells back at the default look
    original.setValue(2, 4, u"1");
    const std::string bytes = saveSheetToBytes(original);
    // Byte 8 follows the eight-byte signature and is the low byte of the little-endian version.
    EXPECT_EQ(bytes[8], 2);  // the version that knows column styles
    EXPECT_EQ(saveSheetToBytes(richSheet())[8], 1);  // a sheet without them stays readable by version 1
    Sheet loaded;
    os::Status st = loadSheetFromBytes(bytes, loaded);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(loaded.cellCount(), original.cellCount());
    // Rows 2 and 3 were cleared, 4 has a value, 5 has the locked cell; the others take their look
    // from the column alone.
    for (int row : {1, 2, 3, 4, 5, 6, 199999}) {
        SCOPED_TRACE(row);
        for (int col = 1; col <= 4; ++col) EXPECT_EQ(loaded.style(col, row), original.style(col, row)) << col;
        EXPECT_EQ(loaded.text(2, row), original.text(2, row));
    }
    // Holds even if the loaded sheet numbers its styles differently, since the file numbers them
    // by first use.
    EXPECT_EQ(saveSheetToBytes(loaded), bytes);
}

TEST(SheetFile, DamagedTruncatedOrForeignFilesAreRefusedAndChangeNothing) {
    std::string good = saveSheetToBytes(richSheet());
    Sheet target;
    target.setColCount(3);
    target.setRowCount(3);
    target.setText(1, 1, u"keep me");
    target.setTag(0, 0, u"corner");
    const std::string before = describe(target);
    std::string flipped = good;
    // Changes one bit in the middle; a CRC-32 detects every single-bit change.
    flipped[good.size() / 2] ^= 0x20;
    std::string newer = good;
    newer[8] = 9;
    // The twelve bytes of "only the signature" hold signature and version, but the loader wants
    // sixteen, with room for the checksum.
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"foreign", "PK\x03\x04 this is a zip file, not a sheet"},
        {"truncated", good.substr(0, good.size() - 10)},
        {"only the signature", good.substr(0, 12)},
        {"a flipped bit", flipped},
        {"a newer version", newer},
    };
    // All cases share one target, so each is checked against the state from before the first.
    for (const Case& c : cases) {
        os::Status st = loadSheetFromBytes(c.data, target);
        EXPECT_FALSE(st.ok()) << c.what;
        EXPECT_FALSE(st.message().empty()) << c.what;
        EXPECT_EQ(describe(target), before) << c.what;
    }
}

TEST(SheetFile, RefusesWellFormedFilesWithImpossibleContents) {
    // A checksum that fits but a cell outside the sheet: the reader still says no.
    Sheet s;
    s.setColCount(2);
    s.setRowCount(2);
    s.setText(2, 2, u"x");
    std::string bytes = saveSheetToBytes(s);
    std::size_t info = bytes.find("INFO");
    ASSERT_NE(info, std::string::npos);
    // Tag and length take 8 bytes, then comes the column count, low byte first: 2 becomes 1, and
    // the cell in column 2 no longer fits.
    bytes[info + 8] = 1;  // one column only
    // Re-seal the checksum over the changed bytes.
    Sheet dummy;
    std::string resealed = bytes.substr(0, bytes.size() - 4);
    std::uint32_t crc = detail::crc32(resealed);
    // Low byte first, the order in which the loader reads the checksum.
    for (int i = 0; i < 4; ++i) resealed.push_back(static_cast<char>(crc >> (8 * i)));
    os::Status st = loadSheetFromBytes(resealed, dummy);
    EXPECT_FALSE(st.ok());
    // The wording matters: it shows that the file got past the checksum and was refused for its
    // cell.
    EXPECT_NE(st.message().find("outside"), std::string::npos) << st.message();
}

TEST(SheetFile, SavesAndLoadsThroughPaths) {
    testing::TempDir dir;
    std::string path = (dir / "bill.sss").string();
    Sheet s = richSheet();
    ASSERT_TRUE(saveSheet(s, os::utf8ToUtf16(path)).ok());
    Sheet loaded;
    ASSERT_TRUE(loadSheet(loaded, os::utf8ToUtf16(path)).ok());
    EXPECT_EQ(describe(loaded), describe(s));
    EXPECT_FALSE(loadSheet(loaded, os::utf8ToUtf16((dir / "missing.sss").string())).ok());
    // Home-platform paths go through the resolver.
    os::setHomePathResolver([&](std::u16string_view p) -> os::Result<std::string> {
        // Knows a single path, so the save to any other has to hand on the resolver's failure.
        if (p == u"D:\\out\\bill.sss") return (dir / "d-bill.sss").string();
        return os::Status::failure("no drive");
    });
    EXPECT_TRUE(saveSheet(s, u"D:\\out\\bill.sss").ok());
    EXPECT_TRUE(os::exists((dir / "d-bill.sss").string()));
    EXPECT_FALSE(saveSheet(s, u"Q:\\nowhere.sss").ok());
    // The lambda refers to `dir`, which ends with this test, so it must not stay installed.
    os::setHomePathResolver({});
    // A failed save leaves the file that was there.
    std::string old = os::readFile(path).value();
    {
        // The inner block limits the fault to this one save. An empty sheet is saved, whose bytes
        // differ from the old file's, so a file that was replaced after all would be noticed.
        os::WriteFault fault(os::WriteStage::Write);
        EXPECT_FALSE(saveSheet(Sheet{}, os::utf8ToUtf16(path)).ok());
    }
    EXPECT_EQ(os::readFile(path).value(), old);
}

}  // namespace
}  // namespace vrk::spread
