#pragma once
// The cutting-stock dialog: the projects with their three tables in three grids side by side,
// the stock and purchase tables exchanged with the optimiser as files, and the optimiser's
// newest files read back for all projects at once with a report. In export mode it only
// prepares and writes the stock files. It edits its own copy of the record.
#include "core/dialogs/button_st.h"
#include "core/records/csp2_dlg_data.h"
#include "module/frame/export.h"
#include "module/frame/resizable_dialog.h"
#include "module/spreadsheet/vrk_spread.h"

class Vrk_DlgCSP2 : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 8122;
    enum : int {
        IDC_NEW_PROJECT = 8590,
        IDC_DELETE_PROJECT = 8591,
        IDC_RUN_ALL = 8592,
        IDC_OPEN_STOCK = 8600,
        IDC_INSERT_0 = 8601,
        IDC_SAVE_STOCK = 8602,
        IDC_OPEN_BUY = 8603,
        IDC_SAVE_BUY = 8604,
        IDC_DELETE_0 = 8605,
        IDC_INSERT_1 = 8606,
        IDC_DELETE_1 = 8607,
        IDC_INSERT_2 = 8608,
        IDC_DELETE_2 = 8609,
        IDC_PROJECT_LABEL = 9035,
        IDC_PROJECTS = 9036,
        IDC_TABLES = 9037,
        IDC_FRAME_0 = 9038,
        IDC_FRAME_1 = 9041,
        IDC_FRAME_2 = 9043,
        IDC_CHOOSE_FILES = 9074,
        IDC_GRID_0 = 1321,
        IDC_GRID_1 = 1322,
        IDC_GRID_2 = 1323,
    };
    static constexpr UINT kInsertIcon = 212, kDeleteIcon = 206, kOpenIcon = 232, kSaveIcon = 233;
    static constexpr const char16_t* kSizeKey = u"DLG_OPTIMIZECSP2";
    // The rule of dashes between the projects of the report.
    static constexpr int kRuleLength = 116;

    explicit Vrk_DlgCSP2(CWnd* parent = nullptr) : ResizableDialog(IDD, kSizeKey, parent) {}

    DlgCSP2Data data;

    // The project the grids show, -1 for none.
    int currentProject() const { return current_; }
    Vrk_Spread& grid(int table) { return grids_[table]; }
    // The report of the last read of all results.
    const DlgInfoData& report() const { return report_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    int selectedIndex() const;
    void showProject(int table);
    void showCurrent();
    void storeCurrent();
    void selectProject(int index);
    void updateEnabled();
    void newProject();
    void deleteProject();
    void fileButton(int id);
    void exportAll();
    void readAllResults();
    // One line of the report for the newest file of `extension` of a project, read into `table`.
    Vrk_String readResult(int projectIndex, int table, const Vrk_String& extension, int missingText, int readText,
                          int failedText);
    void tellFailure(int message, const Vrk_String& path);

    int current_ = -1;
    Vrk_Spread grids_[DlgCSP2Data::kTables];
    static constexpr std::size_t kIconButtons = 10;
    CButtonST iconButtons_[kIconButtons];
    DlgInfoData report_;
};

// Runs the dialog on a copy of `data`; on OK the copy comes back and the answer is true.
VRK_UI_EXPORT bool StartDlgCSP2(DlgCSP2Data& data);
