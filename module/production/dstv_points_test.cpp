/*
 * Tests the two marking point dialogs against a temporary library folder: the list of groups and
 * the editor for the points of one group. A test queues answers for the dialogs and message boxes
 * that a click will open, clicks, and then checks the controls, the files or the points handed
 * back. The queueing has to come first, because a nested dialog runs to its end inside the click.
 * The group tests go through the launcher and real files, while the editor tests open the dialog
 * directly on an array in memory.
 */
#include <filesystem>

#include "core/dialogs/check_combo_box.h"
#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_fixture.h"
#include "module/library/library_fixture.h"
#include "module/production/dlg_edit_dstv_points.h"
#include "module/production/dlg_select_dstv_points_file.h"
#include "module/production/production_launchers.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/cad/command_line.h"

namespace vrk::ui::testing {
namespace {

using G = CDlgSelectDstvPointsFile;
using P = CDlgEditDstvPoints;
using Points = Vrk_Array<Vrk_DstvPointInfo>;

// Only the name is set, so the rest keeps its standard values. Tests compare against such a point
// to show that the dialog added or changed nothing else.
Vrk_DstvPointInfo point(const char16_t* name) {
    Vrk_DstvPointInfo p;
    p.setName(name);
    return p;
}

class DstvPointsTest : public DialogTest {
protected:
    // The next prompt: the person types `name` and presses OK.
    void answerPrompt(std::u16string name) {
        // The name is captured by value, since the handler runs later, when this function has
        // already returned.
        driver.onDialog(Vrk_DlgPromptString::IDD, [name](win::Dlg& d) {
            d.type(name);
            d.click(IDOK);
        });
    }
    int dialogsShown(UINT id) const {
        int n = 0;
        // The comparison counts as 1 or 0, so the sum is the number of times a dialog with this id
        // was run.
        for (const auto& [shown, caption] : driver.dialogsRun())
            n += shown == id;
        return n;
    }
    std::filesystem::path groupFile(const char* name) const {
        return folders.lib("DSTV Points") / (std::string(name) + ".dat");
    }

    // The folders stand before `files`, so they are set up first and outlive it.
    LibraryFolders folders;
    DlgDstvPoints files;
};

// ---- The groups

class DstvGroupsTest : public DstvPointsTest {
protected:
    void run(std::function<void(win::Dlg&)> script) {
        driver.onDialog(G::IDD, [script = std::move(script)](win::Dlg& d) {
            script(d);
            // A script may have closed the dialog itself; OK is clicked only when it is still
            // open.
            if (stillOpen(d))
                d.click(IDOK);
        });
        StartDSTVPointsDlg();
    }
    // The cast holds because the dialog attaches its own check list to this control, so ticks and
    // selection can be asked for separately.
    static CCheckComboBox& groups(win::Dlg& d) { return *static_cast<CCheckComboBox*>(d.control(G::IDC_GROUPS)); }
    static std::vector<std::u16string> ticked(win::Dlg& d) {
        std::vector<std::u16string> out;
        for (const Vrk_String& text : groups(d).GetCheckedTexts())
            out.push_back(text.str());
        return out;
    }
    void writeGroups(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names)
            ASSERT_TRUE(files.writeToFile(name, Points{point(u"Weld")}));
    }
};

TEST_F(DstvGroupsTest, NewGroupsAreEmptyFilesAndTakenOrImpossibleNamesAreRefused) {
    run([&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), dialString(863).str());
        EXPECT_EQ(d.text(IDOK), dialString(285).str());
        EXPECT_FALSE(d.visible(IDCANCEL));
        EXPECT_TRUE(comboEntries(d, G::IDC_GROUPS).empty());

        answerPrompt(u"Welds");
        d.click(G::IDC_NEW);
        EXPECT_EQ(comboEntries(d, G::IDC_GROUPS), std::vector<std::u16string>{u"Welds"});
        EXPECT_EQ(groups(d).GetCurSel(), 0);

        // `WELDS` differs from the existing group in case only and counts as taken. `a/b` is a new
        // name but cannot be a file name. Each refusal shows one message box, which needs its
        // answer queued before the click.
        answerPrompt(u"WELDS");
        driver.onMessageBox(IDOK);
        d.click(G::IDC_NEW);
        answerPrompt(u"a/b");
        driver.onMessageBox(IDOK);
        d.click(G::IDC_NEW);
        answerPrompt(u"Marks");
        d.click(G::IDC_NEW);
        // The entries come in name order, not in the order of creation: `Marks` was made last and
        // stands first.
        EXPECT_EQ(comboEntries(d, G::IDC_GROUPS), (std::vector<std::u16string>{u"Marks", u"Welds"}));
        snapshot(d, "dstv-groups");
    });
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].caption, dialString(856).str());
    EXPECT_EQ(boxes()[0].text, (dialString(857) + u".\n" + dialString(858) + u".").str());
    EXPECT_EQ(boxes()[0].icon(), UINT(MB_ICONWARNING));
    EXPECT_EQ(boxes()[1].text.substr(0, string(9100).length()), string(9100).str());  // the file name warning
    EXPECT_EQ(LibraryFolders::readText(groupFile("Welds")), "");
    // The array starts with a stale point, so an empty result proves that reading cleared it and
    // did not merely leave it alone.
    Points read{point(u"stale")};
    ASSERT_TRUE(files.readFromFile(u"Marks", read));
    EXPECT_TRUE(read.isEmpty());
    // Two files, one for each accepted name: the two refused names left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.lib("DSTV Points")), {}), 2);
}

