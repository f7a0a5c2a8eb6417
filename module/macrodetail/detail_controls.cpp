/*
 * Passes values between dialog controls and plain data, finding each control by its identifier on
 * every call. Where the control is missing, the writers do nothing and the readers return 0 or an
 * empty text.
 */
#include "module/macrodetail/detail_controls.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/macro/macro_tab_page.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::macrodetail {

void showTriState(const CWnd& dialog, int id, int value, int mixed) {
    // Zero is tested first, so `mixed` must not be 0. With `mixed` -1, a value of 5 shows ticked
    // and readTriState() returns it as 1.
    if (auto* box = dynamic_cast<CButton*>(dialog.GetDlgItem(id)))
        box->SetCheck(value == 0 ? BST_UNCHECKED : value == mixed ? BST_INDETERMINATE : BST_CHECKED);
}

int readTriState(const CWnd& dialog, int id, int mixed) {
    const auto* box = dynamic_cast<const CButton*>(dialog.GetDlgItem(id));
    if (!box)
        return 0;
    switch (box->GetCheck()) {
    case BST_CHECKED:
        return 1;
    case BST_INDETERMINATE:
        return mixed;
    default:
        return 0;
    }
}

Vrk_StringArray dialogStrings(std::initializer_list<int> numbers) {
    Vrk_StringArray texts;
    for (int n : numbers)
        texts.append(dialString(n));
    return texts;
}

void fillSelecting(const CWnd& dialog, int id, const Vrk_StringArray& items, const Vrk_String& text) {
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (!list)
        return;
    FillCombo(list, items);
    if (text.isEmpty())
        return;
    int index = list->FindStringExact(-1, text);
    // AddString returns where the text landed, which in a sorted list need not be the end.
    if (index < 0)
        index = list->AddString(text);
    list->SetCurSel(index);
}

void refillKeepingText(const CWnd& dialog, int id, const Vrk_StringArray& items) {
    CWnd* list = dialog.GetDlgItem(id);
    if (!list)
        return;
    // Taken before FillCombo changes the entries, as a chosen text could be lost with them.
    const Vrk_String text(list->GetWindowText());
    FillCombo(list, items);
    list->SetWindowText(text);
}

Vrk_String selectedText(const CWnd& dialog, int id) {
    const auto* list = dynamic_cast<const CComboBox*>(dialog.GetDlgItem(id));
    // Goes by the selected entry, not by what the edit field holds.
    if (!list || list->GetCurSel() < 0)
        return {};
    return Vrk_String(list->GetLBText(list->GetCurSel()));
}

bool editingGrid() {
    const auto* grid = dynamic_cast<const Vrk_Spread*>(CWnd::GetFocus());
    return grid && grid->editing();
}

// The cast also gives null when the handle belongs to another kind of window.
CMacroTabPage* pageOf(HWND page) { return dynamic_cast<CMacroTabPage*>(CWnd::FromHandle(page)); }

}  // namespace vrk::ui::macrodetail
