/*
 * Builds and runs a modal dialog that edits one cladding settings record, `data`. The template is
 * registered during static initialisation with empty captions; OnInitDialog sets the texts, fills
 * the lists and then calls show, which copies the record into the controls. store copies the other
 * way on OK, before the section chooser opens and when the spread changes, so `data` can change
 * while the dialog is still open.
 */
#include "module/settings/dlg_cladding_settings.h"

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
using D = CDlgCladdingSettings;

constexpr DWORD kFixed = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Text number of constraint type 0. The other types follow in order, so type 2 reads text 1725.
constexpr int kConstrainNames = 1723;
// Spreads at a distance and at a spacing, the two that need the value.
constexpr int kSpreadAtDistance = 3, kSpreadAtSpacing = 4;

DialogTemplate claddingTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 250;
    t.cy = 152;
    auto& items = t.items;
    const struct {
        int label, list;
    } rows[] = {{D::IDC_PROFILE_LABEL, D::IDC_PROFILE},       {D::IDC_CONSTRAIN1_LABEL, D::IDC_CONSTRAIN1},
                {D::IDC_CONSTRAIN2_LABEL, D::IDC_CONSTRAIN2}, {D::IDC_SIDE_LABEL, D::IDC_SIDE},
                {D::IDC_SPREAD_LABEL, D::IDC_SPREAD},         {D::IDC_VALUE_LABEL, D::IDC_VALUE}};
    int y = 7;
    for (const auto& row : rows) {
        items.push_back(rc::ltext(u"", row.label, 7, y + 2, 80, 8));
        if (row.list == D::IDC_VALUE)
            items.push_back(rc::editText(row.list, 90, y, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        else
            items.push_back(rc::comboBox(row.list, 90, y, 100, 100, kFixed));
        y += 17;
    }
    items.push_back(rc::pushButton(u"", D::IDC_CHOOSE_PROFILE, 194, 6, 50, 14, WS_TABSTOP));
    // Six rows of 17 units starting at 7 leave y at 109, so the box ends at 119, above the buttons
    // at 131. One more row would push it down into the OK button.
    items.push_back(rc::autoCheckBox(u"", D::IDC_OPTION, 90, y, 100, 10, WS_TABSTOP));
    items.push_back(rc::defPushButton(u"", IDOK, 140, 131, 50, 14, WS_TABSTOP));
    items.push_back(rc::pushButton(u"", IDCANCEL, 194, 131, 50, 14, WS_TABSTOP));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(claddingTemplate());

Vrk_String constrainName(int type) { return dialString(kConstrainNames + type); }

// The type a list entry names; -1 for none (an empty text, or one that names no type).
int constrainType(const Vrk_String& name) {
    for (int k = 0; k < kCladConstrainTypeCount; ++k)
        if (name.equal(constrainName(k), false))
            return k;
    return -1;
}

CComboBox& combo(const CWnd& dialog, int id) { return vrk::ui::dialogItem<CComboBox>(dialog, id); }

// Selects the first entry that begins with the type's name, ignoring case; without one the
// selection stays as it was.
void selectConstrain(CComboBox& list, HvCladConstrainType type) {
    // A type outside the range would otherwise be turned into the number of some unrelated text.
    if (type < 0 || type >= kCladConstrainTypeCount)
        return;
    const Vrk_String name = constrainName(type);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (Vrk_String(list.GetLBText(i)).startsWith(name, false)) {
            list.SetCurSel(i);
            return;
        }
    }
}

}  // namespace

