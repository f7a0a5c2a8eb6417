#pragma once
// The core's helpers for dialogs: filling lists, showing and enabling controls by identifier,
// keeping a dialog's window size and a few remembered flags in the registry under the dialog's
// name, and finding the dialog that owns a page.
#include <initializer_list>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "platform/win/wnd.h"

// Empties the combo box and adds `items` in order; `select` (an index, -1 for none) becomes the
// selection. False when the control is missing.
bool FillCombo(CWnd* combo, const Vrk_StringArray& items, int select = -1);
bool FillCombo(const CWnd* dialog, int id, const Vrk_StringArray& items, int select = -1);
// The same for a list box.
bool FillList(CWnd* list, const Vrk_StringArray& items, int select = -1);
bool FillList(const CWnd* dialog, int id, const Vrk_StringArray& items, int select = -1);

// Shows or hides, enables or disables the dialog's controls; false when one is missing (the
// others are still changed).
bool ShowOrHideCtrl(const CWnd* dialog, int id, bool show);
bool ShowOrHideCtrl(const CWnd* dialog, std::initializer_list<int> ids, bool show);
bool EnDisCtrl(const CWnd* dialog, int id, bool enable);
bool EnDisCtrl(const CWnd* dialog, std::initializer_list<int> ids, bool enable);

// Three-state check boxes. disableTriState makes the box `id` an ordinary two-state box of the
// same kind (automatic or not), keeping its state; a person who pressed it chose a value, so it
// no longer offers the mixed one. changeCheckStatus turns a ticked box clear and any other state
// ticked, as a press of a two-state box would, without telling the dialog. False when the
// control is missing or no check box.
bool disableTriState(const CWnd* dialog, int id);
bool changeCheckStatus(const CWnd* dialog, int id);

// The dialog's window rectangle, kept under `name` in the user's part of the registry.
// WriteDlgSize stores it; ChangeDlgSize puts the stored place back. A dialog that a person
// cannot resize (no sizing frame) gets back only its position unless `resizeAllowed`; the size
// never goes below the minimum tracking size the dialog reports. False when nothing usable is
// stored or the dialog is no window.
bool WriteDlgSize(const CWnd* dialog, const Vrk_String& name);
bool ChangeDlgSize(CWnd* dialog, const Vrk_String& name, bool resizeAllowed = false);
// The dialog's current size: the outer window with `outer`, else its client area. False (and
// the sizes untouched) when the dialog is no window.
bool getDlgSize(const CWnd* dialog, int& width, int& height, bool outer = false);
// The outer size, for a minimum tracking size: never fails, 0 by 0 for no window.
CSize getSafeDlgSize(const CWnd* dialog);

// A remembered yes/no of a dialog: value `value` in the dialog's `section`. `defaultValue` when
// nothing (or no yes/no) is stored.
bool readDlgRegBool(const Vrk_String& section, const Vrk_String& value, bool defaultValue = false);
bool writeDlgRegBool(const Vrk_String& section, const Vrk_String& value, bool state);

// The dialog a page or control belongs to: the nearest window up the parents that is not a
// child window (the top-level dialog). Null for null.
CWnd* getDlgOwner(const CWnd* wnd);
// The nearest window up the parents (and then the owners) that is a `T`.
template <typename T>
T* getDlgOwner(const CWnd* wnd) {
    for (CWnd* w = wnd ? wnd->GetParent() : nullptr; w;) {
        if (auto* t = dynamic_cast<T*>(w)) return t;
        CWnd* up = w->GetParent();
        w = up ? up : w->GetOwner();
    }
    return nullptr;
}

namespace vrk::core {
// The registry key below HKEY_CURRENT_USER that holds the sizes and flags of `name`.
Vrk_String dialogRegistryKey(const Vrk_String& name);
}  // namespace vrk::core
