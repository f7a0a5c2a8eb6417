/*
 * Carries a module's variables, dimensions and equations between the editor's record and the
 * page's controls. load() fills both grids and the equation field from the record; store()
 * rebuilds the variable lists and the equations from the controls and then hands the record to
 * UpdateVarsEqs(). Both return at once until OnInitDialog() has attached the grids and set ready_.
 * A value cell holds a rounded text to show and a fuller one in its tag, and store() compares the
 * two to tell an edited value from one left alone.
 */
#include "module/macroeditor/tab_edit_vars.h"

#include <algorithm>

#include "core/drawing/macro_editor_actions.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using V = CTabEditVars;

// The grid counts columns and rows from 1, with the headers in row 0, while the record's lists
// count from 0. That is why list index i belongs to grid row i + 1.
constexpr int kNameColumn = 1, kValueColumn = 2, kTypeColumn = 3;

DialogTemplate varsTemplate() {
    DialogTemplate t;
    t.id = V::IDD;
    t.cx = 198;
    t.cy = 151;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::groupBox(u"", V::IDC_VARIABLES_FRAME, 3, 1, 192, 64));
    // This static control and the one for the dimensions only mark where the grids go;
    // OnInitDialog() attaches the grids to them by identifier.
    items.push_back(rc::control(u"", V::IDC_VARIABLES, u"STATIC", SS_ETCHEDFRAME, 8, 11, 164, 50));
    items.push_back(rc::pushButton(u"", V::IDC_ADD, 175, 11, 16, 14, BS_ICON));
    items.push_back(rc::pushButton(u"", V::IDC_DELETE, 175, 27, 16, 14, BS_ICON));
    items.push_back(rc::groupBox(u"", V::IDC_DIMENSIONS_FRAME, 3, 66, 192, 38));
    items.push_back(rc::control(u"", V::IDC_DIMENSIONS, u"STATIC", SS_ETCHEDFRAME, 8, 76, 183, 24));
    items.push_back(rc::groupBox(u"", V::IDC_EQUATIONS_FRAME, 3, 105, 192, 44));
    // ES_WANTRETURN makes Enter start a new line in the field. Without it, the dialog would take
    // the key for its default button.
    items.push_back(rc::editText(V::IDC_EQUATIONS, 8, 115, 183, 30,
                                 ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(varsTemplate());

constexpr struct {
    int id, horizontal, vertical;
} kAnchors[] = {{V::IDC_VARIABLES_FRAME, 6, 2}, {V::IDC_VARIABLES, 6, 2},  {V::IDC_ADD, 5, 3},
                {V::IDC_DELETE, 5, 3},          {V::IDC_DIMENSIONS_FRAME, 6, 4}, {V::IDC_DIMENSIONS, 6, 4},
                {V::IDC_EQUATIONS_FRAME, 6, 5}, {V::IDC_EQUATIONS, 6, 5}};

// The texts of the type column, in index order.
Vrk_StringArray typeTexts() {
    Vrk_StringArray texts;
    // A variable's type is stored as an index into this list, so the order is part of the data:
    // type 1 is text 895 and type 2 is text 893. Add new entries at the end, or existing variables
    // change their type.
    for (int n : {900, 895, 893, 901, 902, 1325, 1326, 1327}) texts.append(dialString(n));
    return texts;
}

}  // namespace

Vrk_String CTabEditVars::joinEquations(const Vrk_StringArray& equations) {
    Vrk_String text;
    // The last equation gets a line end too. splitEquations() adds nothing for the empty rest
    // behind it, so equations that are not empty and hold no line break survive the round trip
    // unchanged.
    for (const Vrk_String& e : equations) text += e + u"\r\n";
    return text;
}

Vrk_StringArray CTabEditVars::splitEquations(const Vrk_String& text) {
    Vrk_StringArray lines;
    std::u16string line;
    auto end = [&] {
        if (!Vrk_String(line).isEmpty()) lines.append(Vrk_String(line));
        line.clear();
    };
    const std::u16string_view all = text.view();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == u'\r') {
            end();
            // Takes the LF together with its CR, so that the pair counts as one line end.
            if (i + 1 < all.size() && all[i + 1] == u'\n') ++i;
        } else if (all[i] == u'\n') {
            end();
        } else {
            line += all[i];
        }
    }
    // Closes a last line that has no line end. In "a\r\nb" the loop stores "a" and this call
    // stores "b"; after "a\r\n" the line is empty and nothing is added.
    end();
    return lines;
}

BOOL CTabEditVars::OnInitDialog() {
    CMacroEditorPage::OnInitDialog();
    variables_.attachToItem(this, IDC_VARIABLES);
    variables_.setStandardLook(true);
    dimensions_.attachToItem(this, IDC_DIMENSIONS);
    dimensions_.setStandardLook(false);
    vrk::ui::setDialogTexts(*this, {{IDC_VARIABLES_FRAME, 875}, {IDC_DIMENSIONS_FRAME, 898}, {IDC_EQUATIONS_FRAME, 899}});
    const struct {
        CButtonST& button;
        int id;
        UINT icon;
        int tooltip;
    } buttons[] = {{addButton_, IDC_ADD, 212, 896}, {deleteButton_, IDC_DELETE, 206, 897}};
    for (const auto& b : buttons) {
        b.button.SubclassDlgItem(b.id, this);
        b.button.SetIcon(b.icon);
        b.button.SetTooltipText(dialString(b.tooltip));
    }
    layout_.setUp(GetSafeHwnd());
    for (const auto& a : kAnchors) layout_.setCodes(a.id, a.horizontal, a.vertical);
    // Has to be set before load(), which does nothing while it is false.
    ready_ = variables_.isAttached() && dimensions_.isAttached();
    load();
    return TRUE;
}

