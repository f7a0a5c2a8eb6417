/*
 * Runs scripted sessions of the advanced bolt dialog and checks what it shows and what it leaves
 * in the bolt record of the macro tab. A test passes a script to openBolts, which presses the
 * tab's advanced button; the script then works the controls from inside the dialog. Expectations
 * inside the script see the live state after one step, those behind openBolts the state once the
 * dialog has closed. Tests that need other bolts change `record` before they open anything.
 */
#include "module/macrodetail/dlg_macro_bolt_adv.h"

#include "core/texts/texts.h"
#include "module/macro/macro_tab_general.h"
#include "module/macrodetail/testing/detail_fixture.h"
#include "platform/win/controls/check_list_box.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using B = CDlgMacroBoltAdv;

class BoltDialogTest : public MacroDetailTest {
protected:
    // Opens the dialog from the bolt tab's advanced button and runs `script` in it.
    void openBolts(const std::function<void(win::Dlg&)>& script) {
        // A test may call openBolts more than once: a macro window that is already open is used
        // again, with whatever its tab holds by then.
        if (!macro())
            openMacro(1);
        // The script has to be registered before the click, because the click is what opens the
        // dialog.
        driver.onDialog(B::IDD, script);
        macroWindow().click(CMacroTabGeneral::IDC_BOLT_ADVANCED);
    }
    // The index is that of record.tabs[1], the tab whose bolts some tests prepare before opening.
    MacroBoltData& bolt() { return shownTab(1).bolt; }
    // The cast to a reference throws when the control is of another class, so a wrong control
    // fails the test instead of being misread.
    static CCheckListBox& slots(win::Dlg& d) { return dynamic_cast<CCheckListBox&>(*d.control(B::IDC_SLOTS)); }
    static CButton& box(win::Dlg& d, int id) { return dynamic_cast<CButton&>(*d.control(id)); }
};

TEST_F(BoltDialogTest, ShowsTheBoltsOfTheTab) {
    openBolts([&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), dialString(983).str());
        EXPECT_EQ(d.text(B::IDC_ASSEMBLY), u"Bolt 8.8");
        EXPECT_EQ(d.text(B::IDC_DIAMETER), u"16");
        EXPECT_EQ(d.text(B::IDC_ADDED_LENGTH), u"5");
        EXPECT_EQ(d.text(B::IDC_TOLERANCE), u"2");
        // No option for these bolts.
        EXPECT_EQ(d.text(B::IDC_OPTION_LABEL), dialString(998).str());
        EXPECT_FALSE(d.enabled(B::IDC_OPTION));
        EXPECT_FALSE(d.enabled(B::IDC_WASHERS)) << "a part that does not apply";
        EXPECT_TRUE(d.enabled(B::IDC_NUT1));
        EXPECT_EQ(box(d, B::IDC_NUT1).GetCheck(), BST_CHECKED);
        EXPECT_EQ(d.text(B::IDC_NUT1_LABEL), dialString(991).str() + u" 1");
        EXPECT_EQ(gridOf(d, B::IDC_GRID).getRowCount(), 2);
        // Rows count from 1 and column 2 is kTextCol, so this is the text of the last of the two
        // holes.
        EXPECT_EQ(cell(d, B::IDC_GRID, 2, 2), u"22");
        ASSERT_EQ(slots(d).GetCount(), 2);
        EXPECT_EQ(slots(d).GetCheck(0), 1);
        EXPECT_EQ(d.text(B::IDC_RADIUS), u"9");
        EXPECT_TRUE(d.enabled(B::IDC_LENGTH));
        EXPECT_FALSE(d.visible(IDCANCEL));
        EXPECT_TRUE(dynamic_cast<CBoltPicture&>(*d.control(B::IDC_PICTURE)).picture() != HBITMAP_NULL);
        snapshot(d, "bolt_advanced");
        // The second hole is not active: its fields are disabled.
        d.chooseIndex(B::IDC_SLOTS, 1);
        EXPECT_EQ(d.text(B::IDC_ANGLE), u"90");
        EXPECT_FALSE(d.enabled(B::IDC_RADIUS));
        // Leaving with Escape lets the check on updates cover opening, switching to another
        // slotted hole and closing together.
        d.key(VK_ESCAPE);
    });
    EXPECT_TRUE(updates().empty()) << "looking changes nothing";
}

