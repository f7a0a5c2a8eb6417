/*
 * Pins down the stored text form of the settings, how damaged or incomplete text is read, and the
 * paths through the corner-cell tag, the settings files and the registry. The first tests work on
 * text and lists alone, the middle ones on a MemoryGrid, and the last on the folder fixture, which
 * supplies the files and the registry values. Expected texts are spelled out where the stored form
 * itself matters; elsewhere a second object reads back what the first one wrote.
 */
#include "module/spreadsheet/ss_settings.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "module/spreadsheet/ss_registry_sets.h"
#include "module/spreadsheet/ss_test_support.h"
#include "platform/cad/command_line.h"

namespace vrk::ui::testing {
namespace {

// Fixes the order of the entries, the key spellings and the default values at once. An empty text
// still has its closing separator, as in "headerFile¤4¤¤", and there are no variable entries
// because both lists start empty.
constexpr const char16_t* kDefaultText =
    u"defaultFont¤4¤Tahoma¤defaultTextHeight¤2¤13¤headerFile¤4¤¤footerFile¤4¤¤marginLeft¤2¤9¤"
    u"marginRight¤2¤5¤marginTop¤2¤5¤marginBottom¤2¤5¤smartPrint¤2¤1¤colors¤2¤1¤colHeader¤2¤1¤"
    u"rowHeader¤2¤1¤cellSeperators¤2¤1¤border¤2¤1¤";

TEST(SSSettings, DefaultsAndTheirTextForm) {
    HvSSSettings s;
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.grid, HWND_NULL);
    EXPECT_EQ(s.toText(), kDefaultText);
}

// The values differ from the defaults, so a field lost on the way would show up as its default.
// The colors switch stays true to show that the false ones do not spill over.
TEST(SSSettings, EveryFieldAndTheVariablesRoundTrip) {
    HvSSSettings s;
    s.headerFile = u"C:\\forms\\head.sss";
    s.footerFile = u"foot.sss";
    s.defaultFont = u"Arial";
    s.defaultTextHeight = 11;
    s.marginLeft = 1;
    s.marginRight = 2;
    s.marginTop = 3;
    s.marginBottom = -4;
    s.smartPrint = s.colHeader = s.border = false;
    // The empty third name must survive as an entry of its own; dropping it would also cut off the
    // value "x" beside it.
    s.varNames = stringArr(u"Date", u"Title", u"");
    s.varValues = stringArr(u"18 December, 2026 (11:00)", u"Order 12", u"x");
    Vrk_SimplePropsList list;
    list.fromText(s.toText());
    EXPECT_TRUE(list.has(u"varNames2"));
    EXPECT_TRUE(list.has(u"varValues0"));
    HvSSSettings back;
    back.fromList(list);
    back.valid = s.valid;
    EXPECT_EQ(back.toText(), s.toText());
    EXPECT_EQ(back.varNames, s.varNames);
    EXPECT_EQ(back.varValues, s.varValues);
    EXPECT_FALSE(back.smartPrint);
    EXPECT_TRUE(back.colors);
    EXPECT_EQ(back.marginBottom, -4);
}

TEST(SSSettings, AKeyOfTheWrongKindEmptiesItsFieldAndAMissingOneKeepsTheDefault) {
    Vrk_SimplePropsList list;
    // The height key is in capitals to show that keys match without regard to case: if it went
    // unmatched, the height would stay at 13 instead of becoming 0. The margin has the right kind
    // and is simply taken.
    list.fromText(u"DEFAULTTEXTHEIGHT¤4¤13¤defaultFont¤2¤1¤colors¤4¤1¤marginTop¤2¤8¤");
    HvSSSettings s;
    s.fromList(list);
    EXPECT_EQ(s.defaultTextHeight, 0);
    EXPECT_EQ(s.defaultFont, u"");
    EXPECT_FALSE(s.colors);
    EXPECT_EQ(s.marginTop, 8);
    EXPECT_EQ(s.marginLeft, 9);
    EXPECT_TRUE(s.border);
}

TEST(SSSettings, VariablesStopAtAGapAndPairUp) {
    struct Case {
        const char16_t* text;
        int pairs;
    };
    // In the second case the names stop after varNames0 because number 1 is missing, and the two
    // values are then cut to one to match.
    const Case cases[] = {
        // Three names but two values give two variables.
        {u"varNames0¤4¤a¤varNames1¤4¤b¤varNames2¤4¤c¤varValues0¤4¤1¤varValues1¤4¤2¤", 2},
        // Numbering must start at 0 and have no gaps.
        {u"varNames0¤4¤a¤varNames2¤4¤c¤varValues0¤4¤1¤varValues1¤4¤2¤", 1},
        {u"varNames1¤4¤a¤varValues1¤4¤1¤", 0},
        // A name of another kind ends the names.
        {u"varNames0¤4¤a¤varNames1¤2¤5¤varValues0¤4¤1¤varValues1¤4¤2¤", 1},
    };
    for (const Case& c : cases) {
        Vrk_SimplePropsList list;
        list.fromText(c.text);
        HvSSSettings s;
        s.fromList(list);
        EXPECT_EQ(s.varNames.length(), c.pairs) << Vrk_String(c.text);
        EXPECT_EQ(s.varValues.length(), c.pairs) << Vrk_String(c.text);
    }
}

TEST(SSSettings, GridCornerTag) {
    MemoryGrid grid;
    HvSSSettings s;
    EXPECT_FALSE(s.writeToGrid(&grid));  // not valid yet: nothing written
    EXPECT_TRUE(grid.tags.empty());

    // Planted directly, without writeToGrid, so that reading is tested on a tag holding only some
    // of the keys.
    grid.tags[{0, 0}] = u"headerFile¤4¤h.sss¤varNames0¤4¤n¤varValues0¤4¤v¤";
    s.marginLeft = 99;
    ASSERT_TRUE(s.readFromGrid(&grid));
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.grid, grid.window);
    EXPECT_EQ(s.headerFile, u"h.sss");
    EXPECT_EQ(s.marginLeft, 9);  // defaults first
    ASSERT_EQ(s.varNames.length(), 1);

