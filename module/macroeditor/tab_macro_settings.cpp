/*
 * Builds three child dialog templates and runs a settings page on each: a page fills its controls
 * when it is initialised and reads them back when it stores. The property page edits its own three
 * lists, keeps one set on screen at a time, and passes the lists to the record only through
 * storeIntoRecord(). The other two pages work on the record directly and store while being
 * destroyed. Every store checks that the grid is attached first, so a page whose window was never
 * made does not overwrite anything with empty controls.
 */
#include "module/macroeditor/tab_macro_settings.h"

#include <algorithm>

#include "core/dialogs/dialog_helpers.h"
#include "core/files/file_name_check.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/spread/window/spread_api.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using P = CTabMacroFilterProps;
using V = CTabMacroVariables;
using G = CTabMacroGroups;

// The texts stay empty here because OnInitDialog() fills them in from the numbered texts.
DialogTemplate propsTemplate() {
    DialogTemplate t;
    t.id = P::IDD;
    t.cx = 262;
    t.cy = 258;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::ltext(u"", P::IDC_EXPLANATION, 6, 4, 250, 18));
    items.push_back(rc::ltext(u"", P::IDC_SET_LABEL, 6, 28, 60, 8));
    items.push_back(rc::comboBox(P::IDC_SETS, 70, 26, 120, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::groupBox(u"", P::IDC_NAMES_GROUP, 3, 44, 256, 186));
    // This frame only marks the grid's place: setUpNamesGrid() attaches the grid to the item with
    // this id.
    items.push_back(rc::control(u"", P::IDC_NAMES, u"STATIC", SS_ETCHEDFRAME, 9, 56, 222, 168));
    items.push_back(rc::pushButton(u"", P::IDC_INSERT, 236, 56, 16, 14, BS_ICON));
    items.push_back(rc::pushButton(u"", P::IDC_DELETE, 236, 72, 16, 14, BS_ICON));
    items.push_back(rc::ltext(u"", P::IDC_LAYOUT_LABEL, 6, 240, 60, 8));
    // The field can be typed in, so a layout need not be in the list. The list is sorted as well,
    // so its positions say nothing and the layout is handled by its text throughout.
    items.push_back(rc::comboBox(P::IDC_LAYOUT, 70, 238, 186, 90, CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP));
    return t;
}
// A static object, so the template is handed over during static initialisation, before a page is
// opened.
const vrk::ui::ModuleDialogTemplate registeredProps(propsTemplate());