TEST_F(DstvGroupsTest, OnlyTheStandardGroupIsTickedAndDeletingItKeepsItsName) {
    writeGroups({u"A", u"B", u"C"});
    // The setting is given as `a` while the group is called `A`, and the tick must still find it.
    ASSERT_TRUE(files.setStandardDstvPointsFile(u"a"));  // found ignoring case
    run([&](win::Dlg& d) {
        EXPECT_EQ(ticked(d), std::vector<std::u16string>{u"A"});
        EXPECT_EQ(groups(d).GetCurSel(), 0);
        d.choose(G::IDC_GROUPS, u"B");
        EXPECT_EQ(ticked(d), std::vector<std::u16string>{u"A"});  // choosing is no tick
        d.click(G::IDC_MAKE_STANDARD);
        EXPECT_EQ(ticked(d), std::vector<std::u16string>{u"B"});
        EXPECT_EQ(groups(d).GetCurSel(), 1);

        d.chooseIndex(G::IDC_GROUPS, 2);
        // `C` becomes the standard just before it is deleted. The setting keeps `C.dat`, but no
        // listed group matches it any more, so no entry is ticked afterwards.
        d.click(G::IDC_MAKE_STANDARD);
        d.click(G::IDC_DELETE);  // the last one: the new last is chosen
        EXPECT_EQ(comboEntries(d, G::IDC_GROUPS), (std::vector<std::u16string>{u"A", u"B"}));
        // Position 2 is gone, so the selection moves to 1, the new last group.
        EXPECT_EQ(groups(d).GetCurSel(), 1);
        EXPECT_TRUE(ticked(d).empty());
    });
    EXPECT_EQ(files.getStandardDstvPointsFile(), u"C.dat");
    EXPECT_FALSE(std::filesystem::exists(groupFile("C")));
    EXPECT_TRUE(std::filesystem::exists(groupFile("B")));
}