TEST_F(BoltDialogTest, ChangesApplyAtOnceAndEnterKeepsTheDialogOpen) {
    openBolts([&](win::Dlg& d) {
        d.choose(B::IDC_DIAMETER, u"20");
        // One choice makes exactly one update: filling the controls on opening, and showing the
        // record again after the change, add none.
        EXPECT_EQ(updates().size(), 1u);
        EXPECT_EQ(bolt().value2, u"20");
        d.retype(B::IDC_ADDED_LENGTH, u"8");
        d.key(VK_RETURN);
        EXPECT_TRUE(stillOpen(d));
        EXPECT_EQ(bolt().value5, u"8");
        // A three-state box pressed once offers two states from then on.
        d.click(B::IDC_COUNTERSUNK);
        EXPECT_EQ(box(d, B::IDC_COUNTERSUNK).kind(), UINT(BS_AUTOCHECKBOX));
        EXPECT_EQ(bolt().countersunk, 1);
        // The nut label presses its box.
        d.click(B::IDC_NUT1_LABEL);
        // Nut 1 starts checked, so a single press through its label brings the record to 0.
        EXPECT_EQ(bolt().nut1, 0);
        d.click(IDOK);
    });
    EXPECT_EQ(bolt().washers, -1) << "a part that does not apply is written back as such";
    // Every update is checked, not just the last one, so the live changes and the one from OK are
    // all covered.
    for (const std::string& line : updates())
        EXPECT_NE(line.find("changes=[-1]"), std::string::npos) << line;
}

