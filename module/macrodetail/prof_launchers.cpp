/*
 * Opens the advanced profile dialog modally for callers that have no macro page. One form works on
 * a private copy of the caller's macro record: macroProfileCallback edits that copy and passes
 * each change to the drawing, and the copy is written back when the dialog ends. The other form
 * only hands over object ids and leaves all reading and storing to the caller's callback.
 */
#include "module/macrodetail/prof_launchers.h"

#include "core/drawing/drawing_actions.h"
#include "module/frame/launcher.h"
#include "module/macrodetail/dlg_macro_prof_adv.h"

using vrk::ui::atModuleBoundary;

namespace vrk::ui {

bool macroProfileCallback(HvMACallBackType type, const HvMACallBackData& data, MacroProfData& profile) {
    // The data is const, but the record it points to is not, so a set request changes the dialog's
    // own copy in place.
    MacroData* macro = data.macroCopy();
    if (!macro)
        return false;
    switch (type) {
    case kMACallBackGet:
        macro->getMergedPropsOfGroup(data.tabName, data.groupName, profile);
        break;
    case kMACallBackSet: {
        macro->setMergedPropsOfGroup(data.tabName, data.groupName, profile);
        // Every profile of the tab: the dialog may have changed any of the group's.
        AcArray<int> changes;
        changes.append(kChangeProfiles);
        UpdateModule(data.tabName, *macro, changes, AcArray<int>());
        macro->getMergedPropsOfGroup(data.tabName, data.groupName, profile);
        break;
    }
    // The pick notices need no work here, as there is no owner window to hide, and still count as
    // handled.
    default:
        break;
    }
    return true;
}

}  // namespace vrk::ui

void StartDlgMacroProfAdv(MacroData& data, const Vrk_String& tabName, const Vrk_String& groupName, bool groupLocked) {
    atModuleBoundary("StartDlgMacroProfAdv", [&] {
        CDlgMacroProfAdv dialog;
        dialog.groupLocked = groupLocked;
        dialog.callbackData.groupName = groupName;
        // Has to come before DoModal: without a copy the callback returns false for every request.
        dialog.callbackData.initDataClass(data);
        dialog.callbackData.tabName = tabName;
        dialog.callback = &vrk::ui::macroProfileCallback;
        dialog.DoModal();
        // What the drawing was given is the caller's record now, however the dialog ended:
        // every change was applied at once.
        if (const MacroData* copy = dialog.callbackData.macroCopy())
            data = *copy;
        // Read after the copy back, so the flag and the object list are those of the edited
        // record.
        if (!data.tempObjects)
            return;
        if (data.macroObjects.length() == 1)
            EraseObject(data.macroObjects[0]);
        if (dialog.createdCoordSys.isValid())
            EraseObject(dialog.createdCoordSys);
    });
}

void StartDlgMacroProfAdv(AcArray<AcDbObjectId>* ids, bool& extraOption, HvMACallBack callback) {
    if (!ids || ids->isEmpty())
        return;
    atModuleBoundary("StartDlgMacroProfAdv", [&] {
        vrk::ui::ModuleResourceScope resources;
        CDlgMacroProfAdv dialog;
        dialog.groupLocked = true;
        dialog.showExtraOption = extraOption;
        dialog.callbackData.objectIds = *ids;
        dialog.callback = callback;
        dialog.DoModal();
        // Cancel leaves the result false.
        extraOption = dialog.extraOptionResult;
    });
}
