/*
 * Both launchers run a modal dialog inside atModuleBoundary. The first binds the caller's record
 * to the dialog's data member and returns the launch result; the second passes callbacks that do
 * nothing and returns nothing.
 */
#include "module/production/production_launchers.h"

#include "module/frame/launcher.h"
#include "module/production/dlg_prof_features.h"
#include "module/production/dlg_select_dstv_points_file.h"

using vrk::ui::atModuleBoundary;
using vrk::ui::launchModal;

bool StartDlgProfFeatures(DlgProfFeaturesData& data) {
    return atModuleBoundary(false, "StartDlgProfFeatures", [&] { return launchModal(data, &CDlgProfFeatures::data); });
}

void StartDSTVPointsDlg() {
    atModuleBoundary("StartDSTVPointsDlg", [] {
        vrk::ui::runModal<CDlgSelectDstvPointsFile>(
            vrk::ui::Resources::NoSwitch, [](CDlgSelectDstvPointsFile&) {}, [](CDlgSelectDstvPointsFile&, bool) {});
    });
}
