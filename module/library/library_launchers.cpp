/*
 * Runs the two library editors as modal dialogs: one callback fills the dialog's fields from the
 * caller's arguments, the other takes the outcome and writes results back. The caller's objects
 * are assigned only in that second callback, and only after OK.
 */
#include "module/library/library_launchers.h"

#include "module/frame/launcher.h"
#include "module/library/dlg_edit_lib_sections.h"
#include "module/library/dlg_edit_lib_simple.h"

using vrk::ui::atModuleBoundary;

bool StartDlgEditLibSimple(const Vrk_String& sysName, Vrk_ProfValuesTable& table, int& newIndex) {
    return atModuleBoundary(false, "StartDlgEditLibSimple", [&] {
        bool inserted = false;
        vrk::ui::runModal<CDlgEditLibSimple>(
            vrk::ui::Resources::NoSwitch,
            [&](CDlgEditLibSimple& d) {
                d.table = table;
                d.sysName = sysName;
            },
            [&](CDlgEditLibSimple& d, bool ok) {
                // OK on a table it could not model a size on inserts nothing: that is no success.
                inserted = ok && d.newIndex >= 0;
                // Table and index are handed over together, so a cancelled or empty run leaves the
                // caller's `newIndex` at its old value instead of the dialog's -1.
                if (inserted) {
                    table = d.table;
                    newIndex = d.newIndex;
                }
            });
        return inserted;
    });
}

bool StartDlgEditLibSections(DlgEditLibData& data, const Vrk_String& preselect) {
    return atModuleBoundary(false, "StartDlgEditLibSections", [&] {
        return vrk::ui::runModal<CDlgEditLibSections>(
            vrk::ui::Resources::Switch,
            [&](CDlgEditLibSections& d) {
                d.data = data;
                d.preselect = preselect;
            },
            [&](CDlgEditLibSections& d, bool ok) {
                if (ok) data = d.data;
            });
    });
}
