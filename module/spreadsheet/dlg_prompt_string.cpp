/*
 * Builds and runs a small modal prompt with one text and two buttons. A static object registers
 * the template when the module loads, OnInitDialog copies the caller's fields into the controls,
 * and OnOK copies the edit back into `value` and sets `confirmed`.
 */
#include "module/spreadsheet/dlg_prompt_string.h"

#include "core/texts/texts.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;

DialogTemplate promptTemplate() {
    DialogTemplate t;
    t.id = Vrk_DlgPromptString::IDD;
    t.cx = 220;
    t.cy = 60;
    t.items = {
        rc::ltext(u"", Vrk_DlgPromptString::IDC_PROMPT, 7, 7, 206, 10),
        rc::editText(Vrk_DlgPromptString::IDC_VALUE, 7, 19, 206, 14, ES_AUTOHSCROLL),
        rc::defPushButton(u"", IDOK, 109, 40, 50, 14),
        rc::pushButton(u"", IDCANCEL, 163, 40, 50, 14),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(promptTemplate());

}  // namespace

BOOL Vrk_DlgPromptString::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetWindowText(title);
    SetDlgItemText(IDC_PROMPT, prompt);
    SetDlgItemText(IDC_VALUE, value);
    // A caller that names no buttons still gets readable ones.
    SetDlgItemText(IDOK, okCaption.isEmpty() ? dialString(1) : okCaption);
    SetDlgItemText(IDCANCEL, cancelCaption.isEmpty() ? dialString(2) : cancelCaption);
    CWnd* edit = GetDlgItem(IDC_VALUE);
    if (!entryRequired) {
        edit->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // The focus is placed by hand here, so the function returns FALSE; TRUE would let Windows move
    // it to the first control.
    GotoDlgCtrl(edit);  // selects the whole text, so typing replaces it
    return FALSE;
}

void Vrk_DlgPromptString::OnOK() {
    const Vrk_String text = GetDlgItemText(IDC_VALUE);
    if (entryRequired && text.isEmpty()) {
        GotoDlgCtrl(GetDlgItem(IDC_VALUE));
        return;
    }
    // Written on a successful OK and nowhere else here, so Cancel leaves the caller's `value` and
    // `confirmed` untouched.
    value = text;
    confirmed = true;
    EndDialog(IDOK);
}
