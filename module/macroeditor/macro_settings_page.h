#pragma once
// What the macro settings dialog's five pages share: the record of the dialog that holds them and
// the Escape key, which cancels the dialog from any page.
#include "core/macro/edit_constr_data.h"
#include "platform/win/dialog.h"

class CDlgMacroSettings;

class CMacroSettingsPage : public CDialog {
public:
    explicit CMacroSettingsPage(UINT templateId) : CDialog(templateId) {}

    // Set by the dialog before the page's window is created; a page without it shows nothing.
    void setSettings(MacroSettingsData* settings, CDialog* owner) {
        settings_ = settings;
        owner_ = owner;
    }
    MacroSettingsData* settings() const { return settings_; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    // A page is a child: Enter and Escape are the dialog's, not the page's own end.
    void OnOK() override {}
    void OnCancel() override {}

private:
    MacroSettingsData* settings_ = nullptr;
    CDialog* owner_ = nullptr;
};
