/*
 * Runs a modal dialog that steps through the cuts of one profile while their previews come and go
 * in the drawing. StartEditProfCutsDlg hands in the record and the remembered choice, OnInitDialog
 * fills the list and shows the first cut, and OnCommand passes later clicks to the methods that
 * select, delete or pick. These share shown_, the index last drawn, while selected() asks the list
 * itself. An old preview has to be removed before shown_ or the record moves on.
 */
#include "module/macrodetail/dlg_edit_prof_cuts.h"

#include <algorithm>

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/launcher.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgEditProfCuts;

DialogTemplate profCutsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 211;
    t.cy = 98;
    t.items = {
        rc::pushButton(u"", D::IDC_OTHER_PROFILE, 7, 7, 70, 18, WS_TABSTOP),
        rc::comboBox(D::IDC_CUTS, 7, 33, 171, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        rc::pushButton(u"", D::IDC_DELETE, 184, 31, 20, 16, WS_TABSTOP),
        rc::autoCheckBox(u"", D::IDC_KEEP_PREVIEWS, 7, 56, 197, 10, WS_TABSTOP),
        rc::defPushButton(u"", IDOK, 154, 77, 50, 14, WS_TABSTOP),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(profCutsTemplate());

// The remove-previews choice of the last dialog ended with OK, for as long as the module is loaded.
bool& rememberedRemovePreviews() {
    static bool remove = true;
    return remove;
}

}  // namespace

BOOL CDlgEditProfCuts::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 1123}, {IDC_OTHER_PROFILE, 1124}, {IDC_KEEP_PREVIEWS, 1125}, {IDOK, 285}});
    otherProfile_.SubclassDlgItem(IDC_OTHER_PROFILE, this);
    otherProfile_.SetIcon(kOtherProfileIcon);
    otherProfile_.SetTooltipText(dialString(1121));
    delete_.SubclassDlgItem(IDC_DELETE, this);
    delete_.SetIcon(kDeleteIcon);
    delete_.SetTooltipText(dialString(1122));
    fillCuts();
    showCut(0);
    CheckDlgButton(IDC_KEEP_PREVIEWS, removePreviews ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

void CDlgEditProfCuts::fillCuts() {
    Vrk_StringArray descriptions;
    data.getCutDescs(descriptions);
    FillCombo(this, IDC_CUTS, descriptions);
}

int CDlgEditProfCuts::selected() const {
    return dynamic_cast<const CComboBox&>(*GetDlgItem(IDC_CUTS)).GetCurSel();
}

void CDlgEditProfCuts::showCut(int index) {
    auto& list = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_CUTS));
    const int count = list.GetCount();
    // std::clamp needs a range that is not empty, so a list without cuts ends here with shown_ at
    // -1.
    if (count <= 0) {
        list.SetCurSel(-1);
        shown_ = -1;
        return;
    }
    // After the last of three cuts is deleted, index 2 meets a count of 2 and becomes 1, the new
    // last cut.
    index = std::clamp(index, 0, count - 1);
    list.SetCurSel(index);
    shown_ = index;
    data.drawCutPreview(index);
}

// The list has already moved when this runs, so shown_ still names the cut whose preview has to
// go.
void CDlgEditProfCuts::showSelected() {
    const int index = selected();
    if (index < 0)
        return;
    if (removePreviews && shown_ >= 0)
        data.removeCutPreview(shown_);
    shown_ = index;
    data.drawCutPreview(index);
}

void CDlgEditProfCuts::deleteShown() {
    // Nothing shown, nothing to delete.
    const int index = selected();
    if (shown_ < 0 || index < 0)
        return;
    // The preview goes first, while the index still names this cut in the record.
    if (removePreviews)
        data.removeCutPreview(shown_);
    data.removeCut(index);
    fillCuts();
    showCut(index);
}

void CDlgEditProfCuts::pickOtherProfile() {
    // The previews belong to the profile that may be replaced, so they go before the pick.
    if (removePreviews)
        data.removeAllCutPreviews();
    // Gives control to the drawing editor for the pick; CompleteEditorCommand has to follow on
    // either outcome to bring the dialog back.
    BeginEditorCommand();
    if (data.selectOtherProf()) {
        fillCuts();
        showCut(std::max(shown_, 0));
    }
    CompleteEditorCommand();
}

BOOL CDlgEditProfCuts::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_CUTS && code == CBN_SELCHANGE) {
        showSelected();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_KEEP_PREVIEWS:
            // The box says keep and the field says remove, hence the inversion. Nothing is redrawn
            // here; the choice counts from the next removal on.
            removePreviews = IsDlgButtonChecked(IDC_KEEP_PREVIEWS) != BST_CHECKED;
            return TRUE;
        case IDC_DELETE:
            deleteShown();
            return TRUE;
        case IDC_OTHER_PROFILE:
            pickOtherProfile();
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

BOOL CDlgEditProfCuts::PreTranslateMessage(MSG* msg) {
    // Escape cancels, though there is no Cancel button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CDlgEditProfCuts::OnDestroy() {
    // OK and Escape both end here, so the previews go whichever way the dialog closes.
    if (removePreviews)
        data.removeAllCutPreviews();
    CAcUiDialog::OnDestroy();
}

bool StartEditProfCutsDlg(DlgProfCutsData& cuts) {
    return vrk::ui::atModuleBoundary(false, "StartEditProfCutsDlg", [&] {
        return vrk::ui::runModal<CDlgEditProfCuts>(
            vrk::ui::Resources::Switch,
            [&](CDlgEditProfCuts& dialog) {
                // OnInitDialog fills the list from data and sets the box from removePreviews, so
                // both must be in place before the window is created.
                dialog.data = cuts;
                dialog.removePreviews = rememberedRemovePreviews();
            },
            [&](CDlgEditProfCuts& dialog, bool ok) {
                if (ok)
                    rememberedRemovePreviews() = dialog.removePreviews;
            });
    });
}
