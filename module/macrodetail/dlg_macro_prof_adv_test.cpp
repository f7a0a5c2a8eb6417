/*
 * Runs the advanced profile form in both of its modes under a scripted driver and checks what ends
 * up in the data behind it. In the object form the callback serve answers from one Owner record,
 * so a test sets that record, runs the form and reads it again, often while the form is still
 * open. In the record form the data are the profile groups of a macro record and their drawing
 * objects. The script given to a run helper acts inside the open dialog. The last test covers the
 * callback's data class without a dialog.
 */
#include "module/macrodetail/dlg_macro_prof_adv.h"

#include <vector>

#include "core/dialogs/dialog_helpers.h"
#include "module/macrodetail/prof_launchers.h"
#include "module/macrodetail/testing/profile_tab_fixture.h"
#include "platform/win/controls/button.h"

namespace vrk::ui::testing {
namespace {

using A = CDlgMacroProfAdv;

// The owner of the object form: it keeps one record and answers what it stored.
struct Owner {
    MacroProfData record;
    std::vector<int> calls;
    AcArray<AcDbObjectId> ids;
};
// serve is a free function with no access to the fixture, so it finds the current test's owner
// through this pointer. It has to be set before a form that uses serve runs.
Owner* gOwner = nullptr;

// Logs the call type and the ids, stores on kMACallBackSet, and hands the record back on both get
// and set, so that after a set the form goes on with what was stored. Other call types are only
// logged and leave profile as it came.
bool serve(HvMACallBackType type, const HvMACallBackData& data, MacroProfData& profile) {
    gOwner->calls.push_back(type);
    gOwner->ids = data.objectIds;
    if (type == kMACallBackSet)
        gOwner->record = profile;
    if (type == kMACallBackGet || type == kMACallBackSet)
        profile = gOwner->record;
    return true;
}

class AdvancedProfileTest : public ProfileTabTest {
protected:
    void SetUp() override {
        ProfileTabTest::SetUp();
        gOwner = &owner;
        // The object form finds these values on opening unless a test overwrites the record first.
        owner.record.groupName = u"Beam";
        owner.record.profileName = u"HEA-200";
        owner.record.offsetType = kOffsetCentre;
        owner.record.rotation = u"0";
    }
    void TearDown() override {
        // Cleared so that the pointer does not outlive the owner, which is a member of the fixture
        // and dies with it.
        gOwner = nullptr;
        ProfileTabTest::TearDown();
    }

    // The object form on two objects; the extra option's result.
    bool runOnObjects(const std::function<void(win::Dlg&)>& script, bool extraOption = false) {
        AcArray<AcDbObjectId> ids{AcDbObjectId::fromOldId(41), AcDbObjectId::fromOldId(42)};
        driver.onDialog(A::IDD, [&](win::Dlg& d) {
            script(d);
            // The script may have ended the dialog itself, and then there is no OK left to press.
            if (stillOpen(d))
                d.click(IDOK);
        });
        StartDlgMacroProfAdv(&ids, extraOption, &serve);
        // The call above writes its answer into the parameter, so this is the form's result and
        // not what the caller passed in: true goes in, and false comes out when the form is closed
        // without OK.
        return extraOption;
    }
    // The record form on group "Beam" of the profile tab.
    void runOnRecord(const std::function<void(win::Dlg&)>& script, bool locked = false) {
        place();
        driver.onDialog(A::IDD, [&](win::Dlg& d) {
            script(d);
            if (stillOpen(d))
                d.click(IDOK);
        });
        StartDlgMacroProfAdv(record, u"Profiles", u"Beam", locked);
    }
    static bool isChecked(win::Dlg& d, int id) { return d.dialog()->IsDlgButtonChecked(id) == BST_CHECKED; }
    static int windowHeight(win::Dlg& d) {
        CRect r;
        d.wnd()->GetWindowRect(&r);
        return r.Height();
    }

