/*
 * Runs the designer as a modal dialog behind the module boundary; one callback hands it the layout
 * path, the other does nothing.
 */
#include "module/designer/designer_launcher.h"

#include "module/designer/dlg_designer.h"
#include "module/frame/launcher.h"

bool StartDlgDesigner(const Vrk_String& layoutPath) {
    return vrk::ui::atModuleBoundary(false, "StartDlgDesigner", [&] {
        return vrk::ui::runModal<CDlgDesigner>(
            vrk::ui::Resources::Switch, [&](CDlgDesigner& dialog) { dialog.layoutPath = layoutPath; },
            [](CDlgDesigner&, bool) {});
    });
}
