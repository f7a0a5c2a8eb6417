// The designer's editing commands on a layout in design mode: what the buttons under the picture
// do to the selected controls, their windows and their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "module/frame/frame_fixture.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/win/dialog.h"

namespace {

constexpr int kPictureW = 400, kPictureH = 300;

class LayoutDialog : public CDialog {
public:
    // The layout member is already constructed when the window is created here, and it is
    // destroyed before the CDialog base.
    LayoutDialog() {
        vrk::win::DialogTemplate t;
        t.caption = u"designer";
        // Pixels become dialog units, rounded up so that the picture fits: at 4 units to 6 pixels
        // across and 8 units to 13 pixels down, 400 gives 802 / 3 = 267 and 300 gives 2412 / 13 =
        // 185.
        t.cx = (kPictureW * 2 + 2) / 3;
        t.cy = (kPictureH * 8 + 12) / 13;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        CreateIndirect(t);
    }
    Vrk_DlgDesignerData layout;
};

// The designer's tracker as far as the layout sees it: its lists, mirrored in the flags.
struct Tracker : Vrk_SelectionTracker {
    std::vector<CControlRect*> all, selection;
    void addControl(CControlRect* c) override { all.push_back(c); }
    // Erasing from both lists matters: a pointer left in the selection would be dereferenced by
    // the next clearSelection.
    void removeControl(CControlRect* c) override {
        std::erase(all, c);
        std::erase(selection, c);
    }
    // The flags are reset while the list still names the controls; emptying it first would leave
    // them marked as selected.
    void clearSelection() override {
        for (CControlRect* c : selection)
            c->selected = false;
        selection.clear();
    }
    // Adds to the selection without clearing it or looking for duplicates, so a caller that wants
    // to replace the selection calls clearSelection first.
    void select(CControlRect* c) override {
        c->selected = true;
        selection.push_back(c);
    }
    void onPaint(CDC*) override {}
    void onLButtonDown(UINT, CPoint) override {}
    bool onSetCursor(CWnd*, UINT, UINT) override { return false; }
};

// A rectangle in whole pixels of the picture.
struct Px {
    double left, top, right, bottom;
    // Compares exactly, which is why rectOf rounds its values before they get here.
    bool operator==(const Px&) const = default;
};
// Lets googletest print the four edges when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "{" << p.left << ", " << p.top << ", " << p.right << ", " << p.bottom << "}";
}

// Gives each test a fresh dialog with an initialized, empty layout and its own tracker, and
// converts between pixels and the layout's fractions.
class DesignerOpsTest : public vrk::ui::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        scope_.emplace();
        dialog_ = std::make_unique<LayoutDialog>();
        // The first two numbers bound the control identifiers: the first control gets 33000, the
        // next 33001.
        EXPECT_TRUE(layout().initialize(dialog_->GetSafeHwnd(), 33000, 33099, 0, 0, 0, 0, 0, true));
        layout().pictureWidth = kPictureW;
        layout().pictureHeight = kPictureH;
        auto owned = std::make_unique<Tracker>();
        // The plain pointer is taken before ownership moves into the layout, because the tests
        // need the concrete type with its public lists.
        tracker_ = owned.get();
        layout().tracker = std::move(owned);
    }
    void TearDown() override {
        // The dialog goes before the resource scope it was created under, the reverse of SetUp.
        dialog_.reset();
        scope_.reset();
        FrameTest::TearDown();
    }

    Vrk_DlgDesignerData& layout() { return dialog_->layout; }
    Tracker& tracker() { return *tracker_; }
    CWnd* window(int id) const { return dialog_->GetDlgItem(id); }

    // Records placed in pixels, then drawn.
    std::vector<int> place(const std::vector<Px>& rects) {
        std::vector<int> ids;
        for (const Px& p : rects) {
            Vrk_DesignerControl c;
            c.type = ctCellEdit;
            // Numbered by position before the identifier is added, so the contents run v0, v1, v2
            // and a copy can be traced to its source.
            c.contents = Vrk_String(u"v") + Vrk_String(int(ids.size()));
            // A left edge of 10 in a picture 400 wide is stored as 0.025.
            c.topLeftX = p.left / kPictureW;
            c.topLeftY = p.top / kPictureH;
            c.bottomRightX = p.right / kPictureW;
            c.bottomRightY = p.bottom / kPictureH;
            ids.push_back(layout().append(c));
        }
        layout().redrawAllControls();
        return ids;
    }
    // Reads the record, not the window. A missing record fails the test and yields zeros, so the
    // remaining checks can still run.
    Px rectOf(int id) {
        const Vrk_DesignerControl* c = layout().getControlFromRes(id);
        EXPECT_TRUE(c);
        if (!c)
            return {};
        // Going through fractions can leave tiny floating-point errors; rounding to thousandths
        // removes them yet keeps half pixels such as 35.5.
        auto round = [](double v) { return std::round(v * 1000) / 1000; };
        return {round(layout().getTopLeftX(*c)), round(layout().getTopLeftY(*c)),
                round(layout().getBottomRightX(*c)), round(layout().getBottomRightY(*c))};
    }
    // Reads the window itself, in whole pixels of its parent. The window has to exist, as the
    // pointer is not checked.
    Px windowRect(int id) {
        const CRect r = window(id)->GetWindowRectInParent();
        return {double(r.left), double(r.top), double(r.right), double(r.bottom)};
    }

    std::unique_ptr<LayoutDialog> dialog_;

