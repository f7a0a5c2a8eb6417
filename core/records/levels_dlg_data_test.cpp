/*
 * Checks the levels record through its public operations, mostly on one small building read from
 * JSON. The building is a chain, Roof on First on Ground, so sums over several levels, cycles
 * through a middle level and deletion from the middle can all be tried on it. Tests of refused
 * operations compare the whole record with a copy or a fresh building, which also catches partial
 * changes.
 */
#include "core/records/levels_dlg_data.h"

#include <gtest/gtest.h>

namespace {

// Ground at 0, First 3000 above Ground, Roof 2800 above First.
HvLevelsDlgData building() {
    HvLevelsDlgData d;
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(d.fromJson(R"({"levels": [
        {"name": "Ground", "value": 0},
        {"name": "First", "reference": "ground", "value": 3000},
        {"name": "Roof", "reference": "First", "value": 2800.5}]})"));
    return d;
}

// The outputs of getLevelData in one value. No height in these tests is -1, so an output that was
// not written shows up as a wrong number.
struct Shown {
    Vrk_String name, reference;
    double value = -1, second = -1;
};

Shown show(const HvLevelsDlgData& d, int index) {
    Shown s;
    EXPECT_TRUE(d.getLevelData(index, s.name, s.reference, s.value, s.second));
    return s;
}

TEST(LevelsDlgData, SecondValueIsTheHeightAboveTheWorld) {
    const HvLevelsDlgData d = building();
    Vrk_StringArray names;
    // If getNames did not empty the list first, this entry would make it four names long.
    names.append(u"stale");
    d.getNames(names);
    ASSERT_EQ(names.length(), 3);
    EXPECT_EQ(names[2], u"Roof");

    const Shown roof = show(d, 2);
    EXPECT_EQ(roof.reference, u"First");
    EXPECT_DOUBLE_EQ(roof.value, 2800.5);
    // 0 + 3000 + 2800.5, the values of Ground, First and Roof.
    EXPECT_DOUBLE_EQ(roof.second, 5800.5);
    // The reference is stored with the name as the level spells it.
    EXPECT_EQ(show(d, 1).reference, u"Ground");
}

TEST(LevelsDlgData, AnIndexOutsideTheLevelsChangesNothing) {
    HvLevelsDlgData d = building();
    const HvLevelsDlgData before = d;
    // One below the range, one just past the last index, 2, and one far beyond.
    for (int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        Shown s{u"keep", u"keep", 7, 8};
        EXPECT_FALSE(d.getLevelData(index, s.name, s.reference, s.value, s.second));
        EXPECT_EQ(s.name, u"keep");
        EXPECT_EQ(s.second, 8);
        EXPECT_FALSE(d.updateLevel(index, 12.0));
        // Ground exists, so only the index can be the cause of the refusal. The explicit
        // Vrk_String picks the overload that sets the reference.
        EXPECT_FALSE(d.updateLevel(index, Vrk_String(u"Ground")));
        EXPECT_FALSE(d.deleteLevel(index));
    }
    EXPECT_EQ(d, before);
}

TEST(LevelsDlgData, ReferencesMustNameAnotherLevelWithoutACycle) {
    HvLevelsDlgData d = building();
    EXPECT_FALSE(d.updateLevel(0, Vrk_String(u"Roof")));   // Roof rests on Ground through First
    EXPECT_FALSE(d.updateLevel(1, Vrk_String(u"first")));  // itself
    EXPECT_FALSE(d.updateLevel(1, Vrk_String(u"Basement")));
    EXPECT_EQ(d, building());

    // Cut loose from First, Roof keeps its own value, so its absolute height drops from 5800.5 to
    // 2800.5.
    EXPECT_TRUE(d.updateLevel(2, Vrk_String(u"WCS")));
    EXPECT_EQ(show(d, 2).reference, u"");
    EXPECT_DOUBLE_EQ(show(d, 2).second, 2800.5);
}

TEST(LevelsDlgData, AddLevelAppendsAndRefusesReservedAndUsedNames) {
    HvLevelsDlgData d = building();
    // Neither -1 nor a valid index, so the first refusal shows that addLevel writes -1 itself.
    int index = 99;
    for (const char16_t* refused : {u"", u"wcs", u"Wcs", u"ROOF"}) {
        EXPECT_FALSE(d.addLevel(refused, index)) << Vrk_String(refused);
        EXPECT_EQ(index, -1);
    }
    ASSERT_TRUE(d.addLevel(u"Attic", index));
    EXPECT_EQ(index, 3);
    const Shown attic = show(d, 3);
    EXPECT_EQ(attic.reference, u"");
    EXPECT_EQ(attic.value, 0);
}

TEST(LevelsDlgData, DeletingALevelKeepsTheHeightsOfThoseOnIt) {
    HvLevelsDlgData d = building();
    // First is the middle of the chain: Roof has to take over its 3000 as well as its reference to
    // Ground.
    ASSERT_TRUE(d.deleteLevel(1));
    ASSERT_EQ(d.count(), 2);
    const Shown roof = show(d, 1);
    EXPECT_EQ(roof.name, u"Roof");
    EXPECT_EQ(roof.reference, u"Ground");
    EXPECT_DOUBLE_EQ(roof.second, 5800.5);
}

TEST(LevelsDlgData, JsonRoundTripsAndRefusesBadDocuments) {
    const HvLevelsDlgData d = building();
    HvLevelsDlgData back;
    ASSERT_TRUE(back.fromJson(d.toJson()));
    EXPECT_EQ(back, d);

    // Each `why` is a fragment of the expected message, so a document refused by the wrong check
    // fails the test.
    const struct {
        const char* json;
        const char* why;
    } bad[] = {
        {"{", "not JSON"},
        {R"({"levels": {}})", "\"levels\" array"},
        {R"({"levels": [{"value": 1}]})", "levels[0]: a \"name\""},
        {R"({"levels": [{"name": "A", "value": "high"}]})", "\"value\" must be a number"},
        {R"({"levels": [{"name": "A"}, {"name": "a"}]})", "levels[1]: the name"},
        {R"({"levels": [{"name": "A", "reference": "B"}, {"name": "B", "reference": "A"}]})", "cycle"},
        {R"({"levels": [{"name": "A", "reference": "Nowhere"}]})", "levels[0]: the reference"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        // Starts filled, so a reader that cleared or partly replaced the levels before refusing
        // would fail the last comparison.
        HvLevelsDlgData target = building();
        std::string error;
        EXPECT_FALSE(target.fromJson(c.json, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(target, building());
    }
}

}  // namespace
