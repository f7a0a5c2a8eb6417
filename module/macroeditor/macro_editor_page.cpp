#include "module/macroeditor/macro_editor_page.h"

#include "module/macroeditor/dlg_edit_macro.h"
#include "platform/win/messages.h"

EditConstrData* CMacroEditorPage::data() const { return editor_ ? &editor_->data : nullptr; }

BOOL CMacroEditorPage::PreTranslateMessage(MSG* msg) {
    // Key down, up, character and their system forms.
    const bool keyMessage = msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR + 3;
    if (keyMessage && msg->wParam == VK_ESCAPE && editor_) {
        // A passed Escape belongs to a window that was closed with it: it ends nothing here.
        if (passEscape())
            return TRUE;
        // Only the key's first message closes; the rest of its messages find no editor.
        if (msg->message == WM_KEYDOWN)
            editor_->closeAsCancel();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}