private:
    // Borrowed from the layout: once a test resets layout().tracker, tracker() must not be used
    // again.
    Tracker* tracker_ = nullptr;
    std::optional<vrk::ui::ModuleResourceScope> scope_;
};

TEST_F(DesignerOpsTest, AddPlacesANewControlAtAFifthOfThePicture) {
    const int before = int(tracker().all.size());
    EXPECT_TRUE(layout().addNewControl(ctCellEdit));
    EXPECT_TRUE(layout().addNewControl(ctCellCheck));
    ASSERT_EQ(layout().getNrControls(), 2);
    const Vrk_DesignerControl& c = *layout().getControl(0);
    EXPECT_EQ(c.type, ctCellEdit);
    EXPECT_EQ(c.contents, dialString(171));
    EXPECT_EQ(c.resId, 33000);
    EXPECT_EQ(layout().getControl(1)->resId, 33001);
    // A fifth of 400 by 300 is (80, 60); the new control is 30 wide and 18 high. The second one
    // starts from the same rule, whatever is already there.
    EXPECT_EQ(rectOf(33000), (Px{80, 60, 110, 78}));
    ASSERT_TRUE(window(33000));
    EXPECT_EQ(windowRect(33000), (Px{80, 60, 110, 78}));
    EXPECT_EQ(int(tracker().all.size()), before + 2);
}

TEST_F(DesignerOpsTest, DeleteRemovesTheSelectedWindowsAndRecordsOnly) {
    const auto ids = place({{10, 10, 60, 28}, {10, 40, 60, 58}, {10, 70, 60, 88}});
    layout().selectCtrls({ids[0], ids[2]});
    EXPECT_EQ(layout().getCurSelection(), (std::vector<int>{ids[0], ids[2]}));
    EXPECT_TRUE(layout().removeCurControls());
    // Asserted, not merely expected, because the next line dereferences the first record.
    ASSERT_EQ(layout().getNrControls(), 1);
    EXPECT_EQ(layout().getControl(0)->resId, ids[1]);
    EXPECT_FALSE(window(ids[0]));
    EXPECT_FALSE(window(ids[2]));
    EXPECT_TRUE(window(ids[1]));
    EXPECT_EQ(tracker().all.size(), 1u);
    EXPECT_TRUE(layout().getCurSelection().empty());

    // Nothing selected: nothing goes.
    EXPECT_TRUE(layout().removeCurControls());
    EXPECT_EQ(layout().getNrControls(), 1);

    // Without the designer's tracker there is no selection to delete.
    layout().tracker.reset();
    EXPECT_FALSE(layout().removeCurControls());
    EXPECT_EQ(layout().getNrControls(), 1);
}

TEST_F(DesignerOpsTest, CopiesLieTwentyPixelsRightAndDownAndBecomeTheSelection) {
    const auto ids = place({{10, 10, 60, 28}, {100, 40, 150, 58}, {10, 100, 60, 118}});
    window(ids[1])->MoveWindow(200, 150, 50, 18);  // the person dragged it: the copy follows
    layout().selectCtrls({ids[0], ids[1]});
    layout().copyCurCtrls();
    ASSERT_EQ(layout().getNrControls(), 5);
    EXPECT_EQ(layout().getControl(3)->resId, 33003);
    EXPECT_EQ(layout().getControl(4)->resId, 33004);
    EXPECT_EQ(rectOf(33003), (Px{30, 30, 80, 48}));
    // The copy starts from the dragged window, not from the old record at (100, 40): 200 + 20 and
    // 150 + 20, with the size of 50 by 18 kept.
    EXPECT_EQ(rectOf(33004), (Px{220, 170, 270, 188}));
    // Copying also brings the original's record up to date with its dragged window.
    EXPECT_EQ(rectOf(ids[1]), (Px{200, 150, 250, 168}));
    EXPECT_EQ(layout().getControl(4)->contents, u"v1");
    EXPECT_EQ(windowRect(33004), (Px{220, 170, 270, 188}));
    EXPECT_EQ(layout().getCurSelection(), (std::vector<int>{33003, 33004}));
    EXPECT_EQ(tracker().all.size(), 5u);

    // With nothing selected nothing is copied.
    layout().selectCtrls({});
    layout().copyCurCtrls();
    EXPECT_EQ(layout().getNrControls(), 5);
}

