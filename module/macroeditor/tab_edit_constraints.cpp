/*
 * Shows the constraints of the editor's record as grid rows, with the fields of the current row
 * below, and carries edits back. reload fills the grid and ends in selectRow, which loads one row
 * into the controls; storeRow goes the other way, into the record and then through
 * UpdateConstraint. A row change, a sort and a context menu on another row therefore store first
 * and select afterwards. currentRow_ ties both directions together and is -1 while the controls
 * belong to no row.
 */
#include "module/macroeditor/tab_edit_constraints.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/drawing/macro_editor_actions.h"
#include "core/records/macro_cuts_dlg_data.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/macroeditor/dlg_edit_macro.h"
#include "module/resources/module_resources.h"
#include "platform/cad/acad.h"
#include "platform/cad/command_line.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/api.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/menu.h"

namespace {

using namespace vrk::win;
using T = CTabEditConstraints;

// Ends a radio group in a row's list of option images; it takes up no button.
const Vrk_String kRadioBreak = u"%radioBreak%";
const Vrk_String kMenuBreak = u"%BREAK%";
constexpr COLORREF kOptionTransparent = RGB(255, 0, 255);
// reload shows at most this many columns even when the row texts hold more, and sortBy refuses
// higher column numbers.
constexpr int kColumns = 4;

DialogTemplate constraintsTemplate() {
    DialogTemplate t;
    t.id = T::IDD;
    t.cx = 236;
    t.cy = 169;
    // A page lives inside the editor's window: DS_CONTROL lets the Tab key move between its
    // controls and those of the parent dialog.
    t.style = WS_CHILD | DS_CONTROL;
    t.caption = u"Regels editeren";
    auto& items = t.items;
    // Only reserves the place: OnInitDialog attaches the grid to this item.
    items.push_back(rc::control(u"", T::IDC_GRID, u"STATIC", SS_ETCHEDFRAME, 3, 3, 230, 94));
    items.push_back(rc::groupBox(u"", T::IDC_PROPERTIES, 3, 100, 230, 66));
    items.push_back(rc::ltext(u"", T::IDC_NAME_LABEL, 9, 114, 28, 8));
    items.push_back(rc::editText(T::IDC_NAME, 38, 112, 92, 13, ES_AUTOHSCROLL));
    items.push_back(rc::ltext(u"", T::IDC_TEXT_LABEL, 135, 114, 22, 8));
    items.push_back(rc::editText(T::IDC_TEXT, 158, 112, 69, 13, ES_AUTOHSCROLL));
    items.push_back(rc::ltext(u"", T::IDC_CHOICE_LABEL, 9, 130, 28, 8));
    items.push_back(rc::comboBox(T::IDC_CHOICE, 38, 128, 92, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::control(u"", T::IDC_FLAG_A, u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 135, 127, 92, 10));
    items.push_back(rc::control(u"", T::IDC_FLAG_B, u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 135, 137, 92, 10));
    // Buttons are 16 wide in steps of 18. With five of them the last starts at 9 + 4 * 18 = 81 and
    // ends at 97, clear of the cut button at 100.
    int x = 9;
    for (int id : T::kOptionIds) {
        items.push_back(rc::control(u"", id, u"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON | WS_TABSTOP, x, 146, 16, 16));
        x += 18;
    }
    // It stretches with the page, which the editor shows narrower than this.
    items.push_back(rc::pushButton(u"", T::IDC_EDIT_CUT, 100, 149, 100, 14));
    items.push_back(rc::pushButton(u"", T::IDC_DELETE, 211, 147, 16, 14, BS_ICON));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(constraintsTemplate());

// The layout codes that OnInitDialog hands to layout_. A control added to the template gets no
// codes from this page until it has an entry here.
constexpr struct {
    int id, horizontal, vertical;
} kAnchors[] = {{T::IDC_GRID, 6, 6},       {T::IDC_PROPERTIES, 6, 5}, {T::IDC_NAME_LABEL, 3, 5},
                {T::IDC_NAME, 6, 5},       {T::IDC_TEXT_LABEL, 5, 5}, {T::IDC_TEXT, 5, 5},
                {T::IDC_CHOICE_LABEL, 3, 5}, {T::IDC_CHOICE, 6, 5},   {T::IDC_FLAG_A, 5, 5},
                {T::IDC_FLAG_B, 5, 5},     {T::IDC_EDIT_CUT, 6, 5},   {T::IDC_DELETE, 5, 5},
                {T::IDC_OPTION1, 3, 5},    {T::IDC_OPTION2, 3, 5},    {T::IDC_OPTION3, 3, 5},
                {T::IDC_OPTION4, 3, 5},    {T::IDC_OPTION5, 3, 5}};

// The fields of each property: 0 text value, 1 variable name, 2 choice, 3 two flags.
const std::initializer_list<int> kPropertyFields[] = {{T::IDC_TEXT_LABEL, T::IDC_TEXT},
                                                      {T::IDC_NAME_LABEL, T::IDC_NAME},
                                                      {T::IDC_CHOICE_LABEL, T::IDC_CHOICE},
                                                      {T::IDC_FLAG_A, T::IDC_FLAG_B}};

}  // namespace

BOOL CTabEditConstraints::OnInitDialog() {
    CMacroEditorPage::OnInitDialog();
    grid_.attachToItem(this, IDC_GRID);
    grid_.setStandardLook(false);
    vrk::ui::setDialogTexts(*this, {{IDC_PROPERTIES, 879},
                                    {IDC_NAME_LABEL, 221},
                                    {IDC_TEXT_LABEL, 880},
                                    {IDC_CHOICE_LABEL, 228},
                                    {IDC_FLAG_A, 881},
                                    {IDC_FLAG_B, 1328},
                                    {IDC_EDIT_CUT, 862}});
    deleteButton_.SubclassDlgItem(IDC_DELETE, this);
    deleteButton_.SetIcon(206);
    deleteButton_.SetTooltipText(dialString(882));
    for (std::size_t i = 0; i < options_.size(); ++i) {
        options_[i].SubclassDlgItem(kOptionIds[i], this);
        options_[i].SetTooltipText(u"Enum " + Vrk_String(int(i) + 1));
        options_[i].SetColorOffset(kOptionColorOffset);
    }
    layout_.setUp(GetSafeHwnd());
    for (const auto& a : kAnchors) layout_.setCodes(a.id, a.horizontal, a.vertical);
    // OnSize and reload leave the grid alone until this is set, since a size message can arrive
    // before the grid is attached. It has to precede the reload below, which would otherwise
    // return at once.
    gridReady_ = grid_.isAttached();
    reload();
    return TRUE;
}

void CTabEditConstraints::OnSize(UINT type, int cx, int cy) {
    CMacroEditorPage::OnSize(type, cx, cy);
    // The layout places the controls first, so that the columns are fitted to the grid's new
    // width.
    layout_.place();
    if (gridReady_) grid_.autoFitColumns(false);
}

// ---------------------------------------------------------------- rows

bool CTabEditConstraints::validRow(int row) const {
    const EditConstrData* d = data();
    // -1 stands for no row and is turned away here, before it can index anything.
    if (!d || row < 0) return false;
    // The record keeps its values in parallel arrays indexed by row. These six must reach the row
    // whatever it is; the arrays below are checked only for properties the row lists, so a row
    // without property 2 is valid even if choiceTexts is too short.
    if (!(row < d->rowTexts.length() && row < d->rowKinds.length() && row < d->rowOptionImages.length() &&
          row < d->rowProperties.length() && row < d->optionValues.length() && row < d->rowConstraintIds.length()))
        return false;
    const AcArray<int>& properties = d->rowProperties[row];
    if (properties.contains(0) && row >= d->textValues.length()) return false;
    if (properties.contains(1) && (row >= d->varNames.length() || row >= d->flagsB.length())) return false;
    if (properties.contains(2) && (row >= d->choiceIndices.length() || row >= d->choiceTexts.length())) return false;
    if (properties.contains(3) && row >= d->flagsA.length()) return false;
    return true;
}

// False for an invalid row too, so checkName may ask with currentRow_ at -1.
bool CTabEditConstraints::hasProperty(int row, int property) const {
    return validRow(row) && data()->rowProperties[row].contains(property);
}

void CTabEditConstraints::reload() {
    EditConstrData* d = data();
    if (!d || !gridReady_) return;
    const int rows = d->rowTexts.length();
    // The first row decides the column count for the whole grid; later rows with fewer texts get
    // empty cells.
    const int columns = rows ? std::min(d->rowTexts[0].length(), kColumns) : 0;
    grid_.setColCount(columns, true);
    grid_.setRowCount(rows);
    Vrk_StringArray headers{dialString(87), dialString(883), string(2333), string(2333)};
    headers[2].append(Vrk_String(1));
    headers[3].append(Vrk_String(2));
    // Headers beyond the shown columns are cut off: with two columns both numbered ones go.
    headers.setLogicalLength(columns);
    grid_.setColumnHeaders(headers);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            grid_.setCellText(j + 1, i + 1, d->rowTexts[i].isValid(j) ? d->rowTexts[i][j] : Vrk_String());
    grid_.autoFitColumns(false);
    // selectRow returns early for the row already current. Resetting it makes the fields load
    // again even when the same row number comes up with other contents.
    currentRow_ = -1;
    // The row is looked up by constraint id because sorting and deleting move rows. If the id is
    // gone, row 0 is taken; in an empty record that is invalid and leaves the fields hidden.
    const int found = d->rowConstraintIds.find(d->currentConstraintId);
    selectRow(found >= 0 ? found : 0);
}

// Brings the controls to a neutral state, then shows what the row's properties ask for. It
// overwrites the fields without storing them, so a caller that wants to keep edits must run
// storeRow first.
void CTabEditConstraints::selectRow(int row) {
    EditConstrData* d = data();
    if (!d) return;
    if (gridReady_ && row >= 0 && row < grid_.getRowCount()) grid_.SetActiveCell(1, row + 1);
    if (row == currentRow_) return;
    for (int i = 0; i < d->rowTexts.length() && i < grid_.getRowCount(); ++i)
        if (!d->rowTexts[i].isEmpty()) grid_.setCellText(1, i + 1, d->rowTexts[i][0]);
    for (CButtonST& option : options_) {
        option.SetCheck(BST_UNCHECKED);
        option.ClearPicture();
        option.EnableWindow(FALSE);
    }
    for (const auto& fields : kPropertyFields) ShowOrHideCtrl(this, fields, false);
    ShowOrHideCtrl(this, IDC_EDIT_CUT, false);
    ShowOrHideCtrl(this, IDC_DELETE, d->constraintCount() > 0);
    // The radio groups are kept as button numbers counted from 1: the first runs from 1 to
    // firstGroupEnd_, the second from secondGroupStart_ to secondGroupEnd_. secondGroupStart_
    // stays -1 when the row has no break, which storeRow and optionPressed read as no groups.
    buttonsUsed_ = 0;
    firstGroupEnd_ = secondGroupEnd_ = 0;
    secondGroupStart_ = -1;
    // The emptied fields belong to no row: nothing may store them into the one shown before.
    if (!validRow(row)) {
        currentRow_ = -1;
        return;
    }

    ShowOrHideCtrl(this, IDC_EDIT_CUT, d->rowKinds[row] == 1);
    const bool text = hasProperty(row, 0), name = hasProperty(row, 1), choice = hasProperty(row, 2),
               flags = hasProperty(row, 3);
    ShowOrHideCtrl(this, kPropertyFields[0], text);
    SetDlgItemText(IDC_TEXT, text ? d->textValues[row] : Vrk_String());
    ShowOrHideCtrl(this, kPropertyFields[1], name);
    SetDlgItemText(IDC_NAME, name ? d->varNames[row] : Vrk_String());
    ShowOrHideCtrl(this, kPropertyFields[3], flags);
    CheckDlgButton(IDC_FLAG_A, flags && d->flagsA[row] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FLAG_B, flags && row < d->flagsB.length() && d->flagsB[row] ? BST_CHECKED : BST_UNCHECKED);
    ShowOrHideCtrl(this, kPropertyFields[2], choice);
    if (choice) FillCombo(this, IDC_CHOICE, d->choiceTexts[row], d->choiceIndices[row]);
    else vrk::ui::dialogItem<CComboBox>(*this, IDC_CHOICE).ResetContent();

    // The option pictures; each "%radioBreak%" closes a radio group of the buttons loaded since.
    const Vrk_StringArray& images = d->rowOptionImages[row];
    const AcArray<int>& values = d->optionValues[row];
    // counter is the next free button. For two images, a break, three images and a break with
    // values {2, 4}, the first break closes buttons 1 to 2 and checks 2; the second closes 3 to 5
    // and checks 4. Values are numbers within the whole row of buttons, not within their group.
    int counter = 1, groups = 0, groupStart = 1;
    for (const Vrk_String& image : images) {
        if (image != kRadioBreak) {
            if (counter <= int(options_.size()))
                options_[std::size_t(counter - 1)].SetBitmapFile(image, kOptionTransparent);
            // Images beyond the last button are dropped and counter stops one past it, so no group
            // end and no buttonsUsed_ exceeds the buttons there are.
            if (counter <= int(options_.size())) ++counter;
            continue;
        }
        // Further breaks are ignored; buttons after the second group belong to none and toggle
        // freely.
        if (groups >= 2) continue;
        const int last = counter - 1;
        // A missing value becomes 0, which matches no button, so the whole group stays unchecked.
        const int checked = values.isValid(groups) ? values[groups] : 0;
        for (int n = groupStart; n <= last; ++n)
            options_[std::size_t(n - 1)].SetCheck(n == checked ? BST_CHECKED : BST_UNCHECKED);
        if (groups == 0) {
            firstGroupEnd_ = last;
            secondGroupStart_ = counter;
        } else {
            secondGroupEnd_ = last;
        }
        groupStart = counter;
        ++groups;
    }
    buttonsUsed_ = counter - 1;
    for (int n = 1; n <= buttonsUsed_; ++n) options_[std::size_t(n - 1)].EnableWindow(TRUE);
    // The second flag can be changed only while the first is checked; OnCommand repeats this on
    // each click of the first.
    EnDisCtrl(this, IDC_FLAG_B, IsDlgButtonChecked(IDC_FLAG_A) == BST_CHECKED);

    currentRow_ = row;
    // Kept in step with the row, as reload finds the selection by this id and editCut passes it
    // on.
    d->currentConstraintId = d->rowConstraintIds[row];
    // The warning is remembered per row: the same refused name typed in another row warns again.
    warnedName_ = Vrk_String();
    HighlightConstraint(d, row);
    acedUpdateDisplay();
}

// Gives the number of the first checked button in the range, or 0 if there is none or the range is
// empty. The number counts from the first button of the row, as the stored option values do.
int CTabEditConstraints::checkedOption(int first, int last) const {
    for (int n = first; n <= last && n <= int(options_.size()); ++n)
        if (n >= 1 && options_[std::size_t(n - 1)].GetCheck() == BST_CHECKED) return n;
    return 0;
}

// Compares the controls with the record and writes only if something differs. It must run while
// currentRow_ still names the row that the controls were loaded from, so before any selectRow,
// sort or reload.
void CTabEditConstraints::storeRow() {
    EditConstrData* d = data();
    if (!d || d->constraintCount() == 0 || !validRow(currentRow_)) return;
    const int row = currentRow_;
    const Vrk_String text = GetDlgItemText(IDC_TEXT);
    // Not const: a refused name is replaced by the stored one below, while the row's other edits
    // still go through.
    Vrk_String name = GetDlgItemText(IDC_NAME);
    const bool flagA = IsDlgButtonChecked(IDC_FLAG_A) == BST_CHECKED;
    const bool flagB = IsDlgButtonChecked(IDC_FLAG_B) == BST_CHECKED;
    const int choice = vrk::ui::dialogItem<CComboBox>(*this, IDC_CHOICE).GetCurSel();
    // A row without radio groups has no option values: its buttons toggle for the drawing only.
    AcArray<int> options;
    // The first break sets secondGroupStart_, so a positive value means the first group exists.
    // Two groups give a list such as {2, 4}, one group a single entry.
    if (secondGroupStart_ > 0) options.append(checkedOption(1, firstGroupEnd_));
    if (secondGroupEnd_ > 0) options.append(checkedOption(secondGroupStart_, secondGroupEnd_));

    // A name that the checks refuse is never stored: the drawing keeps the one it has.
    if (hasProperty(row, 1) && name != d->varNames[row] && nameRefused(name, false)) name = d->varNames[row];

    // Only properties the row has are compared. selectRow empties the fields of the others, and
    // these would otherwise pass for edits.
    bool changed = false;
    if (hasProperty(row, 0)) changed |= text != d->textValues[row];
    if (hasProperty(row, 1)) changed |= name != d->varNames[row] || flagB != d->flagsB[row];
    if (hasProperty(row, 2)) changed |= choice != d->choiceIndices[row];
    if (hasProperty(row, 3)) changed |= flagA != d->flagsA[row] || flagB != d->flagsB[row];
    const AcArray<int>& stored = d->optionValues[row];
    // A row without breaks but with one stored value gives 0 against 1: the message is printed and
    // the stored options stay, while the other fields are still compared and written.
    const bool sizesAgree = options.length() == stored.length();
    if (!sizesAgree) acutPrintf(u"*Error* Array size mismatch.\n");
    else changed |= options != stored;
    if (!changed) return;

    // All values go to the record where it has a place for them; the options only when both
    // sides count the same groups.
    if (row < d->textValues.length()) d->textValues[row] = text;
    if (row < d->varNames.length()) d->varNames[row] = name;
    if (row < d->flagsA.length()) d->flagsA[row] = flagA;
    if (row < d->flagsB.length()) d->flagsB[row] = flagB;
    // GetCurSel gives -1 for a box without a selection, which must not replace a stored index.
    if (row < d->choiceIndices.length() && choice >= 0) d->choiceIndices[row] = choice;
    if (sizesAgree) d->optionValues[row] = options;
    UpdateConstraint(d, row);
}

// Undoes the highlighting from selectRow but leaves currentRow_ alone. Selecting the same row
// again returns early and does not bring it back; reload does.
void CTabEditConstraints::endHighlighting() {
    UnHighlightConstraints();
    acedUpdateDisplay();
}

// ---------------------------------------------------------------- name check

bool CTabEditConstraints::nameRefused(const Vrk_String& name, bool warn) {
    const Vrk_String quoted = u"\"" + name + u"\"";
    Vrk_String text, caption;
    // A name counts as used only if the call returns true and also sets inUse; otherwise the
    // remaining checks decide. The first check that matches supplies the text.
    bool inUse = false;
    if (VarNameInUse(data(), name, inUse) && inUse) {
        text = quoted + u"\n" + dialString(857) + u".\n" + dialString(858) + u".";
        caption = dialString(856);
    } else if (endsWith(name, u"+-*/", true)) {
        text = quoted + u"\n" + dialString(1455) + u".\n" + dialString(1456) + u".\n\n" + dialString(888) + u".";
        caption = dialString(884);
    } else if (startsWithNumber(name)) {
        text = quoted + u"\n" + dialString(885) + u".\n" + dialString(886) + u".\n" + dialString(887) + u".\n\n" +
               dialString(888) + u".";
        caption = dialString(884);
    } else {
        return false;
    }
    // warn affects only the box, not the result: storeRow asks silently, and checkName asks
    // silently before it asks for the box.
    if (warn) MessageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Only warns when the name field loses the focus. The refused name stays in the field, and
// storeRow keeps the old one in the record.
void CTabEditConstraints::checkName() {
    const EditConstrData* d = data();
    if (!hasProperty(currentRow_, 1)) return;
    const Vrk_String name = GetDlgItemText(IDC_NAME);
    // The box takes the focus from the field: that second leave is no new check.
    if (name == d->varNames[currentRow_] || name == warnedName_) return;
    if (nameRefused(name, false)) {
        // Has to be set before the box opens: the focus change comes back into this method during
        // the call below, and the comparison above must already find the name.
        warnedName_ = name;
        nameRefused(name, true);
    }
}

// ---------------------------------------------------------------- actions

void CTabEditConstraints::rowActivated(int gridRow) {
    // Grid rows count from 1 below the header, record rows from 0.
    const int row = gridRow - 1;
    // A message for the row already shown ends here, so it cannot disturb fields that are being
    // edited.
    if (!validRow(row) || row == currentRow_) return;
    storeRow();
    grid_.SetActiveCell(1, gridRow);
    selectRow(row);
    grid_.SetFocus();
}

void CTabEditConstraints::sortBy(int column) {
    if (column < 1 || column > kColumns || column == sortColumn_) return;
    // The previous sort column becomes the secondary key: after column 2, a click on 3 sorts by 3,
    // then 2. Without a previous one the next column serves, wrapping round, so 2 takes 3 and 4
    // takes 1.
    const int secondary = sortColumn_ < 1 ? (column == kColumns ? 1 : column + 1) : sortColumn_;
    // Sorting moves the rows, after which currentRow_ would name another constraint than the one
    // in the fields.
    storeRow();
    SortConstraints(data(), column, secondary);
    sortColumn_ = column;
    reload();
}

void CTabEditConstraints::contextMenu(int column, int gridRow) {
    EditConstrData* d = data();
    if (!d || column < 1 || column > 3 || gridRow < 1 || !validRow(gridRow - 1)) return;
    // A right click on the current row stores nothing and selectRow returns early, so its edits
    // stay in the fields.
    if (gridRow - 1 != currentRow_) storeRow();
    selectRow(gridRow - 1);
    grid_.SetActiveCell(column, gridRow);
    Vrk_StringArray entries;
    AcArray<int> checked;
    menuActions_.setLogicalLength(0);
    if (!ConstrContextMenu(d, gridRow - 1, entries, menuActions_, checked)) return;
    CMenu menu;
    menu.CreatePopupMenu();
    // Counts commands only, while checked holds positions in entries with the breaks included. For
    // a command, a break and a command, the last has position 2 but takes the second identifier
    // and action 1.
    std::size_t item = 0;
    for (int i = 0; i < entries.length(); ++i) {
        if (entries[i].equal(kMenuBreak, true)) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        // Only the first six entries have an identifier of their own.
        if (item >= kMenuIds.size()) break;
        menu.AppendMenu(MF_STRING | (checked.contains(i) ? MF_CHECKED : MF_UNCHECKED), kMenuIds[item++], entries[i].view());
    }
    POINT at{};
    GetCursorPos(&at);
    // TPM_RETURNCMD returns the chosen identifier, or 0 for a dismissed menu, and TPM_NONOTIFY
    // keeps the choice from also arriving in OnCommand.
    const UINT chosen = UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, this));
    // The k-th item runs the k-th action code of the core's list, as the core lists them.
    for (std::size_t k = 0; k < kMenuIds.size(); ++k)
        if (chosen == kMenuIds[k] && int(k) < menuActions_.length()) {
            CDlgEditMacro* window = editor();
            if (window) window->beginDrawingInteraction();
            ContextMenuAction(d, currentRow_, menuActions_[int(k)]);
            if (window) window->endDrawingInteraction();
        }
}

void CTabEditConstraints::deleteConstraint() {
    EditConstrData* d = data();
    if (!gridReady_ || !d) return;
    // reload changes currentRow_, so the number is kept for finding the neighbour afterwards.
    // Edits in the deleted row's fields are not stored.
    const int deleted = currentRow_;
    DeleteConstraint(d, deleted);
    reload();
    // Deleting row 3 selects row 2; deleting row 0 gives -1, which is invalid, so the new row 0 is
    // taken.
    const int above = deleted - 1;
    selectRow(validRow(above) ? above : 0);
}

void CTabEditConstraints::editCut() {
    const EditConstrData* d = data();
    if (!d) return;
    StartEditMacroCutDlg(d->macroObject, d->currentModule, d->currentConstraintId, escapePassed_);
}

// Works once: asking clears the flag, so one Escape message is swallowed and the next key down
// closes the editor.
bool CTabEditConstraints::passEscape() {
    if (!escapePassed_) return false;
    escapePassed_ = false;
    return true;
}

// Gives the automatic check boxes radio behaviour: the pressed button always ends up checked and
// the rest of its group unchecked. With groups 1 to 2 and 3 to 5, pressing 4 clears 3 and 5 and
// leaves 1 and 2 alone. The record is not touched until storeRow reads the buttons.
void CTabEditConstraints::optionPressed(int number) {
    // Without radio groups a button toggles on its own.
    if (secondGroupStart_ < 0) return;
    const bool first = number < secondGroupStart_;
    const int from = first ? 1 : secondGroupStart_;
    // Without a second break, the buttons after the first group act as one group up to the last
    // one used.
    const int to = first ? firstGroupEnd_ : (secondGroupEnd_ > 0 ? secondGroupEnd_ : buttonsUsed_);
    if (number > to) return;
    for (int n = from; n <= to; ++n) options_[std::size_t(n - 1)].SetCheck(n == number ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CTabEditConstraints::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_NAME && code == EN_KILLFOCUS) {
        checkName();
        return TRUE;
    }
    // The automatic check boxes have already changed state when this notification arrives, so the
    // handlers read the new state.
    if (code == BN_CLICKED) {
        for (std::size_t i = 0; i < kOptionIds.size(); ++i)
            if (id == kOptionIds[i]) return optionPressed(int(i) + 1), TRUE;
        switch (id) {
        case IDC_FLAG_A: EnDisCtrl(this, IDC_FLAG_B, IsDlgButtonChecked(IDC_FLAG_A) == BST_CHECKED); return TRUE;
        case IDC_DELETE: deleteConstraint(); return TRUE;
        case IDC_EDIT_CUT: editCut(); return TRUE;
        default: break;
        }
    }
    return CMacroEditorPage::OnCommand(wParam, lParam);
}

// The grid reports by message: a row change carries the row in wParam, a click or right click the
// column in wParam and the row in lParam, where row 0 is the header.
LRESULT CTabEditConstraints::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SSM_ROWCHANGED:
        rowActivated(int(wParam));
        return 0;
    case SSM_CLICK:
        // Only the header row sorts.
        if (lParam == 0) sortBy(int(wParam));
        return 0;
    case SSM_RBUTTON:
        contextMenu(int(wParam), int(lParam));
        return 0;
    default:
        return CMacroEditorPage::WindowProc(message, wParam, lParam);
    }
}
