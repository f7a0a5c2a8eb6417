/*
 * Tests the macro settings dialog from two sides. One case goes through the macro editor's
 * settings button and checks what reaches the core; the others use run(), which gives the dialog a
 * record, plays a script in its window and hands back the record the pages stored into. Most cases
 * compare that record with the input, so they cover both what an edit changes and what has to stay
 * untouched, such as digits that the display rounds away.
 */
#include "module/macroeditor/dlg_macro_settings.h"

#include <functional>

#include "core/texts/texts.h"
#include "module/frame/module_entry.h"
#include "module/macroeditor/tab_macro_filter.h"
#include "module/macroeditor/tab_macro_settings.h"
#include "module/macroeditor/testing/editor_fixture.h"
#include "platform/spread/window/spread_api.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using S = CDlgMacroSettings;
using F1 = CTabMacroFilter;
using F2 = CTabMacroFilter2;
using P = CTabMacroFilterProps;
using V = CTabMacroVariables;
using G = CTabMacroGroups;

class MacroSettingsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The first macro's settings serve as the common input; cases that need odd data alter a
        // copy and leave this one for comparison.
        sample = record.macros[0].settings;
    }
    // The dialog on `in`, run by `script`; the dialog's record afterwards (the pages store into
    // it on OK and Cancel alike).
    MacroSettingsData run(const MacroSettingsData& in, const std::function<void(win::Dlg&, S&)>& script,
                          INT_PTR* result = nullptr) {
        // The dialog object outlives its window on purpose: the pages write into `data` while
        // DoModal tears the window down, and the record is read only after that.
        S dialog;
        dialog.data = in;
        driver.onDialog(S::IDD, [&](win::Dlg& d) { script(d, dialog); });
        INT_PTR r;
        {
            // The dialog's template belongs to the module, so the module's resources have to be
            // current while DoModal runs.
            ModuleResourceScope resources;
            r = dialog.DoModal();
        }
        if (result) *result = r;
        return dialog.data;
    }
    static std::u16string gridText(Vrk_Spread& grid, int col, int row) {
        Vrk_String text;
        // This reads the text as displayed, not the value behind it: a stored 40.125 comes back as
        // "40.13".
        grid.getCellText(col, row, Vrk_Spread::kDisplayText, text);
        return text.str();
    }
    // A person types into a cell of `grid` on the shown page.
    static void typeInCell(win::Dlg& d, Vrk_Spread& grid, int col, int row, std::u16string_view text) {
        // Keys go to the active cell, so the cell is chosen first; the newline added to the text
        // ends the entry.
        grid.SetActiveCell(col, row);
        d.type(grid.controlId(), std::u16string(text) + u"\n");
    }

    MacroSettingsData sample;
};

// The same change is made twice, first ended by Cancel and then by OK. The mark `from` is taken
// once, so the single SetMacroSettings at the end covers both runs.
TEST_F(MacroSettingsTest, TheEditorStoresTheSettingsOnOkOnlyAndTheDialogShowsFiveTabs) {
    open();
    win::Dlg editor = editorWindow();
    const std::size_t from = journalSize();
    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        // The editor creates this dialog itself, so the test can reach it only through the window
        // the driver hands over.
        auto& dialog = dynamic_cast<S&>(*d.wnd());
        EXPECT_EQ(Vrk_String(d.caption()), dialString(916));
        ASSERT_EQ(dialog.tabControl()->GetItemCount(), 5);
        const int tabs[] = {917, 918, 919, 875, 755};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Vrk_String(dialog.tabControl()->GetItemText(i)), dialString(tabs[i]));
        EXPECT_TRUE(dialog.filterPage()->IsWindowVisible());
        d.chooseIndex(S::IDC_TAB, S::kGroups);
        EXPECT_FALSE(dialog.filterPage()->IsWindowVisible());
        EXPECT_TRUE(dialog.groupsPage()->IsWindowVisible());
        d.retype(G::IDC_TEXT1, u"Changed");
        d.click(IDCANCEL);
    });
    editor.click(CDlgEditMacro::IDC_SETTINGS);
    EXPECT_EQ(journalOf("SetMacroSettings", from).size(), 0u);
    MacroSettingsData now;
    // The settings are read back from the core, since the fixture's record would not show a change
    // made there.
    ASSERT_TRUE(GetMacroSettings(record.macroObject, now));
    EXPECT_EQ(now, sample);

    driver.onDialog(S::IDD, [&](win::Dlg& d) {
        d.chooseIndex(S::IDC_TAB, S::kGroups);
        d.retype(G::IDC_TEXT1, u"Changed");
        d.click(IDOK);
    });
    editor.click(CDlgEditMacro::IDC_SETTINGS);
    ASSERT_EQ(journalOf("SetMacroSettings", from).size(), 1u);
    ASSERT_TRUE(GetMacroSettings(record.macroObject, now));
    EXPECT_EQ(now.groups.text1, u"Changed");
    EXPECT_EQ(now.filter, sample.filter);
}

