/*
 * Moves one pattern between `data` and the controls, in both directions. The layout is built in
 * code and registered before any dialog is opened. OnInitDialog attaches the grids, fills the
 * texts and lists and shows the record; only then does it set ready_, which lets apply through.
 * From there on OnCommand handles the plain controls and WindowProc the grids, and both end in
 * apply, which reads the controls back into `data` and hands a copy to the owner page. Reading
 * must mirror showing, with -1 standing for a mixed value on both sides.
 */
#include "module/macrodetail/dlg_macro_pattern.h"

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/macro/macro_tab_page.h"
#include "module/macrodetail/detail_controls.h"
#include "module/resources/module_resources.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/controls/button.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using D = CDlgMacroPattern;
namespace md = vrk::ui::macrodetail;

// Numbers of texts, not of controls, although 1359 is also the value of IDC_FLAG1.
constexpr int kCaption = 1034, kMixed = 695, kAutomatic = 1359;

DialogTemplate patternTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 267;
    t.cy = 285;
    auto& items = t.items;
    // Both directions share one layout, shifted by 130 units. Fields start 44 to the right of x
    // and are 79 wide, so they end at 130 and 260, inside the width of 267.
    const struct {
        int x;
        int kindLabel, kind, countOn, count, valueLabel, value, flag, grid;
    } halves[] = {{7, D::IDC_KIND1_LABEL, D::IDC_KIND1, D::IDC_COUNT_ON1, D::IDC_COUNT1, D::IDC_VALUE1_LABEL,
                   D::IDC_VALUE1, D::IDC_FLAG1, D::IDC_DISTANCES1},
                  {137, D::IDC_KIND2_LABEL, D::IDC_KIND2, D::IDC_COUNT_ON2, D::IDC_COUNT2, D::IDC_VALUE2_LABEL,
                   D::IDC_VALUE2, D::IDC_FLAG2, D::IDC_DISTANCES2}};
    for (const auto& h : halves) {
        items.push_back(rc::ltext(u"", h.kindLabel, h.x, 9, 40, 8));
        items.push_back(rc::comboBox(h.kind, h.x + 44, 7, 79, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        // The box steps through its three states by itself; the third one stands for a mixed
        // value, -1 in the record.
        items.push_back(rc::control(u"", h.countOn, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, h.x, 26, 42, 10));
        items.push_back(rc::editText(h.count, h.x + 44, 25, 79, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        items.push_back(rc::ltext(u"", h.valueLabel, h.x, 43, 40, 8));
        items.push_back(rc::editText(h.value, h.x + 44, 41, 79, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        items.push_back(rc::autoCheckBox(u"", h.flag, h.x, 58, 123, 10, WS_TABSTOP));
        // Only a frame that marks the place and size; setUpGrid attaches the spreadsheet to it by
        // its identifier.
        items.push_back(rc::control(u"", h.grid, u"STATIC", SS_BLACKFRAME, h.x, 73, 123, 150));
    }
    const struct {
        int id, x, y;
    } options[] = {{D::IDC_OPTION1, 7, 230}, {D::IDC_OPTION2, 137, 230}, {D::IDC_OPTION3, 7, 244}, {D::IDC_OPTION4, 137, 244}};
    for (const auto& o : options)
        items.push_back(rc::control(u"", o.id, u"BUTTON", BS_AUTO3STATE | WS_TABSTOP, o.x, o.y, 123, 10));
    items.push_back(rc::defPushButton(u"", IDOK, 210, 264, 50, 14));
    // Escape cancels; there is no Cancel button to see.
    items.push_back(rc::pushButton(u"", IDCANCEL, 156, 264, 50, 14, 0));
    return t;
}
// Constructed during static initialization, so the template is registered without any call from
// the dialog class.
const vrk::ui::ModuleDialogTemplate registered(patternTemplate());

// The order is part of the data: indices 0 to 2 are stored as the kind itself, and the mixed entry
// has to stay at index kMixedKind, 3.
Vrk_StringArray kindTexts() { return md::dialogStrings({994, 1055, 996, kMixed}); }

// A mixed box is not ticked, and neither is a control that is missing or not a button, as the cast
// then gives null.
bool isTicked(const CWnd& dialog, int id) {
    const auto* box = dynamic_cast<const CButton*>(dialog.GetDlgItem(id));
    return box && box->GetCheck() == BST_CHECKED;
}

// A count exists (ticked, or mixed: it exists and differs) unless its box is clear.
bool countExists(const CWnd& dialog, int id) {
    const auto* box = dynamic_cast<const CButton*>(dialog.GetDlgItem(id));
    return box && box->GetCheck() != BST_UNCHECKED;
}

}  // namespace

// The values are matched to the members by position and are all ints, so the compiler would not
// notice two of them swapped.
const CDlgMacroPattern::DirectionControls CDlgMacroPattern::kDirection1{IDC_KIND1, IDC_COUNT_ON1, IDC_COUNT1,
                                                                        IDC_VALUE1, IDC_FLAG1, IDC_DISTANCES1};
const CDlgMacroPattern::DirectionControls CDlgMacroPattern::kDirection2{IDC_KIND2, IDC_COUNT_ON2, IDC_COUNT2,
                                                                        IDC_VALUE2, IDC_FLAG2, IDC_DISTANCES2};

BOOL CDlgMacroPattern::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The grids must be attached before showRecord, because showDirection skips the distances of a
    // grid that is not.
    setUpGrid(distances1, IDC_DISTANCES1);
    setUpGrid(distances2, IDC_DISTANCES2);
    vrk::ui::setDialogTexts(*this, {{0, kCaption},
                                    {IDC_KIND1_LABEL, 1042},
                                    {IDC_KIND2_LABEL, 1042},
                                    {IDC_COUNT_ON1, 1043},
                                    {IDC_COUNT_ON2, 1043},
                                    {IDC_VALUE1_LABEL, 1360},
                                    {IDC_VALUE2_LABEL, 1360},
                                    {IDC_FLAG1, 1402},
                                    {IDC_FLAG2, 1402},
                                    {IDC_OPTION1, 1051},
                                    {IDC_OPTION2, 1052},
                                    {IDC_OPTION3, 1053},
                                    {IDC_OPTION4, 1054},
                                    {IDOK, 285},
                                    {IDCANCEL, 2}});
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    // The entries have to be there before showRecord selects one; a selection in an empty list
    // would fail.
    FillCombo(this, IDC_KIND1, kindTexts());
    FillCombo(this, IDC_KIND2, kindTexts());
    showRecord();
    // Set last: filling an edit field sends EN_CHANGE, and an apply at that moment would read
    // half-filled controls back over the record.
    ready_ = true;
    return TRUE;
}

// If attaching fails the dialog still works. showDirection and readDirection both check
// isAttached, so the distances of that direction simply stay as they are.
void CDlgMacroPattern::setUpGrid(Vrk_Spread& grid, int id) {
    if (!grid.attachToItem(this, id))
        return;
    grid.setStandardLook(true);
    grid.SetBool(SSB_COLHEADERS, false);
    grid.setColCount(1, false);
    grid.setResizeRule(4, 0, 30);
    grid.relayout();
}

void CDlgMacroPattern::showRecord() {
    const bool oneDirection = data.mode == 1;
    // Comes before showDirection, which then narrows the state of the count field by its box. The
    // other way round, this call would enable IDC_COUNT2 again even with its box clear.
    EnDisCtrl(this,
              {IDC_FLAG2, IDC_KIND2_LABEL, IDC_KIND2, IDC_COUNT_ON2, IDC_COUNT2, IDC_VALUE2_LABEL, IDC_VALUE2,
               IDC_OPTION1, IDC_OPTION2, IDC_OPTION3, IDC_OPTION4},
              !oneDirection);
    if (!oneDirection)
        showDirection(kDirection2, data.direction2, distances2);
    showDirection(kDirection1, data.direction1, distances1);
    // The counts are the pattern's own, one per direction.
    SetDlgItemText(IDC_COUNT1, data.count);
    if (!oneDirection)
        SetDlgItemText(IDC_COUNT2, data.count2);
    md::showTriState(*this, IDC_OPTION1, data.option1, -1);
    md::showTriState(*this, IDC_OPTION2, data.option2, -1);
    md::showTriState(*this, IDC_OPTION3, data.option3, -1);
    md::showTriState(*this, IDC_OPTION4, data.option4, -1);
    // Must follow the lines that show option 2, since it reads the state of that box and not the
    // record.
    if (data.mode == 2)
        enableDependentOptions();
}

void CDlgMacroPattern::showDirection(const DirectionControls& ids, const MacroPatternDirection& direction,
                                     Vrk_Spread& grid) {
    auto& kind = dynamic_cast<CComboBox&>(*GetDlgItem(ids.kind));
    // Kinds 0 to 2 select their own entry. Anything else, such as -1, selects the mixed entry at
    // index 3.
    kind.SetCurSel(direction.kind >= 0 && direction.kind < kMixedKind ? direction.kind : kMixedKind);
    md::showTriState(*this, ids.countOn, direction.countOn, -1);
    EnDisCtrl(this, ids.count, countExists(*this, ids.countOn) && GetDlgItem(ids.countOn)->IsWindowEnabled());
    SetDlgItemText(ids.value, direction.value);
    CheckDlgButton(ids.flag, direction.flag ? BST_CHECKED : BST_UNCHECKED);
    if (!grid.isAttached())
        return;
    const int count = direction.distances.length();
    // One row for each stored distance. With none, the column setup is skipped, as there is no
    // cell to fill.
    grid.setRowCount(count);
    if (count > 0) {
        grid.setListColumn(1, Vrk_StringArray({dialString(kAutomatic), dialString(kMixed)}), true);
        grid.setColumn(1, direction.distances, true);
    }
}

void CDlgMacroPattern::readDirection(const DirectionControls& ids, MacroPatternDirection& direction,
                                     const Vrk_Spread& grid) const {
    const int kind = dynamic_cast<const CComboBox&>(*GetDlgItem(ids.kind)).GetCurSel();
    // The reverse of showDirection: index 3 becomes -1 again, the others are stored unchanged.
    // GetCurSel also gives -1 when nothing is selected, so that reads as mixed too.
    direction.kind = kind == kMixedKind ? -1 : kind;
    direction.countOn = md::readTriState(*this, ids.countOn, -1);
    direction.value = GetDlgItemText(ids.value);
    direction.flag = isTicked(*this, ids.flag);
    if (!grid.isAttached())
        return;
    Vrk_StringArray distances;
    grid.getColumn(1, distances);
    // A distance being typed counts with every keystroke, as the edit fields do.
    long col = 0, row = 0;
    // getColumn does not count on the text still in the cell editor, so that text is put in by
    // hand. Rows start at 1 and the array at 0: typing in row 2 replaces distances[1]. The range
    // check keeps a row outside the list from being written.
    if (grid.editing() && grid.GetActiveCell(&col, &row) && col == 1 && row >= 1 && row <= distances.length())
        distances[int(row) - 1] = Vrk_String(grid.editor().text());
    direction.distances = distances;
}

void CDlgMacroPattern::enableDependentOptions() {
    // A mixed option 2 does not count as ticked, so it disables both options just as a clear one
    // does.
    EnDisCtrl(this, {IDC_OPTION3, IDC_OPTION4}, isTicked(*this, IDC_OPTION2));
}

void CDlgMacroPattern::apply() {
    if (!ready_)
        return;
    readDirection(kDirection1, data.direction1, distances1);
    data.count = GetDlgItemText(IDC_COUNT1);
    // With one direction the second cannot be edited: what it holds goes back unchanged.
    if (data.mode != 1) {
        readDirection(kDirection2, data.direction2, distances2);
        data.count2 = GetDlgItemText(IDC_COUNT2);
        data.option1 = md::readTriState(*this, IDC_OPTION1, -1);
        data.option2 = md::readTriState(*this, IDC_OPTION2, -1);
        data.option3 = md::readTriState(*this, IDC_OPTION3, -1);
        data.option4 = md::readTriState(*this, IDC_OPTION4, -1);
    }
    // Looked up from the window handle at every apply. Once the page is gone this is null, and the
    // change stays in `data` without reaching a tab.
    CMacroTabPage* page = md::pageOf(ownerPage);
    if (!page)
        return;
    // The callback works on copies, so it does not depend on the dialog's members while the page
    // applies the change. It captures these locals by reference and is therefore only valid until
    // this call returns.
    const int index = patternIndex;
    const MacroPatternProps pattern = data;
    page->applyFromDetailDialog([&](MacroTabData& tab) {
        // The index is checked against the tab at hand. If it has no such pattern, as with the
        // initial -1, the change is dropped.
        if (tab.patterns.isValid(index))
            tab.patterns[index] = pattern;
    });
}

BOOL CDlgMacroPattern::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // One control sends several notifications, an edit field for instance also on losing the
    // focus. Only the code that means a change leads to apply; the rest are consumed without
    // effect.
    const WORD code = HIWORD(wParam);
    switch (id) {
    case IDC_COUNT_ON1:
    case IDC_COUNT_ON2:
        if (code == BN_CLICKED) {
            // A mixed box keeps the count field enabled, because a count exists then; only a clear
            // box disables it.
            EnDisCtrl(this, id == IDC_COUNT_ON1 ? IDC_COUNT1 : IDC_COUNT2, countExists(*this, id));
            apply();
        }
        return TRUE;
    case IDC_OPTION2:
        if (code == BN_CLICKED) {
            enableDependentOptions();
            apply();
        }
        return TRUE;
    case IDC_KIND1:
    case IDC_KIND2:
        // At this notification GetCurSel already gives the new entry, so apply can read it
        // straight away.
        if (code == CBN_SELCHANGE)
            apply();
        return TRUE;
    case IDC_COUNT1:
    case IDC_VALUE1:
    case IDC_COUNT2:
    case IDC_VALUE2:
        if (code == EN_CHANGE)
            apply();
        return TRUE;
    case IDC_OPTION1:
    case IDC_OPTION3:
    case IDC_OPTION4:
    case IDC_FLAG1:
    case IDC_FLAG2:
        if (code == BN_CLICKED)
            apply();
        return TRUE;
    default:
        // OK and Cancel take this way; the base class turns IDOK into the call of OnOK.
        return CAcUiDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CDlgMacroPattern::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The end of an edit counts too: a cell edit cancelled with Escape shows the distance as it
    // was, which the drawing must get back after the keystrokes it had.
    if (message == SSM_COMBOSELCHANGE || message == SSM_EDITCHANGE || message == SSM_EDITMODEOFF) {
        apply();
        return 0;
    }
    return CAcUiDialog::WindowProc(message, wParam, lParam);
}

BOOL CDlgMacroPattern::PreTranslateMessage(MSG* msg) {
    // Escape closes, though the Cancel button is never shown; applied changes stay. In a grid
    // cell being edited it ends the edit first.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !md::editingGrid()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CDlgMacroPattern::OnOK() {
    // Repeats the live writes once more and so also takes in a grid cell whose edit has not ended.
    apply();
    EndDialog(IDOK);
}
