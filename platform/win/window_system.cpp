/*
 * Keeps the window system's state in one object: handles, top-level windows, class creators,
 * focus, capture, keys, posted messages, timers and a clock that moves when told to. Windows::send
 * runs a window's procedure and counts how deeply such calls are nested. pumpMessages delivers
 * posted messages, and advanceClock fires due timers and pumps after each. A destroyed window that
 * the system owns waits in the graveyard until that nesting is back to zero, so it is not deleted
 * while its handler is on the stack. Handlers may destroy windows, so code here looks handles up
 * again after calling them.
 */
#include "platform/win/window_system.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace vrk::win {
namespace {

// A timer is identified by `hwnd` and `id` together; a null `hwnd` marks one that belongs to no
// window and must have a `proc`.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    std::uint64_t due;
    std::uint64_t order;  // ties fire in the order the timers were set
};

// `owned` holds the objects the system must delete itself, and `graveyard` those of them whose
// window is gone. `depth` counts the procedures now running. `topLevels` is ordered from the
// oldest to the newest.
struct State {
    std::unordered_map<std::uint32_t, CWnd*> table;
    std::uint32_t nextHandle = 0x10;  // handles are never reused, so a stale one names nothing
    std::vector<HWND> topLevels;
    std::vector<std::pair<std::u16string, WindowCreator>> classes;
    std::unordered_set<const CWnd*> owned;
    std::vector<CWnd*> graveyard;
    int depth = 0;
    HWND focus = HWND_NULL;
    HWND capture = HWND_NULL;
    std::deque<MSG> posted;
    bool keys[256] = {};
    std::uint64_t now = 0;
    std::vector<Timer> timers;
    std::uint64_t timerOrder = 0;
    UINT_PTR nextThreadTimer = 0x7F00;
    HCURSOR cursor = HCURSOR(IDC_ARROW);
    POINT cursorPos;
    std::vector<std::string> errors;
    std::vector<std::string> diagnostics;
};

// Never destroyed: windows in static storage (and their destructors) may outlive any order of
// static destruction.
State& state() {
    // Plain bytes have no destructor to run at exit, and the static pointer's initializer builds
    // the State once, on first use.
    alignas(State) static unsigned char storage[sizeof(State)];
    static State* s = new (storage) State;
    return *s;
}

// Folds ASCII letters alone, so class names that differ in the case of an accented letter stay
// different.
char16_t foldCase(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

void flushGraveyard() {
    State& s = state();
    while (!s.graveyard.empty()) {
        // Deleting a window may bury others, so the list is swapped out before it is walked, and
        // the outer loop runs until no more arrive.
        std::vector<CWnd*> dead;
        dead.swap(s.graveyard);
        for (CWnd* w : dead) {
            // An object its owner deleted itself meanwhile is no longer on the list.
            if (s.owned.erase(w)) delete w;
        }
    }
}

bool inSubtree(HWND hwnd, HWND root) {
    for (CWnd* w = CWnd::FromHandle(hwnd); w; w = w->GetParent())
        if (w->GetSafeHwnd() == root) return true;
    return false;
}

}  // namespace

// ---- Errors
void recordError(std::string message) { state().errors.push_back(std::move(message)); }
const std::vector<std::string>& errors() { return state().errors; }
// Leaves the list empty, so each error is handed out once.
std::vector<std::string> takeErrors() {
    std::vector<std::string> out;
    out.swap(state().errors);
    return out;
}
void recordDiagnostic(std::string message) { state().diagnostics.push_back(std::move(message)); }
const std::vector<std::string>& diagnostics() { return state().diagnostics; }

// Registered classes and the handle and timer counters are kept, so a handle from before the reset
// does not come to name a later window. Errors are dropped at the end, so a caller that wants them
// must take them first.
void resetWindowSystem() {
    State& s = state();
    // Top-level windows first; each takes its children and owned windows with it.
    while (!s.topLevels.empty()) {
        // The last entry is read anew each time because destroying one window can remove several.
        // The loop relies on destruction taking the handle off the list, as forgetWindow does.
        CWnd* w = CWnd::FromHandle(s.topLevels.back());
        if (w) w->DestroyWindow();
        else s.topLevels.pop_back();
    }
    // Children whose parent chain is broken (created under a window that never existed).
    while (!s.table.empty()) {
        CWnd* w = s.table.begin()->second;
        // A window that refuses to be destroyed is struck from the table by hand, otherwise the
        // loop would not end.
        if (!w->DestroyWindow()) s.table.erase(s.table.begin());
    }
    if (s.depth == 0) flushGraveyard();
    // Cleared only after the windows are gone, since their handlers may still post messages, set
    // timers or record errors while being destroyed.
    s.focus = s.capture = HWND_NULL;
    s.posted.clear();
    std::fill(std::begin(s.keys), std::end(s.keys), false);
    s.now = 0;
    s.timers.clear();
    s.cursor = HCURSOR(IDC_ARROW);
    s.cursorPos = {};
    s.errors.clear();
    s.diagnostics.clear();
}

