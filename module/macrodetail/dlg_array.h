#pragma once
// The array dialog: one array of a macro tab (how a part of the connection repeats: its type,
// the dimensions it runs along, its spacing values and its table of entries). It edits its own
// copy of the record; StartArrayDlg hands it back on OK.
#include "core/macro/macro_data.h"
#include "module/frame/export.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/db_object_id.h"
#include "platform/cad/host_dialogs.h"

class CDlgArray : public CAcUiDialog {
public:
    static constexpr UINT IDD = 236;
    enum : int {
        IDC_VALUE1 = 1002,
        IDC_VALUE4 = 1003,
        IDC_VALUE5 = 1004,
        IDC_TYPE = 1005,
        IDC_SKIP = 1006,
        IDC_EXTRA1 = 1009,
        IDC_EXTRA2 = 1010,
        IDC_VALUE3 = 1011,
        IDC_TYPE_LABEL = 1015,
        IDC_USE_DEFAULT = 1089,
        IDC_LAYOUT_LABEL = 1125,
        IDC_VALUE1_LABEL = 1126,
        IDC_VALUE4_LABEL = 1127,
        IDC_VALUE5_LABEL = 1128,
        IDC_DIM1_LABEL = 1129,
        IDC_DIM2_LABEL = 1130,
        IDC_DIM3_LABEL = 1131,
        IDC_EXTRA1_LABEL = 1132,
        IDC_EXTRA2_LABEL = 1133,
        IDC_VALUE3_LABEL = 1134,
        IDC_SKIP_LABEL = 1135,
        IDC_GRID = 1196,
        IDC_LAYOUT = 1345,
        IDC_OPTION = 1346,
        IDC_DIM1 = 1347,
        IDC_ENTRIES = 1349,
        IDC_DIM2 = 1350,
        IDC_DIM3 = 1351,
        IDC_ALTERNATING = 1352,
    };
    // The entries grid's columns.
    enum : int { kActionCol = 1, kFlagCol = 2, kTextCol = 3 };
    // The list index that stands for type -1 (the selected arrays differ).
    static constexpr int kMixedType = 4;

    explicit CDlgArray(CWnd* parent = nullptr) : CAcUiDialog(IDD, parent) {}

    DynArrayData data;
    // The macros the array belongs to and its tab: they say which dimension names are valid.
    AcArray<AcDbObjectId> objectIds;
    Vrk_String tabName;
    Vrk_Spread grid;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void setUpGrid();
    void showRecord();
    void fillEntries();
    void showTypeControls();
    void readRecord();
    void readEntries();
    void useDefaultForActiveEntry();
};

// Lets the person edit `array`, one array of the tab `tabName` of the macros `objects`. On OK
// the edited record is copied back and the answer is true; otherwise `array` stays as it was.
VRK_UI_EXPORT bool StartArrayDlg(DynArrayData& array, const AcArray<AcDbObjectId>& objects, const Vrk_String& tabName);
