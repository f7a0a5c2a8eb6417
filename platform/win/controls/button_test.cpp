// Buttons as a person uses them: clicks, Space, radio groups, three-state and push-like boxes.
#include "platform/win/controls/button.h"

#include "platform/win/controls/control_fixture.h"
#include "platform/win/gdi/dc.h"

namespace vrk::win::testing {
namespace {

using ButtonTest = ControlTest;

// One click and one Space on the push button give two BN_CLICKED from id 1, while a state set by
// code gives none.
TEST_F(ButtonTest, ClickAndSpaceTellTheParentCodeDoesNot) {
    auto& push = make<CButton>(u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, CRect(10, 10, 90, 33), 1, u"OK");
    auto& box = make<CButton>(u"BUTTON", BS_AUTOCHECKBOX, CRect(10, 40, 90, 60), 1200, u"&Box");
    EXPECT_TRUE(push.personChooseIndex(0));
    // The click leaves the focus on the button, where the Space that follows is aimed.
    EXPECT_EQ(CWnd::GetFocus(), &push);
    personKey(push, VK_SPACE);
    EXPECT_EQ(parent_->take(), (std::vector<Note>{{1, BN_CLICKED}, {1, BN_CLICKED}}));

    // SetCheck and CheckDlgButton are the two ways code sets a state; the empty list after both
    // shows that neither notified.
    box.SetCheck(BST_CHECKED);
    parent_->CheckDlgButton(1200, BST_UNCHECKED);
    EXPECT_TRUE(parent_->take().empty());
    EXPECT_EQ(parent_->IsDlgButtonChecked(1200), 0u);
    // The box is unchecked here, so the one toggle of BM_CLICK ends at BST_CHECKED and, unlike
    // SetCheck, is reported.
    box.SendMessage(BM_CLICK);
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent_->codesOf(1200), std::vector<int>{BN_CLICKED});
}

// Points are in client coordinates: the button is 80 wide, so x = 5 lies inside it and x = 200
// outside.
TEST_F(ButtonTest, PressReleasedOutsideIsNoClick) {
    auto& push = make<CButton>(u"BUTTON", BS_PUSHBUTTON, CRect(10, 10, 90, 33), 7, u"Go");
    push.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(push.GetState() & BST_PUSHED);
    // Dragging out lifts the pushed look while the mouse button is still down, so the release
    // finds nothing to click.
    push.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
    EXPECT_FALSE(push.GetState() & BST_PUSHED);
    push.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    EXPECT_TRUE(parent_->take().empty());
    // The capture must be given up on a cancelled press too, or later mouse input would keep going
    // to this button.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// Each case lists the state expected after each successive click, starting from unchecked.
TEST_F(ButtonTest, ThreeStateAndTwoStateCycles) {
    struct Case { DWORD style; std::vector<int> states; };
    // With BST_CHECKED 1 and BST_INDETERMINATE 2, an automatic three-state box goes 0, 1, 2, 0, 1,
    // and the push-like look does not alter that cycle.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0, 1}},
        {BS_AUTO3STATE | BS_PUSHLIKE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0}},  // manual: the parent decides
        {BS_PUSHBUTTON, {0, 0}},
    };
    UINT id = 100;
    for (const auto& c : cases) {
        // The buttons share one rectangle, so the fresh id, from 101 up, is what tells their
        // notifications apart.
        auto& b = make<CButton>(u"BUTTON", c.style, CRect(0, 0, 80, 20), ++id, u"x");
        for (int want : c.states) {
            b.personChooseIndex(0);
            EXPECT_EQ(b.GetCheck(), want) << "style " << c.style;
        }
        // One BN_CLICKED is due for each click, also for the kinds whose state stays 0.
        EXPECT_EQ(parent_->codesOf(int(id)), std::vector<int>(c.states.size(), BN_CLICKED));
    }
}

// A state that the new kind lacks is mapped to one it has: indeterminate (2) becomes checked (1)
// when a three-state box turns two-state.
TEST_F(ButtonTest, StyleChangeKeepsStateWithinTheNewKind) {
    auto& b = make<CButton>(u"BUTTON", BS_AUTO3STATE | BS_PUSHLIKE | BS_ICON, CRect(0, 0, 30, 30), 33000);
    b.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(b.GetCheck(), BST_INDETERMINATE);
    b.SetButtonStyle(BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON);
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    // The button style bits are replaced as a whole, so these two remain because the new style
    // names them again.
    EXPECT_EQ(b.GetStyle() & (BS_PUSHLIKE | BS_ICON), DWORD(BS_PUSHLIKE | BS_ICON));
    b.SetCheck(BST_INDETERMINATE);  // two-state now: the third state reads as checked
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    // One click takes the box from checked to unchecked; the third state cannot be reached by
    // clicking a two-state box, so asking for it returns false.
    EXPECT_TRUE(b.personTick(BST_UNCHECKED));
    EXPECT_FALSE(b.personTick(BST_INDETERMINATE));
}

