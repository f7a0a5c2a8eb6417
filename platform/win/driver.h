#pragma once
// The driver: the one way in for everything a person does. The window system asks it to act in
// a modal dialog until the dialog ends, to answer message boxes and file dialogs, to feed the
// mouse to a tracking loop, and to answer picks in the drawing. The scripted driver
// (scripted_driver.h) does this from a test's script; an interactive one would pump real input.
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

class CDialog;

namespace vrk::win {

struct MessageBoxRequest {
    HWND owner = HWND_NULL;
    std::u16string text;
    std::u16string caption;
    UINT type = 0;  // MB_ buttons, icon and default button
    UINT buttons() const { return type & 0xF; }
    UINT icon() const { return type & 0xF0; }
};

struct FileDialogRequest {
    HWND owner = HWND_NULL;
    bool open = true;  // false: a save dialog
    std::u16string title;
    std::u16string filter;      // "Text files (*.txt)|*.txt|All files (*.*)|*.*||"
    std::u16string defaultExt;  // without the dot
    std::u16string initialDir;
    std::u16string fileName;    // the name the dialog starts with
    DWORD flags = 0;
};

// One entry of a popup menu as shown, submenus flattened after their entry one level deeper.
struct MenuEntry {
    int level = 0;
    std::u16string text;
    UINT id = 0;
    UINT flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_CHECKED, ...
};

struct MenuRequest {
    HWND owner = HWND_NULL;
    POINT screen;
    std::vector<MenuEntry> entries;
};

class Driver {
public:
    virtual ~Driver() = default;
    // A modal dialog is open and initialised: act as the person in it until it ends. Returning
    // while the dialog is still open ends it with Cancel (and is the driver's fault to report).
    virtual void runModal(CDialog& dialog) = 0;
    // A message box is shown; the result is the button pressed (IDOK, IDYES, ...).
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // A file dialog is shown: the chosen path, or nothing for Cancel.
    virtual std::optional<std::u16string> fileDialog(const FileDialogRequest& request) = 0;
    // A loop that follows the mouse (a rectangle tracker, a drag) asks for the next mouse message
    // for `hwnd`, with coordinates in its client area; false: no more input (the loop gives up).
    virtual bool nextTrackingMessage(HWND hwnd, MSG& msg) = 0;
    // A popup menu is shown: the command chosen, or 0 when the person dismisses it.
    virtual UINT popupMenu(const MenuRequest& request) = 0;
    // The core's picks in the drawing: the next answer for `kind`, or nothing when the person
    // cancels.
    virtual std::optional<std::any> pick(std::string_view kind) = 0;
};

// The driver in charge; null before one is installed.
Driver* driver();
void setDriver(Driver* driver);
// The driver's answer to a pick of `kind`; nothing when the person cancels, and nothing (with a
// recorded error) when no driver is installed.
std::optional<std::any> pickFromDriver(std::string_view kind);

}  // namespace vrk::win
