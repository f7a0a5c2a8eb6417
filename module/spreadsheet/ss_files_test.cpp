/*
 * Tests resolving a stored header or footer name, saving a grid together with the files it refers
 * to, and opening or loading a grid with settings. The fixtures plant small files with put, whose
 * optional age decides which of two files is newer, and let the code under test work on a
 * MemoryGrid. Results are read back from three places: the files on disk, the settings in the
 * corner cell's tag, and the grid's recorded calls, whose order matters. Saving reads the header
 * and footer from that tag, so a test sets them there before it calls saveGrid.
 */
#include "module/spreadsheet/ss_files.h"

#include <gtest/gtest.h>

#include "core/files/files.h"
#include "module/spreadsheet/ss_settings.h"
#include "module/spreadsheet/ss_test_support.h"

namespace vrk::ui::testing {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

using SSResolveTest = SpreadsheetFolderTest;

TEST_F(SSResolveTest, StoredNamesResolveAgainstTheFolderThenTheSettingsDirectory) {
    const Vrk_String settings = ssSettingsDirectory();
    // The settings directory ends in a backslash; without cutting it off, getPath would not climb
    // to the parent folder.
    const Vrk_String above = getPath(settings.left(settings.length() - 1));
    put(u"D:\\out\\head.sss", "d");
    // both.sss exists in both places, so its case shows that the document's folder wins over the
    // settings directory.
    put(u"D:\\out\\both.sss", "d");
    put(settings + u"both.sss", "s");
    put(settings + u"foot.sss", "s");
    put(u"D:\\up.sss", "d");
    put(above + u"sup.sss", "s");
    struct Case {
        Vrk_String stored, dir, expected;
    };
    // A name found in neither folder comes back as stored. That is also why "..\\head.sss" stays
    // unchanged: head.sss lies in D:\out, not one level above it.
    const Case cases[] = {
        {u"head.sss", u"D:\\out\\", u"D:\\out\\head.sss"},
        {u"both.sss", u"D:\\out\\", u"D:\\out\\both.sss"},
        {u"foot.sss", u"D:\\out\\", settings + u"foot.sss"},
        {u"foot.sss", u"", settings + u"foot.sss"},
        {u"nothing.sss", u"D:\\out\\", u"nothing.sss"},
        // Full paths are taken as they are, whether or not they exist.
        {u"C:\\forms\\head.sss", u"D:\\out\\", u"C:\\forms\\head.sss"},
        {u"\\\\server\\forms\\head.sss", u"D:\\out\\", u"\\\\server\\forms\\head.sss"},
        // A first "..\\" climbs from both folders.
        {u"..\\up.sss", u"D:\\out\\", u"D:\\up.sss"},
        {u"..\\sup.sss", u"D:\\out\\", above + u"sup.sss"},
        {u"..\\head.sss", u"D:\\out\\", u"..\\head.sss"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveStoredFile(c.stored, c.dir), c.expected) << c.stored << " in " << c.dir;
}

// Starts each test with a header and its picture outside the target folder, both 100 seconds old,
// so that a test can plant a copy that is newer or a source that is.
class SSSaveGridTest : public SpreadsheetFolderTest {
protected:
    void SetUp() override {
        SpreadsheetFolderTest::SetUp();
        ASSERT_TRUE(ObjectExportCreateDirectory(u"D:\\out"));
        put(u"C:\\forms\\head.sss", "header", 100s);
        put(u"C:\\forms\\head.bmp", "picture", 100s);
        setHeader(u"C:\\forms\\head.sss");
        // Set beforehand so that a successful save can be seen to clear it and a failed one to
        // leave it.
        grid.properties[HvSSGridAccess::kChangesMade] = true;
    }
    // Reads the settings first because writeToGrid refuses an object that is not valid, and
    // because this keeps the other fields. A failing ASSERT here leaves only this helper, not the
    // calling test.
    void setHeader(const Vrk_String& name) {
        HvSSSettings s;
        s.readFromGrid(&grid);
        s.headerFile = name;
        ASSERT_TRUE(s.writeToGrid(&grid));
    }
    HvSSSettings gridSettings() {
        HvSSSettings s;
        s.readFromGrid(&grid);
        return s;
    }
    MemoryGrid grid;
};

TEST_F(SSSaveGridTest, BringsTheHeaderAndItsPictureNextToTheSavedFile) {
    // Taken before the save, because saveGrid puts the relative header name into the tag only
    // after the file is written.
    const Vrk_String savedTag = grid.cornerTag();
    ASSERT_TRUE(saveGrid(&grid, u"D:\\out\\bill.sss"));
    EXPECT_FALSE(grid.properties[HvSSGridAccess::kChangesMade]);
    EXPECT_EQ(contents(u"D:\\out\\head.sss"), "header");
    EXPECT_EQ(contents(u"D:\\out\\head.bmp"), "picture");
    EXPECT_EQ(gridSettings().headerFile, u"head.sss");
    EXPECT_EQ(gridSettings().footerFile, u"");
    // The saved file keeps the names it was saved with until the next save.
    EXPECT_EQ(Vrk_String::fromUtf8(contents(u"D:\\out\\bill.sss")), savedTag);
}

// A copy is replaced only when its source is newer. When the copy is left alone, the tag also
// keeps the full path it had.
TEST_F(SSSaveGridTest, ACopyAsNewAsItsSourceIsLeftAlone) {
    ASSERT_TRUE(saveGrid(&grid, u"D:\\out\\bill.sss"));
    put(u"D:\\out\\head.sss", "edited beside the bill", 10s);  // still newer than the source
    // The first save made the name relative, so the full path has to be set again to bring the
    // source back into play.
    setHeader(u"C:\\forms\\head.sss");
    const Vrk_String tag = grid.cornerTag();
    ASSERT_TRUE(saveGrid(&grid, u"D:\\out\\bill.sss"));
    EXPECT_EQ(contents(u"D:\\out\\head.sss"), "edited beside the bill");
    EXPECT_EQ(grid.cornerTag(), tag);

    // Saving with the relative name finds the copy itself: nothing to do either.
    setHeader(u"head.sss");
    ASSERT_TRUE(saveGrid(&grid, u"D:\\out\\bill.sss"));
    EXPECT_EQ(gridSettings().headerFile, u"head.sss");

    // A source changed since the copy replaces it.
    put(u"C:\\forms\\head.sss", "new header");
    setHeader(u"C:\\forms\\head.sss");
    ASSERT_TRUE(saveGrid(&grid, u"D:\\out\\bill.sss"));
    EXPECT_EQ(contents(u"D:\\out\\head.sss"), "new header");
    EXPECT_EQ(gridSettings().headerFile, u"head.sss");
}

// A plain footer name is found in the settings directory and copied beside the document. A header
// that does not exist neither fails the save nor loses its stored name.
TEST_F(SSSaveGridTest, AFooterFromTheSettingsDirectoryAndAMissingHeader) {
    put(ssSettingsDirectory() + u"foot.sss", "footer", 100s);
    HvSSSettings s = gridSettings();
    s.headerFile = u"C:\\forms\\gone.sss";
    s.footerFile = u"foot.sss";
    ASSERT_TRUE(s.writeToGrid(&grid));
    ASSERT_TRUE(saveGrid(&grid, u"D:\\out\\bill.sss"));
    EXPECT_EQ(contents(u"D:\\out\\foot.sss"), "footer");
    EXPECT_FALSE(fileExists(u"D:\\out\\foot.bmp"));  // no picture beside the source
    EXPECT_EQ(gridSettings().footerFile, u"foot.sss");
    EXPECT_EQ(gridSettings().headerFile, u"C:\\forms\\gone.sss");
}

// The header's copy would land on D:\out\bill.sss, the document just saved. BILL and bill differ
// in case to show that the names are compared without regard to it.
TEST_F(SSSaveGridTest, AHeaderNamedLikeTheDocumentDoesNotReplaceIt) {
    // Dated ahead of the save (by a clock elsewhere), so only the name protects the document.
    put(u"C:\\forms\\bill.sss", "a header called bill", -100s);
    setHeader(u"C:\\forms\\bill.sss");
    const Vrk_String tag = grid.cornerTag();
    ASSERT_TRUE(saveGrid(&grid, u"D:\\out\\BILL.sss"));
    EXPECT_EQ(Vrk_String::fromUtf8(contents(u"D:\\out\\bill.sss")), tag);
    EXPECT_EQ(gridSettings().headerFile, u"C:\\forms\\bill.sss");
}

// The grid is saved before anything is copied or renamed, so a failure leaves the folder, the tag
// and the changes flag as they were.
TEST_F(SSSaveGridTest, AFailedSaveChangesNothingElse) {
    grid.failSave = true;
    const Vrk_String tag = grid.cornerTag();
    EXPECT_FALSE(saveGrid(&grid, u"D:\\out\\bill.sss"));
    EXPECT_TRUE(grid.properties[HvSSGridAccess::kChangesMade]);
    EXPECT_FALSE(fileExists(u"D:\\out\\head.sss"));
    EXPECT_EQ(grid.cornerTag(), tag);
    EXPECT_FALSE(saveGrid(nullptr, u"D:\\out\\bill.sss"));
}

class SSOpenTest : public SpreadsheetFolderTest {
protected:
    void SetUp() override {
        SpreadsheetFolderTest::SetUp();
        // Each entry is a key, a kind (4 for text, 2 for a number) and a value, each closed by
        // \xA4, the separator in Windows-1252. The literals are split because a hex escape would
        // swallow following hex digits, such as the 4 or the C of Courier.
        put(ssSettingsDirectory() + u"Bills.hvd",
            "defaultFont\xA4" "4\xA4" "Courier\xA4" "defaultTextHeight\xA4" "2\xA4" "10\xA4");
        put(ssSettingsDirectory() + u"Std.hvd", "defaultFont\xA4" "4\xA4" "Arial\xA4" "marginTop\xA4" "2\xA4" "1\xA4");
        // The height is stored as text, so it reads as a key of the wrong kind and becomes 0.
        put(ssSettingsDirectory() + u"NoHeight.hvd", "defaultTextHeight\xA4" "4\xA4" "13\xA4");
    }
    // The calls expected for 6 columns and 11 rows, in order. Blocks are written column,row:
    // 1,1-6,11 is the cells at weight 400, 0,0-0,11 the row headers and 0,0-6,0 the column
    // headers, both at 700.
    static Calls layoutWithFonts(const std::string& face, int height) {
        const std::string f = " " + face + " " + std::to_string(height);
        return {"pair 4 5", "edit 1,1-6,11 style 4 max 100", "font 1,1-6,11" + f + " 400",
                "font 0,0-0,11" + f + " 700", "font 0,0-6,0" + f + " 700", "tips 2 10", "notes 0"};
    }
    Vrk_String documentFont() {
        HvSSSettings s;
        s.readFromGrid(&grid);
        return s.defaultFont;
    }
    MemoryGrid grid;
};

TEST_F(SSOpenTest, WithoutLayoutOnlyTheProperties) {
    openWithSettings(nullptr, u"Bills", true);  // nothing to do, nothing breaks
    openWithSettings(&grid, u"Bills", false);
    for (int property : {12, 25, 7, 21})
        EXPECT_TRUE(grid.properties[property]) << property;
    EXPECT_EQ(grid.calls, (Calls{"tips 2 10", "notes 0"}));
    // No tag means that the named settings were not stored in the document either.
    EXPECT_TRUE(grid.tags.empty());
    EXPECT_EQ(grid.cols, 0);
}

TEST_F(SSOpenTest, LayoutSettingsAndFontsFromTheNamedFile) {
    openWithSettings(&grid, u"Bills", true);
    EXPECT_EQ(grid.cols, 6);
    EXPECT_EQ(grid.rows, 11);
    EXPECT_EQ(grid.calls, layoutWithFonts("Courier", 10));
    HvSSSettings expected;
    ASSERT_TRUE(expected.readFile(u"Bills"));
    EXPECT_EQ(grid.cornerTag(), expected.toText());
}

// Std.hvd gives only a font and a margin, so the height stays at the default 13. With both names
// missing, the document gets the plain defaults.
TEST_F(SSOpenTest, FallsBackToTheRegistryThenToTheDefaults) {
    setRegistryText(u"Std");
    openWithSettings(&grid, u"Missing", true);
    EXPECT_EQ(documentFont(), u"Arial");
    EXPECT_EQ(grid.calls, layoutWithFonts("Arial", 13));

    setRegistryText(u"AlsoMissing");
    MemoryGrid other;
    openWithSettings(&other, u"Missing", true);
    EXPECT_EQ(other.cornerTag(), HvSSSettings().toText());
    EXPECT_EQ(other.calls, layoutWithFonts("Tahoma", 13));
}

// The height of 0 drops the three font calls, while the rest of the layout still runs.
TEST_F(SSOpenTest, AHeightOfTheWrongKindSetsNoFonts) {
    openWithSettings(&grid, u"NoHeight", true);
    EXPECT_EQ(grid.calls, (Calls{"pair 4 5", "edit 1,1-6,11 style 4 max 100", "tips 2 10", "notes 0"}));
}

TEST_F(SSOpenTest, LoadSettingsGivesTheGridTheNamedFilesFont) {
    ASSERT_TRUE(loadGridSettings(&grid, u"Bills"));
    EXPECT_EQ(grid.calls.back(), "applyFonts Courier 10");

    // The registry's file serves the document, not the grid's own font.
    setRegistryText(u"Std");
    MemoryGrid fallback;
    ASSERT_TRUE(loadGridSettings(&fallback, u"Missing"));
    EXPECT_EQ(fallback.calls.back(), "applyFonts Tahoma 13");
    HvSSSettings doc;
    doc.readFromGrid(&fallback);
    EXPECT_EQ(doc.defaultFont, u"Arial");

    // No usable height: the grid keeps its own font.
    MemoryGrid noHeight;
    ASSERT_TRUE(loadGridSettings(&noHeight, u"NoHeight"));
    // The height 15 tells the grid's own font from the settings default, which would give 13.
    EXPECT_EQ(noHeight.calls.back(), "applyFonts Tahoma 15");
    EXPECT_FALSE(loadGridSettings(nullptr, u"Bills"));
}

}  // namespace
}  // namespace vrk::ui::testing
