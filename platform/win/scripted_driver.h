#pragma once
// The scripted driver: a test's stand-in for the person at the keyboard. It is told in advance
// what to do when the next modal dialog, message box or file dialog opens, and it carries out
// the person's actions on dialogs: clicks, typing, list choices, ticks, keys, mouse drags and
// the close box. Everything it cannot do (a dialog without a script, a control that is gone or
// disabled, a script left unused) is recorded as an error, which fails the test (see
// platform/win/testing/driver_fixture.h); a modal dialog without a script ends with Cancel, so
// a test never hangs.
//
//   driver.onDialog(IDD_NAME, [&](Dlg& d) { d.type(IDC_NAME, u"abc"); d.click(IDOK); });
//   driver.onMessageBox(IDYES);
//   driver.advance(50ms);
#include <any>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/driver.h"
#include "platform/win/geometry.h"
#include "platform/win/messages.h"

class CDialog;
class CWnd;

namespace vrk::win {

class ScriptedDriver;
class PersonActions;

// Modifier keys held during an action.
constexpr UINT kShift = MK_SHIFT, kCtrl = MK_CONTROL, kAlt = 0x0020;

// A top-level window (usually a dialog) as the person sees it. Controls are addressed by
// identifier, found anywhere below the window (controls on tab pages included). Points are in
// the window's client coordinates. Each action returns false, records an error and does nothing
// when a person could not do it.
class Dlg {
public:
    Dlg(ScriptedDriver& driver, HWND hwnd);

    HWND hwnd() const { return hwnd_; }
    CWnd* wnd() const;  // null when the window is gone
    CDialog* dialog() const;
    bool alive() const { return wnd() != nullptr; }
    UINT templateId() const;
    std::u16string caption() const;
    // A control by identifier, or null (no error: for asserting that a control is absent).
    CWnd* find(int id) const;
    // A control by identifier; null and an error when there is none.
    CWnd* control(int id) const;
    std::u16string text(int id) const;
    bool visible(int id) const;
    bool enabled(int id) const;
    bool focused(int id) const;
    // The identifier of the control with the focus, 0 when the focus is elsewhere.
    int focusedId() const;

    // ---- The person's actions
    bool click(int id, UINT keys = 0);
    bool doubleClick(int id, UINT keys = 0);
    bool rightClick(int id, UINT keys = 0);
    // Puts the focus in the control as a person's click into it would, without the click.
    bool focus(int id);
    // Focuses the control and types each character as a keyboard gives it (key down, character,
    // key up: one change notification per character). "\n" presses Enter, "\t" Tab.
    bool type(int id, std::u16string_view text);
    // Selects the whole text of an edit field first, so that the typed text replaces it.
    bool retype(int id, std::u16string_view text);
    // Types into whatever has the focus.
    bool type(std::u16string_view text);
    // List, combo box, tab control, list view: the entry with this text, or at this index.
    bool choose(int id, std::u16string_view entry);
    bool chooseIndex(int id, int index, bool doubleClick = false);
    // A check box to `state` (0, 1, 2); in a check list the box of entry `index`.
    bool tick(int id, int state = 1, int index = -1);
    // A key on the window with the focus (or the window itself when nothing in it is focused).
    bool key(UINT vk, UINT keys = 0);
    // Focuses the control, then presses the key.
    bool key(int id, UINT vk, UINT keys = 0);
    // The mouse at points of the window's client area; the window under the point gets it
    // (or the window holding the capture). Drags feed a tracking loop that runs inside the press.
    bool mouseDown(POINT at, UINT keys = 0);
    bool mouseMove(POINT at, UINT keys = 0);
    bool mouseUp(POINT at, UINT keys = 0);
    bool drag(POINT from, POINT to, UINT keys = 0, int steps = 4);
    // Through the points in order: pressed at the first, released at the last.
    bool drag(const std::vector<POINT>& path, UINT keys = 0);
    bool mouseDoubleClick(POINT at, UINT keys = 0);
    bool mouseRightClick(POINT at, UINT keys = 0);
    // The close box in the caption.
    bool close();
    // Drags the frame to a new window size, bounded as WM_GETMINMAXINFO says.
    bool resize(int width, int height);

private:
    bool check(const char* action) const;
    CWnd* usable(int id, const char* action) const;
    PersonActions* person(int id, const char* action) const;
    std::string describe() const;

