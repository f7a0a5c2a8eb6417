/*
 * Edits the section types of the record on a page whose dialog template is built in code. The base
 * class decides when a type is shown or committed; the methods here copy one type between the
 * record and the controls. The group list shows names while a type stores a group id, so groupIds_
 * keeps the ids in list order and translates both ways. When the groups change, refill has to run
 * again or the two go out of step.
 */
#include "module/library/tab_edit_lib_types.h"

#include "core/dialogs/dialog_helpers.h"
#include "module/frame/dialog_helpers.h"
#include "module/library/library_languages.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using T = CTabEditLibTypes;

DialogTemplate typesTemplate() {
    DialogTemplate t;
    t.id = T::IDD;
    t.cx = 260;
    t.cy = 190;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::comboBox(T::IDC_TYPES, 4, 4, 152, 120, CBS_DROPDOWNLIST | WS_VSCROLL));
    items.push_back(rc::pushButton(u"", T::IDC_NEW, 160, 3, 46, 14));
    items.push_back(rc::pushButton(u"", T::IDC_DELETE, 210, 3, 46, 14));
    items.push_back(rc::groupBox(u"", T::IDC_PROPERTIES, 4, 22, 252, 164));
    items.push_back(rc::autoCheckBox(u"", T::IDC_ENABLED, 10, 34, 100, 10));
    const struct {
        int label, field;
        DWORD style;
        int y;
    } rows[] = {{T::IDC_PICTURE_LABEL, T::IDC_PICTURE, CBS_DROPDOWN | CBS_AUTOHSCROLL, 32},
                {T::IDC_GROUP_LABEL, T::IDC_GROUP, CBS_DROPDOWNLIST, 48},
                {T::IDC_TABLE_LABEL, T::IDC_TABLE, CBS_DROPDOWN | CBS_AUTOHSCROLL, 64}};
    for (const auto& r : rows) {
        items.push_back(rc::ltext(u"", r.label, 130, r.y + 3, 46, 8));
        items.push_back(rc::comboBox(r.field, 178, r.y, 72, 120, r.style | WS_VSCROLL));
    }
    items.push_back(rc::groupBox(u"", T::IDC_NAMES_FRAME, 10, 82, 240, 98));
    // A placeholder that gives the names grid its position; setUpCommon attaches the grid to it.
    items.push_back(rc::control(u"", T::IDC_NAMES, u"STATIC", 0, 16, 94, 228, 80));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(typesTemplate());

const Vrk_String kNewTypeEnglish = u"New type";

}  // namespace

Vrk_StringArray newTypeNames(const Vrk_StringArray& languages) {
    Vrk_StringArray names;
    for (int i = 0; i < languages.length(); ++i) {
        // Lower case first, so a prefix matches however the language is written; "Français" and
        // "Frans" both match "fran", while "French" needs its own test.
        const Vrk_String l = languages[i].toLower();
        if (l.startsWith(u"nederlands") || l.startsWith(u"dutch"))
            names.append(u"Nieuw type");
        else if (l.startsWith(u"fran") || l.startsWith(u"french"))
            names.append(u"Nouveau type");
        else
            names.append(kNewTypeEnglish);
    }
    return names;
}

// The second list leaves out the frame and the enabled check box, so a disabled type can still be
// switched on again.
CTabEditLibTypes::CTabEditLibTypes()
    : CTabEditLibItems(IDD, IDC_TYPES,
                       {IDC_PROPERTIES, IDC_ENABLED, IDC_NAMES_FRAME, IDC_NAMES, IDC_PICTURE_LABEL, IDC_PICTURE,
                        IDC_GROUP_LABEL, IDC_GROUP, IDC_TABLE_LABEL, IDC_TABLE},
                       {IDC_NAMES_FRAME, IDC_NAMES, IDC_PICTURE_LABEL, IDC_PICTURE, IDC_GROUP_LABEL, IDC_GROUP,
                        IDC_TABLE_LABEL, IDC_TABLE}) {}

