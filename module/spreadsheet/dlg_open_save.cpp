/*
 * Lets a person pick, type or delete a stored name, working on two lists that the caller supplies.
 * A selection in the list box is copied into the name field, and OnOK reads that field alone, so a
 * button press, a typed name and a double click all end in the same checks. Ticking "show all" or
 * deleting a name refills the list box from the lists. The chosen name is handed over only when
 * the dialog closes with OK.
 */
#include "module/spreadsheet/dlg_open_save.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/files/file_name_check.h"
#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/resources/module_resources.h"
#include "module/frame/dialog_helpers.h"
#include "platform/win/controls/list_box.h"

namespace {

using namespace vrk::win;
using D = CDlgOpenSave;
using R = CResizer;

// The captions are empty because OnInitDialog sets them in the person's language. WS_THICKFRAME
// gives the border by which the window can be resized.
DialogTemplate openSaveTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 200;
    t.cy = 184;
    t.style |= WS_THICKFRAME;
    t.items = {
        rc::listBox(D::IDC_NAMES, 7, 7, 186, 120, LBS_NOINTEGRALHEIGHT | WS_TABSTOP),
        rc::editText(D::IDC_NAME, 7, 132, 166, 14, ES_AUTOHSCROLL),
        rc::pushButton(u"", D::IDC_DELETE, 177, 132, 16, 14, BS_ICON),
        rc::autoCheckBox(u"", D::IDC_SHOW_ALL, 7, 166, 78, 10),
        rc::defPushButton(u"", IDOK, 89, 163, 50, 14),
        rc::pushButton(u"", IDCANCEL, 143, 163, 50, 14),
    };
    return t;
}
// Nothing refers to this object; it is there for its constructor, which runs during static
// initialisation, before a dialog can be opened.
const vrk::ui::ModuleDialogTemplate registered(openSaveTemplate());

// The list stretches; the name field follows the bottom and stretches across; the delete button,
// the check box and the two buttons keep their size at their corners.
constexpr R::CBorderInfo kLayout[] = {
    {D::IDC_NAMES, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {D::IDC_NAME, R::toDialog(R::Left), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {D::IDC_DELETE, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {D::IDC_SHOW_ALL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {IDOK, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {IDCANCEL, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)},
};

// Removes `name` (ignoring case) from the list, when it is there.
void removeName(Vrk_StringArray& names, const Vrk_String& name) {
    // Only the first match is removed, so a name that occurs twice would stay once.
    const int at = names.findAt(name, 0, false);
    if (at >= 0)
        names.removeAt(at);
}

}  // namespace

BOOL CDlgOpenSave::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    // The button has to be attached to its window before its look, icon and tooltip are set.
    deleteButton_.SubclassDlgItem(IDC_DELETE, this);
    deleteButton_.SetFlat();
    deleteButton_.SetIcon(kDeleteIcon);
    deleteButton_.SetTooltipText(u"Selectie verwijderen...");

    // The template's size is the smallest the dialog may get.
    initSizing(kLayout, std::size(kLayout), getSafeDlgSize(this));
    // "Show all" starts without a tick, so the first fill shows the filtered names.
    fillNames();
    // When opening, the name can only come from the list: the field is disabled but still shows
    // the selection.
    EnDisCtrl(this, IDC_NAME, saveMode);
    // Entry 0 stands for the dialog's own caption; the other entries name controls.
    vrk::ui::setDialogTexts(*this, {{0, saveMode ? 1127 : 1126},
                                    {IDC_SHOW_ALL, 1498},
                                    {IDOK, saveMode ? 842 : 841},
                                    {IDCANCEL, 2}});
    return TRUE;
}

BOOL CDlgOpenSave::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_NAMES && code == LBN_SELCHANGE) {
        auto& names = vrk::ui::dialogItem<CListBox>(*this, IDC_NAMES);
        if (names.GetCurSel() >= 0)
            SetDlgItemText(IDC_NAME, names.GetText(names.GetCurSel()));
        return TRUE;
    }
    // OnOK looks at the name field, not at the list, so this relies on the selection change of the
    // first click having filled the field.
    if (id == IDC_NAMES && code == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    if (id == IDC_SHOW_ALL && code == BN_CLICKED) {
        fillNames();
        return TRUE;
    }
    if (id == IDC_DELETE && code == BN_CLICKED) {
        deleteSelected();
        return TRUE;
    }
    return ResizableDialog::OnCommand(wParam, lParam);
}

void CDlgOpenSave::fillNames() {
    FillList(this, IDC_NAMES, IsDlgButtonChecked(IDC_SHOW_ALL) == BST_CHECKED ? allNames : filteredNames);
}

// Works on the selected list entry, not on a name typed in the field. Without a selection it does
// nothing.
void CDlgOpenSave::deleteSelected() {
    auto& names = vrk::ui::dialogItem<CListBox>(*this, IDC_NAMES);
    const int sel = names.GetCurSel();
    const Vrk_String name = sel >= 0 ? Vrk_String(names.GetText(sel)) : Vrk_String();
    if (name.isEmpty())
        return;
    const Vrk_String question = dialString(1132) + u" \"" + name + u"\" " + dialString(1133) + u"\n" +
                                dialString(1134) + u"\n";
    if (MessageBox(question, dialString(1135), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The file goes first: if that fails, both lists keep the name and still match the disk.
    if (!deleteFile(pathOf(name)))
        return;
    // The name must leave both lists, or it would come back when "show all" is switched.
    removeName(filteredNames, name);
    removeName(allNames, name);
    fillNames();
    // The name of a file that is gone cannot be opened any more.
    if (Vrk_String(GetDlgItemText(IDC_NAME)).equal(name, false))
        SetDlgItemText(IDC_NAME, u"");
}

// A name without a file passes without a question. Otherwise only Yes allows it; No and Cancel
// both leave the dialog open for another name.
bool CDlgOpenSave::mayOverwrite(const Vrk_String& name) {
    if (!fileExists(pathOf(name)))
        return true;
    Vrk_String question = dialString(1128) + u"\n";
    // The person may not know of a file that the filter hides.
    if (!filteredNames.contains(name, false))
        question += dialString(1129) + u"\n";
    question += u"\n" + dialString(1130) + u"\n";
    return MessageBox(question, dialString(1131), MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES;
}

void CDlgOpenSave::OnOK() {
    const Vrk_String name = GetDlgItemText(IDC_NAME);
    if (name.isEmpty())
        return;
    // The name is checked before a path is built from it, and an invalid one never reaches the
    // overwrite question. Opening skips both checks.
    if (saveMode && (warnInvalidFileName(name) || !mayOverwrite(name)))
        return;
    // Set on this path only, so after a cancel it keeps the value it had before.
    chosenName = name;
    EndDialog(IDOK);
}