// Each page is a dialog window of its own. Escape pressed in it has to reach the settings dialog,
// as otherwise only the page would end.
TEST_F(MacroSettingsTest, EscapeOnAnyPageCancels) {
    for (int page = 0; page < S::kPageCount; ++page) {
        INT_PTR result = IDOK;
        run(sample, [&](win::Dlg& d, S&) {
            d.chooseIndex(S::IDC_TAB, page);
            d.key(VK_ESCAPE);
        }, &result);
        EXPECT_EQ(result, IDCANCEL) << page;
    }
}

TEST_F(MacroSettingsTest, AFilterEntryIsStoredBeforeTheNextIsShownAndKeepsItsFullValues) {
    const MacroSettingsData out = run(sample, [&](win::Dlg& d, S& s) {
        F1& page = *s.filterPage();
        // Entry 0 is shown: active, mode 0, its values with two decimals.
        EXPECT_EQ(page.axis().shown(), 0);
        EXPECT_EQ(d.text(F1::IDC_AXIS_VALUE2), u"100.00");
        EXPECT_EQ(page.IsDlgButtonChecked(F1::IDC_AXIS_MODE0), UINT(BST_CHECKED));
        EXPECT_TRUE(d.enabled(F1::IDC_AXIS_VALUE1));
        d.retype(F1::IDC_AXIS_VALUE1, u"82.5");
        // The value 82.5 and mode 1 are still only in the controls here. Choosing entry 1 next
        // must store them into entry 0 before the controls are filled again.
        d.click(F1::IDC_AXIS_MODE1);
        // Entry 1 is inactive: its values are disabled.
        d.chooseIndex(F1::IDC_AXIS_LIST, 1);
        EXPECT_EQ(page.axis().shown(), 1);
        EXPECT_FALSE(d.enabled(F1::IDC_AXIS_VALUE1));
        EXPECT_FALSE(d.enabled(F1::IDC_AXIS_MODE0));
        EXPECT_EQ(page.IsDlgButtonChecked(F1::IDC_AXIS_MODE1), UINT(BST_CHECKED));
        // Ticking the check box enables the entry's fields and also sets the tick beside it in the
        // list, as both show the same flag.
        d.click(F1::IDC_AXIS_ACTIVE);
        EXPECT_TRUE(d.enabled(F1::IDC_AXIS_VALUE1));
        EXPECT_TRUE(page.axis().list().GetCheck(1));
        // Entry 2 shows 85.125 as 85.13; left as shown it keeps its value, and a value typed
        // that is no number reads as 0.
        d.chooseIndex(F1::IDC_AXIS_LIST, 2);
        EXPECT_EQ(d.text(F1::IDC_AXIS_VALUE1), u"85.13");
        d.retype(F1::IDC_AXIS_VALUE2, u"abc");
        d.click(IDOK);
    });
    const MacroFilterData& f = out.filter;
    // Position i belongs to entry i. Entry 0 got 82.5, entry 2 kept 85.125 although 85.13 was on
    // show, and its second value "abc" became 0.
    EXPECT_EQ(f.axisValue1, (AcArray<double>{82.5, 0, 85.125}));
    EXPECT_EQ(f.axisValue2, (AcArray<double>{100, 180, 0}));
    EXPECT_EQ(f.axisMode, (AcArray<int>{1, 1, 0}));
    EXPECT_EQ(f.axisActive, (AcArray<bool>{true, true, true}));
}

