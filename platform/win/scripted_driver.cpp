/*
 * Plays the person at the keyboard and mouse from prepared scripts. Answers for dialogs, message
 * boxes, file dialogs, menus and picks wait in queues until the window system calls the matching
 * ScriptedDriver method, which takes one out; a missing or unsuitable answer is recorded as an
 * error and treated as a cancel. A dialog script receives a Dlg, which checks that its window and
 * control can be used before it sends input. Keys go through translateAndDispatch, mouse input
 * through gesture() and deliverMouse(), which share the pendingMouse_ queue with tracking loops.
 * checkFinished() belongs at the end, where it reports answers left unused.
 */
#include "platform/win/scripted_driver.h"

#include <algorithm>
#include <cstdio>

#include "platform/os/utf.h"
#include "platform/win/controls/person.h"
#include "platform/win/dialog.h"
#include "platform/win/menu.h"
#include "platform/win/window_system.h"

namespace vrk::win {
namespace {

std::string utf8(std::u16string_view s) { return os::utf16ToUtf8(s); }

std::string nameOf(HWND hwnd) {
    CWnd* w = CWnd::FromHandle(hwnd);
    if (!w) return "a window that does not exist";
    std::string name = "window \"" + utf8(w->GetWindowText()) + "\"";
    // Dialogs are named by template number as well as caption, since captions can repeat or be
    // empty; a number of 0 keeps the plain window form.
    if (UINT id = dialogTemplateId(hwnd)) name = "dialog " + std::to_string(id) + " \"" + utf8(w->GetWindowText()) + "\"";
    return name;
}

// Holds modifier keys down for one action, as GetKeyState sees them.
class HeldKeys {
public:
    explicit HeldKeys(UINT keys) {
        hold(VK_SHIFT, keys & kShift);
        hold(VK_CONTROL, keys & kCtrl);
        hold(VK_MENU, keys & kAlt);
    }
    ~HeldKeys() {
        for (UINT vk : held_) setKeyDown(vk, false);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    void hold(UINT vk, bool want) {
        // A key that is already down is not recorded, so the destructor releases just what this
        // object pressed and nested holds do not release each other's keys.
        if (!want || isKeyDown(vk)) return;
        setKeyDown(vk, true);
        held_.push_back(vk);
    }
    std::vector<UINT> held_;
};

// The character a key gives, as the loop's translation makes it.
char16_t charOfKey(UINT vk, UINT keys) {
    // With Alt the press goes out as WM_SYSKEYDOWN, and key() sends no WM_CHAR for it.
    if (keys & kAlt) return 0;
    switch (vk) {
    case VK_RETURN: return u'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return u'\t';
    case VK_BACK: return 0x08;
    case VK_SPACE: return u' ';
    default: break;
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives the control character by alphabet position: Ctrl+C is 67 - 65 +
        // 1 = 3.
        if (keys & kCtrl) return char16_t(vk - 'A' + 1);
        return char16_t((keys & kShift) ? vk : vk + 32);
    }
    if (vk >= '0' && vk <= '9' && !(keys & kCtrl)) return char16_t(vk);
    return 0;
}

// The key that types a character (0 for characters without a key of their own).
UINT keyOfChar(char16_t c) {
    // Case is lost here, as "a" and "A" both map to key 65; type() therefore sends the original
    // character in its WM_CHAR instead of deriving it from the key.
    if (c >= u'a' && c <= u'z') return UINT(c - 32);
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return UINT(c);
    if (c == u' ') return VK_SPACE;
    return 0xE7;  // VK_PACKET: a character from outside the keyboard layout
}

MSG makeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The time and cursor position are stamped now, so the cursor has to be moved before the
    // message is made.
    return MSG{hwnd, message, wParam, lParam, clockNow(), cursorPos()};
}

// The window that takes keys pressed in `top`: the focus when it lies inside `top`.
HWND keyTarget(HWND top) {
    const HWND f = focus();
    // Asked anew for each message, because handling one may move the focus. Without a focus inside
    // top, the keys go to top itself.
    return f != HWND_NULL && detail::isInSubtree(f, top) ? f : top;
}

// A control counts as enabled only if it and its parents up to and including top are enabled, so a
// disabled page blocks the controls on it.
bool enabledUpTo(const CWnd* w, const CWnd* top) {
    for (const CWnd* p = w; p; p = p->GetParent()) {
        if (!p->IsWindowEnabled()) return false;
        if (p == top) break;
    }
    return true;
}

bool allowedAnswer(UINT buttons, int answer) {
    switch (buttons) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    case MB_CANCELTRYCONTINUE: return answer == IDCANCEL || answer == IDTRYAGAIN || answer == IDCONTINUE;
    // An unknown button set accepts no answer, so messageBox() reports it and falls back to
    // cancelAnswer().
    default: return false;
    }
}

// What closing the box without choosing gives.
int cancelAnswer(UINT buttons) {
    switch (buttons) {
    case MB_OK: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    // The remaining known sets have a Cancel button. For the sets listed in allowedAnswer(), the
    // value returned here is one that it accepts.
    default: return IDCANCEL;
    }
}

}  // namespace

