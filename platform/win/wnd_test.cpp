// Windows, their tree and geometry, timers on the driver's clock and the rectangle tracker.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/win/api.h"
#include "platform/win/gdi/icon.h"
#include "platform/win/menu.h"
#include "platform/win/testing/driver_fixture.h"
#include "platform/win/tracker.h"
#include "platform/win/wnd.h"

using namespace std::chrono_literals;

namespace vrk::win {
namespace {

using WndTest = testing::DriverFixture;

// Logs what it receives under its name.
class Logged : public CWnd {
public:
    // The log is held by reference and shared by the windows of a test, so one vector shows the
    // order across windows. It must outlive them, which is why each test declares it before its
    // windows.
    Logged(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Without a parent the window becomes a visible popup, with one a visible child. The result is
    // that of CreateEx, so a second call on an object that still has its window gives FALSE.
    bool create(CWnd* parent, CRect r = CRect(0, 0, 10, 10), UINT id = 0) {
        return CreateEx(0, u"Logged", u"", parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE, r, parent, id);
    }
    CRect siblingSeenOnSize;
    CWnd* sibling = nullptr;

protected:
    // This and PostNcDestroy only write to the log. Neither deletes the object, so these windows
    // can live on the stack and still be queried after they are destroyed.
    void OnDestroy() override { log_.push_back(name_ + " destroy"); }
    void PostNcDestroy() override { log_.push_back(name_ + " ncdestroy"); }
    // The sibling's rectangle is read inside the handler, at the moment the size message arrives.
    // That lets a test tell whether the sibling had already been moved by then.
    void OnSize(UINT, int cx, int cy) override {
        log_.push_back(name_ + " size " + std::to_string(cx) + "x" + std::to_string(cy));
        if (sibling) siblingSeenOnSize = sibling->GetWindowRectInParent();
    }
    void OnTimer(UINT_PTR id) override { log_.push_back(name_ + " timer " + std::to_string(id)); }
    // Logs the notification code from the high word; the identifier in the low word is left out.
    // TRUE marks the command as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        log_.push_back(name_ + " command " + std::to_string(HIWORD(wParam)));
        return TRUE;
    }
    // OCM_COMMAND is the parent's WM_COMMAND sent back to the child it came from. It is caught
    // here because CWnd has no On... handler for it, and it still goes on to the base class
    // afterwards.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == OCM_COMMAND) log_.push_back(name_ + " reflected " + std::to_string(HIWORD(wParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(WndTest, DestroyingAWindowTakesItsChildrenParentFirstThenFinalMessagesChildrenFirst) {
    std::vector<std::string> log;
    Logged top("top", log), a("a", log), b("b", log);
    ASSERT_TRUE(top.create(nullptr));
    ASSERT_TRUE(a.create(&top));
    ASSERT_TRUE(b.create(&a));
    // This window writes nothing to the log, so its end is seen through windowCount() dropping to
    // zero below.
    CWnd* madeBySystem = newWindowOfClass(u"STATIC");  // deleted by the system once destroyed
    ASSERT_TRUE(madeBySystem->CreateEx(0, u"STATIC", u"x", WS_CHILD, CRect(), &a, 5));
    // Kept from before the destroy, so that the stale handle can be looked up afterwards.
    const HWND hb = b.GetSafeHwnd();
    // Drops what creation logged, such as size messages, so that the comparison below sees the
    // destruction alone.
    log.clear();
    EXPECT_TRUE(top.DestroyWindow());
    EXPECT_EQ(log, (std::vector<std::string>{"top destroy", "a destroy", "b destroy", "b ncdestroy", "a ncdestroy",
                                             "top ncdestroy"}));
    EXPECT_FALSE(b.IsWindow());
    EXPECT_EQ(CWnd::FromHandle(hb), nullptr);
    EXPECT_EQ(windowCount(), 0u);
    EXPECT_FALSE(top.DestroyWindow()) << "a second destroy does nothing";
}

TEST_F(WndTest, AChildsNotificationComesBackToItBeforeItsParentHandlesIt) {
    std::vector<std::string> log;
    Logged top("top", log), child("child", log), other("other", log);
    ASSERT_TRUE(top.create(nullptr));
    ASSERT_TRUE(child.create(&top, CRect(0, 0, 10, 10), 7));
    ASSERT_TRUE(other.create(nullptr));
    log.clear();
    // The code 59 travels in the high word of WM_COMMAND, with the child's handle in lParam. The
    // child sees it first as OCM_COMMAND and leaves it unhandled, so the parent's OnCommand still
    // runs.
    child.NotifyParent(59);
    // A command of no window, or of a window that is not a child, is not reflected.
    top.SendMessage(WM_COMMAND, MAKEWPARAM(7, 3), 0);
    // The handle is valid here, but it names a top-level window. Being a live window is not enough
    // for reflection; it has to be a child.
    top.SendMessage(WM_COMMAND, MAKEWPARAM(7, 4), LPARAM(other.GetSafeHwnd()));
    EXPECT_EQ(log, (std::vector<std::string>{"child reflected 59", "top command 59", "top command 3", "top command 4"}));
}

TEST_F(WndTest, ChildRectanglesAreInParentClientCoordinatesInsideTheFrame) {
    std::vector<std::string> log;
    Logged top("top", log), child("child", log);
    ASSERT_TRUE(top.CreateEx(0, u"Logged", u"t", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 50, 400, 300), nullptr, 0));
    ASSERT_TRUE(child.create(&top, CRect(10, 20, 60, 40), 7));
    CRect client;
    top.GetClientRect(&client);
    // The outer size is 300x250. The frame takes 3 pixels on each side, 6 in width; in height the
    // caption adds 20 to that, 26 in all, which leaves 294x224.
    EXPECT_EQ(client, CRect(0, 0, 300 - 6, 250 - 26));  // 3-pixel frame, 20-pixel caption
    CRect screen;
    child.GetWindowRect(&screen);
    // The client origin is at 100 + 3 = 103 across and 50 + 3 + 20 = 73 down. Adding the child's
    // 10,20 gives 113,93, and its size of 50x20 gives the far corner 163,113.
    EXPECT_EQ(screen, CRect(113, 93, 163, 113));
    POINT p{113, 93};
    child.ScreenToClient(&p);
    EXPECT_EQ(p, (POINT{0, 0}));
    EXPECT_EQ(top.GetDlgItem(7), &child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
}

TEST_F(WndTest, ZOrderMovesAndSizeNotifications) {
    std::vector<std::string> log;
    Logged top("top", log), a("a", log), b("b", log), c("c", log);
    top.create(nullptr);
    a.create(&top);
    b.create(&top);
    c.create(&top);
    auto order = [&] {
        std::string s;
        // The comparisons work on handles, through the conversion of CWnd to HWND. A handle that
        // is neither a nor b is written as "c", which holds while top has just these three
        // children.
        for (HWND h : top.GetChildren()) s += h == a ? "a" : h == b ? "b" : "c";
        return s;
    };
    EXPECT_EQ(order(), "abc") << "new children go to the bottom";
    // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored, so only the order changes.
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "cab");
    // Placing c behind a takes it out of "cab" and puts it back right after a, giving "acb".
    c.SetWindowPos(&a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "acb");
    c.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "abc");
    log.clear();
    // The size goes from 10x10 to 30x20, so this call accounts for the one size message expected
    // below.
    a.MoveWindow(5, 5, 30, 20);
    a.MoveWindow(9, 9, 30, 20);  // a move without a new size sends no size message
    EXPECT_EQ(log, (std::vector<std::string>{"a size 30x20"}));
}