TEST_F(MacroSettingsTest, TicksInTheOpenListAreKeptForEntriesNotShown) {
    const MacroSettingsData out = run(sample, [&](win::Dlg& d, S& s) {
        F1& page = *s.filterPage();
        EXPECT_TRUE(d.tick(F1::IDC_AXIS_LIST, 0, 2));
        EXPECT_TRUE(d.tick(F1::IDC_AXIS_LIST, 1, 1));
        // A tick does not change the entry shown; one of the shown entry moves its check box.
        EXPECT_EQ(page.axis().shown(), 0);
        EXPECT_TRUE(d.tick(F1::IDC_AXIS_LIST, 0, 0));
        EXPECT_EQ(page.IsDlgButtonChecked(F1::IDC_AXIS_ACTIVE), UINT(BST_UNCHECKED));
        EXPECT_FALSE(d.enabled(F1::IDC_AXIS_VALUE1));
        page.axis().list().ShowDropDown(FALSE);
        d.click(IDOK);
    });
    // The sample starts as true, false, true. Each of the three ticks turned one entry over,
    // including entries 1 and 2, whose fields were never shown.
    EXPECT_EQ(out.filter.axisActive, (AcArray<bool>{false, true, false}));
}

TEST_F(MacroSettingsTest, RangeRowsShowPairsAndRowsOfTwoZerosAreDropped) {
    MacroSettingsData in = sample;
    // An odd list: the lone last value is no pair.
    in.filter.sectionRanges[1] = {170.004, 190, 5};
    const MacroSettingsData out = run(in, [&](win::Dlg& d, S& s) {
        F1& page = *s.filterPage();
        Vrk_Spread& grid = page.rangesGrid();
        ASSERT_EQ(grid.getRowCount(), 2);
        EXPECT_EQ(gridText(grid, 1, 2), u"75.00");
        EXPECT_EQ(gridText(grid, 2, 2), u"105.00");
        // The row's first value is 0 already, so this one entry makes it a row of two zeros. It
        // stays in the grid until the entry is stored.
        typeInCell(d, grid, 2, 1, u"0");  // row 1 becomes (0, 0)
        // The new row goes in after the active one, so with row 2 active it becomes row 3.
        grid.SetActiveCell(1, 2);
        d.click(F1::IDC_ADD_RANGE);
        ASSERT_EQ(grid.getRowCount(), 3);
        typeInCell(d, grid, 1, 3, u"110");
        typeInCell(d, grid, 2, 3, u"120");
        d.chooseIndex(F1::IDC_SECTION_LIST, 1);
        // The list 170.004, 190, 5 gives one row: 170.004 and 190 make a pair and the 5 has no
        // partner.
        ASSERT_EQ(grid.getRowCount(), 1);
        EXPECT_EQ(gridText(grid, 1, 1), u"170.00");
        // Back on entry 0: the row of zeros is gone.
        d.chooseIndex(F1::IDC_SECTION_LIST, 0);
        EXPECT_EQ(grid.getRowCount(), 2);
        d.click(IDOK);
    });
    // Of the three rows (0, 0), (75, 105) and (110, 120) the first is dropped and the others are
    // stored one after the other.
    EXPECT_EQ(out.filter.sectionRanges[0], (AcArray<double>{75, 105, 110, 120}));
    // Entry 1 was shown and left as it was: its pair keeps its full values.
    EXPECT_EQ(out.filter.sectionRanges[1], (AcArray<double>{170.004, 190}));
}