    Owner owner;
};

TEST_F(AdvancedProfileTest, TheRecordFormShowsTheGroupAndTheCallerGetsWhatTheDrawingGot) {
    profileTab();
    runOnRecord(
        [&](win::Dlg& d) {
            EXPECT_EQ(Vrk_String(d.caption()), dialString(1011));
            EXPECT_EQ(d.text(A::IDC_GROUP), u"Beam");
            EXPECT_FALSE(d.enabled(A::IDC_GROUP));
            EXPECT_FALSE(d.visible(A::IDC_EXTRA_OPTION));
            EXPECT_FALSE(d.visible(IDCANCEL));
            EXPECT_FALSE(d.visible(A::IDC_END_SECTION));  // not morphed
            EXPECT_EQ(d.text(A::IDC_SECTION), u"HE 200 A");
            // The points count from 1 and the array from 0, so element 4 is point 5, the middle
            // one of three rows of three.
            EXPECT_TRUE(isChecked(d, A::kInsertionPoints[4]));  // centred
            EXPECT_TRUE(isChecked(d, A::IDC_ANGLE_MIXED));      // 0 and 90
            EXPECT_TRUE(isChecked(d, A::IDC_PLANE_WCS));
            EXPECT_EQ(Vrk_String(d.text(A::IDC_UCS_PLANE)), dialString(1024));
            auto* zoom = dynamic_cast<CButtonST*>(d.control(A::IDC_ZOOM));
            ASSERT_TRUE(zoom);
            EXPECT_TRUE(zoom->HasIcon());
            EXPECT_EQ(zoom->GetTooltipText(), dialString(868));
            snapshot(d, "advanced_profile");
            d.choose(A::IDC_SECTION, u"HE 400 A");
            d.click(A::IDC_ANGLE_270);
        },
        true);
    // The form edits groups 0 and 1 together, which is why their angles showed as mixed above.
    // Both take the new section and angle, with the list entry HE 400 A stored as HEA-400, while
    // group 2 keeps its own profile.
    for (int i : {0, 1}) {
        EXPECT_EQ(record.tabs[0].profGroups[i].profileName, u"HEA-400");
        EXPECT_EQ(record.tabs[0].profGroups[i].rotation, u"270");
    }
    EXPECT_EQ(record.tabs[0].profGroups[2].profileName, u"HEA-300");
    // The drawing object behind the group has to carry the same angle as the record.
    EXPECT_EQ(gDrawing.object(record.tabs[0].profGroups[1].profileId)->profile.rotation, u"270");
    EXPECT_TRUE(journalHas("UpdateModule tab=\"Profiles\" changes=[-13] profChanges=[]"));
    EXPECT_FALSE(journalHas("EraseObject"));
}

TEST_F(AdvancedProfileTest, OffsetListAndInsertionPointsFollowEachOther) {
    // List index, the insertion point it checks (0 none).
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 5},  {4, 0},  {5, 2}, {6, 8},
                                         {7, 4}, {8, 6}, {9, 1}, {10, 3}, {11, 7}, {12, 9}};
    runOnObjects([&](win::Dlg& d) {
        // For the pair {3, 5} only kInsertionPoints[4] may be checked, and for a pair with point
        // 0, such as index 1, none may be. The offset fields open at index 0 only, and the list
        // index is also the stored offsetType value.
        for (const auto& [index, point] : cases) {
            SCOPED_TRACE(index);
            d.chooseIndex(A::IDC_OFFSET_TYPE, index);
            for (int n = 1; n <= 9; ++n)
                EXPECT_EQ(isChecked(d, A::kInsertionPoints[n - 1]), n == point) << n;
            EXPECT_EQ(d.enabled(A::IDC_X_OFFSET), index == 0);
            EXPECT_EQ(d.enabled(A::IDC_Y_OFFSET), index == 0);
            EXPECT_EQ(int(owner.record.offsetType), index);
        }
        // The other direction: element 2 is point 3, which the table pairs with list index 10, so
        // the click has to move the list there.
        d.click(A::kInsertionPoints[2]);  // top right
        EXPECT_EQ(dynamic_cast<CComboBox*>(d.control(A::IDC_OFFSET_TYPE))->GetCurSel(), 10);
        EXPECT_EQ(owner.record.offsetType, kOffsetTopRight);
        // The mixed entry stores nothing.
        d.choose(A::IDC_OFFSET_TYPE, mixedValueText().str());
        EXPECT_EQ(owner.record.offsetType, kOffsetTopRight);
        EXPECT_FALSE(owner.record.offsetVaries);
        // Index 0 is the type that enables the offset fields, so it is chosen before anything is
        // typed into them. Text that is no number is stored as 0, and 12.5 is shown again with
        // three decimals.
        d.chooseIndex(A::IDC_OFFSET_TYPE, 0);
        d.retype(A::IDC_X_OFFSET, u"12.5");
        d.retype(A::IDC_Y_OFFSET, u"abc");
        d.key(A::IDC_Y_OFFSET, VK_RETURN);
        EXPECT_EQ(owner.record.xOffset, 12.5);
        EXPECT_EQ(owner.record.yOffset, 0.0);
        EXPECT_EQ(d.text(A::IDC_X_OFFSET), u"12.500");
    });
    // The form has to fetch the record from its owner before it stores anything.
    EXPECT_EQ(owner.calls.front(), int(kMACallBackGet));
    EXPECT_EQ(owner.ids.length(), 2);
}