// ---- Classes
bool sameClassName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

// Registering a name again, in whatever case, replaces the creator and keeps the first spelling.
void registerWindowClass(std::u16string_view className, WindowCreator creator) {
    auto& classes = state().classes;
    for (auto& [name, make] : classes)
        if (sameClassName(name, className)) {
            make = std::move(creator);
            return;
        }
    classes.emplace_back(std::u16string(className), std::move(creator));
}

bool isWindowClassRegistered(std::u16string_view className) {
    for (auto& entry : state().classes)
        if (sameClassName(entry.first, className)) return true;
    return false;
}

// An unknown class, or one with an empty creator, yields a plain CWnd and records no error;
// isWindowClassRegistered tells the cases apart. The new object belongs to the system, so the
// caller must not delete it without disown.
CWnd* newWindowOfClass(std::u16string_view className) {
    CWnd* w = nullptr;
    for (auto& [name, make] : state().classes)
        if (sameClassName(name, className) && make) {
            w = make();
            break;
        }
    if (!w) w = new CWnd;
    adoptWindow(w);
    return w;
}

void adoptWindow(CWnd* wnd) { state().owned.insert(wnd); }

// ---- Windows
std::size_t windowCount() { return state().table.size(); }
std::vector<HWND> topLevelWindows() { return state().topLevels; }

HWND activeWindow() {
    const auto& tops = state().topLevels;
    // Searches from the newest window back. A window disabled while a dialog is up is passed over.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        CWnd* w = CWnd::FromHandle(*it);
        if (w && w->IsWindowVisible() && w->IsWindowEnabled()) return *it;
    }
    return HWND_NULL;
}

// ---- Messages
void pumpMessages() {
    State& s = state();
    while (!s.posted.empty()) {
        MSG msg = s.posted.front();
        // The message is copied and removed before it is dispatched, because its handler may post
        // more or pump again. Messages posted meanwhile are handled in this same call, and those
        // for a window that has gone are dropped.
        s.posted.pop_front();
        if (CWnd::FromHandle(msg.hwnd)) translateAndDispatch(msg);
    }
    if (s.depth == 0) flushGraveyard();
}

bool postMessage(const MSG& msg) {
    if (!CWnd::FromHandle(msg.hwnd)) return false;
    state().posted.push_back(msg);
    return true;
}

// Offers the message to the target and then to each parent in turn, until one consumes it. The
// climb stops at the first window without WS_CHILD. Returns true when it was consumed, false when
// it went on to the target's procedure or the target was gone.
bool translateAndDispatch(MSG& msg) {
    HWND cur = msg.hwnd;
    while (CWnd* w = CWnd::FromHandle(cur)) {
        CWnd* parent = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr;
        // Read before the call, because PreTranslateMessage may destroy `w`.
        HWND next = parent ? parent->GetSafeHwnd() : HWND_NULL;
        if (w->PreTranslateMessage(&msg)) return true;
        cur = next;
    }
    if (CWnd* target = CWnd::FromHandle(msg.hwnd)) target->SendMessage(msg.message, msg.wParam, msg.lParam);
    return false;
}

// ---- Focus and capture
HWND setFocus(HWND hwnd) {
    State& s = state();
    HWND old = s.focus;
    if (hwnd != HWND_NULL && !CWnd::FromHandle(hwnd)) return old;
    if (hwnd == old) return old;
    // Set before the messages go out, so a WM_KILLFOCUS handler that asks for the focus already
    // sees the new window.
    s.focus = hwnd;
    if (CWnd* was = CWnd::FromHandle(old)) was->SendMessage(WM_KILLFOCUS, WPARAM(hwnd));
    // A handler of the focus loss may have moved the focus on; then that move stands.
    if (s.focus != hwnd) return old;
    if (CWnd* now = CWnd::FromHandle(hwnd)) now->SendMessage(WM_SETFOCUS, WPARAM(old));
    return old;
}

HWND focus() { return state().focus; }