TEST_F(WndTest, DeferredMovesPlaceEveryWindowBeforeAnyHearsOfItsSize) {
    std::vector<std::string> log;
    Logged top("top", log), a("a", log), b("b", log);
    top.create(nullptr, CRect(0, 0, 300, 300));
    a.create(&top, CRect(0, 0, 10, 10));
    b.create(&top, CRect(20, 0, 30, 10));
    // Makes a record where b stands while a is handling its own size message.
    a.sibling = &b;
    log.clear();
    HDWP batch = BeginDeferWindowPos(2);
    // The returned handle replaces the old one, since a call may answer a different batch, or null
    // on failure. SWP_NOZORDER makes the null "behind" window irrelevant.
    batch = DeferWindowPos(batch, a, HWND_NULL, 0, 0, 100, 50, SWP_NOZORDER);
    batch = DeferWindowPos(batch, b, HWND_NULL, 100, 0, 80, 50, SWP_NOZORDER);
    EXPECT_TRUE(EndDeferWindowPos(batch));
    // b goes to x 100 with width 80, hence 100 to 180. Had the windows been moved one at a time, a
    // would have seen b still at 20,0,30,10.
    EXPECT_EQ(a.siblingSeenOnSize, CRect(100, 0, 180, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"a size 100x50", "b size 80x50"}));
    // A window that is gone spoils the batch instead of crashing.
    HDWP bad = BeginDeferWindowPos(1);
    // The result is compared but not stored, so `bad` still names the batch and can be passed to
    // EndDeferWindowPos, which must then report the failure.
    EXPECT_EQ(DeferWindowPos(bad, HWND(0xFFFFFF), HWND_NULL, 0, 0, 1, 1, 0), HDWP_NULL);
    EXPECT_FALSE(EndDeferWindowPos(bad));
}

