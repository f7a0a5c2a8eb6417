#pragma once
// A popup menu built at run time from a list of entries, each with a nesting level, a text and a
// style. The entries that take a command get the ten command ids below, in order; entries beyond
// the tenth are left out. The menu is built anew on every popup, so its entries may change.
#include <array>
#include <vector>

#include "core/strings/vrk_string.h"
#include "platform/win/menu.h"
#include "platform/win/types.h"

class CWnd;

class dynMenu {
public:
    enum Style : int {
        kPlain = 0,
        kTicked = 2,     // with a tick mark
        kRadio = 3,      // with a radio mark
        kGrayed = 4,
        kSeparator = 5,  // takes no command id
        kSubmenu = 6,    // the entries that follow one level deeper go into its submenu
        kIdOnly = 7,     // takes a command id but shows no entry
    };
    static constexpr std::array<UINT, 10> kCommandIds = {32811, 32812, 32816, 32817, 32818,
                                                         32800, 32801, 32802, 32803, 32804};
    // The position of `id` among the ten command ids; -1 for any other id.
    static int commandPosition(UINT id);

    struct Entry {
        int level = 0;
        Vrk_String text;
        int style = kPlain;
    };

    void clear() { entries_.clear(); }
    // A level deeper than the entries before it allow (no submenu opens there) counts as the
    // deepest open level; a style outside the list is a plain entry.
    void add(int level, const Vrk_String& text, int style = kPlain) { entries_.push_back({level, text, style}); }
    const std::vector<Entry>& entries() const { return entries_; }

    // The popup of the entries as they stand, replacing one built before; false when the window
    // system gives no menu.
    bool build();
    CMenu& menu() { return menu_; }
    // Builds the popup and shows it at a screen point for `owner`; the chosen entry's command
    // then reaches the owner as WM_COMMAND. False when nothing was chosen.
    bool popUp(CWnd* owner, POINT screen);

private:
    std::vector<Entry> entries_;
    CMenu menu_;
};
