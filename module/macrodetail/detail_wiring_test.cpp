// The detail dialogs opened from the buttons of a real macro page, and the macro dialog that
// stays open under them whatever asks it to close meanwhile.
#include <gtest/gtest.h>

#include "module/frame/module_entry.h"
#include "module/macro/macro_tab_general.h"
#include "module/macrodetail/dlg_array.h"
#include "module/macrodetail/dlg_macro_bolt_adv.h"
#include "module/macrodetail/dlg_macro_pattern.h"
#include "module/macrodetail/testing/detail_fixture.h"
#include "platform/cad/command_line.h"

namespace vrk::ui::testing {
namespace {

using namespace std::chrono_literals;

// Each test queues a callback with driver.onDialog and then clicks the button or grid cell that
// opens the detail dialog. The callback has to be queued before the click, because the checks
// right after the click already expect the detail dialog to have returned. Results are read from
// the messages in updates() and from the record behind shownTab().
class DetailWiringTest : public MacroDetailTest {
protected:
    // Builds the whole message expected for one change, so that updates() can be compared exactly:
    // update("Splice", "-3") gives UpdateModule tab="Splice" changes=[-3] profChanges=[].
    static std::string update(const char* tab, const char* changes) {
        return std::string("UpdateModule tab=\"") + tab + "\" changes=[" + changes + "] profChanges=[]";
    }
    Vrk_Spread& pageGrid(int tab) { return macro()->page(tab)->grid; }
};

// Cancel runs before OK on the same array: the value must still read 3 after the first dialog, so
// the 5 found at the end can only come from the second one.
TEST_F(DetailWiringTest, TheArrayButtonEditsACopyAndOkSendsTheArray) {
    openMacro();
    // A positive buttonRef is the id of a control on the page; a negative one is a grid row, as
    // the next test uses it.
    const int button = shownTab(0).arrays[0].buttonRef;
    ASSERT_GT(button, 0);
    driver.onDialog(CDlgArray::IDD, [&](win::Dlg& d) {
        EXPECT_NE(d.caption().find(u"Pitches"), std::u16string::npos);
        EXPECT_FALSE(macro()->IsWindowEnabled()) << "the macro dialog takes no input meanwhile";
        d.retype(CDlgArray::IDC_VALUE1, u"5");
        d.click(IDCANCEL);
    });
    macroWindow().click(button);
    EXPECT_TRUE(updates().empty()) << "Cancel sends nothing";
    EXPECT_EQ(shownTab(0).arrays[0].value1, u"3");
    EXPECT_TRUE(macro()->IsWindowEnabled());

    driver.onDialog(CDlgArray::IDD, [&](win::Dlg& d) {
        d.retype(CDlgArray::IDC_VALUE1, u"5");
        d.click(IDOK);
    });
    macroWindow().click(button);
    EXPECT_EQ(updates(), std::vector<std::string>{update("Splice", "-3")});
    EXPECT_EQ(shownTab(0).arrays[0].value1, u"5");
    EXPECT_EQ(macroWindow().text(shownTab(0).arrays[0].valueRef1), u"5") << "the page shows the new value";
    EXPECT_TRUE(macroWindow().focused(button)) << "the focus is back where the person left it";
}

TEST_F(DetailWiringTest, GridButtonCellsOpenTheArrayOfTheirRow) {
    openMacro();
    // The row is stored negated, so a buttonRef of -4 would mean the button cell in row 4.
    const int row = -shownTab(0).arrays[1].buttonRef;
    ASSERT_GT(row, 0) << "the second array has its button in the grid";
    driver.onDialog(CDlgArray::IDD, [&](win::Dlg& d) {
        EXPECT_NE(d.caption().find(u"Fills"), std::u16string::npos);
        EXPECT_TRUE(d.visible(CDlgArray::IDC_VALUE3));
        d.retype(CDlgArray::IDC_VALUE3, u"140");
        d.click(IDOK);
    });
    win::Dlg w = macroWindow();
    clickCell(w, pageGrid(0), 2, row);
    // The first array's change is also announced as -3, so the message does not tell which array
    // was edited; the value check below does.
    EXPECT_EQ(updates(), std::vector<std::string>{update("Splice", "-3")});
    EXPECT_EQ(shownTab(0).arrays[1].value3, u"140");
}

TEST_F(DetailWiringTest, APatternWithoutADesignedButtonOpensFromItsGridRow) {
    // Patterns get grid rows on bolt tabs.
    MacroPatternProps extra = record.tabs[1].patterns[0];
    // The copy differs from the first pattern in name, caption and count, and the count of 5
    // against 3 shows which of the two the dialog was opened for.
    extra.name = u"EndBolts";
    extra.caption = u"End bolts";
    extra.count = u"5";
    // The record has to hold the second pattern before the dialog opens, since its grid row is
    // looked up on the page opened from that record.
    record.tabs[1].patterns.append(extra);
    openMacro(1);
    const int row = -shownTab(1).patterns[1].buttonRef;
    ASSERT_GT(row, 0);
    driver.onDialog(CDlgMacroPattern::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(CDlgMacroPattern::IDC_COUNT1), u"5");
        d.retype(CDlgMacroPattern::IDC_COUNT1, u"7");
        d.click(IDOK);
    });
    win::Dlg w = macroWindow();
    clickCell(w, pageGrid(1), 2, row);
    EXPECT_EQ(shownTab(1).patterns[1].count, u"7");
    EXPECT_EQ(shownTab(1).patterns[0].count, u"3") << "the other pattern stays as it was";
}

