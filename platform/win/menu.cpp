/*
 * Keeps menus as lists of entries in one process-wide table, keyed by handle; a CMenu holds just
 * the handle and looks its list up on each call. A popup entry stores its submenu's handle, so
 * destroying a menu takes the tree below it along. TrackPopupMenu lets the owner update the menu,
 * flattens it into a request, has the driver choose, and then returns or posts the command.
 * Pointers to entries last only until a list changes, so methods read what they need before they
 * edit.
 */
#include "platform/win/menu.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/os/utf.h"
#include "platform/win/driver.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "platform/win/wnd.h"

namespace vrk::win {
namespace {

// One entry. makeItem fills either id or sub, depending on MF_POPUP; the other keeps its default.
struct Item {
    UINT flags = 0;
    UINT id = 0;
    HMENU sub = HMENU_NULL;
    std::u16string text;
};

struct Menus {
    std::map<std::uint32_t, std::vector<Item>> menus;
    std::map<std::uint32_t, std::unique_ptr<CMenu>> wrappers;  // FromHandle objects
    // Handles count up and are not given out again after a menu is destroyed, so a stale handle
    // finds nothing instead of a newer menu.
    std::uint32_t next = 0x100;
};

Menus& menus() {
    static Menus m;
    return m;
}

// Null for a handle that names no menu. The list stays at its address while other menus come and
// go, as map nodes do not move.
std::vector<Item>* itemsOf(HMENU menu) {
    auto it = menus().menus.find(menu);
    return it == menus().menus.end() ? nullptr : &it->second;
}

void destroyTree(HMENU menu) {
    auto* items = itemsOf(menu);
    if (!items) return;
    // The copy is needed because the list is erased before the submenus are visited. Erasing first
    // also ends the recursion if a submenu leads back to this menu, which is then no longer found.
    const std::vector<Item> copy = *items;
    menus().menus.erase(menu);
    if (auto w = menus().wrappers.find(menu); w != menus().wrappers.end()) {
        w->second->m_hMenu = HMENU_NULL;
        // The wrapper goes with its menu, so a pointer from FromHandle is good only until the menu
        // is destroyed.
        menus().wrappers.erase(w);
    }
    for (const Item& i : copy)
        if (i.flags & MF_POPUP) destroyTree(i.sub);
}

// The entry an item reference names: by position, or by command (searching submenus).
Item* findItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr) {
    auto* items = itemsOf(menu);
    if (!items) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= items->size()) return nullptr;
        if (owner) *owner = menu;
        return &(*items)[item];
    }
    for (Item& i : *items) {
        // Popups and separators are not commands, so an id of 0 does not match them. The search
        // goes depth first and the first match wins.
        if (!(i.flags & (MF_POPUP | MF_SEPARATOR)) && i.id == item) {
            if (owner) *owner = menu;
            return &i;
        }
        if (i.flags & MF_POPUP)
            if (Item* found = findItem(i.sub, item, flags, owner)) return found;
    }
    return nullptr;
}

Item makeItem(UINT flags, UINT_PTR idOrSubmenu, std::u16string_view text) {
    Item i;
    // MF_BYPOSITION says how the caller named the place and is no state of the entry, so it is not
    // stored.
    i.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) i.sub = HMENU(idOrSubmenu);
    else i.id = UINT(idOrSubmenu);
    i.text = text;
    return i;
}

// Lists a popup entry directly before its submenu's entries, which get the next level: "View" at
// 0, then "Zoom" below it at 1. Popups carry command 0, the value that means nothing was chosen.
void flatten(HMENU menu, int level, std::vector<MenuEntry>& out) {
    auto* items = itemsOf(menu);
    if (!items) return;
    for (const Item& i : *items) {
        out.push_back({level, i.text, (i.flags & MF_POPUP) ? 0u : i.id, i.flags});
        if (i.flags & MF_POPUP) flatten(i.sub, level + 1, out);
    }
}

}  // namespace

std::size_t menuCount() { return menus().menus.size(); }
// Takes the first menu afresh each round, because destroyTree may erase several and would spoil a
// running iterator.
void resetMenus() {
    while (!menus().menus.empty()) destroyTree(HMENU(menus().menus.begin()->first));
}

}  // namespace vrk::win

using namespace vrk::win;

CMenu::~CMenu() {
    if (m_hMenu) DestroyMenu();
}

BOOL CMenu::CreatePopupMenu() {
    if (m_hMenu) return FALSE;
    m_hMenu = HMENU(menus().next++);
    // Indexing creates the empty list, and that is what makes the handle live.
    menus().menus[m_hMenu];
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    if (!itemsOf(m_hMenu)) {
        m_hMenu = HMENU_NULL;
        return FALSE;
    }
    const HMENU h = m_hMenu;
    // Cleared before the tree goes: if this object is the wrapper for the handle, destroyTree
    // deletes it, and no member may be touched afterwards.
    m_hMenu = HMENU_NULL;
    destroyTree(h);
    return TRUE;
}

