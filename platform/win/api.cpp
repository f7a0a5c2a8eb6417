/*
 * Maps handle calls onto CWnd objects: a call looks its handle up through from() and forwards to
 * the matching method, so a destroyed window is noticed at the call and no pointer is kept by the
 * caller. Deferred moves take three steps: BeginDeferWindowPos opens a batch, DeferWindowPos
 * appends to it, and EndDeferWindowPos sets the rectangles before it sends notifications. Open
 * batches live in one shared table keyed by batch handle. Focus, capture and timer calls keep no
 * state here and go straight to the window system.
 */
#include "platform/win/api.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/win/window_system.h"
#include "platform/win/wnd.h"

namespace ws = vrk::win;

namespace {
CWnd* from(HWND hwnd) { return CWnd::FromHandle(hwnd); }
}  // namespace

BOOL IsWindow(HWND hwnd) { return from(hwnd) != nullptr; }

// A result of 0 may come from the handler or from a dead handle; callers that must tell them apart
// need IsWindow.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* w = from(hwnd);
    return w ? w->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* w = from(hwnd);
    return w ? w->PostMessage(message, wParam, lParam) : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    CWnd* d = from(dialog);
    CWnd* w = d ? d->GetDlgItem(id) : nullptr;
    return w ? w->GetSafeHwnd() : HWND_NULL;
}

int GetDlgCtrlID(HWND hwnd) {
    CWnd* w = from(hwnd);
    return w ? w->GetDlgCtrlID() : 0;
}

HWND GetParent(HWND hwnd) {
    CWnd* w = from(hwnd);
    CWnd* p = w ? w->GetParent() : nullptr;
    return p ? p->GetSafeHwnd() : HWND_NULL;
}

BOOL DestroyWindow(HWND hwnd) {
    CWnd* w = from(hwnd);
    return w ? w->DestroyWindow() : FALSE;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    CWnd* w = from(hwnd);
    return w ? w->ShowWindow(cmd) : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    CWnd* w = from(hwnd);
    return w ? w->IsWindowVisible() : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    CWnd* w = from(hwnd);
    return w ? w->EnableWindow(enable) : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    CWnd* w = from(hwnd);
    return w ? w->IsWindowEnabled() : FALSE;
}

// TRUE says that the window exists, not that the text changed.
BOOL SetWindowText(HWND hwnd, std::u16string_view text) {
    CWnd* w = from(hwnd);
    if (!w) return FALSE;
    w->SetWindowText(text);
    return TRUE;
}

std::u16string GetWindowText(HWND hwnd) {
    CWnd* w = from(hwnd);
    return w ? w->GetWindowText() : std::u16string();
}

// On failure the caller's rectangle is left as it was, so test the result before reading it.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    CWnd* w = from(hwnd);
    if (!w) return FALSE;
    w->GetWindowRect(rect);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    CWnd* w = from(hwnd);
    if (!w) return FALSE;
    w->GetClientRect(rect);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    CWnd* w = from(hwnd);
    if (!w) return FALSE;
    w->ClientToScreen(point);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    CWnd* w = from(hwnd);
    if (!w) return FALSE;
    w->ScreenToClient(point);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    CWnd* w = from(hwnd);
    if (!w) return FALSE;
    w->MoveWindow(x, y, width, height, repaint);
    return TRUE;
}

namespace {
// The topmost and not-topmost values are treated like HWND_TOP, so there is no separate topmost
// layer. A handle that names no window gives null.
const CWnd* insertAfter(HWND after) {
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) return &CWnd::wndTop;
    if (after == HWND_BOTTOM) return &CWnd::wndBottom;
    return from(after);
}
}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    CWnd* w = from(hwnd);
    return w ? w->SetWindowPos(insertAfter(after), x, y, cx, cy, flags) : FALSE;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    CWnd* w = from(hwnd);
    if (!w) return FALSE;
    w->InvalidateRect(rect, erase);
    return TRUE;
}

// ---------------------------------------------------------------- deferred moves

namespace {

// Keeps handles instead of CWnd pointers, because a window may be destroyed between DeferWindowPos
// and EndDeferWindowPos.
struct DeferredMove {
    HWND hwnd;
    HWND after;
    int x, y, cx, cy;
    UINT flags;
};

struct Batches {
    std::unordered_map<std::uint32_t, std::vector<DeferredMove>> open;
    std::uint32_t next = 1;
};

// One table for the process, built on first use. Nothing here locks it, so batches belong to a
// single thread.
Batches& batches() {
    static Batches b;
    return b;
}

}  // namespace

