/*
 * Tests the drawing and its actions on a sample macro record, with the driver fixture supplying
 * the picks a person would make. Each test changes the record or queues an answer, calls an
 * action, then compares the record, the objects in `gDrawing` and the journal text. Because
 * `gDrawing` is shared by all tests, the fixture empties it before and after each one. Many
 * expectations are exact journal lines, so the wording of a line is part of what is tested.
 */
#include "core/drawing/drawing.h"

#include <gtest/gtest.h>

#include "core/drawing/drawing_actions.h"
#include "core/macro/macro_json.h"
#include "platform/win/testing/driver_fixture.h"

namespace {

// Holds the record each test works on, loaded afresh from the sample file, so a test may change
// `macro` freely.
class DrawingTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // Ids and journal lines are compared literally below, such as id 1 for the first object
        // added, so nothing may be left from an earlier test.
        gDrawing.clear();
        std::string error;
        // The path is joined from string literals at compile time, so the test finds the sample
        // whatever directory it runs in. A failed read stops the test here instead of letting it
        // index into missing tabs.
        ASSERT_TRUE(readMacroJsonFile(Vrk_String(VORKAN_SOURCE_DIR "/samples/records/macros/end_plate.json"), macro,
                                      &error))
            << error;
    }
    void TearDown() override {
        // Emptied before the base fixture goes down, the reverse of the order in SetUp.
        gDrawing.clear();
        DriverFixture::TearDown();
    }

    // Looks the tab up on each call, so it stays right after an action has replaced the record's
    // tabs, as SelectOtherMacros does.
    MacroTabData& general() { return macro.tabs[0]; }

    // What a page does after the person changed its tab: differences, then UpdateModule.
    bool apply(const MacroTabData& before, MacroTabData& now) {
        Vrk_StringArray names;
        AcArray<int> changes, profChanges;
        now.differences(before, names, changes, profChanges);
        return UpdateModule(now.tabName, macro, changes, profChanges);
    }

    // Gives an empty text for an empty journal, so a missing line shows as a failed comparison and
    // not as a crash.
    std::string lastLine() const { return gDrawing.journal().empty() ? "" : gDrawing.journal().back(); }

    MacroData macro;
};

TEST_F(DrawingTest, UpdateModuleJournalsTheChangesAndShowsTheCoresAnswer) {
    // A copy, not a reference: differences needs the old state next to the changed one.
    const MacroTabData before = general();
    general().cells[1].value = u"100";  // PlateT, at most 60
    general().cells[5].value = u"P2";   // Mark
    ASSERT_TRUE(apply(before, general()));
    EXPECT_EQ(gDrawing.journalText(), "UpdateModule tab=\"Plate\" changes=[1, 5] profChanges=[]\n");
    EXPECT_EQ(general().cells[1].value, u"60");
    EXPECT_EQ(general().cells[5].value, u"P2");
    // Looks at the placed macro itself, to show that the limit was applied in the drawing and not
    // just in the record's copy.
    EXPECT_EQ(gDrawing.macro(macro.macroObjects[0])->module(u"Plate")->cells[1].value, u"60");

    // Refused values keep what the drawing had: no number, a read-only cell.
    const MacroTabData clamped = general();
    general().cells[1].value = u"thick";
    general().cells[7].value = u"999";  // PlateW, read-only
    // Refused values do not make the update fail; it answers true and the old values come back
    // into the record.
    ASSERT_TRUE(apply(clamped, general()));
    EXPECT_EQ(lastLine(), "UpdateModule tab=\"Plate\" changes=[1, 7] profChanges=[]");
    EXPECT_EQ(general().cells[1].value, u"60");
    EXPECT_EQ(general().cells[7].value, u"200");

    EXPECT_FALSE(UpdateModule(u"Welds", macro, AcArray<int>({0}), AcArray<int>()));
    EXPECT_EQ(lastLine(), "UpdateModule tab=\"Welds\" changes=[0] profChanges=[] -> failed: no such tab");
    MacroData unplaced = macro;
    // With no macro object there is nothing to apply to, which fails although the tab exists.
    unplaced.macroObjects.setLogicalLength(0);
    EXPECT_FALSE(UpdateModule(u"Plate", unplaced, AcArray<int>({0}), AcArray<int>()));
}

