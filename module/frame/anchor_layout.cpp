/*
 * Places child controls from a snapshot: setUp records the window's size and the children's
 * rectangles, setCodes chooses how a child follows, and place computes the new edges from the
 * snapshot and the current size. Because place never updates the snapshot, repeated resizes don't
 * pile up rounding, and going back to the recorded size gives the recorded positions. setCodes
 * must follow setUp, which starts the entries again with codes 0.
 */
#include "module/frame/anchor_layout.h"

#include "core/strings/vrk_string.h"
#include "platform/win/api.h"

namespace vrk::ui {

namespace {
constexpr int kBit1 = 1, kBit2 = 2, kBit4 = 4;
}

void HvAnchorLayout::setUp(HWND window) {
    // Cleared before the handle is checked, so a set-up without a window leaves no old entries.
    entries_.clear();
    window_ = window;
    const CWnd* wnd = CWnd::FromHandle(window);
    if (!wnd) return;
    wnd->GetWindowRect(&recorded_);
    for (HWND child : wnd->GetChildren()) {
        const CWnd* c = CWnd::FromHandle(child);
        if (!c || Vrk_String(c->GetClassName()).equal(u"ToolbarWindow32", false)) continue;
        entries_.push_back({child, c->GetWindowRectInParent(), 0, 0});
    }
}

bool HvAnchorLayout::setCodes(int id, int horizontal, int vertical) {
    const CWnd* wnd = CWnd::FromHandle(window_);
    const CWnd* child = wnd ? wnd->GetDlgItem(id) : nullptr;
    if (!child) return false;
    for (Entry& e : entries_)
        if (e.child == child->GetSafeHwnd()) {
            e.horizontal = horizontal;
            e.vertical = vertical;
            return true;
        }
    return false;
}

void HvAnchorLayout::placeAxis(int code, int low, int high, int recorded, int current, int& newLow, int& newHigh) {
    // A window recorded with no extent gives no ratio to scale by; it then keeps the positions.
    const double ratio = recorded != 0 ? double(current) / double(recorded) : 1.0;
    const int grown = current - recorded;
    // Bit 2 is tested first, so code 7 acts as 6. When 200 grows to 299, a low edge of 20 stays 20
    // with bit 2, becomes 119 with code 5, and otherwise 29 (29.9 cut).
    if (code & kBit2) newLow = low;
    else if ((code & kBit1) && (code & kBit4)) newLow = low + grown;
    else newLow = int(low * ratio);
    // Needs newLow settled first: code 1 turns 20..60 into 29..69 by adding the old size to it.
    if (code & kBit4) newHigh = high + grown;
    else if (code & kBit1) newHigh = newLow + (high - low);
    else newHigh = int(high * ratio);
}

void HvAnchorLayout::place() const {
    const CWnd* wnd = CWnd::FromHandle(window_);
    if (!wnd) return;
    CRect now;
    wnd->GetWindowRect(&now);
    HDWP batch = BeginDeferWindowPos(int(entries_.size()));
    for (const Entry& e : entries_) {
        if (!::IsWindow(e.child)) continue;  // gone since set-up: nothing to place
        CRect r;
        placeAxis(e.horizontal, e.rect.left, e.rect.right, recorded_.Width(), now.Width(), r.left, r.right);
        placeAxis(e.vertical, e.rect.top, e.rect.bottom, recorded_.Height(), now.Height(), r.top, r.bottom);
        batch = DeferWindowPos(batch, e.child, HWND_NULL, r.left, r.top, r.Width(), r.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(batch);
}

}  // namespace vrk::ui