BOOL CTabEditLibTypes::OnInitDialog() {
    CTabEditLibItems::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_NEW, 764}, {IDC_DELETE, 765}, {IDC_PROPERTIES, 760}, {IDC_ENABLED, 761},
                                    {IDC_PICTURE_LABEL, 762}, {IDC_GROUP_LABEL, 769}, {IDC_TABLE_LABEL, 770},
                                    {IDC_NAMES_FRAME, 771}});
    setUpCommon();
    if (const DlgEditLibData* d = record()) FillCombo(this, IDC_TABLE, d->valuesTables, -1);
    anchor({{IDC_TYPES, {6, 3}}, {IDC_NEW, {5, 3}}, {IDC_DELETE, {5, 3}}, {IDC_PROPERTIES, {6, 6}},
            {IDC_ENABLED, {6, 3}}, {IDC_NAMES_FRAME, {6, 6}}, {IDC_NAMES, {6, 6}}, {IDC_PICTURE_LABEL, {5, 3}},
            {IDC_PICTURE, {5, 3}}, {IDC_GROUP_LABEL, {5, 3}}, {IDC_GROUP, {5, 3}}, {IDC_TABLE_LABEL, {5, 3}},
            {IDC_TABLE, {5, 3}}});
    // Makes the first type current while the list is still empty; refill then fills both lists and
    // shows that type again.
    show(0, false);
    refill();
    return TRUE;
}

// Edits still in the controls must be committed before this call, since show writes the record's
// values over them.
void CTabEditLibTypes::refill() {
    if (!record()) return;
    Vrk_StringArray names;
    record()->groups.namesOfAllGroups(names, groupIds_);
    FillCombo(this, IDC_GROUP, names, -1);
    show(current(), true);
}

void CTabEditLibTypes::refillTables(const Vrk_StringArray& tables) {
    // Read before the fill and put back after it, so a typed name that is not in the list survives
    // too.
    const Vrk_String shown = GetDlgItemText(IDC_TABLE);
    FillCombo(this, IDC_TABLE, tables, -1);
    SetDlgItemText(IDC_TABLE, shown);
}

// Without a record the count is 0, so no index is valid and the base class never reaches the
// methods that take an index.
int CTabEditLibTypes::count() const { return record() ? record()->types.length() : 0; }
Vrk_String CTabEditLibTypes::itemName(int i) const { return record()->types[i].getName(); }
bool CTabEditLibTypes::itemEnabled(int i) const { return record()->types[i].enabled; }

void CTabEditLibTypes::showItem(int i) {
    const SectionType& type = record()->types[i];
    SetDlgItemText(IDC_PICTURE, type.image);
    // A type whose group id is not in the list shows no group, as SetCurSel(-1) clears the
    // selection.
    int at = -1;
    for (int k = 0; k < groupIds_.length(); ++k)
        if (groupIds_[k] == type.groupId) {
            at = k;
            break;
        }
    vrk::ui::dialogItem<CComboBox>(*this, IDC_GROUP).SetCurSel(at);
    SetDlgItemText(IDC_TABLE, type.valuesTable);
    showNames(type.names);
}

void CTabEditLibTypes::commitItem(int i) {
    SectionType& type = record()->types[i];
    type.enabled = IsDlgButtonChecked(IDC_ENABLED) == BST_CHECKED;
    type.image = GetDlgItemText(IDC_PICTURE);
    const int group = vrk::ui::dialogItem<CComboBox>(*this, IDC_GROUP).GetCurSel();
    // With groupIds_ holding 4 and 9, list index 1 stores 9; no selection is -1 and stores -1.
    type.groupId = group >= 0 && group < groupIds_.length() ? groupIds_[group] : -1;
    type.valuesTable = GetDlgItemText(IDC_TABLE);
    type.names = namesFromGrid(type.names);
}

void CTabEditLibTypes::appendItem() {
    SectionType type;
    type.names = newTypeNames(installedLanguages());
    // Goes at the end, because the base class shows index count() - 1 as the new item.
    record()->types.append(type);
}

void CTabEditLibTypes::removeItem(int i) { record()->types.removeAt(i); }