TEST_F(DstvGroupsTest, WithoutGroupsDeleteEditAndStandardDoNothing) {
    writeGroups({u"Only"});
    ASSERT_TRUE(files.setStandardDstvPointsFile(u"Only"));
    run([&](win::Dlg& d) {
        // This removes the only group, so the three clicks that follow meet an empty list. None of
        // them may open a dialog, show a message or change the standard.
        d.click(G::IDC_DELETE);
        EXPECT_TRUE(comboEntries(d, G::IDC_GROUPS).empty());
        d.click(G::IDC_DELETE);
        d.click(G::IDC_EDIT);
        d.click(G::IDC_MAKE_STANDARD);
    });
    EXPECT_EQ(dialogsShown(P::IDD), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(files.getStandardDstvPointsFile(), u"Only.dat");
    // The one entry left in the folder is no group, as the list was empty. The clicks on the empty
    // list must not have added a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.lib("DSTV Points")), {}), 1);
}

TEST_F(DstvGroupsTest, EditWritesTheGroupOnOkOnlyAndNeverReplacesAnUnreadableFile) {
    writeGroups({u"Welds"});
    LibraryFolders::writeText(groupFile("Broken"), "not a group\n");
    run([&](win::Dlg& d) {
        d.choose(G::IDC_GROUPS, u"Welds");
        // The first edit is cancelled. The second one opens on `Weld` again, which shows that
        // `Seam` never reached the file, and then stores it with OK.
        driver.onDialog(P::IDD, [](win::Dlg& p) {
            p.retype(P::IDC_NAME, u"Seam");
            p.click(IDCANCEL);
        });
        d.click(G::IDC_EDIT);
        driver.onDialog(P::IDD, [](win::Dlg& p) {
            EXPECT_EQ(p.text(P::IDC_NAME), u"Weld");
            p.retype(P::IDC_NAME, u"Seam");
            p.click(IDOK);
        });
        d.click(G::IDC_EDIT);

        d.choose(G::IDC_GROUPS, u"Broken");
        // The broken file brings up a warning and not the editor, so the count of editor runs
        // stays at 2 and the file keeps its text.
        driver.onMessageBox(IDOK);
        d.click(G::IDC_EDIT);
    });
    Points read;
    ASSERT_TRUE(files.readFromFile(u"Welds", read));
    EXPECT_EQ(read, Points{point(u"Seam")});
    EXPECT_EQ(dialogsShown(P::IDD), 2);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, dialString(863).str());
    EXPECT_NE(boxes()[0].text.find(u"Broken.dat"), std::u16string::npos);
    EXPECT_EQ(LibraryFolders::readText(groupFile("Broken")), "not a group\n");
}

// ---- The points of one group

class DstvPointEditorTest : public DstvPointsTest {
protected:
    // The dialog works on a copy of the points, and the caller's array is replaced only after OK.
    // A script that clicks Cancel makes this return false and leaves `points` as it was.
    bool run(Points& points, std::function<void(win::Dlg&)> script) {
        scriptThenOk(P::IDD, std::move(script));
        CDlgEditDstvPoints dialog;
        dialog.points = points;
        const bool ok = dialog.DoModal() == IDOK;
        if (ok)
            points = dialog.points;
        return ok;
    }
    // The middle point differs from the standard values in every group of settings, while its
    // neighbours do not. Moving between them shows whether the controls really follow the current
    // point.
    static Points threePoints() {
        Points points{point(u"A"), point(u"B"), point(u"C")};
        points[1].setSelectGeomExtent(false, kDstvSideRight, kDstvSideBottom);
        points[1].setSelectIntersGeom(true, false, kDstvSideTop);
        points[1].setPlateSelection(3, 4, 12.5);
        points[1].setDrillFullHole(true, true, 0.25);
        return points;
    }
    // The position is asked of the dialog and not of the list, as it is -1 when no point is
    // current.
    static int current(win::Dlg& d) { return dynamic_cast<CDlgEditDstvPoints*>(d.dialog())->current(); }
    static int selection(win::Dlg& d, int id) { return static_cast<CComboBox*>(d.control(id))->GetCurSel(); }
    static bool isTicked(win::Dlg& d, int id) { return d.dialog()->IsDlgButtonChecked(id) == BST_CHECKED; }
};

