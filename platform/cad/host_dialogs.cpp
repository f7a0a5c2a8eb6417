/*
 * Hides a dialog for the length of a pick in the drawing and undoes this afterwards.
 */
#include "platform/cad/host_dialogs.h"

#include "platform/win/window_system.h"

BOOL CAdUiBaseDialog::BeginEditorCommand() {
    if (!IsWindow() || inEditorCommand_) return FALSE;
    inEditorCommand_ = true;
    focusBefore_ = vrk::win::focus();
    ShowWindow(SW_HIDE);
    CWnd* owner = GetOwner();
    // Remembered so that CompleteEditorCommand disables the owner again only if it was disabled
    // before.
    ownerWasDisabled_ = owner && !owner->IsWindowEnabled();
    if (ownerWasDisabled_) owner->EnableWindow(TRUE);
    return TRUE;
}

void CAdUiBaseDialog::CompleteEditorCommand(BOOL restoreDialog) {
    if (!inEditorCommand_) return;
    inEditorCommand_ = false;
    if (!IsWindow()) return;
    // Done even when the dialog stays hidden, since it has not ended yet.
    if (CWnd* owner = GetOwner(); owner && ownerWasDisabled_) owner->EnableWindow(FALSE);
    if (!restoreDialog) return;
    ShowWindow(SW_SHOW);
    const HWND f = focusBefore_;
    // The focus returns only to this dialog or a window inside it.
    if (CWnd* w = CWnd::FromHandle(f); w && (w == this || IsChild(w))) w->SetFocus();
}

void CAdUiBaseDialog::CancelEditorCommand() {
    CompleteEditorCommand(TRUE);
    EndDialog(IDCANCEL);
}