// WS_GROUP on a1 and b1 starts the two groups in creation order, and the check box with id 13 does
// not end the first.
TEST_F(ButtonTest, AutomaticRadioClearsOnlyItsOwnGroup) {
    auto& a1 = make<CButton>(u"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, CRect(0, 0, 80, 16), 11, u"a1");
    auto& a2 = make<CButton>(u"BUTTON", BS_AUTORADIOBUTTON, CRect(0, 20, 80, 36), 12, u"a2");
    make<CButton>(u"BUTTON", BS_AUTOCHECKBOX, CRect(0, 40, 80, 56), 13, u"box");
    auto& a3 = make<CButton>(u"BUTTON", BS_AUTORADIOBUTTON, CRect(0, 60, 80, 76), 14, u"a3");
    auto& b1 = make<CButton>(u"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, CRect(100, 0, 180, 16), 21, u"b1");
    auto& b2 = make<CButton>(u"BUTTON", BS_AUTORADIOBUTTON, CRect(100, 20, 180, 36), 22, u"b2");
    // Ids 11 to 14 are set as a range with a1 checked; b1 lies outside the range and is checked on
    // its own.
    parent_->CheckRadioButton(11, 14, 11);
    b1.SetCheck(BST_CHECKED);
    a3.personChooseIndex(0);
    EXPECT_EQ(a1.GetCheck(), 0);
    EXPECT_EQ(a2.GetCheck(), 0);
    EXPECT_EQ(a3.GetCheck(), 1);
    EXPECT_EQ(b1.GetCheck(), 1);
    b2.personChooseIndex(0);
    EXPECT_EQ(b1.GetCheck(), 0);
    EXPECT_EQ(a3.GetCheck(), 1);
    EXPECT_EQ(parent_->GetCheckedRadioButton(11, 14), 14);
    // Arrows walk the group and choose as they go, skipping what is not a radio button.
    parent_->take();
    // Up from a3 passes over the check box and lands on a2. Only a2 reports a click; a3 is cleared
    // without a notification.
    personKey(a3, VK_UP);
    EXPECT_EQ(a2.GetCheck(), 1);
    EXPECT_EQ(a3.GetCheck(), 0);
    EXPECT_EQ(CWnd::GetFocus(), &a2);
    EXPECT_EQ(parent_->take(), (std::vector<Note>{{12, BN_CLICKED}}));
}

TEST_F(ButtonTest, GroupBoxAndDisabledButtonsTakeNoClicks) {
    auto& frame = make<CButton>(u"BUTTON", BS_GROUPBOX, CRect(0, 0, 200, 100), 1179, u"Frame");
    auto& push = make<CButton>(u"BUTTON", BS_PUSHBUTTON | WS_DISABLED, CRect(10, 20, 60, 40), 1293, u"Apply");
    EXPECT_FALSE(frame.personChooseIndex(0));
    EXPECT_FALSE(push.personChooseIndex(0));
    push.Click();
    EXPECT_TRUE(parent_->take().empty());
    // HTTRANSPARENT lets the mouse reach the controls that the frame surrounds.
    EXPECT_EQ(frame.SendMessage(WM_NCHITTEST), HTTRANSPARENT);
}

}  // namespace
}  // namespace vrk::win::testing

namespace vrk::win::testing {
namespace {

// An owner-drawn button that draws itself, as the icon buttons of the core do.
class SelfDrawn : public CButton {
public:
    // One entry for each DrawItem call, so the size also counts the paints.
    std::vector<UINT> states;

protected:
    void DrawItem(LPDRAWITEMSTRUCT item) override { states.push_back(item->itemState); }
};

// Painting happens between press and release, so the item state must show the button held down and
// focused.
TEST_F(ButtonTest, OwnerDrawnButtonsDrawThemselvesAndStillClick) {
    SelfDrawn b;
    ASSERT_TRUE(b.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 24, 24), parent_.get(), 1320));
    b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    Raster r(24, 24);
    CDC dc(r);
    // The DC goes along in wParam, which points the painting at the raster.
    b.SendMessage(WM_PAINT, WPARAM(&dc));
    b.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    ASSERT_EQ(b.states.size(), 1u);
    EXPECT_EQ(b.states[0], ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(parent_->take(), (std::vector<Note>{{1320, BN_CLICKED}}));
    // The button is a local object, so its window is destroyed before the object goes out of
    // scope.
    b.DestroyWindow();
}

}  // namespace
}  // namespace vrk::win::testing
