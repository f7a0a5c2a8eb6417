#pragma once
// The window system's process-wide state and services behind CWnd: the handle table, the window
// classes, focus, capture, the keyboard state, posted messages, timers on the driver's clock,
// the cursor, and the list of errors that a test fails on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/wnd.h"

namespace vrk::win {

// ---- Errors: faults a test must not pass over (an unscripted dialog, an action on a window
// that is gone, a dialog that cannot be created). The fixture fails a test that leaves any.
void recordError(std::string message);
const std::vector<std::string>& errors();
std::vector<std::string> takeErrors();
// Notes that are not failures (a resource looked up and not found, which callers may expect).
void recordDiagnostic(std::string message);
const std::vector<std::string>& diagnostics();

// Destroys every window, kills every timer, drops posted messages, clears focus, capture,
// keyboard state, errors and diagnostics, and sets the clock to 0. Class registrations stay.
void resetWindowSystem();

// ---- Window classes. Windows made from templates are created by class name (caselessly, as
// the platform compares class names); a class without a creator gets a plain CWnd.
using WindowCreator = std::function<CWnd*()>;
void registerWindowClass(std::u16string_view className, WindowCreator creator);
bool isWindowClassRegistered(std::u16string_view className);
// A new object for `className`, owned by the window system: it is deleted after its window is
// destroyed.
CWnd* newWindowOfClass(std::u16string_view className);
// Hands an object to the window system, which deletes it after its window is destroyed.
void adoptWindow(CWnd* wnd);
bool sameClassName(std::u16string_view a, std::u16string_view b);

// ---- Windows
std::size_t windowCount();
CWnd* lookUpWindow(HWND hwnd);
// The first window with identifier `id` below `root`: its children first, then theirs.
CWnd* findControl(const CWnd* root, int id);
// The deepest visible, enabled window under a screen point inside `top`, skipping windows that
// answer WM_NCHITTEST with HTTRANSPARENT (labels, group boxes); `top` itself when none.
CWnd* windowFromPoint(CWnd* top, POINT screen);
// Top-level windows, in the order they were created.
std::vector<HWND> topLevelWindows();
// The top-level window that takes keyboard input when no window has the focus: the newest
// visible, enabled top-level window.
HWND activeWindow();

// ---- Messages
// Queues a message for its window; false when the window is gone.
bool postMessage(const MSG& msg);
// Dispatches posted messages until the queue is empty (messages posted meanwhile included).
void pumpMessages();
// Runs a message through PreTranslateMessage from its window up through the ancestors, then
// dispatches it unless one handled it. Returns whether it was handled before dispatch.
bool translateAndDispatch(MSG& msg);

// ---- Focus and capture (CWnd::SetFocus and friends are built on these).
// Moves the focus: WM_KILLFOCUS to the window that had it (wParam: the new one), then
// WM_SETFOCUS to the new one (wParam: the old one). Null clears the focus. Returns the old focus;
// a handle that names no window changes nothing.
HWND setFocus(HWND hwnd);
HWND focus();
HWND setCapture(HWND hwnd);
bool releaseCapture();
HWND capture();

// ---- Keyboard state as GetKeyState reports it; the driver sets it around the keys it presses.
void setKeyDown(UINT vk, bool down);
bool isKeyDown(UINT vk);

// ---- Clock and timers. The clock is the driver's: it moves only through advanceClock, which
// fires every timer that falls due on the way, in due order (equal times: the order they were set).
DWORD clockNow();
void advanceClock(DWORD ms);
std::size_t timerCount();
// A window timer sends WM_TIMER to `hwnd` (or calls `proc`); a timer of no window gets a fresh
// identifier and calls `proc`. Setting a window's timer again restarts it. 0 on failure.
UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
bool killTimer(HWND hwnd, UINT_PTR id);

// ---- The cursor shape last set (LoadCursor values for the standard shapes).
HCURSOR currentCursor();
HCURSOR setCursor(HCURSOR cursor);
// The mouse position in screen coordinates, as the driver moved it last.
POINT cursorPos();
void setCursorPos(POINT screen);

// ---- The screen: one fixed size, so that placements are the same on every machine.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// ---- Dialog units: the fixed base units that make sizes the same on every machine.
int dialogUnitsToPixelsX(int units);
int dialogUnitsToPixelsY(int units);
int MulDiv(int number, int numerator, int denominator);

namespace detail {

// The window system's access to CWnd's private state and protected handlers.
class Windows {
public:
    static LRESULT send(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void attach(CWnd* wnd, HWND hwnd);
    static void detach(CWnd* wnd);
    static CRect& rect(CWnd* wnd) { return wnd->rect_; }
    static DWORD& style(CWnd* wnd) { return wnd->style_; }
    static std::vector<HWND>& children(CWnd* wnd) { return wnd->children_; }
    static HWND& parent(CWnd* wnd) { return wnd->parent_; }
    static HWND& owner(CWnd* wnd) { return wnd->owner_; }
    static bool& destroying(CWnd* wnd) { return wnd->destroying_; }
    static std::u16string& text(CWnd* wnd) { return wnd->text_; }
    static std::u16string& className(CWnd* wnd) { return wnd->className_; }
    static DWORD& exStyle(CWnd* wnd) { return wnd->exStyle_; }
    static UINT& id(CWnd* wnd) { return wnd->id_; }
    static HFONT& font(CWnd* wnd) { return wnd->font_; }
};

// Handle table.
HWND newHandle(CWnd* wnd);
void setHandleObject(HWND hwnd, CWnd* wnd);
void releaseHandle(HWND hwnd);
// Window state that the system keeps up when a window goes: focus, capture, timers.
void forgetWindow(HWND hwnd);
void addTopLevel(HWND hwnd);
// Objects owned by the system are deleted when no message is being dispatched any more.
void buryIfOwned(CWnd* wnd);
bool isOwned(const CWnd* wnd);
void disown(CWnd* wnd);
bool isInSubtree(HWND hwnd, HWND root);
// Deletes buried objects when no message is being dispatched.
void flushIfIdle();

}  // namespace detail
}  // namespace vrk::win