HDWP BeginDeferWindowPos(int count) {
    Batches& b = batches();
    // The counter runs on from 1 and is not reset, so the handle of a finished batch does not come
    // to name a newer one unless the 32 bits wrap.
    const HDWP h = HDWP(b.next++);
    // Indexing creates the empty batch. The count only reserves room: more moves may follow, and a
    // negative count reserves none.
    b.open[h].reserve(std::size_t(std::max(0, count)));
    return h;
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    auto it = batches().open.find(batch);
    if (it == batches().open.end()) return HDWP_NULL;
    if (!from(hwnd)) {
        // As on the home platform, a bad window spoils the whole batch.
        batches().open.erase(it);
        // The batch is gone by now, so later calls with its old handle fail too, and the moves
        // already collected are not applied.
        return HDWP_NULL;
    }
    it->second.push_back({hwnd, after, x, y, cx, cy, flags});
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
    auto it = batches().open.find(batch);
    if (it == batches().open.end()) return FALSE;
    // The moves are taken out and the batch erased before any message goes out. A handler can then
    // open or end other batches without disturbing this list, and ending the same handle twice
    // gives FALSE.
    std::vector<DeferredMove> moves = std::move(it->second);
    batches().open.erase(it);
    // First every rectangle, then the notifications, in the order the moves were given.
    struct Change {
        HWND hwnd;
        // Taken before the new rectangle is written, in the parent's coordinates; it decides later
        // whether WM_MOVE and WM_SIZE are due.
        CRect before;
    };
    std::vector<Change> changes;
    for (const DeferredMove& m : moves) {
        CWnd* w = from(m.hwnd);
        if (!w) continue;
        changes.push_back({m.hwnd, w->GetWindowRectInParent()});
        // A reference to the stored rectangle, so writing to it changes the window at once and
        // sends nothing.
        CRect& r = ws::detail::Windows::rect(w);
        if (!(m.flags & SWP_NOMOVE)) r.MoveToXY(m.x, m.y);
        if (!(m.flags & SWP_NOSIZE)) {
            // The size is measured from the corner just moved. A window at (10, 10) sent to (100,
            // 50) with size 80 by 20 ends with right 180 and bottom 70; a negative size becomes
            // empty.
            r.right = r.left + std::max(0, m.cx);
            r.bottom = r.top + std::max(0, m.cy);
        }
    }
    for (std::size_t i = 0; i < moves.size() && i < changes.size(); ++i) {
        CWnd* w = from(changes[i].hwnd);
        if (!w) continue;
        const CRect now = w->GetWindowRectInParent();
        const CRect before = changes[i].before;
        // SetWindowPos with the rectangle already in place moves nothing; only the order, the
        // visibility and the notifications remain to be done.
        const UINT flags = moves[i].flags | SWP_NOMOVE | SWP_NOSIZE;
        w->SetWindowPos(insertAfter(moves[i].after), 0, 0, 0, 0, flags);
        // The call above can run handlers that destroy the window, so the handle is looked up
        // again before w is used.
        if (!from(changes[i].hwnd)) continue;
        w->Invalidate();
        // The position travels as two 16-bit words, x in the low one: left 100 and top 50 give
        // 0x00320064.
        if (now.TopLeft() != before.TopLeft()) w->SendMessage(WM_MOVE, 0, MAKELPARAM(WORD(now.left), WORD(now.top)));
        // Looked up once more, since the WM_MOVE handler may have destroyed the window. A change
        // of the outer size triggers the message, but the message carries the client size.
        if (from(changes[i].hwnd) && now.Size() != before.Size()) {
            CRect client;
            w->GetClientRect(&client);
            w->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(client.Width()), WORD(client.Height())));
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------- focus, capture, timers, keys

HWND SetFocus(HWND hwnd) { return ws::setFocus(hwnd); }
HWND GetFocus() { return ws::focus(); }
HWND SetCapture(HWND hwnd) { return ws::setCapture(hwnd); }
BOOL ReleaseCapture() { return ws::releaseCapture(); }
HWND GetCapture() { return ws::capture(); }
HWND GetActiveWindow() { return ws::activeWindow(); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) { return ws::setTimer(hwnd, id, elapse, proc); }
BOOL KillTimer(HWND hwnd, UINT_PTR id) { return ws::killTimer(hwnd, id); }
DWORD GetTickCount() { return ws::clockNow(); }

// A negative key code counts as up. Only the high bit is reported, so a toggle state such as Caps
// Lock cannot be read from the result.
short GetKeyState(int vk) { return vk >= 0 && ws::isKeyDown(UINT(vk)) ? short(0x8000) : 0; }
short GetAsyncKeyState(int vk) { return GetKeyState(vk); }

BOOL GetCursorPos(LPPOINT point) {
    *point = ws::cursorPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    ws::setCursorPos({x, y});
    return TRUE;
}

// The cursor handle is the id itself; nothing is loaded and the instance is ignored.
HCURSOR LoadCursor(const void*, UINT id) { return HCURSOR(id); }
HCURSOR SetCursor(HCURSOR cursor) { return ws::setCursor(cursor); }
HCURSOR GetCursor() { return ws::currentCursor(); }

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return ws::kScreenWidth;
    case SM_CYSCREEN: return ws::kScreenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

// The same object on each call and never null, so callers need no check.
CWinApp* AfxGetApp() {
    static CWinApp app;
    return &app;
}
