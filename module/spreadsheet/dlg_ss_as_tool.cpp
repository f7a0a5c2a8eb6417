/*
 * Keeps a grid alive inside a dialog window that is created but not shown. DlgSSAsTool::create
 * makes the modeless dialog, whose OnInitDialog attaches the grid to a placeholder control; get
 * then hands out that grid, and the destructor takes the window down.
 */
#include "module/spreadsheet/dlg_ss_as_tool.h"

#include "module/frame/module_entry.h"
#include "platform/cad/host_window.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgSSAsTool;

DialogTemplate toolTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 300;
    t.cy = 200;
    // Never shown: no WS_VISIBLE.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.items = {
        rc::control(u"", D::IDC_GRID, u"STATIC", WS_BORDER, 7, 7, 286, 165),
        rc::defPushButton(u"OK", IDOK, 189, 179, 50, 14),
        rc::pushButton(u"Cancel", IDCANCEL, 243, 179, 50, 14),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(toolTemplate());

}  // namespace

BOOL CDlgSSAsTool::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    grid.attachToItem(this, IDC_GRID, false);
    return TRUE;
}

DlgSSAsTool::DlgSSAsTool() = default;

DlgSSAsTool::~DlgSSAsTool() {
    // The window goes first, while the dialog object that it belongs to still exists; `dialog_` is
    // released after this body.
    if (dialog_ && dialog_->IsWindow()) dialog_->DestroyWindow();
}

bool DlgSSAsTool::create() {
    if (!created_) {
        vrk::ui::ModuleResourceScope resources;
        auto dialog = std::make_unique<CDlgSSAsTool>();
        CWnd* main = acedGetAcadFrame();
        // On failure the local pointer frees the dialog and `created_` stays false, so a later
        // call tries again.
        if (!dialog->Create(CDlgSSAsTool::IDD, main)) return false;
        main->SetFocus();
        dialog_ = std::move(dialog);
        created_ = true;
    }
    return dialog_ && dialog_->IsWindow();
}

Vrk_Spread* DlgSSAsTool::get() const { return created_ && dialog_ ? &dialog_->grid : nullptr; }
