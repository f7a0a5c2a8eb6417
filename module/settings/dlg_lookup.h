#pragma once
// The look-up dialog: which table to look a value up in, by which columns, how a value is
// matched and what type the result has. It edits its own copy of the record; OK and "edit table"
// (button 3, which leaves `exitCode` 2 for the caller) both store it and close with OK.
#include "module/settings/lookup_dlg_data.h"
#include "platform/cad/host_dialogs.h"

class CDlgLookup : public CAcUiDialog {
public:
    static constexpr UINT IDD = 244;
    static constexpr int IDC_EDIT_TABLE = 3;
    enum : int {
        IDC_NAME_LABEL = 1123,
        IDC_KEY_LABEL = 1124,
        IDC_NAME = 1384,
        IDC_FILE_LABEL = 1385,
        IDC_FILE = 1386,
        IDC_KEY = 1387,
        IDC_VALUE_LABEL = 1388,
        IDC_VALUE = 1389,
        IDC_RESULT_LABEL = 1390,
        IDC_RESULT = 1391,
        IDC_TYPE_LABEL = 1392,
        IDC_TYPE = 1393,  // pickB
        IDC_OPTION = 1394,
        IDC_TABLE_GROUP = 1395,
        IDC_BY_VALUE = 1396,
        IDC_BY_ROW = 1397,
        IDC_MATCH = 1398,  // pickA
    };

    CDlgLookup() : CAcUiDialog(IDD) {}

    HvLookUpDlgData data;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void store();
    // The option means something only when looking up by value.
    void enableOption();
};