TEST_F(DetailWiringTest, ADesignedBoltButtonOpensTheAdvancedBoltDialog) {
    openMacro();
    const int button = shownTab(0).bolt.advButtonRef;
    ASSERT_GT(button, 0);
    driver.onDialog(CDlgMacroBoltAdv::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(CDlgMacroBoltAdv::IDC_ASSEMBLY), u"Bolt 10.9");
        d.tick(CDlgMacroBoltAdv::IDC_WORKSHOP, 1);
        d.click(IDOK);
    });
    macroWindow().click(button);
    // A bolt change is announced as -1, where an array change is -3; the new setting itself is
    // found in the tab's record.
    EXPECT_EQ(updates(), std::vector<std::string>{update("Splice", "-1")});
    EXPECT_EQ(shownTab(0).bolt.workshopBolted, 1);
}

TEST_F(DetailWiringTest, ThePatternAndBoltButtonsOpenTheirDialogs) {
    openMacro();
    driver.onDialog(CDlgMacroPattern::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.text(CDlgMacroPattern::IDC_COUNT1), u"4");
        d.click(IDOK);
    });
    macroWindow().click(shownTab(0).patterns[0].buttonRef);

    // The bolt tab's own button; what was typed on the page goes first.
    macroWindow().chooseIndex(CDlgMacro::IDC_TAB, 1);
    const int edge = shownTab(1).findCellWithName(u"WebEdge")->ctrlRef;
    macroWindow().retype(edge, u"45");
    driver.onDialog(CDlgMacroBoltAdv::IDD, [&](win::Dlg& d) {
        // Checked while the bolt dialog is up: the edge typed on the page must be sent before that
        // dialog appears, not when it returns. The 0 stands in changes for the edited cell, which
        // is read back below as cells[0].
        EXPECT_EQ(updates(), std::vector<std::string>{update("WebBolts", "0")});
        EXPECT_EQ(d.text(CDlgMacroBoltAdv::IDC_ASSEMBLY), u"Bolt 8.8");
        d.key(VK_ESCAPE);
    });
    macroWindow().click(CMacroTabGeneral::IDC_BOLT_ADVANCED);
    EXPECT_EQ(shownTab(1).cells[0].value, u"45");
    EXPECT_TRUE(macroWindow().focused(CMacroTabGeneral::IDC_BOLT_ADVANCED));
}

TEST_F(DetailWiringTest, ACloseAskedForUnderADetailDialogWaitsUntilItReturned) {
    openMacro();
    // The caller closes while the array dialog is open.
    driver.onDialog(CDlgArray::IDD, [&](win::Dlg& d) {
        // The request is accepted at once although the dialog cannot go yet. The first 50 ms pass
        // under the array dialog and must change nothing; the 50 ms after the click must remove
        // the macro dialog.
        EXPECT_TRUE(EndDlgMacroModeless(slot));
        driver.advance(50ms);
        EXPECT_TRUE(macro()) << "the macro dialog stays while the detail dialog is open";
        d.retype(CDlgArray::IDC_VALUE1, u"6");
        d.click(IDOK);
    });
    macroWindow().click(shownTab(0).arrays[0].buttonRef);
    // The return of the detail dialog does not close the macro dialog by itself. That happens only
    // as time advances, so the value from OK is already in the record by then.
    ASSERT_TRUE(macro());
    EXPECT_EQ(shownTab(0).arrays[0].value1, u"6") << "OK still reaches the drawing";
    driver.advance(50ms);
    EXPECT_FALSE(macro());
    EXPECT_EQ(macroDialogs().length(), 0);
}

TEST_F(DetailWiringTest, UnloadUnderThePatternDialogClosesTheMacroDialogAfterIt) {
    openMacro();
    driver.onDialog(CDlgMacroPattern::IDD, [&](win::Dlg& d) {
        // The unload message arrives while the click on the pattern button has not returned yet,
        // so the macro dialog has to outlive the rest of that click.
        acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
        EXPECT_TRUE(macro());
        d.retype(CDlgMacroPattern::IDC_VALUE1, u"45");
        EXPECT_FALSE(updates().empty()) << "the page still applies";
        d.click(IDOK);
    });
    macroWindow().click(shownTab(0).patterns[0].buttonRef);
    EXPECT_EQ(shownTab(0).patterns[0].direction1.value, u"45");
    driver.advance(50ms);
    EXPECT_FALSE(macro());
}

// Two things hold the close back in turn: first the deferredClose flag, then the open bolt dialog.
// Clearing the flag alone must not be enough.
TEST_F(DetailWiringTest, ADeferredCloseRetriesUntilTheBoltDialogReturned) {
    openMacro(1);
    macro()->macroData.deferredClose = true;
    EXPECT_TRUE(EndDlgMacroModeless(slot));
    driver.onDialog(CDlgMacroBoltAdv::IDD, [&](win::Dlg& d) {
        // The core is done with the record, but the dialog is still above the page.
        macro()->macroData.deferredClose = false;
        driver.advance(50ms);
        EXPECT_TRUE(macro());
        EXPECT_TRUE(d.alive());
        d.choose(CDlgMacroBoltAdv::IDC_DIAMETER, u"20");
        d.click(IDOK);
    });
    macroWindow().click(CMacroTabGeneral::IDC_BOLT_ADVANCED);
    ASSERT_TRUE(macro());
    EXPECT_EQ(shownTab(1).bolt.value2, u"20");
    driver.advance(50ms);
    EXPECT_FALSE(macro());
    // This line on the command line shows that the close went through the delayed timer.
    EXPECT_NE(cad::commandLineUtf8().find("Delayed timer called."), std::string::npos);
}

}  // namespace
}  // namespace vrk::ui::testing
