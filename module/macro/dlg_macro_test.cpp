/*
 * Runs the macro dialog against a test drawing and checks what the person sees, what reaches the
 * core and what is left in the record. A test fills record, adds tabs and calls place(). For a
 * modal dialog it then registers a callback with driver.onDialog and calls StartDlgMacro, which
 * returns after that callback has closed the dialog. Modeless dialogs are driven directly after
 * StartDlgMacroModeless returns. Calls to the core are checked through the journal, where a modal
 * dialog appears with slot -1.
 */
#include "module/macro/dlg_macro.h"

#include <functional>

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/macro/macro_launchers.h"
#include "module/macro/macro_tab_general.h"
#include "module/macrodetail/macro_tab_prof.h"
#include "module/macro/testing/page_fixture.h"
#include "module/spreadsheet/dlg_open_save.h"
#include "platform/cad/host_window.h"
#include "platform/win/controls/edit.h"
#include "platform/win/controls/tab_ctrl.h"
#include "platform/win/registry.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgMacro;

// Adds to the page fixture a record with two macro types and one group, along with shortcuts into
// the open dialog. The tests add their own tabs.
class MacroDialogTest : public MacroPageTest {
protected:
    void SetUp() override {
        MacroPageTest::SetUp();
        record.title = u"Beam splice";
        // Names and texts are parallel: macroTexts is what the list shows for the name at the same
        // index.
        record.macroNames = {u"Splice", u"SpliceBolted"};
        record.macroTexts = {u"Splice", u"Bolted splice"};
        record.macroIndex = 0;
        record.groupKeys = {u"BEAM_BEAM"};
        record.groupTexts = {u"Beam to beam"};
        record.groupIndex = 0;
    }

    // A general tab with a few variables shown in the grid.
    MacroTabData& generalTab(const char16_t* name, int type = 0) {
        // In the grid these two cells are rows 1 and 2, with their values in column 3; the tests
        // below rely on that order and on the value "15".
        MacroTabData& tab = addTab(type, name);
        tab.cells.append(cell(u"PlateT", MacroCell::kNumber, u"15"));
        tab.cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
        return tab;
    }
    // Call it after the tabs are added, since the drawing receives the record as it is then.
    // Clearing the journal leaves just the entries made by the dialog under test. Afterwards
    // record.macroObjects holds one object.
    void place() {
        gDrawing.placeMacro(record);
        gDrawing.clearJournal();
    }

    // The argument must be a window of the macro dialog itself, not of a page or of the file
    // dialog above it.
    static CDlgMacro& macro(win::Dlg& d) { return *dynamic_cast<CDlgMacro*>(d.dialog()); }
    static CTabCtrl& tabs(win::Dlg& d) { return *macro(d).tabControl(); }
    // Looks for a part of the journal, so a prefix such as "reApply ids=" is enough, and neither
    // order nor number of entries is checked.
    bool journalHas(const std::string& line) const { return journal().find(line) != std::string::npos; }

