#pragma once
// The macro editor's launchers: modal, or the module's single modeless editor (which
// EndDlgEditConstraints, in module/frame, closes).
#include "core/macro/edit_constr_data.h"
#include "module/frame/export.h"

// Runs the editor modally on a copy of the record; true when it ends with OK. Nothing is copied
// back: the edits were carried out on the macro in the drawing.
VRK_UI_EXPORT bool StartDlgEditConstrModal(EditConstrData& data);
// Opens the modeless editor on a copy of the record, unless one is open (which then keeps its
// own record); true either way.
VRK_UI_EXPORT bool StartDlgEditConstraints(EditConstrData& data);