// ---------------------------------------------------------------- Dlg

Dlg::Dlg(ScriptedDriver& driver, HWND hwnd) : driver_(&driver), hwnd_(hwnd), name_(nameOf(hwnd)) {}

// The window is looked up by handle each time and no pointer is kept, so a Dlg can outlive its
// window and notice that it is gone.
CWnd* Dlg::wnd() const { return CWnd::FromHandle(hwnd_); }
CDialog* Dlg::dialog() const { return dynamic_cast<CDialog*>(wnd()); }
UINT Dlg::templateId() const { return dialogTemplateId(hwnd_); }
std::u16string Dlg::caption() const {
    CWnd* w = wnd();
    return w ? w->GetWindowText() : std::u16string();
}

// The name was taken when the Dlg was made, so messages can still name a window that has since
// closed; later caption changes do not show in it.
std::string Dlg::describe() const { return name_; }

bool Dlg::check(const char* action) const {
    CWnd* w = wnd();
    if (!w) {
        recordError(std::string(action) + ": " + name_ + " is gone");
        return false;
    }
    // A modal dialog can still have a window after EndDialog, so an ended one is refused as well
    // as a destroyed one.
    if (auto* d = dynamic_cast<CDialog*>(w); d && d->IsModal() && d->IsEnded()) {
        recordError(std::string(action) + ": " + name_ + " has ended");
        return false;
    }
    return true;
}

namespace {

// The first shown window with identifier `id` below `root`, searched as findControl does but
// only through shown windows.
CWnd* findShownControl(const CWnd* root, int id) {
    if (!root) return nullptr;
    const auto shown = [](HWND h) {
        CWnd* c = CWnd::FromHandle(h);
        // Tests the window's own WS_VISIBLE bit, not that of its parents. A hidden page is left
        // out because the search does not descend into it.
        return c && (c->GetStyle() & WS_VISIBLE) ? c : nullptr;
    };
    // Direct children are tried before going deeper, so a control on the dialog itself wins over
    // one with the same number on a page.
    for (HWND h : root->GetChildren())
        if (CWnd* c = shown(h); c && c->GetDlgCtrlID() == id) return c;
    for (HWND h : root->GetChildren())
        if (CWnd* c = shown(h); c && !c->GetChildren().empty())
            if (CWnd* w = findShownControl(c, id)) return w;
    return nullptr;
}

}  // namespace

// A person addresses what is in front of them: where the pages of a tab control share
// identifiers, the control on the page shown is meant.
CWnd* Dlg::find(int id) const {
    if (CWnd* shown = findShownControl(wnd(), id)) return shown;
    // Falls back to hidden controls so that usable() can say a control is hidden instead of
    // missing, and text() can still read it.
    return findControl(wnd(), id);
}

CWnd* Dlg::control(int id) const {
    CWnd* c = find(id);
    if (!c) recordError(name_ + " has no control " + std::to_string(id));
    return c;
}

std::u16string Dlg::text(int id) const {
    CWnd* c = control(id);
    return c ? c->GetWindowText() : std::u16string();
}

// A missing control gives false and also records an error, so a test cannot mistake a mistyped
// number for a hidden control.
bool Dlg::visible(int id) const {
    CWnd* c = control(id);
    return c && c->IsWindowVisible();
}

bool Dlg::enabled(int id) const {
    CWnd* c = control(id);
    return c && enabledUpTo(c, wnd());
}

bool Dlg::focused(int id) const {
    CWnd* c = find(id);
    // Focus on a child of the control counts too, as with the edit field inside a combo box. A
    // missing control gives false without an error.
    return c && detail::isInSubtree(vrk::win::focus(), c->GetSafeHwnd());
}

int Dlg::focusedId() const {
    CWnd* f = CWnd::FromHandle(vrk::win::focus());
    // Focus outside the dialog, or on the dialog window itself, gives 0. Otherwise the number is
    // that of the focused window, which may be an inner child with a number of its own.
    if (!f || !detail::isInSubtree(f->GetSafeHwnd(), hwnd_) || f->GetSafeHwnd() == hwnd_) return 0;
    return f->GetDlgCtrlID();
}

