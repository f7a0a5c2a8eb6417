/*
 * Edits the values tables, each kept in a .pr file of the values folder, one at a time in a grid.
 * refill makes a table current and usually calls load, which reads the file, fills the grid and
 * clears its change flag; saveQuestion looks at that flag before the page leaves the table.
 * tables_, current_, loaded_ and unreadable_ must agree with the grid, so a change of table goes
 * through refill. tableFromGrid joins the grid and the shape list back into a table for writing.
 */
#include "module/library/tab_edit_lib_values.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/files/files.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/library/dlg_edit_lib_sections.h"
#include "module/library/library_languages.h"
#include "module/library/library_paths.h"
#include "module/library/section_shapes.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/spread/window/spread_api.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using V = CTabEditLibValues;

// setUpButtons pairs entry i with iconButtons_[i], so this table and that array of 7 must keep the
// same length.
const struct {
    int id;
    UINT icon;
    int tooltip;
} kIconButtons[] = {{V::IDC_COPY, 223, 772},     {V::IDC_PASTE, 224, 773},  {V::IDC_INSERT_ROW, 225, 774},
                    {V::IDC_DELETE_ROW, 226, 775}, {V::IDC_ROW_UP, 227, 776}, {V::IDC_ROW_DOWN, 228, 777},
                    {V::IDC_FIND, 238, 778}};

DialogTemplate valuesTemplate() {
    DialogTemplate t;
    t.id = V::IDD;
    t.cx = 260;
    t.cy = 190;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::comboBox(V::IDC_TABLES, 4, 4, 104, 120, CBS_DROPDOWNLIST | WS_VSCROLL));
    items.push_back(rc::pushButton(u"", V::IDC_NEW, 112, 3, 46, 14));
    items.push_back(rc::pushButton(u"", V::IDC_DELETE, 161, 3, 46, 14));
    items.push_back(rc::pushButton(u"", V::IDC_OPTIONS, 210, 3, 46, 14));
    items.push_back(rc::pushButton(u"", V::IDC_RENAME, 4, 21, 54, 14));
    // Seven buttons 16 wide at steps of 18: they start at 62, 80 and so on to 170, and the last
    // ends at 186.
    int x = 62;
    for (const auto& b : kIconButtons) {
        items.push_back(rc::pushButton(u"", b.id, x, 21, 16, 14, BS_ICON));
        x += 18;
    }
    items.push_back(rc::groupBox(u"", V::IDC_SHAPE_FRAME, 4, 38, 252, 28));
    items.push_back(rc::comboBox(V::IDC_SHAPE, 10, 48, 240, 150, CBS_DROPDOWNLIST | WS_VSCROLL));
    items.push_back(rc::control(u"", V::IDC_GRID, u"STATIC", 0, 4, 70, 252, 116));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(valuesTemplate());

constexpr int kGridProperty25 = 25;

// The column set of every table: "SysName", "I/O" and a name per language.
Vrk_StringArray baseColumns() {
    Vrk_StringArray columns = stringArr(u"SysName", u"I/O");
    const Vrk_StringArray languages = installedLanguages();
    for (int i = 0; i < languages.length(); ++i) columns.append(languages[i]);
    return columns;
}

Vrk_String comboText(const CComboBox& combo) {
    const int sel = combo.GetCurSel();
    return sel < 0 ? Vrk_String() : Vrk_String(combo.GetLBText(sel));
}

}  // namespace

BOOL CTabEditLibValues::OnInitDialog() {
    CTabEditLibPage::OnInitDialog();
    anchor({{IDC_TABLES, {6, 3}}, {IDC_NEW, {5, 3}}, {IDC_DELETE, {5, 3}}, {IDC_OPTIONS, {5, 3}}, {IDC_RENAME, {3, 3}},
            {IDC_COPY, {3, 3}}, {IDC_PASTE, {3, 3}}, {IDC_INSERT_ROW, {3, 3}}, {IDC_DELETE_ROW, {3, 3}},
            {IDC_ROW_UP, {3, 3}}, {IDC_ROW_DOWN, {3, 3}}, {IDC_FIND, {3, 3}}, {IDC_SHAPE_FRAME, {6, 3}},
            {IDC_SHAPE, {6, 3}}, {IDC_GRID, {6, 6}}});
    const DlgEditLibData* d = record();
    if (!d) return TRUE;
    setUpButtons();
    setUpGrid();
    vrk::ui::setDialogTexts(*this, {{IDC_NEW, 779}, {IDC_DELETE, 780}, {IDC_OPTIONS, 781}, {IDC_RENAME, 782},
                                    {IDC_SHAPE_FRAME, 783}});
    // The shape list comes before the first refill, since load picks the table's shape from it.
    fillShapes();
    // The page works on its own copy of the list: making, renaming and deleting a table change
    // tables_ and not the record.
    tables_ = d->valuesTables;
    const Vrk_String& preselect = owner()->preselect;
    int first = 0;
    // A preselect of "A-200" opens table "A" and then the row whose SysName is "200"; an unknown
    // table falls back to the first.
    if (!tables_.find(getSubstrBefore(preselect, u"-"), first, false)) first = 0;
    refill(first, true);
    if (!preselect.isEmpty()) {
        Vrk_StringArray sysNames;
        grid_.getColumn(1, sysNames);
        for (int row = 0; row < sysNames.length(); ++row)
            if ((tableName() + u"-" + sysNames[row]).equal(preselect, false)) {
                // The names count from 0 and the grid rows from 1.
                grid_.selectRow(row + 1);
                break;
            }
    }
    return TRUE;
}