DialogTemplate variablesTemplate() {
    DialogTemplate t;
    t.id = V::IDD;
    t.cx = 262;
    t.cy = 258;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::ltext(u"", V::IDC_EXPLANATION, 6, 4, 250, 26));
    items.push_back(rc::ltext(u"", V::IDC_CHOICE1_LABEL, 6, 38, 70, 8));
    items.push_back(rc::comboBox(V::IDC_CHOICE1, 80, 36, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::ltext(u"", V::IDC_CHOICE2_LABEL, 6, 56, 70, 8));
    items.push_back(rc::comboBox(V::IDC_CHOICE2, 80, 54, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::ltext(u"", V::IDC_NUMBER_LABEL, 6, 74, 70, 8));
    // A drop-down with an edit field, unlike the two choices above: the number may lie outside the
    // list, and store() reads the text instead of the selection.
    items.push_back(rc::comboBox(V::IDC_NUMBER, 80, 72, 50, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::control(u"", V::IDC_VARIABLES, u"STATIC", SS_ETCHEDFRAME, 6, 92, 228, 160));
    items.push_back(rc::pushButton(u"", V::IDC_INSERT, 238, 92, 16, 14, BS_ICON));
    items.push_back(rc::pushButton(u"", V::IDC_DELETE, 238, 108, 16, 14, BS_ICON));
    return t;
}
const vrk::ui::ModuleDialogTemplate registeredVariables(variablesTemplate());

DialogTemplate groupsTemplate() {
    DialogTemplate t;
    t.id = G::IDD;
    t.cx = 262;
    t.cy = 258;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    // ES_WANTRETURN makes Enter start a new line in the field; without it the key would press the
    // dialog's default button.
    constexpr DWORD kMultiLine = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
    items.push_back(rc::ltext(u"", G::IDC_TEXT1_LABEL, 6, 4, 250, 26));
    items.push_back(rc::editText(G::IDC_TEXT1, 6, 31, 250, 24, kMultiLine));
    items.push_back(rc::ltext(u"", G::IDC_TEXT2_LABEL, 6, 60, 250, 26));
    items.push_back(rc::editText(G::IDC_TEXT2, 6, 87, 250, 24, kMultiLine));
    items.push_back(rc::ltext(u"", G::IDC_GRID_LABEL, 6, 116, 250, 26));
    items.push_back(rc::control(u"", G::IDC_GROUPS, u"STATIC", SS_ETCHEDFRAME, 6, 144, 250, 108));
    return t;
}
const vrk::ui::ModuleDialogTemplate registeredGroups(groupsTemplate());

// Takes over the insert and delete buttons of a page. The ids are written out as 1088 and 1089
// because two page classes share this function, so IDC_INSERT and IDC_DELETE must keep these
// values in both. The controls must exist already, hence the calls come after the base class's
// OnInitDialog(), and the array belongs to the page because the subclassed buttons need their
// objects as long as the windows live.
void setIconButtons(CWnd* page, std::array<CButtonST, 2>& buttons, int insertTooltip, int deleteTooltip) {
    const struct {
        int id;
        UINT icon;
        int tooltip;
    } icons[] = {{1088, 212, insertTooltip}, {1089, 206, deleteTooltip}};
    for (std::size_t i = 0; i < 2; ++i) {
        buttons[i].SubclassDlgItem(icons[i].id, page);
        buttons[i].SetIcon(icons[i].icon);
        buttons[i].SetTooltipText(dialString(icons[i].tooltip));
    }
}

// The names grids: borderless, editable, without the row-header column.
void setUpNamesGrid(Vrk_Spread& grid, CWnd* page, int id) {
    grid.attachToItem(page, id, true);
    grid.setStandardLook(true);
    grid.SetBool(SSB_ROWHEADERS, false);
}

Vrk_StringArray textsOf(std::initializer_list<int> numbers) {
    Vrk_StringArray texts;
    for (int n : numbers) texts.append(dialString(n));
    return texts;
}

// The groups' numbering: none, then 1 to n.
Vrk_StringArray numberingOf(int n) {
    // An entry's position is the number it stands for: for n = 3 the list has four entries, "none"
    // at 0 and "1" to "3" at 1 to 3. The groups page relies on this in both directions.
    Vrk_StringArray numbering{dialString(956)};
    for (int i = 1; i <= n; ++i) numbering.append(Vrk_String(i));
    return numbering;
}

}  // namespace

// ---------------------------------------------------------------- properties

bool CTabMacroFilterProps::staysInLayoutFolder(const Vrk_String& name) {
    // Walks the parts between separators of either kind and counts how deep the path is. "a\..\b"
    // goes 1, 0, 1 and is accepted; "a\..\..\b" goes 1, 0, -1 and is refused. An empty name has
    // one empty part and is accepted, so a set may have no layout.
    const std::u16string_view text = name.view();
    if (!text.empty() && (text[0] == u'\\' || text[0] == u'/')) return false;
    // A colon is refused at any position, not just after a drive letter.
    if (text.find(u':') != std::u16string_view::npos) return false;
    int depth = 0;
    std::size_t start = 0;
    // With <= the empty part after a trailing separator is visited too. The last part sets end to
    // the size, so start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\\/", start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string_view part = text.substr(start, end - start);
        if (part == u"..") {
            // Tested at each step because the final depth is not enough: "..\a" ends at 0 although
            // it left the folder on the way.
            if (--depth < 0) return false;
        } else if (!part.empty() && part != u".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

BOOL CTabMacroFilterProps::OnInitDialog() {
    CMacroSettingsPage::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_EXPLANATION, 957}, {IDC_SET_LABEL, 958}, {IDC_NAMES_GROUP, 959}, {IDC_LAYOUT_LABEL, 960}});
    setIconButtons(this, buttons_, 961, 962);
    setUpNamesGrid(names_, this, IDC_NAMES);
    names_.setColCount(1, false);
    names_.setColumnHeaders({dialString(85)});
    names_.setResizeRule(1, 0, 0);
    FillCombo(this, IDC_SETS, propertySets, propertySets.isEmpty() ? -1 : 0);
    Vrk_StringArray layouts;
    getModuleImages(layouts);
    FillCombo(this, IDC_LAYOUT, layouts);
    // Comes last because show() needs the attached grid and the filled controls. If the first set
    // cannot be shown, shown_ stays -1 and storeShown() leaves the lists alone.
    show(0);
    return TRUE;
}

