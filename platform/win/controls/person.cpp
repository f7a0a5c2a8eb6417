#include "platform/win/controls/person.h"

#include "platform/win/window_system.h"

namespace vrk::win {

namespace {

// Holds the modifier keys down for the length of one action, as GetKeyState sees them.
class HeldKeys {
public:
    explicit HeldKeys(UINT keys) : shift_((keys & MK_SHIFT) && !isKeyDown(VK_SHIFT)), ctrl_((keys & MK_CONTROL) && !isKeyDown(VK_CONTROL)) {
        if (shift_) setKeyDown(VK_SHIFT, true);
        if (ctrl_) setKeyDown(VK_CONTROL, true);
    }
    ~HeldKeys() {
        if (shift_) setKeyDown(VK_SHIFT, false);
        if (ctrl_) setKeyDown(VK_CONTROL, false);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    bool shift_, ctrl_;
};

// Through the loop's translation, so the dialog and tooltips see the message first.
void deliver(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{wnd.GetSafeHwnd(), message, wParam, lParam, clockNow(), cursorPos()};
    translateAndDispatch(msg);
}

}  // namespace

void personClickAt(CWnd& wnd, POINT client, UINT keys, bool doubleClick) {
    HeldKeys held(keys);
    const HWND h = wnd.GetSafeHwnd();
    const LPARAM at = MAKELPARAM(WORD(client.x), WORD(client.y));
    POINT screen = client;
    wnd.ClientToScreen(&screen);
    setCursorPos(screen);
    deliver(wnd, WM_MOUSEMOVE, keys, at);
    // Each step may close or destroy the control (a button that ends its dialog).
    auto alive = [&] { return CWnd::FromHandle(h) == &wnd; };
    if (alive()) deliver(wnd, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    if (alive()) deliver(wnd, WM_LBUTTONUP, keys, at);
    if (!doubleClick) return;
    if (alive()) deliver(wnd, WM_LBUTTONDBLCLK, keys | MK_LBUTTON, at);
    if (alive()) deliver(wnd, WM_LBUTTONUP, keys, at);
}

void personKey(CWnd& wnd, UINT vk, UINT keys) {
    HeldKeys held(keys);
    const HWND h = wnd.GetSafeHwnd();
    deliver(wnd, WM_KEYDOWN, vk, 1);
    if (CWnd::FromHandle(h) == &wnd) deliver(wnd, WM_KEYUP, vk, LPARAM(0xC0000001u));
}

}  // namespace vrk::win
