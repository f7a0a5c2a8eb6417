/*
 * Edits one record, `data`, through a profile list, up to four labelled fields and a check box. An
 * empty label means that the record does not use a field: OnInitDialog hides it and OnOK leaves
 * its value alone, so both must test the same labels. Field 3 has two values, and the state of the
 * check box decides which one is shown and which one OK writes. Input stays in the controls until
 * OnOK copies it into the record; a click on the box only reloads field 3 through applyCheck.
 */
#include "module/production/dlg_prof_features.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/library/size_list.h"
#include "module/macrodetail/section_choice.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgProfFeatures;

constexpr DWORD kFixed = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;

DialogTemplate profFeaturesTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 240;
    t.cy = 131;
    auto& items = t.items;
    items.push_back(rc::ltext(u"", D::IDC_PROFILE_LABEL, 7, 9, 70, 8));
    items.push_back(rc::comboBox(D::IDC_PROFILE, 80, 7, 100, 120, kFixed));
    items.push_back(rc::pushButton(u"", D::IDC_CHOOSE_PROFILE, 184, 6, 50, 14, WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_LABEL1, 7, 26, 70, 8));
    items.push_back(rc::comboBox(D::IDC_VALUE1, 80, 24, 100, 120, kFixed));
    items.push_back(rc::ltext(u"", D::IDC_LABEL2, 7, 43, 70, 8));
    items.push_back(rc::editText(D::IDC_VALUE2, 80, 41, 100, 12, kEdit));
    // Field 3 is a list or an edit in the same place; the one not used is hidden.
    items.push_back(rc::ltext(u"", D::IDC_LABEL3, 7, 60, 70, 8));
    items.push_back(rc::comboBox(D::IDC_VALUE3_LIST, 80, 58, 100, 120, kFixed));
    items.push_back(rc::editText(D::IDC_VALUE3, 80, 58, 100, 12, kEdit));
    items.push_back(rc::ltext(u"", D::IDC_LABEL4, 7, 77, 70, 8));
    items.push_back(rc::editText(D::IDC_VALUE4, 80, 75, 100, 12, kEdit));
    items.push_back(rc::autoCheckBox(u"", D::IDC_CHECK, 80, 93, 154, 10, WS_TABSTOP));
    items.push_back(rc::defPushButton(u"", IDOK, 130, 110, 50, 14, WS_TABSTOP));
    items.push_back(rc::pushButton(u"", IDCANCEL, 184, 110, 50, 14, WS_TABSTOP));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(profFeaturesTemplate());

CComboBox& combo(const CWnd& dialog, int id) { return vrk::ui::dialogItem<CComboBox>(dialog, id); }

// Selects the entry equal to `value`, ignoring case; none when there is no such entry.
void selectEqual(CComboBox& list, const Vrk_String& value) {
    // The search stops at the first match. Without one the index stays -1, which clears the
    // selection; takeChoice then finds no choice and keeps the record's value, so an unlisted
    // value survives OK.
    int index = -1;
    for (int i = 0; i < list.GetCount() && index < 0; ++i)
        if (Vrk_String(list.GetLBText(i)).equal(value, false))
            index = i;
    list.SetCurSel(index);
}

// The chosen entry of a list field; without a choice the field keeps its value, which may be
// one the choices do not hold.
void takeChoice(const CComboBox& list, Vrk_String& value) {
    if (const int index = list.GetCurSel(); index >= 0)
        value = list.GetLBText(index);
}

}  // namespace