TEST_F(WndTest, PostedMessagesWaitForTheLoopAndSkipWindowsThatWentMeanwhile) {
    std::vector<std::string> log;
    Logged a("a", log), b("b", log);
    a.create(nullptr);
    b.create(nullptr);
    log.clear();
    // WM_TIMER is posted by hand with the timer identifier in wParam, so OnTimer logs it without a
    // timer being set or the clock moving.
    EXPECT_TRUE(a.PostMessage(WM_TIMER, 1));
    EXPECT_TRUE(b.PostMessage(WM_TIMER, 2));
    EXPECT_TRUE(a.PostMessage(WM_TIMER, 3));
    EXPECT_TRUE(log.empty()) << "posting does not dispatch";
    // b goes while its message is still queued between the two for a. The queue must drop that one
    // message and keep the order of the others.
    b.DestroyWindow();
    log.clear();
    pumpMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"a timer 1", "a timer 3"}));
}

// A TIMERPROC is a plain function with no room for user data, so the callback reaches the test's
// log through this pointer. It must be set before the clock advances with such a timer running.
std::vector<std::string>* timerLog = nullptr;
void threadTimer(HWND, UINT, UINT_PTR, DWORD time) { timerLog->push_back("thread at " + std::to_string(time)); }

TEST_F(WndTest, TimersFireOnlyAsTheClockAdvancesInDueOrder) {
    std::vector<std::string> log;
    timerLog = &log;
    Logged w("w", log);
    w.create(nullptr);
    log.clear();
    w.SetTimer(3, 30);
    // A timer without a window gets its identifier from the system, so the returned value is what
    // KillTimer needs later.
    const UINT_PTR thread = ::SetTimer(HWND_NULL, 0, 50, threadTimer);
    ASSERT_NE(thread, 0u);
    // One millisecond short of the first due time, to show that nothing fires early.
    driver.advance(29ms);
    EXPECT_TRUE(log.empty());
    driver.advance(71ms);
    // The clock now stands at 29 + 71 = 100. The window's timer was due at 30, 60 and 90 and the
    // thread's at 50 and 100; one advance delivers them all, interleaved by due time.
    EXPECT_EQ(log, (std::vector<std::string>{"w timer 3", "thread at 50", "w timer 3", "w timer 3", "thread at 100"}));
    log.clear();
    // No window owns this timer, so it has to be stopped by itself; destroying w would leave it
    // running.
    EXPECT_TRUE(::KillTimer(HWND_NULL, thread));
    w.DestroyWindow();  // takes its timers with it
    EXPECT_EQ(timerCount(), 0u);
    log.clear();
    driver.advance(500ms);
    EXPECT_TRUE(log.empty());
    // The sum of the three advances, 29 + 71 + 500: the tick count follows the driver's clock and
    // not real time.
    EXPECT_EQ(GetTickCount(), 600u);
    // The log is local to this test, so the pointer must not survive it.
    timerLog = nullptr;
}