TEST_F(DstvPointEditorTest, OpensOnTheFirstPointAndStoresEachPointBeforeShowingAnother) {
    Points points = threePoints();
    ASSERT_TRUE(run(points, [&](win::Dlg& d) {
        EXPECT_EQ(d.caption(), dialString(844).str());
        EXPECT_EQ(comboEntries(d, P::IDC_POINTS), (std::vector<std::u16string>{u"A", u"B", u"C"}));
        EXPECT_EQ(comboEntries(d, P::IDC_SIDE2),
                  (std::vector<std::u16string>{u"Left", u"Right", u"Top", u"Bottom"}));
        // The first entry stands before the plates, so a position in this list equals the plate
        // number: position 1 is plate 1.
        EXPECT_EQ(comboEntries(d, P::IDC_MARK_PLATE), (std::vector<std::u16string>{dialString(854).str(), u"Plate 1",
                                                                                     u"Plate 2", u"Plate 3 (web)",
                                                                                     u"Plate 4"}));
        EXPECT_EQ(current(d), 0);
        // 50 and 16 are the standard distance and radius, shown with three decimals.
        EXPECT_EQ(d.text(P::IDC_MIN_DISTANCE), u"50.000");
        EXPECT_EQ(d.text(P::IDC_RADIUS), u"16.000");
        EXPECT_EQ(selection(d, P::IDC_SIDE2), 2);

        // The expected values are those set in `threePoints`: top is position 2, the view plate is
        // 3, the distance 12.5 and the radius 0.25.
        d.choose(P::IDC_POINTS, u"B");
        EXPECT_EQ(d.text(P::IDC_NAME), u"B");
        EXPECT_TRUE(isTicked(d, P::IDC_BY_INTERSECTION));
        EXPECT_FALSE(isTicked(d, P::IDC_BY_EXTENT));
        EXPECT_EQ(selection(d, P::IDC_START_DIR), 2);
        EXPECT_EQ(selection(d, P::IDC_VIEW_PLATE), 3);
        EXPECT_EQ(d.text(P::IDC_MIN_DISTANCE), u"12.500");
        EXPECT_EQ(d.text(P::IDC_RADIUS), u"0.250");
        EXPECT_EQ(d.text(P::IDC_RADIUS_LABEL), dialString(859).str());
        snapshot(d, "dstv-points");

        d.retype(P::IDC_NAME, u"B2");
        // Text without a number is stored as 0, and `8.5mm` as 8.5, because the number at the
        // start counts and the rest is dropped.
        d.retype(P::IDC_MIN_DISTANCE, u"no number");
        d.retype(P::IDC_RADIUS, u"8.5mm");
        d.chooseIndex(P::IDC_MARK_PLATE, 1);
        d.click(P::IDC_BY_EXTENT);
        // Choosing `A` must first store what was typed for `B`. The later change to `A` has no
        // such switch after it and is stored by OK.
        d.choose(P::IDC_POINTS, u"A");
        d.retype(P::IDC_NAME, u"A2");
    }));
    EXPECT_EQ(points[0].name(), u"A2");
    EXPECT_EQ(points[1].name(), u"B2");
    EXPECT_EQ(points[1].minPlateSideDist(), 0.0);
    EXPECT_EQ(points[1].drillRadius(), 8.5);
    EXPECT_EQ(points[1].markPlateSelection(), 1);
    EXPECT_TRUE(points[1].selectGeomExtent());
    EXPECT_FALSE(points[1].selectIntersGeom());
    // The side was set while the point was found by intersection. It was kept through that and is
    // still there when the extent is chosen.
    EXPECT_EQ(points[1].sideSelection1(), kDstvSideRight);

    // Cancel hands nothing back.
    const Points before = points;
    EXPECT_FALSE(run(points, [&](win::Dlg& d) {
        d.retype(P::IDC_NAME, u"gone");
        d.click(IDCANCEL);
    }));
    EXPECT_EQ(points, before);
}