    // The window size stored under the registry name; 0 when nothing is stored.
    static DWORD storedWidth(const Vrk_String& name) {
        HKEY key = HKEY_NULL;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, vrk::core::dialogRegistryKey(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 0;
        // Starts at 0, so a key that exists without a "Width" value gives the same result as a
        // missing key.
        DWORD width = 0, size = sizeof(width), type = 0;
        RegQueryValueEx(key, u"Width", nullptr, &type, reinterpret_cast<BYTE*>(&width), &size);
        RegCloseKey(key);
        return width;
    }
};

// Covers each branch of sizeKey: one object with a name, several without a valid group, several
// with one, and one object without names.
TEST_F(MacroDialogTest, SizeKeyNamesTheMacroTypeTheGroupOrTheCount) {
    MacroData one;
    one.macroObjects.append(AcDbObjectId::fromOldId(7));
    // The key must take "EndPlate", the first name; the second one is there to show that it is not
    // used.
    one.macroNames = {u"EndPlate", u"Other"};
    MacroData three;
    for (int id : {7, 8, 9}) three.macroObjects.append(AcDbObjectId::fromOldId(id));
    three.groupKeys = {u"BEAM_COLUMN"};
    three.groupIndex = 1;  // no valid group
    // Differs from the record above in the group index alone: 0 is valid in a list of one key, 1
    // is not.
    MacroData grouped = three;
    grouped.groupIndex = 0;
    MacroData unnamed;
    unnamed.macroObjects.append(AcDbObjectId::fromOldId(7));
    // The table holds references, so the four records above have to live as long as it does.
    const struct {
        const MacroData& data;
        const char16_t* key;
    } cases[] = {{one, u"DLG_MACRO_EDITVARS_EndPlate"},
                 {three, u"DLG_MACRO_EDITVARS_3_MACROS"},
                 {grouped, u"DLG_MACRO_EDITVARS_GROUP_BEAM_COLUMN"},
                 {unnamed, u"DLG_MACRO_EDITVARS_"}};
    for (const auto& c : cases) EXPECT_EQ(D::windowKey(c.data), c.key);
}

// The two examples: the window's size goes under the key of the macro it showed.
TEST_F(MacroDialogTest, WindowSizeIsSavedUnderTheWindowKey) {
    generalTab(u"Plate");
    place();  // one object
    // Replaced after place(), so the size key comes from this record and not from the names set in
    // SetUp.
    record.macroNames = {u"EndPlate"};
    // The callback must be registered before the start, because the modal call does not return
    // until the callback has closed the dialog.
    driver.onDialog(D::IDD, [&](win::Dlg& d) { d.click(IDOK); });
    StartDlgMacro(record);
    EXPECT_GT(storedWidth(u"DLG_MACRO_EDITVARS_EndPlate"), 0u);

    // Two more IDs beside the placed one make three objects.
    for (int id : {101, 102}) record.macroObjects.append(AcDbObjectId::fromOldId(id));
    // No valid group, so the key falls through to the number of objects instead of
    // "GROUP_BEAM_BEAM".
    record.groupIndex = -1;
    driver.onDialog(D::IDD, [&](win::Dlg& d) { d.click(IDOK); });
    StartDlgMacro(record);
    EXPECT_GT(storedWidth(u"DLG_MACRO_EDITVARS_3_MACROS"), 0u);
}

TEST_F(MacroDialogTest, OpensWithItsControlsAndTheStartTab) {
    generalTab(u"Plate");
    generalTab(u"Bolts", 1);
    // Written in lower case on purpose: the tab is called "Bolts", so the search for the start tab
    // has to ignore case.
    record.startTab = u"bolts";
    place();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), u"Beam splice");
        EXPECT_EQ(Vrk_String(d.text(D::IDC_GROUP_FRAME)), dialString(755));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_MACRO_FRAME)), dialString(981));
        EXPECT_EQ(Vrk_String(d.text(IDOK)), dialString(285));
        EXPECT_EQ(Vrk_String(d.text(D::IDC_REAPPLY)), dialString(982));
        const std::pair<int, int> tooltips[] = {{D::IDC_SELECT_OTHER, 973}, {D::IDC_VIEW_ISO, 974},
                                                {D::IDC_VIEW_TOP, 977},     {D::IDC_CLASH, 980},
                                                {D::IDC_LOAD_PROPS, 978},   {D::IDC_SAVE_PROPS, 979}};
        for (const auto& [id, text] : tooltips) {
            // The cast proves that the dialog has replaced the plain button by its own class;
            // without that there would be neither icon nor tooltip.
            auto* button = dynamic_cast<CButtonST*>(d.control(id));
            ASSERT_TRUE(button) << id;
            EXPECT_TRUE(button->HasIcon()) << id;
            EXPECT_EQ(button->GetTooltipText(), dialString(text)) << id;
        }
        EXPECT_EQ(d.text(D::IDC_GROUP_LIST), u"Beam to beam");
        EXPECT_EQ(d.text(D::IDC_MACRO_LIST), u"Splice");
        // Clash checking is on by default.
        EXPECT_EQ(d.dialog()->IsDlgButtonChecked(D::IDC_CLASH), UINT(BST_CHECKED));
        ASSERT_EQ(tabs(d).GetItemCount(), 2);
        EXPECT_EQ(tabs(d).GetItemText(1), u"Bolts");
        // Both tabs have a page here, so the position in the control and the tab index are the
        // same number.
        EXPECT_EQ(tabs(d).GetCurSel(), 1);
        EXPECT_EQ(macro(d).currentTab(), 1);
        EXPECT_TRUE(macro(d).page(1)->IsWindowVisible());
        EXPECT_FALSE(macro(d).page(0)->IsWindowVisible());
        // Showing the start page must also give it the keyboard, not just make it visible.
        EXPECT_TRUE(macro(d).page(1)->IsChild(CWnd::GetFocus()));
        // The host leaves the keyboard in the dialog.
        EXPECT_EQ(d.wnd()->SendMessage(WM_ACAD_KEEPFOCUS), TRUE);
        snapshot(d, "macro_dialog");
        d.click(IDOK);
    });
    StartDlgMacro(record);
    // Checked after the call, because the closing entry is written in OnDestroy, when the callback
    // is already over.
    EXPECT_TRUE(journalHas("clashInitDlgStarted slot=-1"));
    EXPECT_TRUE(journalHas("clashDlgClosed slot=-1"));
    // Closing puts the shown tab back in the isometric view.
    EXPECT_TRUE(journalHas("changeView tab=\"Bolts\" direction=3"));
}

