/*
 * Checks the live link between the pattern dialog and its macro tab. A test adjusts `record`,
 * calls openMacro and then openPattern, whose script edits the dialog while it is open. Because
 * changes are applied at once, many expectations sit inside the script and compare pattern(), the
 * tab's own data, or updates(), the log of what reached the drawing. Expectations after
 * openPattern show what remains once the dialog is closed.
 */
#include "module/macrodetail/dlg_macro_pattern.h"

#include "module/macrodetail/testing/detail_fixture.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using P = CDlgMacroPattern;

class PatternDialogTest : public MacroDetailTest {
protected:
    // Opens the pattern dialog from the splice page's pattern button and runs `script` in it.
    void openPattern(const std::function<void(win::Dlg&)>& script) {
        // The script has to be queued before the click, because the click opens the dialog and the
        // script runs inside it.
        driver.onDialog(P::IDD, script);
        macroWindow().click(shownTab(0).patterns[0].buttonRef);
    }
    // Fetched anew on each call and returned by reference, so it shows what the last apply wrote
    // and can also be used to change the tab.
    MacroPatternProps& pattern() { return shownTab(0).patterns[0]; }
};

TEST_F(PatternDialogTest, EveryKeystrokeWritesThePatternAndTheDrawingFollows) {
    openMacro();
    openPattern([&](win::Dlg& d) {
        EXPECT_EQ(d.text(P::IDC_COUNT1), u"4");
        EXPECT_EQ(d.text(P::IDC_COUNT2), u"2");
        EXPECT_TRUE(d.enabled(P::IDC_COUNT2));
        EXPECT_EQ(gridOf(d, P::IDC_DISTANCES1).getRowCount(), 3);
        EXPECT_EQ(cell(d, P::IDC_DISTANCES2, 1, 1), u"90");
        snapshot(d, "pattern");
        d.retype(P::IDC_COUNT1, u"12");
        // Two characters, two applies.
        EXPECT_EQ(updates().size(), 2u);
        EXPECT_EQ(pattern().count, u"12");
        EXPECT_TRUE(d.focused(P::IDC_COUNT1)) << "the page's refresh leaves the focus in the dialog";
        d.chooseIndex(P::IDC_KIND2, 2);
        EXPECT_EQ(pattern().direction2.kind, 2);
        // A distance typed into its grid counts at once too.
        clickCell(d, P::IDC_DISTANCES1, 1, 2);
        // Without a newline the cell stays in edit, so the 65 found below was read from the editor
        // and not from a finished cell.
        d.type(P::IDC_DISTANCES1, u"65");
        EXPECT_EQ(pattern().direction1.distances[1], u"65");
        // Escape in the cell cancels its edit, not the dialog, and the drawing follows.
        d.key(VK_ESCAPE);
        ASSERT_TRUE(stillOpen(d));
        EXPECT_EQ(pattern().direction1.distances[1], u"70");
        // This time the newline ends the edit, so the next Escape finds no cell in edit and closes
        // the dialog.
        d.type(P::IDC_DISTANCES1, u"66\n");
        EXPECT_EQ(pattern().direction1.distances[1], u"66");
        d.key(VK_ESCAPE);
    });
    EXPECT_EQ(pattern().count, u"12") << "Escape keeps what was applied";
    EXPECT_EQ(macroWindow().text(pattern().countRef), u"12");
    for (const std::string& line : updates())
        EXPECT_NE(line.find("changes=[-2]"), std::string::npos) << line;
}

TEST_F(PatternDialogTest, OneDirectionLeavesTheSecondAsItIsAndOptionsFollowOptionTwo) {
    record.tabs[0].patterns[0].mode = 1;
    openMacro();
    // Copies, not references: they must hold the values from before the dialog to prove that the
    // second direction was left alone.
    const MacroPatternDirection second = pattern().direction2;
    const Vrk_String count2 = pattern().count2;
    openPattern([&](win::Dlg& d) {
        for (int id : {int(P::IDC_KIND2), int(P::IDC_COUNT2), int(P::IDC_VALUE2), int(P::IDC_FLAG2),
                       int(P::IDC_OPTION1), int(P::IDC_OPTION4)})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.retype(P::IDC_VALUE1, u"50");
        d.click(IDOK);
    });
    EXPECT_EQ(pattern().direction1.value, u"50");
    EXPECT_EQ(pattern().direction2, second);
    EXPECT_EQ(pattern().count2, count2);

    // Changes the tab directly between two openings; the next dialog then shows both directions.
    pattern().mode = 2;
    openPattern([&](win::Dlg& d) {
        // Option 2 is clear in the record: options 3 and 4 wait for it.
        EXPECT_FALSE(d.enabled(P::IDC_OPTION3));
        d.tick(P::IDC_OPTION2, 1);
        EXPECT_TRUE(d.enabled(P::IDC_OPTION3));
        EXPECT_TRUE(d.enabled(P::IDC_OPTION4));
        // State 0 clears the box, which disables the count field and is stored as countOn 0.
        d.tick(P::IDC_COUNT_ON1, 0);
        EXPECT_FALSE(d.enabled(P::IDC_COUNT1));
        d.click(IDOK);
    });
    EXPECT_EQ(pattern().option2, 1);
    EXPECT_EQ(pattern().direction1.countOn, 0);
}

TEST_F(PatternDialogTest, AMixedKindRoundTripsAsTheMixedEntry) {
    record.tabs[0].patterns[0].direction1.kind = -1;
    record.tabs[0].patterns[0].option3 = -1;
    openMacro();
    openPattern([&](win::Dlg& d) {
        EXPECT_EQ(dynamic_cast<CComboBox&>(*d.control(P::IDC_KIND1)).GetCurSel(), P::kMixedKind);
        // Any edit writes the whole pattern, so changing this unrelated value also reads the kind
        // and option 3 back from their controls. The kind goes from -1 to index 3 and has to
        // return as -1.
        d.retype(P::IDC_VALUE2, u"44");
        d.click(IDOK);
    });
    EXPECT_EQ(pattern().direction2.value, u"44");
    EXPECT_EQ(pattern().direction1.kind, -1);
    EXPECT_EQ(pattern().option3, -1);
}

TEST_F(PatternDialogTest, OnceThePageIsGoneNothingIsApplied) {
    openMacro();
    openPattern([&](win::Dlg& d) {
        // Destroys the page while the dialog stays open. Typing still works, but apply finds no
        // page, so the tab keeps its count of 4, even after OK.
        macro()->page(0)->DestroyWindow();
        d.retype(P::IDC_COUNT1, u"7");
        EXPECT_TRUE(updates().empty());
        d.click(IDOK);
    });
    EXPECT_EQ(pattern().count, u"4");
}

}  // namespace
}  // namespace vrk::ui::testing