void CTabEditLibValues::setUpButtons() {
    for (std::size_t i = 0; i < std::size(kIconButtons); ++i) {
        CButtonST& button = iconButtons_[i];
        button.SubclassDlgItem(kIconButtons[i].id, this);
        button.SetIcon(kIconButtons[i].icon);
        button.SetFlat(true);
        button.DrawFocusFrame(false);
        button.SetTooltipText(dialString(kIconButtons[i].tooltip));
    }
}

void CTabEditLibValues::setUpGrid() {
    grid_.attachToItem(this, IDC_GRID, true);
    grid_.setStandardLook(false);
    grid_.setResizeRule(0, 0, 0);
    grid_.setColCount(1, false);
    grid_.setRowCount(4);
    AcArray<int> kinds;
    for (int k : std::initializer_list<int>{Vrk_Spread::kMenuCopy, Vrk_Spread::kMenuPaste, Vrk_Spread::kMenuSeparator, Vrk_Spread::kMenuInsertRow,
                  Vrk_Spread::kMenuDeleteRow, Vrk_Spread::kMenuSeparator, Vrk_Spread::kMenuInsertColumn,
                  Vrk_Spread::kMenuDeleteColumn, Vrk_Spread::kMenuSeparator, Vrk_Spread::kMenuTickSelection, Vrk_Spread::kMenuUntickSelection})
        kinds.append(k);
    grid_.enableContextMenu(kinds);
    grid_.SetBool(kGridProperty25, true);
}

void CTabEditLibValues::fillShapes() {
    Vrk_StringArray shapes;
    // Built-in shapes come before the user's sections, so a prefix that fits both picks the
    // built-in one in selectShape.
    for (int n = kFirstSectionShape; n <= kLastSectionShape; ++n) shapes.append(sectionShapeListName(n));
    for (int i = 0; i < record()->userSections.length(); ++i) shapes.append(record()->userSections[i]);
    FillCombo(this, IDC_SHAPE, shapes, -1);
}

// An index outside the list makes -1 current, the state for no table. newTable passes false,
// because its table is in the grid but not yet in a file.
void CTabEditLibValues::refill(int index, bool loadIt) {
    FillCombo(this, IDC_TABLES, tables_, index);
    current_ = index >= 0 && index < tables_.length() ? index : -1;
    if (loadIt) load();
    enableControls();
}

void CTabEditLibValues::load() {
    Vrk_ProfValuesTable table;
    unreadable_ = false;
    const Vrk_String file = tableName() + u".pr";
    // Only a file that exists but fails to read counts as unreadable. A listed table without a
    // file, such as a new one whose save was declined, opens empty without a warning.
    if (current_ >= 0 && !table.readFromFile(file) &&
        fileExists(Vrk_ProfValuesTable::valuesFolder() + file)) {
        // Shown empty, it could be saved over the sizes that are still in the file.
        unreadable_ = true;
        // A failed read may have filled part of the table, so it starts again from an empty one.
        table = Vrk_ProfValuesTable();
        MessageBox(dialString(1792) + u" <" + tableName() + u">.", dialString(784), MB_OK | MB_ICONWARNING);
    }
    if (table.typeName.isEmpty()) table.typeName = tableName();
    loaded_ = table;
    table.setToSS(grid_);
    // Filling the grid is not an edit; a flag left set would make saveQuestion ask about an
    // untouched table.
    grid_.SetBool(SSB_CHANGEMADE, false);
    if (current_ >= 0) selectShape(table.shape);
}

