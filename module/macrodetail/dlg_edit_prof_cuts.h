#pragma once
// The profile cuts dialog: the cuts of a profile in the drawing, one at a time with its preview
// drawn there; the shown cut can be deleted and another profile picked. The work in the drawing
// is the core's; the dialog chooses the cut and keeps the previews tidy.
#include "core/dialogs/button_st.h"
#include "core/records/prof_cuts_dlg_data.h"
#include "module/frame/export.h"
#include "platform/cad/host_dialogs.h"

class CDlgEditProfCuts : public CAcUiDialog {
public:
    static constexpr UINT IDD = 235;
    enum : int {
        IDC_DELETE = 1087,
        IDC_CUTS = 1339,
        IDC_KEEP_PREVIEWS = 1340,
        IDC_OTHER_PROFILE = 1341,
    };
    static constexpr UINT kOtherProfileIcon = 217, kDeleteIcon = 206;

    explicit CDlgEditProfCuts(CWnd* parent = nullptr) : CAcUiDialog(IDD, parent) {}

    DlgProfCutsData data;
    // On: the preview of a cut goes when another is shown, and all go when the dialog closes.
    bool removePreviews = true;
    // The index of the cut shown, -1 for none.
    int shownCut() const { return shown_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnDestroy() override;

private:
    void fillCuts();
    void showCut(int index);
    void showSelected();
    void deleteShown();
    void pickOtherProfile();
    int selected() const;

    CButtonST otherProfile_, delete_;
    int shown_ = -1;
};

// Shows the cuts of `cuts`'s profile. The record is handed in only: the changes are in the
// drawing. The remove-previews choice is remembered while the module stays loaded, taken over
// only on OK. True on OK.
VRK_UI_EXPORT bool StartEditProfCutsDlg(DlgProfCutsData& cuts);
