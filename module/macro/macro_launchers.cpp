/*
 * Opens the macro dialog modally or modelessly on the caller's record. The modeless functions work
 * on one shared table of open dialogs, where the slot handed out at opening is the key for reading
 * a record or closing a dialog later.
 */
#include "module/macro/macro_launchers.h"

#include "module/frame/launcher.h"
#include "module/macro/dlg_macro.h"
#include "platform/cad/host_window.h"

using vrk::ui::atModuleBoundary;

void StartDlgMacro(MacroData& data) {
    atModuleBoundary("StartDlgMacro", [&] {
        vrk::ui::launchModal(data, &CDlgMacro::macroData, vrk::ui::Resources::NoSwitch, vrk::ui::CopyBack::Always);
    });
}

bool StartDlgMacroModeless(bool keepFocus, MacroData& data, int& slot) {
    return atModuleBoundary(false, "StartDlgMacroModeless", [&] {
        return vrk::ui::openModelessMacroDialog(keepFocus, slot, [&](int reserved) {
            // The CAD program's frame, made when it is not there yet.
            CWnd* main = acedGetAcadFrame();
            auto dialog = std::make_unique<CDlgMacro>(main);
            // Slot and record are set before Create, since the dialog's initialization can already
            // run inside it. When Create fails, the null pointer returned tells the opener that
            // there is no dialog.
            dialog->slot = reserved;
            dialog->macroData = data;
            if (!dialog->Create(CDlgMacro::IDD, main)) dialog.reset();
            else dialog->ShowWindow(SW_SHOWNORMAL);
            return dialog;
        });
    });
}

bool GetDlgMacroData(int slot, MacroData& data) {
    return atModuleBoundary(false, "GetDlgMacroData", [&] {
        vrk::ui::ModuleResourceScope resources;
        // The cast gives null for a free slot and for a dialog of another class alike, and `data`
        // is written only after that check.
        const auto* dialog = dynamic_cast<const CDlgMacro*>(vrk::ui::macroDialogs().at(slot));
        if (!dialog) return false;
        data = dialog->macroData;
        return true;
    });
}

bool EndDlgMacroModeless(int slot) {
    return atModuleBoundary(false, "EndDlgMacroModeless", [&] { return vrk::ui::macroDialogs().end(slot); });
}