CWnd* Dlg::usable(int id, const char* action) const {
    // The window is checked before the control, so a closed dialog is reported as gone and not as
    // lacking a control. After that, the first reason that applies is the one recorded.
    if (!check(action)) return nullptr;
    CWnd* c = find(id);
    std::string why;
    if (!c) why = "there is no control " + std::to_string(id);
    else if (!c->IsWindowVisible()) why = "control " + std::to_string(id) + " is hidden";
    else if (!enabledUpTo(c, wnd())) why = "control " + std::to_string(id) + " is disabled";
    if (!why.empty()) {
        recordError(std::string(action) + " in " + name_ + ": " + why);
        return nullptr;
    }
    return c;
}

namespace {
// A client area of 80 by 20 gives the client point (40, 10), which is then moved to screen
// coordinates.
POINT centreOnScreen(CWnd* c) {
    CRect r;
    c->GetClientRect(&r);
    POINT p = r.CenterPoint();
    c->ClientToScreen(&p);
    return p;
}
}  // namespace

bool Dlg::click(int id, UINT keys) {
    CWnd* c = usable(id, "click");
    if (!c) return false;
    const POINT at = centreOnScreen(c);
    // The release is handed over together with the press, because a control may run its own
    // tracking loop inside the press and needs to find the release there.
    driver_->gesture(hwnd_, c->GetSafeHwnd(), at, WM_LBUTTONDOWN, keys, {{WM_LBUTTONUP, keys, at}});
    return true;
}

bool Dlg::doubleClick(int id, UINT keys) {
    CWnd* c = usable(id, "double click");
    if (!c) return false;
    const POINT at = centreOnScreen(c);
    // The second press arrives as WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN. Its
    // MK_LBUTTON makes gesture() show the button as down while it is handled.
    driver_->gesture(hwnd_, c->GetSafeHwnd(), at, WM_LBUTTONDOWN, keys,
                     {{WM_LBUTTONUP, keys, at}, {WM_LBUTTONDBLCLK, keys | MK_LBUTTON, at}, {WM_LBUTTONUP, keys, at}});
    return true;
}

bool Dlg::rightClick(int id, UINT keys) {
    CWnd* c = usable(id, "right click");
    if (!c) return false;
    const POINT at = centreOnScreen(c);
    driver_->gesture(hwnd_, c->GetSafeHwnd(), at, WM_RBUTTONDOWN, keys, {{WM_RBUTTONUP, keys, at}});
    return true;
}

bool Dlg::focus(int id) {
    CWnd* c = usable(id, "focus");
    if (!c) return false;
    // Focus that is already inside the control is left alone, so an inner edit field keeps it
    // along with its selection. The result says the control was usable, not that it accepted the
    // focus.
    if (!detail::isInSubtree(vrk::win::focus(), c->GetSafeHwnd())) c->SetFocus();
    pumpMessages();
    return true;
}

bool Dlg::type(int id, std::u16string_view text) {
    if (!focus(id)) return false;
    return type(text);
}

bool Dlg::retype(int id, std::u16string_view text) {
    if (!focus(id)) return false;
    // Old text is selected only where the control reports DLGC_HASSETSEL; the first typed
    // character then replaces it. With an empty text nothing is typed, so the old text stays,
    // merely selected.
    if (CWnd* f = CWnd::FromHandle(vrk::win::focus()); f && (f->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL))
        f->SendMessage(EM_SETSEL, 0, -1);
    return type(text);
}

bool Dlg::type(std::u16string_view text) {
    if (!check("type")) return false;
    for (char16_t ch : text) {
        // Checked before each character, so a dialog that closes on the last one is no error,
        // while one that closes earlier is reported.
        if (!alive()) {
            recordError("type: " + name_ + " closed before the text was typed to the end");
            return false;
        }
        if (ch == u'\n') {
            // Return and Tab go through key(), so they can press a default button or move the
            // focus; the characters after them follow the new focus.
            key(VK_RETURN);
            continue;
        }
        if (ch == u'\t') {
            key(VK_TAB);
            continue;
        }
        const UINT vk = keyOfChar(ch);
        MSG down = makeMsg(keyTarget(hwnd_), WM_KEYDOWN, vk, 1);
        // A press that was handled produces no character. Otherwise WM_CHAR goes to the window
        // that got the press, provided it still exists, even if the focus has moved.
        if (!translateAndDispatch(down)) {
            MSG chr = makeMsg(down.hwnd, WM_CHAR, ch, 1);
            if (CWnd::FromHandle(chr.hwnd)) translateAndDispatch(chr);
        }
        if (alive()) {
            // The release goes to the window that has the focus now. Its lParam is the usual one
            // for WM_KEYUP: repeat count 1 with the previous-state and transition bits set.
            MSG up = makeMsg(keyTarget(hwnd_), WM_KEYUP, vk, LPARAM(0xC0000001u));
            translateAndDispatch(up);
        }
        pumpMessages();
    }
    return true;
}

