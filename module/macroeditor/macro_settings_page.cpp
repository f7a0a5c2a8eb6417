#include "module/macroeditor/macro_settings_page.h"

#include "platform/win/messages.h"

BOOL CMacroSettingsPage::PreTranslateMessage(MSG* msg) {
    // Key down, up, character and their system forms.
    const bool keyMessage = msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR + 3;
    if (keyMessage && msg->wParam == VK_ESCAPE && owner_) {
        // Only the key's first message cancels; the rest find the dialog ending already.
        if (msg->message == WM_KEYDOWN && !owner_->IsEnded()) owner_->EndDialog(IDCANCEL);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}
