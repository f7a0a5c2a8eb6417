/*
 * Takes the settings dialogs' records to JSON and back, then feeds in documents that must be
 * refused. The refusals are judged by two things: the error text names the cause, and members that
 * came before the fault still hold their old values.
 */
#include "module/settings/settings_records_json.h"

#include <gtest/gtest.h>

namespace vrk::ui {
namespace {

TEST(SettingsRecordsJson, RecordsRoundTripAndLeftOutMembersKeepTheirValues) {
    HvLookUpDlgData lookup;
    lookup.text1 = u"Plätes";
    lookup.list4 = {u"Mass", u"Area"};
    lookup.mode = 1;
    lookup.lookupOption = true;
    HvLookUpDlgData back;
    ASSERT_TRUE(fromJson(toJson(lookup), back));
    EXPECT_EQ(back.text1, u"Plätes");
    EXPECT_EQ(back.list4.length(), 2);
    EXPECT_EQ(back.list4[1], u"Area");
    EXPECT_EQ(back.mode, 1);
    EXPECT_TRUE(back.lookupOption);

    HvGridDlgData grid;
    ASSERT_TRUE(fromJson(R"({"count2": 7, "gridOption": true})", grid));
    EXPECT_EQ(grid.count1, 4);
    EXPECT_EQ(grid.count2, 7);
    EXPECT_TRUE(grid.gridOption);

    HvSelectImageDlgData image;
    ASSERT_TRUE(fromJson(R"({"caption": "Pick", "images": ["Z:\\a.bmp"]})", image));
    EXPECT_EQ(image.images[0], u"Z:\\a.bmp");
    EXPECT_EQ(image.selection, u"");
}

TEST(SettingsRecordsJson, ABadDocumentChangesNothing) {
    const struct {
        const char* json;
        const char* why;
    } bad[] = {{"[1]", "object"}, {"{", "object"}, {R"({"count1": "four"})", "\"count1\""},
               {R"({"count1": 2, "spacing1": 5000})", "\"spacing1\""}, {R"({"gridOption": 1})", "\"gridOption\""}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        HvGridDlgData grid;
        std::string error;
        EXPECT_FALSE(fromJson(c.json, grid, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // In the fourth document a valid count1 of 2 comes before the refused spacing1, so storing
        // members while still reading would leave 2 here instead of the default 4.
        EXPECT_EQ(grid.count1, 4);
    }
    // Here the fault is the second list element, after a good text1, and the caller passes no
    // error string.
    HvLookUpDlgData lookup;
    EXPECT_FALSE(fromJson(R"({"text1": "x", "list2": ["a", 3]})", lookup));
    EXPECT_EQ(lookup.text1, u"");
}

}  // namespace
}  // namespace vrk::ui