PersonActions* Dlg::person(int id, const char* action) const {
    CWnd* c = usable(id, action);
    if (!c) return nullptr;
    // The choosing and ticking actions go through this interface, so a control class has to
    // implement PersonActions before scripts can use choose() or tick() on it.
    auto* person = dynamic_cast<PersonActions*>(c);
    if (!person)
        recordError(std::string(action) + " in " + name_ + ": control " + std::to_string(id) + " (" +
                    utf8(c->GetClassName()) + ") has no entries or boxes");
    return person;
}

bool Dlg::choose(int id, std::u16string_view entry) {
    PersonActions* p = person(id, "choose");
    const bool ok = p && p->personChoose(entry);
    // An error is added only when the control was reached; otherwise person() has already recorded
    // why not.
    if (p && !ok)
        recordError("choose in " + name_ + ": control " + std::to_string(id) + " has no entry \"" + utf8(entry) + "\"");
    // Messages are pumped whether or not the choice worked, so posted notifications have been
    // handled when the script goes on.
    pumpMessages();
    return ok;
}

bool Dlg::chooseIndex(int id, int index, bool doubleClick) {
    PersonActions* p = person(id, "choose");
    const bool ok = p && p->personChooseIndex(index, doubleClick);
    if (p && !ok) recordError("choose in " + name_ + ": control " + std::to_string(id) + " has no entry " + std::to_string(index));
    pumpMessages();
    return ok;
}

bool Dlg::tick(int id, int state, int index) {
    PersonActions* p = person(id, "tick");
    const bool ok = p && p->personTick(state, index);
    if (p && !ok) recordError("tick in " + name_ + ": control " + std::to_string(id) + " cannot show state " + std::to_string(state));
    pumpMessages();
    return ok;
}

bool Dlg::key(UINT vk, UINT keys) {
    if (!check("key")) return false;
    // Held until the function returns, so handlers run by pumpMessages() still see the modifiers
    // down.
    HeldKeys held(keys);
    const bool alt = keys & kAlt;
    MSG down = makeMsg(keyTarget(hwnd_), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1);
    const bool handled = translateAndDispatch(down);
    // For example, "A" with Shift sends WM_KEYDOWN 65, WM_CHAR "A" and WM_KEYUP 65. If the press
    // was handled or closed its window, no character is sent.
    if (const char16_t ch = charOfKey(vk, keys); ch && !handled && CWnd::FromHandle(down.hwnd)) {
        MSG chr = makeMsg(down.hwnd, WM_CHAR, ch, 1);
        translateAndDispatch(chr);
    }
    if (alive()) {
        MSG up = makeMsg(keyTarget(hwnd_), alt ? WM_SYSKEYUP : WM_KEYUP, vk, LPARAM(0xC0000001u));
        translateAndDispatch(up);
    }
    pumpMessages();
    return true;
}

// The key is not sent when the control cannot be focused, so it does not reach some other control
// instead.
bool Dlg::key(int id, UINT vk, UINT keys) { return focus(id) && key(vk, keys); }

namespace {
POINT toScreen(CWnd* w, POINT client) {
    w->ClientToScreen(&client);
    return client;
}
}  // namespace

bool Dlg::mouseDown(POINT at, UINT keys) {
    if (!check("mouse down")) return false;
    // With nothing queued after the press, gesture() returns with the left button still down;
    // mouseMove() and mouseUp() then continue the action.
    driver_->gesture(hwnd_, HWND_NULL, toScreen(wnd(), at), WM_LBUTTONDOWN, keys, {});
    return true;
}

bool Dlg::mouseMove(POINT at, UINT keys) {
    if (!check("mouse move")) return false;
    HeldKeys held(keys);
    // MK_LBUTTON is added from the key state, so a move after mouseDown() counts as a drag without
    // the caller saying so.
    driver_->deliverMouse(hwnd_, HWND_NULL, WM_MOUSEMOVE, keys | (isKeyDown(VK_LBUTTON) ? MK_LBUTTON : 0), toScreen(wnd(), at));
    pumpMessages();
    return true;
}

