/*
 * Provides the library editor's tab for section groups: a list of groups, buttons for new and
 * delete, and fields for the chosen group's state, picture and names. The general handling lies in
 * the base class CTabEditLibItems; the overrides here only move data between the controls and the
 * groups of the current record().
 */
#include "module/library/tab_edit_lib_groups.h"

#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using G = CTabEditLibGroups;

// The texts are left empty here because OnInitDialog fills them in from the dialog texts.
DialogTemplate groupsTemplate() {
    DialogTemplate t;
    t.id = G::IDD;
    t.cx = 260;
    t.cy = 190;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::comboBox(G::IDC_GROUPS, 4, 4, 152, 120, CBS_DROPDOWNLIST | WS_VSCROLL));
    items.push_back(rc::pushButton(u"", G::IDC_NEW, 160, 3, 46, 14));
    items.push_back(rc::pushButton(u"", G::IDC_DELETE, 210, 3, 46, 14));
    items.push_back(rc::groupBox(u"", G::IDC_PROPERTIES, 4, 22, 252, 164));
    items.push_back(rc::autoCheckBox(u"", G::IDC_ENABLED, 10, 34, 100, 10));
    items.push_back(rc::ltext(u"", G::IDC_PICTURE_LABEL, 130, 35, 34, 8));
    items.push_back(rc::comboBox(G::IDC_PICTURE, 166, 32, 84, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL));
    items.push_back(rc::groupBox(u"", G::IDC_NAMES_FRAME, 10, 50, 240, 130));
    items.push_back(rc::control(u"", G::IDC_NAMES, u"STATIC", 0, 16, 62, 228, 112));
    return t;
}
// Constructed during static initialisation, so the template is registered without an explicit
// call.
const vrk::ui::ModuleDialogTemplate registered(groupsTemplate());

}  // namespace

CTabEditLibGroups::CTabEditLibGroups()
    : CTabEditLibItems(IDD, IDC_GROUPS, {IDC_PROPERTIES, IDC_ENABLED, IDC_PICTURE_LABEL, IDC_PICTURE, IDC_NAMES_FRAME, IDC_NAMES},
                       {IDC_PICTURE_LABEL, IDC_PICTURE, IDC_NAMES_FRAME, IDC_NAMES}) {}

// The base class goes first, then texts, common set-up and anchors; the first group is shown last,
// when the controls are ready for it.
BOOL CTabEditLibGroups::OnInitDialog() {
    CTabEditLibItems::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_NEW, 758}, {IDC_DELETE, 759}, {IDC_PROPERTIES, 760}, {IDC_ENABLED, 761},
                                    {IDC_PICTURE_LABEL, 762}, {IDC_NAMES_FRAME, 763}});
    setUpCommon();
    anchor({{IDC_GROUPS, {6, 3}}, {IDC_NEW, {5, 3}}, {IDC_DELETE, {5, 3}}, {IDC_PROPERTIES, {6, 6}},
            {IDC_ENABLED, {3, 3}}, {IDC_NAMES_FRAME, {6, 6}}, {IDC_NAMES, {6, 6}}, {IDC_PICTURE_LABEL, {5, 3}},
            {IDC_PICTURE, {5, 3}}});
    show(0, true);
    return TRUE;
}

// Gives 0 without a record. The functions below use record() unchecked, so they may be called only
// while there is one, and those taking an index need it below count().
int CTabEditLibGroups::count() const { return record() ? record()->groups.length() : 0; }
Vrk_String CTabEditLibGroups::itemName(int i) const { return record()->groups.getName(i); }
bool CTabEditLibGroups::itemEnabled(int i) const { return record()->groups.getEnabled(i); }

// Fills in only the picture and the names; the enabled state is supplied separately by
// itemEnabled.
void CTabEditLibGroups::showItem(int i) {
    SetDlgItemText(IDC_PICTURE, record()->groups.getImage(i));
    showNames(record()->groups.getLangs(i));
}

// The counterpart of showItem, which also stores the check box. The present names are handed to
// namesFromGrid and its result replaces them.
void CTabEditLibGroups::commitItem(int i) {
    SectionGroupArray& groups = record()->groups;
    groups.setEnabled(i, IsDlgButtonChecked(IDC_ENABLED) == BST_CHECKED);
    groups.setImage(i, GetDlgItemText(IDC_PICTURE));
    groups.setLangs(i, namesFromGrid(groups.getLangs(i)));
}

void CTabEditLibGroups::appendItem() { record()->groups.appendNewGrp(); }
void CTabEditLibGroups::removeItem(int i) { record()->groups.removeAt(i); }
