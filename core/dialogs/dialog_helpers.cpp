/*
 * Looks up controls by identifier and changes them through window messages, and keeps a dialog's
 * rectangle and flags as DWORD values under a registry key built from its name. Calls that take an
 * identifier resolve the control first and then join a shared path, so a null dialog and a missing
 * control both end in false. DialogKey carries the registry traffic: writers open it with
 * creation, readers without, and a failed open becomes false or the caller's default. WriteDlgSize
 * and ChangeDlgSize have to agree on the value names and on screen coordinates.
 */
#include "core/dialogs/dialog_helpers.h"

#include <algorithm>
#include <limits>

#include "platform/win/controls/button.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/registry.h"

namespace vrk::core {

// Writers and readers both get their path here, so a change of the scheme orphans what is already
// stored. Names that differ only in the kind of slash share a key: "Pages\General" and
// "Pages/General" both end in the leaf "Pages/General".
Vrk_String dialogRegistryKey(const Vrk_String& name) {
    // A backslash would make the name a path of keys.
    Vrk_String leaf = name;
    leaf.replaceSubString(u"\\", u"/");
    return Vrk_String(u"Software\\Halvric\\Vorkan\\Dialogs\\") + leaf;
}

namespace {

// An open key of the dialog's section, closed on every way out.
class DialogKey {
public:
    DialogKey(const Vrk_String& name, bool create) {
        const Vrk_String path = dialogRegistryKey(name);
        const LSTATUS status = create ? RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                                                       REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key_, nullptr)
                                      : RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key_);
        // A failed call must leave a null handle, since both the destructor and the bool test
        // judge the key by it alone.
        if (status != ERROR_SUCCESS) key_ = HKEY_NULL;
    }
    ~DialogKey() {
        if (key_) RegCloseKey(key_);
    }
    // A copy would close the same handle a second time.
    DialogKey(const DialogKey&) = delete;
    DialogKey& operator=(const DialogKey&) = delete;

    explicit operator bool() const { return key_ != HKEY_NULL; }

    bool read(const char16_t* value, DWORD& out) const {
        DWORD type = 0, size = sizeof out;
        DWORD v = 0;
        // The value has to be a DWORD of full size; a string under the same name counts as
        // unreadable. The result goes through a local, so `out` keeps its old content on failure.
        if (RegQueryValueEx(key_, value, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size) != ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof v)
            return false;
        out = v;
        return true;
    }
    bool write(const char16_t* value, DWORD v) {
        return RegSetValueEx(key_, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) == ERROR_SUCCESS;
    }

private:
    HKEY key_ = HKEY_NULL;
};

constexpr const char16_t* kLeft = u"Left";
constexpr const char16_t* kTop = u"Top";
constexpr const char16_t* kWidth = u"Width";
constexpr const char16_t* kHeight = u"Height";
// A stored size beyond this is damage, not a window.
constexpr LONG kMaxStoredExtent = 32767;

// The caller passes the three messages of its control class, which lets combo and list boxes share
// one routine. Selecting comes last because the index refers to rows that must already be there;
// -1 clears the selection.
bool fill(CWnd* control, UINT reset, UINT add, UINT select, const Vrk_StringArray& items, int selection) {
    if (!control) return false;
    control->SendMessage(reset);
    for (int i = 0; i < items.length(); ++i) control->SendMessage(add, 0, LPARAM(items[i].c_str()));
    control->SendMessage(select, WPARAM(selection));
    return true;
}

template <typename Apply>
bool forEachControl(const CWnd* dialog, std::initializer_list<int> ids, Apply apply) {
    // A missing control is noted but does not stop the loop. An empty list of identifiers gives
    // true, even for a null dialog.
    bool all = true;
    for (int id : ids) {
        CWnd* control = dialog ? dialog->GetDlgItem(id) : nullptr;
        if (control) apply(*control);
        else all = false;
    }
    return all;
}

}  // namespace
}  // namespace vrk::core

using vrk::core::DialogKey;

bool FillCombo(CWnd* combo, const Vrk_StringArray& items, int select) {
    return vrk::core::fill(combo, CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, items, select);
}
bool FillCombo(const CWnd* dialog, int id, const Vrk_StringArray& items, int select) {
    return FillCombo(dialog ? dialog->GetDlgItem(id) : nullptr, items, select);
}
bool FillList(CWnd* list, const Vrk_StringArray& items, int select) {
    return vrk::core::fill(list, LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, items, select);
}
bool FillList(const CWnd* dialog, int id, const Vrk_StringArray& items, int select) {
    return FillList(dialog ? dialog->GetDlgItem(id) : nullptr, items, select);
}

bool ShowOrHideCtrl(const CWnd* dialog, int id, bool show) { return ShowOrHideCtrl(dialog, {id}, show); }
bool ShowOrHideCtrl(const CWnd* dialog, std::initializer_list<int> ids, bool show) {
    return vrk::core::forEachControl(dialog, ids, [&](CWnd& c) { c.ShowWindow(show ? SW_SHOW : SW_HIDE); });
}
bool EnDisCtrl(const CWnd* dialog, int id, bool enable) { return EnDisCtrl(dialog, {id}, enable); }
bool EnDisCtrl(const CWnd* dialog, std::initializer_list<int> ids, bool enable) {
    return vrk::core::forEachControl(dialog, ids, [&](CWnd& c) { c.EnableWindow(enable ? TRUE : FALSE); });
}