// A profile tab gets its page with the profile page; a tab of an unknown type never does.
TEST_F(MacroDialogTest, OnlyTabsWithAPageGetATab) {
    // The tab types are 0, 5 and 2. The unknown one lies in the middle, so that positions in the
    // control and tab indices differ after it.
    generalTab(u"Plate");
    addTab(5, u"Unknown");
    addTab(2, u"Profiles");
    place();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        CDlgMacro& m = macro(d);
        // Three slots for three tabs, the middle one null, against two entries in the control.
        ASSERT_EQ(m.pageCount(), 3);
        EXPECT_NE(dynamic_cast<CMacroTabGeneral*>(m.page(0)), nullptr);
        EXPECT_EQ(m.page(1), nullptr);
        EXPECT_NE(dynamic_cast<CMacroTabProf*>(m.page(2)), nullptr);
        EXPECT_EQ(m.pageKinds(), (std::vector<int>{0, 5, 2}));
        ASSERT_EQ(tabs(d).GetItemCount(), 2);
        EXPECT_EQ(tabs(d).GetItemText(1), u"Profiles");
        // The second tab shows the page of the record's third tab.
        d.chooseIndex(D::IDC_TAB, 1);
        EXPECT_EQ(m.currentTab(), 2);
        EXPECT_TRUE(m.page(2)->IsWindowVisible());
        EXPECT_FALSE(m.page(0)->IsWindowVisible());
        // The view has to go to tab 2 of the record. Using the position 1 as an index would name
        // "Unknown" instead.
        d.click(D::IDC_VIEW_FRONT);
        d.click(IDOK);
    });
    StartDlgMacro(record);
    EXPECT_TRUE(journalHas("changeView tab=\"Profiles\" direction=0"));
}

// The close box, Escape and the Close button all end a modal dialog with OK.
TEST_F(MacroDialogTest, EveryWayOfClosingAModalDialogEndsWithOkAndSetsTheClosedFlag) {
    generalTab(u"Plate");
    place();
    // The close box and Escape arrive as a cancel, the button as OK; both handlers lead to
    // close().
    const std::function<void(win::Dlg&)> ways[] = {[](win::Dlg& d) { d.close(); },
                                                   [](win::Dlg& d) { d.key(IDOK, VK_ESCAPE); },
                                                   [](win::Dlg& d) { d.click(IDOK); }};
    for (const auto& closeIt : ways) {
        // A fresh copy for each way, because StartDlgMacro writes the result back and a closedFlag
        // left from the round before would hide a failure.
        MacroData data = record;
        const int prompts = cad::hostJournal().commandPrompts;
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            closeIt(d);
            // Ending a modal dialog marks it as finished and the window goes later, so its state
            // can still be read inside the callback.
            EXPECT_TRUE(d.dialog()->IsEnded());
            EXPECT_EQ(d.dialog()->GetResult(), IDOK);
        });
        StartDlgMacro(data);
        EXPECT_TRUE(data.closedFlag);
        // Exactly one more prompt: closing must neither skip it nor post it twice.
        EXPECT_EQ(cad::hostJournal().commandPrompts, prompts + 1);
    }
}

TEST_F(MacroDialogTest, ResizingMovesTheControlsByTheirAnchorsAndThePagesWithTheTab) {
    generalTab(u"Plate");
    place();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Rectangles are relative to the parent, so a move of the whole window would not change
        // them.
        const auto at = [&](int id) { return d.control(id)->GetWindowRectInParent(); };
        CRect window;
        d.wnd()->GetWindowRect(&window);
        CRect client0;
        // The proportional edge is worked out from the client width, while resize() takes the size
        // of the window, so both are read before the change.
        d.wnd()->GetClientRect(&client0);
        const CRect tab0 = at(D::IDC_TAB), close0 = at(IDOK), select0 = at(D::IDC_SELECT_OTHER),
                    groups0 = at(D::IDC_GROUP_FRAME), groupList0 = at(D::IDC_GROUP_LIST),
                    connections0 = at(D::IDC_MACRO_FRAME), macros0 = at(D::IDC_MACRO_LIST);
        const int dx = 120, dy = 80;
        d.resize(window.Width() + dx, window.Height() + dy);
        EXPECT_EQ(at(D::IDC_TAB), CRect(tab0.left, tab0.top, tab0.right + dx, tab0.bottom + dy));
        // All four edges shift by the full difference: the button follows the corner and keeps its
        // size.
        EXPECT_EQ(at(IDOK), CRect(close0.left + dx, close0.top + dy, close0.right + dx, close0.bottom + dy));
        EXPECT_EQ(at(D::IDC_SELECT_OTHER), CRect(select0.left, select0.top + dy, select0.right, select0.bottom + dy));
        // The first group grows in proportion, its list with it; the second fills the rest.
        const CRect groups = at(D::IDC_GROUP_FRAME);
        // A frame ending at 200 in a client area 400 wide would end at 200 * 520 / 400 = 260 once
        // 120 is added.
        EXPECT_EQ(groups.right, groups0.right * (client0.Width() + dx) / client0.Width());
        EXPECT_EQ(groups.bottom, groups0.bottom + dy);
        // The list is tied to the frame and not to the dialog, so its distance to the frame's
        // right edge must stay the same.
        EXPECT_EQ(at(D::IDC_GROUP_LIST).right - groups.right, groupList0.right - groups0.right);
        // The gap between the two frames is kept, while the right edge of the second follows the
        // dialog; the second frame therefore takes what the first leaves.
        EXPECT_EQ(at(D::IDC_MACRO_FRAME).left - groups.right, connections0.left - groups0.right);
        EXPECT_EQ(at(D::IDC_MACRO_FRAME).right, connections0.right + dx);
        EXPECT_EQ(at(D::IDC_MACRO_LIST).left - at(D::IDC_MACRO_FRAME).left, macros0.left - connections0.left);
        EXPECT_EQ(at(D::IDC_MACRO_LIST).right, macros0.right + dx);
        CRect client;
        macro(d).tabControl()->GetClientRect(&client);
        // The pages are children of the tab control, so their rectangle is compared with its
        // client area and not with the dialog's. The 3 and 2 are the margins used in placePages.
        const CRect page = macro(d).page(0)->GetWindowRectInParent();
        EXPECT_EQ(page.right, client.right - 3);
        EXPECT_EQ(page.bottom, client.bottom - 2);
        // Never below the size the pages need.
        d.resize(100, 100);
        // Read again, because the window does not get the 100 by 100 asked for: the minimum from
        // OnGetMinMaxInfo limits it.
        d.wnd()->GetWindowRect(&window);
        EXPECT_GT(window.Width(), 100);
        EXPECT_GT(window.Height(), 100);
        d.click(IDOK);
    });
    StartDlgMacro(record);
}

