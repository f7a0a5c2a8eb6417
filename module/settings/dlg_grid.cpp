/*
 * Lays out the grid dialog in code and moves the grid record into its controls and back. The
 * template is built and registered while the module's statics are initialised, so it exists before
 * a dialog is opened. OnInitDialog fills in the texts and the record's values, and OnOK reads the
 * fields back into data; nothing is written to the record in between, so Cancel needs no undoing.
 */
#include "module/settings/dlg_grid.h"

#include "module/resources/module_resources.h"
#include "module/frame/dialog_helpers.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgGrid;

// One direction: a group box with three labelled fields, `top` in dialog units.
void addDirection(std::vector<DialogItemTemplate>& items, int top, int group, int countLabel, int count,
                  int spacingLabel, int spacing, int labelLabel, int label) {
    items.push_back(rc::groupBox(u"", group, 7, top, 176, 64));
    const int rows[][2] = {{countLabel, count}, {spacingLabel, spacing}, {labelLabel, label}};
    // The rows are 16 units apart: with top 7 the fields start at 20, 36 and 52, and the last ends
    // at 66, inside the box that ends at 71. A fourth row would need a taller box.
    int y = top + 13;
    for (const auto& [text, field] : rows) {
        // The label sits 3 units lower than its field so that its text lines up with the text
        // inside the edit frame.
        items.push_back(rc::ltext(u"", text, 15, y + 3, 80, 8));
        items.push_back(rc::editText(field, 98, y, 77, 14, ES_AUTOHSCROLL));
        y += 16;
    }
}

DialogTemplate gridTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 190;
    t.cy = 181;
    addDirection(t.items, 7, D::IDC_DIRECTION1, D::IDC_COUNT1_LABEL, D::IDC_COUNT1, D::IDC_SPACING1_LABEL,
                 D::IDC_SPACING1, D::IDC_LABEL1_LABEL, D::IDC_LABEL1);
    // The first box ends at 71 and this one at 141, which leaves room for the check box at 146 and
    // the buttons at 160.
    addDirection(t.items, 77, D::IDC_DIRECTION2, D::IDC_COUNT2_LABEL, D::IDC_COUNT2, D::IDC_SPACING2_LABEL,
                 D::IDC_SPACING2, D::IDC_LABEL2_LABEL, D::IDC_LABEL2);
    t.items.push_back(rc::autoCheckBox(u"", D::IDC_OPTION, 9, 146, 174, 10));
    t.items.push_back(rc::defPushButton(u"", IDOK, 79, 160, 50, 14));
    t.items.push_back(rc::pushButton(u"", IDCANCEL, 133, 160, 50, 14));
    return t;
}
// Constructing this object is what registers the template; nothing else refers to it.
const vrk::ui::ModuleDialogTemplate registered(gridTemplate());

}  // namespace

BOOL CDlgGrid::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // Id 0 stands for the caption. The template leaves its texts empty, so a control missing from
    // this list would appear without one. Both directions share the texts for count, spacing and
    // label.
    vrk::ui::setDialogTexts(*this, {{0, 1463},
                                    {IDC_DIRECTION1, 1464},
                                    {IDC_DIRECTION2, 1465},
                                    {IDC_COUNT1_LABEL, 1466},
                                    {IDC_COUNT2_LABEL, 1466},
                                    {IDC_SPACING1_LABEL, 1467},
                                    {IDC_SPACING2_LABEL, 1467},
                                    {IDC_LABEL1_LABEL, 1468},
                                    {IDC_LABEL2_LABEL, 1468},
                                    {IDC_OPTION, 1469},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    SetDlgItemText(IDC_COUNT1, Vrk_String(data.count1));
    SetDlgItemText(IDC_SPACING1, data.spacing1);
    SetDlgItemText(IDC_LABEL1, data.firstLabel1);
    SetDlgItemText(IDC_COUNT2, Vrk_String(data.count2));
    SetDlgItemText(IDC_SPACING2, data.spacing2);
    SetDlgItemText(IDC_LABEL2, data.firstLabel2);
    CheckDlgButton(IDC_OPTION, data.gridOption ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDlgGrid::OnOK() {
    // A count that is no number reads as 0, as the platform's conversion gives it.
    data.count1 = Vrk_String(GetDlgItemText(IDC_COUNT1)).toInt();
    // Spacings and labels are kept as typed, including spaces: "6000 " is stored with its trailing
    // blank.
    data.spacing1 = GetDlgItemText(IDC_SPACING1);
    data.firstLabel1 = GetDlgItemText(IDC_LABEL1);
    data.count2 = Vrk_String(GetDlgItemText(IDC_COUNT2)).toInt();
    data.spacing2 = GetDlgItemText(IDC_SPACING2);
    data.firstLabel2 = GetDlgItemText(IDC_LABEL2);
    data.gridOption = IsDlgButtonChecked(IDC_OPTION) == BST_CHECKED;
    // The fields are read before this call, while the dialog is still open.
    EndDialog(IDOK);
}
