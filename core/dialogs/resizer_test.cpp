/*
 * Checks the resizer's layout, minimum size and groups on a 300 by 200 dialog with six buttons.
 * SetUp() makes the windows anew for each test, and one rule table serves them all; its last entry
 * names a control that is not created, so skipping is covered too. In the layout checks Init()
 * runs before the dialog is resized, because the rules measure from the positions recorded there.
 */
#include "core/dialogs/resizer.h"

#include <memory>
#include <vector>

#include "platform/win/testing/driver_fixture.h"

namespace {

using R = CResizer;

class ResizerTest : public vrk::win::testing::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // Frameless, so the client area is the window.
        ASSERT_TRUE(dialog.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        for (const auto& [id, rect] : std::vector<std::pair<int, CRect>>{{9038, {10, 10, 100, 150}},
                                                                         {9041, {100, 10, 200, 150}},
                                                                         {9043, {200, 10, 290, 150}},
                                                                         {1321, {15, 20, 95, 140}},
                                                                         {1, {10, 160, 60, 180}},
                                                                         {9074, {240, 160, 290, 180}}}) {
            // The vector holds pointers so that a CWnd keeps its address while the vector grows.
            controls.push_back(std::make_unique<CWnd>());
            controls.back()->Create(u"BUTTON", u"", WS_CHILD | WS_VISIBLE, rect, &dialog, id);
        }
    }
    // The identifier must belong to an existing control, as the lookup result is used without a
    // check.
    CRect at(int id) const { return dialog.GetDlgItem(id)->GetWindowRectInParent(); }

    CWnd dialog;
    // Declared after the dialog, so the button objects are destroyed before it.
    std::vector<std::unique_ptr<CWnd>> controls;
};

// Three frames side by side sharing the width, a control inside the first, and buttons kept at
// the bottom corners.
const R::CBorderInfo kRules[] = {
    {9038, R::toDialog(R::Left), R::toDialog(R::Top), R::proportional(), R::toDialog(R::Bottom)},
    {9041, R::toControl(9038, R::Right), R::toDialog(R::Top), R::proportional(), R::toDialog(R::Bottom)},
    {9043, R::toControl(9041, R::Right), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {1321, R::toControl(9038, R::Left), R::toControl(9038, R::Top), R::toControl(9038, R::Right),
     R::toControl(9038, R::Bottom)},
    {1, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {9074, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {4242, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},  // no such control
};

// At double width the first frame's right edge goes from 100 to 200, and the second frame's left
// edge follows it. The control inside keeps its gap of 5 to that edge: 95 + (200 - 100) = 195.
TEST_F(ResizerTest, EdgesFollowTheDialogOtherControlsOrTheProportion) {
    CResizer resizer;
    ASSERT_TRUE(resizer.Init(&dialog, kRules, std::size(kRules)));
    dialog.MoveWindow(0, 0, 600, 300);
    resizer.Move();
    EXPECT_EQ(at(9038), CRect(10, 10, 200, 250));
    EXPECT_EQ(at(9041), CRect(200, 10, 400, 250));
    EXPECT_EQ(at(9043), CRect(400, 10, 590, 250));
    EXPECT_EQ(at(1321), CRect(15, 20, 195, 240));
    EXPECT_EQ(at(1), CRect(10, 260, 60, 280));
    EXPECT_EQ(at(9074), CRect(540, 260, 590, 280));

    // Back at the first size the controls must return exactly to their first rectangles, which
    // shows that the earlier move left no trace.
    dialog.MoveWindow(0, 0, 300, 200);
    resizer.Move();
    EXPECT_EQ(at(9041), CRect(100, 10, 200, 150));
    EXPECT_EQ(at(9074), CRect(240, 160, 290, 180));
}

// The limits are compared per axis: 400 stays above 320, while 100 is raised to 240.
TEST_F(ResizerTest, MinimumTrackingSizeOnlyRaisesTheLimit) {
    CResizer resizer;
    resizer.SetMinimumTrackingSize({320, 240});
    MINMAXINFO info{};
    info.ptMinTrackSize = {400, 100};
    resizer.ApplyMinimum(&info);
    EXPECT_EQ(info.ptMinTrackSize.x, 400);
    EXPECT_EQ(info.ptMinTrackSize.y, 240);

    // This object never got a window, so Init() must refuse it.
    CWnd none;
    EXPECT_FALSE(resizer.Init(&none, kRules, std::size(kRules)));
    resizer.Move();  // nothing to move, and no harm
}

// The group is added as "Morphed" and looked up as "morphed", so the match must ignore case; the
// identifiers come back in table order.
TEST_F(ResizerTest, GroupsShowAndHideTogether) {
    HvResizer resizer;
    for (const auto& rule : kRules) resizer.Add(rule, rule.id == 1 || rule.id == 9074 ? u"Morphed" : u"");
    ASSERT_TRUE(resizer.Init(&dialog));
    EXPECT_EQ(resizer.Group(u"morphed"), (std::vector<int>{1, 9074}));

    EXPECT_TRUE(resizer.ShowGroup(u"Morphed", false));
    EXPECT_FALSE(dialog.GetDlgItem(1)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(9074)->IsWindowVisible());
    EXPECT_TRUE(dialog.GetDlgItem(9038)->IsWindowVisible());
    EXPECT_FALSE(resizer.ShowGroup(u"Unknown", false));

    dialog.MoveWindow(0, 0, 600, 300);
    resizer.Move();
    EXPECT_EQ(at(9043), CRect(400, 10, 590, 250));
}

}  // namespace
