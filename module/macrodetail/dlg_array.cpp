/*
 * Lets the person edit a copy of one array record and hands the copy back only on OK.
 * StartArrayDlg fills the dialog's data, OnInitDialog prepares the lists and the grid, and
 * showRecord then moves the record into the controls. Choosing another type first reads the
 * controls back into the record and then shows the controls of that type, so the record's mode and
 * the list agree whenever the visible controls are worked out. Lists are matched by position, so
 * the order of their texts is part of how types and actions are stored.
 */
#include "module/macrodetail/dlg_array.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/drawing/drawing_actions.h"
#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/launcher.h"
#include "module/macrodetail/detail_controls.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgArray;
namespace md = vrk::ui::macrodetail;

// Dialog texts.
constexpr int kCaption = 1056, kMixed = 695, kActionHeader = 1069, kTextHeader = 1070, kActionNone = 1075;
constexpr int kThirdDimension = 1076, kAngleDimension = 1077;
// The action that the default button gives the active entry.
constexpr int kDefaultAction = 1;

// Lays the controls out from top to bottom with y as the running position. The 11 rows of 17 units
// take y from 7 to 194, two steps of 16 take it to 226, and the group of 90 ends at 316, where the
// buttons start. A row added to the table moves what follows it but not the buttons or the dialog
// height, which are fixed numbers.
DialogTemplate arrayTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 283;
    t.cy = 337;
    auto& items = t.items;
    constexpr int labelX = 7, labelW = 90, fieldX = 100, fieldW = 176;
    // Label and field rows, top to bottom; the lists drop 100 units.
    const struct {
        int label, field;
        DWORD list;  // 0: an edit field
    } rows[] = {
        {D::IDC_TYPE_LABEL, D::IDC_TYPE, CBS_DROPDOWNLIST},
        {D::IDC_LAYOUT_LABEL, D::IDC_LAYOUT, CBS_DROPDOWN | CBS_AUTOHSCROLL},
        {D::IDC_DIM1_LABEL, D::IDC_DIM1, CBS_DROPDOWN | CBS_AUTOHSCROLL},
        {D::IDC_DIM2_LABEL, D::IDC_DIM2, CBS_DROPDOWN | CBS_AUTOHSCROLL},
        {D::IDC_DIM3_LABEL, D::IDC_DIM3, CBS_DROPDOWN | CBS_AUTOHSCROLL},
        {D::IDC_VALUE3_LABEL, D::IDC_VALUE3, 0},
        {D::IDC_VALUE1_LABEL, D::IDC_VALUE1, 0},
        {D::IDC_VALUE4_LABEL, D::IDC_VALUE4, 0},
        {D::IDC_VALUE5_LABEL, D::IDC_VALUE5, 0},
        {D::IDC_EXTRA1_LABEL, D::IDC_EXTRA1, 0},
        {D::IDC_EXTRA2_LABEL, D::IDC_EXTRA2, 0},
    };
    int y = 7;
    for (const auto& row : rows) {
        // Labels sit 2 units below the top of their field. Their text is empty because
        // OnInitDialog sets it by number, except for the third dimension's label, which depends on
        // the type.
        items.push_back(rc::ltext(u"", row.label, labelX, y + 2, labelW, 8));
        if (row.list)
            items.push_back(rc::comboBox(row.field, fieldX, y, fieldW, 100, row.list | WS_VSCROLL | WS_TABSTOP));
        else
            items.push_back(rc::editText(row.field, fieldX, y, fieldW, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        y += 17;
    }
    // y is 194 here.
    items.push_back(rc::control(u"Add entries alternating", D::IDC_ALTERNATING, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP,
                                labelX, y + 1, 130, 10));
    items.push_back(rc::ltext(u"Nr of entries to skip", D::IDC_SKIP_LABEL, 146, y + 2, 80, 8));
    items.push_back(rc::editText(D::IDC_SKIP, 228, y, 48, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    y += 16;
    items.push_back(
        rc::control(u"", D::IDC_OPTION, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, labelX, y + 1, 269, 10));
    y += 16;
    items.push_back(rc::groupBox(u"", D::IDC_ENTRIES, labelX, y, 269, 90));
    items.push_back(rc::control(u"", D::IDC_GRID, u"STATIC", SS_BLACKFRAME, 14, y + 12, 196, 72));
    items.push_back(rc::pushButton(u"", D::IDC_USE_DEFAULT, 216, y + 12, 54, 14));
    items.push_back(rc::defPushButton(u"", IDOK, 172, 316, 50, 14));
    items.push_back(rc::pushButton(u"", IDCANCEL, 226, 316, 50, 14));
    return t;
}
// A namespace-scope object, so the template is built during static initialization and not when a
// dialog opens.
const vrk::ui::ModuleDialogTemplate registered(arrayTemplate());

// The position of a text is the array's mode, 0 to 3, and the mixed text has to stay at
// kMixedType, 4.
Vrk_StringArray typeTexts() { return md::dialogStrings({1071, 1072, 1073, 1074, kMixed}); }
// The position of a text is the entry's action: 0 is none, and 1 shares its wording with the
// column header. The mixed text has to stay at kMixedAction, 2, because readEntries turns
// positions back into actions.
Vrk_StringArray actionTexts() { return md::dialogStrings({kActionNone, kActionHeader, kMixed}); }
constexpr int kMixedAction = 2;

// The entry's action shown as its place in the action list; an action the list lacks is shown
// as the mixed entry.
int actionIndex(int action) { return action >= 0 && action < kMixedAction ? action : kMixedAction; }

}  // namespace

// The lists and the grid are set up before showRecord, which selects in the type list and fills
// the grid's rows.
BOOL CDlgArray::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_TYPE_LABEL, 228},
                                    {IDC_LAYOUT_LABEL, 1057},
                                    {IDC_DIM1_LABEL, 1058},
                                    {IDC_DIM2_LABEL, 1059},
                                    {IDC_VALUE3_LABEL, 1061},
                                    {IDC_VALUE1_LABEL, 1060},
                                    {IDC_VALUE4_LABEL, 1062},
                                    {IDC_VALUE5_LABEL, 1063},
                                    {IDC_EXTRA1_LABEL, 1064},
                                    {IDC_EXTRA2_LABEL, 1065},
                                    {IDC_OPTION, 1066},
                                    {IDC_ENTRIES, 1067},
                                    {IDC_USE_DEFAULT, 1068},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    setUpGrid();
    FillCombo(this, IDC_TYPE, typeTexts());
    Vrk_StringArray layouts;
    getModuleImages(layouts);
    FillCombo(this, IDC_LAYOUT, layouts);
    showRecord();
    return TRUE;
}