TEST_F(AdvancedProfileTest, AnglesShowAsTheirButtonsOrAsAnotherAngle) {
    const struct {
        Vrk_String rotation;
        int button;
        bool editEnabled;
    } cases[] = {{u"45", A::IDC_ANGLE_OTHER, true},
                 {u"90\u00B0", A::IDC_ANGLE_90, false},
                 {u"0", A::IDC_ANGLE_0, false},
                 {mixedValueText(), A::IDC_ANGLE_MIXED, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        // The record needs its rotation before the form opens, since the form reads it then. The
        // case with the degree sign still has to select the 90 button, and 45 matches no fixed
        // button and so lands in the free field.
        owner.record.rotation = c.rotation;
        runOnObjects([&](win::Dlg& d) {
            EXPECT_TRUE(isChecked(d, c.button));
            EXPECT_EQ(d.enabled(A::IDC_ANGLE), c.editEnabled);
            if (c.button == A::IDC_ANGLE_OTHER)
                EXPECT_EQ(d.text(A::IDC_ANGLE), u"45");
        });
    }
    // A fixed angle, then another one typed.
    runOnObjects([&](win::Dlg& d) {
        d.click(A::IDC_ANGLE_180);
        EXPECT_EQ(owner.record.rotation, u"180");
        d.click(A::IDC_ANGLE_OTHER);
        EXPECT_TRUE(d.enabled(A::IDC_ANGLE));
        EXPECT_EQ(owner.record.rotation, u"180");  // only enables the field
        d.retype(A::IDC_ANGLE, u"33");
        d.key(A::IDC_ANGLE, VK_RETURN);
        EXPECT_EQ(owner.record.rotation, u"33");
    });
}

TEST_F(AdvancedProfileTest, AChosenSectionIsKeptAndADrawingSectionIsNeverTakenFromTheList) {
    runOnObjects([&](win::Dlg& d) {
        // The library has no table of this type: its list offers nothing.
        driver.answer("section", Vrk_String(u"IPE-200"));
        d.click(A::IDC_CHOOSE_SECTION);
        EXPECT_EQ(owner.record.profileName, u"IPE-200");
        // An angle click writes the record again. This checks that the chosen section survives
        // such a write, although the section list has no entry for it.
        d.click(A::IDC_ANGLE_90);
        EXPECT_EQ(owner.record.profileName, u"IPE-200");
    });
    // With a profile name that ends in .dwg, a choice in the section list must not replace the
    // name.
    owner.record.profileName = u"HEA-Bracket.dwg";
    runOnObjects([&](win::Dlg& d) {
        d.choose(A::IDC_SECTION, u"HE 300 A");
        EXPECT_EQ(owner.record.profileName, u"HEA-Bracket.dwg");
    });
}

TEST_F(AdvancedProfileTest, AMorphedProfileShowsItsBandWithoutGrowingOnEveryOpening) {
    int plain = 0;
    runOnObjects([&](win::Dlg& d) {
        // The height without the morph band, the base for the comparison with the morphed openings
        // below.
        plain = windowHeight(d);
        EXPECT_FALSE(d.visible(A::IDC_MORPH_OPTION));
        // The hidden option is written back for profiles that are not morphed as well.
        dynamic_cast<CComboBox*>(d.control(A::IDC_MORPH_OPTION))->SetCurSel(3);
        // The angle click makes the form write its controls back, and index 3 of the hidden list
        // goes into the record with them.
        d.click(A::IDC_ANGLE_90);
    });
    EXPECT_EQ(owner.record.morphOption, 3);
    owner.record.morphed = 1;
    owner.record.endProfileName = u"HEA-400";
    owner.record.morphText1 = u"start";
    // Two openings tell a single stretch from one that adds up: if it carried over, the second
    // window would be plain plus twice kMorphedStretch high.
    for (int opening = 0; opening < 2; ++opening)
        runOnObjects([&](win::Dlg& d) {
            EXPECT_EQ(windowHeight(d), plain + A::kMorphedStretch);
            for (int id : {A::IDC_END_SECTION, A::IDC_CHOOSE_END, A::IDC_MORPH1, A::IDC_MORPH_OPTION})
                EXPECT_TRUE(d.visible(id)) << id;
            EXPECT_EQ(d.text(A::IDC_END_SECTION), u"HE 400 A");
            EXPECT_EQ(d.text(A::IDC_MORPH1), u"start");
            if (opening == 0)
                snapshot(d, "advanced_profile_morphed");
        });
    runOnObjects([&](win::Dlg& d) {
        d.retype(A::IDC_MORPH2, u"end");
        d.choose(A::IDC_END_SECTION, u"HE 300 A");
    });
    EXPECT_EQ(owner.record.endProfileName, u"HEA-300");
    EXPECT_EQ(owner.record.morphText2, u"end");
}

TEST_F(AdvancedProfileTest, BasePlanesByPickCoordinateSystemOrNone) {
    gDrawing.addCoordSys(u"Column UCS");
    const AcDbObjectId second = gDrawing.addCoordSys(u"Beam UCS");
    const AcDbObjectId plane = gDrawing.addPlane(u"Web plane");
    // A record that already has a plane name and a plane id opens with the pick button chosen, so
    // picking is enabled and the list of coordinate systems is not.
    owner.record.basePlane = u"yp";
    owner.record.basePlaneId = AcDbObjectId::fromOldId(77);
    runOnObjects([&](win::Dlg& d) {
        EXPECT_TRUE(isChecked(d, A::IDC_PLANE_PICK));
        EXPECT_TRUE(d.enabled(A::IDC_PICK));
        EXPECT_FALSE(d.enabled(A::IDC_UCS_LIST));
        // An existing coordinate system from the list, on its x plane.
        d.click(A::IDC_PLANE_UCS);
        EXPECT_EQ(Vrk_String(d.text(A::IDC_PICK)), dialString(1368) + u"...");
        // Plane index 0 is stored as xp and list index 1 is the second system added, so the record
        // gets the plane's name together with the id of Beam UCS.
        d.chooseIndex(A::IDC_UCS_PLANE, 0);
        d.chooseIndex(A::IDC_UCS_LIST, 1);
        EXPECT_EQ(owner.record.basePlane, u"xp");
        EXPECT_EQ(owner.record.basePlaneId, second);
        // The coordinate system comes back as a pick: it stays chosen.
        EXPECT_TRUE(isChecked(d, A::IDC_PLANE_UCS));
        // A plane picked in the drawing; the owner is told around the pick.
        owner.calls.clear();
        driver.cancelPick("plane");
        d.click(A::IDC_PLANE_PICK);
        EXPECT_EQ(owner.record.basePlane, u"xp");  // cancelled: unchanged
        EXPECT_EQ(owner.record.basePlaneId, second);
        driver.answer("plane", Vrk_PlanePick{plane, u"Web plane"});
        d.click(A::IDC_PICK);
        EXPECT_EQ(owner.record.basePlane, u"Web plane");
        EXPECT_EQ(owner.record.basePlaneId, plane);
        // The cancelled pick and the answered one make the same three calls in the same order. The
        // log was cleared before the first of them, so nothing older is in it.
        EXPECT_EQ(owner.calls, (std::vector<int>{2, 3, 1, 2, 3, 1}));
        d.click(A::IDC_PLANE_WCS);
        // This choice has no value of its own in the record: it is an empty plane name together
        // with an invalid id.
        EXPECT_TRUE(owner.record.basePlane.isEmpty());
        EXPECT_FALSE(owner.record.basePlaneId.isValid());
    });
}

TEST_F(AdvancedProfileTest, TheRecordFormsOwnCoordinateSystemAndSingleObjectGoAfterwards) {
    profileTab();
    // With tempObjects set, the first macro object and the coordinate system made by the form both
    // have to be erased by the time the form returns.
    record.tempObjects = true;
    runOnRecord([&](win::Dlg& d) {
        ASSERT_TRUE(d.enabled(A::IDC_PLANE_OWN_UCS));
        d.click(A::IDC_PLANE_OWN_UCS);
        d.click(A::IDC_PLANE_OWN_UCS);  // made once
    });
    EXPECT_EQ(journalCount("createCoordSys"), 1);
    // Read after the form has closed. The record still holds zp and a valid id although the object
    // is erased by then, so a valid basePlaneId does not prove that the object exists.
    const MacroProfData& beam = record.tabs[0].profGroups[0];
    EXPECT_EQ(beam.basePlane, u"zp");
    ASSERT_TRUE(beam.basePlaneId.isValid());
    EXPECT_TRUE(journalHas("EraseObject id=" + std::to_string(record.macroObjects[0].asOldId())));
    EXPECT_TRUE(journalHas("EraseObject id=" + std::to_string(beam.basePlaneId.asOldId())));
    EXPECT_FALSE(gDrawing.exists(beam.basePlaneId));
}

TEST_F(AdvancedProfileTest, TheObjectFormsExtraOptionIsTrueOnlyAfterOk) {
    // Nothing to edit: no dialog.
    bool option = true;
    // An empty id list and a null one are both turned away before a dialog opens, and the option
    // keeps the value it came with.
    AcArray<AcDbObjectId> none;
    StartDlgMacroProfAdv(&none, option, &serve);
    StartDlgMacroProfAdv(nullptr, option, &serve);
    EXPECT_TRUE(driver.dialogsRun().empty());
    EXPECT_TRUE(option);

    // Passing true only asks for the box to be shown; it starts unchecked all the same. Ticked and
    // confirmed with OK, it comes back as true.
    EXPECT_TRUE(runOnObjects(
        [&](win::Dlg& d) {
            EXPECT_TRUE(d.visible(A::IDC_EXTRA_OPTION));
            EXPECT_FALSE(d.visible(A::IDC_GROUP));
            EXPECT_FALSE(isChecked(d, A::IDC_EXTRA_OPTION));
            d.tick(A::IDC_EXTRA_OPTION, 1);
            d.click(A::IDC_ANGLE_90);
            EXPECT_TRUE(isChecked(d, A::IDC_EXTRA_OPTION));  // applies leave it alone
        },
        true));
    // The same tick followed by closing the form gives false, so the result needs both the tick
    // and OK.
    EXPECT_FALSE(runOnObjects(
        [&](win::Dlg& d) {
            d.tick(A::IDC_EXTRA_OPTION, 1);
            d.close();
        },
        true));
    // Without being asked for, it stays hidden and false.
    EXPECT_FALSE(runOnObjects([&](win::Dlg& d) { EXPECT_FALSE(d.visible(A::IDC_EXTRA_OPTION)); }));
}

TEST_F(AdvancedProfileTest, SectionPointZoomAndSegment) {
    owner.record.rotation = u"90";
    runOnObjects([&](win::Dlg& d) {
        // The answer has to be waiting before the click, because the pick asks for it while the
        // click is being handled.
        driver.answer("sectionPoint", AcGeVector2d(10, -5));
        d.click(A::IDC_SECTION_POINT);
        EXPECT_TRUE(owner.record.sectionPointSet);
        EXPECT_EQ(owner.record.sectionPoint.x, 10.0);
        d.click(A::IDC_ZOOM);
        // The segment number can be typed only while the box for one segment is ticked.
        EXPECT_FALSE(d.enabled(A::IDC_SEGMENT));
        d.tick(A::IDC_ONE_SEGMENT, 1);
        EXPECT_TRUE(d.enabled(A::IDC_SEGMENT));
        d.retype(A::IDC_SEGMENT, u"3");
        // State 2 is the third state of a check box, BST_INDETERMINATE, and option stores that
        // number as it is.
        d.tick(A::IDC_OPTION, 2);
        d.key(A::IDC_SEGMENT, VK_RETURN);
        EXPECT_TRUE(owner.record.onOneSegment);
        EXPECT_EQ(owner.record.segmentNr, 3);
        EXPECT_EQ(owner.record.option, 2);
    });
    // The record holds the rotation in degrees and the pick gets it in radians: 90 becomes pi / 2,
    // or 1.570796.
    EXPECT_TRUE(journalHas("UserChooseSectionPoint profile=\"HEA-200\" angle=1.570796 point=10,-5"));
    EXPECT_TRUE(journalHas("ZoomCommand"));
}

TEST(HvMACallBackDataTest, EveryCopyOwnsItsMacroCopyAndTheFirstCopyStays) {
    MacroData first, second;
    first.title = u"first";
    second.title = u"second";
    HvMACallBackData data;
    EXPECT_EQ(data.macroCopy(), nullptr);
    data.groupName = u"Beam";
    data.initDataClass(first);
    // This second call must not replace the copy made by the first one.
    data.initDataClass(second);
    ASSERT_TRUE(data.macroCopy());
    EXPECT_EQ(data.macroCopy()->title, u"first");
    HvMACallBackData copy(data);
    HvMACallBackData assigned;
    assigned = data;
    // Copy construction and assignment both have to duplicate the macro, with another address and
    // the same title. Copying just the pointer would leave two objects owning one macro.
    for (const HvMACallBackData* d : {&copy, &assigned}) {
        ASSERT_TRUE(d->macroCopy());
        EXPECT_NE(d->macroCopy(), data.macroCopy());
        EXPECT_EQ(d->macroCopy()->title, u"first");
        EXPECT_EQ(d->groupName, u"Beam");
    }
    // Without a macro copy the record form's callback serves nothing, nor the page's without a
    // page behind its window.
    MacroProfData profile;
    EXPECT_FALSE(vrk::ui::macroProfileCallback(kMACallBackGet, HvMACallBackData(), profile));
    HvMACallBackData gone;
    gone.window = 12345;
    EXPECT_FALSE(CMacroTabPage::profileCallback(kMACallBackSet, gone, profile));
}

}  // namespace
}  // namespace vrk::ui::testing