BOOL CMenu::Attach(HMENU menu) {
    // Refused while this object still holds a menu, which would otherwise be left without an
    // owner.
    if (m_hMenu || !itemsOf(menu)) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() { return std::exchange(m_hMenu, HMENU_NULL); }

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!itemsOf(menu)) return nullptr;
    auto& w = menus().wrappers[menu];
    if (!w) {
        // A wrapper that never destroys the menu it shows.
        struct Wrapper : CMenu {
            // Runs before the base destructor, which then sees no handle and destroys nothing.
            ~Wrapper() override { m_hMenu = HMENU_NULL; }
        };
        w = std::make_unique<Wrapper>();
        w->m_hMenu = menu;
    }
    return w.get();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubmenu, std::u16string_view text) {
    auto* items = itemsOf(m_hMenu);
    // A popup entry needs a submenu that exists at this moment.
    if (!items || ((flags & MF_POPUP) && !itemsOf(HMENU(idOrSubmenu)))) return FALSE;
    items->push_back(makeItem(flags, idOrSubmenu, text));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu, std::u16string_view text) {
    auto* items = itemsOf(m_hMenu);
    if (!items || ((flags & MF_POPUP) && !itemsOf(HMENU(idOrSubmenu)))) return FALSE;
    // The end is the default: a position past the last entry and a command not found in this menu
    // both append.
    std::size_t at = items->size();
    if (flags & MF_BYPOSITION) {
        at = std::min<std::size_t>(position, items->size());
    } else {
        for (std::size_t i = 0; i < items->size(); ++i)
            if ((*items)[i].id == position && !((*items)[i].flags & MF_POPUP)) at = i;
    }
    items->insert(items->begin() + std::ptrdiff_t(at), makeItem(flags, idOrSubmenu, text));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu, std::u16string_view text) {
    // The flags serve twice: MF_BYPOSITION decides how the position is read, and the rest become
    // the entry's new flags, so a check mark not passed again is lost.
    Item* i = findItem(m_hMenu, position, flags);
    if (!i) return FALSE;
    *i = makeItem(flags, idOrSubmenu, text);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    // A command may be found in a submenu, so the erase must work on the list that holds the
    // entry, not on this menu's own.
    HMENU owner = HMENU_NULL;
    Item* i = findItem(m_hMenu, position, flags, &owner);
    if (!i) return FALSE;
    auto* items = itemsOf(owner);
    items->erase(items->begin() + (i - items->data()));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    Item* i = findItem(m_hMenu, position, flags);
    if (!i) return FALSE;
    // Read now, because RemoveMenu erases the entry. Unlike RemoveMenu, this also destroys the
    // submenu.
    const HMENU sub = (i->flags & MF_POPUP) ? i->sub : HMENU_NULL;
    RemoveMenu(position, flags);
    if (sub) destroyTree(sub);
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    // The same argument carries the lookup mode and the new state: MF_BYPOSITION | MF_CHECKED
    // checks the entry at that position.
    Item* i = findItem(m_hMenu, item, check);
    if (!i) return 0xFFFFFFFFu;
    const UINT old = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    Item* i = findItem(m_hMenu, item, enable);
    if (!i) return 0xFFFFFFFFu;
    const UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    bool found = false;
    // The range includes both ends, and numbers that name no entry are skipped. The result tells
    // whether the chosen one was among those found.
    for (UINT k = first; k <= last; ++k)
        if (Item* i = findItem(m_hMenu, k, flags)) {
            const bool on = k == item;
            i->flags = (i->flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (on ? MF_CHECKED | MF_RADIOCHECK : 0);
            found = found || on;
        }
    return found;
}

int CMenu::GetMenuItemCount() const {
    auto* items = itemsOf(m_hMenu);
    return items ? int(items->size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const {
    auto* items = itemsOf(m_hMenu);
    if (!items || position < 0 || position >= int(items->size())) return 0xFFFFFFFFu;
    const Item& i = (*items)[std::size_t(position)];
    if (i.flags & MF_POPUP) return 0xFFFFFFFFu;
    return (i.flags & MF_SEPARATOR) ? 0 : i.id;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    const Item* i = findItem(m_hMenu, item, flags);
    return i ? i->flags : 0xFFFFFFFFu;
}

int CMenu::GetMenuString(UINT item, std::u16string& text, UINT flags) const {
    const Item* i = findItem(m_hMenu, item, flags);
    // A missing entry empties the caller's text and gives length 0.
    text = i ? i->text : std::u16string();
    return int(text.size());
}

CMenu* CMenu::GetSubMenu(int position) const {
    auto* items = itemsOf(m_hMenu);
    if (!items || position < 0 || position >= int(items->size())) return nullptr;
    const Item& i = (*items)[std::size_t(position)];
    return (i.flags & MF_POPUP) ? CMenu::FromHandle(i.sub) : nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) {
    if (!itemsOf(m_hMenu) || !owner || !owner->IsWindow()) return FALSE;
    // Sent, not posted, so the owner can add, grey or check entries before they are listed for the
    // driver.
    owner->SendMessage(WM_INITMENUPOPUP, WPARAM(m_hMenu), 0);
    MenuRequest request;
    request.owner = owner->GetSafeHwnd();
    request.screen = {x, y};
    flatten(m_hMenu, 0, request.entries);
    Driver* d = driver();
    if (!d) {
        recordError("a popup menu was shown with no driver to answer it");
        return FALSE;
    }
    const UINT chosen = d->popupMenu(request);
    // Looked up again by command, submenus included, so an answer that matches no entry or a
    // disabled one is recorded as an error and nothing is sent.
    const Item* item = chosen ? findItem(m_hMenu, chosen, MF_BYCOMMAND) : nullptr;
    if (chosen && (!item || (item->flags & (MF_GRAYED | MF_DISABLED)))) {
        recordError("the popup menu has no enabled entry with command " + std::to_string(chosen) + "; dismissed");
        return FALSE;
    }
    // The result is the command number here, not a plain yes or no, and the owner gets no message.
    if (flags & TPM_RETURNCMD) return BOOL(chosen);
    if (chosen && !(flags & TPM_NONOTIFY)) owner->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen), 0), 0);
    return chosen != 0;
}