// When the grid cannot be attached the dialog still opens: fillEntries and readEntries then do
// nothing, and the record keeps its entries.
void CDlgArray::setUpGrid() {
    if (!grid.attachToItem(this, IDC_GRID))
        return;
    grid.setStandardLook(true);
    grid.setColCount(3, false);
    // The flag column has no header; a blank keeps the grid from naming it.
    grid.setColumnHeaders(Vrk_StringArray({dialString(kActionHeader), Vrk_String(u" "), dialString(kTextHeader)}));
    grid.setColumnWidthRule(5, AcArray<int>({0, kFlagCol}), AcArray<int>({25, 22}));
    grid.relayout();
}

// Copies the record into the controls. A mode outside 0 to 3 selects the mixed entry, so -1 shows
// as index 4. showTypeControls comes last, because it refills the dimension lists around the text
// their fields already hold.
void CDlgArray::showRecord() {
    SetWindowText(dialString(kCaption) + u" (" + data.caption + u")");
    SetDlgItemText(IDC_LAYOUT, data.layoutName);
    dynamic_cast<CComboBox&>(*GetDlgItem(IDC_TYPE)).SetCurSel(data.mode >= 0 && data.mode < kMixedType ? data.mode
                                                                                                         : kMixedType);
    // The type-1 value is filled whatever the type, so that choosing type 1 shows it rather than
    // taking an empty field for it.
    SetDlgItemText(IDC_VALUE3, data.value3);
    SetDlgItemText(IDC_DIM1, data.value2);
    SetDlgItemText(IDC_DIM2, data.dimName2);
    SetDlgItemText(IDC_DIM3, data.dimName3);
    SetDlgItemText(IDC_VALUE1, data.value1);
    SetDlgItemText(IDC_VALUE4, data.value4);
    SetDlgItemText(IDC_VALUE5, data.value5);
    SetDlgItemText(IDC_EXTRA1, data.extraValue1);
    SetDlgItemText(IDC_EXTRA2, data.extraValue2);
    SetDlgItemText(IDC_SKIP, data.skipEntries);
    md::showTriState(*this, IDC_OPTION, data.option, -1);
    md::showTriState(*this, IDC_ALTERNATING, data.addAlternating, -1);
    fillEntries();
    showTypeControls();
}