// A null handle is ignored here; releaseCapture is the way to give the capture up. The loser
// learns of the new holder through lParam.
HWND setCapture(HWND hwnd) {
    State& s = state();
    HWND old = s.capture;
    if (!CWnd::FromHandle(hwnd) || hwnd == old) return old;
    s.capture = hwnd;
    if (CWnd* was = CWnd::FromHandle(old)) was->SendMessage(WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return old;
}

bool releaseCapture() {
    State& s = state();
    HWND old = s.capture;
    // Cleared before the message is sent, so a handler that calls releaseCapture again finds no
    // holder and causes no second message.
    s.capture = HWND_NULL;
    if (CWnd* was = CWnd::FromHandle(old)) was->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND capture() { return state().capture; }

// ---- Keyboard
void setKeyDown(UINT vk, bool down) {
    if (vk < 256) state().keys[vk] = down;
    // The sided keys count as the plain ones.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) state().keys[VK_SHIFT] = down;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) state().keys[VK_CONTROL] = down;
}
bool isKeyDown(UINT vk) { return vk < 256 && state().keys[vk]; }

// ---- Clock and timers
DWORD clockNow() { return DWORD(state().now); }

// Returns 0 on failure. Without a window the id passed in is ignored and a new one is handed out,
// and a `proc` is required.
UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    State& s = state();
    if (hwnd != HWND_NULL && !CWnd::FromHandle(hwnd)) return 0;
    // As on the home platform, no timer runs faster than every 10 ms.
    elapse = std::max<UINT>(elapse, 10);
    if (hwnd == HWND_NULL) {
        if (!proc) return 0;
        id = ++s.nextThreadTimer;
    } else {
        // Setting a window's timer again replaces it, which keeps one entry for each pair of
        // window and id, as killTimer expects.
        killTimer(hwnd, id);
    }
    s.timers.push_back({hwnd, id, elapse, proc, s.now + elapse, ++s.timerOrder});
    // A window timer with id 0 reports 1, so that success differs from failure. It is still stored
    // under 0, which is the id killTimer needs.
    return hwnd == HWND_NULL ? id : (id ? id : 1);
}

bool killTimer(HWND hwnd, UINT_PTR id) {
    auto& t = state().timers;
    auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it == t.end()) return false;
    t.erase(it);
    return true;
}

std::size_t timerCount() { return state().timers.size(); }

// Steps from one due time to the next, so each handler sees the clock at its own moment. From 0, a
// 40 ms timer advanced by 100 fires at 40 and 80; the clock then ends at 100 with the next firing
// due at 120.
void advanceClock(DWORD ms) {
    State& s = state();
    const std::uint64_t target = s.now + ms;
    for (;;) {
        auto& t = s.timers;
        auto next = std::min_element(t.begin(), t.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == t.end() || next->due > target) break;
        s.now = next->due;
        next->due += next->elapse;
        // Firing puts a timer behind those already waiting for the same moment. With A every 10 ms
        // and B, set after it, every 20 ms, A fires at 10, and at 20 B goes before A.
        next->order = ++s.timerOrder;
        const Timer fired = *next;  // the handler may kill or set timers
        if (fired.proc) fired.proc(fired.hwnd, WM_TIMER, fired.id, DWORD(s.now));
        else if (CWnd* w = CWnd::FromHandle(fired.hwnd)) w->SendMessage(WM_TIMER, fired.id);
        // Messages posted by this timer are handled before the next one fires.
        pumpMessages();
    }
    // A handler that advanced the clock itself may have taken it past the target already.
    s.now = std::max(s.now, target);
}

// ---- Cursor
HCURSOR currentCursor() { return state().cursor; }
HCURSOR setCursor(HCURSOR cursor) {
    HCURSOR old = state().cursor;
    state().cursor = cursor;
    return old;
}
POINT cursorPos() { return state().cursorPos; }
void setCursorPos(POINT screen) { state().cursorPos = screen; }

// ---- Dialog units
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const long long p = (long long)number * numerator;
    const long long half = std::llabs(denominator) / 2;
    long long q = (p >= 0) == (denominator > 0) ? (std::llabs(p) + half) / std::llabs(denominator)
                                                  : -((std::llabs(p) + half) / std::llabs(denominator));
    return int(q);
}
// One horizontal unit is a quarter of a base unit of 6 px, one vertical an eighth of 13 px.
int dialogUnitsToPixelsX(int units) { return MulDiv(units, 6, 4); }
int dialogUnitsToPixelsY(int units) { return MulDiv(units, 13, 8); }