// A filter entry is spread over several parallel lists, and the number shown is the length of the
// shortest. Entries beyond it must neither appear nor be changed when the page stores.
TEST_F(MacroSettingsTest, EmptyAndUnequalFilterListsShowOnlyWhatEveryListHolds) {
    MacroSettingsData in = sample;
    in.filter.pathActive.setLogicalLength(0);
    in.filter.pathEntries.setLogicalLength(0);
    // The size filter's fourth values lack entry 1: only entry 0 is shown.
    in.filter.sizeValue4 = {300};
    const MacroSettingsData out = run(in, [&](win::Dlg& d, S& s) {
        d.chooseIndex(S::IDC_TAB, S::kFilter2);
        F2& page = *s.filter2Page();
        // With the flags and entries emptied nothing is shown, although the value lists still hold
        // numbers.
        EXPECT_EQ(page.path().shown(), -1);
        for (int id : {F2::IDC_PATH_LIST, F2::IDC_PATH_ACTIVE, F2::IDC_PATH_GROUP, F2::IDC_PATH_VALUE1, F2::IDC_PATH_VALUE2})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_EQ(page.size().list().GetCount(), 1);
        EXPECT_EQ(d.text(F2::IDC_SIZE_VALUE2), u"400.00");
        // Entry 0 is inactive: its values cannot be typed.
        EXPECT_FALSE(d.enabled(F2::IDC_SIZE_VALUE1));
        d.click(F2::IDC_SIZE_ACTIVE);
        d.retype(F2::IDC_SIZE_VALUE1, u"120");
        d.click(F2::IDC_DISTANCE_FILTERS_ON);
        d.click(IDOK);
    });
    EXPECT_TRUE(out.filter.distanceFiltersOn);
    EXPECT_TRUE(out.filter.pathValue1 == in.filter.pathValue1 && out.filter.pathValue2 == in.filter.pathValue2);
    // Only entry 0 was edited. Entry 1 keeps its flag and its 200, and the short fourth list stays
    // at one value instead of being filled up.
    EXPECT_EQ(out.filter.sizeActive, (AcArray<bool>{true, true}));
    EXPECT_EQ(out.filter.sizeValue1, (AcArray<double>{120, 200}));
    EXPECT_EQ(out.filter.sizeValue4, (AcArray<double>{300}));
}