void CTabEditLibValues::enableControls() {
    const bool any = !tables_.isEmpty();
    // Delete stays usable for an unreadable table, which can then still be removed; the controls
    // below would work on contents that were never read.
    EnDisCtrl(this, IDC_DELETE, any);
    for (int id : {IDC_OPTIONS, IDC_RENAME, IDC_COPY, IDC_PASTE, IDC_GRID, IDC_SHAPE_FRAME, IDC_SHAPE})
        EnDisCtrl(this, id, any && !unreadable_);
}

void CTabEditLibValues::selectShape(const Vrk_String& shape) {
    auto& shapes = vrk::ui::dialogItem<CComboBox>(*this, IDC_SHAPE);
    const Vrk_String text = sectionShapeText(shape);
    // An empty text is the start of every entry and would pick the first one.
    if (text.isEmpty()) return;
    for (int i = 0; i < shapes.GetCount(); ++i)
        if (Vrk_String(shapes.GetLBText(i)).startsWith(text, false)) {
            shapes.SetCurSel(i);
            return;
        }
}

Vrk_String CTabEditLibValues::shapeText() const { return comboText(vrk::ui::dialogItem<CComboBox>(*this, IDC_SHAPE)); }

Vrk_ProfValuesTable CTabEditLibValues::tableFromGrid() {
    Vrk_ProfValuesTable table = loaded_;
    // An empty grid holds no sizes: the table keeps its columns and loses its rows.
    if (!table.getFromSS(grid_)) table.rows = {};
    table.shape = sectionShapeFromText(shapeText());
    return table;
}

bool CTabEditLibValues::writeTable(const Vrk_ProfValuesTable& table, const Vrk_String& name) {
    return table.writeToFile(name + u".pr");
}

// True means the caller may replace the grid. After No the flag stays set and the edits are still
// there; they are lost only when the caller loads or fills the grid anew.
bool CTabEditLibValues::saveQuestion() {
    if (current_ < 0 || unreadable_ || !grid_.GetBool(SSB_CHANGEMADE)) return true;
    const int answer = MessageBox(dialString(785) + u" <" + tableName() + u"> " + dialString(786), dialString(784),
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) return true;
    if (writeTable(tableFromGrid(), tableName())) {
        grid_.SetBool(SSB_CHANGEMADE, false);
        return true;
    }
    MessageBox(dialString(1791) + u" <" + tableName() + u">.", dialString(784), MB_OK | MB_ICONWARNING);
    return false;
}

BOOL CTabEditLibValues::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_TABLES && code == CBN_SELCHANGE) {
        // The combo box has already moved when this arrives, so the choice is read first, and a
        // refused change puts the old selection back. SetCurSel sends no CBN_SELCHANGE, so this
        // does not run again.
        const int chosen = vrk::ui::dialogItem<CComboBox>(*this, IDC_TABLES).GetCurSel();
        if (saveQuestion())
            refill(chosen, true);
        else
            vrk::ui::dialogItem<CComboBox>(*this, IDC_TABLES).SetCurSel(current_);
        return TRUE;
    }
    if (id == IDC_SHAPE && code == CBN_SELCHANGE) {
        headersFromShape(true);
        // The shape is part of the table but lies outside the grid, so its change is flagged by
        // hand; otherwise saveQuestion could pass over it.
        grid_.SetBool(SSB_CHANGEMADE, true);
        return TRUE;
    }
    if (code != BN_CLICKED) return CTabEditLibPage::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_NEW: newTable(); return TRUE;
    case IDC_DELETE: deleteTable(); return TRUE;
    case IDC_RENAME: renameTable(); return TRUE;
    case IDC_OPTIONS: showOptions(); return TRUE;
    case IDC_COPY: SSClipboardCopy(grid_.GetSafeHwnd()); return TRUE;
    case IDC_PASTE: SSClipboardPaste(grid_.GetSafeHwnd()); return TRUE;
    case IDC_INSERT_ROW: grid_.insertRowAfterActive(true); return TRUE;
    case IDC_DELETE_ROW: grid_.deleteActiveRow(); return TRUE;
    case IDC_ROW_UP: grid_.moveActiveRowUp(); return TRUE;
    case IDC_ROW_DOWN: grid_.moveActiveRowDown(); return TRUE;
    case IDC_FIND: grid_.findOrReplace(false); return TRUE;
    default: return CTabEditLibPage::OnCommand(wParam, lParam);
    }
}

