#pragma once
// The CAD host's dialog bases. Beyond CDialog they bracket work in the drawing: between
// BeginEditorCommand and CompleteEditorCommand the dialog is hidden and the main window takes
// input again, so the person can pick in the drawing; afterwards the dialog comes back as it was.
#include "platform/win/dialog.h"

class CAdUiBaseDialog : public CDialog {
public:
    using CDialog::CDialog;

    // Hides the dialog and gives the main window back its input. FALSE when the dialog is not
    // open or is already in an editor command.
    BOOL BeginEditorCommand();
    // Shows the dialog again (with restoreDialog) and puts the focus back where it was.
    void CompleteEditorCommand(BOOL restoreDialog = TRUE);
    // Ends the editor command and the dialog with Cancel, as a person's Escape in the drawing does.
    void CancelEditorCommand();
    BOOL IsInEditorCommand() const { return inEditorCommand_; }

private:
    bool inEditorCommand_ = false;
    bool ownerWasDisabled_ = false;
    HWND focusBefore_ = HWND_NULL;
};

class CAcUiDialog : public CAdUiBaseDialog {
public:
    using CAdUiBaseDialog::CAdUiBaseDialog;
};

// A main dialog whose pages are child dialogs on a tab control.
class CAcUiTabMainDialog : public CAcUiDialog {
public:
    using CAcUiDialog::CAcUiDialog;
};
