// Round trips and failures of the core's own file formats: table files and properties lists.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/files/home_path.h"
#include "core/files/properties_list.h"
#include "core/files/table_file.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

using vrk::testing::TempDir;

namespace {

// Texts that a careless format would break: its separators, escapes, line breaks, the
// separators of the home platform's files, non-Latin text and code units without UTF-8 form.
const std::u16string kAwkwardTexts[] = {
    u"",
    u" ",
    u"plain",
    u"tab\there",
    u"line\nbreak",
    u"crlf\r\nend",
    u"lone\rcr",
    u"back\\slash\\",
    u"\\e",
    u"\\n not a break",
    u"a=b=c",
    u"s key=value",
    u"# not a comment",
    u"[not a section]",
    u"¤ separated ¤ values",
    u"¿inverted¿",
    u"Сталь 钢 鋼材 \U0001F529",
    std::u16string(u"nul\0inside", 10),
    std::u16string(1, char16_t(0xD800)) + u"lone surrogates" + char16_t(0xDC00),
    u"  blanks at both ends  ",
    u"\u00A0\u2028\uFEFF",
};

// Values that short or careless printing loses: signed zeros, 17-digit fractions, the limits, the
// smallest and the largest subnormal (5e-324 and the one just below DBL_MIN), infinities and NaN.
const double kAwkwardDoubles[] = {
    0.0, -0.0, 0.1, -0.1, 1.0 / 3.0, 2.675, 0.30000000000000004, 1e21, 1e-7, 123456789012345678.0,
    DBL_MAX, -DBL_MAX, DBL_MIN, 5e-324, 2.2250738585072009e-308, DBL_EPSILON,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

// The functions under test take home-platform paths, while TempDir gives Linux ones.
Vrk_String homePath(const std::filesystem::path& p) {
    return vrk::files::toHomePath(p.string());
}

// Doubles are compared by their bits because == finds 0.0 and -0.0 equal and NaN unequal to
// itself.
std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

}  // namespace

TEST(TableFile, EveryTextAndRowShapeComesBackExactly) {
    TempDir dir;
    Vrk_Array<Vrk_StringArray> rows;
    // Each text stands in the first and the last cell, so it meets the line's start, a separator
    // on either side and the line's end.
    for (const auto& t : kAwkwardTexts)
        rows.append(Vrk_StringArray{Vrk_String(t), Vrk_String(u"next"), Vrk_String(t)});
    // A row without cells and a row with one empty cell would both be a blank line if cells were
    // simply joined by tabs; the format has to tell them apart.
    rows.append(Vrk_StringArray{});                               // no cells
    rows.append(Vrk_StringArray{Vrk_String()});                   // one empty cell
    rows.append(Vrk_StringArray{Vrk_String(), Vrk_String()});     // two empty cells
    // Alone in its row, a text touches both ends of the line at once.
    for (const auto& t : kAwkwardTexts)
        rows.append(Vrk_StringArray{Vrk_String(t)});
    rows.append(Vrk_StringArray{});  // a last empty row

    const Vrk_String path = homePath(dir / "HEA.pr");
    ASSERT_TRUE(writeFile(path, rows));
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> back;
    ASSERT_TRUE(readFile(path, base, back));
    EXPECT_EQ(base, u"HEA");
    // A fatal check, since the loop below would otherwise index past the rows that were read.
    ASSERT_EQ(back.length(), rows.length());
    for (int i = 0; i < rows.length(); ++i)
        EXPECT_TRUE(back[i] == rows[i]) << "row " << i;

    // An empty table is an empty file and reads back empty.
    ASSERT_TRUE(writeFile(path, {}));
    // back still holds the rows of the first read, so a length of 0 also shows that reading
    // replaces the rows and does not append.
    ASSERT_TRUE(readFile(path, base, back));
    EXPECT_EQ(back.length(), 0);
}

TEST(TableFile, ReadsCrlfAndByteOrderMark) {
    TempDir dir;
    // The bytes are written raw to control the mark and the line ends. The escape \xBF ends at the
    // S; a cell text beginning with a digit or a letter from A to F would be swallowed into it.
    ASSERT_TRUE(vrk::os::writeFileAtomic((dir / "w.pr").string(), "\xEF\xBB\xBFSysName\tI/O\r\nHEA100\t1\r\n"));
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> rows;
    ASSERT_TRUE(readFile(homePath(dir / "w.pr"), base, rows));
    ASSERT_EQ(rows.length(), 2);
    // The mark must not stick to the first cell, nor a CR to the last one.
    EXPECT_TRUE(rows[0] == (Vrk_StringArray{u"SysName", u"I/O"}));
    EXPECT_TRUE(rows[1] == (Vrk_StringArray{u"HEA100", u"1"}));
}

TEST(TableFile, MalformedFileNamesFileAndLineAndChangesNothing) {
    TempDir dir;
    struct Case {
        std::string bytes;
        int line;
    } cases[] = {
        {"a\tb\\q\n", 1},
        {"ok\r\nend\\\n", 2},
        {"ok\n\nbad \xC3(\n", 3},
        {"\\u12G4\n", 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(vrk::os::writeFileAtomic((dir / "bad.pr").string(), c.bytes));
        Vrk_String base = u"kept";
        Vrk_Array<Vrk_StringArray> rows{Vrk_StringArray{u"kept"}};
        // Emptied for each case, so that the message found below belongs to this file and not to
        // an earlier one.
        vrk::cad::clearCommandLine();
        EXPECT_FALSE(readFile(homePath(dir / "bad.pr"), base, rows)) << c.bytes;
        EXPECT_EQ(base, u"kept");
        ASSERT_EQ(rows.length(), 1);
        EXPECT_EQ(rows[0][0], u"kept");
        std::string said = vrk::cad::commandLineUtf8();
        EXPECT_NE(said.find("bad.pr"), std::string::npos) << said;
        EXPECT_NE(said.find("line " + std::to_string(c.line)), std::string::npos) << said;
    }
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> rows;
    EXPECT_FALSE(readFile(homePath(dir / "missing.pr"), base, rows));
}

TEST(PropertiesList, TextsIntegersAndDoublesComeBackExactlyInOrder) {
    TempDir dir;
    Vrk_PropertiesList list;
    list.setProperty(u"nrOfControls", 2);
    int i = 0;
    for (const auto& t : kAwkwardTexts) {
        list.setProperty(Vrk_String(u"text") + Vrk_String(i++), Vrk_String(t));
        // These keys contain equals signs of their own, and some hold line breaks or a NUL, so the
        // file must tell them apart from the sign that ends the key.
        list.setProperty(Vrk_String(t) + u"=key", Vrk_String(t));  // the text as a key too
    }
    i = 0;
    for (double d : kAwkwardDoubles)
        list.setProperty(Vrk_String(u"d") + Vrk_String(i++), d);
    list.setProperty(u"min", INT_MIN);
    list.setProperty(u"max", INT_MAX);
    list.setProperty(u"nrOfControls", 3);  // replaced in its place

    const Vrk_String path = homePath(dir / "layout.txt");
    ASSERT_EQ(list.writeToFile(path), Acad::eOk);
    Vrk_PropertiesList back;
    ASSERT_EQ(back.readFromFile(path), Acad::eOk);
    // The list holds a NaN, so this passes only because the lists' comparison takes a NaN as equal
    // to itself.
    EXPECT_TRUE(back == list);
    EXPECT_EQ(back.keyAt(0), u"nrOfControls");

    int n = 0;
    EXPECT_EQ(back.getProperty(u"nrOfControls", n), Acad::eOk);
    EXPECT_EQ(n, 3);
    i = 0;
    for (double d : kAwkwardDoubles) {
        // 1 is not among the awkward values, so a getter that reported success without writing
        // would be noticed.
        double v = 1;
        ASSERT_EQ(back.getProperty(Vrk_String(u"d") + Vrk_String(i++), v), Acad::eOk);
        EXPECT_EQ(bits(v), bits(d)) << d;
    }
    Vrk_String s;
    // Entry 16 mixes three scripts with a character that needs a surrogate pair in UTF-16. Key and
    // expectation use the same index, so reordering the array would only change which text is
    // checked.
    ASSERT_EQ(back.getProperty(u"text16", s), Acad::eOk);
    EXPECT_EQ(s.str(), kAwkwardTexts[16]);
}

TEST(PropertiesList, KindsAndMissingKeysAnswerWithTheirStatus) {
    Vrk_PropertiesList list;
    list.setProperty(u"count", 7);
    list.setProperty(u"name", Vrk_String(u"HEA"));
    list.setProperty(u"x", 0.5);
    double d = -1;
    EXPECT_EQ(list.getProperty(u"count", d), Acad::eOk);  // an integer reads as a double
    EXPECT_EQ(d, 7.0);
    int n = -1;
    // A double is not narrowed to an integer, though the other direction is allowed above.
    EXPECT_EQ(list.getProperty(u"x", n), Acad::eInvalidInput);
    EXPECT_EQ(list.getProperty(u"name", n), Acad::eInvalidInput);
    // Keys are matched with their case, so "Count" is not "count".
    EXPECT_EQ(list.getProperty(u"Count", n), Acad::eKeyNotFound);
    // None of the three failed calls may touch the output.
    EXPECT_EQ(n, -1);
    Vrk_String s = u"untouched";
    EXPECT_EQ(list.getProperty(u"count", s), Acad::eInvalidInput);
    EXPECT_EQ(s, u"untouched");
    EXPECT_TRUE(list.removeProperty(u"name"));
    EXPECT_EQ(list.getProperty(u"x", d), Acad::eOk);
    EXPECT_EQ(list.length(), 2);
    // Removing "name" closes the gap: "x" moves from index 2 to index 1 and keeps its value.
    EXPECT_EQ(list.keyAt(1), u"x");
}

TEST(PropertiesList, MalformedFileNamesFileAndLineAndKeepsTheList) {
    TempDir dir;
    // A line is a kind letter, a blank, the key, an equals sign and the value. The list breaks
    // each part in turn, with an unknown kind, a missing sign or blank, and values that are no
    // number or out of range: 99999999999 exceeds an int and 1e999 a double. A decimal comma and a
    // leading plus are refused too, as are bad escapes in a value or a key.
    const char* broken[] = {
        "x key=1",          "i nokey",          "ikey=1",            "i n=abc",
        "i n=99999999999",  "i n=1.5",          "i n=",              "d x=1e999",
        "d x=",             "d x=1,5",          "d x=+1",            "s k=bad\\q",
        "s k=end\\",        "s k=\xFF",         "s k=\\u12",         "s bad\\key=1",
    };
    for (const char* line : broken) {
        // The bad line is line 3: after a good line and a comment, with CRLF ends.
        std::string bytes = std::string("i good=1\r\n# note\r\n") + line + "\r\ni after=2\r\n";
        ASSERT_TRUE(vrk::os::writeFileAtomic((dir / "broken.txt").string(), bytes));
        Vrk_PropertiesList list;
        list.setProperty(u"mine", 42);
        Vrk_PropertiesList before = list;
        vrk::cad::clearCommandLine();
        EXPECT_EQ(list.readFromFile(homePath(dir / "broken.txt")), Acad::eInvalidFileFormat) << line;
        // "good" was read before the bad line was met, so equality here shows that entries are not
        // put into the list one by one.
        EXPECT_TRUE(list == before) << line;
        std::string said = vrk::cad::commandLineUtf8();
        EXPECT_NE(said.find("broken.txt\", line 3:"), std::string::npos) << line << ": " << said;
    }
    Vrk_PropertiesList list;
    EXPECT_EQ(list.readFromFile(homePath(dir / "none.txt")), Acad::eFileNotFound);
    // A folder exists but cannot be read as a file, hence a different status from the missing file
    // above.
    EXPECT_EQ(list.readFromFile(homePath(dir.path())), Acad::eFileAccessErr);
}

TEST(FileFormats, AFailedSaveKeepsTheFileThatWasThere) {
    TempDir dir;
    const Vrk_String props = homePath(dir / "p.txt");
    const Vrk_String table = homePath(dir / "t.pr");
    Vrk_PropertiesList v1;
    v1.setProperty(u"version", 1);
    ASSERT_EQ(v1.writeToFile(props), Acad::eOk);
    ASSERT_TRUE(writeFile(table, {Vrk_StringArray{u"version 1"}}));

    Vrk_PropertiesList v2;
    v2.setProperty(u"version", 2);
    // Both stages must leave the old files alone: a failure while the data is being written and
    // one while the finished file is being renamed.
    for (auto stage : {vrk::os::WriteStage::Write, vrk::os::WriteStage::Rename}) {
        // One fault makes both saves of its round fail. It lives inside the loop body, so it is
        // gone before the files are read back.
        vrk::os::WriteFault fault(stage);
        vrk::cad::clearCommandLine();
        EXPECT_EQ(v2.writeToFile(props), Acad::eFileAccessErr);
        EXPECT_FALSE(writeFile(table, {Vrk_StringArray{u"version 2"}}));
        EXPECT_NE(vrk::cad::commandLineUtf8().find("p.txt"), std::string::npos);
    }
    Vrk_PropertiesList back;
    ASSERT_EQ(back.readFromFile(props), Acad::eOk);
    EXPECT_TRUE(back == v1);
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> rows;
    ASSERT_TRUE(readFile(table, base, rows));
    EXPECT_EQ(rows[0][0], u"version 1");
    EXPECT_EQ(vrk::os::listDirectory(dir.path().string())->size(), 2u);  // no temporaries left
}