bool CTabMacroFilterProps::showable(int index) const {
    // Lists that disagree are a record made elsewhere: shown nor stored, so that nothing of it
    // is lost.
    return propertySets.isValid(index) && propertyLayouts.length() == propertySets.length() &&
           propertyNames.isValid(index);
}

// When the set cannot be shown, the grid, the layout field and shown_ all keep their old state.
// They still belong together, so a later storeShown() writes the right set.
void CTabMacroFilterProps::show(int index) {
    if (!showable(index) || !names_.isAttached()) return;
    shown_ = index;
    const Vrk_StringArray& names = propertyNames[index];
    names_.setRowCount(names.length());
    // Without names there is no row 1, and the block would run from row 1 to row 0.
    if (!names.isEmpty()) names_.setTextBlock(1, 1, 1, names.length());
    names_.setColumn(1, names, false);
    names_.autoFitColumn(1, false);
    lastLayout_ = propertyLayouts[index];
    // While the flag is set, layoutTyped() returns at once, so a change notice caused by setting
    // the text is not taken for typing.
    restoring_ = true;
    SetDlgItemText(IDC_LAYOUT, lastLayout_.view());
    restoring_ = false;
}

void CTabMacroFilterProps::storeShown() {
    if (!showable(shown_) || !names_.isAttached()) return;
    Vrk_StringArray names;
    names_.getColumn(1, names);
    propertyNames[shown_] = names;
    const Vrk_String layout(GetDlgItemText(IDC_LAYOUT));
    // A name that climbs out was refused as it was typed; the last good one stands.
    propertyLayouts[shown_] = staysInLayoutFolder(layout) ? layout : lastLayout_;
}

void CTabMacroFilterProps::storeIntoRecord() {
    // The set on screen may hold edits that are not in the page's lists yet, so they must be
    // gathered before the lists are copied.
    storeShown();
    if (MacroSettingsData* s = settings()) {
        s->propertySets = propertySets;
        s->propertyNames = propertyNames;
        s->propertyLayouts = propertyLayouts;
    }
}

// Checks the field after each edit and puts the last accepted text back when the new one leaves
// the folder. Typing "a\..\." is accepted, for its depth is 0; one more dot makes "a\..\..", which
// is refused, and the field returns to "a\..\.". The message comes after that, when the field is
// already in order.
void CTabMacroFilterProps::layoutTyped() {
    if (restoring_) return;
    const Vrk_String text(GetDlgItemText(IDC_LAYOUT));
    if (staysInLayoutFolder(text)) {
        lastLayout_ = text;
        return;
    }
    restoring_ = true;
    SetDlgItemText(IDC_LAYOUT, lastLayout_.view());
    restoring_ = false;
    showInvalidFileName();
}

BOOL CTabMacroFilterProps::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_SETS && code == CBN_SELCHANGE) {
        // The combo box already has the new selection here, so only shown_ still tells which set
        // the grid holds. Storing must come before show(), which overwrites both the grid and
        // shown_.
        storeShown();
        show(vrk::ui::dialogItem<CComboBox>(*this, IDC_SETS).GetCurSel());
        return TRUE;
    }
    if (id == IDC_LAYOUT && code == CBN_EDITCHANGE) {
        layoutTyped();
        return TRUE;
    }
    if (id == IDC_LAYOUT && code == CBN_SELCHANGE) {
        // At this notice the edit field still has the old text, so the chosen layout is taken from
        // the list entry.
        const auto& box = vrk::ui::dialogItem<CComboBox>(*this, IDC_LAYOUT);
        if (box.GetCurSel() >= 0) lastLayout_ = Vrk_String(box.GetLBText(box.GetCurSel()));
        return TRUE;
    }
    if (code == BN_CLICKED && names_.isAttached()) {
        if (id == IDC_INSERT) return names_.addRowBelowActive(), TRUE;
        if (id == IDC_DELETE) return names_.removeActiveRow(), TRUE;
    }
    return CMacroSettingsPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- variables