// The number of texts decides the number of rows. A shorter action or flag column is filled up: a
// missing action counts as 0 and a missing flag as ticked. With actions {1}, no flags and texts
// {10, 20}, row 1 has action 1, row 2 has action 0, and both are ticked.
void CDlgArray::fillEntries() {
    if (!grid.isAttached())
        return;
    AcArray<int> actions;
    AcArray<bool> flags;
    Vrk_StringArray texts;
    data.getEntryColumns(actions, flags, texts);
    const int count = texts.length();
    grid.setRowCount(count);
    if (count == 0)
        return;
    grid.setListColumn(kActionCol, actionTexts(), false);
    const Vrk_StringArray choices = actionTexts();
    Vrk_StringArray shown;
    AcArray<bool> ticks;
    for (int i = 0; i < count; ++i) {
        shown.append(choices[actionIndex(actions.isValid(i) ? actions[i] : 0)]);
        ticks.append(flags.isValid(i) ? flags[i] : true);
    }
    grid.setColumn(kActionCol, shown, true);
    grid.setTextType(kTextCol, 1, kTextCol, count);
    grid.setColumn(kTextCol, texts, true);
    grid.setCheckColumn(kFlagCol, false, false);
    grid.setColumn(kFlagCol, ticks);
    // Ties each text to its flag: a cleared flag locks the text cell beside it, and ticking the
    // flag unlocks it at once.
    grid.linkCheckColumns(kFlagCol, kTextCol);
}

// Starts from one fixed visibility and then changes what the type needs, so the result does not
// depend on the type shown before. It works from data.mode and not from the list, so the record
// has to be read first after a new choice.
void CDlgArray::showTypeControls() {
    // The defaults, which type -1 keeps.
    ShowOrHideCtrl(this, {IDC_DIM1_LABEL, IDC_DIM1, IDC_DIM3_LABEL, IDC_DIM3, IDC_ENTRIES, IDC_GRID, IDC_USE_DEFAULT},
                   true);
    ShowOrHideCtrl(this, {IDC_VALUE3_LABEL, IDC_VALUE3}, false);
    int dim3Label = 0;
    // Asks for the names valid in one of the three dimension roles and refills that field's list.
    // Text in the field stays even when it is not among the names, since these lists also accept
    // typed names.
    auto offer = [&](int id, bool first, bool second, bool third) {
        Vrk_StringArray names;
        getValidDimNames(objectIds, tabName, data.mode, first, second, third, names);
        md::refillKeepingText(*this, id, names);
    };
    switch (data.mode) {
    case 0:
    case 2:
    case 3:
        offer(IDC_DIM1, true, false, false);
        offer(IDC_DIM2, false, true, false);
        offer(IDC_DIM3, false, false, true);
        // Type 2 labels the third field as a dimension and type 3 as an angle; type 0 leaves the
        // label empty although the field is shown.
        dim3Label = data.mode == 2 ? kThirdDimension : data.mode == 3 ? kAngleDimension : 0;
        if (data.mode == 3)
            ShowOrHideCtrl(this, {IDC_DIM1_LABEL, IDC_DIM1}, false);
        break;
    case 1:
        offer(IDC_DIM2, false, true, false);
        ShowOrHideCtrl(this, {IDC_DIM1_LABEL, IDC_DIM1, IDC_DIM3_LABEL, IDC_DIM3, IDC_ENTRIES, IDC_GRID, IDC_USE_DEFAULT},
                       false);
        ShowOrHideCtrl(this, {IDC_VALUE3_LABEL, IDC_VALUE3}, true);
        dim3Label = kThirdDimension;
        break;
    default:
        break;
    }
    SetDlgItemText(IDC_DIM3_LABEL, dim3Label ? dialString(dim3Label) : Vrk_String());
}

