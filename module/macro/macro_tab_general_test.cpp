// The general page of a macro: the bolt tab's fixed controls, the size the page asks for, the
// grid rows a tab type gets, and how the page looks filled.
#include "module/macro/macro_tab_general.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/texts/texts.h"
#include "module/macro/testing/page_fixture.h"
#include "module/macro/testing/profile_samples.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/paint.h"

namespace {

using vrk::ui::testing::MacroPageTest;
using vrk::win::Dlg;
using G = CMacroTabGeneral;

// These controls come and go as one set, so the tests below loop over the list and expect the same
// visibility for each id.
constexpr int kFixed[] = {G::IDC_COMPOSITION_LABEL, G::IDC_DIAMETER_LABEL, G::IDC_COMPOSITION, G::IDC_DIAMETER,
                          G::IDC_BOLT_ADVANCED};

// A test adds its tab to the record first and then calls open(), because the page lays out its
// controls and grid from the tab data it finds. After that the test acts through person() and
// compares page(), tab() and the drawing's journal.
class MacroTabGeneralTest : public MacroPageTest {
protected:
    // A bolt tab with one pattern placed by its count field; `boltButton` adds a designed
    // advanced-bolt button.
    MacroTabData& boltTab(int type, bool boltButton) {
        // An entry is tied to tab data by its last name: the count field belongs to the pattern
        // "Bolts" and the edit field to the cell "Edge". The cell "Mark" and the pattern "Extra"
        // are deliberately left out, which leaves them to the grid.
        std::vector<vrk::ui::testing::SampleEntry> entries = {{ctBoltCount1, u"Rows", u"Bolts"},
                                                              {ctCellEdit, u"Edge", u"Edge"}};
        if (boltButton)
            entries.push_back({ctBoltButton, u"", u"Bolts"});
        MacroTabData& t = addTab(type, u"Bolt group", writeLayout("Bolt group", entries));
        t.cells.append(cell(u"Edge", MacroCell::kNumber, u"35"));
        // No designed control names this cell, so it takes a grid row on either tab type. On a
        // bolt tab the two patterns add a row each, 1 + 2 = 3, while a general tab stays at 1.
        t.cells.append(cell(u"Mark", MacroCell::kText, u"B1"));
        t.patterns.append(pattern(u"Bolts", u"3", u"2"));
        t.patterns.append(pattern(u"Extra", u"2", u""));
        // The bolt keeps its composition in value1 and its diameter in value2, both as text. The
        // fixed lists show the same two values.
        t.bolt.value1 = u"Bolt 8.8";
        t.bolt.value2 = u"20";
        return t;
    }
    CComboBox* list(int id) { return dynamic_cast<CComboBox*>(page().GetDlgItem(id)); }
    // Gives an empty string when the id is no combo box or nothing is selected, so a missing
    // selection fails the comparison instead of reading list entry -1.
    Vrk_String shown(int id) {
        CComboBox* l = list(id);
        return l && l->GetCurSel() >= 0 ? Vrk_String(l->GetLBText(l->GetCurSel())) : Vrk_String();
    }
    // Measured in the page's own coordinates, so it can be compared directly with the page's
    // client rectangle.
    CRect gridRect() { return page().grid.GetWindowRectInParent(); }
};

TEST_F(MacroTabGeneralTest, ABoltTabShowsItsBoltsInTheFixedControls) {
    // Tab type 1 is the one for which reserveBelowGrid keeps 47 pixels, and only while the layout
    // has no bolt button.
    boltTab(1, false);
    open();
    Dlg d = person();
    for (int id : kFixed)
        EXPECT_TRUE(d.visible(id)) << id;
    EXPECT_EQ(d.text(G::IDC_COMPOSITION_LABEL), dialString(275));
    EXPECT_EQ(d.text(G::IDC_DIAMETER_LABEL), dialString(328));
    EXPECT_EQ(d.text(G::IDC_BOLT_ADVANCED), dialString(968));
    for (int id : {G::IDC_COMPOSITION_LABEL, G::IDC_DIAMETER_LABEL}) {
        CWnd* label = page().GetDlgItem(id);
        // The extent is taken in the label's own font, since another font would give a width that
        // says nothing about what is drawn.
        const int needed = vrk::win::textExtent(vrk::win::paint::fontOf(*label), label->GetWindowText()).cx;
        EXPECT_LE(needed, label->GetWindowRectInParent().Width()) << "the label shows whole on one line: " << id;
    }
    EXPECT_EQ(list(G::IDC_COMPOSITION)->GetCount(), 3);
    EXPECT_EQ(shown(G::IDC_COMPOSITION), u"Bolt 8.8");
    EXPECT_EQ(list(G::IDC_DIAMETER)->GetCount(), 6);
    EXPECT_EQ(shown(G::IDC_DIAMETER), u"20");
    EXPECT_FALSE(page().hasBoltButton());

    // Both patterns need a grid row besides the two cells (neither has a designed button).
    EXPECT_EQ(page().grid.getRowCount(), 3);

    // 47 pixels below the grid are the fixed controls'.
    int width = 0, height = 0;
    page().sizeNeeded(width, height);
    // The width is the picture's 420 less 20, which is above the minimum of 310 that neededSize
    // enforces.
    EXPECT_EQ(width, 420 - 20);
    // Picture 220, grid 130 and fixed controls 47 make 397, less 20 gives 377. The grid's 130
    // count only while the grid is shown.
    EXPECT_EQ(height, 220 + 130 + 47 - 20);
    CRect client;
    page().GetClientRect(&client);
    // placeGrid starts the grid two pixels under the picture: 220 + 2 = 222.
    EXPECT_EQ(gridRect().top, 222);
    // The grid's height is the client height less its top, the reserved 47 and a margin of 4, so
    // its bottom lies 51 above the client's bottom.
    EXPECT_EQ(gridRect().bottom, client.bottom - 47 - 4);
    EXPECT_EQ(gridRect().left, 3);
    EXPECT_EQ(gridRect().right, client.right - 3);
    // The fixed controls lie below the grid, the lists stretching with the page.
    const CRect button = d.control(G::IDC_BOLT_ADVANCED)->GetWindowRectInParent();
    const CRect composition = d.control(G::IDC_COMPOSITION)->GetWindowRectInParent();
    EXPECT_GE(composition.top, gridRect().bottom);
    // The rectangles taken above are the reference for this resize. The page grows by 60 and 30:
    // the button must move by both amounts, while the list keeps its left edge, moves down by 30
    // and widens by 60.
    page().MoveWindow(0, 0, client.Width() + 60, client.Height() + 30);
    EXPECT_EQ(gridRect().bottom, client.bottom + 30 - 47 - 4);
    EXPECT_EQ(d.control(G::IDC_BOLT_ADVANCED)->GetWindowRectInParent(), CRect(button.left + 60, button.top + 30, button.right + 60, button.bottom + 30));
    const CRect stretched = d.control(G::IDC_COMPOSITION)->GetWindowRectInParent();
    EXPECT_EQ(stretched.left, composition.left);
    EXPECT_EQ(stretched.right, composition.right + 60);
    EXPECT_EQ(stretched.top, composition.top + 30);
}

TEST_F(MacroTabGeneralTest, ADesignedBoltButtonReplacesTheFixedControls) {
    boltTab(1, true);
    open();
    Dlg d = person();
    EXPECT_TRUE(page().hasBoltButton());
    for (int id : kFixed)
        EXPECT_FALSE(d.visible(id)) << id;
    int width = 0, height = 0;
    page().sizeNeeded(width, height);
    // With a designed button reserveBelowGrid gives 0, so the page asks for 330 instead of 377.
    EXPECT_EQ(height, 220 + 130 - 20) << "no height kept for hidden controls";
    CRect client;
    page().GetClientRect(&client);
    EXPECT_EQ(gridRect().bottom, client.bottom - 4);
}

TEST_F(MacroTabGeneralTest, AGeneralTabHasNoBoltControlsAndNoPatternRows) {
    // The same layout and data as on the bolt tab, so the tab type alone accounts for the
    // different rows, controls and height.
    boltTab(0, false);
    open();
    Dlg d = person();
    for (int id : kFixed)
        EXPECT_FALSE(d.visible(id)) << id;
    EXPECT_EQ(page().grid.getRowCount(), 1) << "only the cell without designed control";
    // Index 1 is "Extra", which has no designed count field. Zero shows that it was not given a
    // place in the grid either.
    EXPECT_EQ(tab().patterns[1].countRef, 0);
    int width = 0, height = 0;
    page().sizeNeeded(width, height);
    EXPECT_EQ(height, 220 + 130 - 20);
}

TEST_F(MacroTabGeneralTest, AnotherCompositionKeepsTheDiameterItOffers) {
    boltTab(1, false);
    open();
    Dlg d = person();
    ASSERT_TRUE(d.choose(G::IDC_COMPOSITION, u"Bolt 10.9"));
    EXPECT_EQ(shown(G::IDC_DIAMETER), u"20");
    // The search from -1 covers the whole list. Position 5 is the sixth entry, and "Bolt 8.8" does
    // not offer 36, so finding it proves that the list was refilled.
    EXPECT_EQ(list(G::IDC_DIAMETER)->FindStringExact(-1, u"36"), 5) << "the diameters of the new composition";
    EXPECT_EQ(tab().bolt.value1, u"Bolt 10.9");
    EXPECT_EQ(tab().bolt.value2, u"20");
    ASSERT_FALSE(gDrawing.journal().empty());
    // A change of the bolt alone is reported as the single entry -1. The choice reaches the
    // drawing at once, without a further command from the person.
    EXPECT_NE(gDrawing.journalText().find("UpdateModule tab=\"Bolt group\" changes=[-1]"), std::string::npos)
        << gDrawing.journalText();

    // A composition that lacks the diameter does not select it, but the bolt keeps it (an
    // empty diameter would go to every macro), and the refreshed list shows it again.
    ASSERT_TRUE(d.choose(G::IDC_DIAMETER, u"36"));
    EXPECT_EQ(tab().bolt.value2, u"36");
    ASSERT_TRUE(d.choose(G::IDC_COMPOSITION, u"Bolt 8.8"));
    EXPECT_EQ(tab().bolt.value1, u"Bolt 8.8");
    EXPECT_EQ(tab().bolt.value2, u"36");
    EXPECT_EQ(shown(G::IDC_DIAMETER), u"36");
}

TEST_F(MacroTabGeneralTest, ADesignedBoltValueIsNotOverwrittenByTheFixedList) {
    // This layout has a designed list for the composition but no bolt button, so the fixed
    // composition list is there as well and both stand for value1. When the designed list changes,
    // the fixed one still holds the old "Bolt 8.8", and reading it must not put that back.
    MacroTabData& t = addTab(1, u"Bolt group", writeLayout("Bolt group", {{ctBoltValue1, u"Bolt", u"Bolts"}}));
    t.patterns.append(pattern(u"Bolts", u"3", u""));
    t.bolt.value1 = u"Bolt 8.8";
    t.bolt.value2 = u"20";
    open();
    // The reference is filled in when the page is built and serves as a control id in the next
    // step, so the test cannot go on without a positive one.
    ASSERT_GT(t.bolt.valueRef1, 0);
    ASSERT_TRUE(person().choose(t.bolt.valueRef1, u"Bolt 10.9"));
    EXPECT_EQ(tab().bolt.value1, u"Bolt 10.9");
    EXPECT_NE(gDrawing.journalText().find("changes=[-1]"), std::string::npos) << gDrawing.journalText();
}

TEST_F(MacroTabGeneralTest, TheMixedCompositionLeavesTheDiametersAlone) {
    MacroTabData& t = boltTab(1, false);
    t.bolt.value1 = mixedValueText();
    open();
    EXPECT_EQ(shown(G::IDC_COMPOSITION), mixedValueText()) << "added to the list to be shown";
    const int diameters = list(G::IDC_DIAMETER)->GetCount();
    // Choosing the mixed entry names no composition from which diameters could be listed, so the
    // list must keep its entries rather than be emptied.
    ASSERT_TRUE(person().choose(G::IDC_COMPOSITION, mixedValueText()));
    EXPECT_EQ(list(G::IDC_DIAMETER)->GetCount(), diameters);
}

// A person's choice in the designed profile lists of a general page goes to the drawing for
// every profile of the group: the section by its system name, the offset and the rotation, chosen
// or typed. The mixed entries choose nothing.
TEST_F(MacroTabGeneralTest, ChoicesInDesignedProfileListsApplyToTheGroup) {
    std::filesystem::create_directories(libraryFolder() / "prof");
    vrk::ui::testing::writeHeaTable();
    // All three lists name "Beam" and so work on the same profile group, whose two members appear
    // as 0 and 1 in the expected profChanges.
    MacroTabData& t = addTab(0, u"Plate", writeLayout("Plate", {{ctProfileCombo, u"Section", u"Beam"},
                                                                {ctOffsetCombo, u"Offset", u"Beam"},
                                                                {ctRotationCombo, u"Rotation", u"Beam"}}));
    t.cells.append(cell(u"PlateT", MacroCell::kNumber, u"15"));
    vrk::ui::testing::appendBeamGroup(t);
    open();
    Dlg d = person();
    // The ids are read once after open() and used for every case, so the page refresh that follows
    // an applied change has to leave them valid.
    const int section = tab().profGroups[0].profileRef, offset = tab().profGroups[0].offsetRef,
              rotation = tab().profGroups[0].rotationRef;
    ASSERT_TRUE(section > 0 && offset > 0 && rotation > 0);
    const Vrk_String topLeft = getOffsetTypeStrings(false)[kOffsetTopLeft];
    const Vrk_String mixed = mixedValueText();

    // The cases build on each other and must stay in this order: each row expects the values left
    // by the rows before it. The rotation goes from 90 to 180 to 45, and the mixed rows at the end
    // expect 45 unchanged. What is chosen is the displayed text, such as "HE 300 A", while the
    // record holds "HEA-300".
    const struct {
        const char* what;
        std::function<bool()> act;
        bool applies;
        const char16_t *profileName, *rotation;
        Vrk_ProfOffsetType offsetType;
    } cases[] = {
        {"section", [&] { return d.choose(section, u"HE 300 A"); }, true, u"HEA-300", u"90", kOffsetCentre},
        {"offset", [&] { return d.choose(offset, topLeft.view()); }, true, u"HEA-300", u"90", kOffsetTopLeft},
        {"rotation", [&] { return d.choose(rotation, u"180\u00B0"); }, true, u"HEA-300", u"180", kOffsetTopLeft},
        // Typed into the editable list, applied as the person leaves it.
        {"typed rotation", [&] { return d.retype(rotation, u"45") && d.focus(section); }, true, u"HEA-300", u"45",
         kOffsetTopLeft},
        {"mixed section", [&] { return d.choose(section, mixed.view()); }, false, u"HEA-300", u"45", kOffsetTopLeft},
        {"mixed rotation", [&] { return d.choose(rotation, mixed.view()); }, false, u"HEA-300", u"45",
         kOffsetTopLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, since an entry left by an earlier one would make a mixed choice
        // look applied.
        gDrawing.clearJournal();
        ASSERT_TRUE(c.act());
        const bool applied =
            gDrawing.journalText().find("UpdateModule tab=\"Plate\" changes=[-13] profChanges=[0, 1]") !=
            std::string::npos;
        // A mixed choice still runs applyTab, but reading the page then yields no differences, and
        // applyDifferences returns before it calls UpdateModule.
        EXPECT_EQ(applied, c.applies) << gDrawing.journalText();
        for (const MacroProfData& p : tab().profGroups) {
            EXPECT_EQ(p.profileName, c.profileName);
            EXPECT_EQ(p.rotation, c.rotation);
            EXPECT_EQ(p.offsetType, c.offsetType);
            // The drawing has it too.
            const Vrk_DrawingObject* placed = gDrawing.object(p.profileId);
            ASSERT_TRUE(placed);
            EXPECT_EQ(placed->profile.profileName, c.profileName);
            EXPECT_EQ(placed->profile.rotation, c.rotation);
        }
    }
}

TEST_F(MacroTabGeneralTest, WithoutItsTabThePageStaysEmptyAndIgnoresEverything) {
    boltTab(1, false);
    gDrawing.placeMacro(record);
    vrk::ui::testing::PageHost host(record);
    host.page = std::make_unique<CMacroTabGeneral>();
    host.page->setOwner(&host);
    // The index lies past the record's tabs, so tabData() returns null and the page has to cope
    // with that from its creation on.
    host.page->setTabIndex(4);
    ASSERT_TRUE(host.page->Create(G::IDD, &host));
    EXPECT_EQ(host.page->tabData(), nullptr);
    EXPECT_FALSE(host.page->isReady());
    EXPECT_FALSE(host.page->focusFirst());
    host.page->applyTab();
    host.page->fillPage();
    // applyDifferences ends by asking the owner to refresh the pages, so a count of zero shows
    // that neither call got that far.
    EXPECT_EQ(host.refreshes, 0);
    for (int id : kFixed)
        EXPECT_FALSE(host.page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) << id;
}

TEST_F(MacroTabGeneralTest, SnapshotOfAFilledBoltPage) {
    std::vector<vrk::ui::testing::SampleEntry> entries = {
        {ctCellEdit, u"Plate height", u"PlateH"}, {ctCellCombo, u"Steel grade", u"Grade"},
        {ctBoltCount1, u"Bolt rows", u"Bolts"},   {ctBoltCount2, u"Bolt columns", u"Bolts"},
        {ctCellCheck, u"", u"Weld all round", u"WeldAll"},
        {ctFlexButton, u"Height free", u"PlateH", u"Plate;;;"},
    };
    // "Mark" and "PlateT" have no entry in this layout and fill the grid, so the picture shows
    // designed controls, grid rows and the fixed bolt controls together.
    MacroTabData& t = addTab(1, u"Plate", writeLayout("Plate", entries, 420, 250));
    t.cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    MacroCell grade = cell(u"Grade", MacroCell::kList, u"S355");
    grade.items = {u"S235", u"S275", u"S355"};
    t.cells.append(grade);
    t.cells.append(cell(u"WeldAll", MacroCell::kYesNo, u"1"));
    t.cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
    t.cells.append(cell(u"PlateT", MacroCell::kNumber, u"15"));
    t.patterns.append(pattern(u"Bolts", u"4", u"2"));
    t.bolt.value1 = u"Bolt 8.8";
    t.bolt.value2 = u"20";
    // The flex button's entry names both this group and the cell "PlateH", and flexButtonClicked
    // looks the button up by that pair.
    t.flexFixGroups.append(flexGroup(u"Plate", u"PlateH"));
    open();
    Dlg d = person();
    EXPECT_EQ(d.text(cellControl(u"PlateH")), u"300");
    EXPECT_EQ(shown(G::IDC_DIAMETER), u"20");
    snapshot(d, "macro_tab_general");
}

}  // namespace
