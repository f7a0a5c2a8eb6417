/*
 * Turns the entry list into a native popup menu and shows it. `popUp` calls `build` each time,
 * which walks the entries once, handing out command ids in order and keeping a stack of the menus
 * open at each level.
 */
#include "module/spreadsheet/dyn_menu.h"

#include <algorithm>

#include "platform/win/wnd.h"

int dynMenu::commandPosition(UINT id) {
    const auto* at = std::find(kCommandIds.begin(), kCommandIds.end(), id);
    return at == kCommandIds.end() ? -1 : int(at - kCommandIds.begin());
}

bool dynMenu::build() {
    menu_.DestroyMenu();
    if (!menu_.CreatePopupMenu()) return false;
    // The menus open at each level: the popup itself, then one per submenu entered.
    std::vector<HMENU> open{menu_.GetSafeHmenu()};
    std::size_t nextId = 0;
    for (const Entry& e : entries_) {
        // With the popup and one submenu open, level 5 becomes 1 and a negative level 0. Cutting
        // the stack then closes deeper submenus.
        const std::size_t level = std::clamp<std::size_t>(std::size_t(std::max(e.level, 0)), 0, open.size() - 1);
        open.resize(level + 1);
        CMenu* into = CMenu::FromHandle(open.back());
        if (e.style == kSeparator) {
            into->AppendMenu(MF_SEPARATOR);
            continue;
        }
        if (nextId == kCommandIds.size()) break;
        // Taken before the style is looked at, so a submenu or an id-only entry also uses up an
        // id.
        const UINT id = kCommandIds[nextId++];
        switch (e.style) {
        case kIdOnly: break;
        case kSubmenu: {
            CMenu sub;
            if (!sub.CreatePopupMenu()) return false;
            // Without the detach, `sub` would destroy the menu on leaving this scope.
            const HMENU handle = sub.Detach();  // the entry owns it from here
            into->AppendMenu(MF_POPUP, UINT_PTR(handle), e.text.view());
            open.push_back(handle);
            break;
        }
        case kTicked: into->AppendMenu(MF_STRING | MF_CHECKED, id, e.text.view()); break;
        case kRadio: into->AppendMenu(MF_STRING | MF_CHECKED | MF_RADIOCHECK, id, e.text.view()); break;
        case kGrayed: into->AppendMenu(MF_STRING | MF_GRAYED, id, e.text.view()); break;
        default: into->AppendMenu(MF_STRING, id, e.text.view()); break;
        }
    }
    return true;
}

bool dynMenu::popUp(CWnd* owner, POINT screen) {
    return build() && menu_.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}
