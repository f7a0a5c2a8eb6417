#include <gtest/gtest.h>

#include "platform/os/utf.h"
#include "platform/spread/csv.h"

namespace vrk::spread {
namespace {

std::string u8(const std::u16string& s) { return os::utf16ToUtf8(s); }

TEST(Csv, ReadsValuesAndFormulasAndWritesValues) {
    Sheet s;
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
    };
    for (const Case& c : cases) {
        Sheet s;
        s.setText(1, 1, u"before");
        os::Status st = readCsv(c.text, s);
        EXPECT_FALSE(st.ok()) << c.text;
        EXPECT_NE(st.message().find(c.where), std::string::npos) << st.message();
        EXPECT_EQ(u8(s.text(1, 1)), "before");
    }
}

}  // namespace
}  // namespace vrk::spread