TEST_F(DrawingTest, SeveralMacrosShowDifferingValuesMixedAndKeepThem) {
    MacroData other = macro;
    // The two macros differ in the mark alone, so one update can show both results: a value they
    // share and one that is mixed.
    other.tabs[0].cells[5].value = u"P9";
    gDrawing.adopt(macro);
    macro.macroObjects.append(gDrawing.placeMacro(other));

    const MacroTabData before = general();
    general().cells[1].value = u"20";
    ASSERT_TRUE(apply(before, general()));
    // The new value went to both macros, so they agree on "20", while the marks "P1" and "P9" read
    // as mixed.
    EXPECT_EQ(general().cells[1].value, u"20");
    EXPECT_EQ(general().cells[5].value, mixedValueText());

    // Applying the mixed text changes neither macro.
    ASSERT_TRUE(UpdateModule(u"Plate", macro, AcArray<int>({5}), AcArray<int>()));
    EXPECT_EQ(gDrawing.macro(macro.macroObjects[0])->module(u"Plate")->cells[5].value, u"P1");
    EXPECT_EQ(gDrawing.macro(macro.macroObjects[1])->module(u"Plate")->cells[5].value, u"P9");
}

TEST_F(DrawingTest, TakingInAMergedRecordStoresNoMixedValue) {
    general().cells[5].value = mixedValueText();
    general().patterns[0].count = mixedValueText();
    gDrawing.adopt(macro);
    const MacroTabData* placed = gDrawing.macro(macro.macroObjects[0])->module(u"Plate");
    ASSERT_NE(placed, nullptr);
    // A placed macro needs a value of its own, so the placeholder is taken in as empty, while a
    // plain value such as "15" arrives unchanged.
    EXPECT_TRUE(placed->cells[5].value.isEmpty());
    EXPECT_TRUE(placed->patterns[0].count.isEmpty());
    EXPECT_EQ(placed->cells[1].value, u"15");
}

TEST_F(DrawingTest, ProfileGroupChangesReachTheProfilesInTheDrawing) {
    MacroTabData& profiles = macro.tabs[2];
    const MacroTabData before = profiles;
    // Stands for the whole group: editing it and setting it back changes both profiles of the
    // group, which is why the second list reads [0, 1].
    MacroProfData merged;
    ASSERT_TRUE(profiles.getMergedPropsOfGroup(u"Stiffener", merged));
    merged.profileName = u"FL-120x12";
    ASSERT_TRUE(profiles.setMergedPropsOfGroup(u"Stiffener", merged));
    ASSERT_TRUE(apply(before, profiles));
    EXPECT_EQ(lastLine(), "UpdateModule tab=\"Profiles\" changes=[-13] profChanges=[0, 1]");
    // People read the codes by name: the profile groups of the second list, the negative codes.
    EXPECT_EQ(gDrawing.namedJournalText(gDrawing.journal().size() - 1),
              "UpdateModule tab=\"Profiles\" changes=[-13 profiles] profChanges=[0 \"Stiffener\", 1 \"Stiffener\"]\n");
    // Codes without a known name stay bare numbers: 99 is no cell of this tab and -99 is no change
    // code.
    EXPECT_EQ(journalChanges(&profiles, AcArray<int>({-1, -2, -12, 99, -99}), false),
              "[-1 bolt, -2 patterns, -12 tabs, 99, -99]");
    for (int id : {201, 202}) {
        const Vrk_DrawingObject* p = gDrawing.object(AcDbObjectId::fromOldId(id));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->profile.profileName, u"FL-120x12");
    }
    // The rotations in the group differ, so the merged record held the mixed text there and
    // profile 202 keeps its own 90.
    EXPECT_EQ(gDrawing.object(AcDbObjectId::fromOldId(202))->profile.rotation, u"90") << "mixed stays";
    // This profile is not in the group and must not follow the change.
    EXPECT_EQ(gDrawing.object(AcDbObjectId::fromOldId(203))->profile.profileName, u"L-80x8");
}

