#pragma once
// Asks for one text. The caller sets the texts and flags, runs the dialog modally and reads
// `value` and `confirmed`. With `entryRequired` the edit must not be empty for OK to close; without
// it the edit is hidden and the dialog is a plain question with two buttons.
#include "core/strings/vrk_string.h"
#include "platform/cad/host_dialogs.h"

class Vrk_DlgPromptString : public CAcUiDialog {
public:
    static constexpr UINT IDD = 8069;
    static constexpr int IDC_PROMPT = 8600;
    static constexpr int IDC_VALUE = 8003;

    // Opened over `parent`, or over the host's main window without one.
    explicit Vrk_DlgPromptString(CWnd* parent = nullptr) : CAcUiDialog(IDD, parent) {}

    Vrk_String title;
    Vrk_String prompt;
    Vrk_String value;
    Vrk_String okCaption;
    Vrk_String cancelCaption;
    bool entryRequired = true;
    bool confirmed = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
