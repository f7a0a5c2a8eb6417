/*
 * Tests the profile cuts dialog against an in-memory drawing with a three-cut profile and a
 * one-cut profile. Each test queues a script with driver.onDialog, then calls the launcher, which
 * runs the script while the dialog is open. The checks read the preview flags of the cuts in
 * gDrawing and, in places, its journal. The remembered preview choice outlives a dialog, so SetUp
 * resets it by running a dialog of its own.
 */
#include "module/macrodetail/dlg_edit_prof_cuts.h"

#include "core/drawing/drawing.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::testing {
namespace {

using D = CDlgEditProfCuts;

class ProfCutsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        gDrawing.clear();
        // The column has three cuts and the beam one, so moving from the column to the beam also
        // tests an index beyond the new list.
        column = gDrawing.addProfile(u"HEA 200");
        beam = gDrawing.addProfile(u"IPE 300");
        for (const char16_t* c : {u"Notch 40 x 20", u"Cope top", u"Skewed end"})
            gDrawing.object(column)->cuts.push_back({c, false});
        gDrawing.object(beam)->cuts.push_back({u"Web hole", false});
        cuts.profileId = column;
        // The remembered choice lives on between tests: every test starts from "remove".
        keepPreviews(false);
    }
    void TearDown() override {
        DialogTest::TearDown();
        gDrawing.clear();
    }
    // Sets the remembered choice by a dialog ended with OK.
    void keepPreviews(bool keep) {
        driver.onDialog(D::IDD, [&](win::Dlg& d) {
            d.tick(D::IDC_KEEP_PREVIEWS, keep ? 1 : 0);
            d.click(IDOK);
        });
        ASSERT_TRUE(StartEditProfCutsDlg(cuts));
        // The helper's own dialog leaves traces: with previews kept, the first cut stays marked
        // after closing. Journal and flags are cleared so that a test sees its own effects alone.
        gDrawing.clearJournal();
        for (const Vrk_DrawingObject* p : gDrawing.objectsOf(Vrk_DrawingObject::kProfile))
            for (auto& c : gDrawing.object(p->id)->cuts)
                c.preview = false;
    }
    // The flags come in cut order, so {false, false, true} means that just the third cut has its
    // preview drawn.
    static std::vector<bool> previews(AcDbObjectId profile) {
        std::vector<bool> out;
        for (const auto& c : gDrawing.object(profile)->cuts)
            out.push_back(c.preview);
        return out;
    }
    static CComboBox& list(win::Dlg& d) { return dynamic_cast<CComboBox&>(*d.control(D::IDC_CUTS)); }
    static D& dialog(win::Dlg& d) { return dynamic_cast<D&>(*d.dialog()); }

    AcDbObjectId column, beam;
    DlgProfCutsData cuts;
};

TEST_F(ProfCutsTest, ShowsTheFirstCutAndOneAtATimeWhilePreviewsAreRemoved) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), dialString(1123).str());
        EXPECT_EQ(list(d).GetCount(), 3);
        EXPECT_EQ(list(d).GetCurSel(), 0);
        EXPECT_FALSE(d.find(IDCANCEL));
        EXPECT_FALSE(d.dialog()->IsDlgButtonChecked(D::IDC_KEEP_PREVIEWS));
        EXPECT_EQ(previews(column), (std::vector<bool>{true, false, false}));
        snapshot(d, "profile-cuts");
        // Choosing index 2 removes the preview of cut 0 before cut 2 is drawn, which leaves a
        // single true flag.
        d.chooseIndex(D::IDC_CUTS, 2);
        EXPECT_EQ(previews(column), (std::vector<bool>{false, false, true}));
        d.click(IDOK);
    });
    ASSERT_TRUE(StartEditProfCutsDlg(cuts));
    EXPECT_EQ(previews(column), (std::vector<bool>{false, false, false})) << "closing removes them all";
}