    // Only the footer changes; the variable read from the tag has to come through the write
    // untouched.
    s.footerFile = u"f.sss";
    ASSERT_TRUE(s.writeToGrid(&grid));
    HvSSSettings back;
    back.readFromGrid(&grid);
    EXPECT_EQ(back.footerFile, u"f.sss");
    EXPECT_EQ(back.varValues[0], u"v");
    EXPECT_FALSE(s.readFromGrid(nullptr));
}

TEST(SSSettings, AValueHoldingTheSeparatorIsNotStored) {
    MemoryGrid grid;
    HvSSSettings s;
    s.readFromGrid(&grid);
    // Stores a good tag first, so that the refused write has something it could damage.
    ASSERT_TRUE(s.writeToGrid(&grid));
    const Vrk_String before = grid.cornerTag();
    // Emptied so that an error found below can only come from the refused write.
    vrk::cad::clearCommandLine();
    s.varNames.append(u"Price");
    s.varValues.append(u"12 ¤");
    EXPECT_FALSE(s.writeToGrid(&grid));
    EXPECT_EQ(grid.cornerTag(), before);
    // The text form fails as a whole; it does not give the entries before the bad value.
    EXPECT_EQ(s.toText(), u"");
    EXPECT_NE(vrk::cad::commandLineUtf8().find("*Error*"), std::string::npos);
}

using SSSettingsFileTest = SpreadsheetFolderTest;

TEST_F(SSSettingsFileTest, SettingsDirectoryIsTheInstallationFolder) {
    const Vrk_String dir = ssSettingsDirectory();
    EXPECT_TRUE(dir.endsWith(u"\\"));
    EXPECT_EQ(dir.find(u'/'), -1);
    // Mapped back to a Linux path, the directory must be the one the settings object was given, so
    // changing the separators has not altered where it points.
    EXPECT_EQ(linuxPathOf(dir), gSettings.vrkDirPath());
    Vrk_String path;
    ASSERT_TRUE(ssSettingsFile(u"Bills", path));
    EXPECT_EQ(path, dir + u"Bills.hvd");
    // Subfolders are allowed, as long as every part is a plain name.
    ASSERT_TRUE(ssSettingsFile(u"forms\\Bills", path));
    EXPECT_EQ(path, dir + u"forms\\Bills.hvd");
    // Names come from documents and the registry and stay inside the folder.
    for (const char16_t* bad : {u"", u"..\\Bills", u"a\\..\\..\\b", u"C:\\x", u"\\x", u"Z:/etc/passwd", u"a\\"})
        EXPECT_FALSE(ssSettingsFile(bad, path)) << Vrk_String(bad);
}