bool Dlg::mouseUp(POINT at, UINT keys) {
    if (!check("mouse up")) return false;
    HeldKeys held(keys);
    // Cleared before delivery, so a handler that reads the key state during WM_LBUTTONUP finds the
    // button up.
    setKeyDown(VK_LBUTTON, false);
    driver_->deliverMouse(hwnd_, HWND_NULL, WM_LBUTTONUP, keys, toScreen(wnd(), at));
    pumpMessages();
    return true;
}

bool Dlg::drag(POINT from, POINT to, UINT keys, int steps) {
    std::vector<POINT> path{from};
    // At least one step is made, which also keeps the division below from dividing by zero. From
    // (0, 0) to (100, 50) in 4 steps the path is (0, 0), (25, 12), (50, 25), (75, 37), (100, 50);
    // the last step lands exactly on the end point.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        path.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    return drag(path, keys);
}

bool Dlg::drag(const std::vector<POINT>& path, UINT keys) {
    if (!check("drag")) return false;
    if (path.empty()) {
        recordError("drag in " + name_ + ": a drag needs at least one point");
        return false;
    }
    std::vector<ScriptedDriver::PendingMouse> rest;
    // Points are turned into screen positions before the press, so the path stays fixed on the
    // screen even if the drag moves the window.
    for (std::size_t i = 1; i < path.size(); ++i) rest.push_back({WM_MOUSEMOVE, keys | MK_LBUTTON, toScreen(wnd(), path[i])});
    // The release repeats the last point, so a path of a single point acts as a click there.
    rest.push_back({WM_LBUTTONUP, keys, toScreen(wnd(), path.back())});
    driver_->gesture(hwnd_, HWND_NULL, toScreen(wnd(), path.front()), WM_LBUTTONDOWN, keys, std::move(rest));
    return true;
}

bool Dlg::mouseDoubleClick(POINT at, UINT keys) {
    if (!check("double click")) return false;
    const POINT s = toScreen(wnd(), at);
    driver_->gesture(hwnd_, HWND_NULL, s, WM_LBUTTONDOWN, keys,
                     {{WM_LBUTTONUP, keys, s}, {WM_LBUTTONDBLCLK, keys | MK_LBUTTON, s}, {WM_LBUTTONUP, keys, s}});
    return true;
}

bool Dlg::mouseRightClick(POINT at, UINT keys) {
    if (!check("right click")) return false;
    const POINT s = toScreen(wnd(), at);
    driver_->gesture(hwnd_, HWND_NULL, s, WM_RBUTTONDOWN, keys, {{WM_RBUTTONUP, keys, s}});
    return true;
}

bool Dlg::close() {
    if (!check("close")) return false;
    CWnd* w = wnd();
    if (!(w->GetStyle() & WS_SYSMENU)) {
        recordError("close: " + name_ + " has no close box");
        return false;
    }
    // Goes the way of the close box, so the window may ask a question or refuse. True means the
    // request was sent, not that the window closed.
    w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    pumpMessages();
    return true;
}

