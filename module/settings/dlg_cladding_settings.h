#pragma once
// The cladding settings of a purlin type. It edits its own copy of the record and stores it
// before every reaction and on OK; Cancel stores nothing.
#include "core/records/cladding_dlg_data.h"
#include "core/strings/vrk_array.h"
#include "platform/cad/host_dialogs.h"

class CDlgCladdingSettings : public CAcUiDialog {
public:
    static constexpr UINT IDD = 252;
    enum : int {
        IDC_PROFILE_LABEL = 1188,
        IDC_SIDE_LABEL = 1189,
        IDC_SPREAD_LABEL = 1190,
        IDC_VALUE_LABEL = 1191,
        IDC_CONSTRAIN1_LABEL = 1192,
        IDC_CONSTRAIN2_LABEL = 1193,
        IDC_PROFILE = 1250,
        IDC_CHOOSE_PROFILE = 1251,
        IDC_SIDE = 1252,    // list A
        IDC_SPREAD = 1253,  // list B
        IDC_CONSTRAIN1 = 1254,
        IDC_CONSTRAIN2 = 1255,
        IDC_VALUE = 1410,
        IDC_OPTION = 1411,
    };

    CDlgCladdingSettings() : CAcUiDialog(IDD) {}

    HvCladdingDlgData data;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void show();
    void store();
    // The value means something only for a spread at a distance or at a spacing.
    void enableValue();
    void chooseProfile();

    Vrk_StringArray profileNames_;  // the system names behind the profile list
};