TEST_F(MacroDialogTest, ViewAndClashButtonsTellTheCore) {
    generalTab(u"Plate");
    generalTab(u"Bolts", 1);
    place();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Moves to the second tab first, so that a view button which always used the first tab
        // would be noticed.
        d.chooseIndex(D::IDC_TAB, 1);
        EXPECT_EQ(macro(d).currentTab(), 1);
        EXPECT_TRUE(macro(d).page(1)->IsWindowVisible());
        EXPECT_FALSE(macro(d).page(0)->IsWindowVisible());
        const std::pair<int, int> views[] = {
            {D::IDC_VIEW_ISO, 3}, {D::IDC_VIEW_FRONT, 0}, {D::IDC_VIEW_SIDE, 1}, {D::IDC_VIEW_TOP, 2}};
        for (const auto& [button, direction] : views) {
            // Cleared for every button, otherwise the entry of an earlier one could satisfy the
            // check.
            gDrawing.clearJournal();
            d.click(button);
            EXPECT_TRUE(journalHas("changeView tab=\"Bolts\" direction=" + std::to_string(direction))) << button;
        }
        // The check starts switched on, so the first click must report off and the second on.
        d.click(D::IDC_CLASH);
        EXPECT_TRUE(journalHas("clashSetStatus slot=-1 off"));
        d.click(D::IDC_CLASH);
        EXPECT_TRUE(journalHas("clashSetStatus slot=-1 on"));
        d.click(IDOK);
    });
    StartDlgMacro(record);
}

TEST_F(MacroDialogTest, ApplyAgainClosesOnlyWhenItSucceeds) {
    generalTab(u"Plate");
    place();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_REAPPLY);
        // The dialog ends from the button itself; no Close click follows in this callback.
        EXPECT_TRUE(d.dialog()->IsEnded());
    });
    StartDlgMacro(record);
    EXPECT_TRUE(journalHas("reApply ids="));
    EXPECT_TRUE(record.closedFlag);

    // A macro without tabs cannot be applied again: the dialog stays.
    MacroData empty = record;
    // Without tabs there is no selected tab either, so this part also shows that the dialog opens
    // and closes with nothing to display.
    empty.tabs.setLogicalLength(0);
    // The copy comes from a record that has just been closed, so the flag has to be reset.
    empty.closedFlag = false;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.click(D::IDC_REAPPLY);
        EXPECT_FALSE(d.dialog()->IsEnded());
        // The refused run left the dialog open, so the test has to close it or StartDlgMacro would
        // not return.
        d.click(IDOK);
    });
    StartDlgMacro(empty);
}

