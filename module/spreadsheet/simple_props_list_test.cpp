#include "module/spreadsheet/simple_props_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/files/home_path.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

namespace {

using Kind = Vrk_SimplePropKind;
using vrk::testing::TempDir;

TEST(SimplePropsList, KeysIgnoreCaseAndASetReplacesInPlace) {
    Vrk_SimplePropsList list;
    ASSERT_TRUE(list.setInt(u"marginLeft", 9));
    ASSERT_TRUE(list.setText(u"Font", u"Tahoma"));
    ASSERT_TRUE(list.setDouble(u"MARGINLEFT", 2.5));  // same key, other kind
    ASSERT_EQ(list.length(), 2);
    EXPECT_EQ(list.keyAt(0), u"marginLeft");  // keeps the case it was created with
    int i = -1;
    EXPECT_FALSE(list.getInt(u"marginleft", i));
    EXPECT_EQ(i, -1);
    double d = 0;
    EXPECT_TRUE(list.getDouble(u"MarginLeft", d));
    EXPECT_EQ(d, 2.5);
    Vrk_String text;
    EXPECT_TRUE(list.getText(u"fONT", text));
    EXPECT_EQ(text, u"Tahoma");
    EXPECT_FALSE(list.has(u"Fon"));
    // Upper-casing goes character by character, so ß matches only itself.
    ASSERT_TRUE(list.setText(u"Größe", u"a"));
    EXPECT_TRUE(list.getText(u"GRÖßE", text));
    EXPECT_FALSE(list.has(u"GRÖSSE"));
}

TEST(SimplePropsList, GettersNeedTheMatchingKind) {
    Vrk_SimplePropsList list;
    list.setBool(u"b", true);
    list.setLong(u"l", 7);
    list.setText(u"t", u"1");
    int i = 0;
    bool b = false;
    long l = 0;
    Vrk_String t;
    EXPECT_TRUE(list.getBool(u"b", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(list.getInt(u"b", i));  // a bool is an int 1
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(list.getInt(u"l", i));
    EXPECT_TRUE(list.getLong(u"l", l));
    EXPECT_EQ(l, 7);
    EXPECT_FALSE(list.getBool(u"t", b));
    EXPECT_FALSE(list.getText(u"b", t));
    EXPECT_FALSE(list.getText(u"missing", t));
    // Only text entries carry text.
    Vrk_SimpleProp odd = Vrk_SimpleProp::ofInt(3);
    odd.text = u"stray";
    list.set(u"odd", odd);
    EXPECT_EQ(list.find(u"odd")->text, u"");
}

TEST(SimplePropsList, RefusesWhatTheFormsCannotHold) {
    Vrk_SimplePropsList list;
    list.setInt(u"kept", 1);
    EXPECT_FALSE(list.setInt(u"", 1));
    EXPECT_FALSE(list.setInt(u"a\u00A4b", 1));
    EXPECT_FALSE(list.setText(u"kept", u"x\u00A4y"));
    int i = 0;
    ASSERT_TRUE(list.getInt(u"kept", i));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(list.length(), 1);
}

TEST(SimplePropsList, TextFormOfEachKind) {
    Vrk_SimplePropsList list;
    list.set(u"none", Vrk_SimpleProp());
    list.setDouble(u"d", 2.345);
    list.setDouble(u"neg", -1.5);
    list.setInt(u"i", -42);
    list.setLong(u"l", 1234567890123L);
    list.setText(u"t", u"Tahoma Bold");
    list.setText(u"empty", u"");
    EXPECT_EQ(list.toText(), u"none¤0¤¤d¤1¤2.35¤neg¤1¤-1.50¤i¤2¤-42¤l¤3¤1234567890123¤"
                             u"t¤4¤Tahoma Bold¤empty¤4¤¤");
}

TEST(SimplePropsList, TextFormRoundTrips) {
    Vrk_SimplePropsList list;
    list.set(u"none", Vrk_SimpleProp());
    list.setDouble(u"d", -12.25);  // exact in two decimals
    list.setInt(u"i", -2147483647 - 1);
    list.setBool(u"b", false);
    list.setLong(u"l", -9000000000L);
    list.setText(u"t", u" spaced, ünïcödé \u4E2D ");
    list.setText(u"empty", u"");
    Vrk_SimplePropsList back;
    EXPECT_EQ(back.fromText(list.toText()), 7);
    EXPECT_EQ(back, list);
}

TEST(SimplePropsList, ReadingTheTextForm) {
    struct Case {
        const char16_t* text;
        const char16_t* expected;  // the text form of what was read
    };
    const Case cases[] = {
        {u"", u""},
        // An unfinished entry at the end is dropped.
        {u"a¤2¤1¤b¤4¤x", u"a¤2¤1¤"},
        {u"a¤2¤1¤b¤4", u"a¤2¤1¤"},
        // An empty first key ends the reading at once.
        {u"¤4¤x¤a¤2¤1¤", u""},
        {u"a¤2¤1¤¤4¤x¤b¤2¤2¤", u"a¤2¤1¤"},
        // The C library's conversions: leading blanks, trailing junk, no number.
        {u"k¤ 2x¤ 17abc¤", u"k¤2¤17¤"},
        {u"k¤1¤3.999¤", u"k¤1¤4.00¤"},
        {u"k¤1¤abc¤", u"k¤1¤0.00¤"},
        {u"k¤2¤99999999999¤", u"k¤2¤2147483647¤"},
        // Unknown kinds are kind 0 and lose their value.
        {u"k¤7¤v¤j¤x¤v¤", u"k¤0¤¤j¤0¤¤"},
        // A repeated key replaces the value in place.
        {u"a¤2¤1¤b¤2¤2¤A¤4¤z¤", u"a¤4¤z¤b¤2¤2¤"},
    };
    for (const Case& c : cases) {
        Vrk_SimplePropsList list;
        list.setInt(u"old", 1);  // cleared first
        list.fromText(c.text);
        EXPECT_EQ(list.toText(), Vrk_String(c.expected)) << Vrk_String(c.text);
    }
}

class SimplePropsFileTest : public ::testing::Test {
protected:
    std::string put(const std::string& bytes) {
        const std::string path = (dir / "s.hvd").string();
        EXPECT_TRUE(vrk::os::writeFileAtomic(path, bytes).ok());
        return path;
    }
    Vrk_String home(const std::string& path) { return vrk::files::toHomePath(path); }
    TempDir dir;
};

TEST_F(SimplePropsFileTest, ReadsSingleByteFieldsAndDropsABrokenLastEntry) {
    // 0xA4 separates; 0xE9 is é in Windows-1252.
    const Vrk_String path = home(put("font\xA4" "4\xA4" "Caf\xE9\xA4height\xA4" "2\xA4" "13\xA4"
                                     "width\xA4" "1\xA4" "2.5\xA4" "broken\xA4" "2"));
    Vrk_SimplePropsList list;
    list.setInt(u"old", 1);
    ASSERT_TRUE(list.readFile(path));
    EXPECT_EQ(list.toText(), u"font¤4¤Café¤height¤2¤13¤width¤1¤2.50¤");
}

TEST_F(SimplePropsFileTest, WritesAndReadsBack) {
    Vrk_SimplePropsList list;
    list.setText(u"headerFile", u"C:\\forms\\héad.sss");
    list.setInt(u"marginLeft", 9);
    list.setLong(u"big", 5000000000L);
    const Vrk_String path = home((dir / "out.hvd").string());
    ASSERT_TRUE(list.writeFile(path));
    auto bytes = vrk::os::readFile((dir / "out.hvd").string());
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, "headerFile\xA4" "4\xA4" "C:\\forms\\h\xE9" "ad.sss\xA4marginLeft\xA4" "2\xA4" "9\xA4"
                      "big\xA4" "3\xA4" "5000000000\xA4");
    Vrk_SimplePropsList back;
    ASSERT_TRUE(back.readFile(path));
    EXPECT_EQ(back, list);
}

TEST_F(SimplePropsFileTest, ReadAndWriteFailures) {
    Vrk_SimplePropsList list;
    list.setInt(u"kept", 1);
    EXPECT_FALSE(list.readFile(u""));
    EXPECT_FALSE(list.readFile(home((dir / "missing.hvd").string())));
    EXPECT_EQ(list.length(), 0);  // cleared first, as the document reader expects

    // A character that has no byte in the file form is refused; the file there stays.
    const std::string there = put("x\xA4" "2\xA4" "1\xA4");
    list.setText(u"t", u"\u4E2D");
    EXPECT_FALSE(list.writeFile(home(there)));
    EXPECT_EQ(*vrk::os::readFile(there), "x\xA4" "2\xA4" "1\xA4");
}

}  // namespace