BOOL CDlgProfFeatures::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_PROFILE_LABEL, 1003}, {IDC_CHOOSE_PROFILE, 969}, {IDOK, 1}, {IDCANCEL, 2}});
    SetWindowText(data.caption);
    SetDlgItemText(IDC_LABEL1, data.label1);
    SetDlgItemText(IDC_LABEL2, data.label2);
    SetDlgItemText(IDC_LABEL3, data.label3);
    SetDlgItemText(IDC_LABEL4, data.label4);
    SetDlgItemText(IDC_CHECK, data.checkLabel);

    // Fills the list and `profileNames_` in one call, so that a list position can serve as index
    // into the names in OnOK.
    fillSectionSizeList(combo(*this, IDC_PROFILE), profileNames_, data.profile);
    FillCombo(this, IDC_VALUE1, data.choices);
    if (data.value3IsList)
        FillCombo(this, IDC_VALUE3_LIST, data.choices);
    // Shows the one form of field 3 that is in use. This must come before the test for an empty
    // label below, which hides both forms and would otherwise be partly undone.
    ShowOrHideCtrl(this, IDC_VALUE3_LIST, data.value3IsList);
    ShowOrHideCtrl(this, IDC_VALUE3, !data.value3IsList);

    // The pattern for the optional fields: an empty label hides both the label and its control,
    // otherwise the control gets the record's value.
    if (data.label1.isEmpty())
        ShowOrHideCtrl(this, {IDC_LABEL1, IDC_VALUE1}, false);
    else
        selectEqual(combo(*this, IDC_VALUE1), data.value1);
    if (data.label2.isEmpty())
        ShowOrHideCtrl(this, {IDC_LABEL2, IDC_VALUE2}, false);
    else
        SetDlgItemText(IDC_VALUE2, data.value2);
    if (data.label3.isEmpty()) {
        ShowOrHideCtrl(this, {IDC_LABEL3, IDC_VALUE3, IDC_VALUE3_LIST}, false);
    } else {
        // The value that OK would write back into: the second one while the box is ticked.
        const Vrk_String& shown = data.checkState ? data.value3Alt : data.value3;
        if (data.value3IsList)
            selectEqual(combo(*this, IDC_VALUE3_LIST), shown);
        else
            SetDlgItemText(IDC_VALUE3, shown);
    }
    if (data.label4.isEmpty())
        ShowOrHideCtrl(this, {IDC_LABEL4, IDC_VALUE4}, false);
    else
        SetDlgItemText(IDC_VALUE4, data.value4);
    if (data.checkLabel.isEmpty())
        ShowOrHideCtrl(this, IDC_CHECK, false);
    else
        CheckDlgButton(IDC_CHECK, data.checkState ? BST_CHECKED : BST_UNCHECKED);
    // Comes after the box has been set, because ticked reads the box itself, and setting it from
    // code sends no click.
    applyCheck();
    return TRUE;
}

// Without a check box the record's state holds, so that field 3 shows the value OK writes into.
bool CDlgProfFeatures::ticked() const {
    return data.checkLabel.isEmpty() ? data.checkState : IsDlgButtonChecked(IDC_CHECK) == BST_CHECKED;
}

// Switches field 3 between its two values. With value3 "10" and value3Alt "20", ticking the box
// shows 20 and unticking it shows 10 again. An empty alternative label or value means that this
// part does not change with the box, so the label or the field's content stays as it is.
void CDlgProfFeatures::applyCheck() {
    const bool alt = ticked();
    if (!data.label3Alt.isEmpty())
        SetDlgItemText(IDC_LABEL3, alt ? data.label3Alt : data.label3);
    if (!data.value3Alt.isEmpty()) {
        const Vrk_String& shown = alt ? data.value3Alt : data.value3;
        if (data.value3IsList)
            selectEqual(combo(*this, IDC_VALUE3_LIST), shown);
        else
            SetDlgItemText(IDC_VALUE3, shown);
    }
}

// Offers the choice of a section and rebuilds the list around it, names included, so positions and
// names stay in step. The record's profile changes only on OK; if nothing is chosen the list stays
// as it was.
void CDlgProfFeatures::chooseProfile() {
    Vrk_String chosen;
    if (chooseSection(Vrk_String(), chosen))
        fillSectionSizeList(combo(*this, IDC_PROFILE), profileNames_, chosen);
}

// Handles just the two clicks that change other controls. The rest, OK and Cancel among them, goes
// to the base class.
BOOL CDlgProfFeatures::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CHECK:
            applyCheck();
            return TRUE;
        case IDC_CHOOSE_PROFILE:
            chooseProfile();
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgProfFeatures::OnOK() {
    // The last entry (mixed values) has no name behind it and keeps the profile.
    const int profile = combo(*this, IDC_PROFILE).GetCurSel();
    // A list without selection gives -1, which is no valid index either, so the profile is kept in
    // that case too.
    if (profileNames_.isValid(profile))
        data.profile = profileNames_[profile];
    // Must be settled before field 3 is read, because the new state picks the target below: with
    // the box ticked the input goes into value3Alt and value3 stays untouched. Without a check box
    // the state passed in decides.
    if (!data.checkLabel.isEmpty())
        data.checkState = ticked();
    // Unused fields are skipped, so whatever the caller left in their values comes back unchanged.
    if (!data.label1.isEmpty())
        takeChoice(combo(*this, IDC_VALUE1), data.value1);
    if (!data.label2.isEmpty())
        data.value2 = GetDlgItemText(IDC_VALUE2);
    if (!data.label3.isEmpty()) {
        Vrk_String& value3 = data.checkState ? data.value3Alt : data.value3;
        if (data.value3IsList)
            takeChoice(combo(*this, IDC_VALUE3_LIST), value3);
        else
            value3 = GetDlgItemText(IDC_VALUE3);
    }
    if (!data.label4.isEmpty())
        data.value4 = GetDlgItemText(IDC_VALUE4);
    EndDialog(IDOK);
}