// Follows a choice in the macro list from the control through UpdateAllFilterModified to the
// rebuilt pages, and checks that the second tab stays selected.
TEST_F(MacroDialogTest, ChangingTheSecondListRebuildsThePagesAndKeepsTheTab) {
    generalTab(u"Plate");
    generalTab(u"Bolts", 1);
    place();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.chooseIndex(D::IDC_TAB, 1);
        // The arguments are column, then row: column 3 holds the value and row 1 is the first
        // cell, PlateT.
        ASSERT_EQ(Vrk_String(macro(d).page(1)->grid.GetData(3, 1)), u"15");
        // The other macro comes with another thickness on the second tab: the pages built anew
        // for it show that, on the tab the person was looking at.
        gDrawing.macro(record.macroObjects.first())->modules[1].cells[0].value = u"24";
        d.choose(D::IDC_MACRO_LIST, u"Bolted splice");
        EXPECT_TRUE(journalHas("UpdateAllFilterModified list=macro groupIndex=0 macroIndex=1"));
        EXPECT_EQ(macro(d).macroData.macroIndex, 1);
        ASSERT_EQ(tabs(d).GetItemCount(), 2);
        EXPECT_EQ(tabs(d).GetCurSel(), 1);
        EXPECT_EQ(tabs(d).GetItemText(1), u"Bolts");
        EXPECT_EQ(macro(d).currentTab(), 1);
        // Fetched anew after the choice, because the rebuild destroyed the page that was at this
        // index before.
        const CMacroTabPage* shown = macro(d).page(1);
        EXPECT_TRUE(shown->IsWindowVisible());
        EXPECT_FALSE(macro(d).page(0)->IsWindowVisible());
        EXPECT_EQ(Vrk_String(shown->grid.GetData(3, 1)), u"24");
        EXPECT_EQ(Vrk_String(shown->grid.GetData(3, 2)), u"P1");
        EXPECT_EQ(d.text(D::IDC_MACRO_LIST), u"Bolted splice");
        // The group list runs the same path. Its one entry leaves the macro index at 1, which the
        // last line checks in the record copied out.
        d.choose(D::IDC_GROUP_LIST, u"Beam to beam");
        d.click(IDOK);
    });
    StartDlgMacro(record);
    EXPECT_EQ(record.macroIndex, 1);
}

// The person leaves a tab by clicking another one and comes back the same way. The tab control
// takes the focus on the press, before it tells that the selection changes; the page still puts
// the focus back where the person left it.
TEST_F(MacroDialogTest, ClickingAwayFromATabAndBackRestoresItsFocus) {
    // The layout gives designed fields to the bolt count, PlateH and PlateT. Mark and Note have
    // none and go to the grid, as rows 1 and 2.
    const Vrk_String file = writeLayout("Plate", {{ctBoltCount1, u"Rows", u"Bolts"},
                                                  {ctCellEdit, u"Height", u"PlateH"},
                                                  {ctCellEdit, u"Thickness", u"PlateT"}});
    MacroTabData& plate = addTab(1, u"Plate", file);
    plate.cells.append(cell(u"PlateH", MacroCell::kNumber, u"300"));
    plate.cells.append(cell(u"PlateT", MacroCell::kNumber, u"15"));
    plate.cells.append(cell(u"Mark", MacroCell::kText, u"P1"));
    plate.cells.append(cell(u"Note", MacroCell::kText, u"-"));
    plate.patterns.append(pattern(u"Bolts", u"12", u""));
    // Gives the test a second page to go to, one that can take the focus itself.
    generalTab(u"Web");
    place();
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        CMacroTabPage& page = *macro(d).page(0);
        // A second driver handle on the page window, because the fields belong to the page and not
        // to the dialog.
        win::Dlg p = driver.window(page);
        const MacroTabData& t = macro(d).macroData.tabs[0];
        // The page writes these control numbers into the dialog's record when it is built, so they
        // can be read only while the dialog is open.
        const int count = t.patterns[0].countRef, thickness = t.findCellWithName(u"PlateT")->ctrlRef;
        auto* thicknessEdit = dynamic_cast<CEdit*>(p.find(thickness));
        auto* countEdit = dynamic_cast<CEdit*>(p.find(count));
        ASSERT_TRUE(thicknessEdit && countEdit);
        int start = -1, end = -1;
        // With the mouse to the other tab and back.
        auto clickAwayAndBack = [&] {
            ASSERT_TRUE(d.chooseIndex(D::IDC_TAB, 1));
            // The focus must really have moved to the other page, or coming back would prove
            // nothing.
            EXPECT_TRUE(macro(d).page(1)->IsChild(CWnd::GetFocus()));
            ASSERT_TRUE(d.chooseIndex(D::IDC_TAB, 0));
            EXPECT_EQ(macro(d).currentTab(), 0);
        };

        // A designed field that is not the first in the tab order, clicked into: it has the
        // focus again with its text selected.
        ASSERT_TRUE(p.click(thickness));
        clickAwayAndBack();
        EXPECT_TRUE(p.focused(thickness));
        thicknessEdit->GetSel(start, end);
        // From 0 to 2 is the whole text "15".
        EXPECT_EQ(std::pair(start, end), std::pair(0, 2));

        // The caret selection inside a bolt-count field.
        ASSERT_TRUE(p.focus(count));
        // Home puts the caret at 0, Right moves it to 1, and Shift with Right extends the
        // selection to 2. That selects the second digit of "12", a state that neither selecting
        // the whole text nor a plain caret would match.
        ASSERT_TRUE(p.key(VK_HOME));
        ASSERT_TRUE(p.key(VK_RIGHT));
        ASSERT_TRUE(p.key(VK_RIGHT, win::kShift));
        clickAwayAndBack();
        EXPECT_TRUE(p.focused(count));
        countEdit->GetSel(start, end);
        EXPECT_EQ(std::pair(start, end), std::pair(1, 2));

        // A grid cell.
        ASSERT_TRUE(page.grid.SetActiveCell(3, 2));
        ASSERT_TRUE(p.focus(CMacroTabPage::IDC_GRID));
        clickAwayAndBack();
        EXPECT_TRUE(p.focused(CMacroTabPage::IDC_GRID));
        EXPECT_EQ(page.grid.activeRow(), 2);
        EXPECT_EQ(page.grid.activeColumn(), 3);
        // Typing in that cell: the edit ends and applies on the press, the cell is active again.
        ASSERT_TRUE(p.type(CMacroTabPage::IDC_GRID, u"bent"));
        gDrawing.clearJournal();
        clickAwayAndBack();
        // The number is the index in plate.cells: PlateH 0, PlateT 1, Mark 2, Note 3. The grid row
        // is 2, since the first two cells have designed fields.
        EXPECT_TRUE(journalHas("UpdateModule tab=\"Plate\" changes=[3]"));
        EXPECT_EQ(t.findCellWithName(u"Note")->value, u"bent");
        EXPECT_TRUE(p.focused(CMacroTabPage::IDC_GRID));
        EXPECT_EQ(page.grid.activeRow(), 2);

        // A typed value goes to the drawing as the field loses the focus to the tab control, and
        // the refresh that follows does not pull the focus back: on the tab shown, the tab
        // control keeps it.
        ASSERT_TRUE(p.retype(thickness, u"20"));
        gDrawing.clearJournal();
        // Presses the tab that is already selected. The field loses the focus, but the selection
        // does not change, so no page switch takes part in what follows.
        ASSERT_TRUE(d.chooseIndex(D::IDC_TAB, 0));
        EXPECT_TRUE(journalHas("UpdateModule tab=\"Plate\" changes=[1]"));
        // This is the case in refreshPages where the focus is outside the page and rememberFocus
        // is set: the pages are refilled and the focus stays where it is.
        EXPECT_EQ(CWnd::GetFocus(), &tabs(d));
        // Away and back after typing: applied once, and the field has the focus again.
        ASSERT_TRUE(p.retype(thickness, u"25"));
        gDrawing.clearJournal();
        // Leaving applies the value and refills the pages while the focus is already on the tab
        // control; the field noted on the press must survive that.
        clickAwayAndBack();
        EXPECT_TRUE(journalHas("UpdateModule tab=\"Plate\" changes=[1]"));
        EXPECT_EQ(t.findCellWithName(u"PlateT")->value, u"25");
        EXPECT_TRUE(p.focused(thickness));
        d.click(IDOK);
    });
    StartDlgMacro(record);
}