TEST_F(ProfCutsTest, WithPreviewsKeptEveryCutShownKeepsItsPreviewAfterClosing) {
    keepPreviews(true);
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_TRUE(d.dialog()->IsDlgButtonChecked(D::IDC_KEEP_PREVIEWS)) << "the remembered choice";
        // Cut 0 was drawn on opening and cut 1 is drawn now. Nothing is removed on the change or
        // on Escape, so two flags stay true.
        d.chooseIndex(D::IDC_CUTS, 1);
        d.key(VK_ESCAPE);
    });
    EXPECT_FALSE(StartEditProfCutsDlg(cuts));
    EXPECT_EQ(previews(column), (std::vector<bool>{true, true, false}));
}

// Three dialogs in a row: the first changes the choice and is cancelled, the second still opens
// with the old value and ends with OK, the third opens with the new one.
TEST_F(ProfCutsTest, CancelKeepsTheRememberedChoiceAndOkTakesTheNewOne) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        d.tick(D::IDC_KEEP_PREVIEWS, 1);
        d.key(VK_ESCAPE);
    });
    EXPECT_FALSE(StartEditProfCutsDlg(cuts));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_TRUE(dialog(d).removePreviews);
        d.tick(D::IDC_KEEP_PREVIEWS, 1);
        d.click(IDOK);
    });
    EXPECT_TRUE(StartEditProfCutsDlg(cuts));
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        EXPECT_FALSE(dialog(d).removePreviews);
        d.click(IDOK);
    });
    EXPECT_TRUE(StartEditProfCutsDlg(cuts));
}

TEST_F(ProfCutsTest, DeletingTheLastCutShowsTheNewLastAndAnEmptyListDeletesNothing) {
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Deleting index 2 of three leaves two cuts, and the shown index is clamped from 2 to 1.
        d.chooseIndex(D::IDC_CUTS, 2);
        d.click(D::IDC_DELETE);
        ASSERT_EQ(list(d).GetCount(), 2);
        EXPECT_EQ(list(d).GetCurSel(), 1);
        EXPECT_EQ(dialog(d).shownCut(), 1);
        EXPECT_EQ(previews(column), (std::vector<bool>{false, true}));
        // Two more clicks take the remaining cuts one by one and leave the shown index at -1.
        d.click(D::IDC_DELETE);
        d.click(D::IDC_DELETE);
        EXPECT_EQ(list(d).GetCount(), 0);
        EXPECT_EQ(dialog(d).shownCut(), -1);
        // With the journal emptied here, whatever it holds after the next click would come from
        // deleting in an empty list.
        gDrawing.clearJournal();
        d.click(D::IDC_DELETE);
        EXPECT_TRUE(gDrawing.journal().empty()) << gDrawing.journalText();
        d.click(IDOK);
    });
    ASSERT_TRUE(StartEditProfCutsDlg(cuts));
    EXPECT_TRUE(gDrawing.object(column)->cuts.empty());
}

TEST_F(ProfCutsTest, AnotherProfileIsPickedInTheDrawingAndACancelledPickKeepsTheList) {
    // The answers are used in order: the first pick returns the beam, the second is cancelled.
    driver.answer("profile", beam);
    driver.cancelPick("profile");
    driver.onDialog(D::IDD, [&](win::Dlg& d) {
        // Index 1 exists in the column but not in the beam, so the pick has to bring the selection
        // back to 0.
        d.chooseIndex(D::IDC_CUTS, 1);
        d.click(D::IDC_OTHER_PROFILE);
        EXPECT_TRUE(d.visible(D::IDC_CUTS)) << "the dialog is back after the pick";
        ASSERT_EQ(list(d).GetCount(), 1);
        EXPECT_EQ(list(d).GetCurSel(), 0) << "the same index, kept inside the list";
        EXPECT_EQ(previews(column), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(previews(beam), (std::vector<bool>{true}));
        // The cancelled pick skips the refill, so the beam's single cut stays listed.
        d.click(D::IDC_OTHER_PROFILE);
        EXPECT_EQ(list(d).GetCount(), 1);
        d.click(IDOK);
    });
    ASSERT_TRUE(StartEditProfCutsDlg(cuts));
    EXPECT_NE(gDrawing.journalText().find("selectOtherProf -> cancelled"), std::string::npos);
    EXPECT_EQ(cuts.profileId, column) << "the launcher hands nothing back";
}

}  // namespace
}  // namespace vrk::ui::testing
