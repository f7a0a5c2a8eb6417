/*
 * Shows and edits the levels of a building one at a time. The controls hold the values of the
 * level at current_, so each command that moves to another level follows a fixed order: storeLevel
 * writes the typed values back, the record changes, fillLevels rebuilds the list and showLevel
 * loads the controls. Deleting is the exception, since its typed value goes with the level. The
 * flag isNew_ decides whether the reference is stored as well as the value.
 */
#include "module/settings/dlg_levels.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/resources/module_resources.h"
#include "module/frame/dialog_helpers.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/win/controls/combo_box.h"

namespace {

using namespace vrk::win;
using D = CDlgLevels;

// Reserved name that no level may take. It is compared without regard to case, so "WCS" is refused
// too.
const Vrk_String kWorldLevel = u"wcs";

DialogTemplate levelsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 202;
    t.cy = 135;
    auto& items = t.items;
    items.push_back(rc::comboBox(D::IDC_LEVELS, 7, 7, 152, 100, CBS_DROPDOWNLIST | WS_VSCROLL));
    items.push_back(rc::pushButton(u"", D::IDC_NEW, 163, 6, 16, 14, BS_ICON));
    items.push_back(rc::pushButton(u"", D::IDC_DELETE, 181, 6, 16, 14, BS_ICON));
    items.push_back(rc::groupBox(u"", D::IDC_PROPERTIES, 7, 26, 190, 82));
    // Name and second value are disabled here and never enabled later, so they are for display
    // only. The reference starts enabled, but showLevel locks it before the person can use it.
    const struct {
        int label, field;
        bool list, disabled;
    } rows[] = {{D::IDC_NAME_LABEL, D::IDC_NAME, false, true},
                {D::IDC_REFERENCE_LABEL, D::IDC_REFERENCE, true, false},
                {D::IDC_VALUE_LABEL, D::IDC_VALUE, false, false},
                {D::IDC_SECOND_VALUE_LABEL, D::IDC_SECOND_VALUE, false, true}};
    // Four rows 16 units apart start at 39, 55, 71 and 87; the last field ends at 101, inside the
    // group box that ends at 108.
    int y = 39;
    for (const auto& row : rows) {
        items.push_back(rc::ltext(u"", row.label, 15, y + 3, 80, 8));
        if (row.list)
            items.push_back(rc::comboBox(row.field, 98, y, 91, 100, CBS_DROPDOWNLIST | WS_VSCROLL));
        else
            items.push_back(rc::editText(row.field, 98, y, 91, 14, ES_AUTOHSCROLL | (row.disabled ? WS_DISABLED : 0)));
        y += 16;
    }
    items.push_back(rc::defPushButton(u"", IDOK, 93, 114, 50, 14));
    items.push_back(rc::pushButton(u"", IDCANCEL, 147, 114, 50, 14));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(levelsTemplate());

// Without a selection the position is negative and must not be used to fetch an entry, so the
// result is an empty string.
Vrk_String selectedText(const CComboBox& combo) {
    const int sel = combo.GetCurSel();
    return sel < 0 ? Vrk_String() : Vrk_String(combo.GetLBText(sel));
}

}  // namespace

BOOL CDlgLevels::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 1478},
                                    {IDC_PROPERTIES, 760},
                                    {IDC_NAME_LABEL, 87},
                                    {IDC_REFERENCE_LABEL, 1473},
                                    {IDC_VALUE_LABEL, 593},
                                    {IDC_SECOND_VALUE_LABEL, 1474},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    const struct {
        CButtonST& button;
        int id;
        UINT icon;
        int tooltip;
    } buttons[] = {{newButton_, IDC_NEW, kNewIcon, 131}, {deleteButton_, IDC_DELETE, kDeleteIcon, 134}};
    // The buttons are attached after the base class call, as their windows must exist by then. The
    // icon and tooltip go to the attached objects, so attaching comes first.
    for (const auto& b : buttons) {
        b.button.SubclassDlgItem(b.id, this);
        b.button.SetIcon(b.icon);
        b.button.SetTooltipText(dialString(b.tooltip));
    }
    fillLevels(0);
    showLevel(0);
    return TRUE;
}

