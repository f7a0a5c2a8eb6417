/*
 * Exercises the section library record against a temporary folder on disk and against JSON text.
 * One test lays out a library folder, points the settings at it and reads the three file lists
 * back. The other takes a record through reading, adding, naming and removing groups, then through
 * a round trip and two refused documents. The scoped settings must be in place before the lists
 * are read.
 */
#include "core/records/edit_lib_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/scoped_settings.h"
#include "core/strings/string_helpers.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

namespace {

TEST(EditLibData, AvailableFilesComeFromTheLibraryFolderSorted) {
    vrk::testing::TempDir lib{"vorkan-lib"};
    // The .txt file and the .bmp beside the drawing must be passed over. The mixed case tells the
    // sort apart from a plain one, which would put UPN before hea.
    for (const char* file : {"prof/UPN.pr", "prof/hea.pr", "prof/notes.txt", "User Sections/Plate.dwg",
                             "User Sections/Plate.bmp", "Images/Beam.bmp", "Images/angle.bmp"}) {
        std::filesystem::create_directories((lib / file).parent_path());
        ASSERT_TRUE(vrk::os::writeFileAtomic((lib / file).string(), "x").ok());
    }
    vrk::testing::ScopedSettings settings(lib.path().string());
    DlgEditLibData d;
    // A leftover entry shows that the list is replaced, not extended.
    d.valuesTables = stringArr(u"old");
    d.GetAvailableFiles();
    EXPECT_EQ(d.valuesTables, stringArr(u"hea", u"UPN"));
    EXPECT_EQ(d.userSections, stringArr(u"Plate.dwg"));
    EXPECT_EQ(d.images, stringArr(u"angle.bmp", u"Beam.bmp"));
}

TEST(EditLibData, GroupsGetFreeIdentifiersAndTheRecordRoundTrips) {
    DlgEditLibData d;
    ASSERT_TRUE(d.fromJson(R"({"groups": [{"id": 4, "names": ["Beams"]}, {"id": 1, "enabled": false, "names": []}],
                              "types": [{"groupId": 4, "valuesTable": "IPE", "names": ["", "IPE-NL"]}],
                              "valuesTables": ["IPE"]})"));
    // Identifiers 4 and 1 are taken; the new group is expected to get 5, although 2 and 3 are free
    // too.
    d.groups.appendNewGrp();
    Vrk_StringArray names;
    Vrk_Array<int> ids;
    d.groups.namesOfAllGroups(names, ids);
    EXPECT_EQ(names, stringArr(u"Beams", u"Group 1", u"New group"));
    EXPECT_EQ(ids, (Vrk_Array<int>{4, 1, 5}));
    // A type without a name in the current language shows its first name.
    EXPECT_EQ(d.types[0].getName(), u"IPE-NL");
    // Three groups exist, so 3 is the first index outside them.
    EXPECT_FALSE(d.groups.setEnabled(3, true));
    EXPECT_TRUE(d.groups.removeAt(0));
    EXPECT_EQ(d.groups.getId(0), 1);

    DlgEditLibData back;
    ASSERT_TRUE(back.fromJson(d.toJson()));
    EXPECT_EQ(back, d);

    std::string error;
    const DlgEditLibData before = back;
    EXPECT_FALSE(back.fromJson(R"({"groups": [{"id": 2}, {"id": 2}]})", &error));
    EXPECT_NE(error.find("id 2"), std::string::npos);
    EXPECT_FALSE(back.fromJson(R"({"types": [{"groupId": "x"}]})", &error));
    EXPECT_EQ(back, before);
}

}  // namespace