BOOL CTabMacroVariables::OnInitDialog() {
    CMacroSettingsPage::OnInitDialog();
    SetDlgItemText(IDC_EXPLANATION, (dialString(942) + u".\n" + dialString(943) + u".").view());
    vrk::ui::setDialogTexts(*this, {{IDC_CHOICE1_LABEL, 1388}, {IDC_CHOICE2_LABEL, 1392}, {IDC_NUMBER_LABEL, 1407}});
    setIconButtons(this, buttons_, 896, 897);
    grid_.attachToItem(this, IDC_VARIABLES);
    grid_.setStandardLook(true);
    grid_.setColCount(2, false);
    grid_.setColumnHeaders({dialString(87), dialString(86)});
    const MacroSettingsData* s = settings();
    // The grid is set up by now, so without a record the page still opens, just with nothing in
    // it.
    if (!s) return TRUE;
    const MacroSettingsVariables& v = s->variables;
    // The record holds positions in these lists, so reordering the texts would change the meaning
    // of stored choices.
    FillCombo(this, IDC_CHOICE1, textsOf({1385, 1386, 1387}), v.choice1);
    FillCombo(this, IDC_CHOICE2, textsOf({1389, 1390, 1391}), v.choice2);
    FillCombo(this, IDC_NUMBER, {u"0", u"1", u"2", u"3"});
    SetDlgItemText(IDC_NUMBER, Vrk_String(v.number).view());
    const int rows = v.names.length();
    grid_.setRowCount(rows);
    if (rows > 0) grid_.setTextBlock(1, 1, 2, rows);
    for (int i = 0; i < rows; ++i) {
        grid_.setCellText(1, i + 1, v.names[i]);
        // There may be fewer values than names; the name is then shown with its value cell left
        // empty.
        if (!v.values.isValid(i)) continue;
        grid_.setCellText(2, i + 1, Vrk_String(v.values[i], kDecimals));
        // The full value goes with the cell: one the person leaves as shown keeps it.
        grid_.setCellTag(2, i + 1, Vrk_String(v.values[i], 17, true));
    }
    grid_.fitColumnsEqually(false, 0);
    return TRUE;
}

// A size message can arrive while the window is being created, before OnInitDialog() has attached
// the grid.
void CTabMacroVariables::OnSize(UINT type, int cx, int cy) {
    CMacroSettingsPage::OnSize(type, cx, cy);
    if (grid_.isAttached()) grid_.fitColumnsEqually(false, 0);
}

void CTabMacroVariables::store() {
    MacroSettingsData* s = settings();
    if (!s || !grid_.isAttached()) return;
    MacroSettingsVariables& v = s->variables;
    // GetCurSel() gives -1 when nothing is selected, and that goes into the record as it is.
    v.choice1 = vrk::ui::dialogItem<CComboBox>(*this, IDC_CHOICE1).GetCurSel();
    v.choice2 = vrk::ui::dialogItem<CComboBox>(*this, IDC_CHOICE2).GetCurSel();
    const Vrk_String number(GetDlgItemText(IDC_NUMBER));
    // Text that is not a number counts as 0, and decimals are cut off: 2.7 becomes 2.
    v.number = isNumber(number) ? int(number.toDouble()) : 0;
    // Both lists are emptied and get one entry per row, so they have equal lengths afterwards even
    // if they came in with different ones.
    v.names.setLogicalLength(0);
    v.values.setLogicalLength(0);
    for (int row = 1; row <= grid_.getRowCount(); ++row) {
        Vrk_String name, shown, full;
        grid_.getCellText(1, row, Vrk_Spread::kValue, name);
        grid_.getCellText(2, row, Vrk_Spread::kValue, shown);
        grid_.getCellTag(2, row, full);
        double value = isNumber(shown) ? shown.toDouble() : 0;
        // The tag holds the value before rounding. For 1.23456 the cell shows 1.23; rounding the
        // tag gives 1.23 again, so 1.23456 is stored. If the person types 1.24, the two differ and
        // 1.24 is stored. Both sides must use kDecimals, or untouched values would lose their
        // digits.
        if (!full.isEmpty() && Vrk_String(full.toDouble(), kDecimals) == shown) value = full.toDouble();
        v.names.append(name);
        v.values.append(value);
    }
}

void CTabMacroVariables::OnDestroy() {
    // Must come before the base class call: at this point the child controls still exist and can
    // be read.
    store();
    CMacroSettingsPage::OnDestroy();
}