bool Dlg::resize(int width, int height) {
    if (!check("resize")) return false;
    CWnd* w = wnd();
    if (!(w->GetStyle() & WS_THICKFRAME)) {
        recordError("resize: " + name_ + " has no sizing frame");
        return false;
    }
    MINMAXINFO info;
    info.ptMinTrackSize = {112, 27};  // the smallest window a frame drag gives on the home platform
    info.ptMaxTrackSize = {32767, 32767};
    // The window may change both limits here, as it would during a drag of its frame.
    w->SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&info));
    // The upper limit is raised to the lower one where needed, since std::clamp requires ordered
    // bounds: with minimum 112 and maximum 100, the width becomes 112.
    width = std::clamp<int>(width, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    height = std::clamp<int>(height, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    w->SendMessage(WM_ENTERSIZEMOVE);
    // The window is checked again before each step, because a handler may have destroyed it in the
    // step before.
    if (alive()) w->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (alive()) w->SendMessage(WM_EXITSIZEMOVE);
    pumpMessages();
    return true;
}

// ---------------------------------------------------------------- ScriptedDriver

ScriptedDriver::~ScriptedDriver() { uninstall(); }

void ScriptedDriver::install() {
    setDriver(this);
    installed_ = true;
}

void ScriptedDriver::uninstall() {
    // Removes the driver only if it is still the installed one, so destroying an older driver does
    // not unhook a newer one.
    if (installed_ && driver() == this) setDriver(nullptr);
    installed_ = false;
}

void ScriptedDriver::onDialog(UINT templateId, DialogScript script) { dialogs_.push_back({templateId, {}, std::move(script)}); }
void ScriptedDriver::onDialog(std::u16string caption, DialogScript script) {
    dialogs_.push_back({0, std::move(caption), std::move(script)});
}

void ScriptedDriver::onMessageBox(int answer) {
    // No text part means the answer fits whichever message box comes next.
    boxes_.push_back({std::nullopt, [answer](const MessageBoxRequest&) { return answer; }});
}
void ScriptedDriver::onMessageBox(std::u16string textPart, int answer) {
    boxes_.push_back({std::move(textPart), [answer](const MessageBoxRequest&) { return answer; }});
}
void ScriptedDriver::onMessageBox(MessageBoxScript script) { boxes_.push_back({std::nullopt, std::move(script)}); }

void ScriptedDriver::onFileDialog(std::u16string path) {
    files_.push_back([path](const FileDialogRequest&) { return std::optional<std::u16string>(path); });
}
void ScriptedDriver::onFileDialogCancel() {
    files_.push_back([](const FileDialogRequest&) { return std::optional<std::u16string>(); });
}
void ScriptedDriver::onFileDialog(FileDialogScript script) { files_.push_back(std::move(script)); }

void ScriptedDriver::onMenu(std::u16string entryText) { menuChoices_.push_back({std::move(entryText), 0}); }
void ScriptedDriver::onMenu(UINT command) { menuChoices_.push_back({std::nullopt, command}); }
// An absent text together with command 0 stands for dismissing the menu, as popupMenu() returns
// the command unchanged.
void ScriptedDriver::onMenuCancel() { menuChoices_.push_back({std::nullopt, 0}); }

void ScriptedDriver::answer(std::string kind, std::any value) { picks_.push_back({std::move(kind), std::move(value)}); }
void ScriptedDriver::cancelPick(std::string kind) { picks_.push_back({std::move(kind), std::nullopt}); }

Dlg ScriptedDriver::window(const CWnd& wnd) { return Dlg(*this, wnd.GetSafeHwnd()); }

Dlg ScriptedDriver::window(std::u16string_view caption) {
    const auto tops = topLevelWindows();
    // Walked from the end of the list, so the last of several matching windows is taken. On a miss
    // the caller still gets a Dlg, on HWND_NULL, with the error already recorded.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (CWnd* w = CWnd::FromHandle(*it); w && w->IsWindowVisible() && w->GetWindowText() == caption)
            return Dlg(*this, *it);
    recordError("there is no visible window \"" + utf8(caption) + "\"");
    return Dlg(*this, HWND_NULL);
}

Dlg ScriptedDriver::dialogOfTemplate(UINT templateId) {
    const auto tops = topLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (CWnd* w = CWnd::FromHandle(*it); w && w->IsWindowVisible() && dialogTemplateId(*it) == templateId)
            return Dlg(*this, *it);
    recordError("there is no visible dialog " + std::to_string(templateId));
    return Dlg(*this, HWND_NULL);
}

void ScriptedDriver::advance(std::chrono::milliseconds time) {
    // Negative times count as 0; converted directly, -1 would become 4294967295 milliseconds.
    advanceClock(DWORD(std::max<std::chrono::milliseconds::rep>(0, time.count())));
}

std::size_t ScriptedDriver::pendingScripts() const {
    return dialogs_.size() + boxes_.size() + files_.size() + picks_.size() + menuChoices_.size();
}

void ScriptedDriver::checkFinished() {
    for (const auto& d : dialogs_)
        recordError(d.templateId ? "the script for dialog " + std::to_string(d.templateId) + " was never used"
                                 : "the script for the dialog \"" + utf8(d.caption) + "\" was never used");
    for (const auto& b : boxes_)
        recordError(b.textPart ? "the answer for a message box with \"" + utf8(*b.textPart) + "\" was never used"
                               : std::string("a message box answer was never used"));
    if (!files_.empty()) recordError(std::to_string(files_.size()) + " file dialog answer(s) never used");
    for (const auto& p : picks_) recordError("the answer for a pick of kind \"" + p.kind + "\" was never used");
    if (!menuChoices_.empty()) recordError(std::to_string(menuChoices_.size()) + " popup menu choice(s) never used");
    // The queues are emptied after reporting, so a second call does not repeat the same errors.
    menuChoices_.clear();
    dialogs_.clear();
    boxes_.clear();
    files_.clear();
    picks_.clear();
}

void ScriptedDriver::runModal(CDialog& dialog) {
    const HWND hwnd = dialog.GetSafeHwnd();
    const UINT id = dialog.GetTemplateID();
    // Copied up front because the messages below need it after the script may have destroyed the
    // dialog.
    const std::u16string caption = dialog.GetWindowText();
    dialogsRun_.emplace_back(id, caption);
    // Takes the first fitting entry in the order they were added. An entry with neither number nor
    // caption fits whichever dialog opens, so one placed early is used before more specific ones.
    auto it = std::find_if(dialogs_.begin(), dialogs_.end(), [&](const DialogEntry& e) {
        const bool any = e.templateId == 0 && e.caption.empty();
        return any || (e.templateId != 0 && e.templateId == id) || (!e.caption.empty() && e.caption == caption);
    });
    if (it == dialogs_.end()) {
        recordError("dialog " + std::to_string(id) + " \"" + utf8(caption) + "\" opened with no script; ended with Cancel");
        dialog.EndDialog(IDCANCEL);
        return;
    }
    // Moved out and erased before it runs, because the script may open another dialog, which comes
    // back into this function and changes the same queue.
    DialogScript script = std::move(it->script);
    dialogs_.erase(it);
    Dlg dlg(*this, hwnd);
    script(dlg);
    // The script may have destroyed the dialog, so the handle is compared first and the object is
    // touched only if it still belongs to it. Ending an open dialog keeps the modal call from
    // being left without a result.
    if (CWnd::FromHandle(hwnd) == &dialog && !dialog.IsEnded()) {
        recordError("the script for dialog " + std::to_string(id) + " \"" + utf8(caption) +
                    "\" returned with the dialog still open; ended with Cancel");
        dialog.EndDialog(IDCANCEL);
    }
}

int ScriptedDriver::messageBox(const MessageBoxRequest& request) {
    messageBoxes_.push_back(request);
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [&](const MessageBoxEntry& e) {
        // The text part may stand anywhere in the message. The first fitting entry wins, so a
        // general answer added early is used before a specific one.
        return !e.textPart || request.text.find(*e.textPart) != std::u16string::npos;
    });
    const int fallback = cancelAnswer(request.buttons());
    if (it == boxes_.end()) {
        recordError("a message box \"" + utf8(request.text) + "\" (\"" + utf8(request.caption) +
                    "\") was shown with no answer scripted; closed with " + std::to_string(fallback));
        return fallback;
    }
    MessageBoxScript script = std::move(it->script);
    boxes_.erase(it);
    const int answer = script(request);
    // An answer the box has no button for is replaced: IDYES for an MB_OKCANCEL box is reported
    // and gives IDCANCEL.
    if (!allowedAnswer(request.buttons(), answer)) {
        recordError("the message box \"" + utf8(request.text) + "\" has no button for the answer " + std::to_string(answer));
        return fallback;
    }
    return answer;
}