// A pad that runs a tracker on every press, as a designer surface does.
class TrackPad : public CWnd {
public:
    CRectTracker tracker;
    std::vector<BOOL> results;
    bool rubberBand = false;

protected:
    void OnLButtonDown(UINT, CPoint p) override {
        // Tracking runs its own loop inside the handler and returns when the drag ends or is given
        // up. A result is therefore added after the press is over, and m_rect is already updated
        // by then.
        results.push_back(rubberBand ? tracker.TrackRubberBand(this, p) : tracker.Track(this, p));
    }
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override {
        // The tracker gets the first say; the default cursor is used only where it answers FALSE.
        return tracker.SetCursor(this, hitTest) || CWnd::OnSetCursor(wnd, hitTest, message);
    }
};

class TrackerTest : public testing::DriverFixture {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can count on the pad
    // having a window.
    void SetUp() override {
        DriverFixture::SetUp();
        ASSERT_TRUE(pad.CreateEx(0, u"Pad", u"Pad", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        pad.tracker.m_rect = CRect(100, 100, 200, 160);
        pad.tracker.m_nStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
        pad.tracker.m_nHandleSize = 5;
    }
    TrackPad pad;
};

TEST_F(TrackerTest, HitTestFindsTheEightHandlesOutsideAndTheMiddle) {
    const CRectTracker& t = pad.tracker;
    // The handles are 5 pixels wide and lie outside the rectangle, so the top-left one covers 95
    // to 99 and the bottom-right one starts at 200,160. The right and bottom edges are exclusive:
    // 100,100 is still the middle, while 200,160 already belongs to a handle.
    const std::pair<CPoint, int> cases[] = {
        {{97, 97}, CRectTracker::hitTopLeft},     {{202, 97}, CRectTracker::hitTopRight},
        {{202, 162}, CRectTracker::hitBottomRight}, {{97, 162}, CRectTracker::hitBottomLeft},
        {{149, 97}, CRectTracker::hitTop},         {{202, 129}, CRectTracker::hitRight},
        {{149, 162}, CRectTracker::hitBottom},     {{97, 129}, CRectTracker::hitLeft},
        {{150, 130}, CRectTracker::hitMiddle},     {{100, 100}, CRectTracker::hitMiddle},
        {{200, 160}, CRectTracker::hitBottomRight}, {{210, 170}, CRectTracker::hitNothing},    {{50, 50}, CRectTracker::hitNothing},
    };
    for (auto [p, hit] : cases) EXPECT_EQ(t.HitTest(p), hit) << p.x << "," << p.y;
    CRectTracker small(CRect(0, 0, 10, 10), CRectTracker::resizeOutside);
    small.m_nHandleSize = 5;
    // The low four bits of the mask stand for the corners; the handles in the middle of the sides
    // are left out.
    EXPECT_EQ(small.GetHandleMask(), 0x0Fu) << "a small rectangle keeps only its corners";
    EXPECT_EQ(small.HitTest(CPoint(-2, -3)), CRectTracker::hitTopLeft);
    CRect whole;
    t.GetTrueRect(&whole);
    // The rectangle grown by the handle size of 5 on each side, since the handles lie outside it.
    EXPECT_EQ(whole, CRect(95, 95, 205, 165));
}

TEST_F(TrackerTest, DragsMoveResizeAndDrawRubberBands) {
    Dlg d = driver.window(pad);
    d.mouseMove({150, 130});
    EXPECT_EQ(currentCursor(), HCURSOR(IDC_SIZEALL));
    d.mouseMove({202, 162});
    EXPECT_EQ(currentCursor(), HCURSOR(IDC_SIZENWSE));

    // The drag is 20 right and 10 up, and both corners shift by that, so the size stays 100x60.
    // The later drags start from the rectangle the previous one left.
    d.drag({150, 130}, {170, 120});
    EXPECT_EQ(pad.tracker.m_rect, CRect(120, 90, 220, 150)) << "the middle moves the rectangle";
    // The start lies in the handle just outside the corner 220,150. Moving by 30,30 takes that
    // corner to 250,180 and leaves the top left in place.
    d.drag({222, 152}, {252, 182});
    EXPECT_EQ(pad.tracker.m_rect, CRect(120, 90, 250, 180)) << "the bottom-right handle resizes";
    pad.tracker.m_sizeMin = CSize(10, 10);
    // The pull of 283 pixels would carry the left edge past the right one. It stops at 250 - 10 =
    // 240, the minimum width short of the fixed right edge.
    d.drag({117, 135}, {400, 135});
    EXPECT_EQ(pad.tracker.m_rect, CRect(240, 90, 250, 180)) << "the left edge stops at the minimum width";
    d.click(0);  // a press without a move changes nothing
    EXPECT_TRUE(tookErrorContaining("no control 0")) << "the pad has no control 0";
    d.drag({10, 10}, {10, 10});
    // The three drags that changed the rectangle gave TRUE, the press at 10,10 gave FALSE. The
    // click on control 0 never reached the pad, so it left no entry.
    EXPECT_EQ(pad.results, (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE}));

    pad.rubberBand = true;
    d.drag({300, 250}, {260, 200});
    EXPECT_EQ(pad.tracker.m_rect, CRect(260, 200, 300, 250)) << "a band dragged up and left is normalized";
    EXPECT_TRUE(pad.results.back());
    // Tracking captures the mouse while it runs and must have released it by the time it returns.
    EXPECT_EQ(GetCapture(), HWND_NULL);
}

TEST_F(TrackerTest, APressWithoutTheRestOfTheDragGivesUpAndIsReported) {
    Dlg d = driver.window(pad);
    // Just the press is supplied. Tracking starts inside this call, finds no further input and
    // returns, so the checks below run instead of hanging.
    d.mouseDown({150, 130});
    EXPECT_EQ(pad.tracker.m_rect, CRect(100, 100, 200, 160));
    ASSERT_EQ(pad.results.size(), 1u);
    EXPECT_FALSE(pad.results[0]);
    EXPECT_TRUE(tookErrorContaining("wanted more mouse input"));
    d.mouseUp({150, 130});
}

}  // namespace
}  // namespace vrk::win