BOOL CTabMacroVariables::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && grid_.isAttached()) {
        switch (LOWORD(wParam)) {
        case IDC_INSERT:
            if (grid_.addRowBelowActive()) {
                const int row = grid_.activeRow();
                grid_.setTextBlock(1, row, 2, row);
                // With an empty tag, store() takes the new row's value from what is typed in the
                // cell.
                grid_.setCellTag(2, row, Vrk_String());
            }
            return TRUE;
        case IDC_DELETE: grid_.removeActiveRow(); return TRUE;
        default: break;
        }
    }
    return CMacroSettingsPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- groups

BOOL CTabMacroGroups::OnInitDialog() {
    CMacroSettingsPage::OnInitDialog();
    const Vrk_String example = string(10320) + u": ";
    SetDlgItemText(IDC_TEXT1_LABEL, (dialString(947) + u"\n" + dialString(948) + u" " + example + u"\"" +
                                     dialString(949) + u"\"").view());
    SetDlgItemText(IDC_TEXT2_LABEL, (dialString(950) + u"\n" + dialString(951) + u"\n" + example + u"\"" +
                                     dialString(952) + u"\"").view());
    SetDlgItemText(IDC_GRID_LABEL, (dialString(953) + u"\n" + dialString(954) + u"\n" + dialString(955)).view());
    setUpNamesGrid(grid_, this, IDC_GROUPS);
    grid_.setColCount(3, false);
    grid_.setColumnHeaders({dialString(944), dialString(945), dialString(946)});
    grid_.setResizeRule(4, 3, 85);
    grid_.relayout();
    const MacroSettingsData* s = settings();
    if (!s) return TRUE;
    const MacroSettingsGroups& g = s->groups;
    SetDlgItemText(IDC_TEXT1, g.text1.view());
    SetDlgItemText(IDC_TEXT2, g.text2.view());
    const int rows = g.names.length();
    grid_.setRowCount(rows);
    if (rows > 0) {
        // The list is as long as the number of groups, so each group can take any number from 1 to
        // that count, or none.
        const Vrk_StringArray numbering = numberingOf(rows);
        grid_.setTextBlock(1, 1, 2, rows);
        grid_.setListBlock(3, 1, 3, rows, numbering, false);
        grid_.setColumn(1, g.names, false);
        // Texts and numbers only where the group has them.
        for (int i = 0; i < rows; ++i)
            if (g.texts.isValid(i)) grid_.setCellText(2, i + 1, g.texts[i]);
        // The grid's list cells hold the entry's text; a number outside the list shows its first.
        for (int i = 0; i < rows; ++i) {
            // With three groups the valid numbers are 0 to 3. A missing number or a 5 shows the
            // first entry, and store() then writes it back as 0.
            const int number = g.numbers.isValid(i) ? g.numbers[i] : 0;
            grid_.setCellText(3, i + 1, numbering[numbering.isValid(number) ? number : 0]);
        }
        // Locks the names against editing; only the texts and the numbering can be changed here.
        SSLockRange(grid_.gridWindow(), 1, 1, 1, rows, true);
    }
    return TRUE;
}

void CTabMacroGroups::store() {
    MacroSettingsData* s = settings();
    if (!s || !grid_.isAttached()) return;
    MacroSettingsGroups& g = s->groups;
    g.text1 = Vrk_String(GetDlgItemText(IDC_TEXT1));
    g.text2 = Vrk_String(GetDlgItemText(IDC_TEXT2));
    grid_.getColumn(1, g.names);
    grid_.getColumn(2, g.texts);
    // Must be built from the same row count as in OnInitDialog(), which holds because this page
    // neither adds nor removes rows.
    const Vrk_StringArray numbering = numberingOf(grid_.getRowCount());
    Vrk_StringArray shown;
    grid_.getColumn(3, shown);
    g.numbers.setLogicalLength(0);
    // The position of the shown text is the number itself, and a text not found, with its negative
    // position, becomes 0. Each row gets an entry, so groups that had no number before have one
    // afterwards.
    for (const Vrk_String& text : shown) g.numbers.append(std::max(numbering.findAt(text), 0));
}

void CTabMacroGroups::OnDestroy() {
    store();
    CMacroSettingsPage::OnDestroy();
}
