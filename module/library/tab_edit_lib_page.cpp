/*
 * Gives an editor page its access to the owner's record, its Escape handling and its resizing by
 * anchor codes.
 */
#include "module/library/tab_edit_lib_page.h"

#include "module/library/dlg_edit_lib_sections.h"
#include "platform/win/controls/combo_box.h"

DlgEditLibData* CTabEditLibPage::record() const { return owner_ ? &owner_->data : nullptr; }

void CTabEditLibPage::OnCancel() {
    if (owner_) owner_->closeWithOk();
}

BOOL CTabEditLibPage::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && owner_) {
        // The focus can be in a child of the combo box, so the parents are searched up to the page
        // for an open list.
        for (CWnd* w = CWnd::FromHandle(msg->hwnd); w && w != this; w = w->GetParent())
            if (auto* combo = dynamic_cast<CComboBox*>(w); combo && combo->GetDroppedState())
                return CDialog::PreTranslateMessage(msg);
        owner_->closeWithOk();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CTabEditLibPage::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the window is being created, before anchor has run.
    if (laidOut_) layout_.place();
}

void CTabEditLibPage::anchor(std::initializer_list<std::pair<int, std::pair<int, int>>> codes) {
    layout_.setUp(GetSafeHwnd());
    for (const auto& [id, code] : codes) layout_.setCodes(id, code.first, code.second);
    laidOut_ = true;
}
