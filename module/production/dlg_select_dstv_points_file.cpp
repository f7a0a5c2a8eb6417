/*
 * Lets a person manage the marking point groups, each of which is one file, and pick the standard
 * group. A button press reaches `OnCommand`, which calls one action; the action works on the group
 * files and, except for editing, ends in `fillGroups`, which reads the folder again. The list is
 * thus a picture of the files, and `names_` must stay in step with it, since `selected` turns a
 * list position into a name through that array.
 */
#include "module/production/dlg_select_dstv_points_file.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/files/file_name_check.h"
#include "core/files/files.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/production/dlg_edit_dstv_points.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgSelectDstvPointsFile;

DialogTemplate groupsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 230;
    t.cy = 64;
    auto& items = t.items;
    items.push_back(rc::comboBox(D::IDC_GROUPS, 7, 7, 170, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::pushButton(u"+", D::IDC_NEW, 182, 6, 18, 14, WS_TABSTOP));
    items.push_back(rc::pushButton(u"-", D::IDC_DELETE, 205, 6, 18, 14, WS_TABSTOP));
    // The empty captions here and below are filled in by `OnInitDialog` from the dialog texts.
    items.push_back(rc::pushButton(u"", D::IDC_EDIT, 7, 26, 70, 14, WS_TABSTOP));
    items.push_back(rc::pushButton(u"", D::IDC_MAKE_STANDARD, 82, 26, 70, 14, WS_TABSTOP));
    items.push_back(rc::defPushButton(u"", IDOK, 173, 43, 50, 14, WS_TABSTOP));
    // Escape and the close box leave through a Cancel the person does not see.
    items.push_back(rc::pushButton(u"", IDCANCEL, 173, 43, 50, 14, WS_TABSTOP));
    return t;
}
// Built during static initialization, so the template is registered before a dialog with this id
// can be opened.
const vrk::ui::ModuleDialogTemplate registered(groupsTemplate());

}  // namespace

BOOL CDlgSelectDstvPointsFile::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The list must be attached before `fillGroups` runs, which fills it and sets its tick through
    // `groups_`.
    groups_.SubclassDlgItem(IDC_GROUPS, this);
    vrk::ui::setDialogTexts(*this, {{0, 863}, {IDC_EDIT, 862}, {IDC_MAKE_STANDARD, 861}, {IDOK, 285}});
    ShowOrHideCtrl(this, IDCANCEL, false);
    fillGroups(0);
    return TRUE;
}

// `select` is a position, not a name. With three groups and the last one deleted, 2 becomes min(2,
// 1) = 1; with no groups left, min(0, -1) = -1 is raised to 0.
void CDlgSelectDstvPointsFile::fillGroups(int select) {
    files_.getAllDstvPointsFiles(names_);
    FillCombo(&groups_, names_);
    int standard = -1;
    // The standard is kept as a file name such as `C.dat`, while the list holds names without
    // extension. When its file is gone, nothing is found and no entry is ticked.
    if (names_.find(removeExtension(files_.getStandardDstvPointsFile()), standard, false))
        groups_.SetCheck(standard, true);
    // After a deletion at the end the position falls back to the new last group, and the first
    // group of an empty list is chosen.
    groups_.SetCurSel(std::max(0, std::min(select, names_.length() - 1)));
}

bool CDlgSelectDstvPointsFile::selected(Vrk_String& name) const {
    const int index = groups_.GetCurSel();
    if (!names_.isValid(index))
        return false;
    name = names_[index];
    return true;
}

void CDlgSelectDstvPointsFile::newGroup() {
    Vrk_DlgPromptString prompt(this);
    prompt.title = dialString(87);
    prompt.prompt = dialString(864);
    prompt.value = dialString(171);
    prompt.okCaption = dialString(1);
    prompt.cancelCaption = dialString(2);
    if (prompt.DoModal() != IDOK || !prompt.confirmed)
        return;
    const Vrk_String name = prompt.value;
    // The comparison ignores case, so `WELDS` is refused beside `Welds`; without this the write
    // below would empty the existing group.
    if (names_.contains(name, false)) {
        MessageBox(dialString(857) + u".\n" + dialString(858) + u".", dialString(856), MB_OK | MB_ICONWARNING);
        return;
    }
    // The name becomes a file name: one that cannot be is refused before anything is written.
    if (warnInvalidFileName(name))
        return;
    const Vrk_String folder = files_.getDstvPointsFolder();
    if (!folderExists(folder))
        ObjectExportCreateDirectory(folder);
    // No lines give an empty file, which reads back as a group without points.
    ObjectExportWriteFile(files_.groupPath(name), Vrk_StringArray());
    // The position is kept, so the selection can land on another group: with `Welds` at 0, adding
    // `Marks` puts `Marks` at 0 and selects it.
    fillGroups(groups_.GetCurSel());
}

void CDlgSelectDstvPointsFile::deleteGroup() {
    Vrk_String name;
    if (!selected(name))
        return;
    const int at = groups_.GetCurSel();
    // The standard setting is not touched, so it may go on naming a group that no longer exists.
    deleteFile(files_.groupPath(name));
    fillGroups(at);
}

void CDlgSelectDstvPointsFile::editGroup() {
    Vrk_String name;
    if (!selected(name))
        return;
    CDlgEditDstvPoints dialog;
    // A group that cannot be read is not opened, so that its file is never replaced by an empty
    // group.
    if (!files_.readFromFile(name, dialog.points)) {
        MessageBox(string(10158) + u"\n" + files_.groupPath(name), dialString(863), MB_OK | MB_ICONWARNING);
        return;
    }
    if (dialog.DoModal() == IDOK)
        files_.writeToFile(name, dialog.points);
}

void CDlgSelectDstvPointsFile::makeStandard() {
    Vrk_String name;
    if (!selected(name))
        return;
    // The position is read before the refill, which builds the list anew.
    const int at = groups_.GetCurSel();
    files_.setStandardDstvPointsFile(name);
    fillGroups(at);
}

BOOL CDlgSelectDstvPointsFile::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_NEW:
            newGroup();
            return TRUE;
        case IDC_DELETE:
            deleteGroup();
            return TRUE;
        case IDC_EDIT:
            editGroup();
            return TRUE;
        case IDC_MAKE_STANDARD:
            makeStandard();
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgSelectDstvPointsFile::OnOK() { EndDialog(IDOK); }
