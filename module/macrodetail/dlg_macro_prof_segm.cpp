/*
 * Builds and runs the dialog that edits segmented profile records one at a time. The array
 * profiles is the dialog's working copy, and shown_ tells which record the controls hold. A change
 * of record goes through show, which first calls store to bring the controls back into the old
 * record and then loads the new one; OK calls the same store. The caller fills profiles before
 * DoModal and reads it after IDOK. The window size is written on closing and used at the next
 * opening.
 */
#include "module/macrodetail/dlg_macro_prof_segm.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgMacroProfSegm;

const Vrk_String kSizeKey = u"DLG_MACRO_PROFSEGMENTED";
// Columns and rows of the grid count from 1.
constexpr int kNumberCol = 1, kValueCol = 2;

// The labels and buttons are created without text, and OnInitDialog fills them in. The static
// control IDC_GRID marks the place where the spreadsheet is attached.
DialogTemplate segmentedTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 266;
    t.cy = 150;
    t.style |= WS_THICKFRAME;
    auto& items = t.items;
    items.push_back(rc::ltext(u"", D::IDC_PROFILES_LABEL, 7, 9, 60, 8));
    items.push_back(rc::comboBox(D::IDC_PROFILES, 70, 7, 189, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::groupBox(u"", D::IDC_FRAME, 7, 24, 252, 100));
    items.push_back(rc::control(u"", D::IDC_GRID, u"STATIC", SS_ETCHEDFRAME, 14, 36, 140, 82));
    items.push_back(rc::ltext(u"", D::IDC_NAME_LABEL, 160, 38, 40, 8));
    items.push_back(rc::editText(D::IDC_NAME, 202, 36, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::ltext(u"", D::IDC_CLEARANCE_LABEL, 160, 54, 40, 8));
    items.push_back(rc::editText(D::IDC_CLEARANCE, 202, 52, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::autoCheckBox(u"", D::IDC_BREAK, 160, 68, 92, 10, WS_TABSTOP));
    items.push_back(rc::pushButton(u"", D::IDC_INSERT_ROW, 160, 104, 16, 14, BS_ICON | WS_TABSTOP));
    items.push_back(rc::pushButton(u"", D::IDC_DELETE_ROW, 178, 104, 16, 14, BS_ICON | WS_TABSTOP));
    items.push_back(rc::pushButton(u"", D::IDC_MORE, 198, 104, 54, 14, WS_TABSTOP));
    items.push_back(rc::defPushButton(u"", IDOK, 7, 129, 50, 14, WS_TABSTOP));
    items.push_back(rc::pushButton(u"", IDCANCEL, 61, 129, 50, 14, WS_TABSTOP));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(segmentedTemplate());

// The editing area, which only a record on show enables.
constexpr int kEditing[] = {D::IDC_NAME_LABEL, D::IDC_NAME,       D::IDC_CLEARANCE_LABEL, D::IDC_CLEARANCE,
                            D::IDC_BREAK,      D::IDC_INSERT_ROW, D::IDC_DELETE_ROW,      D::IDC_MORE};

}  // namespace

CDlgMacroProfSegm::CDlgMacroProfSegm(CWnd* parent) : CAcUiDialog(IDD, parent) {}

BOOL CDlgMacroProfSegm::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const struct {
        CButtonST& button;
        int id;
        UINT icon;
        int tooltip;
    } buttons[] = {{insertButton_, IDC_INSERT_ROW, kInsertIcon, 1025}, {deleteButton_, IDC_DELETE_ROW, kDeleteIcon, 1026}};
    for (const auto& b : buttons) {
        b.button.SubclassDlgItem(b.id, this);
        b.button.SetIcon(b.icon);
        b.button.SetTooltipText(dialString(b.tooltip));
    }
    // Id 0 stands for the dialog's caption.
    vrk::ui::setDialogTexts(*this, {{0, 1027},
                                    {IDC_PROFILES_LABEL, 1028},
                                    {IDC_FRAME, 63},
                                    {IDC_NAME_LABEL, 1029},
                                    {IDC_CLEARANCE_LABEL, 266},
                                    {IDC_BREAK, 1030},
                                    {IDC_MORE, 1031},
                                    {IDOK, 1},
                                    {IDCANCEL, 2}});
    grid.attachToItem(this, IDC_GRID, false);
    grid.setStandardLook(true);
    grid.SetBool(SSB_ROWHEADERS, false);
    grid.setColCount(2, false);
    grid.setRowCount(0);
    grid.setResizeRule(1, 0, 0);
    grid.setColumnHeaders(Vrk_StringArray{dialString(1032) + u" nr.", dialString(1033)});
    grid.relayout();

    // The minimum has to be measured while the dialog still has its template size. ChangeDlgSize
    // below brings back a stored size, and measuring after it would make that size the smallest
    // one allowed.
    getDlgSize(this, minWidth_, minHeight_, true);
    layout_.setUp(GetSafeHwnd());
    const struct {
        int id, horizontal, vertical;
    } codes[] = {{IDC_PROFILES_LABEL, 3, 3}, {IDC_PROFILES, 6, 3},    {IDC_FRAME, 6, 6},         {IDC_GRID, 6, 6},
                 {IDC_NAME_LABEL, 5, 3},     {IDC_NAME, 5, 3},        {IDC_CLEARANCE_LABEL, 5, 3}, {IDC_CLEARANCE, 5, 3},
                 {IDC_BREAK, 5, 3},          {IDC_INSERT_ROW, 5, 5},  {IDC_DELETE_ROW, 5, 5},    {IDC_MORE, 5, 5},
                 {IDOK, 3, 5},               {IDCANCEL, 3, 5}};
    for (const auto& c : codes)
        layout_.setCodes(c.id, c.horizontal, c.vertical);
    // Set before the size changes, so that the OnSize this causes already places the controls.
    laidOut_ = true;
    ChangeDlgSize(this, kSizeKey, false);

    Vrk_StringArray entries;
    // The entries keep the order of profiles, so a list index is also a record index, which
    // OnCommand relies on. They are built once, so a renamed profile keeps its old entry while the
    // dialog is open.
    for (const MacroProfSegmentedData& p : profiles)
        entries.append(p.name + u" - " + p.description);
    FillCombo(this, IDC_PROFILES, entries, 0);
    show(0);
    return TRUE;
}

// The old record is stored first, because loading the new one overwrites the controls that hold
// its edits. An index outside the array, such as -1 from a list without a selection or 0 with no
// records, empties the grid, disables editing and leaves shown_ at -1.
void CDlgMacroProfSegm::show(int index) {
    store();
    const bool valid = profiles.isValid(index);
    for (int id : kEditing)
        EnDisCtrl(this, id, valid);
    grid.EnableWindow(valid);
    shown_ = valid ? index : -1;
    if (!valid) {
        grid.setRowCount(0);
        return;
    }
    const MacroProfSegmentedData& p = profiles[index];
    SetDlgItemText(IDC_NAME, p.name);
    SetDlgItemText(IDC_CLEARANCE, Vrk_String(p.clearance, 2));
    CheckDlgButton(IDC_BREAK, p.breakAtPoints ? BST_CHECKED : BST_UNCHECKED);
    grid.setColCount(2, false);
    grid.setRowCount(p.segmentNumbers.length());
    grid.setColumn(kNumberCol, p.segmentNumbers);
    // One value per number: a value the record lacks shows as 0.
    AcArray<double> values;
    // Numbers {1, 2, 3} with values {10} show the values 10, 0 and 0.
    for (int i = 0; i < p.segmentNumbers.length(); ++i)
        values.append(p.segmentValues.isValid(i) ? p.segmentValues[i] : 0.0);
    grid.setColumn(kValueCol, values);
    grid.relayout();
}

// Does nothing while shown_ is -1. The first show in OnInitDialog depends on that: the controls
// are still blank then and would otherwise overwrite record 0.
void CDlgMacroProfSegm::store() {
    if (!profiles.isValid(shown_))
        return;
    MacroProfSegmentedData& p = profiles[shown_];
    p.name = GetDlgItemText(IDC_NAME);
    // atof gives 0 for text that does not start with a number.
    p.clearance = atof(Vrk_String(GetDlgItemText(IDC_CLEARANCE)));
    p.breakAtPoints = IsDlgButtonChecked(IDC_BREAK) == BST_CHECKED;
    AcArray<int> numbers;
    AcArray<double> values;
    grid.getColumn(kNumberCol, numbers);
    grid.getColumn(kValueCol, values);
    p.segmentNumbers = numbers;
    p.segmentValues = values;
}

void CDlgMacroProfSegm::insertRow() {
    // An empty table has no active row to insert at: it gets its first row.
    if (grid.getRowCount() == 0) {
        grid.setRowCount(1);
        return;
    }
    // An active row below 1 is raised to 1, the first data row.
    grid.insertRow(std::max(grid.activeRow(), 1), false, false);
}

BOOL CDlgMacroProfSegm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_PROFILES && code == CBN_SELCHANGE) {
        const auto* list = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_PROFILES));
        show(list ? list->GetCurSel() : -1);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_INSERT_ROW) {
        insertRow();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DELETE_ROW) {
        // An empty table has no row to delete, so the click is taken without effect.
        if (grid.getRowCount() > 0)
            grid.deleteRow(grid.activeRow());
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_MORE)  // what it is for is not settled yet
        return TRUE;
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CDlgMacroProfSegm::OnOK() {
    // Edits of the record on show are still only in the controls, so they are collected before the
    // dialog ends.
    store();
    EndDialog(IDOK);
}

void CDlgMacroProfSegm::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the window is being created, before OnInitDialog has set up the
    // layout.
    if (laidOut_)
        layout_.place();
}

void CDlgMacroProfSegm::OnGetMinMaxInfo(MINMAXINFO* info) {
    CAcUiDialog::OnGetMinMaxInfo(info);
    // Written after the base class has had its turn, so that these limits stand. Until
    // OnInitDialog has measured the template they are the members' defaults of 50 by 50.
    info->ptMinTrackSize.x = minWidth_;
    info->ptMinTrackSize.y = minHeight_;
}

void CDlgMacroProfSegm::OnDestroy() {
    // Written while the window still exists, and after Cancel as well as after OK.
    WriteDlgSize(this, kSizeKey);
    CAcUiDialog::OnDestroy();
}