namespace vrk::win {
namespace {

class MenuOwner : public CWnd {
public:
    std::vector<int> commands;

protected:
    // The low word is the chosen command's identifier, the part a menu choice is told apart by.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

TEST_F(WndTest, PopupMenusAreChosenByTheDriverAndTheirCommandArrivesAfterwards) {
    MenuOwner owner;
    owner.CreateEx(0, u"Owner", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
    CMenu menu, sub;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(sub.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 32811, u"Insert row");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 32812, u"Delete row");
    sub.AppendMenu(MF_STRING | MF_CHECKED, 32816, u"Ascending");
    // Detach hands the submenu over to `menu`, so `sub` no longer destroys it. With MF_POPUP the
    // handle takes the place of the command identifier.
    menu.AppendMenu(MF_POPUP, UINT_PTR(sub.Detach()), u"Sort");
    // Only direct entries count, the separator among them; "Ascending" belongs to the submenu.
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    // The lookup by command also searches submenus, since 32816 is not a direct entry of this
    // menu.
    EXPECT_EQ(menu.GetMenuState(32816, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));

    // The choice is set up beforehand because TrackPopupMenu does not return until the menu has
    // been answered.
    driver.onMenu(u"Ascending");
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
    EXPECT_TRUE(owner.commands.empty()) << "the command is posted";
    pumpMessages();
    EXPECT_EQ(owner.commands, std::vector<int>{32816});
    ASSERT_EQ(driver.menus().size(), 1u);
    // The driver's record is flat: the four direct entries plus "Ascending", which follows its
    // parent entry at index 4 with level 1.
    EXPECT_EQ(driver.menus()[0].entries.size(), 5u);
    EXPECT_EQ(driver.menus()[0].entries[4].level, 1);

    driver.onMenu(32812u);  // grayed: a person cannot choose it
    // With TPM_RETURNCMD the result is the chosen command itself, and 0 means that nothing was
    // chosen.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    EXPECT_TRUE(tookErrorContaining("no enabled entry with command 32812"));
    driver.onMenuCancel();
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(menuCount(), 0u) << "the submenu went with its menu";
}

TEST_F(WndTest, WindowIconsAreKeptPerKindAnswerThePreviousOneAndStayTheirMakers) {
    CWnd w;
    // The object has no window yet, so the icon is dropped. The two checks after CreateEx confirm
    // that it does not turn up later.
    EXPECT_EQ(w.SetIcon(HICON(7), FALSE), HICON_NULL) << "no window, nothing kept";
    ASSERT_TRUE(w.CreateEx(0, u"Framed", u"Title", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    EXPECT_EQ(w.GetIcon(FALSE), HICON_NULL);
    EXPECT_EQ(w.GetIcon(TRUE), HICON_NULL);

    const HICON small = createIcon(Raster(16, 16, 0xFF00FF00u)), big = createIcon(Raster(32, 32, 0xFF0000FFu));
    // Taken as a baseline, because creating the window may already have invalidated it; only the
    // increase matters.
    const unsigned invalidated = w.InvalidateCount();
    EXPECT_EQ(w.SetIcon(big, TRUE), HICON_NULL);
    EXPECT_GT(w.InvalidateCount(), invalidated) << "the caption shows it";
    // ICON_SMALL2 asks for the icon actually in use, so it falls back to the big one, while
    // GetIcon(FALSE) answers just what was set.
    EXPECT_EQ(w.SendMessage(WM_GETICON, ICON_SMALL2), LRESULT(big)) << "no small icon: the big one stands in";
    EXPECT_EQ(w.SendMessage(WM_SETICON, ICON_SMALL, LPARAM(small)), LRESULT(HICON_NULL));
    EXPECT_EQ(w.GetIcon(FALSE), small);
    EXPECT_EQ(w.GetIcon(TRUE), big);
    EXPECT_EQ(w.SendMessage(WM_GETICON, ICON_SMALL2), LRESULT(small));
    EXPECT_EQ(w.SetIcon(big, FALSE), small) << "the previous icon of the same kind";
    // Setting a null icon removes the small one and still answers what was there.
    EXPECT_EQ(w.SetIcon(HICON_NULL, FALSE), big);
    EXPECT_EQ(w.GetIcon(TRUE), big) << "the other kind is untouched";

    // Kinds the window system does not know change nothing.
    EXPECT_EQ(w.SendMessage(WM_SETICON, 5, LPARAM(small)), 0);
    EXPECT_EQ(w.SendMessage(WM_GETICON, 5), 0);
    EXPECT_EQ(w.GetIcon(FALSE), HICON_NULL);

    // The window does not own its icons: they outlive it and its object can start afresh.
    w.SetIcon(small, FALSE);
    // Counted before the destroy, so that an icon freed along with the window would show as a
    // difference.
    const std::size_t live = liveIconCount();
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_EQ(liveIconCount(), live);
    EXPECT_NE(iconRaster(small), nullptr);
    EXPECT_NE(iconRaster(big), nullptr);
    // The same object gets a second window. Its icon slots must start empty, although both icons
    // still exist.
    ASSERT_TRUE(w.CreateEx(0, u"Framed", u"Again", WS_POPUP | WS_CAPTION, CRect(0, 0, 120, 80), nullptr, 0));
    EXPECT_EQ(w.GetIcon(FALSE), HICON_NULL);
    EXPECT_EQ(w.GetIcon(TRUE), HICON_NULL);
    w.DestroyWindow();
    // The test made both icons, so it destroys them, and only once no window uses them.
    EXPECT_TRUE(DestroyIcon(small));
    EXPECT_TRUE(DestroyIcon(big));
}

}  // namespace
}  // namespace vrk::win
