/*
 * Connects each exported launcher with its dialog class. The pointer to the dialog's `data` member
 * tells `launchModal` which class to run and where its record lives, so a dialog launched this way
 * needs an accessible `data` of the record's type.
 */
#include "module/settings/settings_launchers.h"

#include "module/frame/launcher.h"
#include "module/settings/dlg_cladding_settings.h"
#include "module/settings/dlg_grid.h"
#include "module/settings/dlg_levels.h"
#include "module/settings/dlg_lookup.h"
#include "module/settings/dlg_select_image.h"

using vrk::ui::atModuleBoundary;
using vrk::ui::launchModal;

bool StartDlgGrid(HvGridDlgData& data) {
    return atModuleBoundary(false, "StartDlgGrid", [&] { return launchModal(data, &CDlgGrid::data); });
}

// True covers both OK and the table button; the caller has to look at `exitCode` to tell them
// apart.
bool StartDlgLookUp(HvLookUpDlgData& data) {
    return atModuleBoundary(false, "StartDlgLookUp", [&] { return launchModal(data, &CDlgLookup::data); });
}

bool StartDlgLevels(HvLevelsDlgData& data) {
    return atModuleBoundary(false, "StartDlgLevels", [&] { return launchModal(data, &CDlgLevels::data); });
}

bool StartDlgSelectImage(HvSelectImageDlgData& data) {
    return atModuleBoundary(false, "StartDlgSelectImage", [&] { return launchModal(data, &CDlgSelectImage::data); });
}

bool StartDlgCladdingSettings(HvCladdingDlgData& data) {
    return atModuleBoundary(false, "StartDlgCladdingSettings",
                            [&] { return launchModal(data, &CDlgCladdingSettings::data); });
}
