#pragma once
// The segmented profiles of a macro tab: one at a time, chosen from a list, with its name, its
// clearance, whether it breaks at every point of its path, and its table of segment numbers and
// values. It edits its own copy of the records; the profile tab takes them back on OK.
#include "core/dialogs/button_st.h"
#include "core/macro/macro_data.h"
#include "module/frame/anchor_layout.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/cad/host_dialogs.h"

class CDlgMacroProfSegm : public CAcUiDialog {
public:
    static constexpr UINT IDD = 221;
    enum : int {
        IDC_PROFILES_LABEL = 1248,
        IDC_PROFILES = 1247,
        IDC_FRAME = 1081,
        IDC_GRID = 1196,
        IDC_NAME_LABEL = 1123,
        IDC_NAME = 1000,
        IDC_CLEARANCE_LABEL = 1124,
        IDC_CLEARANCE = 1232,
        IDC_BREAK = 1249,
        IDC_INSERT_ROW = 1088,
        IDC_DELETE_ROW = 1089,
        IDC_MORE = 1090,
    };
    static constexpr UINT kInsertIcon = 212, kDeleteIcon = 206;

    explicit CDlgMacroProfSegm(CWnd* parent = nullptr);

    Vrk_Array<MacroProfSegmentedData> profiles;

    // The record on show, -1 for none.
    int shownProfile() const { return shown_; }

    Vrk_Spread grid;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnDestroy() override;

private:
    void show(int index);
    void store();
    void insertRow();

    int shown_ = -1;
    int minWidth_ = 50, minHeight_ = 50;
    bool laidOut_ = false;
    vrk::ui::HvAnchorLayout layout_;
    CButtonST insertButton_, deleteButton_;
};