// The reverse of showRecord. The mixed entry, or no selection at all, is stored as -1. Hidden
// fields are read too, apart from the type-1 value, so what was typed before a change of type is
// not lost.
void CDlgArray::readRecord() {
    const int type = dynamic_cast<CComboBox&>(*GetDlgItem(IDC_TYPE)).GetCurSel();
    data.mode = type == kMixedType || type < 0 ? -1 : type;
    // Other types keep the stored value. On a switch from type 0 to type 1 the field is read while
    // still hidden, which works because showRecord has filled it.
    if (data.mode == 1)
        data.value3 = GetDlgItemText(IDC_VALUE3);
    data.layoutName = GetDlgItemText(IDC_LAYOUT);
    data.value2 = GetDlgItemText(IDC_DIM1);
    data.dimName2 = GetDlgItemText(IDC_DIM2);
    data.dimName3 = GetDlgItemText(IDC_DIM3);
    data.value1 = GetDlgItemText(IDC_VALUE1);
    data.value4 = GetDlgItemText(IDC_VALUE4);
    data.value5 = GetDlgItemText(IDC_VALUE5);
    data.extraValue1 = GetDlgItemText(IDC_EXTRA1);
    data.extraValue2 = GetDlgItemText(IDC_EXTRA2);
    data.skipEntries = GetDlgItemText(IDC_SKIP);
    data.option = md::readTriState(*this, IDC_OPTION, -1);
    data.addAlternating = md::readTriState(*this, IDC_ALTERNATING, -1);
    readEntries();
}

void CDlgArray::readEntries() {
    if (!grid.isAttached())
        return;
    // A cell still being edited holds what the person typed last.
    grid.SetEditMode(false);
    AcArray<int> actions, oldActions;
    AcArray<bool> flags, oldFlags;
    Vrk_StringArray shown, texts, oldTexts;
    // The old actions are fetched before setEntryColumns replaces the entries, because rows shown
    // as mixed take their action from here. An action of 5, for example, shows as mixed and is
    // stored as 5 again.
    data.getEntryColumns(oldActions, oldFlags, oldTexts);
    grid.getColumn(kActionCol, shown);
    grid.getColumn(kFlagCol, flags);
    grid.getColumn(kTextCol, texts);
    const Vrk_StringArray choices = actionTexts();
    for (int i = 0; i < shown.length(); ++i) {
        // The grid holds only the text of an action, so its place in the list gives the number
        // back; a text that is not found is treated like the mixed entry.
        const int index = choices.findAt(shown[i], 0, true);
        // The mixed entry stands for actions that differ: they stay as they are.
        if (index < 0 || index == kMixedAction)
            actions.append(oldActions.isValid(i) ? oldActions[i] : 0);
        else
            actions.append(index);
    }
    data.setEntryColumns(actions, flags, texts);
}

// Changes the dialog's copy and the grid together. Rows count from 1, so row 3 is entries[2].
// Without an active cell, or when the record refuses the row, nothing changes in the grid.
void CDlgArray::useDefaultForActiveEntry() {
    int col = 0, row = 0;
    if (!grid.getActiveCell(col, row) || !data.setEntryAction(row, kDefaultAction))
        return;
    // The grid shows the record's action, so that reading the grid on OK keeps it.
    grid.setCellText(kActionCol, row, actionTexts()[actionIndex(kDefaultAction)]);
}

BOOL CDlgArray::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_TYPE && code == CBN_SELCHANGE) {
        // This has to come before showTypeControls, which goes by the mode stored here and refills
        // lists whose text has just been saved.
        readRecord();
        showTypeControls();
        return TRUE;
    }
    if (id == IDC_USE_DEFAULT && code == BN_CLICKED) {
        useDefaultForActiveEntry();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgArray::OnOK() {
    readRecord();
    EndDialog(IDOK);
}

// The caller's array is copied in before the dialog runs and written only after OK, so Cancel
// needs no undo. False is also the fallback value given to the module boundary.
bool StartArrayDlg(DynArrayData& array, const AcArray<AcDbObjectId>& objects, const Vrk_String& tabName) {
    return vrk::ui::atModuleBoundary(false, "StartArrayDlg", [&] {
        return vrk::ui::runModal<CDlgArray>(
            vrk::ui::Resources::Switch,
            [&](CDlgArray& dialog) {
                dialog.data = array;
                dialog.objectIds = objects;
                dialog.tabName = tabName;
            },
            [&](CDlgArray& dialog, bool ok) {
                if (ok)
                    array = dialog.data;
            });
    });
}