TEST_F(DrawingTest, PicksTakeTheDriversAnswerAndCancelsChangeNothing) {
    const AcDbObjectId ucs = gDrawing.addCoordSys(u"UCS beam");
    const AcDbObjectId plane = gDrawing.addPlane(u"Column face");
    const AcDbObjectId beam = gDrawing.addProfile(u"HEA-200");
    // A value that no pick returns, so an output overwritten by a failed pick would be noticed.
    const AcDbObjectId start = AcDbObjectId::fromOldId(77);

    driver.cancelPick("coordSys");
    AcDbObjectId id = start;
    EXPECT_FALSE(selectCoordSys(id));
    EXPECT_EQ(id, start);
    EXPECT_EQ(lastLine(), "selectCoordSys -> cancelled");

    // The beam exists but is of the wrong kind, so this tests the check of the kind and not just
    // the lookup. It was added third, hence the 3 in the message.
    driver.answer("coordSys", beam);
    EXPECT_FALSE(selectCoordSys(id));
    EXPECT_EQ(id, start);
    EXPECT_EQ(lastLine(), "selectCoordSys -> failed: no coordinate system 3");

    driver.answer("coordSys", ucs);
    EXPECT_TRUE(selectCoordSys(id));
    EXPECT_EQ(id, ucs);

    Vrk_String planeText = u"old";
    driver.cancelPick("plane");
    EXPECT_FALSE(UserSelectPlane(id, planeText));
    EXPECT_EQ(planeText, u"old");
    // Answers with an id alone, so the text has to come from the plane's name.
    driver.answer("plane", plane);
    EXPECT_TRUE(UserSelectPlane(id, planeText));
    EXPECT_EQ(lastLine(), "UserSelectPlane id=2 plane=\"Column face\"");
    // A plane of the world has no object: the pick succeeds and the id from the pick before
    // becomes null.
    driver.answer("plane", Vrk_PlanePick{AcDbObjectId(), u"zp"});
    EXPECT_TRUE(UserSelectPlane(id, planeText));
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(planeText, u"zp");

    AcGeVector2d point(1, 1);
    driver.cancelPick("sectionPoint");
    EXPECT_FALSE(UserChooseSectionPoint(u"HEA-200", 0, point));
    // The starting point (1, 1) must survive a cancel.
    EXPECT_EQ(point, AcGeVector2d(1, 1));
    driver.answer("sectionPoint", AcGeVector2d(5, -2.5));
    EXPECT_TRUE(UserChooseSectionPoint(u"HEA-200", 0, point));
    EXPECT_EQ(lastLine(), "UserChooseSectionPoint profile=\"HEA-200\" angle=0 point=5,-2.5");

    driver.cancelPick("macroCommand");
    EXPECT_FALSE(StartMacroCommand(4));
    EXPECT_EQ(lastLine(), "StartMacroCommand command=4 -> cancelled");
}