TEST_F(DstvPointEditorTest, TheTwoSidesAreKeptInDifferentPairs) {
    const struct {
        int side1, side2;   // as stored
        int changed, to;    // the list the person changes and the position chosen
        int other;          // what the other list shows then
    } cases[] = {
        {0, 1, P::IDC_SIDE1, 1, 2}, {0, 1, P::IDC_SIDE1, 3, 1}, {3, 2, P::IDC_SIDE1, 2, 0},
        {0, 2, P::IDC_SIDE2, 1, 2}, {0, 2, P::IDC_SIDE2, 0, 2}, {3, 0, P::IDC_SIDE2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.side1 << " " << c.side2 << " " << c.changed << " " << c.to);
        Points points{point(u"A")};
        points[0].setSelectGeomExtent(true, HvDstvPointSideSelection(c.side1), HvDstvPointSideSelection(c.side2));
        ASSERT_TRUE(run(points, [&](win::Dlg& d) {
            d.chooseIndex(c.changed, c.to);
            EXPECT_EQ(selection(d, c.changed == P::IDC_SIDE1 ? P::IDC_SIDE2 : P::IDC_SIDE1), c.other);
        }));
    }
}

TEST_F(DstvPointEditorTest, ANewPointComesBeforeTheCurrentOneWithTheStandardValues) {
    Points points = threePoints();
    ASSERT_TRUE(run(points, [&](win::Dlg& d) {
        // With position 2 current, the new point takes position 2 and the old one moves to 3. The
        // typed `C2` must be stored before that shift, or it would be lost or land on the wrong
        // point.
        d.chooseIndex(P::IDC_POINTS, 2);
        d.retype(P::IDC_NAME, u"C2");  // stored before the new point comes
        answerPrompt(u"New");
        d.click(P::IDC_NEW_POINT);
        EXPECT_EQ(comboEntries(d, P::IDC_POINTS), (std::vector<std::u16string>{u"A", u"B", u"New", u"C2"}));
        EXPECT_EQ(current(d), 2);
        EXPECT_EQ(d.text(P::IDC_POINTS), u"New");
        EXPECT_EQ(d.text(P::IDC_MIN_DISTANCE), u"50.000");
        // A prompt cancelled adds nothing.
        driver.onDialog(Vrk_DlgPromptString::IDD, [](win::Dlg& p) { p.click(IDCANCEL); });
        d.click(P::IDC_NEW_POINT);
        EXPECT_EQ(comboEntries(d, P::IDC_POINTS).size(), 4u);
    }));
    ASSERT_EQ(points.length(), 4);
    // Equality with a fresh point shows that nothing was copied from the point that was current
    // before.
    EXPECT_EQ(points[2], point(u"New"));
    EXPECT_EQ(points[3].name(), u"C2");

    // An empty group: "+" makes point 0.
    Points empty;
    ASSERT_TRUE(run(empty, [&](win::Dlg& d) {
        // An empty group has no current point, and adding must turn that -1 into position 0.
        EXPECT_EQ(current(d), -1);
        answerPrompt(u"First");
        d.click(P::IDC_NEW_POINT);
        EXPECT_EQ(current(d), 0);
    }));
    EXPECT_EQ(empty, Points{point(u"First")});
}

TEST_F(DstvPointEditorTest, DeletingTheLastPointLeavesNoneCurrent) {
    Points points = threePoints();
    ASSERT_TRUE(run(points, [&](win::Dlg& d) {
        d.click(P::IDC_DELETE_POINT);  // the first: the next one is shown in its place
        EXPECT_EQ(current(d), 0);
        EXPECT_EQ(d.text(P::IDC_NAME), u"B");
        // After the first deletion `B` and `C` are left, so position 1 is `C`, the last point.
        // Nothing follows it, so no point is current after it is removed.
        d.chooseIndex(P::IDC_POINTS, 1);
        d.click(P::IDC_DELETE_POINT);
        EXPECT_EQ(current(d), -1);
        EXPECT_EQ(d.text(P::IDC_NAME), u"C");  // the removed point's values stay shown
        EXPECT_EQ(selection(d, P::IDC_POINTS), -1);
        // Clearing first leaves just the output of the next click. Deleting without a current
        // point removes nothing and reports the bad index on the command line.
        vrk::cad::clearCommandLine();
        d.click(P::IDC_DELETE_POINT);
        EXPECT_EQ(comboEntries(d, P::IDC_POINTS), std::vector<std::u16string>{u"B"});
        EXPECT_EQ(vrk::cad::commandLineUtf8(), "*Error* Invalid index passed to remove.\n");
        d.retype(P::IDC_NAME, u"stored nowhere");
    }));
    ASSERT_EQ(points.length(), 1);
    // The name typed at the end had no current point to go to. `B` was shown and stored along the
    // way and still equals its original, so passing through the controls changed none of its
    // values.
    EXPECT_EQ(points[0], threePoints()[1]);
}

