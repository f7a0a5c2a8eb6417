#pragma once
// What the macro editor's four pages share: the editor that holds them, its record, and the
// Escape key, which closes the editor from any page as Cancel does.
#include "core/macro/edit_constr_data.h"
#include "platform/win/dialog.h"

class CDlgEditMacro;

class CMacroEditorPage : public CDialog {
public:
    explicit CMacroEditorPage(UINT templateId) : CDialog(templateId) {}

    // Set by the editor before the page's window is created.
    void setEditor(CDlgEditMacro* editor) { editor_ = editor; }
    CDlgEditMacro* editor() const { return editor_; }
    // The editor's copy of the record; null without an editor.
    EditConstrData* data() const;

    // The page becomes the one shown (it refreshes itself), or stops being it.
    virtual void showPage() {}
    virtual void leavePage() {}

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    // Whether an Escape is to pass without closing the editor (the constraints page lets the
    // one through that closed the cut editor).
    virtual bool passEscape() { return false; }
    // A page is a child: Enter and Escape are the editor's, not the page's own end.
    void OnOK() override {}
    void OnCancel() override {}

private:
    CDlgEditMacro* editor_ = nullptr;
};