void CTabEditVars::OnSize(UINT type, int cx, int cy) {
    CMacroEditorPage::OnSize(type, cx, cy);
    layout_.place();
    // Windows can send a size message while the dialog is still being created, before the grids
    // are attached.
    if (ready_) {
        variables_.fitColumnsEqually(false, 0);
        dimensions_.fitColumnsEqually(false, 0);
    }
}

void CTabEditVars::setTypeCell(int row) { variables_.setListBlock(kTypeColumn, row, kTypeColumn, row, typeTexts(), false); }

void CTabEditVars::load() {
    const EditConstrData* d = data();
    if (!ready_ || !d) return;
    const int rows = d->variableNames.length();
    variables_.setColCount(3, false);
    variables_.setRowCount(rows);
    variables_.setColumnHeaders({dialString(87), dialString(86), dialString(101)});
    const Vrk_StringArray types = typeTexts();
    // Without variables, the blocks would run from row 1 to row 0, so the cell types are left
    // alone.
    if (rows > 0) {
        variables_.setTextType(kNameColumn, 1, kNameColumn, rows);
        variables_.setTextBlock(kValueColumn, 1, kValueColumn, rows);
        variables_.setListBlock(kTypeColumn, 1, kTypeColumn, rows, typeTexts(), false);
    }
    for (int i = 0; i < rows; ++i) {
        // The names decide how many rows there are. Where the other lists are shorter, the value
        // is taken as 0 and the type as 0.
        const double value = d->variableValues.isValid(i) ? d->variableValues[i] : 0;
        variables_.setCellText(kNameColumn, i + 1, d->variableNames[i]);
        variables_.setCellText(kValueColumn, i + 1, Vrk_String(value, kValueDecimals));
        // The full value goes with the cell: a value the person leaves as shown keeps its
        // decimals beyond the two on show.
        variables_.setCellTag(kValueColumn, i + 1, Vrk_String(value, 17, true));
        // The grid's list cells hold the entry's text.
        const int type = d->variableTypes.isValid(i) ? d->variableTypes[i] : 0;
        // A type outside the list leaves the cell empty, and store() then turns it into type 0.
        variables_.setCellText(kTypeColumn, i + 1, types.isValid(type) ? types[type] : Vrk_String());
    }
    variables_.fitColumnsEqually(false, 0);

    const int dims = d->dimensionNames.length();
    dimensions_.setColCount(2, false);
    dimensions_.setRowCount(dims);
    dimensions_.setColumnHeaders({dialString(87), dialString(86)});
    for (int i = 0; i < dims; ++i) {
        dimensions_.setCellText(1, i + 1, d->dimensionNames[i]);
        dimensions_.setCellText(2, i + 1, d->dimensionValues.isValid(i) ? d->dimensionValues[i] : Vrk_String());
    }
    dimensions_.fitColumnsEqually(false, 0);
    SetDlgItemText(IDC_EQUATIONS, joinEquations(d->equations));
}

void CTabEditVars::store() {
    EditConstrData* d = data();
    if (!ready_ || !d) return;
    // The three lists are emptied together and refilled one entry per grid row, which keeps them
    // equally long. The dimensions are not read back.
    d->variableNames.setLogicalLength(0);
    d->variableValues.setLogicalLength(0);
    d->variableTypes.setLogicalLength(0);
    const Vrk_StringArray types = typeTexts();
    for (int row = 1; row <= variables_.getRowCount(); ++row) {
        Vrk_String name, shown, full, type;
        variables_.getCellText(kNameColumn, row, Vrk_Spread::kValue, name);
        variables_.getCellText(kValueColumn, row, Vrk_Spread::kValue, shown);
        variables_.getCellTag(kValueColumn, row, full);
        variables_.getCellText(kTypeColumn, row, Vrk_Spread::kValue, type);
        double value = isNumber(shown) ? shown.toDouble() : 0;
        // For 20.125 the cell shows 20.13 and the tag, rounded again, gives the same text, so
        // 20.125 is stored. If the person types 18, the texts differ and 18 counts. A text that is
        // no number becomes 0.
        if (!full.isEmpty() && Vrk_String(full.toDouble(), kValueDecimals) == shown) value = full.toDouble();
        d->variableNames.append(name);
        d->variableValues.append(value);
        // A text that is not in the list gives a negative index, which is raised to type 0.
        d->variableTypes.append(short(std::max(types.findAt(type), 0)));
    }
    d->equations = splitEquations(GetDlgItemText(IDC_EQUATIONS));
    // Comes last because the core works from the record, which must be complete by now.
    UpdateVarsEqs(d);
}

BOOL CTabEditVars::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && ready_) {
        switch (LOWORD(wParam)) {
        case IDC_ADD:
            // After a successful add, the new row is the active one and still needs the list of
            // types that load() gave the others. Adding and deleting change the grid only; the
            // record follows at the next store().
            if (variables_.addRowBelowActive()) setTypeCell(variables_.activeRow());
            return TRUE;
        case IDC_DELETE:
            variables_.removeActiveRow();
            return TRUE;
        default: break;
        }
    }
    return CMacroEditorPage::OnCommand(wParam, lParam);
}