// The sides belong to finding by extent, the direction and middle to finding by intersection. The
// radius needs the full hole, and the thickness box needs both the full hole and intersection. The
// last column states that combined result by hand: the last row is the one with all conditions met
// and the thickness box ticked.
TEST_F(DstvPointEditorTest, TheDependentControlsFollowTheChoices) {
    const struct {
        bool byExtent, fullHole, byThickness;
        bool thicknessEnabled;
    } cases[] = {
        {true, false, false, false}, {true, true, true, false}, {false, true, false, true},
        {false, false, true, false}, {false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.byExtent << c.fullHole << c.byThickness);
        Points points{point(u"A")};
        points[0].setSelectGeomExtent(c.byExtent, kDstvSideLeft, kDstvSideTop);
        // Set to the opposite of the extent flag, so exactly one way of finding the point is on,
        // as with the two buttons.
        points[0].setSelectIntersGeom(!c.byExtent, true, kDstvSideLeft);
        points[0].setDrillFullHole(c.fullHole, c.byThickness, 16);
        ASSERT_TRUE(run(points, [&](win::Dlg& d) {
            // The expected states are given as arguments and not read from `c`, because the same
            // checks are repeated after each click with one flag turned over.
            auto check = [&](bool byExtent, bool fullHole, bool byThickness) {
                EXPECT_EQ(d.enabled(P::IDC_SIDE1), byExtent);
                EXPECT_EQ(d.enabled(P::IDC_SIDE2), byExtent);
                EXPECT_EQ(d.enabled(P::IDC_START_DIR), !byExtent);
                EXPECT_EQ(d.enabled(P::IDC_MIDDLE), !byExtent);
                EXPECT_EQ(d.enabled(P::IDC_BY_THICKNESS), fullHole && !byExtent);
                EXPECT_EQ(d.enabled(P::IDC_RADIUS), fullHole);
                EXPECT_EQ(d.enabled(P::IDC_RADIUS_LABEL), fullHole);
                // The label depends on the thickness flag alone, even while the box is disabled:
                // with no full hole and the flag set, it still shows text 859.
                EXPECT_EQ(d.text(P::IDC_RADIUS_LABEL), dialString(byThickness ? 859 : 860).str());
            };
            check(c.byExtent, c.fullHole, c.byThickness);
            EXPECT_EQ(d.enabled(P::IDC_BY_THICKNESS), c.thicknessEnabled);
            // The other way of finding the point, then the full hole switched.
            d.click(c.byExtent ? P::IDC_BY_INTERSECTION : P::IDC_BY_EXTENT);
            check(!c.byExtent, c.fullHole, c.byThickness);
            d.tick(P::IDC_FULL_HOLE, c.fullHole ? 0 : 1);
            check(!c.byExtent, !c.fullHole, c.byThickness);
            // The box can be ticked only while it is enabled. For the row without extent but with
            // the full hole, the clicks above have disabled it, so this part is skipped.
            if (d.enabled(P::IDC_BY_THICKNESS)) {
                d.tick(P::IDC_BY_THICKNESS, c.byThickness ? 0 : 1);
                EXPECT_EQ(d.text(P::IDC_RADIUS_LABEL), dialString(c.byThickness ? 860 : 859).str());
            }
        }));
    }
}

}  // namespace
}  // namespace vrk::ui::testing
