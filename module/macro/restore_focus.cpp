/*
 * Saves the focus of a tab page into a record and replays it when the page is shown again.
 * remember() fills the record from the live focus and restore() acts on it, both looking it up by
 * tab name. The record's mode says which of its other fields count, so a new mode needs a branch
 * in both. remember() must run while the page still holds the focus.
 */
#include "module/macro/restore_focus.h"

#include "module/designer/dlg_designer_data.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/edit.h"

namespace {

// The identifier a combo box gives the edit field inside it.
constexpr int kComboEditId = 1001;

}  // namespace

void focusSelectingAll(CWnd& control) {
    control.SetFocus();
    // The range 0 to -1 means the whole text. A control of neither class, such as a button, just
    // gets the focus.
    if (auto* edit = dynamic_cast<CEdit*>(&control))
        edit->SetSel(0, -1);
    else if (auto* combo = dynamic_cast<CComboBox*>(&control))
        combo->SetEditSel(0, -1);
}

Vrk_RestoreFocusTab* Vrk_RestoreFocus::find(const Vrk_String& tabName) {
    for (Vrk_RestoreFocusTab& tab : tabs_)
        if (tab.tabName.equal(tabName, false))
            return &tab;
    return nullptr;
}

const Vrk_RestoreFocusTab* Vrk_RestoreFocus::find(const Vrk_String& tabName) const {
    return const_cast<Vrk_RestoreFocus*>(this)->find(tabName);
}

Vrk_RestoreFocusTab& Vrk_RestoreFocus::record(const Vrk_String& tabName) {
    if (Vrk_RestoreFocusTab* tab = find(tabName))
        return *tab;
    // The reference points into the vector, so adding another tab can invalidate it; don't keep it
    // across calls.
    return tabs_.emplace_back(tabName);
}

int Vrk_RestoreFocus::focusedControlId(const CWnd& page) {
    CWnd* focus = CWnd::GetFocus();
    if (!focus || !page.IsChild(focus))
        return 0;
    CWnd* parent = focus->GetParent();
    // Inside a combo box the focus sits on the inner field, whose parent is the combo box. With a
    // combo box 1200, focus on its field 1001 gives 1200, while a direct child of the page
    // numbered 1001 gives 1001.
    if (focus->GetDlgCtrlID() == kComboEditId && parent && parent != &page && dynamic_cast<CComboBox*>(parent))
        return parent->GetDlgCtrlID();
    return focus->GetDlgCtrlID();
}

void Vrk_RestoreFocus::remember(const Vrk_String& tabName, const CWnd& page, const Vrk_DlgDesignerData& layout,
                                const Vrk_Spread& grid) {
    Vrk_RestoreFocusTab& tab = record(tabName);
    CWnd* focus = CWnd::GetFocus();
    // Wherever the person has moved the focus since (the tab control takes it on the press that
    // switches pages, before the page is hidden), the page keeps what it had last.
    if (!focus || !page.IsChild(focus))
        return;
    // Cleared first, so that the early returns below (no active cell, no identifier) leave a
    // record that restore() answers with false, not an outdated position.
    tab.mode = Vrk_RestoreFocusTab::kNothing;
    if (grid.IsWindow() && focus == &grid) {
        long col = 0, row = 0;
        if (!grid.GetActiveCell(&col, &row))
            return;
        tab.mode = Vrk_RestoreFocusTab::kGridCell;
        tab.gridCol = int(col);
        tab.gridRow = int(row);
        return;
    }
    const int id = focusedControlId(page);
    if (id == 0)
        return;
    tab.ctrlId = id;
    // A bolt count that is not an edit field falls through to kControl.
    if (layout.isTypeBoltCount(id))
        if (auto* edit = dynamic_cast<CEdit*>(page.GetDlgItem(id))) {
            edit->GetSel(tab.selStart, tab.selEnd);
            tab.mode = Vrk_RestoreFocusTab::kBoltCountSelection;
            return;
        }
    tab.mode = Vrk_RestoreFocusTab::kControl;
}

bool Vrk_RestoreFocus::restore(const Vrk_String& tabName, const CWnd& page, Vrk_DlgDesignerData& layout,
                               Vrk_Spread& grid) const {
    const Vrk_RestoreFocusTab* tab = find(tabName);
    if (!tab)
        return false;
    switch (tab->mode) {
    case Vrk_RestoreFocusTab::kGridCell:
        if (!grid.IsWindow())
            return false;
        grid.SetFocus();
        grid.SetActiveCell(tab->gridCol, tab->gridRow);
        return true;
    case Vrk_RestoreFocusTab::kBoltCountSelection: {
        // The layout is asked again, so a remembered selection is applied only if the identifier
        // still belongs to a bolt-count edit field.
        auto* edit = layout.isTypeBoltCount(tab->ctrlId) ? dynamic_cast<CEdit*>(page.GetDlgItem(tab->ctrlId)) : nullptr;
        if (!edit)
            return false;
        edit->SetFocus();
        edit->SetSel(tab->selStart, tab->selEnd);
        return true;
    }
    case Vrk_RestoreFocusTab::kControl: {
        CWnd* control = page.GetDlgItem(tab->ctrlId);
        if (!control)
            return false;
        focusSelectingAll(*control);
        return true;
    }
    default:
        return false;
    }
}