BOOL CDlgCladdingSettings::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 1708},
                                    {IDC_PROFILE_LABEL, 1012},
                                    {IDC_CHOOSE_PROFILE, 969},
                                    {IDC_SIDE_LABEL, 1709},
                                    {IDC_SPREAD_LABEL, 1710},
                                    {IDC_VALUE_LABEL, 1711},
                                    {IDC_OPTION, 1712},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    SetDlgItemText(IDC_CONSTRAIN1_LABEL, dialString(1721) + u":");
    SetDlgItemText(IDC_CONSTRAIN2_LABEL, dialString(1722) + u":");
    FillCombo(this, IDC_SIDE, Vrk_StringArray{dialString(1713), dialString(1714), dialString(1715)});
    // The order matters: positions 3 and 4 must stay the two spreads that need a value, and the
    // position itself is what choiceB stores.
    FillCombo(this, IDC_SPREAD,
              Vrk_StringArray{dialString(1716), dialString(1717), dialString(1718), dialString(1719), dialString(1720)});
    // Types not valid for this purlin type are left out, so a list position is not a type: without
    // type 1, entry 1 is type 2. Selecting and reading back therefore go by name.
    Vrk_StringArray offered;
    for (int k = 0; k < kCladConstrainTypeCount; ++k)
        if (isValidConstrainType(data.purlinType, HvCladConstrainType(k), true))
            offered.append(constrainName(k));
    FillCombo(this, IDC_CONSTRAIN1, offered);
    FillCombo(this, IDC_CONSTRAIN2, offered);
    // The lists must be filled before show can select in them, and enableValue reads the spread
    // that show selected.
    show();
    enableValue();
    return TRUE;
}

void CDlgCladdingSettings::show() {
    // Fills the list and profileNames_ together; store relies on both having the same order.
    fillSectionSizeList(combo(*this, IDC_PROFILE), profileNames_, data.profile);
    selectConstrain(combo(*this, IDC_CONSTRAIN1), data.constrain1);
    selectConstrain(combo(*this, IDC_CONSTRAIN2), data.constrain2);
    // A stored position outside the list clears the selection, which store then leaves alone.
    combo(*this, IDC_SIDE).SetCurSel(data.choiceA);
    combo(*this, IDC_SPREAD).SetCurSel(data.choiceB);
    SetDlgItemText(IDC_VALUE, data.value);
    CheckDlgButton(IDC_OPTION, data.option ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgCladdingSettings::store() {
    // The last entry (mixed values) has no name behind it and keeps the profile.
    const int profile = combo(*this, IDC_PROFILE).GetCurSel();
    if (profileNames_.isValid(profile))
        data.profile = profileNames_[profile];
    // A list the person left without a selection (a stored type or position this dialog does not
    // offer) keeps what the record held, so that an untouched OK changes nothing.
    if (const int type = constrainType(GetDlgItemText(IDC_CONSTRAIN1)); type >= 0)
        data.constrain1 = HvCladConstrainType(type);
    if (const int type = constrainType(GetDlgItemText(IDC_CONSTRAIN2)); type >= 0)
        data.constrain2 = HvCladConstrainType(type);
    if (const int side = combo(*this, IDC_SIDE).GetCurSel(); side >= 0)
        data.choiceA = side;
    if (const int spread = combo(*this, IDC_SPREAD).GetCurSel(); spread >= 0)
        data.choiceB = spread;
    // Taken as plain text even while the field is disabled, so a value typed for spread 3 survives
    // a change to spread 0.
    data.value = GetDlgItemText(IDC_VALUE);
    data.option = IsDlgButtonChecked(IDC_OPTION) == BST_CHECKED;
}

void CDlgCladdingSettings::enableValue() {
    // With nothing selected this is -1, which disables the field.
    const int spread = combo(*this, IDC_SPREAD).GetCurSel();
    EnDisCtrl(this, IDC_VALUE, spread == kSpreadAtDistance || spread == kSpreadAtSpacing);
}

void CDlgCladdingSettings::chooseProfile() {
    // show below rewrites every control from the record, so edits not stored first would be lost.
    // They stay stored even if the chooser is cancelled.
    store();
    Vrk_String chosen;
    if (!chooseSection(data.profile, chosen))
        return;
    data.profile = chosen;
    show();
}

BOOL CDlgCladdingSettings::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == IDC_CHOOSE_PROFILE && HIWORD(wParam) == BN_CLICKED) {
        chooseProfile();
        return TRUE;
    }
    if (id == IDC_SPREAD && HIWORD(wParam) == CBN_SELCHANGE) {
        store();
        enableValue();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// Closes the dialog directly, without the base class's OnOK, once the controls are in the record.
void CDlgCladdingSettings::OnOK() {
    store();
    EndDialog(IDOK);
}
