/*
 * Builds macro records in memory and checks how they are searched, merged, compared and written
 * back. Most tests start from the tab that one builder makes, change a copy or a few fields of it,
 * then check the result by list position, so the order in which the builder fills the lists is
 * part of every such expectation. The records are local to each test, so no test depends on
 * another having run. Nothing here opens a drawing or reads a property file.
 */
#include "core/macro/macro_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/texts/texts.h"

namespace {

MacroProfData profile(const char16_t* group, const char16_t* section, const char16_t* rotation, int id) {
    MacroProfData p;
    p.groupName = group;
    p.profileName = section;
    p.rotation = rotation;
    // Differs from the record's default, the system line. All sample profiles start with the same
    // offset type, so a merge reports varying offsets only after a test changes one.
    p.offsetType = kOffsetCentre;
    p.profileId = AcDbObjectId::fromOldId(id);
    return p;
}

// A tab with one item of each kind, some of them bound to controls.
MacroTabData sampleTab() {
    // Tests address these items by index: cell 1 is Mark, profiles 0 and 1 are the Beam group,
    // profile 2 is Plate. Inserting an item before the others shifts the expected codes and
    // indices.
    MacroTabData t;
    t.tabName = u"General";
    MacroCell a, b;
    a.name = u"Thickness";
    a.value = u"15";
    a.ctrlRef = 33001;
    b.name = u"Mark";
    b.kind = MacroCell::kText;
    b.value = u"P1";
    t.cells = {a, b};
    MacroPatternProps p;
    p.name = u"Main";
    p.count = u"4";
    p.buttonRef = 33005;
    t.patterns = {p};
    DynArrayData arr;
    arr.caption = u"Ribs";
    arr.buttonRef = -2;
    // Entry 1 keeps an empty text and entry 2 gets 150. With two entries, number 3 is the first
    // one past the end.
    arr.entries = {DynArrayEntry(), DynArrayEntry()};
    arr.entries[1].value = u"150";
    t.arrays = {arr};
    MacroCutData cut;
    cut.name = u"ColumnCut";
    t.cuts = {cut};
    MacroFlexFixGroup g;
    g.groupName = u"Ext";
    MacroFlexFixEntry e;
    e.name = u"Top";
    g.entries = {e};
    t.flexFixGroups = {g};
    // The two Beam profiles share section and offset type but differ in rotation, 0 against 90, so
    // a merge of the unchanged group has a mixed rotation and a plain section.
    t.profGroups = {profile(u"Beam", u"HEA-200", u"0", 201), profile(u"Beam", u"HEA-200", u"90", 202),
                    profile(u"Plate", u"FL-100x10", u"0", 203)};
    // Only the Plate record gets profile buttons. Beam has no advanced button, which is why the
    // check for one in every group fails on this tab.
    t.profGroups[2].profButtonRef = 33010;
    t.profGroups[2].advButtonRef = 33011;
    t.profGroups[1].rotationRef = 33012;
    return t;
}

TEST(MacroLookUps, FindEachKindOfItemByNameOrControl) {
    MacroTabData t = sampleTab();
    struct Case {
        const char* what;
        // Returning an untyped pointer lets cells, patterns, arrays, cuts and groups share one
        // table. Comparing addresses also proves that a look-up gives the tab's own element and
        // not an equal copy.
        std::function<const void*()> found;
        const void* expected;
    };
    // The expected addresses point into the lists of t, so those lists must not change before the
    // loop below has run.
    const Case cases[] = {
        {"cell by name, ignoring case", [&] { return t.findCellWithName(u"thickness"); }, &t.cells[0]},
        {"missing cell", [&] { return t.findCellWithName(u"Width"); }, nullptr},
        {"pattern", [&] { return t.findPatternWithName(u"MAIN"); }, &t.patterns[0]},
        {"pattern by button", [&] { return t.findPatternWithBtnId(33005); }, &t.patterns[0]},
        {"array by caption", [&] { return t.findArrayWithName(u"Ribs"); }, &t.arrays[0]},
        {"array by grid button -2", [&] { return t.findArrayWithBtnId(-2); }, &t.arrays[0]},
        {"no control 0 even when items are unbound", [&] { return t.findPatternWithBtnId(0); }, nullptr},
        {"cut", [&] { return t.findCutWithName(u"columncut"); }, &t.cuts[0]},
        {"flex group", [&] { return t.findFlexFixGroup(u"Ext"); }, &t.flexFixGroups[0]},
        {"missing flex group", [&] { return t.findFlexFixGroup(u"Top"); }, nullptr},
        {"array entry 2 (from 1)", [&] { return t.arrays[0].getEntry(2); }, &t.arrays[0].entries[1]},
        {"array entry 0", [&] { return t.arrays[0].getEntry(0); }, nullptr},
        {"array entry past the end", [&] { return t.arrays[0].getEntry(3); }, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found(), c.expected) << c.what;

    struct IndexCase {
        const char* what;
        int found, expected;
    };
    // The start index is inclusive: from 1 the search finds record 1 itself, and from 2 it meets
    // only Plate and gives -1. To step through a group, continue at the last index found plus one.
    const IndexCase indices[] = {
        {"first of group", t.findProfDataWithGroup(u"beam"), 0},
        {"next of group", t.findProfDataWithGroup(u"Beam", 1), 1},
        {"group after its last", t.findProfDataWithGroup(u"Beam", 2), -1},
        {"select button", t.findProfDataWithButtonId(33010, true), 2},
        {"advanced button", t.findProfDataWithButtonId(33011, false), 2},
        {"advanced id is no select button", t.findProfDataWithButtonId(33011, true), -1},
        {"rotation control", t.findProfDataWithCtrlResId(33012), 1},
        {"profile in the drawing", t.getProfDataIndx(AcDbObjectId::fromOldId(203)), 2},
        {"null profile", t.getProfDataIndx(AcDbObjectId::kNull), -1},
    };
    for (const IndexCase& c : indices)
        EXPECT_EQ(c.found, c.expected) << c.what;

    // The name is matched against the variables inside the groups, so Top is found within Ext,
    // while Ext, being a group name, is not.
    EXPECT_TRUE(t.hasBtnFlexFix(u"top"));
    EXPECT_FALSE(t.hasBtnFlexFix(u"Ext"));
    EXPECT_EQ(t.getProfGroups(), (Vrk_StringArray{u"Beam", u"Plate"}));
    EXPECT_EQ(t.getProfIdsOfGroup(u"Beam").length(), 2);
    EXPECT_FALSE(t.advBtnForEveryGroup());

    MacroData m;
    // The unnamed tab in front moves General to index 1, so the result shows the tab's place and
    // not merely that something was found.
    m.tabs = {MacroTabData(), t};
    EXPECT_EQ(m.findTab(u"general"), 1);
    EXPECT_EQ(m.findTab(u"Bolts"), -1);
}

TEST(MacroLookUps, PatternCounts) {
    // The whole text must be a count: 2.5 is refused and not cut to 2, and 9999999999 is refused
    // because it exceeds a 32-bit int. For the text -1 the result is the refusal code, not the
    // number read.
    const struct {
        const char16_t* text;
        int count;
    } cases[] = {{u"4", 4}, {u" 12 ", 12}, {u"0", 0}, {u"", -1}, {u"-1", -1}, {u"2.5", -1}, {u"abc", -1},
                 {u"9999999999", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MacroPatternProps::getCount(c.text), c.count) << Vrk_String(c.text);
    // 0 and not -1, because -1 in the second count would turn a pattern with two directions into
    // one with a single direction.
    EXPECT_EQ(MacroPatternProps::getCount(mixedValueText()), 0);
}

TEST(MacroLookUps, RemovingReferencesClearsEveryOne) {
    MacroTabData t = sampleTab();
    // The sample tab leaves the bolt, array entry and drawing references at 0, so they are set
    // first; otherwise their checks would pass even if nothing were cleared. The entry's -4 covers
    // a grid row as well as designed controls.
    t.bolt.valueRef2 = 33020;
    t.arrays[0].entries[0].ctrlRef = -4;
    t.drawingRef = 33030;
    t.removeAllDlgReferences();
    EXPECT_EQ(t.cells[0].ctrlRef, 0);
    EXPECT_EQ(t.patterns[0].buttonRef, 0);
    EXPECT_EQ(t.bolt.valueRef2, 0);
    EXPECT_EQ(t.arrays[0].buttonRef, 0);
    EXPECT_EQ(t.arrays[0].entries[0].ctrlRef, 0);
    EXPECT_EQ(t.profGroups[2].advButtonRef, 0);
    EXPECT_EQ(t.drawingRef, 0);
}

TEST(MergedProfiles, DifferingValuesShowTheMixedTextAndAreNeverStored) {
    MacroTabData t = sampleTab();
    // Beam now differs in two ways: rotation 0 against 90, and offset type centre against top
    // left.
    t.profGroups[1].offsetType = kOffsetTopLeft;
    MacroProfData merged;
    ASSERT_TRUE(t.getMergedPropsOfGroup(u"Beam", merged));
    EXPECT_EQ(merged.profileName, u"HEA-200");
    EXPECT_EQ(merged.rotation, mixedValueText());
    EXPECT_TRUE(merged.offsetVaries);

    // A new section for the whole group; the mixed rotation and offset leave each its own.
    merged.profileName = u"HEA-240";
    // The merged record still carries an offset type, taken from the first profile. Only
    // offsetVaries keeps that centre from overwriting the second profile's top left.
    ASSERT_TRUE(t.setMergedPropsOfGroup(u"Beam", merged));
    EXPECT_EQ(t.profGroups[0].profileName, u"HEA-240");
    EXPECT_EQ(t.profGroups[1].profileName, u"HEA-240");
    EXPECT_EQ(t.profGroups[0].rotation, u"0");
    EXPECT_EQ(t.profGroups[1].rotation, u"90");
    EXPECT_EQ(t.profGroups[1].offsetType, kOffsetTopLeft);
    EXPECT_EQ(t.profGroups[2].profileName, u"FL-100x10") << "another group";
    EXPECT_EQ(t.profGroups[1].profileId.asOldId(), 202) << "identity stays";

    // Once equal, the value shows plainly; a mixed value written back still changes nothing.
    merged.rotation = u"180";
    // The flag has to be cleared along with setting the type, since the type is skipped while the
    // flag is on. Afterwards both profiles are centred and the next merge reports no variation.
    merged.offsetVaries = false;
    merged.offsetType = kOffsetCentre;
    t.setMergedPropsOfGroup(u"Beam", merged);
    ASSERT_TRUE(t.getMergedPropsOfGroup(u"Beam", merged));
    EXPECT_EQ(merged.rotation, u"180");
    EXPECT_FALSE(merged.offsetVaries);
    merged.profileName = mixedValueText();
    merged.rotation = mixedValueText();
    t.setMergedPropsOfGroup(u"Beam", merged);
    EXPECT_EQ(t.profGroups[0].profileName, u"HEA-240");
    EXPECT_EQ(t.profGroups[0].rotation, u"180");

    // Starting from a filled copy makes the comparison below cover every field, so even a partial
    // write before the failure would show.
    MacroProfData untouched = merged;
    EXPECT_FALSE(t.getMergedPropsOfGroup(u"Column", untouched));
    EXPECT_EQ(untouched, merged);
    EXPECT_FALSE(t.setMergedPropsOfGroup(u"Column", merged));

    MacroData m;
    m.tabs = {t};
    EXPECT_TRUE(m.getMergedPropsOfGroup(u"General", u"Plate", merged));
    EXPECT_EQ(merged.profileName, u"FL-100x10");
    EXPECT_FALSE(m.getMergedPropsOfGroup(u"Bolts", u"Plate", merged));
}

TEST(Differences, EachKindOfChangeGivesItsCode) {
    const MacroTabData before = sampleTab();
    struct Case {
        const char* what;
        std::function<void(MacroTabData&)> change;
        AcArray<int> changes, profChanges;
        Vrk_StringArray names;
    };
    const Case cases[] = {
        {"cell", [](MacroTabData& t) { t.cells[1].value = u"P2"; }, {1}, AcArray<int>(), {u"Mark"}},
        {"pattern count", [](MacroTabData& t) { t.patterns[0].count = u"6"; }, {kChangePattern}, AcArray<int>(), {u"Main"}},
        {"pattern distance",
         [](MacroTabData& t) { t.patterns[0].direction1.distances.append(u"70"); },
         {kChangePattern}, AcArray<int>(), {u"Main"}},
        {"profile", [](MacroTabData& t) { t.profGroups[1].rotation = u"270"; }, {kChangeProfiles}, {1}, {u"Beam"}},
        {"array entry", [](MacroTabData& t) { t.arrays[0].entries[0].value = u"90"; }, {kChangeArray}, AcArray<int>(), {u"Ribs"}},
        {"cut", [](MacroTabData& t) { t.cuts[0].cutValue = 2; }, {kChangeCut}, AcArray<int>(), {u"ColumnCut"}},
        {"flex/fix", [](MacroTabData& t) { t.flexFixGroups[0].entries[0].fixed = true; }, {kChangeFlexFix}, AcArray<int>(), {u"Ext"}},
        {"bolt", [](MacroTabData& t) { t.bolt.value2 = u"24"; }, {kChangeBolt}, AcArray<int>(), {u"General"}},
        {"two cells and a profile",
         [](MacroTabData& t) {
             // Cells come before the negative codes, giving 0, 1 and kChangeProfiles, with
             // Thickness, Mark and Plate parallel to them. The profile's index 2 appears only in
             // the second list.
             t.cells[0].value = u"20";
             t.cells[1].value = u"P3";
             t.profGroups[2].profileName = u"FL-120x10";
         },
         {0, 1, kChangeProfiles}, {2}, {u"Thickness", u"Mark", u"Plate"}},
        {"references only",
         [](MacroTabData& t) {
             // The records' own equality includes these references, so the two tabs are unequal
             // here and yet no change may be reported. A plain comparison of items would fail this
             // case.
             t.cells[0].ctrlRef = -1;
             t.patterns[0].countRef = 33002;
             t.profGroups[0].profileRef = 33003;
         },
         AcArray<int>(), AcArray<int>(), {}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's change from showing up in the next.
        MacroTabData now = before;
        c.change(now);
        // The lists start with leftovers to prove that they are emptied, even in the case that
        // finds no change.
        Vrk_StringArray names = {u"stale"};
        AcArray<int> changes = {99}, profChanges = {99};
        now.differences(before, names, changes, profChanges);
        EXPECT_EQ(changes, c.changes) << c.what;
        EXPECT_EQ(profChanges, c.profChanges) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST(Differences, WholeMacroNamesChangedTabsAndStructure) {
    MacroData before;
    // Both tabs hold the same items and differ only in name, so the result has to tell them apart
    // by place and name.
    MacroTabData general = sampleTab(), bolts = sampleTab();
    bolts.tabName = u"Bolts";
    before.tabs = {general, bolts};
    MacroData now = before;
    // The changed cell has index 0 but its tab has index 1. The expected code 1 shows that a
    // whole-macro comparison reports tabs, not cells.
    now.tabs[1].cells[0].value = u"99";
    Vrk_StringArray names;
    AcArray<int> changes, profChanges;
    now.differences(before, names, changes, profChanges);
    EXPECT_EQ(changes, AcArray<int>({1}));
    EXPECT_EQ(names, Vrk_StringArray({u"Bolts"}));

    // Bolts moves to place 0, where General was, so the lists of tabs no longer match. Only
    // kChangeTabs is reported, although the cell changed above still differs.
    now.tabs.removeAt(0);
    now.differences(before, names, changes, profChanges);
    EXPECT_EQ(changes, AcArray<int>({kChangeTabs}));
    EXPECT_EQ(removeAll(changes, kChangeTabs), 1);
    EXPECT_TRUE(changes.isEmpty());
}

TEST(FlexFix, ClickSetsTheVariableFixedOrFlexibleOnce) {
    MacroTabData t = sampleTab();
    // The last argument means flexible, the inverse of the stored fixed flag. Entries start out
    // flexible, so false is a real change here and a repeat of it returns false.
    EXPECT_TRUE(t.flexFixBtnClicked(u"ext", u"top", false));
    EXPECT_TRUE(t.flexFixGroups[0].entries[0].fixed);
    EXPECT_FALSE(t.flexFixBtnClicked(u"Ext", u"Top", false)) << "already fixed";
    // The group exists but the variable does not; the next call has it the other way round. Either
    // miss gives false.
    EXPECT_FALSE(t.flexFixBtnClicked(u"Ext", u"Bottom", true));
    EXPECT_FALSE(t.flexFixBtnClicked(u"Other", u"Top", true));
    EXPECT_TRUE(t.flexFixBtnClicked(u"Ext", u"Top", true));
    EXPECT_FALSE(t.flexFixGroups[0].entries[0].fixed);
}

TEST(ArrayEntries, ColumnsRoundTripAndKeepReferences) {
    DynArrayData a;
    a.entries = {DynArrayEntry(), DynArrayEntry()};
    a.entries[0].ctrlRef = 33040;
    AcArray<int> actions;
    AcArray<bool> flags;
    Vrk_StringArray texts;
    a.getEntryColumns(actions, flags, texts);
    EXPECT_EQ(texts.length(), 2);
    texts = {u"100", u"200", u"300"};
    // Both columns are shorter than the three texts on purpose. Entry 2 takes action 1 and the
    // default flag true; entry 3 takes action 0 and flag true.
    actions = {2, 1};
    flags = {false};
    a.setEntryColumns(actions, flags, texts);
    ASSERT_EQ(a.entries.length(), 3);
    // Existing entries are updated in place by position, so the first one's control binding
    // survives the growth from two to three.
    EXPECT_EQ(a.entries[0].ctrlRef, 33040);
    EXPECT_EQ(a.entries[0].action, 2);
    EXPECT_FALSE(a.entries[0].flag);
    EXPECT_EQ(a.entries[2].value, u"300");
    EXPECT_EQ(a.entries[2].action, 0);
    EXPECT_TRUE(a.entries[2].flag);
    // Rows count from 1, so row 3 is entries[2]; row 0 is refused below.
    EXPECT_TRUE(a.setEntryAction(3, 1));
    EXPECT_EQ(a.entries[2].action, 1);
    EXPECT_FALSE(a.setEntryAction(0, 1));
}

TEST(ProfileTexts, OffsetAndBasePlaneListsEndWithTheMixedText) {
    const Vrk_StringArray offsets = getOffsetTypeStrings(false);
    // 13 types plus the mixed text make 14 entries, the mixed one at index 13.
    ASSERT_EQ(offsets.length(), kOffsetTypeCount + 1);
    EXPECT_EQ(offsets.last(), mixedValueText());
    EXPECT_EQ(getOffsetTypeStrings(true).length(), kOffsetTypeCount);
    EXPECT_EQ(getDlgOffsetType(kOffsetTopLeft, false), 9);
    // When the types vary, the type passed in is ignored and the mixed entry's index 13 comes back
    // instead of 9.
    EXPECT_EQ(getDlgOffsetType(kOffsetTopLeft, true), kOffsetTypeCount);
    EXPECT_EQ(getProfOffsetType(kOffsetTypeCount), -1);
    // Index to type and back must give the same index for 0 to 12. This holds only while the enum
    // numbers equal the places in the list, so reordering either one alone breaks it.
    for (int i = 0; i < kOffsetTypeCount; ++i)
        EXPECT_EQ(getDlgOffsetType(Vrk_ProfOffsetType(getProfOffsetType(i)), false), i);
    const Vrk_StringArray planes = getBasePlaneStrings(false);
    ASSERT_EQ(planes.length(), 4);
    EXPECT_EQ(planes[3], mixedValueText());
    EXPECT_EQ(planes[1], dialString(697));
}

}  // namespace
