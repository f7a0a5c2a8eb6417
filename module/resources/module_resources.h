#pragma once
// The module's resource table: the pictures and icons embedded from module/resources/ and the
// dialog templates that each dialog registers beside its class. The frame links the table into
// the window system's resource chain at library attach (module/frame/module_entry.h).
#include "platform/win/resources.h"

namespace vrk::ui {

// Resource numbers the frame itself uses.
inline constexpr UINT kTickedBoxBitmap = 8134;
inline constexpr UINT kEmptyBoxBitmap = 8136;

// The one table of this module, built on first use (so that templates registered during static
// initialisation of any file find it) and filled with the embedded files.
win::ResourceTable& moduleResourceTable();

// Adds a dialog template to the module's table during static initialisation, beside the dialog:
//     static const vrk::ui::ModuleDialogTemplate reg(makeMyTemplate());
struct ModuleDialogTemplate {
    explicit ModuleDialogTemplate(win::DialogTemplate dialog) {
        moduleResourceTable().addDialog(std::move(dialog));
    }
};

}  // namespace vrk::ui
