#pragma once
// What a person does to a control beyond a plain click or key, in the words a script uses. The
// driver finds a control by its dialog and identifier and, when the control offers these,
// calls them; each acts through the control's own mouse and key handling, so the control
// notifies its parent exactly as it does for a person. A false result means a person could not
// do it (the control is disabled or hidden, or has no such entry) and nothing happened.
#include <string_view>

#include "platform/win/wnd.h"

namespace vrk::win {

class PersonActions {
public:
    virtual ~PersonActions() = default;
    // Picks the entry shown with this text (exact, caselessly as the lists compare): a list
    // entry, a combo box entry, a tab, a list-view item.
    virtual bool personChoose(std::u16string_view text) = 0;
    // Picks the entry at `index`; with `doubleClick` the entry is double-clicked.
    virtual bool personChooseIndex(int index, bool doubleClick = false) = 0;
    // Clicks until the box shows `state` (0, 1, 2), or for a check list the box of entry `index`.
    virtual bool personTick(int state, int index = -1) {
        (void)state;
        (void)index;
        return false;
    }
};

// Whether a person can reach the control at all.
inline bool usableByPerson(const CWnd& wnd) { return wnd.IsWindow() && wnd.IsWindowVisible() && wnd.IsWindowEnabled(); }

// The mouse messages of a click (or double click) at a client point, with the modifier keys
// `keys` (MK_SHIFT, MK_CONTROL), sent to the control itself.
void personClickAt(CWnd& wnd, POINT client, UINT keys = 0, bool doubleClick = false);
// A key pressed and released (WM_KEYDOWN, WM_KEYUP) while the modifiers in `keys` are held.
void personKey(CWnd& wnd, UINT vk, UINT keys = 0);

}  // namespace vrk::win
