#pragma once
// The exported launchers of the production tools.
#include "core/records/prof_features_dlg_data.h"
#include "module/frame/export.h"

// Runs the profile features form on a copy of `data`; the copy comes back only on OK.
VRK_UI_EXPORT bool StartDlgProfFeatures(DlgProfFeaturesData& data);

// Runs the marking point groups dialog; every change it makes goes to the group files.
VRK_UI_EXPORT void StartDSTVPointsDlg();
