// Tab control, list view, image list and tooltips.
#include "platform/win/controls/image_list.h"
#include "platform/win/controls/list_ctrl.h"
#include "platform/win/controls/tab_ctrl.h"
#include "platform/win/controls/tool_tip_ctrl.h"
#include "platform/win/controls/button.h"

#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/icon.h"

#include "platform/win/controls/control_fixture.h"

namespace vrk::win::testing {
namespace {

using CommonControlTest = ControlTest;

TEST_F(CommonControlTest, TabClickAsksThenTellsAndTheParentMayRefuse) {
    auto& tabs = make<CTabCtrl>(u"SysTabControl32", WS_TABSTOP, CRect(0, 0, 300, 200), 8097);
    for (auto t : {u"Constraints", u"Geometries", u"Variables"}) tabs.InsertItem(tabs.GetItemCount(), t);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // SetCurSel answers with the tab selected before, here 0, and an index past the end gives -1
    // and leaves tab 2 selected. Code that selects tells the parent nothing, so the notes stay
    // empty.
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_EQ(tabs.SetCurSel(7), -1);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(parent_->take().empty());

    // A person's choice matches the label without regard to case and sends two notes in order:
    // TCN_SELCHANGING asks, then TCN_SELCHANGE tells. codesOf drains them, which is why the next
    // check can expect no notes at all.
    EXPECT_TRUE(tabs.personChoose(u"geometries"));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(parent_->codesOf(8097), (std::vector<int>{int(TCN_SELCHANGING), int(TCN_SELCHANGE)}));
    EXPECT_TRUE(tabs.personChooseIndex(1));  // the tab already chosen: nothing
    EXPECT_TRUE(parent_->take().empty());
    // TRUE as the answer to TCN_SELCHANGING forbids the change: the right arrow would move from
    // tab 1 to tab 2, but the selection stays and TCN_SELCHANGE is never sent.
    parent_->notifyAnswer = TRUE;
    personKey(tabs, VK_RIGHT);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(parent_->codesOf(8097), (std::vector<int>{int(TCN_SELCHANGING)}));
    parent_->notifyAnswer = FALSE;

    // Tabs sit side by side; the display area lies below them, inside the frame.
    CRect first, second, area;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    EXPECT_EQ(first.right, second.left);
    tabs.GetClientRect(&area);
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, first.bottom);
    EXPECT_GT(area.left, 0);
    // With TRUE, AdjustRect goes the other way, from display area to the whole control, so the
    // round trip must give back the client rectangle exactly.
    CRect back = area;
    tabs.AdjustRect(TRUE, &back);
    CRect client;
    tabs.GetClientRect(&client);
    EXPECT_EQ(back, client);
    // Deleting the selected tab leaves no selection instead of moving it to a neighbour;
    // "Variables" slides from index 2 to 1.
    tabs.DeleteItem(1);
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_EQ(tabs.GetItemText(1), u"Variables");
}

// Only column 0 of the whole strip gets the mask colour, not column 0 of each image. With three
// images of 16 pixels the strip is 48 wide and the second image starts at x = 16, so it holds
// nothing but the fill. The caller deletes the bitmap.
HBITMAP stripOf(int images, int cx, int cy, COLORREF fill, COLORREF mask) {
    Raster r(cx * images, cy, argbOf(fill));
    for (int y = 0; y < cy; ++y) r.setPixel(0, y, argbOf(mask));  // a masked left column
    return createBitmap(std::move(r));
}

TEST_F(CommonControlTest, ImageListCutsStripsAndMasks) {
    CImageList images;
    EXPECT_EQ(images.Add(HBITMAP_NULL, CLR_NONE), -1);
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 4));
    // A list that already has its images set up refuses a second Create.
    EXPECT_FALSE(images.Create(16, 16, 0, 0, 0));
    HBITMAP strip = stripOf(3, 16, 16, RGB(0, 0, 255), RGB(255, 0, 255));
    // Add returns the index of the first image it cut; the 48-pixel strip yields three images of
    // 16.
    EXPECT_EQ(images.Add(strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 3);
    const Raster* first = images.picture(0);
    const Raster* second = images.picture(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(alphaOf(first->pixel(0, 5)), 0);  // mask colour: transparent
    EXPECT_EQ(alphaOf(second->pixel(0, 5)), 255);
    EXPECT_EQ(second->colorAt(0, 5), RGB(0, 0, 255));
    // An 8 by 8 bitmap cannot fill one 16 by 16 image, so nothing is added.
    HBITMAP tooSmall = stripOf(1, 8, 8, 0, 0);
    EXPECT_EQ(images.Add(tooSmall, CLR_NONE), -1);
    // The icon made from image 2 goes back in as a fourth image at index 3; removing image 0 then
    // brings the count down to 3.
    HICON icon = images.ExtractIcon(2);
    EXPECT_EQ(images.Add(icon), 3);
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 3);
    DestroyIcon(icon);
    ::DeleteObject(strip);
    ::DeleteObject(tooSmall);
}

