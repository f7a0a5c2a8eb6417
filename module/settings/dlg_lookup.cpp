/*
 * Describes the look-up dialog's controls in code, registers that template during static
 * initialisation, and moves values between `data` and the controls. OnInitDialog fills the
 * controls from the record, and `store` is the way back, used both by OK and by the table button.
 * The radio buttons decide whether the option box is enabled, so `enableOption` runs once after
 * they are first set and again on each click on them.
 */
#include "module/settings/dlg_lookup.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/resources/module_resources.h"
#include "module/frame/dialog_helpers.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgLookup;

// With CBS_DROPDOWN the person may type a text that is not in the list, so `store` reads these
// fields as text. The kFixed lists accept no typing, so for them the selected index is enough.
constexpr DWORD kEditable = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
constexpr DWORD kFixed = CBS_DROPDOWNLIST | WS_VSCROLL;

DialogTemplate lookupTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 262;
    t.cy = 179;
    auto& items = t.items;
    items.push_back(rc::groupBox(u"", D::IDC_TABLE_GROUP, 7, 7, 248, 115));
    // Label, field and (on two rows) a fixed list beside a narrower field.
    const struct {
        // `fixed` selects the layout of a row: 0 gives one wide editable field, a positive id adds
        // a fixed list beside a narrower field, and -1 makes the field itself a fixed list.
        int label, field, fixed;
    } rows[] = {{D::IDC_NAME_LABEL, D::IDC_NAME, 0},        {D::IDC_FILE_LABEL, D::IDC_FILE, 0},
                {D::IDC_KEY_LABEL, D::IDC_KEY, 0},          {D::IDC_VALUE_LABEL, D::IDC_VALUE, D::IDC_MATCH},
                {D::IDC_RESULT_LABEL, D::IDC_RESULT, 0},    {D::IDC_TYPE_LABEL, D::IDC_TYPE, -1}};
    // Six rows, 16 units apart, start at 20, so the last one lies at 20 + 5 * 16 = 100, inside the
    // group box that ends at 7 + 115 = 122.
    int y = 20;
    for (const auto& row : rows) {
        items.push_back(rc::ltext(u"", row.label, 15, y + 2, 74, 8));
        if (row.fixed < 0) {
            items.push_back(rc::comboBox(row.field, 92, y, 95, 60, kFixed));
        } else if (row.fixed > 0) {
            // The pair ends where a wide field does: 174 + 73 = 247 = 92 + 155.
            items.push_back(rc::comboBox(row.field, 92, y, 78, 100, kEditable));
            items.push_back(rc::comboBox(row.fixed, 174, y, 73, 60, kFixed));
        } else {
            items.push_back(rc::comboBox(row.field, 92, y, 155, 100, kEditable));
        }
        y += 16;
    }
    // WS_GROUP here and on the check box below encloses exactly the two radio buttons, so checking
    // one clears only the other.
    items.push_back(rc::autoRadioButton(u"", D::IDC_BY_VALUE, 9, 128, 120, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(rc::autoRadioButton(u"", D::IDC_BY_ROW, 9, 141, 120, 10));
    items.push_back(rc::autoCheckBox(u"", D::IDC_OPTION, 135, 128, 120, 10, WS_GROUP));
    items.push_back(rc::pushButton(u"", D::IDC_EDIT_TABLE, 7, 158, 60, 14));
    items.push_back(rc::defPushButton(u"", IDOK, 151, 158, 50, 14));
    items.push_back(rc::pushButton(u"", IDCANCEL, 205, 158, 50, 14));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(lookupTemplate());

Vrk_StringArray texts(std::initializer_list<int> numbers) {
    Vrk_StringArray list;
    for (int n : numbers)
        list.append(dialString(n));
    return list;
}

}  // namespace

BOOL CDlgLookup::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The template leaves its captions empty; they are filled here by text number. Id 0 stands for
    // the dialog's own caption.
    vrk::ui::setDialogTexts(*this, {{0, 1499},
                                    {IDC_TABLE_GROUP, 1500},
                                    {IDC_NAME_LABEL, 87},
                                    {IDC_VALUE_LABEL, 95},
                                    {IDC_RESULT_LABEL, 96},
                                    {IDC_TYPE_LABEL, 1501},
                                    {IDC_BY_VALUE, 1516},
                                    {IDC_BY_ROW, 1517},
                                    {IDC_OPTION, 1502},
                                    {IDOK, 1},
                                    {IDC_EDIT_TABLE, 1503},
                                    {IDCANCEL, 2}});
    // These two labels take their texts from `string` instead of the dialog texts, so they cannot
    // join the table above.
    SetDlgItemText(IDC_FILE_LABEL, string(2262));
    SetDlgItemText(IDC_KEY_LABEL, string(2263));

    const std::pair<int, const Vrk_String*> fields[] = {{IDC_NAME, &data.text1},
                                                        {IDC_FILE, &data.text2},
                                                        {IDC_KEY, &data.text3},
                                                        {IDC_VALUE, &data.text4},
                                                        {IDC_RESULT, &data.text5}};
    // Runs parallel to `fields`: entry i of both must belong to the same control.
    const Vrk_StringArray* lists[] = {&data.list1, &data.list2, &data.list3, &data.list4, &data.list5};
    for (int i = 0; i < 5; ++i) {
        FillCombo(this, fields[i].first, *lists[i]);
        // The text is set apart from the list, so a stored text that is not among the entries
        // still shows.
        SetDlgItemText(fields[i].first, *fields[i].second);
    }
    // The order of the numbers gives `pickA` its meaning: index 0 is text 88, 1 is 89 and 2 is
    // 1511. Reordering them would change what stored records mean.
    FillCombo(this, IDC_MATCH, texts({88, 89, 1511}), data.pickA);
    FillCombo(this, IDC_TYPE, texts({1504, 1505, 1506}), data.pickB);
    CheckRadioButton(IDC_BY_VALUE, IDC_BY_ROW, data.mode == 0 ? IDC_BY_VALUE : IDC_BY_ROW);
    CheckDlgButton(IDC_OPTION, data.lookupOption ? BST_CHECKED : BST_UNCHECKED);
    // Must follow CheckRadioButton, because it reads the state of the radio button.
    enableOption();
    return TRUE;
}

