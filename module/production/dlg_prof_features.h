#pragma once
// The profile features form: a profile size and the caller's fields. It edits its own copy of
// the record; OK stores the shown fields, Cancel nothing.
#include "core/records/prof_features_dlg_data.h"
#include "platform/cad/host_dialogs.h"

class CDlgProfFeatures : public CAcUiDialog {
public:
    static constexpr UINT IDD = 241;
    enum : int {
        IDC_CHECK = 1018,
        IDC_PROFILE_LABEL = 1188,
        IDC_PROFILE = 1250,
        IDC_CHOOSE_PROFILE = 1251,
        IDC_VALUE1 = 1252,
        IDC_VALUE3_LIST = 1253,
        IDC_LABEL1 = 1299,
        IDC_LABEL2 = 1301,
        IDC_VALUE2 = 1302,
        IDC_LABEL3 = 1303,
        IDC_VALUE3 = 1304,
        IDC_LABEL4 = 1305,
        IDC_VALUE4 = 1306,
    };

    CDlgProfFeatures() : CAcUiDialog(IDD) {}

    DlgProfFeaturesData data;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    bool ticked() const;
    // Field 3's label and value follow the check box where the caller gave a second meaning.
    void applyCheck();
    void chooseProfile();

    Vrk_StringArray profileNames_;  // the system names behind the profile list
};