namespace {

CButton* checkBox(const CWnd* dialog, int id) {
    // The cast alone is not enough, because push buttons are CButton objects too; the kind check
    // sorts them out.
    auto* box = dialog ? dynamic_cast<CButton*>(dialog->GetDlgItem(id)) : nullptr;
    return box && box->isCheckKind() ? box : nullptr;
}

}  // namespace

bool disableTriState(const CWnd* dialog, int id) {
    CButton* box = checkBox(dialog, id);
    if (!box) return false;
    const UINT kind = box->kind();
    // Just the type bits are exchanged, so the other style bits survive. A box that already has
    // two states is left as it is and still counts as success.
    if (kind == BS_3STATE || kind == BS_AUTO3STATE)
        box->SetButtonStyle((box->GetButtonStyle() & ~BS_TYPEMASK) | (kind == BS_AUTO3STATE ? BS_AUTOCHECKBOX : BS_CHECKBOX));
    return true;
}

bool changeCheckStatus(const CWnd* dialog, int id) {
    CButton* box = checkBox(dialog, id);
    if (!box) return false;
    // The mixed state is not BST_CHECKED, so it goes to ticked: mixed, ticked, clear, ticked.
    box->SetCheck(box->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    return true;
}

bool WriteDlgSize(const CWnd* dialog, const Vrk_String& name) {
    if (!dialog || !dialog->IsWindow()) return false;
    CRect r;
    dialog->GetWindowRect(&r);
    // The place and size go to the file together.
    vrk::win::RegistryWriteBatch batch;
    DialogKey key(name, true);
    // Coordinates left of or above the primary screen are negative and travel as unsigned: -8 is
    // stored as 0xFFFFFFF8, and the cast to LONG in ChangeDlgSize turns it back into -8.
    const bool set = key && key.write(vrk::core::kLeft, DWORD(r.left)) && key.write(vrk::core::kTop, DWORD(r.top)) &&
                     key.write(vrk::core::kWidth, DWORD(r.Width())) && key.write(vrk::core::kHeight, DWORD(r.Height()));
    // The commit stands first so that it runs even when a value could not be set; `set` then still
    // makes the result false.
    return batch.commit() == ERROR_SUCCESS && set;
}

bool ChangeDlgSize(CWnd* dialog, const Vrk_String& name, bool resizeAllowed) {
    using namespace vrk::core;
    if (!dialog || !dialog->IsWindow()) return false;
    DialogKey key(name, false);
    DWORD left = 0, top = 0, width = 0, height = 0;
    // The four values are required together, even for a dialog that takes back just its position,
    // and the window is not touched until they have passed.
    if (!key || !key.read(kLeft, left) || !key.read(kTop, top) || !key.read(kWidth, width) || !key.read(kHeight, height))
        return false;
    // The signed cast makes a huge DWORD negative: 0xFFFFFFFF reads as -1 and is refused, as are 0
    // and 40000.
    const auto extentOk = [](DWORD v) { return LONG(v) > 0 && LONG(v) <= kMaxStoredExtent; };
    if (!extentOk(width) || !extentOk(height)) return false;

    CRect now;
    dialog->GetWindowRect(&now);
    CSize size = now.Size();
    if (resizeAllowed || (dialog->GetStyle() & WS_THICKFRAME)) {
        MINMAXINFO limits{};
        // The upper limits start at the largest LONG, so a dialog that leaves them alone sets no
        // maximum.
        limits.ptMaxTrackSize = {std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
        dialog->SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&limits));
        // With a minimum of 600 a stored 500 becomes 600. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not permit.
        size.cx = std::clamp(LONG(width), limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        size.cy = std::clamp(LONG(height), limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    }
    CPoint at{LONG(left), LONG(top)};
    // The stored corner is in screen coordinates, but MoveWindow places a child relative to its
    // parent's client area.
    if (CWnd* parent = (dialog->GetStyle() & WS_CHILD) ? dialog->GetParent() : nullptr) parent->ScreenToClient(&at);
    dialog->MoveWindow(at.x, at.y, size.cx, size.cy);
    return true;
}

bool getDlgSize(const CWnd* dialog, int& width, int& height, bool outer) {
    if (!dialog || !dialog->IsWindow()) return false;
    CRect r;
    if (outer) dialog->GetWindowRect(&r);
    else dialog->GetClientRect(&r);
    width = r.Width();
    height = r.Height();
    return true;
}

CSize getSafeDlgSize(const CWnd* dialog) {
    int width = 0, height = 0;
    // The result can be ignored because getDlgSize leaves both zeros in place when it fails.
    getDlgSize(dialog, width, height, true);
    return {width, height};
}

bool readDlgRegBool(const Vrk_String& section, const Vrk_String& value, bool defaultValue) {
    DialogKey key(section, false);
    DWORD stored = 0;
    if (!key || !key.read(value.c_str(), stored) || stored > 1) return defaultValue;
    return stored == 1;
}

bool writeDlgRegBool(const Vrk_String& section, const Vrk_String& value, bool state) {
    DialogKey key(section, true);
    return key && key.write(value.c_str(), state ? 1 : 0);
}

CWnd* getDlgOwner(const CWnd* wnd) {
    // The climb starts at the parent, so `wnd` itself is never the answer, and a window without a
    // parent gives null.
    CWnd* w = wnd ? wnd->GetParent() : nullptr;
    while (w && (w->GetStyle() & WS_CHILD)) w = w->GetParent();
    return w;
}