void CTabEditLibValues::newTable() {
    if (!saveQuestion()) return;
    const Vrk_String name = findNonExistingString(tables_, dialString(779));
    tables_.append(name);
    Vrk_ProfValuesTable table;
    table.typeName = name;
    table.shape = sectionShapeFromText(shapeText());
    table.columnNames = baseColumns();
    table.columnNames.append(dialString(86) + u"1");
    table.columnNames.append(dialString(86) + u"2");
    // One value per column: the names stay empty, the two values start at 0.
    Vrk_StringArray row = stringArr(u"", u"1");
    // With two languages there are 6 columns: the row starts with 2 cells, the loop adds 2 empty
    // ones for the languages, and the two zeros fill the rest.
    for (int i = 2; i < table.columnNames.length() - 2; ++i) row.append(Vrk_String());
    row.append(u"0");
    row.append(u"0");
    table.rows.append(row);
    // refill is called without loading below, so the flag of the former table has to be reset
    // here.
    unreadable_ = false;
    loaded_ = table;
    table.setToSS(grid_);
    // The table has not been written yet; the set flag makes saveQuestion offer to do so.
    grid_.SetBool(SSB_CHANGEMADE, true);
    refill(tables_.length() - 1, false);
}

void CTabEditLibValues::deleteTable() {
    if (current_ < 0) return;
    // Taken before the removal, after which current_ points at another table or past the end.
    const Vrk_String name = tableName();
    if (MessageBox(dialString(788) + u" <" + name + u"> " + dialString(789), dialString(787),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // Only a file of the values folder is ever deleted, as only those are read and written.
    const Vrk_String file = name + u".pr";
    tables_.removeAt(current_);
    if (staysInsideFolder(file)) deleteFile(Vrk_ProfValuesTable::valuesFolder() + file);
    // After the last table is deleted, index 0 is out of range: current_ becomes -1, load puts an
    // empty table in the grid and the controls are disabled.
    refill(0, true);
}

void CTabEditLibValues::renameTable() {
    if (current_ < 0 || unreadable_) return;
    const Vrk_String old = tableName();
    Vrk_DlgPromptString prompt(this);
    prompt.title = dialString(790);
    prompt.prompt = dialString(791);
    prompt.value = old;
    prompt.okCaption = dialString(1);
    prompt.cancelCaption = dialString(2);
    if (prompt.DoModal() != IDOK || prompt.value.equal(old, false)) return;
    const Vrk_String name = prompt.value;
    if (!isValidFileName(name + u".pr") || tables_.contains(name, false)) {
        MessageBox(dialString(1793) + u": <" + name + u">.", dialString(790), MB_OK | MB_ICONWARNING);
        return;
    }
    // The new file first: the old one goes only once the table is safe under its new name.
    Vrk_ProfValuesTable table = tableFromGrid();
    // Edits waiting in the grid go into the new file as well, so a rename saves them without a
    // question.
    table.typeName = name;
    if (!writeTable(table, name)) {
        MessageBox(dialString(1794) + u" <" + old + u">.", dialString(790), MB_OK | MB_ICONWARNING);
        return;
    }
    if (staysInsideFolder(old + u".pr")) deleteFile(Vrk_ProfValuesTable::valuesFolder() + old + u".pr");
    tables_[current_] = name;
    refill(current_, true);
}

void CTabEditLibValues::showOptions() {
    if (!grid_.showOptions()) return;
    Vrk_StringArray headers;
    for (int row = 0; row < grid_.getRowCount(); ++row) headers.append(tableName());
    grid_.setRowHeaders(headers);
    // Passing false leaves surplus columns alone without asking.
    headersFromShape(false);
    grid_.autoFitAll();
}

// With two languages and a built-in shape that has 3 columns of its own, 7 headers are wanted. A
// grid of 5 columns grows to 7; one of 9 keeps its last 2 with their headers, unless the person
// agrees to drop them. For a user's section only the first 4 headers are set.
void CTabEditLibValues::headersFromShape(bool ask) {
    const Vrk_String text = shapeText();
    const int shape = sectionShapeFromListName(text);
    const bool builtIn = shape >= kFirstSectionShape;
    Vrk_StringArray headers = baseColumns();
    if (builtIn) {
        const Vrk_StringArray dims = sectionShapeColumns(shape);
        for (int i = 0; i < dims.length(); ++i) headers.append(dims[i]);
    }
    if (grid_.getColCount() < headers.length()) grid_.setColCount(headers.length(), false);
    Vrk_StringArray all;
    // Read after the grid has grown, so the array covers the new columns too.
    grid_.getColumnHeaders(all);
    for (int i = 0; i < headers.length() && i < all.length(); ++i) all[i] = headers[i];
    grid_.setColumnHeaders(all);
    if (ask && builtIn && grid_.getColCount() > headers.length() &&
        MessageBox(dialString(793) + u" " + text + u" " + dialString(794) + u"\n" + dialString(795), dialString(792),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        grid_.setColCount(headers.length(), false);
}