TEST_F(DesignerOpsTest, ResizingOneControlKeepsItsTopLeftCorner) {
    const auto ids = place({{10, 20, 60, 38}});
    layout().changeCtrlSize(0, true, 45);
    // The arguments are the index, true for width or false for height, and the new size in pixels:
    // the right edge becomes 10 + 45 = 55.
    EXPECT_EQ(rectOf(ids[0]), (Px{10, 20, 55, 38}));
    layout().changeCtrlSize(0, false, 30);
    EXPECT_EQ(rectOf(ids[0]), (Px{10, 20, 55, 50}));
    layout().changeCtrlSize(1, true, 99);  // no such control
    layout().changeCtrlSize(-1, true, 99);
    EXPECT_EQ(rectOf(ids[0]), (Px{10, 20, 55, 50}));
}

// The width and height buttons, answered in the prompt.
TEST_F(DesignerOpsTest, ResizingTheSelectionAsksForTheSize) {
    using P = Vrk_DlgPromptString;
    struct Case {
        const char* name;
        bool horizontal;
        std::vector<std::u16string> answers;  // typed in turn; empty: Cancel
        Px first, second;                     // afterwards; the third stays as it was
    };
    const Px a{10, 10, 60, 28}, b{100, 40, 150, 58};
    const Case cases[] = {
        {"width", true, {u"45"}, {10, 10, 55, 28}, {100, 40, 145, 58}},
        {"height", false, {u"25.5"}, {10, 10, 60, 35.5}, {100, 40, 150, 65.5}},
        {"cancel", true, {u""}, a, b},
        {"not a number, then cancel", true, {u"abc", u""}, a, b},
        {"zero, then a size", false, {u"0", u"-3", u"30"}, {10, 10, 60, 40}, {100, 40, 150, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from three fresh controls, with the drawn ones removed before
        // their records are cleared.
        layout().removeAllDrawnCtrls();
        layout().controls.clear();
        const auto ids = place({a, b, {10, 200, 60, 218}});
        layout().selectCtrls({ids[0], ids[1]});
        // The prompt opens with 30 or 18, the size of a newly added control, even though the
        // selected ones are 50 wide.
        Vrk_String shown = c.horizontal ? u"30" : u"18";
        for (const std::u16string& answer : c.answers) {
            // One handler is queued per expected prompt before the command runs. The answer and
            // the shown text are captured by value because the loop changes them before the
            // handlers are called.
            driver.onDialog(P::IDD, [&, answer, shown](vrk::win::Dlg& d) {
                EXPECT_EQ(d.caption(), dialString(c.horizontal ? 90 : 744).view());
                EXPECT_EQ(d.text(P::IDC_PROMPT), dialString(c.horizontal ? 825 : 826).view());
                EXPECT_EQ(d.text(P::IDC_VALUE), shown.view());  // a refused answer is shown again
                EXPECT_EQ(d.text(IDOK), dialString(1).view());
                EXPECT_EQ(d.text(IDCANCEL), dialString(2).view());
                if (answer.empty()) {
                    d.click(IDCANCEL);
                    return;
                }
                d.type(answer);
                d.click(IDOK);
            });
            // The next prompt, if there is one, should show this refused answer: for 0, -3, 30 the
            // prompts show 18, 0 and -3.
            shown = Vrk_String(answer);
        }
        layout().changeCtrlSize(c.horizontal);
        EXPECT_EQ(rectOf(ids[0]), c.first);
        EXPECT_EQ(rectOf(ids[1]), c.second);
        EXPECT_EQ(rectOf(ids[2]), (Px{10, 200, 60, 218}));
        // Records keep fractions of a pixel but windows cannot: a height of 25.5 gives a bottom of
        // 40 + 25.5 = 65.5 in the record and 66 in the window.
        EXPECT_EQ(windowRect(ids[1]), (Px{std::round(c.second.left), std::round(c.second.top),
                                          std::round(c.second.right), std::round(c.second.bottom)}));
        EXPECT_EQ(layout().getCurSelection(), (std::vector<int>{ids[0], ids[1]}));
    }
}

TEST_F(DesignerOpsTest, ResizingWithoutSelectionAsksNothing) {
    place({{10, 10, 60, 28}});
    layout().changeCtrlSize(true);  // an unexpected prompt would be an error of the driver
    EXPECT_EQ(rectOf(33000), (Px{10, 10, 60, 28}));
}

TEST_F(DesignerOpsTest, AlignBottomsTakesTheLeftMostBottomAndKeepsEachHeight) {
    const auto ids = place({{100, 10, 150, 40}, {20, 50, 70, 70}, {200, 5, 250, 15}, {300, 0, 350, 10}});
    window(ids[1])->MoveWindow(20, 60, 50, 20);  // moved by the person: bottom now 80
    layout().selectCtrls({ids[0], ids[1], ids[2]});
    EXPECT_TRUE(layout().outlineCurCtrls());
    // The reference is the control at left 20, whose dragged window ends at 60 + 20 = 80. This one
    // is 30 high, so its top moves to 50; the third, 10 high, gets 70.
    EXPECT_EQ(rectOf(ids[0]), (Px{100, 50, 150, 80}));
    EXPECT_EQ(rectOf(ids[1]), (Px{20, 60, 70, 80}));
    EXPECT_EQ(rectOf(ids[2]), (Px{200, 70, 250, 80}));
    EXPECT_EQ(rectOf(ids[3]), (Px{300, 0, 350, 10}));
    EXPECT_EQ(windowRect(ids[2]), (Px{200, 70, 250, 80}));
    EXPECT_EQ(layout().getCurSelection(), (std::vector<int>{ids[0], ids[1], ids[2]}));

    // One selected: it is its own reference.
    layout().selectCtrls({ids[3]});
    EXPECT_TRUE(layout().outlineCurCtrls());
    EXPECT_EQ(rectOf(ids[3]), (Px{300, 0, 350, 10}));

    layout().selectCtrls({});
    EXPECT_FALSE(layout().outlineCurCtrls());
    layout().tracker.reset();
    EXPECT_FALSE(layout().outlineCurCtrls());
}

TEST_F(DesignerOpsTest, PlaceRightPutsTheOtherBesideTheLeftMost) {
    const auto ids = place({{200, 100, 240, 130}, {20, 50, 70, 70}, {300, 0, 350, 10}});
    layout().selectCtrls({ids[0], ids[1]});
    EXPECT_TRUE(layout().stickRightCurCtrls());
    // The left edge meets the reference's right edge at 70 and the width of 40 is kept, giving
    // 110. Top and bottom are taken from the reference, so the height shrinks from 30 to 20.
    EXPECT_EQ(rectOf(ids[0]), (Px{70, 50, 110, 70}));
    EXPECT_EQ(rectOf(ids[1]), (Px{20, 50, 70, 70}));
    EXPECT_EQ(windowRect(ids[0]), (Px{70, 50, 110, 70}));
    EXPECT_EQ(layout().getCurSelection(), (std::vector<int>{ids[0], ids[1]}));

    // The command needs exactly two selected controls; none, one and three are refused.
    for (const std::vector<int>& selection : {std::vector<int>{}, {ids[2]}, {ids[0], ids[1], ids[2]}}) {
        layout().selectCtrls(selection);
        EXPECT_FALSE(layout().stickRightCurCtrls()) << selection.size();
    }
    EXPECT_EQ(rectOf(ids[2]), (Px{300, 0, 350, 10}));
}

TEST_F(DesignerOpsTest, SelectReplacesTheSelectionAndRepaints) {
    const auto ids = place({{10, 10, 60, 28}, {10, 40, 60, 58}, {10, 70, 60, 88}});
    layout().selectCtrls({ids[0], ids[1]});
    // The count is taken after the first selection, so only the repaint caused by the second one
    // can raise it.
    const unsigned painted = dialog_->InvalidateCount();
    layout().selectCtrls({ids[2], 12345});  // an identifier without control is passed over
    EXPECT_EQ(layout().getCurSelection(), (std::vector<int>{ids[2]}));
    EXPECT_EQ(tracker().selection.size(), 1u);
    int index = 0;
    CControlRect* live = nullptr;
    ASSERT_TRUE(layout().findDrawnCtrlFromResource(ids[0], index, live));
    // Leaving the tracker's list is not enough: the flag on the live control has to be cleared
    // too.
    EXPECT_FALSE(live->selected);
    EXPECT_GT(dialog_->InvalidateCount(), painted);
}

}  // namespace