TEST_F(DrawingTest, ObjectActionsJournalOneLineEach) {
    const AcDbObjectId beam = gDrawing.addProfile(u"HEA-200");
    // An id no object was given, for the failing case of highlighting.
    const AcDbObjectId gone = AcDbObjectId::fromOldId(40);
    EXPECT_TRUE(HighlightObject(beam));
    EXPECT_TRUE(gDrawing.object(beam)->highlighted);
    EXPECT_TRUE(UnHighlightObject(beam));
    EXPECT_FALSE(gDrawing.object(beam)->highlighted);
    EXPECT_TRUE(ZoomCommand());
    AcDbObjectId ucs;
    EXPECT_TRUE(createCoordSys(beam, ucs));
    EXPECT_TRUE(gDrawing.object(ucs)->temporary);
    Vrk_StringArray names;
    AcArray<AcDbObjectId> ids;
    getAllCoordSys(names, ids);
    // The temporary coordinate system is listed too, under a name made from profile id 1.
    EXPECT_EQ(names, Vrk_StringArray({u"UCS 1"}));
    EXPECT_TRUE(EraseObject(ucs));
    EXPECT_FALSE(EraseObject(ucs));
    EXPECT_FALSE(HighlightObject(gone));
    EXPECT_TRUE(macro.changeView(u"Bolt group", 1));
    EXPECT_EQ(macro.tabs[1].viewDirection, 1);
    // Directions end at 3, so 7 is refused even though the tab exists.
    EXPECT_FALSE(macro.changeView(u"Bolt group", 7));
    // Compares the whole journal, so an extra line would fail as well; listing the coordinate
    // systems leaves none.
    EXPECT_EQ(gDrawing.journalText(),
              "HighlightObject id=1\n"
              "UnHighlightObject id=1\n"
              "ZoomCommand\n"
              "createCoordSys profile=1 id=2\n"
              "EraseObject id=2\n"
              "EraseObject id=2 -> failed: no such object\n"
              "HighlightObject id=40 -> failed: no such object\n"
              "changeView tab=\"Bolt group\" direction=1\n"
              "changeView tab=\"Bolt group\" direction=7 -> failed: no such view\n");
}

TEST_F(DrawingTest, SelectingOtherMacrosReadsTheirTabs) {
    gDrawing.adopt(macro);
    MacroData other = macro;
    other.tabs[0].cells[5].value = u"P7";
    const AcDbObjectId otherId = gDrawing.placeMacro(other);

    driver.cancelPick("macros");
    EXPECT_FALSE(SelectOtherMacros(macro));
    // 201 is in the drawing, but as a profile, so the refusal rests on the object not being a
    // macro.
    driver.answer("macros", AcArray<AcDbObjectId>({AcDbObjectId::fromOldId(201)}));
    EXPECT_FALSE(SelectOtherMacros(macro)) << "a profile is no macro";
    EXPECT_EQ(lastLine(), "SelectOtherMacros ids=[201] -> failed: 201 is no macro");

    driver.answer("macros", AcArray<AcDbObjectId>({otherId}));
    ASSERT_TRUE(SelectOtherMacros(macro));
    EXPECT_EQ(macro.macroObjects, AcArray<AcDbObjectId>({otherId}));
    // The record now shows the mark of the other macro, read from the drawing and not left from
    // its former tabs.
    EXPECT_EQ(general().cells[5].value, u"P7");
}

TEST_F(DrawingTest, ClashCheckHighlightsClashingObjectsWhileOn) {
    gDrawing.adopt(macro);
    const AcDbObjectId column = gDrawing.addProfile(u"HEB-300");
    // The clash is registered by hand between the new column and profile 201, which belongs to
    // macro 101, so no geometry is involved.
    gDrawing.addClash(AcDbObjectId::fromOldId(201), column);
    clashInitDlgStarted(0);
    EXPECT_TRUE(clashGetStatus(0));
    EXPECT_FALSE(clashcheck(0, macro.macroObjects));
    EXPECT_EQ(lastLine(), "clashcheck slot=0 ids=[101] clashes=[201-" + std::to_string(column.asOldId()) + "]");
    EXPECT_TRUE(gDrawing.object(column)->highlighted);
    clashSetStatus(0, false);
    EXPECT_FALSE(gDrawing.object(column)->highlighted);
    // The pair still clashes, yet a switched-off check answers true without looking.
    EXPECT_TRUE(clashcheck(0, macro.macroObjects));
    clashDlgClosed(0);
}

