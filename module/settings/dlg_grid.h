#pragma once
// The grid dialog: the numbers of lines, spacings and first labels of a grid in two directions.
// It edits its own copy of the record; the launcher hands it back on OK.
#include "module/settings/grid_dlg_data.h"
#include "platform/cad/host_dialogs.h"

class CDlgGrid : public CAcUiDialog {
public:
    static constexpr UINT IDD = 242;
    enum : int {
        IDC_COUNT1_LABEL = 1366,
        IDC_COUNT1 = 1367,
        IDC_SPACING1_LABEL = 1368,
        IDC_SPACING1 = 1369,
        IDC_LABEL1_LABEL = 1370,
        IDC_LABEL1 = 1371,
        IDC_DIRECTION1 = 1372,
        IDC_COUNT2_LABEL = 1373,
        IDC_COUNT2 = 1374,
        IDC_DIRECTION2 = 1375,
        IDC_SPACING2_LABEL = 1376,
        IDC_SPACING2 = 1377,
        IDC_LABEL2_LABEL = 1378,
        IDC_LABEL2 = 1379,
        IDC_OPTION = 1380,
    };

    CDlgGrid() : CAcUiDialog(IDD) {}

    HvGridDlgData data;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