std::optional<std::u16string> ScriptedDriver::fileDialog(const FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    if (files_.empty()) {
        recordError(std::string(request.open ? "an open" : "a save") + " file dialog \"" + utf8(request.title) +
                    "\" was shown with no answer scripted; cancelled");
        return std::nullopt;
    }
    // File answers are used strictly in the order they were added, without comparing them to the
    // request.
    FileDialogScript script = std::move(files_.front());
    files_.pop_front();
    return script(request);
}

bool ScriptedDriver::nextTrackingMessage(HWND hwnd, MSG& msg) {
    CWnd* w = CWnd::FromHandle(hwnd);
    if (!w) return false;
    // Tracking loops draw from what gesture() queued. An empty queue is reported and gives false,
    // as no more input can arrive for the loop to wait on.
    if (pendingMouse_.empty()) {
        recordError("a mouse tracking loop in " + nameOf(hwnd) +
                    " wanted more mouse input than the script gave (press, move and release with drag())");
        return false;
    }
    const PendingMouse m = pendingMouse_.front();
    pendingMouse_.pop_front();
    setCursorPos(m.screen);
    // The button state follows each entry's MK_LBUTTON, so it reads as up by the time the loop
    // sees the release.
    setKeyDown(VK_LBUTTON, (m.keys & MK_LBUTTON) != 0);
    POINT client = m.screen;
    w->ScreenToClient(&client);
    // Positions left of or above the window are negative; -5 is packed as 0xFFFB and reads back as
    // -5 when taken as a signed 16-bit value.
    msg = makeMsg(hwnd, m.message, m.keys, MAKELPARAM(WORD(client.x), WORD(client.y)));
    return true;
}

