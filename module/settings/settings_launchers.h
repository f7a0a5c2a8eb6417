#pragma once
// The exported launchers of the small settings dialogs. Each runs its dialog modally on a copy
// of the caller's record, hands the record back only on OK and answers whether OK was pressed.
#include "core/records/cladding_dlg_data.h"
#include "core/records/levels_dlg_data.h"
#include "module/frame/export.h"
#include "module/settings/grid_dlg_data.h"
#include "module/settings/lookup_dlg_data.h"
#include "module/settings/select_image_dlg_data.h"

VRK_UI_EXPORT bool StartDlgCladdingSettings(HvCladdingDlgData& data);
VRK_UI_EXPORT bool StartDlgGrid(HvGridDlgData& data);
VRK_UI_EXPORT bool StartDlgLevels(HvLevelsDlgData& data);
VRK_UI_EXPORT bool StartDlgLookUp(HvLookUpDlgData& data);
VRK_UI_EXPORT bool StartDlgSelectImage(HvSelectImageDlgData& data);