TEST_F(DrawingTest, MergedDiametersAreThoseEveryAssemblyOffers) {
    gDrawing.adopt(macro);
    MacroData other = macro;
    other.tabs[0].bolt.value1 = u"Bolt 10.9";
    macro.macroObjects.append(gDrawing.placeMacro(other));
    AcArray<double> diameters;
    GetMergedDiameters(macro, u"Plate", diameters);
    // 12 is missing because "Bolt 10.9" starts at 16, and 36 because the record's own assembly
    // does not offer it.
    EXPECT_EQ(diameters, AcArray<double>({16, 20, 24, 27, 30}));
    Vrk_StringArray assemblies;
    GetAssemblies(assemblies);
    EXPECT_TRUE(assemblies.contains(u"Bolt 8.8"));
}

TEST_F(DrawingTest, ValidDimensionNamesAreTheNumberVariablesEveryMacroHas) {
    // The kind is left at its default, which counts as a number; otherwise the angle would not
    // turn up below.
    MacroCell angle;
    angle.name = u"PlateAngle";
    general().cells.append(angle);
    gDrawing.adopt(macro);
    MacroData other = macro;
    other.tabs[0].cells.removeAt(1);  // PlateT is missing on the second macro
    macro.macroObjects.append(gDrawing.placeMacro(other));
    Vrk_StringArray names;
    getValidDimNames(macro.macroObjects, u"Plate", 0, true, false, false, names);
    // PlateT is gone because the second macro lacks it, and PlateAngle because a first dimension
    // must be a length. The order is that of the first macro's tab.
    EXPECT_EQ(names, Vrk_StringArray({u"PlateH", u"PickTop", u"PlateW"}));
    // The third dimension of a polar array is an angle.
    getValidDimNames(macro.macroObjects, u"Plate", 3, false, false, true, names);
    EXPECT_EQ(names, Vrk_StringArray({u"PlateAngle"}));
    // For type 2 the third dimension is a length, so the same three names come back as for the
    // first.
    getValidDimNames(macro.macroObjects, u"Plate", 2, false, false, true, names);
    EXPECT_EQ(names.length(), 3);
    // The values next to the valid range of 0 to 3 on either side.
    for (int mode : {-1, 4}) {
        getValidDimNames(macro.macroObjects, u"Plate", mode, true, false, false, names);
        EXPECT_TRUE(names.isEmpty()) << mode;
    }
    getValidDimNames(macro.macroObjects, u"NoSuchTab", 0, true, false, false, names);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(DrawingTest, ReApplyUpdatesEveryTabAndSwapNeedsAnExistingDrawing) {
    ASSERT_TRUE(macro.reApply());
    // One line for reApply itself and one for each of the record's three tabs.
    ASSERT_EQ(gDrawing.journal().size(), 4u);
    EXPECT_EQ(gDrawing.journal()[0], "reApply ids=[101]");
    // A search with `rfind` at position 0 tests only how the line begins, so the test does not
    // depend on the codes that follow. This tab has one cell, so index 0 is followed directly by
    // the negative codes.
    EXPECT_EQ(gDrawing.journal()[2].rfind("UpdateModule tab=\"Bolt group\" changes=[0, -1, -2", 0), 0u)
        << gDrawing.journal()[2];
    EXPECT_FALSE(swapBlockRefs(macro, u"Plate", u"Z:\\nowhere\\Stiffener_B.dwg"));
    // Backslashes are doubled by the journal's quoting, and once more by the C++ literal, which
    // makes four here for each one in the path.
    EXPECT_EQ(lastLine(), "swapBlockRefs tab=\"Plate\" path=\"Z:\\\\nowhere\\\\Stiffener_B.dwg\" -> failed: no such file");
}

}  // namespace