namespace detail {

LRESULT Windows::send(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    State& s = state();
    // Copied now, since the handler may detach the object or delete it, and the checks afterwards
    // must not read through `wnd`.
    const HWND hwnd = wnd->hwnd_;
    MSG msg{hwnd, message, wParam, lParam, DWORD(s.now), s.cursorPos};
    const MSG* previous = wnd->current_;
    // Points at a message on this stack frame. The previous pointer is put back afterwards, so a
    // handler that sends its own window another message finds its own message current again.
    wnd->current_ = &msg;
    ++s.depth;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    --s.depth;
    // The handler may have destroyed the window, or deleted the object with it.
    auto it = s.table.find(hwnd);
    if (it != s.table.end() && it->second == wnd) wnd->current_ = previous;
    // Only the outermost call empties the graveyard; further in, an outer handler may belong to
    // one of the dead windows.
    if (s.depth == 0) flushGraveyard();
    return result;
}

void Windows::attach(CWnd* wnd, HWND hwnd) { wnd->hwnd_ = hwnd; }
void Windows::detach(CWnd* wnd) {
    wnd->hwnd_ = HWND_NULL;
    wnd->current_ = nullptr;
}

HWND newHandle(CWnd* wnd) {
    State& s = state();
    // Counts up from 0x10, so 0 stays free to mean no window.
    HWND h = HWND(s.nextHandle++);
    s.table[h] = wnd;
    return h;
}

void setHandleObject(HWND hwnd, CWnd* wnd) { state().table[hwnd] = wnd; }
void releaseHandle(HWND hwnd) { state().table.erase(hwnd); }

// Clears what refers to a window about to go, without sending focus or capture messages. The table
// entry stays until releaseHandle, and messages already posted are dropped later by pumpMessages.
void forgetWindow(HWND hwnd) {
    State& s = state();
    if (s.focus == hwnd) s.focus = HWND_NULL;
    if (s.capture == hwnd) s.capture = HWND_NULL;
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
    std::erase(s.topLevels, hwnd);
}

void addTopLevel(HWND hwnd) { state().topLevels.push_back(hwnd); }

// Queues the object rather than deleting it, as one of its methods may be running. Objects held by
// their creator are left alone.
void buryIfOwned(CWnd* wnd) {
    State& s = state();
    if (s.owned.count(wnd)) s.graveyard.push_back(wnd);
}
void flushIfIdle() {
    if (state().depth == 0) flushGraveyard();
}
bool isOwned(const CWnd* wnd) { return state().owned.count(wnd) != 0; }
// Code that deletes an owned object itself must call this first. flushGraveyard then skips the
// pointer, even if it is already buried, instead of deleting it twice.
void disown(CWnd* wnd) { state().owned.erase(wnd); }

// Whether `hwnd` is `root` or lies below it.
bool isInSubtree(HWND hwnd, HWND root) { return inSubtree(hwnd, root); }

}  // namespace detail

// Looks among the direct children first, then searches each child that has children of its own.
// With duplicate ids, one at this level wins over a deeper one.
CWnd* findControl(const CWnd* root, int id) {
    if (!root) return nullptr;
    if (CWnd* w = root->GetDlgItem(id)) return w;
    for (HWND h : root->GetChildren())
        if (CWnd* c = CWnd::FromHandle(h); c && !c->GetChildren().empty())
            if (CWnd* w = findControl(c, id)) return w;
    return nullptr;
}

// Descends to the innermost window at the point, taking the first matching child at each level.
// `top` itself is not tested, so it is returned even for a point outside it.
CWnd* windowFromPoint(CWnd* top, POINT screen) {
    if (!top) return nullptr;
    for (HWND h : top->GetChildren()) {
        CWnd* c = CWnd::FromHandle(h);
        // A hidden or disabled child is skipped with all its children, so the point falls to a
        // later sibling or to the parent.
        if (!c || !(c->GetStyle() & WS_VISIBLE) || !c->IsWindowEnabled()) continue;
        CRect r;
        c->GetWindowRect(&r);
        if (!r.PtInRect(screen)) continue;
        // A child that answers HTTRANSPARENT lets the point through to siblings after it. The
        // coordinates travel as signed 16-bit halves, which covers -32768 to 32767.
        if (c->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(WORD(screen.x), WORD(screen.y))) == HTTRANSPARENT) continue;
        return windowFromPoint(c, screen);
    }
    return top;
}

// Returns null for a handle that was released or never given out, which is how a stale handle is
// recognized.
CWnd* lookUpWindow(HWND hwnd) {
    auto& t = state().table;
    auto it = t.find(hwnd);
    return it == t.end() ? nullptr : it->second;
}

}  // namespace vrk::win
