#pragma once
// The exported launchers of the advanced profile dialog, for callers outside the macro dialog.
#include "core/macro/macro_data.h"
#include "module/frame/export.h"
#include "module/macrodetail/prof_callback.h"

// Edits the merged properties of profile group `groupName` of tab `tabName` of the macro, live:
// every change goes to the drawing at once. `groupLocked`: the group's name cannot be edited.
// Afterwards `data` holds the record as the drawing was given it; with the macro's
// temporary-objects flag the macro's only object and a coordinate system the dialog made are
// erased.
VRK_UI_EXPORT void StartDlgMacroProfAdv(MacroData& data, const Vrk_String& tabName, const Vrk_String& groupName,
                                        bool groupLocked);
// Edits the profiles `ids` through the caller's callback. `extraOption` in: whether the dialog
// shows its extra option (instead of the group's name); out: its state when the person pressed
// OK, false otherwise. Nothing happens for no ids.
VRK_UI_EXPORT void StartDlgMacroProfAdv(AcArray<AcDbObjectId>* ids, bool& extraOption, HvMACallBack callback);

namespace vrk::ui {
// The callback of the record form: serves the dialog from the macro copy of `data`.
bool macroProfileCallback(HvMACallBackType type, const HvMACallBackData& data, MacroProfData& profile);
}  // namespace vrk::ui
