/*
 * Checks that a macro's values survive a trip through a property file and that a file is matched
 * to the macro it belongs to. Each test starts from a macro loaded from a sample and a temporary
 * library folder, writes property files there, and reads them back through readFromFile and
 * getPropFiles. Both tests depend on the sample's layout, since they address cells, cuts and
 * patterns of its first tab by index.
 */
#include <gtest/gtest.h>

#include "core/files/properties_list.h"
#include "core/files/files.h"
#include "core/macro/macro_json.h"
#include "core/settings/scoped_settings.h"
#include "testing/temp_dir.h"

namespace {

class PropFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(readMacroJsonFile(Vrk_String(VORKAN_SOURCE_DIR "/samples/records/macros/end_plate.json"), macro,
                                      &error))
            << error;
    }
    Vrk_String file(const char16_t* name) const { return gSettings.libDir() + u"Macro Properties\\" + name + u".txt"; }

    // Must stay above the settings: members are built in the order they are declared, and the
    // settings take this folder's path.
    vrk::testing::TempDir lib{"vorkan-lib"};
    vrk::testing::ScopedSettings settings{lib.path().string()};
    MacroData macro;
};

TEST_F(PropFiles, WrittenValuesLoadBackIntoTheMacro) {
    ASSERT_TRUE(macro.propListAllowed());
    // The mixed text stands for several differing values, so cell 5 must come through the read
    // with whatever the target macro held.
    macro.tabs[0].cells[5].value = mixedValueText();  // never stored
    ASSERT_TRUE(macro.writeToFile(file(u"Heavy")));

    // Every field is moved away from its saved value first, so that a read which did nothing would
    // fail the checks below.
    MacroData changed = macro;
    changed.tabs[0].cells[0].value = u"30";
    changed.tabs[0].cells[5].value = u"P5";
    changed.tabs[0].cuts[0].cutValue = 3;
    changed.tabs[0].flexFixGroups[0].entries[1].fixed = false;
    changed.tabs[0].patterns[0].count = u"8";
    changed.tabs[0].bolt.value2 = u"24";
    // Starts at -1 so that the 0 expected below proves the read has set it.
    int count = -1;
    ASSERT_TRUE(changed.readFromFile(file(u"Heavy"), count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(changed.tabs[0].cells[0].value, u"300");
    EXPECT_EQ(changed.tabs[0].cells[5].value, u"P5") << "the mixed value was not written";
    EXPECT_EQ(changed.tabs[0].cuts[0].cutValue, 1);
    EXPECT_TRUE(changed.tabs[0].flexFixGroups[0].entries[1].fixed);
    EXPECT_EQ(changed.tabs[0].patterns[0].count, u"4");
    EXPECT_EQ(changed.tabs[0].bolt.value2, u"20");

    Vrk_StringArray filtered, all;
    Vrk_String prefix, suffix;
    ASSERT_TRUE(macro.getPropFiles(filtered, all, prefix, suffix));
    EXPECT_EQ(filtered, Vrk_StringArray({u"Heavy"}));
    EXPECT_EQ(prefix + filtered[0] + suffix, file(u"Heavy"));
}

TEST_F(PropFiles, ValuesWithoutATargetAreCountedAndOtherMacrosFiltered) {
    ASSERT_TRUE(ObjectExportCreateDirectory(getPath(file(u"Other"))));
    Vrk_PropertiesList list;
    // Another macro's name in the file keeps it out of the filtered list, yet does not stop
    // readFromFile from applying the values that fit.
    list.setProperty(u"macro", Vrk_String(u"BasePlate"));
    list.setProperty(u"Plate\\cell\\Mark", Vrk_String(u"B1"));
    list.setProperty(u"Plate\\cell\\Gone", Vrk_String(u"1"));
    list.setProperty(u"Plate\\cell\\PlateW", Vrk_String(u"300"));  // read-only
    list.setProperty(u"Welds\\cell\\Size", Vrk_String(u"5"));
    ASSERT_EQ(list.writeToFile(file(u"Other")), Acad::eOk);

    int count = -1;
    ASSERT_TRUE(macro.readFromFile(file(u"Other"), count));
    // Four values are offered and one lands, Mark in cell 5. Gone, the read-only PlateW and Size
    // are the three counted, and cell 7 keeps 200.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(macro.tabs[0].cells[5].value, u"B1");
    EXPECT_EQ(macro.tabs[0].cells[7].value, u"200");

    Vrk_StringArray filtered, all;
    Vrk_String prefix, suffix;
    ASSERT_TRUE(macro.getPropFiles(filtered, all, prefix, suffix));
    EXPECT_TRUE(filtered.isEmpty());
    EXPECT_EQ(all, Vrk_StringArray({u"Other"}));

    // Not a property file: refused, nothing changes.
    Vrk_PropertiesList stray;
    // The same key was accepted from the other file; what this list lacks is the "macro" entry.
    stray.setProperty(u"Plate\\cell\\Mark", Vrk_String(u"X"));
    ASSERT_EQ(stray.writeToFile(file(u"Stray")), Acad::eOk);
    const MacroData before = macro;
    // Set back to -1 to show that a refused read leaves the count alone as well as the macro.
    count = -1;
    EXPECT_FALSE(macro.readFromFile(file(u"Stray"), count));
    EXPECT_FALSE(macro.readFromFile(file(u"Missing"), count));
    EXPECT_EQ(macro, before);
    EXPECT_EQ(count, -1);

    MacroData untyped;
    EXPECT_FALSE(untyped.propListAllowed());
}

}  // namespace