BOOL CDlgLookup::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_BY_VALUE:
        case IDC_BY_ROW:
            enableOption();
            return TRUE;
        case IDC_EDIT_TABLE:
            // `store` resets `exitCode` to 0, so the 2 has to be set after it. Closing with IDOK
            // makes the launcher hand the record back, as after OK.
            store();
            data.exitCode = 2;
            EndDialog(IDOK);
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgLookup::OnOK() {
    store();
    EndDialog(IDOK);
}

void CDlgLookup::store() {
    data.text1 = GetDlgItemText(IDC_NAME);
    data.text2 = GetDlgItemText(IDC_FILE);
    data.text3 = GetDlgItemText(IDC_KEY);
    data.text4 = GetDlgItemText(IDC_VALUE);
    data.text5 = GetDlgItemText(IDC_RESULT);
    // CB_GETCURSEL gives the zero-based index, or -1 when nothing is selected, and that value goes
    // into the record unchanged.
    data.pickB = int(SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL));
    data.pickA = int(SendDlgItemMessage(IDC_MATCH, CB_GETCURSEL));
    data.mode = IsDlgButtonChecked(IDC_BY_VALUE) == BST_CHECKED ? 0 : 1;
    // A disabled box keeps its tick, so the option is stored as shown even when looking up by row.
    data.lookupOption = IsDlgButtonChecked(IDC_OPTION) == BST_CHECKED;
    data.exitCode = 0;
}

void CDlgLookup::enableOption() {
    // Changes only whether the box can be used, not its tick, so switching to "by row" and back
    // loses nothing.
    EnDisCtrl(this, IDC_OPTION, IsDlgButtonChecked(IDC_BY_VALUE) == BST_CHECKED);
}
