/*
 * Opens the macro editor on a copy of the caller's record, either modally or as the one modeless
 * editor that the module keeps. A second modeless call finds the registered editor and brings it
 * forward.
 */
#include "module/macroeditor/macro_editor_launchers.h"

#include "module/frame/launcher.h"
#include "module/macroeditor/dlg_edit_macro.h"
#include "platform/cad/host_window.h"

using vrk::ui::atModuleBoundary;

bool StartDlgEditConstrModal(EditConstrData& data) {
    return atModuleBoundary(false, "StartDlgEditConstrModal", [&] {
        return vrk::ui::runModal<CDlgEditMacro>(
            vrk::ui::Resources::Switch, [&](CDlgEditMacro& dialog) { dialog.data = data; }, [](CDlgEditMacro&, bool) {});
    });
}

bool StartDlgEditConstraints(EditConstrData& data) {
    return atModuleBoundary(false, "StartDlgEditConstraints", [&] {
        vrk::ui::ModuleResourceScope resources;
        // An open editor keeps its record; it only comes to the front.
        if (auto* open = dynamic_cast<CDlgEditMacro*>(vrk::ui::constraintEditor())) {
            open->ShowWindow(SW_SHOW);
            open->BringWindowToTop();
            return true;
        }
        CWnd* main = acedGetAcadFrame();
        auto editor = std::make_unique<CDlgEditMacro>(main);
        editor->data = data;
        // Record and mode are set before Create, because OnInitDialog runs inside that call.
        editor->modeless = true;
        if (!editor->Create(CDlgEditMacro::IDD, main)) return true;
        editor->ShowWindow(SW_SHOWNORMAL);
        // Ownership passes to the module here; an editor whose window failed to open was destroyed
        // before this.
        vrk::ui::setConstraintEditor(std::move(editor));
        if (main) main->SetFocus();
        return true;
    });
}
