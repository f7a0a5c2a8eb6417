/*
 * Checks the shape table, the choice of section pictures and the filling of the size list, each
 * against files written into the folders of a LibraryFolders object. The shape tests need only the
 * texts and languages. The picture tests add small text files in place of bitmaps, so that a copy
 * can be recognised by its content. The size list tests use real window controls and a values
 * table written in SetUp, and the last one reads the sample library instead.
 */
#include "module/library/section_shapes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/library/library_fixture.h"
#include "module/library/section_picture.h"
#include "module/library/size_list.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/snapshot.h"
#include "platform/win/testing/driver_fixture.h"

namespace {

using vrk::ui::testing::LibraryFolders;

// Runs every shape number through name, bracketed name and back.
TEST(SectionShapes, NamesComeFromTheTwoTextRangesAndTurnBackIntoNumbers) {
    LibraryFolders folders;
    for (int n = kFirstSectionShape; n <= kLastSectionShape; ++n) {
        // The name texts lie in two runs: shapes 1 to 17 use 719 to 735, and shapes 18 to 24 use
        // 1677 to 1683. Shape 18 gives 1677 + 0.
        const int text = n <= 17 ? 719 + (n - 1) : 1677 + (n - 18);
        EXPECT_EQ(sectionShapeName(n), dialString(text)) << n;
        EXPECT_EQ(sectionShapeListName(n), u"<" + dialString(text) + u">") << n;
        EXPECT_FALSE(sectionShapeName(n).startsWith(u"#")) << "shape " << n << " has no English name";
        EXPECT_EQ(sectionShapeFromListName(sectionShapeListName(n)), n);
        // The upper-case form must find the same shape, as the search ignores case.
        EXPECT_EQ(sectionShapeFromListName(sectionShapeListName(n).toUpper()), n);
    }
    // The numbers just outside both ends of the table, and a negative one.
    for (int n : {0, -1, 25})
        EXPECT_TRUE(sectionShapeName(n).isEmpty()) << n;
    EXPECT_EQ(sectionShapeFromListName(u"<no such shape>"), -1);
    EXPECT_EQ(sectionShapeFromListName(dialString(719)), -1);  // without its brackets
}

// Covers both directions between the text stored in a values table and the text a list shows. "1a"
// fails the digit check, so it comes back unchanged just as the out-of-range "99" does.
TEST(SectionShapes, ShapeTextsAsListsShowThem) {
    LibraryFolders folders;
    const std::pair<const char16_t*, Vrk_String> shown[] = {
        {u"1", sectionShapeListName(1)},
        {u"24", sectionShapeListName(24)},
        {u"Plate.DWG", u"Plate.DWG"},  // a drawing stands for itself
        {u"99", u"99"},                // no shape: matches no list entry
        {u"1a", u"1a"},
    };
    for (const auto& [shape, text] : shown)
        EXPECT_EQ(sectionShapeText(shape), text) << Vrk_String(shape);

    EXPECT_EQ(sectionShapeFromText(sectionShapeListName(9)), u"9");
    EXPECT_EQ(sectionShapeFromText(u"User Plate.dwg"), u"User Plate.dwg");
    EXPECT_EQ(sectionShapeFromText(u"<no such shape>"), u"-1");
}

TEST(SectionShapes, DimensionColumns) {
    LibraryFolders folders;
    // The expected number of columns by shape, with shape n at index n - 1. A dimension whose text
    // came out empty would be skipped by sectionShapeColumns and make the count too small.
    const int counts[kLastSectionShape] = {5, 4, 6, 4, 5, 8, 8, 2, 1, 4, 2, 4, 6, 3, 4, 4, 5, 7, 9, 6, 6, 4, 5, 7};
    for (int n = kFirstSectionShape; n <= kLastSectionShape; ++n) {
        SCOPED_TRACE(n);
        const Vrk_StringArray columns = sectionShapeColumns(n);
        EXPECT_EQ(columns.length(), counts[n - 1]);
        // Columns are found by name ignoring case, so no two may differ in case alone, nor
        // clash with the fixed columns.
        Vrk_StringArray all = defaultColumnNames(Vrk_String(n));
        EXPECT_FALSE(hasDuplicates(all, false)) << arrToStr(all, u',');
        // The two fixed columns, one per language, then the dimensions: shape 1 with two languages
        // gives 2 + 2 + 5 = 9.
        EXPECT_EQ(all.length(), 2 + gMacroLangs.GetAllLanguages().length() + counts[n - 1]);
        EXPECT_FALSE(sectionShapePicture(n).isEmpty());
    }
    // Texts with a number appended: 743·1, 743·2 and 749·1, 750·1, 750·2, 749·2.
    EXPECT_EQ(sectionShapeColumns(4), stringArr(dialString(736), dialString(743) + u"1",
                                                dialString(743) + u"2", dialString(744)));
    // Shape 13 lists 736, 749·1, 750·1, 750·2, 749·2 and 744, so the two columns built from text
    // 749 stand at indexes 1 and 4. This checks that the order of the table is kept.
    EXPECT_EQ(sectionShapeColumns(13)[1], dialString(749) + u"1");
    EXPECT_EQ(sectionShapeColumns(13)[4], dialString(749) + u"2");
    EXPECT_EQ(sectionShapePicture(19), u"ProfSectionSigma+");
    EXPECT_TRUE(sectionShapeColumns(0).isEmpty());
    EXPECT_TRUE(sectionShapeColumns(25).isEmpty());

    // The sample installation has two languages.
    EXPECT_EQ(defaultColumnNames(u"1"),
              stringArr(u"SysName", u"I/O", u"English", u"Nederlands", u"h", u"b", u"tw", u"tf", u"r"));
    // Both get only the fixed and language columns, but by different routes: the drawing name is
    // not a built-in shape, while "99" is taken as a number for which there is no table row.
    EXPECT_EQ(defaultColumnNames(u"Plate.dwg"), stringArr(u"SysName", u"I/O", u"English", u"Nederlands"));
    EXPECT_EQ(defaultColumnNames(u"99"), stringArr(u"SysName", u"I/O", u"English", u"Nederlands"));
}

class SectionPictureTest : public ::testing::Test {
protected:
    SectionPictureTest() {
        LibraryFolders::writeText(folders.icons("ProfSectionI-big.bmp"), "I big");
        LibraryFolders::writeText(folders.icons("Welded-small.bmp"), "welded");
        LibraryFolders::writeText(folders.icons("Own-small.bmp"), "own");
        LibraryFolders::writeText(folders.lib("User Sections/Plate.bmp"), "plate v1");
        LibraryFolders::writeText(folders.lib("User Sections/Own.bmp"), "own v1");
    }
    // As a member it is constructed before the constructor body runs, which already writes files
    // into it.
    LibraryFolders folders{true};
};

// "30" is a number without a shape, so its base name is empty and the unknown picture results.
// Plate has a library picture, yet its large form stays unknown because only the small form may
// fall back on a copy.
TEST_F(SectionPictureTest, BuiltInAndDrawingShapes) {
    const struct {
        const char16_t* shape;
        bool large;
        const char16_t* name;
    } cases[] = {
        {u"1", true, u"ProfSectionI-big.bmp"},
        {u"1", false, u"Unknown-small.bmp"},  // no small picture of the I shape here
        {u"30", true, u"Unknown-big.bmp"},
        {u"Welded.dwg", false, u"Welded-small.bmp"},
        {u"Plate.dwg", true, u"Unknown-big.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sectionPictureName(c.shape, u"", c.large), c.name) << Vrk_String(c.shape) << " " << c.large;
}

TEST_F(SectionPictureTest, UserSectionsGetACopyOfTheirLibraryPicture) {
    // Own has a small picture in the icons folder, which wins over its library picture, so no copy
    // is needed.
    EXPECT_EQ(sectionPictureName(u"", u"User Sections\\Own.dwg", false), u"Own-small.bmp");
    EXPECT_EQ(sectionPictureName(u"", u"user sections\\Plate.dwg", true), u"Unknown-big.bmp");
    EXPECT_EQ(sectionPictureName(u"", u"User Sections\\Missing.dwg", false), u"Unknown-small.bmp");

    // The first request for Plate's small picture creates the copy, and the next line reads it to
    // show that the content came from the library.
    EXPECT_EQ(sectionPictureName(u"", u"User Sections\\Plate.dwg", false), u"Plate-automated.bmp");
    EXPECT_EQ(LibraryFolders::readText(folders.icons("Plate-automated.bmp")), "plate v1");
    // A drawing shape text is a user section too.
    EXPECT_EQ(sectionPictureName(u"Plate.dwg", u"", false), u"Plate-automated.bmp");

    // A newer library picture replaces the copy; an up-to-date copy is left alone.
    namespace fs = std::filesystem;
    LibraryFolders::writeText(folders.lib("User Sections/Plate.bmp"), "plate v2");
    // The copy is set back an hour because isStale compares times held in std::time_t; two writes
    // within the same second could look equally old, and an equal time does not count as stale.
    fs::last_write_time(folders.icons("Plate-automated.bmp"),
                        fs::last_write_time(folders.lib("User Sections/Plate.bmp")) - std::chrono::hours(1));
    EXPECT_EQ(sectionPictureName(u"", u"User Sections\\Plate.dwg", false), u"Plate-automated.bmp");
    EXPECT_EQ(LibraryFolders::readText(folders.icons("Plate-automated.bmp")), "plate v2");

    // The copy is now at least as new as its source. Its changed text must survive the next call,
    // which shows that no second copying took place.
    LibraryFolders::writeText(folders.icons("Plate-automated.bmp"), "edited copy");
    EXPECT_EQ(sectionPictureName(u"", u"User Sections\\Plate.dwg", false), u"Plate-automated.bmp");
    EXPECT_EQ(LibraryFolders::readText(folders.icons("Plate-automated.bmp")), "edited copy");
}

// Outside.bmp really exists in the library folder, one level above the user sections, so the
// unknown picture comes from the check on the name and not from a missing file.
TEST_F(SectionPictureTest, DrawingNamesThatLeaveTheFoldersShowNothing) {
    LibraryFolders::writeText(folders.lib("Outside.bmp"), "outside");
    EXPECT_EQ(sectionPictureName(u"", u"User Sections\\..\\Outside.dwg", false), u"Unknown-small.bmp");
    EXPECT_EQ(sectionPictureName(u"..\\..\\Outside.dwg", u"", false), u"Unknown-small.bmp");
    // Besides the returned name, no copy may have been written next to the icons folder.
    EXPECT_FALSE(std::filesystem::exists(folders.icons("../Outside-automated.bmp")));
    EXPECT_EQ(sectionPictureName(u"", u"", false), u"Unknown-small.bmp");
}

// Gives the tests a real combo box and a small HEA table in which sizes 100 and 140 are active and
// 120 is not. Both the list and sysNames start with an old entry, so a test fails if filling only
// appends to them.
class SizeListTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        // The base class is set up first and torn down last, so the windows exist only while its
        // set-up is in force.
        DriverFixture::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, u"SizeListParent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 150), &parent, 1221));
        list.AddString(u"left from before");

        Vrk_ProfValuesTable hea;
        hea.shape = u"1";
        hea.columnNames = defaultColumnNames(hea.shape);
        // The cells follow defaultColumnNames: system name, the "I/O" column, then the first
        // language. "1" in the second cell makes a size active and "0" keeps it out of the list.
        hea.rows.append(stringArr(u"100", u"1", u"HE 100 A"));
        hea.rows.append(stringArr(u"120", u"0", u"HE 120 A"));
        hea.rows.append(stringArr(u"140", u"1", u"HE 140 A"));
        ASSERT_TRUE(hea.writeToFile(u"HEA.pr"));
        // HEA-140 is left out of these names on purpose, while the inactive HEA-120 has one. That
        // separates having a user name from being offered.
        LibraryFolders::writeText(folders.prof("SectionTables.txt"),
                                  "table\tHEA\t1\t\nname\tHEA-100\tHE 100 A\nname\tHEA-120\tHE 120 A\n");
    }
    void TearDown() override {
        // The list is a child of the parent window, so it goes first.
        list.DestroyWindow();
        parent.DestroyWindow();
        DriverFixture::TearDown();
    }

    // Reads the entries back from the control itself, in the order it shows them.
    std::vector<Vrk_String> entries() const {
        std::vector<Vrk_String> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.emplace_back(list.GetLBText(i));
        return out;
    }

    LibraryFolders folders;
    CWnd parent;
    CComboBox list;
    Vrk_StringArray sysNames = stringArr(u"stale");
    const Vrk_String mixed = dialString(695);
};

// One table is enough for all four selection outcomes: first entry, second entry, none, and the
// mixed-value text.
TEST_F(SizeListTest, ActiveSizesByTheirUserNames) {
    fillSectionSizeList(list, sysNames, u"HEA-100");
    EXPECT_EQ(sysNames, stringArr(u"HEA-100", u"HEA-140"));
    // HEA-140 has no user name in the section tables and shows as itself.
    EXPECT_EQ(entries(), (std::vector<Vrk_String>{u"HE 100 A", u"HEA-140", mixed}));
    EXPECT_EQ(list.GetCurSel(), 0);

    fillSectionSizeList(list, sysNames, u"HEA-140");
    EXPECT_EQ(list.GetCurSel(), 1);
    fillSectionSizeList(list, sysNames, u"HEA-120");  // inactive: not offered
    EXPECT_EQ(list.GetCurSel(), -1);
    // The mixed-value text passed as a profile name has no user name, so it is looked up as itself
    // and matches the last entry.
    fillSectionSizeList(list, sysNames, mixed);
    EXPECT_EQ(list.GetCurSel(), list.GetCount() - 1);
}

// The user section bypasses the values tables: its full path stays in sysNames, while the list
// shows only the base name.
TEST_F(SizeListTest, UserSectionsAndUnknownTables) {
    fillSectionSizeList(list, sysNames, u"User Sections\\Plate 10.dwg");
    EXPECT_EQ(sysNames, stringArr(u"User Sections\\Plate 10.dwg"));
    EXPECT_EQ(entries(), (std::vector<Vrk_String>{u"Plate 10", mixed}));
    EXPECT_EQ(list.GetCurSel(), 0);

    // An unknown section type, an empty name, and HEA with a folder path in front. None may yield
    // sizes, and the names left by the call before must be gone each time.
    for (const char16_t* name : {u"XYZ-1", u"", u"..\\prof\\HEA-100"}) {
        SCOPED_TRACE(Vrk_String(name).toUtf8());
        fillSectionSizeList(list, sysNames, name);
        EXPECT_TRUE(sysNames.isEmpty());
        EXPECT_EQ(entries(), std::vector<Vrk_String>{mixed});
        EXPECT_EQ(list.GetCurSel(), -1);
    }
}

// The sample library end to end: its tables and the core's section tables agree on the names.
TEST_F(SizeListTest, SampleLibrary) {
    vrk::testing::ScopedSettings samples(std::string(VORKAN_SOURCE_DIR) + "/samples/library");
    fillSectionSizeList(list, sysNames, u"IPE-200");
    // An assertion that ends the test on failure, because the lines below read entry 6 of both the
    // list and sysNames.
    ASSERT_EQ(list.GetCurSel(), 6);
    EXPECT_EQ(list.GetLBText(6), u"IPE 200");
    EXPECT_EQ(sysNames[6], u"IPE-200");
    // The list is one longer than sysNames, as the mixed-value text has no system name.
    EXPECT_EQ(sysNames.length() + 1, list.GetCount());

    // For a person to look at: the list opened below its field.
    list.ShowDropDown(TRUE);
    // The image goes to the folder named by the environment variable, or to the test's own library
    // folder when it is not set.
    const char* dir = std::getenv("VORKAN_SNAPSHOT_DIR");
    const std::string path = (dir ? std::string(dir) : folders.lib().string()) + "/size_list.png";
    EXPECT_TRUE(vrk::win::saveSnapshot(parent, path).ok());
    list.ShowDropDown(FALSE);
}

}  // namespace
