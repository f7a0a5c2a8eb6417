#pragma once
// The levels dialog: one level at a time is shown from the list of levels; its value can be
// edited, levels can be added (with a reference level, chosen while the new level is current)
// and deleted. It edits its own copy of the record; the launcher hands it back on OK.
#include "core/dialogs/button_st.h"
#include "core/records/levels_dlg_data.h"
#include "platform/cad/host_dialogs.h"

class CDlgLevels : public CAcUiDialog {
public:
    static constexpr UINT IDD = 243;
    enum : int {
        IDC_NAME = 1000,
        IDC_VALUE = 1001,
        IDC_SECOND_VALUE = 1002,
        IDC_PROPERTIES = 1081,
        IDC_NEW = 1088,
        IDC_DELETE = 1089,
        IDC_NAME_LABEL = 1123,
        IDC_REFERENCE_LABEL = 1124,
        IDC_SECOND_VALUE_LABEL = 1126,
        IDC_VALUE_LABEL = 1227,
        IDC_LEVELS = 1381,
        IDC_REFERENCE = 1382,
    };
    static constexpr UINT kNewIcon = 212;
    static constexpr UINT kDeleteIcon = 206;
    // A person who keeps typing names in use is asked this often, then the command gives up.
    static constexpr int kNameAttempts = 20;

    CDlgLevels() : CAcUiDialog(IDD) {}

    HvLevelsDlgData data;

    // The level on show, -1 for none.
    int currentLevel() const { return current_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void fillLevels(int select);
    void showLevel(int index);
    void storeLevel();
    void newLevel();
    void deleteLevel();
    // A name the person typed that no level has and that is not reserved, or nothing when the
    // person cancels or keeps choosing names that cannot be taken.
    bool askNewName(Vrk_String& name);

    int current_ = -1;
    bool isNew_ = false;  // the current level was made by the new-level command
    CButtonST newButton_;
    CButtonST deleteButton_;
};