TEST_F(MacroSettingsTest, PropertySetsKeepTheirNamesAndLayoutsAndOnlyOkCopiesThem) {
    const MacroSettingsData out = run(sample, [&](win::Dlg& d, S& s) {
        d.chooseIndex(S::IDC_TAB, S::kProperties);
        P& page = *s.propertiesPage();
        Vrk_Spread& grid = page.namesGrid();
        EXPECT_EQ(grid.getRowCount(), 4);
        EXPECT_EQ(gridText(grid, 1, 4), u"Material");
        EXPECT_EQ(d.text(P::IDC_LAYOUT), u"Base plate");
        auto& layouts = dynamic_cast<CComboBox&>(*d.control(P::IDC_LAYOUT));
        // FindStringExact gives a negative number when nothing matches. A layout in a subfolder is
        // listed with its folder in front.
        EXPECT_GE(layouts.FindStringExact(-1, u"Bolts\\Bolt group"), 0);
        typeInCell(d, grid, 1, 2, u"Plate width");
        d.choose(P::IDC_LAYOUT, u"End plate");
        // Changing the set must first put the names and the layout typed so far into set 0, since
        // the same grid and field then show set 1.
        d.chooseIndex(P::IDC_SETS, 1);
        EXPECT_EQ(grid.getRowCount(), 2);
        EXPECT_EQ(d.text(P::IDC_LAYOUT), u"Bolts\\Bolt group");
        // Row 2 is active, so the inserted row becomes row 3, where the next name is typed.
        grid.SetActiveCell(1, 2);
        d.click(P::IDC_INSERT);
        typeInCell(d, grid, 1, 3, u"Anchor grade");
        d.click(IDOK);
    });
    EXPECT_EQ(out.propertyNames[0], (Vrk_StringArray{u"Thickness", u"Plate width", u"Length", u"Material"}));
    EXPECT_EQ(out.propertyNames[1], (Vrk_StringArray{u"Anchor diameter", u"Anchor length", u"Anchor grade"}));
    EXPECT_EQ(out.propertyLayouts, (Vrk_StringArray{u"End plate", u"Bolts\\Bolt group"}));

    // The other pages store on Cancel too, but the property lists are copied only by OnOK, so the
    // name typed here must not come back.
    const MacroSettingsData cancelled = run(sample, [&](win::Dlg& d, S& s) {
        d.chooseIndex(S::IDC_TAB, S::kProperties);
        typeInCell(d, s.propertiesPage()->namesGrid(), 1, 1, u"Gone");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(cancelled.propertyNames, sample.propertyNames);
}

TEST_F(MacroSettingsTest, ALayoutNameThatClimbsOutOfTheFolderIsRefusedAsItIsTyped) {
    std::vector<std::u16string> shown;
    driver.onMessageBox([&](const win::MessageBoxRequest& box) {
        shown.push_back(box.text);
        return IDOK;
    });
    const MacroSettingsData out = run(sample, [&](win::Dlg& d, S&) {
        d.chooseIndex(S::IDC_TAB, S::kProperties);
        d.retype(P::IDC_LAYOUT, u"Bolts\\..\\..");
        // The text is checked with each key. "Bolts\.." goes one folder down and one up and is
        // still inside; the last dot would add a second step up, so that key is refused and the
        // rest stays.
        EXPECT_EQ(d.text(P::IDC_LAYOUT), u"Bolts\\..\\.");
        d.click(IDOK);
    });
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with text 9100.
    EXPECT_EQ(shown[0].rfind(string(9100).str(), 0), 0u);
    EXPECT_EQ(out.propertyLayouts[0], u"Bolts\\..\\.");
    // Depth is what counts, not the mere presence of "..": "a\..\b" goes 1, 0, 1 and stays inside,
    // while "a/../../x" falls to -1. A leading backslash or a drive letter is refused, slashes
    // count like backslashes, and an empty name is accepted.
    const struct {
        const char16_t* name;
        bool inside;
    } cases[] = {{u"Bolts\\Bolt group", true}, {u"a\\..\\b", true}, {u"..\\x", false}, {u"\\x", false},
                 {u"C:x", false}, {u"a/../../x", false}, {u"", true}};
    for (const auto& c : cases) EXPECT_EQ(P::staysInLayoutFolder(c.name), c.inside) << Vrk_String(c.name).toUtf8();
}

TEST_F(MacroSettingsTest, PropertyListsThatDisagreeAreShownAndStoredNot) {
    MacroSettingsData in = sample;
    // One layout for two property sets: the lists no longer match, so no set is shown whichever is
    // chosen, and storing leaves both lists exactly as they came.
    in.propertyLayouts = {u"Base plate"};
    const MacroSettingsData out = run(in, [&](win::Dlg& d, S& s) {
        d.chooseIndex(S::IDC_TAB, S::kProperties);
        EXPECT_EQ(s.propertiesPage()->shownSet(), -1);
        EXPECT_EQ(s.propertiesPage()->namesGrid().getRowCount(), 0);
        d.chooseIndex(P::IDC_SETS, 1);
        EXPECT_EQ(s.propertiesPage()->shownSet(), -1);
        d.click(IDOK);
    });
    EXPECT_EQ(out.propertyNames, in.propertyNames);
    EXPECT_EQ(out.propertyLayouts, in.propertyLayouts);
}

// Each run types another number over the 2 of the sample; text that is no number is stored as 0.
// The grid edits are the same in each run.
TEST_F(MacroSettingsTest, VariablesKeepFullValuesAndEmptyRowsAndTheNumberIsAWholeNumber) {
    const struct {
        const char16_t* typed;
        int number;
    } numbers[] = {{u"3", 3}, {u"12", 12}, {u"abc", 0}};
    for (const auto& n : numbers) {
        const MacroSettingsData out = run(sample, [&](win::Dlg& d, S& s) {
            d.chooseIndex(S::IDC_TAB, S::kVariables);
            Vrk_Spread& grid = s.variablesPage()->variablesGrid();
            EXPECT_EQ(d.text(V::IDC_NUMBER), u"2");
            EXPECT_EQ(gridText(grid, 2, 2), u"40.13");
            d.chooseIndex(V::IDC_CHOICE1, 2);
            d.retype(V::IDC_NUMBER, n.typed);
            typeInCell(d, grid, 2, 3, u"7.5");
            // With row 3 active the new row becomes row 4 and is left empty.
            grid.SetActiveCell(1, 3);
            d.click(V::IDC_INSERT);
            d.click(IDOK);
        });
        EXPECT_EQ(out.variables.number, n.number) << Vrk_String(n.typed).toUtf8();
        EXPECT_EQ(out.variables.choice1, 2);
        EXPECT_EQ(out.variables.choice2, 0);
        EXPECT_EQ(out.variables.names, (Vrk_StringArray{u"tPlate", u"edgeDist", u"weldSize", u""}));
        // The second value was on show as 40.13 but not edited, so it keeps 40.125. The empty last
        // row is stored as well, with an empty name and 0, which keeps names and values equally
        // long.
        EXPECT_EQ(out.variables.values, (AcArray<double>{20, 40.125, 7.5, 0}));
    }
}

TEST_F(MacroSettingsTest, GroupsShowTheirNumberingAndNamesCannotBeTyped) {
    MacroSettingsData in = sample;
    in.groups.numbers = {1, 9, 0};  // 9 is beyond the list of none and 1 to 3
    const MacroSettingsData out = run(in, [&](win::Dlg& d, S& s) {
        d.chooseIndex(S::IDC_TAB, S::kGroups);
        Vrk_Spread& grid = s.groupsPage()->groupsGrid();
        EXPECT_EQ(d.text(G::IDC_TEXT2), u"Base plate %d");
        ASSERT_EQ(grid.getRowCount(), 3);
        EXPECT_EQ(gridText(grid, 3, 1), u"1");
        // The 9 has no entry in the list, so the row shows the same text as a row without
        // numbering.
        EXPECT_EQ(gridText(grid, 3, 2), dialString(956).str());
        // SSGetLock takes the column before the row: the names in column 1 are locked, the texts
        // in column 2 can be typed.
        EXPECT_TRUE(SSGetLock(grid.gridWindow(), 1, 1));
        EXPECT_FALSE(SSGetLock(grid.gridWindow(), 2, 1));
        const std::u16string label = d.text(G::IDC_TEXT1_LABEL);
        // The label is only searched for this piece, so the wording around it may differ.
        EXPECT_NE(label.find(string(10320).str() + u": \"" + dialString(949).str() + u"\""), std::u16string::npos);
        typeInCell(d, grid, 2, 2, u"Anchors");
        d.retype(G::IDC_TEXT2, u"Plate %d of %n");
        d.click(IDOK);
    });
    EXPECT_EQ(out.groups.names, in.groups.names);
    EXPECT_EQ(out.groups.texts, (Vrk_StringArray{u"Plate", u"Anchors", u"Stiffeners"}));
    // The 9 that could not be shown is stored as 0, none, while the 1 that was shown is kept.
    EXPECT_EQ(out.groups.numbers, (AcArray<int>{1, 0, 0}));
    EXPECT_EQ(out.groups.text2, u"Plate %d of %n");
}

}  // namespace
}  // namespace vrk::ui::testing