UINT ScriptedDriver::popupMenu(const MenuRequest& request) {
    menus_.push_back(request);
    if (menuChoices_.empty()) {
        recordError("a popup menu of " + std::to_string(request.entries.size()) +
                    " entries was shown with no choice scripted; dismissed");
        return 0;
    }
    const MenuChoice choice = menuChoices_.front();
    menuChoices_.pop_front();
    // A choice by command is returned without being looked up in the menu; only a choice by text
    // is matched against the entries.
    if (!choice.text) return choice.command;
    for (const MenuEntry& e : request.entries)
        if (e.text == *choice.text && !(e.flags & (MF_SEPARATOR | MF_POPUP))) return e.id;
    recordError("the popup menu has no entry \"" + utf8(*choice.text) + "\"; dismissed");
    return 0;
}

std::optional<std::any> ScriptedDriver::pick(std::string_view kind) {
    // Picks are matched by kind, so answers for different kinds may be added in either order,
    // while those of one kind are used in sequence.
    auto it = std::find_if(picks_.begin(), picks_.end(), [&](const PickEntry& p) { return p.kind == kind; });
    if (it == picks_.end()) {
        recordError("a pick of kind \"" + std::string(kind) + "\" with no answer scripted; cancelled");
        return std::nullopt;
    }
    std::optional<std::any> value = std::move(it->value);
    picks_.erase(it);
    // A pick scripted as cancelled also returns nullopt, but without the error recorded for an
    // unscripted one.
    return value;
}

void ScriptedDriver::deliverMouse(HWND top, HWND target, UINT message, UINT keys, POINT screen) {
    // Held for the whole delivery, so a tracking loop that runs inside a press sees the modifiers
    // too.
    HeldKeys held(keys);
    setCursorPos(screen);
    CWnd* topWnd = CWnd::FromHandle(top);
    // A window holding the capture gets the input first, then the intended target, and failing
    // both, the window under the point.
    CWnd* w = CWnd::FromHandle(capture());
    const bool captured = w != nullptr;
    if (!w) w = CWnd::FromHandle(target);
    if (!w) w = windowFromPoint(topWnd, screen);
    if (!w) return;
    const HWND h = w->GetSafeHwnd();
    // Sent only without a capture, as on Windows, where a captured mouse does not ask for the
    // cursor shape.
    if (!captured) w->SendMessage(WM_SETCURSOR, WPARAM(h), MAKELPARAM(HTCLIENT, WORD(message)));
    // The WM_SETCURSOR handler may have destroyed the window, so its handle must still lead to the
    // same object before w is used again.
    if (CWnd::FromHandle(h) != w) return;
    POINT client = screen;
    w->ScreenToClient(&client);
    const UINT flags = keys & (MK_SHIFT | MK_CONTROL | MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    MSG msg = makeMsg(h, message, flags, MAKELPARAM(WORD(client.x), WORD(client.y)));
    translateAndDispatch(msg);
    // The platform turns a released right button into a context-menu request.
    if (message == WM_RBUTTONUP && CWnd::FromHandle(h) == w)
        w->SendMessage(WM_CONTEXTMENU, WPARAM(h), MAKELPARAM(WORD(screen.x), WORD(screen.y)));
}

void ScriptedDriver::gesture(HWND top, HWND target, POINT pressAt, UINT pressMessage, UINT keys,
                             std::vector<PendingMouse> rest) {
    // Queued before the press is delivered, because the press may not return until a tracking loop
    // inside it has consumed the moves and the release. Copying leaves rest intact for the test at
    // the end.
    pendingMouse_.assign(rest.begin(), rest.end());
    // The pointer arrives with a move before it presses, so hover handling has run by then.
    deliverMouse(top, target, WM_MOUSEMOVE, keys, pressAt);
    const UINT button = pressMessage == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
    if (button == MK_LBUTTON) setKeyDown(VK_LBUTTON, true);
    deliverMouse(top, target, pressMessage, keys | button, pressAt);
    // What a tracking loop inside the press did not take arrives as ordinary messages.
    while (!pendingMouse_.empty() && CWnd::FromHandle(top)) {
        const PendingMouse m = pendingMouse_.front();
        pendingMouse_.pop_front();
        setKeyDown(VK_LBUTTON, (m.keys & MK_LBUTTON) != 0);
        deliverMouse(top, target, m.message, m.keys, m.screen);
    }
    // If the window closed midway, the remaining input is dropped so that a later tracking loop
    // does not pick it up.
    pendingMouse_.clear();
    if (rest.empty() && button == MK_LBUTTON) return;  // still held (mouseDown)
    setKeyDown(VK_LBUTTON, false);
    pumpMessages();
}

}  // namespace vrk::win
