/*
 * Checks the JSON form of the macro records from both sides: sample files must survive being
 * written and read again, and broken documents must be refused with an exact message. The samples
 * are read from the source tree, so the tests need it at hand when they run. A refused read must
 * also leave the target record as it was.
 */
#include "core/macro/macro_json.h"

#include <gtest/gtest.h>

#include "core/files/files.h"
#include "core/settings/settings.h"

namespace {

const Vrk_String kSamples = Vrk_String(VORKAN_SOURCE_DIR "/samples/records/macros/");

// Uses EXPECT and not ASSERT, since a fatal gtest assertion needs a function returning void. After
// a failed read the caller still gets a record, and its test goes on with that.
MacroData readSample(const char* name) {
    MacroData m;
    std::string error;
    EXPECT_TRUE(readMacroJsonFile(kSamples + Vrk_String(name), m, &error)) << error;
    return m;
}

TEST(MacroJson, SampleRecordsRoundTrip) {
    Vrk_StringArray samples;
    ASSERT_TRUE(ObjectExportFindFiles(kSamples, u"*.json", samples));
    // With no samples found, the loop below would pass without testing a thing.
    ASSERT_FALSE(samples.isEmpty());
    for (const Vrk_String& path : samples) {
        MacroData m;
        std::string error;
        ASSERT_TRUE(readMacroJsonFile(path, m, &error)) << error;
        MacroData again;
        ASSERT_TRUE(fromJson(toJson(m), again, &error)) << path << ": " << error;
        EXPECT_EQ(again, m) << path;
        for (const MacroTabData& tab : m.tabs) {
            EXPECT_TRUE(tab.layoutFile.startsWith(gSettings.libDir() + u"Dialog Templates\\Dialog Design\\"))
                << tab.layoutFile;
            // The tab also makes the trip on its own, through its own pair of overloads and not as
            // a part of MacroData.
            MacroTabData tabAgain;
            ASSERT_TRUE(fromJson(toJson(tab), tabAgain, &error)) << error;
            EXPECT_EQ(tabAgain, tab);
        }
    }
}

TEST(MacroJson, SampleHoldsEveryKindOfItem) {
    const MacroData m = readSample("end_plate.json");
    // Fatal, because `tabs[0]` and `tabs[2]` are indexed below.
    ASSERT_EQ(m.tabs.length(), 3);
    const MacroTabData& general = m.tabs[0];
    EXPECT_EQ(general.tabType, 1);
    for (int kind = MacroCell::kNumber; kind <= MacroCell::kYesNo; ++kind) {
        bool found = false;
        for (const MacroCell& c : general.cells)
            found = found || c.kind == kind;
        EXPECT_TRUE(found) << "cell kind " << kind;
    }
    EXPECT_EQ(general.findCellWithName(u"Grade")->items.length(), 3);
    EXPECT_EQ(general.arrays.length(), 2);
    EXPECT_EQ(general.findArrayWithName(u"Pitches")->getEntry(2)->value, u"90");
    EXPECT_TRUE(general.hasBtnFlexFix(u"PlateT"));
    const MacroTabData& bolts = general;
    EXPECT_EQ(bolts.patterns[0].getCount(2), 2);
    EXPECT_EQ(bolts.patterns[1].getCount(2), -1);
    EXPECT_EQ(bolts.bolt.value1, u"Bolt 8.8");
    EXPECT_EQ(bolts.bolt.slottedHoles[0].radius, u"11");
    const MacroTabData& profiles = m.tabs[2];
    EXPECT_EQ(profiles.profGroups[2].offsetType, kOffsetTopLeft);
    EXPECT_EQ(profiles.profGroups[2].basePlaneId.asOldId(), 301);
    EXPECT_EQ(profiles.segmentedProfs[0].segmentValues[1], 12.5);
}

TEST(MacroJson, BrokenRecordsAreRefusedNamingTheField) {
    // The messages are compared whole, path included, with indices counted from 0. In the
    // `groupIndex` case, 4294967296 is 2^32, which would shrink to 0 in a 32-bit int if the range
    // were not checked.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{\"tabs\": [", "record: the text is not JSON"},
        {"[1, 2]", "record: an object is expected"},
        {"{\"tabs\": [{\"cells\": [{\"name\": \"A\"}, {\"kind\": \"1\"}]}]}",
         "tabs[0].cells[1].kind: a whole number is expected"},
        {"{\"tabs\": [{\"cells\": [{\"nmae\": \"A\"}]}]}", "tabs[0].cells[0].nmae: no such field"},
        {"{\"title\": 5}", "title: a text is expected"},
        {"{\"macroObjects\": [1, \"2\"]}", "macroObjects[1]: an object identifier (a whole number) is expected"},
        {"{\"tabs\": [{\"profGroups\": [{\"offsetType\": 13}]}]}",
         "tabs[0].profGroups[0].offsetType: an offset type from 0 to 12 is expected"},
        {"{\"tabs\": [{\"profGroups\": [{\"sectionPoint\": [1]}]}]}",
         "tabs[0].profGroups[0].sectionPoint: a pair of numbers [x, y] is expected"},
        {"{\"tabs\": [{\"bolt\": {\"option\": 1}}]}", "tabs[0].bolt.option: true or false is expected"},
        {"{\"groupIndex\": 4294967296}", "groupIndex: a whole number is expected"},
        {"{\"tabs\": {}}", "tabs: a list is expected"},
    };
    // A filled record serves as the target, so that a partly applied document would show. In the
    // case of `cells[1].kind` the first cell is valid, yet nothing of it may reach the target.
    const MacroData original = readSample("end_plate.json");
    for (const auto& c : cases) {
        MacroData target = original;
        std::string error;
        EXPECT_FALSE(fromJson(c.json, target, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        EXPECT_EQ(target, original) << "the target is unchanged: " << c.json;
    }
}

TEST(MacroJson, MissingFileIsAnErrorNamingIt) {
    MacroData m;
    m.title = u"kept";
    std::string error;
    EXPECT_FALSE(readMacroJsonFile(kSamples + u"missing.json", m, &error));
    // Only the file name is looked for, since the rest of the text depends on how the read failed.
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_EQ(m.title, u"kept");
}

}  // namespace