    ScriptedDriver* driver_;
    HWND hwnd_;
    std::string name_;  // for messages, also once the window is gone
};

class ScriptedDriver : public Driver {
public:
    using DialogScript = std::function<void(Dlg&)>;
    using MessageBoxScript = std::function<int(const MessageBoxRequest&)>;
    using FileDialogScript = std::function<std::optional<std::u16string>(const FileDialogRequest&)>;

    ScriptedDriver() = default;
    ~ScriptedDriver() override;
    ScriptedDriver(const ScriptedDriver&) = delete;
    ScriptedDriver& operator=(const ScriptedDriver&) = delete;

    // Makes this the driver of the window system (and stops being it).
    void install();
    void uninstall();

    // ---- Scripts, each used once, by the first window that matches, in the order given.
    // Template 0 (and no caption) is any dialog.
    void onDialog(UINT templateId, DialogScript script);
    void onDialog(std::u16string caption, DialogScript script);
    // The next message box (any), or the next whose text contains `textPart`, is answered.
    void onMessageBox(int answer);
    void onMessageBox(std::u16string textPart, int answer);
    void onMessageBox(MessageBoxScript script);
    // The next file dialog: OK with this path, or Cancel.
    void onFileDialog(std::u16string path);
    void onFileDialogCancel();
    void onFileDialog(FileDialogScript script);
    // The next popup menu: the entry with this text (submenus searched), the command, or none.
    void onMenu(std::u16string entryText);
    void onMenu(UINT command);
    void onMenuCancel();
    // Answers for the drawing picks of a kind, in order; a cancelled pick has no value.
    void answer(std::string kind, std::any value);
    void cancelPick(std::string kind);

    // What the person was shown.
    const std::vector<MessageBoxRequest>& messageBoxes() const { return messageBoxes_; }
    const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    const std::vector<MenuRequest>& menus() const { return menus_; }
    // Template identifiers (or 0) and captions of the modal dialogs run so far, in order.
    const std::vector<std::pair<UINT, std::u16string>>& dialogsRun() const { return dialogsRun_; }

    // ---- Outside a modal dialog
    Dlg window(HWND hwnd) { return Dlg(*this, hwnd); }
    Dlg window(const CWnd& wnd);
    // The newest visible top-level window with this caption (an invalid Dlg when none).
    Dlg window(std::u16string_view caption);
    // The newest visible top-level dialog made from this template (an invalid Dlg when none).
    Dlg dialogOfTemplate(UINT templateId);
    // The timers fire as this much time passes, in due order.
    void advance(std::chrono::milliseconds time);

    // Records an error for every script and answer left unused, and forgets them.
    void checkFinished();
    std::size_t pendingScripts() const;

    // ---- Driver
    void runModal(CDialog& dialog) override;
    int messageBox(const MessageBoxRequest& request) override;
    std::optional<std::u16string> fileDialog(const FileDialogRequest& request) override;
    bool nextTrackingMessage(HWND hwnd, MSG& msg) override;
    UINT popupMenu(const MenuRequest& request) override;
    std::optional<std::any> pick(std::string_view kind) override;

private:
    friend class Dlg;
    struct DialogEntry {
        UINT templateId = 0;
        std::u16string caption;
        DialogScript script;
    };
    struct MessageBoxEntry {
        std::optional<std::u16string> textPart;
        MessageBoxScript script;
    };
    struct MenuChoice {
        std::optional<std::u16string> text;
        UINT command = 0;
    };
    struct PickEntry {
        std::string kind;
        std::optional<std::any> value;
    };
    // A mouse message waiting for a tracking loop: position in screen coordinates.
    struct PendingMouse {
        UINT message;
        UINT keys;
        POINT screen;
    };

    // Sends a mouse message at a screen point to the window under it (or the capture).
    // `target` (when set) gets it rather than the window under the point.
    void deliverMouse(HWND top, HWND target, UINT message, UINT keys, POINT screen);
    // A press at `pressAt` and what follows it; a tracking loop inside the press takes the rest.
    void gesture(HWND top, HWND target, POINT pressAt, UINT pressMessage, UINT keys, std::vector<PendingMouse> rest);

    bool installed_ = false;
    std::deque<DialogEntry> dialogs_;
    std::deque<MessageBoxEntry> boxes_;
    std::deque<FileDialogScript> files_;
    std::deque<PickEntry> picks_;
    std::deque<MenuChoice> menuChoices_;
    std::vector<MenuRequest> menus_;
    std::deque<PendingMouse> pendingMouse_;
    std::vector<MessageBoxRequest> messageBoxes_;
    std::vector<FileDialogRequest> fileDialogs_;
    std::vector<std::pair<UINT, std::u16string>> dialogsRun_;
};

}  // namespace vrk::win