TEST_F(MacroDialogTest, PropertyFileButtonsNeedAMacroType) {
    generalTab(u"Plate");
    place();
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        MacroData data = record;
        // Several names without a selected one leave the macro type open, which is what disables
        // the buttons.
        if (!allowed) data.macroNames = {u"Splice", u"SpliceBolted"}, data.macroIndex = -1;
        // Checks the test data first, so that a wrong record is not mistaken for a fault of the
        // dialog.
        ASSERT_EQ(data.propListAllowed(), allowed);
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            EXPECT_EQ(d.enabled(D::IDC_LOAD_PROPS), allowed);
            EXPECT_EQ(d.enabled(D::IDC_SAVE_PROPS), allowed);
            d.click(IDOK);
        });
        StartDlgMacro(data);
    }
}

// The file has one value that this macro lacks: the person is told once, and the rest applies.
TEST_F(MacroDialogTest, LoadingAPropertyFileTellsOfValuesLeftOverAndApplies) {
    generalTab(u"Plate");
    place();
    Vrk_StringArray filtered, all;
    Vrk_String prefix, suffix;
    // Supplies the two parts around a file's name; the path of "Heavy" is the prefix, the name and
    // the suffix joined.
    ASSERT_TRUE(record.getPropFiles(filtered, all, prefix, suffix));
    // Differs from the placed macro in two ways: a changed thickness, which has to be applied, and
    // a cell the macro does not know, which has to be counted.
    MacroData stored = record;
    stored.tabs[0].cells[0].value = u"22";
    stored.tabs[0].cells.append(cell(u"Extra", MacroCell::kNumber, u"5"));
    ASSERT_TRUE(stored.writeToFile(prefix + u"Heavy" + suffix));

    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Registered inside the outer callback and before the click, because the file dialog opens
        // and closes while that click is still running.
        driver.onDialog(CDlgOpenSave::IDD, [&](win::Dlg& files) {
            files.choose(CDlgOpenSave::IDC_NAMES, u"Heavy");
            files.click(IDOK);
        });
        // The answer must be waiting as well, since the message about the left-over value comes up
        // during the same click.
        driver.onMessageBox(IDOK);
        gDrawing.clearJournal();
        d.click(D::IDC_LOAD_PROPS);
        EXPECT_EQ(macro(d).macroData.tabs[0].cells[0].value, u"22");
        d.click(IDOK);
    });
    StartDlgMacro(record);
    ASSERT_EQ(boxes().size(), 1u);
    // The " 1 " is the number of values without a place, here the cell "Extra".
    const Vrk_String expected = dialString(1507) + u".\n" + dialString(1508) + u" 1 " + dialString(1509) +
                                u".\n\n" + dialString(1510);
    EXPECT_EQ(Vrk_String(boxes()[0].text), expected);
    // One changed tab with one name: the two lists still run in parallel when they reach the core.
    EXPECT_TRUE(journalHas("setAllToMacro tabs=[0] names=1"));
    EXPECT_TRUE(journalHas("UpdateModule tab=\"Plate\""));
    EXPECT_EQ(record.tabs[0].cells[0].value, u"22");
    // What the drawing holds now.
    EXPECT_EQ(gDrawing.macro(record.macroObjects[0])->module(u"Plate")->cells[0].value, u"22");
}