TEST_F(BoltDialogTest, AnActiveSlottedHoleNeedsARadiusAndALength) {
    // Each case spoils one field and leaves the other valid: a radius of 0, a length that is no
    // number, and a radius below 0. The last shows that the rule is "above 0" and not merely "not
    // 0".
    const struct {
        const char16_t* radius;
        const char16_t* length;
    } cases[] = {{u"0", u"30"}, {u"9", u"long"}, {u"-2", u"30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Vrk_String(c.radius).toUtf8() + " " + Vrk_String(c.length).toUtf8());
        // The answer has to be waiting before OK is pressed, since the message box opens within
        // that press.
        driver.onMessageBox(IDOK);
        openBolts([&](win::Dlg& d) {
            d.retype(B::IDC_RADIUS, c.radius);
            d.retype(B::IDC_LENGTH, c.length);
            d.click(IDOK);
            EXPECT_TRUE(stillOpen(d)) << "OK is refused";
            ASSERT_FALSE(boxes().empty());
            EXPECT_EQ(boxes().back().caption, u"Ongeldige waarde");
            // The message counts the holes from 1, so slottedHoles[0] is named as 1.
            EXPECT_EQ(boxes().back().text, dialString(1000).str() + u" 1 " + dialString(1001).str() + u"\n\n" +
                                               dialString(888).str() + u".");
            // The bad values are still in the fields here; Escape leaves without applying them,
            // which lets the next case start from the stored radius 9 again.
            d.key(VK_ESCAPE);
        });
    }
    EXPECT_EQ(bolt().slottedHoles[0].radius, u"9") << "nothing was applied";
}

TEST_F(BoltDialogTest, AHoleOfNoKindKeepsItUnlessOneIsChosen) {
    openBolts([&](win::Dlg& d) {
        d.chooseIndex(B::IDC_SLOTS, 1);
        // It shows the last kind, which is not what it holds.
        EXPECT_EQ(dynamic_cast<CComboBox&>(*d.control(B::IDC_KIND)).GetCurSel(), 2);
        // Active without a radius and a length yet: the apply of the press is refused.
        driver.onMessageBox(IDOK);
        d.click(B::IDC_SLOT_ACTIVE);
        // The refusal keeps the record at 0 while the dialog keeps the tick and opens the fields,
        // so that the person can still fill in what is missing.
        EXPECT_EQ(bolt().slottedHoles[1].active, 0);
        EXPECT_TRUE(d.enabled(B::IDC_RADIUS));
        EXPECT_EQ(slots(d).GetCheck(1), 1);
        d.retype(B::IDC_RADIUS, u"11");
        d.retype(B::IDC_LENGTH, u"25");
        // Return tries the apply again; with 11 and 25 both values are above 0, so the active mark
        // now reaches the record as well.
        d.key(VK_RETURN);
        EXPECT_EQ(bolt().slottedHoles[1].active, 1);
        EXPECT_EQ(bolt().slottedHoles[1].kind, -1);
        EXPECT_EQ(bolt().slottedHoles[1].radius, u"11");
        // Picking a kind, even the first in the list, replaces the stored -1 by the list index,
        // here 0.
        d.chooseIndex(B::IDC_KIND, 0);
        EXPECT_EQ(bolt().slottedHoles[1].kind, 0);
        d.click(IDOK);
    });
}

TEST_F(BoltDialogTest, AnUnknownAssemblyIsShownAndTheStoredOptionStaysWithoutOptions) {
    record.tabs[1].bolt.value1 = u"Special 12.9";
    record.tabs[1].bolt.option = true;
    openBolts([&](win::Dlg& d) {
        EXPECT_EQ(d.text(B::IDC_ASSEMBLY), u"Special 12.9");
        // Changing an unrelated field makes the dialog write its record back, which is what could
        // damage the unknown assembly or the option that has no enabled control.
        d.retype(B::IDC_TOLERANCE, u"3");
        d.click(IDOK);
    });
    EXPECT_EQ(bolt().value3, u"3");
    EXPECT_TRUE(bolt().option);
    EXPECT_EQ(bolt().value1, u"Special 12.9");
}

TEST_F(BoltDialogTest, BoltsWithOptionsOfferTheOptionAndMixedValuesShowAsSuch) {
    record.tabs[1].bolt.optionCount = 2;
    // In the record 2 stands for a mixed box, next to 0 for clear, 1 for checked and -1 for a part
    // that does not apply.
    record.tabs[1].bolt.tapped = 2;
    openBolts([&](win::Dlg& d) {
        EXPECT_EQ(d.text(B::IDC_OPTION_LABEL), dialString(997).str());
        EXPECT_TRUE(d.enabled(B::IDC_OPTION));
        EXPECT_EQ(box(d, B::IDC_TAPPED).GetCheck(), BST_INDETERMINATE);
        d.tick(B::IDC_OPTION, 1);
        d.click(IDOK);
    });
    EXPECT_TRUE(bolt().option);
    EXPECT_EQ(bolt().tapped, 2) << "an untouched mixed box stays mixed";
}

TEST_F(BoltDialogTest, KeepsItsSizeBetweenOpenings) {
    CRect grown;
    openBolts([&](win::Dlg& d) {
        CRect r, before, after;
        d.wnd()->GetWindowRect(&r);
        d.control(B::IDC_GRID)->GetWindowRect(&before);
        ASSERT_TRUE(d.resize(r.Width() + 60, r.Height() + 40));
        // The size is measured after the resize and kept outside the script, because the second
        // opening is compared with it.
        d.wnd()->GetWindowRect(&grown);
        EXPECT_EQ(grown.Width(), r.Width() + 60);
        // The holes grid takes the new room.
        d.control(B::IDC_GRID)->GetWindowRect(&after);
        EXPECT_EQ(after.Width(), before.Width() + 60);
        EXPECT_EQ(after.Height(), before.Height() + 40);
        d.close();
    });
    openBolts([&](win::Dlg& d) {
        CRect r;
        d.wnd()->GetWindowRect(&r);
        EXPECT_EQ(r.Width(), grown.Width());
        EXPECT_EQ(r.Height(), grown.Height());
        d.key(VK_ESCAPE);
    });
}

}  // namespace
}  // namespace vrk::ui::testing
