/*
 * Exercises readCsv and writeCsv on a fresh Sheet in each test: well-formed text with formulas,
 * texts that must be refused, bytes in either encoding, and a write followed by a read. Cells are
 * addressed column first, so text(3, 2) is C2. The expected results depend on the reader having
 * recalculated the sheet before it returns.
 */
#include <gtest/gtest.h>

#include "platform/os/utf.h"
#include "platform/spread/csv.h"

namespace vrk::spread {
namespace {

std::string u8(const std::u16string& s) { return os::utf16ToUtf8(s); }

TEST(Csv, ReadsValuesAndFormulasAndWritesValues) {
    Sheet s;
    // One input mixes a byte-order mark, both line ends and a last line with no line end. C2 is
    // 2*3.5 = 7, C3 is 7+1 = 8, and LEN counts the line break inside A4: 3+1+5 = 9.
    std::string in = "\xEF\xBB\xBF" "qty,price,total\r\n"
                     "2,3.5,=A2*B2\n"
                     "\"a, quoted \"\"x\"\"\",,=SUM(C2:C2)+1\n"
                     "\"two\nlines\",=LEN(A4)";
    os::Status st = readCsv(in, s);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(s.colCount(), 3);
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(u8(s.text(3, 2)), "7");
    EXPECT_EQ(u8(s.text(1, 3)), "a, quoted \"x\"");
    EXPECT_EQ(u8(s.text(3, 3)), "8");
    EXPECT_EQ(u8(s.text(2, 4)), "9");
    // Formulas go out as their results, line ends become LF, and the short fourth row is padded
    // with an empty third field.
    EXPECT_EQ(writeCsv(s),
              "qty,price,total\n2,3.5,7\n\"a, quoted \"\"x\"\"\",,8\n\"two\nlines\",9,\n");
}

TEST(Csv, BadInputNamesRowAndColumnAndKeepsTheSheet) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"a,b\nc,\"open", "row 2, column 2"},
        {"a,\"b\"x,c", "row 1, column 2"},
        {"1,2\n3,=1+,5", "row 2, column 2"},
        {"=FOO", "row 1, column 1"},
        {"\xEF\xBB\xBF" "caf\xE9,1", "not valid UTF-8"},  // the mark says UTF-8; the rest is not
    };
    for (const Case& c : cases) {
        Sheet s;
        // Set beforehand so that a refused read which had already begun to fill the sheet would
        // show.
        s.setText(1, 1, u"before");
        os::Status st = readCsv(c.text, s);
        EXPECT_FALSE(st.ok()) << c.text;
        EXPECT_NE(st.message().find(c.where), std::string::npos) << st.message();
        EXPECT_EQ(u8(s.text(1, 1)), "before");
    }
}

// Text that is not valid UTF-8 comes from the home platform: Windows-1252, every byte a
// character, never a replacement character. One stray byte decides for the whole file.
TEST(Csv, TextThatIsNotUtf8IsReadAsWindows1252) {
    const struct {
        std::string text;
        std::u16string a1, b1, a2;
    } cases[] = {
        {"Stra\xDF" "e,\x80 12\r\n\x93q\x94,x", u"Stra\u00DFe", u"\u20AC 12", u"\u201Cq\u201D"},
        {"caf\xC3\xA9,\xE2\x82\xAC\n\xC3\xA9t\xE9,x", u"caf\u00C3\u00A9", u"\u00E2\u201A\u00AC",
         u"\u00C3\u00A9t\u00E9"},
        {"caf\xC3\xA9,\xE2\x82\xAC\n\xC3\xA9t\xC3\xA9,x", u"caf\u00E9", u"\u20AC", u"\u00E9t\u00E9"},
        {"\"\x81\x8D\",\"a\xA0" "b\"\n\x9D,x", u"\u0081\u008D", u"a\u00A0b", u"\u009D"},
    };
    for (const auto& c : cases) {
        Sheet s;
        os::Status st = readCsv(c.text, s);
        ASSERT_TRUE(st.ok()) << st.message();
        EXPECT_EQ(s.text(1, 1), c.a1) << c.text;
        EXPECT_EQ(s.text(2, 1), c.b1) << c.text;
        EXPECT_EQ(s.text(1, 2), c.a2) << c.text;
    }
}

TEST(Csv, ALeadingByteOrderMarkCharacterSurvivesAWriteAndARead) {
    Sheet s;
    // In UTF-8 this character is the same three bytes as a byte-order mark, and in A1 it opens the
    // file; B1 has it away from the start.
    s.setText(1, 1, u"\uFEFFlabel");
    s.setText(2, 1, u"\uFEFF");
    s.setText(1, 2, u"plain");
    const std::string written = writeCsv(s);
    Sheet back;
    os::Status st = readCsv(written, back);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(back.text(1, 1), u"\uFEFFlabel") << written;
    EXPECT_EQ(back.text(2, 1), u"\uFEFF") << written;
    EXPECT_EQ(back.text(1, 2), u"plain");
    EXPECT_EQ(writeCsv(back), written);
}

}  // namespace
}  // namespace vrk::spread