// A file that is no property file changes nothing and says so on the command line.
TEST_F(MacroDialogTest, AFileThatIsNoPropertyFileChangesNothing) {
    generalTab(u"Plate");
    place();
    Vrk_StringArray filtered, all;
    Vrk_String prefix, suffix;
    ASSERT_TRUE(record.getPropFiles(filtered, all, prefix, suffix));
    // The path built from prefix and suffix is in the platform's form and must be converted before
    // the file can be written directly.
    const auto broken = files::toLinuxPath((prefix + u"Broken" + suffix).view());
    ASSERT_TRUE(broken);
    // No property file has been written in this test, so the folder may not exist yet.
    std::filesystem::create_directories(std::filesystem::path(*broken).parent_path());
    ASSERT_TRUE(os::writeFileAtomic(*broken, "not a property file\n").ok());
    const MacroData before = record;
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        driver.onDialog(CDlgOpenSave::IDD, [&](win::Dlg& files) {
            files.tick(CDlgOpenSave::IDC_SHOW_ALL);  // it is filed under no macro type
            files.choose(CDlgOpenSave::IDC_NAMES, u"Broken");
            files.click(IDOK);
        });
        gDrawing.clearJournal();
        d.click(D::IDC_LOAD_PROPS);
        EXPECT_FALSE(journalHas("setAllToMacro"));
        // Control references are the page's, not values.
        MacroTabData shown = macro(d).macroData.tabs[0];
        // Opening the page stored its control numbers in the tab. They are taken out here so that
        // the comparison covers the values alone.
        shown.removeAllDlgReferences();
        EXPECT_EQ(shown, before.tabs[0]);
        d.click(IDOK);
    });
    StartDlgMacro(record);
    // The failure is reported on the command line without a message box, so the person has nothing
    // to dismiss.
    EXPECT_TRUE(boxes().empty());
    EXPECT_NE(cad::commandLineUtf8().find("could not be read"), std::string::npos);
}

TEST_F(MacroDialogTest, SavingWritesTheValuesOfEveryPage) {
    generalTab(u"Plate");
    place();
    Vrk_StringArray filtered, all;
    Vrk_String prefix, suffix;
    ASSERT_TRUE(record.getPropFiles(filtered, all, prefix, suffix));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        driver.onDialog(CDlgOpenSave::IDD, [&](win::Dlg& files) {
            // Types a new name instead of choosing from the list, since no file called "Light"
            // exists yet.
            files.retype(CDlgOpenSave::IDC_NAME, u"Light");
            files.click(IDOK);
        });
        d.click(D::IDC_SAVE_PROPS);
        d.click(IDOK);
    });
    StartDlgMacro(record);
    MacroData read = record;
    // Set to a value the dialog never had, so the "15" found below must come from the file.
    read.tabs[0].cells[0].value = u"1";
    // Starts at -1, so the 0 checked below must have been written by readFromFile.
    int missed = -1;
    ASSERT_TRUE(read.readFromFile(prefix + u"Light" + suffix, missed));
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(read.tabs[0].cells[0].value, u"15");
}

TEST_F(MacroDialogTest, SelectingOtherMacrosShowsThem) {
    generalTab(u"Plate");
    place();
    // The same macro with another plate thickness, which makes it easy to tell which of the two
    // the dialog shows.
    MacroData other = record;
    other.tabs[0].cells[0].value = u"40";
    gDrawing.placeMacro(other);
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // The answer to the selection prompt is given in advance, because the prompt runs inside
        // the click.
        driver.answer("macros", other.macroObjects);
        d.click(D::IDC_SELECT_OTHER);
        EXPECT_TRUE(d.wnd()->IsWindowVisible());
        // The dialog works on its own copy of the macro, so the new selection is checked there and
        // not in record.
        EXPECT_EQ(macro(d).macroData.macroObjects, other.macroObjects);
        EXPECT_EQ(macro(d).macroData.tabs[0].cells[0].value, u"40");
        ASSERT_TRUE(macro(d).page(0));
        EXPECT_TRUE(macro(d).page(0)->IsWindowVisible());
        d.click(IDOK);
    });
    StartDlgMacro(record);
    EXPECT_TRUE(journalHas("clashResetInfo slot=-1 ids=" + journalIds(other.macroObjects)));
}

// ---------------------------------------------------------------- modeless

