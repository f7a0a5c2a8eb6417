/*
 * Drives a page that edits a list of items one at a time, leaving their storage and their own
 * controls to virtual methods. A new selection, New or a click on the enabled box first commits
 * the item on show, then calls show, which sets the index the next commit writes to. Delete
 * commits nothing, since its item goes away.
 */
#include "module/library/tab_edit_lib_items.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/library/library_languages.h"
#include "platform/win/controls/control_defs.h"

void CTabEditLibItems::setUpCommon() {
    list_.SubclassDlgItem(listId_, this);
    names_.attachToItem(this, IDC_NAMES, true);
    names_.setStandardLook(true);
    names_.setResizeRule(1, 0, 0);
    const Vrk_StringArray languages = installedLanguages();
    names_.setColCount(1, false);
    names_.setRowCount(languages.length());
    names_.setColumnHeaders(Vrk_StringArray{dialString(87)});
    names_.setRowHeaders(languages);
    if (const DlgEditLibData* d = record()) FillCombo(this, IDC_PICTURE, d->images, -1);
}

void CTabEditLibItems::fillList() {
    list_.ResetContent();
    for (int i = 0; i < count(); ++i) {
        list_.AddString(itemName(i).view());
        list_.SetCheck(i, itemEnabled(i));
    }
}

void CTabEditLibItems::show(int i, bool refill) {
    // The list is refilled before the selection is set, because ResetContent also clears the
    // selection.
    if (refill) fillList();
    list_.SetCurSel(valid(i) ? i : -1);
    current_ = valid(i) ? i : -1;
    if (!valid(i)) {
        for (int id : properties_) EnDisCtrl(this, id, false);
        return;
    }
    // All properties are enabled first and the dependents set after, as a control can be in both
    // lists; the other order would enable the dependents of a disabled item.
    for (int id : properties_) EnDisCtrl(this, id, true);
    const bool enabled = itemEnabled(i);
    CheckDlgButton(IDC_ENABLED, enabled ? BST_CHECKED : BST_UNCHECKED);
    for (int id : dependents_) EnDisCtrl(this, id, enabled);
    showItem(i);
}

void CTabEditLibItems::showNames(const Vrk_StringArray& names) {
    Vrk_StringArray rows = names;
    // Every language row shows this item's name, an empty one where it has none.
    while (rows.length() < names_.getRowCount()) rows.append(Vrk_String());
    names_.setColumn(1, rows, false);
}

Vrk_StringArray CTabEditLibItems::namesFromGrid(const Vrk_StringArray& old) const {
    Vrk_StringArray typed;
    names_.getColumn(1, typed);
    // With 3 rows typed over 5 old names, the first 3 are replaced and the last 2 stay.
    Vrk_StringArray out = old;
    for (int i = 0; i < typed.length(); ++i) {
        if (i < out.length())
            out[i] = typed[i];
        else
            out.append(typed[i]);
    }
    return out;
}

void CTabEditLibItems::commitCurrent() {
    if (valid(current_)) commitItem(current_);
}

BOOL CTabEditLibItems::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == listId_ && code == CBN_SELCHANGE) {
        commitCurrent();
        show(list_.GetCurSel(), false);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_NEW) {
        commitCurrent();
        appendItem();
        show(count() - 1, true);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DELETE) {
        if (!valid(current_)) return TRUE;
        const int removed = current_;
        removeItem(removed);
        current_ = -1;
        // Deleting index 2 of 3 leaves 2 items, so index 1 is shown; deleting the only item gives
        // -1, which disables the controls.
        show(removed < count() ? removed : count() - 1, true);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_ENABLED) {
        commitCurrent();
        show(current_, true);
        return TRUE;
    }
    return CTabEditLibPage::OnCommand(wParam, lParam);
}
