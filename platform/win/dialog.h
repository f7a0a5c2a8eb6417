#pragma once
// CDialog: a window of class "#32770" made from a dialog template of the current resources.
// DoModal runs it in a nested modal loop (the driver acts inside it) and returns EndDialog's
// result; Create makes it modeless. The dialog manager gives the keys their dialog meaning: Tab
// and Shift+Tab move over the visible, enabled WS_TABSTOP controls, arrows move inside a
// WS_GROUP group (and click radio buttons), Enter presses the focused or default push button,
// Escape presses Cancel. The close box sends WM_CLOSE, which a dialog answers as Cancel.
#include <string>

#include "platform/win/resources.h"
#include "platform/win/wnd.h"

class CDialog;

// What DoDataExchange works with: the direction and the dialog.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    // The control `id` of the dialog; fails the exchange when there is none.
    CWnd* PrepareCtrl(int id);
    // Ends the exchange as failed, with the focus on the last control prepared.
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    HWND m_lastControl = HWND_NULL;
};

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : templateId_(templateId), parent_(parent) {}
    ~CDialog() override;

    // Creates the dialog from its template, over `parent` (default: the application's main
    // window), runs the modal loop and destroys the dialog; -1 when it cannot be created (a
    // missing template is recorded as an error).
    virtual INT_PTR DoModal();
    // A modeless dialog; a template with WS_CHILD makes a child dialog (a tab page).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Creates from a template given directly rather than from the resources.
    BOOL CreateIndirect(const vrk::win::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    // Ends the modal loop with `result`; a modeless dialog is hidden.
    void EndDialog(int result);

    UINT GetTemplateID() const { return templateId_; }
    void SetTemplateID(UINT id) { templateId_ = id; }
    BOOL IsModal() const { return modal_; }
    // Whether EndDialog was called (the modal loop ends at its next turn).
    BOOL IsEnded() const { return ended_; }
    int GetResult() const { return result_; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // FALSE when a value does not convert (the person is told and the control gets the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    void SetDefID(UINT id) { defId_ = id; }
    DWORD GetDefID() const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // Focuses a control as the dialog manager does (an edit field gets all its text selected).
    void GotoDlgCtrl(CWnd* control);
    BOOL IsDialogMessage(MSG* msg);
    BOOL PreTranslateMessage(MSG* msg) override;
    void MapDialogRect(LPRECT rect) const;

    // The template's font.
    const std::u16string& FontName() const { return fontName_; }
    int FontSize() const { return fontSize_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;

private:
    BOOL createFromTemplate(const vrk::win::DialogTemplate& t, CWnd* parent);
    BOOL pressButton(int id);

    UINT templateId_ = 0;
    CWnd* parent_ = nullptr;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = IDCANCEL;
    UINT defId_ = 0;  // 0: the first BS_DEFPUSHBUTTON, else IDOK
    std::u16string fontName_;
    int fontSize_ = 8;
};

// Data exchange between controls and values (in UpdateData).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::u16string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// `value` is the index of the checked button in the group that starts at `id`, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, std::u16string& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);

namespace vrk::win {
// Modal dialogs open now, outermost first.
const std::vector<HWND>& modalDialogs();
// The template identifier of a dialog window (0 for one not made from a numbered template).
UINT dialogTemplateId(HWND hwnd);
// The main window that dialogs without a parent are opened over (the CAD host's frame).
void setMainWindow(CWnd* wnd);
}  // namespace vrk::win

CWnd* AfxGetMainWnd();