TEST_F(MacroDialogTest, ModelessDialogLivesInItsSlotUntilItIsEnded) {
    generalTab(u"Plate");
    place();
    // An unlikely start value shows that the function really sets the slot.
    int slot = -5;
    // Returns while the dialog is still open, so the test goes on without a callback.
    ASSERT_TRUE(StartDlgMacroModeless(false, record, slot));
    EXPECT_EQ(slot, 0);
    win::Dlg d = driver.dialogOfTemplate(D::IDD);
    ASSERT_TRUE(d.alive());
    EXPECT_TRUE(d.wnd()->IsWindowVisible());
    // Without keepFocus the drawing keeps the keyboard.
    EXPECT_EQ(CWnd::GetFocus(), &cad::hostMainWindow());
    EXPECT_TRUE(journalHas("clashInitDlgStarted slot=0"));

    d.choose(D::IDC_MACRO_LIST, u"Bolted splice");
    // Modeless changes do not come back through record; the current state is fetched by slot.
    MacroData current;
    ASSERT_TRUE(GetDlgMacroData(slot, current));
    EXPECT_EQ(current.macroIndex, 1);
    EXPECT_FALSE(GetDlgMacroData(slot + 1, current));

    ASSERT_TRUE(EndDlgMacroModeless(slot));
    EXPECT_FALSE(d.alive());
    EXPECT_EQ(macroDialogs().length(), 0);
    EXPECT_FALSE(GetDlgMacroData(slot, current));
    // Ending an empty slot fails without harm, so a repeated call can be told from the first.
    EXPECT_FALSE(EndDlgMacroModeless(slot));
    EXPECT_TRUE(journalHas("clashDlgClosed slot=0"));
    // The key uses the first macro name and not the selected one, so choosing "Bolted splice" has
    // not moved the stored size to another key.
    EXPECT_GT(storedWidth(D::windowKey(record)), 0u);
}

// Closes the dialogs from their own windows, where the table destroys the object while one of its
// handlers is still on the stack.
TEST_F(MacroDialogTest, ModelessDialogClosesItselfThroughItsSlot) {
    generalTab(u"Plate");
    place();
    int first = -1, second = -1;
    ASSERT_TRUE(StartDlgMacroModeless(true, record, first));
    ASSERT_TRUE(StartDlgMacroModeless(true, record, second));
    EXPECT_EQ(second, 1);
    // The reference is good until the close below; after that the object no longer exists and
    // d.alive() is what can be asked.
    auto& newest = *dynamic_cast<CDlgMacro*>(macroDialogs().at(second));
    // The newest one keeps the keyboard.
    EXPECT_TRUE(newest.IsChild(CWnd::GetFocus()));
    win::Dlg d = driver.window(newest);
    const int prompts = cad::hostJournal().commandPrompts;
    d.close();
    EXPECT_FALSE(d.alive());
    EXPECT_EQ(macroDialogs().length(), 1);
    EXPECT_EQ(cad::hostJournal().commandPrompts, prompts + 1);
    MacroData current;
    EXPECT_FALSE(GetDlgMacroData(second, current));
    ASSERT_TRUE(GetDlgMacroData(first, current));
    // Each dialog keeps its own record, so closing the second one must not mark the first as
    // closed.
    EXPECT_FALSE(current.closedFlag);

    // Escape on a page closes the dialog from inside the page's own key handling.
    auto& last = *dynamic_cast<CDlgMacro*>(macroDialogs().at(first));
    win::Dlg person = driver.window(last);
    // Escape has to start on a control of the page, so the focus is put there before the key is
    // sent.
    ASSERT_TRUE(last.page(0)->focusFirst());
    person.key(VK_ESCAPE);
    EXPECT_FALSE(person.alive());
    EXPECT_EQ(macroDialogs().length(), 0);
}

// While the core works on the record the close waits, and the dialog stays usable.
TEST_F(MacroDialogTest, ModelessCloseWaitsWhileTheCoreIsBusy) {
    generalTab(u"Plate");
    place();
    // Copied into the dialog at the start; closeMustWait then answers true until the flag is
    // cleared.
    record.deferredClose = true;
    int slot = -1;
    ASSERT_TRUE(StartDlgMacroModeless(true, record, slot));
    auto& dialog = *dynamic_cast<CDlgMacro*>(macroDialogs().at(slot));
    win::Dlg d = driver.window(dialog);
    // The call succeeds although the dialog stays: the close has been accepted and is tried again
    // by a timer.
    EXPECT_TRUE(EndDlgMacroModeless(slot));
    driver.advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(d.alive());
    // Cleared in the dialog's copy, because that is the one closeMustWait reads; changing record
    // would have no effect.
    dialog.macroData.deferredClose = false;
    // Lets the timer run again. No second call to end the dialog is needed.
    driver.advance(std::chrono::milliseconds(50));
    EXPECT_FALSE(d.alive());
    EXPECT_NE(cad::commandLineUtf8().find("Delayed timer called."), std::string::npos);
}

}  // namespace
}  // namespace vrk::ui::testing