TEST_F(CommonControlTest, ListViewSelectionTellsEveryStateChange) {
    auto& list = make<CListCtrl>(u"SysListView32", LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, CRect(0, 0, 300, 200), 9091);
    CImageList thumbs;
    thumbs.Create(48, 48, ILC_COLOR24, 0, 4);
    list.SetImageList(&thumbs, LVSIL_NORMAL);
    for (auto t : {u"Base plate", u"End plate", u"Splice", u"Haunch", u"Stiffener"}) list.InsertItem(list.GetItemCount(), t, -1);
    list.SetItemData(2, 42);
    parent_->take();

    EXPECT_TRUE(list.personChoose(u"splice"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetItemData(list.GetNextItem(-1, LVNI_SELECTED)), 42u);
    // Counts only LVN_ITEMCHANGED, since the drained codes hold other notifications as well, such
    // as the closing click.
    auto changed = [&](std::vector<int> codes) { return std::count(codes.begin(), codes.end(), int(LVN_ITEMCHANGED)); };
    auto codes = parent_->codesOf(9091);
    EXPECT_EQ(changed(codes), 2);  // selected, focused
    EXPECT_EQ(codes.back(), int(NM_CLICK));
    // Another item: the old one loses its selection; single selection keeps one.
    list.personChooseIndex(4, true);
    // The four changes checked below are item 2 losing its selected and focused states and item 4
    // gaining both, and the double click is told after them.
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), 0u);
    codes = parent_->codesOf(9091);
    EXPECT_EQ(codes.back(), int(NM_DBLCLK));
    EXPECT_EQ(changed(codes), 4);
    // Code changes are told too; a click on nothing clears the selection.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(changed(parent_->codesOf(9091)), 2);  // 4 cleared, 0 selected
    CRect last;
    list.GetItemRect(4, &last, LVIR_BOUNDS);
    // The point lies 5 pixels inside the bottom right corner of the 300 by 200 control, away from
    // the five items.
    personClickAt(list, CPoint(295, 195));
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    // A parent that refuses the change keeps the state.
    parent_->take();
    // The same answer now goes to LVN_ITEMCHANGING, where TRUE forbids the change, so item 1 is
    // not selected.
    parent_->notifyAnswer = TRUE;
    list.personChooseIndex(1);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    parent_->notifyAnswer = FALSE;
}

TEST_F(CommonControlTest, ReportViewColumnsAndKeys) {
    auto& list = make<CListCtrl>(u"SysListView32", LVS_REPORT, CRect(0, 0, 300, 120), 1317);
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120);
    list.InsertColumn(1, u"Size", LVCFMT_RIGHT, 60);
    for (auto t : {u"c", u"a", u"b"}) {
        int i = list.InsertItem(list.GetItemCount(), t);
        list.SetItemText(i, 1, u"1");
    }
    // Without a sort style the rows keep the order of insertion: c, a, b. A column that does not
    // exist reads as empty text.
    EXPECT_EQ(list.GetItemText(1, 0), u"a");
    EXPECT_EQ(list.GetItemText(1, 1), u"1");
    EXPECT_EQ(list.GetItemText(1, 5), u"");
    CRect row0, row1;
    list.GetItemRect(0, &row0, LVIR_BOUNDS);
    list.GetItemRect(1, &row1, LVIR_BOUNDS);
    EXPECT_EQ(row1.top, row0.bottom);
    EXPECT_GT(row0.top, 0);  // below the header
    // A row is as wide as its columns together, 120 + 60, not as wide as the 300-pixel control.
    EXPECT_EQ(row0.Width(), 180);
    // Down moves the selection from row 0 to row 1; Down with Shift then extends it from there, so
    // rows 1 and 2 are selected and the focus is on 2.
    list.personChooseIndex(0);
    personKey(list, VK_DOWN);
    personKey(list, VK_DOWN, MK_SHIFT);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    LVFINDINFO find;
    // A partial search compares the start of the text and ignores case, so "B" finds "b" in row 2.
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = u"B";
    EXPECT_EQ(list.FindItem(&find), 2);
}

TEST_F(CommonControlTest, TooltipShowsTheTextOfTheToolUnderTheMouse) {
    auto& zoom = make<CButton>(u"BUTTON", BS_PUSHBUTTON | BS_ICON | BS_FLAT, CRect(10, 10, 34, 34), 1320);
    auto& other = make<CButton>(u"BUTTON", BS_PUSHBUTTON, CRect(40, 10, 90, 34), 1, u"Close");
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(parent_.get()));
    EXPECT_TRUE(tips.AddTool(&zoom, u"Zoom in the drawing"));
    EXPECT_FALSE(tips.AddTool(nullptr, u"x"));
    // Feeds the tip a mouse message as a message loop would; the window handle in it tells which
    // tool the mouse is over.
    auto relay = [&](CWnd& w, UINT message) {
        MSG m{w.GetSafeHwnd(), message, 0, MAKELPARAM(5, 5), 0, {}};
        tips.RelayEvent(&m);
    };
    relay(zoom, WM_MOUSEMOVE);
    EXPECT_TRUE(tips.isShowing());
    EXPECT_EQ(tips.shownText(), u"Zoom in the drawing");
    // New text reaches a tip that is already showing, without another mouse move.
    tips.UpdateTipText(u"Zoom", &zoom);
    EXPECT_EQ(tips.shownText(), u"Zoom");
    relay(zoom, WM_LBUTTONDOWN);
    EXPECT_FALSE(tips.isShowing());
    // This button was never added as a tool, so moving over it shows nothing.
    relay(other, WM_MOUSEMOVE);
    EXPECT_FALSE(tips.isShowing());
    // Switched off, the tip stays hidden even over a registered tool, yet it keeps the tool's
    // text.
    tips.Activate(FALSE);
    relay(zoom, WM_MOUSEMOVE);
    EXPECT_FALSE(tips.isShowing());
    std::u16string text;
    tips.GetText(text, &zoom);
    EXPECT_EQ(text, u"Zoom");
}

}  // namespace
}  // namespace vrk::win::testing
