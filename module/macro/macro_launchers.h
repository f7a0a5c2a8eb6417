#pragma once
// The exported launchers of the macro dialog: modal, and modeless in a slot of the table of open
// macro dialogs (module/frame/modeless_dialogs.h), with the caller's ways to read the record of
// an open dialog and to close it.
#include "core/macro/macro_data.h"
#include "module/frame/export.h"

// Runs the macro dialog modally; the dialog's record comes back into `data` however it ends.
VRK_UI_EXPORT void StartDlgMacro(MacroData& data);
// Opens a modeless macro dialog on a copy of `data`; `slot` names it from then on (-1 when
// nothing opened). Unless `keepFocus`, the host's main window keeps the keyboard. False when
// the dialog could not be made.
VRK_UI_EXPORT bool StartDlgMacroModeless(bool keepFocus, MacroData& data, int& slot);
// The current record of the dialog in `slot`; false (and `data` untouched) for a free slot.
VRK_UI_EXPORT bool GetDlgMacroData(int slot, MacroData& data);
// Closes the dialog in `slot`; while the core is busy with its record the close is retried every
// 50 milliseconds (true at once). False for a free slot or a window that cannot be destroyed.
VRK_UI_EXPORT bool EndDlgMacroModeless(int slot);
