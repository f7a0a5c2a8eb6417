/*
 * Drives the macro dialog through the ProfileTabTest fixture and checks the profile page by what
 * its controls show, what the tab holds and what the journal records. The sample tab has a Beam
 * group with the profiles 0 and 1, equal in section and offset but turned by 0 and 90, and a Cleat
 * group with profile 2, so merged, mixed and single values all occur. Each test prepares the
 * record first and then works inside the callback of run, while the dialog is open. Answers for
 * picks and nested dialogs have to be given to the driver before the action that needs them.
 */
#include "module/macrodetail/macro_tab_prof.h"

#include "core/settings/settings.h"
#include "module/macrodetail/dlg_macro_prof_adv.h"
#include "module/macrodetail/dlg_macro_prof_segm.h"
#include "module/macrodetail/testing/profile_tab_fixture.h"
#include "platform/win/controls/tab_ctrl.h"

namespace vrk::ui::testing {
namespace {

using P = CMacroTabProf;
using A = CDlgMacroProfAdv;

// The texts the size list shows. The tab stores library names instead, such as "HEA-300" for
// kHe300, and the tests check both sides.
const std::u16string kHe200 = u"HE 200 A", kHe300 = u"HE 300 A", kHe400 = u"HE 400 A";

// The mixed text as a plain string, the form in which the dialog helpers return and take texts.
std::u16string mixed() { return mixedValueText().str(); }

TEST_F(ProfileTabTest, AProfileTabGetsItsPageWithTheFixedBlock) {
    // A general tab comes first, so the profile page has index 1 and has to be chosen before its
    // controls can be read.
    generalTab(u"Plate");
    profileTab();
    run([&](win::Dlg& d) {
        ASSERT_EQ(macro(d).tabControl()->GetItemCount(), 2);
        EXPECT_EQ(macro(d).tabControl()->GetItemText(1), u"Profiles");
        d.chooseIndex(CDlgMacro::IDC_TAB, 1);
        ASSERT_TRUE(dynamic_cast<CMacroTabProf*>(macro(d).page(1)));
        EXPECT_EQ(Vrk_String(d.text(P::IDC_FRAME)), dialString(1002));
        EXPECT_EQ(Vrk_String(d.text(P::IDC_ROTATION_LABEL)), dialString(1005) + u" (\u00B0):");
        EXPECT_EQ(Vrk_String(d.text(P::IDC_SEGMENTED)), dialString(1009));
        // Two groups with the first one selected; its three profile entries below are the one for
        // all profiles plus one for each of its two profiles.
        EXPECT_EQ(list(d, P::IDC_GROUPS).GetCount(), 2);
        EXPECT_EQ(selected(d, P::IDC_GROUPS), u"Beam");
        // All profiles of the group, then each by its identifier.
        ASSERT_EQ(list(d, P::IDC_PROFILES).GetCount(), 3);
        EXPECT_EQ(Vrk_String(list(d, P::IDC_PROFILES).GetLBText(0)), dialString(1010));
        EXPECT_EQ(Vrk_String(list(d, P::IDC_PROFILES).GetLBText(1)),
                  Vrk_String(static_cast<long long>(shownTab(d, 1).profGroups[0].profileId.asOldId())));
        EXPECT_EQ(selected(d, P::IDC_SIZE), kHe200);
        EXPECT_EQ(list(d, P::IDC_SIZE).GetCount(), 4);  // three sizes and the mixed entry
        // Both beam profiles have the centre offset, so the merged value is a real type and not
        // the mixed entry.
        EXPECT_EQ(list(d, P::IDC_OFFSET).GetCurSel(), int(kOffsetCentre));
        // The two profiles are turned differently.
        EXPECT_EQ(d.text(P::IDC_ROTATION), mixed());
        EXPECT_EQ(list(d, P::IDC_PLANE).GetCurSel(), P::kPlaneNone);
        for (int id : {P::IDC_GROUPS, P::IDC_SIZE, P::IDC_CHOOSE, P::IDC_ADVANCED, P::IDC_PICK_PLANE})
            EXPECT_TRUE(d.visible(id)) << id;
        // The sample tab has no segmented profiles, so this button stays hidden while the rest of
        // the block shows.
        EXPECT_FALSE(d.visible(P::IDC_SEGMENTED));
        snapshot(d, "profile_tab");
    });
}

TEST_F(ProfileTabTest, AllProfilesOfAGroupChangeTogetherAndDifferencesStayMixed) {
    profileTab();
    run([&](win::Dlg& d) {
        // With "all profiles" selected, the change reaches both beam profiles. Their angles differ
        // and have to stay at 0 and 90, which shows that a merged write leaves mixed fields alone.
        d.choose(P::IDC_SIZE, kHe300);
        // A reference to the live tab, so the later checks see each further change without
        // fetching it again.
        const MacroTabData& tab = shownTab(d);
        EXPECT_EQ(tab.profGroups[0].profileName, u"HEA-300");
        EXPECT_EQ(tab.profGroups[1].profileName, u"HEA-300");
        EXPECT_EQ(tab.profGroups[2].profileName, u"HEA-300");  // the cleat was so already
        EXPECT_EQ(tab.profGroups[0].rotation, u"0");
        EXPECT_EQ(tab.profGroups[1].rotation, u"90");
        EXPECT_EQ(d.text(P::IDC_ROTATION), mixed());
        EXPECT_TRUE(journalHas("UpdateModule tab=\"Profiles\" changes=[-13]"));
        d.chooseIndex(P::IDC_OFFSET, int(kOffsetTopMiddle));
        EXPECT_EQ(tab.profGroups[1].offsetType, kOffsetTopMiddle);
        // The cleat is outside the chosen group and keeps its own offset type.
        EXPECT_EQ(tab.profGroups[2].offsetType, kOffsetTopLeft);
        d.choose(P::IDC_ROTATION, u"270\u00B0");
        // The list's text is stored as it stands, degree sign included, while the cleat keeps its
        // "180" without one.
        EXPECT_EQ(tab.profGroups[0].rotation, u"270\u00B0");
        EXPECT_EQ(tab.profGroups[1].rotation, u"270\u00B0");
        EXPECT_EQ(tab.profGroups[2].rotation, u"180");
    });
    // The drawing has what the page showed.
    EXPECT_EQ(gDrawing.object(record.tabs[0].profGroups[1].profileId)->profile.offsetType, kOffsetTopMiddle);
}

TEST_F(ProfileTabTest, MixedEntriesChangeNothing) {
    profileTab();
    // The two profiles also differ in offset type.
    record.tabs[0].profGroups[1].offsetType = kOffsetBottomLeft;
    run([&](win::Dlg& d) {
        // The mixed entry follows the last real type, so its index equals the number of types.
        EXPECT_EQ(list(d, P::IDC_OFFSET).GetCurSel(), kOffsetTypeCount);
        // A copy, not a reference: the whole tab is compared with it after each choice.
        const MacroTabData before = shownTab(d);
        for (int id : {P::IDC_SIZE, P::IDC_OFFSET, P::IDC_ROTATION, P::IDC_PLANE}) {
            SCOPED_TRACE(id);
            d.choose(id, mixed());
            EXPECT_EQ(shownTab(d), before);
        }
        // Enter applies the page while the four lists stand on the mixed entry, which must not
        // write anything either.
        d.key(VK_RETURN);
        EXPECT_EQ(shownTab(d), before);
    });
    // Not even an update without changes may be sent, and the mixed plane entry must not start a
    // pick.
    EXPECT_FALSE(journalHas("UpdateModule"));
    EXPECT_FALSE(journalHas("UserSelectPlane"));
}

TEST_F(ProfileTabTest, OneProfileOfTheGroupIsEditedAlone) {
    profileTab();
    run([&](win::Dlg& d) {
        // Entry 0 is "all profiles", so entry 2 is the second beam profile, profGroups[1].
        d.chooseIndex(P::IDC_PROFILES, 2);
        // "90" is no entry of the list ("90°" is): it shows as typed.
        EXPECT_EQ(d.text(P::IDC_ROTATION), u"90");
        d.chooseIndex(P::IDC_OFFSET, int(kOffsetMiddleRight));
        const MacroTabData& tab = shownTab(d);
        EXPECT_EQ(tab.profGroups[0].offsetType, kOffsetCentre);
        EXPECT_EQ(tab.profGroups[1].offsetType, kOffsetMiddleRight);
        // The refill keeps the profile chosen.
        EXPECT_EQ(list(d, P::IDC_PROFILES).GetCurSel(), 2);
        // The group again: the offsets differ now.
        d.chooseIndex(P::IDC_PROFILES, 0);
        // One profile is now at the centre and the other at middle right, so the group shows the
        // mixed entry.
        EXPECT_EQ(list(d, P::IDC_OFFSET).GetCurSel(), kOffsetTypeCount);
        d.choose(P::IDC_GROUPS, u"Cleat");
        // The entry for all profiles and the single cleat.
        EXPECT_EQ(list(d, P::IDC_PROFILES).GetCount(), 2);
        EXPECT_EQ(selected(d, P::IDC_SIZE), kHe300);
        EXPECT_EQ(d.text(P::IDC_ROTATION), u"180");  // no entry of the list: typed
    });
}

// Designed lists of the group shown in the fixed block: what the person changes in either stays.
TEST_F(ProfileTabTest, DesignedAndFixedControlsOfOneGroupDoNotUndoEachOther) {
    // Both designed lists are bound to Beam, the group the fixed block shows, so two controls edit
    // the same value.
    const Vrk_String file = writeLayout("Beam profile", {{ctProfileCombo, u"Beam section", u"Beam"},
                                                         {ctRotationCombo, u"Beam rotation", u"Beam"}});
    profileTab(file);
    run([&](win::Dlg& d) {
        const MacroTabData& tab = shownTab(d);
        // These references serve as the control ids of the two designed lists.
        const int section = tab.profGroups[0].profileRef, rotation = tab.profGroups[0].rotationRef;
        d.choose(P::IDC_SIZE, kHe300);
        EXPECT_EQ(tab.profGroups[1].profileName, u"HEA-300");
        // The designed list follows a change made in the fixed block.
        EXPECT_EQ(d.text(section), kHe300);
        // The fixed block still shows its old angle when this is applied. As that equals what it
        // showed before, it counts as unchanged and does not overwrite the new one.
        d.choose(rotation, u"180\u00B0");
        EXPECT_EQ(tab.profGroups[0].rotation, u"180");
        EXPECT_EQ(tab.profGroups[0].profileName, u"HEA-300");
        d.choose(P::IDC_ROTATION, u"270\u00B0");
        // Enter reads both kinds of control once more; the designed list must not bring its
        // earlier 180 back.
        d.key(VK_RETURN);
        EXPECT_EQ(tab.profGroups[0].rotation, u"270\u00B0");
        EXPECT_EQ(tab.profGroups[1].rotation, u"270\u00B0");
    });
}

TEST_F(ProfileTabTest, TheGroupListKeepsItsGroupOrFallsBackToTheFirst) {
    profileTab();
    run([&](win::Dlg& d) {
        d.choose(P::IDC_GROUPS, u"Cleat");
        // Called directly, so the lists are refilled without an apply.
        profilePage(d).fillPage();
        EXPECT_EQ(selected(d, P::IDC_GROUPS), u"Cleat");
        // The cleat goes: the first group is shown.
        shownTab(d).profGroups.removeAt(2);
        profilePage(d).fillPage();
        EXPECT_EQ(selected(d, P::IDC_GROUPS), u"Beam");
        EXPECT_EQ(list(d, P::IDC_GROUPS).GetCount(), 1);
    });
}

TEST_F(ProfileTabTest, ATypedAngleWaitsForTheNextApply) {
    profileTab();
    run([&](win::Dlg& d) {
        d.retype(P::IDC_ROTATION, u"45");
        // Leaving the field is not enough to apply the angle.
        d.focus(P::IDC_SIZE);
        EXPECT_EQ(shownTab(d).profGroups[0].rotation, u"0");
        d.focus(P::IDC_ROTATION);
        // Enter applies it, and with the whole group selected both profiles get 45 although their
        // angles differed before.
        d.key(VK_RETURN);
        EXPECT_EQ(shownTab(d).profGroups[0].rotation, u"45");
        EXPECT_EQ(shownTab(d).profGroups[1].rotation, u"45");
        EXPECT_EQ(d.text(P::IDC_ROTATION), u"45");
    });
}

TEST_F(ProfileTabTest, BasePlanesArePickedAndNoneSticks) {
    profileTab();
    // Put into the drawing first, so that the answers below can refer to real objects.
    const AcDbObjectId plane = gDrawing.addPlane(u"Flange plane");
    const AcDbObjectId ucs = gDrawing.addCoordSys(u"Column UCS");
    run([&](win::Dlg& d) {
        const MacroTabData& tab = shownTab(d);
        // Entry 0: a plane.
        driver.answer("plane", Vrk_PlanePick{plane, u"Flange plane"});
        d.chooseIndex(P::IDC_PLANE, P::kPlanePick);
        EXPECT_EQ(tab.profGroups[0].basePlane, u"Flange plane");
        // The name is checked on one profile and the object on the other, as a pick has to set
        // both on the whole group.
        EXPECT_EQ(tab.profGroups[1].basePlaneId, plane);
        EXPECT_EQ(list(d, P::IDC_PLANE).GetCurSel(), P::kPlanePick);
        EXPECT_TRUE(d.visible(IDOK));  // the dialog is back
        // None clears the plane and its object, so that the choice stays after the refresh.
        d.chooseIndex(P::IDC_PLANE, P::kPlaneNone);
        EXPECT_TRUE(tab.profGroups[0].basePlane.isEmpty());
        EXPECT_FALSE(tab.profGroups[0].basePlaneId.isValid());
        EXPECT_EQ(list(d, P::IDC_PLANE).GetCurSel(), P::kPlaneNone);
        // Entry 2: a coordinate system.
        driver.answer("coordSys", ucs);
        // This entry asks for a coordinate system instead of a plane and stores a fixed plane name
        // with its object.
        d.chooseIndex(P::IDC_PLANE, P::kPlaneCoordSys);
        EXPECT_EQ(tab.profGroups[1].basePlane, u"xp");
        EXPECT_EQ(tab.profGroups[1].basePlaneId, ucs);
        // A coordinate system shows as a picked plane; a cancelled pick changes nothing.
        EXPECT_EQ(list(d, P::IDC_PLANE).GetCurSel(), P::kPlanePick);
        const MacroTabData before = tab;
        driver.cancelPick("plane");
        // The button acts on the entry the list shows. That is the plane entry again after the
        // coordinate system, so a plane is asked for.
        d.click(P::IDC_PICK_PLANE);
        EXPECT_EQ(shownTab(d), before);
    });
    // One pick from the list and the cancelled one from the button. Refilling the list must not
    // ask again.
    EXPECT_EQ(journalCount("UserSelectPlane"), 2);
    EXPECT_EQ(journalCount("selectCoordSys"), 1);
}

TEST_F(ProfileTabTest, TheChooserGivesASectionRelativeToTheLibrary) {
    profileTab();
    run([&](win::Dlg& d) {
        // The chooser answers with a full path in the library folder, but the tab has to store the
        // part after that folder.
        driver.answer("section", gSettings.libDir() + u"HEA-400");
        d.click(P::IDC_CHOOSE);
        EXPECT_EQ(shownTab(d).profGroups[1].profileName, u"HEA-400");
        EXPECT_EQ(selected(d, P::IDC_SIZE), kHe400);
        // Copied to show that a cancelled chooser leaves the whole tab as it was.
        const MacroTabData before = shownTab(d);
        driver.cancelPick("section");
        d.click(P::IDC_CHOOSE);
        EXPECT_EQ(shownTab(d), before);
        // A user section lists itself and the mixed entry.
        driver.answer("section", Vrk_String(u"User Sections\\Plate.dwg"));
        d.click(P::IDC_CHOOSE);
        EXPECT_EQ(shownTab(d).profGroups[0].profileName, u"User Sections\\Plate.dwg");
        // The list is rebuilt around the chosen section, so the three library sizes are gone. The
        // entry shows the name without folder and extension, while the tab keeps both.
        ASSERT_EQ(list(d, P::IDC_SIZE).GetCount(), 2);
        EXPECT_EQ(selected(d, P::IDC_SIZE), u"Plate");
    });
}

TEST_F(ProfileTabTest, FixedBlockAndSegmentedButtonShowByTheirOwnRules) {
    // Every group has its designed advanced button.
    const Vrk_String file = writeLayout("Cleat profiles", {{ctProfileAdvButton, u"Beam details", u"Beam"},
                                                           {ctProfileAdvButton, u"Cleat details", u"Cleat"},
                                                           {ctProfileButton, u"Cleat section", u"Cleat"}});
    // The fixture returns the tab, so a segmented record can be added before the dialog opens; the
    // segmented button shows because of it.
    profileTab(file).segmentedProfs.append(segmented(u"Rib"));
    run([&](win::Dlg& d) {
        for (int id : {P::IDC_FRAME, P::IDC_GROUPS, P::IDC_SIZE, P::IDC_ROTATION, P::IDC_ADVANCED, P::IDC_PICK_PLANE})
            EXPECT_FALSE(d.visible(id)) << id;
        EXPECT_TRUE(d.visible(P::IDC_SEGMENTED));
        snapshot(d, "profile_tab_designed");
        // The designed section button of the cleat writes to the cleat, though the hidden lists
        // stay on the beam.
        EXPECT_EQ(selected(d, P::IDC_GROUPS), u"Beam");
        driver.answer("section", Vrk_String(u"HEA-400"));
        // The fixed block is hidden but still takes part in the apply. Its size list shows the
        // beam's unchanged section, so the beam has to stay at "HEA-200" while the cleat changes.
        d.click(shownTab(d).profGroups[2].profButtonRef);
        EXPECT_EQ(shownTab(d).profGroups[2].profileName, u"HEA-400");
        EXPECT_EQ(shownTab(d).profGroups[0].profileName, u"HEA-200");
    });
}

TEST_F(ProfileTabTest, AGroupsAdvancedButtonOpensTheDialogOnThatGroup) {
    // Only the cleat gets a button here, so the dialog has to open on it although the group list
    // stands on Beam.
    const Vrk_String file = writeLayout("Cleat profiles", {{ctProfileAdvButton, u"Cleat details", u"Cleat"}});
    profileTab(file);
    run([&](win::Dlg& d) {
        driver.onDialog(A::IDD, [&](win::Dlg& a) {
            EXPECT_EQ(a.text(A::IDC_GROUP), u"Cleat");
            EXPECT_FALSE(a.enabled(A::IDC_GROUP));
            // The cleat is stored with 180, which the dialog shows as its matching radio button.
            EXPECT_EQ(a.dialog()->IsDlgButtonChecked(A::IDC_ANGLE_180), UINT(BST_CHECKED));
            a.click(A::IDC_ANGLE_90);
            a.click(IDOK);
        });
        d.click(shownTab(d).profGroups[2].advButtonRef);
        // The dialog stores the angle without a degree sign, unlike the page's own rotation list.
        EXPECT_EQ(shownTab(d).profGroups[2].rotation, u"90");
        EXPECT_EQ(shownTab(d).profGroups[0].rotation, u"0");
    });
    // The record is not marked as having temporary objects, so closing the dialog must not erase
    // anything.
    EXPECT_FALSE(journalHas("EraseObject"));
}

// The fixed block's advanced button edits what the lists show; a macro made for the dialog
// alone loses its object after the first close only.
TEST_F(ProfileTabTest, TheAdvancedButtonEditsTheSelectionAndErasesTheSingleObjectOnce) {
    profileTab();
    // Set before the dialog opens; this is what gives the page a single object to erase.
    record.tempObjects = true;
    run([&](win::Dlg& d) {
        // Selects one profile, so the dialog edits profGroups[0] and leaves the other beam profile
        // at 90.
        d.chooseIndex(P::IDC_PROFILES, 1);
        driver.onDialog(A::IDD, [&](win::Dlg& a) {
            EXPECT_EQ(a.text(A::IDC_GROUP), u"Beam");
            EXPECT_FALSE(a.enabled(A::IDC_GROUP));  // the single object locks the group
            // Only the record launcher's macro copy can make a coordinate system of its own.
            EXPECT_FALSE(a.enabled(A::IDC_PLANE_OWN_UCS));
            a.click(A::IDC_ANGLE_OTHER);
            a.retype(A::IDC_ANGLE, u"30");
            // Enter in the angle field must not close the dialog; the OK below does that.
            a.key(A::IDC_ANGLE, VK_RETURN);
            EXPECT_TRUE(stillOpen(a));
            a.click(IDOK);
        });
        d.click(P::IDC_ADVANCED);
        EXPECT_EQ(shownTab(d).profGroups[0].rotation, u"30");
        EXPECT_EQ(shownTab(d).profGroups[1].rotation, u"90");
        EXPECT_EQ(d.text(P::IDC_ROTATION), u"30");
        // The second opening is closed without OK. The page has already forgotten the object by
        // then, so the erase count below stays at one.
        driver.onDialog(A::IDD, [&](win::Dlg& a) { a.close(); });
        d.click(P::IDC_ADVANCED);
    });
    EXPECT_EQ(journalCount("EraseObject"), 1);
}

TEST_F(ProfileTabTest, OpenAdvancedAsksForTheDialogAtOnceOnItsGroup) {
    generalTab(u"Plate");
    profileTab();
    // The request has to be in the record before the dialog opens, as the page acts on it at once.
    record.startTab = u"Profiles";
    record.openAdvanced = true;
    record.openAdvancedGroup = u"Cleat";
    bool opened = false;
    // Registered before run for the same reason: the advanced dialog appears before the callback
    // below gets its turn.
    driver.onDialog(A::IDD, [&](win::Dlg& a) {
        opened = true;
        EXPECT_EQ(a.text(A::IDC_GROUP), u"Cleat");
        a.click(IDOK);
    });
    run([&](win::Dlg& d) {
        EXPECT_TRUE(opened);
        // The name is cleared after use, so a later click on the advanced button follows the lists
        // again.
        EXPECT_TRUE(macro(d).macroData.openAdvancedGroup.isEmpty());
        EXPECT_EQ(macro(d).currentTab(), 1);
    });
}

TEST_F(ProfileTabTest, TheSegmentedDialogsRecordsAreCommittedOnOkOnly) {
    profileTab().segmentedProfs.append(segmented(u"Rib"));
    run([&](win::Dlg& d) {
        driver.onDialog(CDlgMacroProfSegm::IDD, [&](win::Dlg& s) {
            s.retype(CDlgMacroProfSegm::IDC_CLEARANCE, u"4");
            s.click(IDCANCEL);
        });
        d.click(P::IDC_SEGMENTED);
        // The dialog worked on a copy, so the typed 4 is dropped on cancel and the tab keeps 2.5.
        EXPECT_EQ(shownTab(d).segmentedProfs[0].clearance, 2.5);
        driver.onDialog(CDlgMacroProfSegm::IDD, [&](win::Dlg& s) {
            s.retype(CDlgMacroProfSegm::IDC_CLEARANCE, u"4");
            s.click(IDOK);
        });
        d.click(P::IDC_SEGMENTED);
        EXPECT_EQ(shownTab(d).segmentedProfs[0].clearance, 4.0);
    });
    // Two openings but one update: the cancelled one sends nothing.
    EXPECT_EQ(journalCount("changes=[-7]"), 1);
}

TEST_F(ProfileTabTest, TabRunsThroughTheFixedBlockInItsOrder) {
    // The segmented record makes that button visible, as it has to take the focus at the end of
    // the walk.
    profileTab().segmentedProfs.append(segmented(u"Rib"));
    run([&](win::Dlg& d) {
        d.focus(P::IDC_GROUPS);
        const int order[] = {P::IDC_PROFILES, P::IDC_SIZE,     P::IDC_CHOOSE,     P::IDC_OFFSET,   P::IDC_ADVANCED,
                             P::IDC_ROTATION, P::IDC_PLANE,    P::IDC_PICK_PLANE, P::IDC_SEGMENTED};
        for (int id : order) {
            d.key(VK_TAB);
            // Focus in the rotation list lies in its inner edit field, which has the id 1001, so
            // that id counts as the list itself.
            EXPECT_EQ(d.focusedId() == 1001 ? int(P::IDC_ROTATION) : d.focusedId(), id);
        }
        // Past the last: the grid, and back with Shift+Tab.
        d.key(VK_TAB);
        // Either the grid window or one of its children may hold the focus.
        EXPECT_TRUE(profilePage(d).grid.IsChild(CWnd::GetFocus()) || CWnd::GetFocus() == &profilePage(d).grid);
        d.key(VK_TAB, MK_SHIFT);
        EXPECT_EQ(d.focusedId(), P::IDC_SEGMENTED);
    });
}

}  // namespace
}  // namespace vrk::ui::testing