TEST_F(SSSettingsFileTest, ReadsAndWritesSettingsFiles) {
    // The bytes are Windows-1252, where \xE9 is é, so the name read below also checks the
    // decoding. The last entry stops after its kind and has no value.
    put(ssSettingsDirectory() + u"Bills.hvd",
        "defaultFont\xA4" "4\xA4" "Courier\xA4" "marginTop\xA4" "2\xA4" "7\xA4"
        "varNames0\xA4" "4\xA4" "Caf\xE9\xA4varValues0\xA4" "4\xA4" "1\xA4" "border\xA4" "2");
    HvSSSettings s;
    // Absent from the file, so only the reset to defaults at the start of readFile can bring it
    // back to 9.
    s.marginLeft = 1;
    ASSERT_TRUE(s.readFile(u"Bills"));
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.defaultFont, u"Courier");
    EXPECT_EQ(s.marginTop, 7);
    EXPECT_EQ(s.marginLeft, 9);
    EXPECT_TRUE(s.border);  // the broken last entry is dropped, the default stays
    ASSERT_EQ(s.varNames.length(), 1);
    EXPECT_EQ(s.varNames[0], u"Café");

    s.marginRight = 3;
    ASSERT_TRUE(s.writeFile(u"Copy"));
    HvSSSettings back;
    ASSERT_TRUE(back.readFile(u"Copy"));
    EXPECT_EQ(back.toText(), s.toText());

    HvSSSettings missing;
    // Must be gone after the failed read: the defaults are set even when there is no file to take
    // values from.
    missing.defaultFont = u"x";
    EXPECT_FALSE(missing.readFile(u"NoSuch"));
    EXPECT_TRUE(missing.valid);
    EXPECT_EQ(missing.toText(), kDefaultText);
    EXPECT_FALSE(missing.readFile(u"..\\Bills"));
}

TEST_F(SSSettingsFileTest, RegistryDefaultSettingsName) {
    HvSSRegistrySets reg;
    EXPECT_FALSE(reg.read());  // no key
    EXPECT_EQ(reg.defaultSettingsName, u"");

    setRegistryText(u"Standard Bill");
    ASSERT_TRUE(reg.read());
    EXPECT_EQ(reg.defaultSettingsName, u"Standard Bill");

    // The longest text that fits the buffer with its null, and one more.
    setRegistryText(std::u16string(127, u'x'));
    ASSERT_TRUE(reg.read());
    EXPECT_EQ(reg.defaultSettingsName.length(), 127);
    HvSSRegistrySets tooLong;
    // A marker that a failed read must leave alone; the checks below use it again.
    tooLong.defaultSettingsName = u"kept";
    setRegistryText(std::u16string(128, u'x'));
    EXPECT_FALSE(tooLong.read());
    EXPECT_EQ(tooLong.defaultSettingsName, u"kept");
    // 128 characters without a null fill the buffer: cut off, so missing too.
    const std::u16string full(128, u'y');
    setRegistryValue(REG_SZ, full.data(), 256);
    EXPECT_FALSE(tooLong.read());

    // The explicit null and the literal's own give the two that end a REG_MULTI_SZ list, so that
    // entry is well formed and is refused for its type alone.
    const char16_t text[] = u"Std\0";
    const DWORD number = 7;
    // The first three hold bytes that would read as "Std" if the type were ignored. Even
    // REG_EXPAND_SZ, which is also text, is refused.
    const struct {
        DWORD type;
        const void* data;
        DWORD size;
    } others[] = {{REG_EXPAND_SZ, text, sizeof text}, {REG_MULTI_SZ, text, sizeof text},
                  {REG_BINARY, text, sizeof text}, {REG_DWORD, &number, sizeof number}};
    for (const auto& other : others) {
        setRegistryValue(other.type, other.data, other.size);
        EXPECT_FALSE(tooLong.read()) << other.type;
        EXPECT_EQ(tooLong.defaultSettingsName, u"kept");
    }
}

TEST_F(SSSettingsFileTest, RegistryPathSplitsAtTheLastBackslash) {
    setRegistryText(u"Std");
    Vrk_String value;
    // Key and value name are joined before the split, so part of the key path may come with the
    // value name. The second call leaves that part out and looks for the value one key too high.
    EXPECT_TRUE(readRegistryText(u"Software\\Halvric", u"Spreadsheet Editor v1.0\\Default Settings", value));
    EXPECT_EQ(value, u"Std");
    EXPECT_FALSE(readRegistryText(u"Software\\Halvric", u"Default Settings", value));
}

}  // namespace
}  // namespace vrk::ui::testing