BOOL CDlgLevels::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_LEVELS && code == CBN_SELCHANGE) {
        // Storing must come first: showLevel overwrites both the value field and current_, so the
        // typed value would be lost or land in the wrong level.
        storeLevel();
        showLevel(vrk::ui::dialogItem<CComboBox>(*this, IDC_LEVELS).GetCurSel());
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_NEW) {
        newLevel();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DELETE) {
        deleteLevel();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgLevels::OnOK() {
    storeLevel();
    EndDialog(IDOK);
}

// Only the list is rebuilt here; the callers follow with showLevel for the same index to bring the
// fields and current_ into line. An index of -1 leaves no entry selected.
void CDlgLevels::fillLevels(int select) {
    Vrk_StringArray names;
    data.getNames(names);
    FillCombo(this, IDC_LEVELS, names, select);
}

void CDlgLevels::showLevel(int index) {
    Vrk_String name, reference;
    double value = 0, second = 0;
    auto& references = vrk::ui::dialogItem<CComboBox>(*this, IDC_REFERENCE);
    const bool shown = data.getLevelData(index, name, reference, value, second);
    if (shown) {
        // A level cannot rest on itself, so it is left out of its own reference list. Positions
        // after it therefore shift by one: with level 1 of three on show, level 2 is entry 1. That
        // is why the reference is looked up by name and not by level index.
        Vrk_StringArray names, others;
        data.getNames(names);
        for (int i = 0; i < names.length(); ++i)
            if (i != index)
                others.append(names[i]);
        FillCombo(&references, others, others.findAt(reference, 0, false));
        SetDlgItemText(IDC_NAME, name);
        SetDlgItemText(IDC_VALUE, Vrk_String(value, 3, false));
        SetDlgItemText(IDC_SECOND_VALUE, Vrk_String(second, 3, false));
    } else {
        // No level (the first one was deleted, or there are none): nothing of a level that is
        // gone may stay on show, and a value typed now would belong to no level.
        references.ResetContent();
        for (int id : {IDC_NAME, IDC_VALUE, IDC_SECOND_VALUE})
            SetDlgItemText(id, u"");
    }
    EnDisCtrl(this, IDC_VALUE, shown);
    current_ = index;
    // Showing a level always ends the new state and locks the reference again; newLevel turns both
    // on afterwards.
    isNew_ = false;
    EnDisCtrl(this, IDC_REFERENCE, false);
}

void CDlgLevels::storeLevel() {
    // Text that is no number is stored as 0. With current_ at -1 the call changes nothing, so OK
    // and the other commands may call this without a level on show.
    data.updateLevel(current_, Vrk_String(GetDlgItemText(IDC_VALUE)).toDouble());
    // The reference of an existing level is locked and is not written back.
    if (isNew_)
        data.updateLevel(current_, selectedText(vrk::ui::dialogItem<CComboBox>(*this, IDC_REFERENCE)));
}

bool CDlgLevels::askNewName(Vrk_String& name) {
    // One snapshot of the names serves all attempts, since no level can be added while the prompts
    // are open.
    Vrk_StringArray names;
    data.getNames(names);
    Vrk_DlgPromptString prompt(this);
    prompt.title = dialString(87);
    prompt.prompt = dialString(1475);
    prompt.value = dialString(171);
    prompt.okCaption = dialString(1);
    prompt.cancelCaption = dialString(2);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // The same prompt object is reused for each attempt, so the flag from the refused one has
        // to be cleared.
        prompt.confirmed = false;
        if (prompt.DoModal() != IDOK || !prompt.confirmed)
            return false;
        // Names are compared without regard to case: with a level "Ground", "ground" is refused.
        if (!names.contains(prompt.value, false) && !prompt.value.equal(kWorldLevel, false)) {
            name = prompt.value;
            return true;
        }
        // The prompt comes back with the refused name, for the person to change.
        MessageBox(dialString(857) + u".\n" + dialString(858) + u".", dialString(856), MB_OK | MB_ICONWARNING);
    }
    return false;
}

void CDlgLevels::newLevel() {
    // The level on show is about to be replaced in the controls, so its typed value is saved
    // before anything else, even if the prompt is then cancelled.
    storeLevel();
    Vrk_String name;
    int index = -1;
    // The record is asked to add a level only once a name was accepted. If either step fails, the
    // level on show stays, with its state unchanged.
    if (!askNewName(name) || !data.addLevel(name, index))
        return;
    fillLevels(index);
    showLevel(index);
    // This has to follow showLevel, which clears the flag and locks the reference.
    isNew_ = true;
    EnDisCtrl(this, IDC_REFERENCE, true);
}

void CDlgLevels::deleteLevel() {
    const int deleted = current_;
    // With no level on show the record refuses, and the dialog stays as it is.
    if (!data.deleteLevel(deleted))
        return;
    // The level before the deleted one; none when the first was deleted.
    const int shown = deleted - 1;
    fillLevels(shown);
    showLevel(shown);
}
