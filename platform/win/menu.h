#pragma once
// Menus: popup menus built at run time and shown at the cursor. The driver chooses the entry
// (TrackPopupMenu); the command then reaches the owner window as WM_COMMAND, as on the home
// platform, after TrackPopupMenu has returned.
#include <string>
#include <string_view>

#include "platform/win/types.h"

class CWnd;

constexpr UINT MF_STRING = 0x0, MF_ENABLED = 0x0, MF_UNCHECKED = 0x0, MF_BYCOMMAND = 0x0, MF_GRAYED = 0x1,
               MF_DISABLED = 0x2, MF_BITMAP = 0x4, MF_CHECKED = 0x8, MF_POPUP = 0x10, MF_MENUBARBREAK = 0x20,
               MF_MENUBREAK = 0x40, MF_OWNERDRAW = 0x100, MF_RADIOCHECK = 0x200, MF_BYPOSITION = 0x400,
               MF_SEPARATOR = 0x800, MF_DEFAULT = 0x1000;
constexpr UINT TPM_LEFTALIGN = 0x0, TPM_CENTERALIGN = 0x4, TPM_RIGHTALIGN = 0x8, TPM_TOPALIGN = 0x0,
               TPM_VCENTERALIGN = 0x10, TPM_BOTTOMALIGN = 0x20, TPM_LEFTBUTTON = 0x0, TPM_RIGHTBUTTON = 0x2,
               TPM_NONOTIFY = 0x80, TPM_RETURNCMD = 0x100;

class CMenu {
public:
    CMenu() = default;
    // Destroys the menu it holds (and its submenus).
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = HMENU_NULL;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL CreatePopupMenu();
    BOOL CreateMenu() { return CreatePopupMenu(); }
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();
    // An object for a menu handle, owned by the window system; null for a handle that names none.
    static CMenu* FromHandle(HMENU menu);

    // With MF_POPUP, `idOrSubmenu` is the submenu's handle; the submenu then belongs to this menu.
    BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, std::u16string_view text = {});
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, std::u16string_view text = {});
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, std::u16string_view text = {});
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);
    // The previous state (MF_CHECKED or MF_UNCHECKED; MF_ENABLED, MF_GRAYED, MF_DISABLED), or
    // 0xFFFFFFFF for an entry that does not exist.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;  // 0 for a separator, 0xFFFFFFFF for a submenu
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, std::u16string& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const;

    // Shows the menu at a screen point for `owner`. With TPM_RETURNCMD the chosen command is
    // returned (0: none) and not sent; otherwise it is posted to the owner as WM_COMMAND and the
    // result tells whether one was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT exclude = nullptr);
};

namespace vrk::win {
std::size_t menuCount();
void resetMenus();
}  // namespace vrk::win
