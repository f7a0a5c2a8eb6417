// How a macro tab page is laid out from its designed layout and bound to its tab record, and how
// values travel between the record, the designed controls and the grid rows.
#include "module/macro/macro_tab_builder.h"

#include <vector>

#include "core/drawing/drawing_actions.h"
#include "core/files/files.h"
#include "core/macro/section_tables.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/designer/dlg_designer_data.h"
#include "module/library/library_paths.h"
#include "module/library/prof_values_table.h"
#include "module/spreadsheet/vrk_spread.h"
#include "platform/win/controls/combo_box.h"

namespace vrk::ui::macro {

namespace {

constexpr int kAdvancedText = 968, kSelectText = 969, kGridButtonText = 1324;
// Longest text of a value cell in the grid.
constexpr int kMaxCellText = 1000;
constexpr char16_t kDegree = u'\u00B0';
// A label is shown when each of its characters can have this many pixels of the control's width.
constexpr double kPixelsPerChar = 3.0;

Vrk_String labelThatFits(const Vrk_DlgDesignerData& layout, const Vrk_DesignerControl& control,
                         const Vrk_String& label) {
    return label.length() * kPixelsPerChar <= layout.getWidth(control) ? label : Vrk_String(u"...");
}

// Designed captions are written in the macro's own words; numbers and "x" of sizes stay.
Vrk_String macroCaption(const Vrk_String& caption) {
    return gMacroLangs.GetStringChopSymbols(Vrk_String(), caption, true, u"x");
}

bool isValidCount(const Vrk_String& count) { return MacroPatternProps::getCount(count) != -1; }

// Reference n (1 to 5) of the bolt's or an array's five values.
template <class Values>
int valueRefOf(const Values& v, int n) {
    const int refs[] = {v.valueRef1, v.valueRef2, v.valueRef3, v.valueRef4, v.valueRef5};
    return refs[n - 1];
}

// ---------------------------------------------------------------- profile lists

// The sizes of a section's values table: their system names and, parallel, what people see;
// the mixed-value text closes both lists.
struct SectionList {
    Vrk_StringArray sysNames, shown;

    explicit SectionList(const Vrk_String& profileName) {
        Vrk_ProfValuesTable table;
        if (!isMixedValue(profileName) && !profileName.isEmpty() &&
            table.readFromFile(getSubstrBefore(profileName, u"-") + u".pr"))
            table.getSysNames(sysNames);
        for (const Vrk_String& name : sysNames)
            shown.append(gSectionTables.getUserName(name));
        sysNames.append(mixedValueText());
        shown.append(mixedValueText());
    }
    int indexOf(const Vrk_String& sysName) const {
        int index = -1;
        return sysNames.find(sysName, index, false) ? index : -1;
    }
};

Vrk_String shownSection(const Vrk_String& sysName) {
    return isMixedValue(sysName) ? sysName : gSectionTables.getUserName(sysName);
}

Vrk_StringArray rotationItems() {
    Vrk_StringArray items;
    for (const char16_t* angle : {u"0", u"90", u"180", u"270"})
        items.append(Vrk_String(angle) + Vrk_String::fromChar(kDegree));
    items.append(mixedValueText());
    return items;
}

// The rotation list's entry for a stored rotation ("90" is shown as "90°"); -1 for none.
int rotationEntry(const Vrk_StringArray& items, const Vrk_String& rotation) {
    if (rotation.isEmpty())
        return -1;
    for (int i = 0; i < items.length(); ++i)
        if (items[i].startsWith(rotation, false))
            return i;
    return -1;
}

// A rotation as the record keeps it: the text of the list without its degree sign.
Vrk_String rotationValue(Vrk_String text) {
    text.trim();
    if (text.last() == kDegree)
        text.removeAt(text.length() - 1);
    return text.trim();
}

int offsetIndex(const MacroProfData& merged) { return getDlgOffsetType(merged.offsetType, merged.offsetVaries); }

// The group record that a designed profile control names, and its merged properties.
bool mergedGroup(const MacroTabData& tab, const Vrk_String& group, int& index, MacroProfData& merged) {
    index = tab.findProfDataWithGroup(group, 0);
    return index >= 0 && tab.getMergedPropsOfGroup(tab.profGroups[index].groupName, merged);
}
bool mergedGroupOfControl(const MacroTabData& tab, int id, int& index, MacroProfData& merged) {
    index = tab.findProfDataWithCtrlResId(id);
    return index >= 0 && tab.getMergedPropsOfGroup(tab.profGroups[index].groupName, merged);
}

// ---------------------------------------------------------------- drawing choice

// The drawings a designed drawing list offers: the ".dwg" files of its folder below the library.
Vrk_StringArray drawingItems(const Vrk_String& folder) {
    Vrk_StringArray items, paths;
    // The folder comes from the layout file: it may not lead out of the library.
    if (folder.isEmpty() || staysInsideFolder(folder))
        ObjectExportFindFiles(gSettings.libDir() + ensureEndBSlash(folder), u"*.dwg", paths);
    for (const Vrk_String& path : paths)
        items.append(getFileName(path, false));
    items.append(mixedValueText());
    return items;
}

// ---------------------------------------------------------------- binding

// Types 13 to 17: a profile group's section, offset, rotation and its two buttons.
bool bindProfileControl(MacroTabData& tab, const Vrk_DlgDesignerData& layout, Vrk_DesignerControl& control) {
    int index = -1;
    MacroProfData merged;
    if (!mergedGroup(tab, control.contents, index, merged))
        return false;
    MacroProfData& record = tab.profGroups[index];
    switch (control.type) {
    case ctProfileCombo: {
        const SectionList list(record.profileName);
        control.comboItems = list.shown;
        control.contents = shownSection(merged.profileName);
        record.profileRef = control.resId;
        break;
    }
    case ctProfileButton:
        control.contents = dialString(kSelectText);
        record.profButtonRef = control.resId;
        break;
    case ctOffsetCombo: {
        control.comboItems = getOffsetTypeStrings(false);
        const int at = offsetIndex(merged);
        control.contents = control.comboItems.isValid(at) ? control.comboItems[at] : Vrk_String();
        record.offsetRef = control.resId;
        break;
    }
    case ctRotationCombo: {
        control.comboItems = rotationItems();
        const int at = rotationEntry(control.comboItems, merged.rotation);
        control.contents = at >= 0 ? control.comboItems[at] : merged.rotation;
        record.rotationRef = control.resId;
        break;
    }
    default:  // ctProfileAdvButton
        control.contents = labelThatFits(layout, control, dialString(kAdvancedText));
        record.advButtonRef = control.resId;
        break;
    }
    return true;
}

// Types 4 to 12: a pattern's counts and button, the bolt values and the bolt button.
bool bindPatternControl(MacroTabData& tab, const Vrk_DlgDesignerData& layout, Vrk_DesignerControl& control,
                        bool& hasBoltButton) {
    MacroPatternProps* pattern = tab.findPatternWithName(control.contents);
    if (!pattern)
        return false;
    const int id = control.resId;
    switch (control.type) {
    case ctBoltCount1:
        control.contents = pattern->count;
        pattern->countRef = id;
        return true;
    case ctBoltCount2:
        if (!isValidCount(pattern->count2))
            return false;
        control.contents = pattern->count2;
        pattern->count2Ref = id;
        return true;
    case ctPatternButton:
        control.contents = u"...";
        pattern->buttonRef = id;
        return true;
    case ctBoltButton:
        control.contents = labelThatFits(layout, control, dialString(kAdvancedText));
        tab.bolt.advButtonRef = id;
        hasBoltButton = true;
        return true;
    default: {
        const int n = control.type - ctBoltValue1 + 1;
        control.contents = *tab.bolt.value(n);
        // The composition is a drop-down list: it offers the assemblies and the tab's own.
        if (control.type == ctBoltValue1 && control.comboItems.isEmpty()) {
            GetAssemblies(control.comboItems);
            if (!control.contents.isEmpty() && !control.comboItems.contains(control.contents))
                control.comboItems.append(control.contents);
        }
        *tab.bolt.valueRef(n) = id;
        return true;
    }
    }
}

// Types 18 to 24: an array's values, one of its entries, its button.
bool bindArrayControl(MacroTabData& tab, const Vrk_DlgDesignerData& layout, Vrk_DesignerControl& control) {
    DynArrayData* array = tab.findArrayWithName(control.contents);
    if (!array)
        return false;
    const int id = control.resId;
    if (control.type == ctArrayButton) {
        control.contents = labelThatFits(layout, control, dialString(kAdvancedText));
        array->buttonRef = id;
    } else if (control.type == ctArrayEntry) {
        if (array->mode == 1) {
            control.contents.setEmpty();  // an array of this mode has no entries to show
            return true;
        }
        DynArrayEntry* entry = isNumber(control.comboList) ? array->getEntry(control.comboList.toInt()) : nullptr;
        if (!entry)
            return false;
        control.contents = entry->value;
        entry->ctrlRef = id;
    } else {
        if (control.type == ctArrayValue3 && array->mode != 1) {
            control.contents.setEmpty();  // the third value belongs to mode 1 only
            return true;
        }
        const int n = control.type - ctArrayValue1 + 1;
        control.contents = *array->value(n);
        *array->valueRef(n) = id;
    }
    return true;
}

// Captions, cells, the drawing choice, cuts and flex buttons.
bool bindOtherControl(MacroTabData& tab, Vrk_DesignerControl& control) {
    const int id = control.resId;
    switch (control.type) {
    case ctText:
    case ctFrame:
        // A caption that depends on a cell that this tab does not have says nothing.
        if (!control.comboList.isEmpty() && !tab.findCellWithName(control.comboList))
            control.contents.setEmpty();
        else
            control.contents = macroCaption(control.contents);
        return true;

    case ctCellEdit:
    case ctCellCombo: {
        MacroCell* cell = tab.findCellWithName(control.contents);
        if (!cell)
            return false;
        // A list cell's designed combo offers the cell's choices unless the layout gives its own.
        Vrk_StringArray fromFile;
        if (control.type == ctCellCombo && control.comboItems.isEmpty() &&
            (control.getComboItemsFromFile(fromFile), fromFile.isEmpty()))
            control.comboItems = cell->items;
        control.contents = cell->value;
        control.disabled = cell->readOnly;
        cell->ctrlRef = id;
        return true;
    }

    case ctCellButton:
    case ctCellButton2: {
        MacroCell* cell = tab.findCellWithName(control.btnPart1);
        if (!cell || !cell->readOnly)
            return false;
        cell->ctrlRef = id;
        return true;
    }

    case ctCellCheck: {
        MacroCell* cell = tab.findCellWithName(control.comboList);
        if (!cell)
            return false;
        control.contents = macroCaption(control.contents);
        control.comboList = cell->value;  // the box's state
        control.disabled = cell->readOnly;
        cell->ctrlRef = id;
        return true;
    }

    case ctDrawingCombo:
        if (!tab.hasDrawingChoice)
            return false;
        control.comboItems = drawingItems(control.comboList);
        control.contents = tab.drawingName;
        tab.drawingRef = id;
        return true;

    case ctCutCombo: {
        MacroCutData* cut = tab.findCutWithName(control.contents);
        if (!cut)
            return false;
        control.contents = Vrk_String(cut->cutValue);
        cut->ctrlRef = id;
        return true;
    }

    case ctFlexButton:
        return tab.hasBtnFlexFix(control.contents);

    default:
        return false;
    }
}

// ---------------------------------------------------------------- grid rows

// Every value that no designed control shows gets one row.
struct GridRow {
    enum Kind { Cell, Pattern, Array } kind;
    int index;
};

bool setEditCell(Vrk_Spread& grid, int col, int row) {
    return grid.setEditType(col, row, col, row, 0, kMaxCellText);
}

bool setStaticCell(Vrk_Spread& grid, int col, int row) {
    SS_CELLTYPE type;
    return SSSetTypeStaticText(grid.gridWindow(), &type, 0) && grid.SetCellTypeRange(col, row, col, row, type);
}

bool setButtonCell(Vrk_Spread& grid, int row) {
    SS_CELLTYPE type;
    return SSSetTypeButton(grid.gridWindow(), &type, 0, dialString(kGridButtonText).view()) &&
           grid.SetCellTypeRange(kButtonCol, row, kButtonCol, row, type);
}

void addCaption(Vrk_Spread& grid, int row, const Vrk_String& caption, bool overButton) {
    setStaticCell(grid, kCaptionCol, row);
    if (overButton) {
        setStaticCell(grid, kButtonCol, row);
        grid.AddCellSpan(kCaptionCol, row, 2, 1);
    }
    grid.setCellText(kCaptionCol, row, caption);
}

void addCellRow(Vrk_Spread& grid, int row, const MacroCell& cell) {
    addCaption(grid, row, cell.caption, true);
    switch (cell.kind) {
    case MacroCell::kList: grid.setListBlock(kValueCol, row, kValueCol, row, cell.items, false); break;
    case MacroCell::kEditList: grid.setListBlock(kValueCol, row, kValueCol, row, cell.items, true); break;
    case MacroCell::kYesNo: grid.setCheckCell(kValueCol, row, false); break;
    default: setEditCell(grid, kValueCol, row); break;
    }
    grid.AddCellSpan(kValueCol, row, 2, 1);
    grid.setCellText(kValueCol, row, cell.value);
    SSLockRange(grid.gridWindow(), kCaptionCol, row, kValue2Col, row, cell.readOnly);
}

void addPatternRow(Vrk_Spread& grid, int row, const MacroPatternProps& pattern) {
    addCaption(grid, row, pattern.caption, !pattern.hasButton);
    if (pattern.hasButton)
        setButtonCell(grid, row);
    setEditCell(grid, kValueCol, row);
    grid.setCellText(kValueCol, row, pattern.count);
    if (isValidCount(pattern.count2)) {
        setEditCell(grid, kValue2Col, row);
        grid.setCellText(kValue2Col, row, pattern.count2);
    } else {
        grid.AddCellSpan(kValueCol, row, 2, 1);
    }
}

void addArrayRow(Vrk_Spread& grid, int row, const DynArrayData& array) {
    addCaption(grid, row, array.caption, false);
    setButtonCell(grid, row);
    setEditCell(grid, kValueCol, row);
    grid.AddCellSpan(kValueCol, row, 2, 1);
    grid.setCellText(kValueCol, row, array.value1);
}

// A pattern needs a grid row when its button or first count, or its valid second count, has no
// designed control.
bool patternNeedsRow(const MacroPatternProps& p) {
    return p.countRef < 1 || p.buttonRef < 1 || (isValidCount(p.count2) && p.count2Ref < 1);
}

std::vector<GridRow> assignGridRows(MacroTabData& tab) {
    std::vector<GridRow> rows;
    auto next = [&](GridRow::Kind kind, int index) {
        rows.push_back({kind, index});
        return -int(rows.size());
    };
    for (int i = 0; i < tab.cells.length(); ++i)
        if (tab.cells[i].ctrlRef < 1)
            tab.cells[i].ctrlRef = next(GridRow::Cell, i);
    if (tab.tabType == 1)
        for (int i = 0; i < tab.patterns.length(); ++i) {
            MacroPatternProps& p = tab.patterns[i];
            if (!patternNeedsRow(p))
                continue;
            const int ref = next(GridRow::Pattern, i);
            for (int* r : {&p.countRef, &p.count2Ref})
                if (*r < 1)
                    *r = ref;
            p.buttonRef = ref;
        }
    for (int i = 0; i < tab.arrays.length(); ++i) {
        DynArrayData& a = tab.arrays[i];
        if (a.buttonRef < 1)
            a.buttonRef = a.valueRef1 = next(GridRow::Array, i);
    }
    return rows;
}

void layOutGrid(const MacroTabData& tab, const std::vector<GridRow>& rows, Vrk_Spread& grid) {
    if (grid.getColCount() < kValue2Col)
        grid.setColCount(kValue2Col, false);
    grid.setRowCount(0);
    grid.setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const int row = i + 1;
        switch (rows[i].kind) {
        case GridRow::Cell: addCellRow(grid, row, tab.cells[rows[i].index]); break;
        case GridRow::Pattern: addPatternRow(grid, row, tab.patterns[rows[i].index]); break;
        case GridRow::Array: addArrayRow(grid, row, tab.arrays[rows[i].index]); break;
        }
    }
    // The current cell starts where the person can type, not on a caption.
    grid.activateEdgeCell(true);
    // Setting rows up is no change of the person's.
    grid.SetBool(SSB_CHANGEMADE, false);
    grid.ShowWindow(rows.empty() ? SW_HIDE : SW_SHOW);
}

// ---------------------------------------------------------------- values in both directions

// Writes a value where its reference points: a designed control, or `col` of the grid's row.
void showValue(Vrk_DlgDesignerData& layout, Vrk_Spread& grid, int ref, int col, const Vrk_String& value) {
    if (ref > 0)
        layout.setCtrlValue(ref, value);
    else if (ref < 0)
        grid.setCellText(col, -ref, value);
}

// Reads a value back from where its reference points; nothing changes for 0 or a place that
// cannot be read.
void readValue(const Vrk_DlgDesignerData& layout, const Vrk_Spread& grid, int ref, int col, Vrk_String& value) {
    Vrk_String text;
    if ((ref > 0 && layout.getCtrlValue(ref, text)) ||
        (ref < 0 && grid.getCellText(col, -ref, Vrk_Spread::kValue, text)))
        value = std::move(text);
}

// A drop-down list shows only its items: a value it lacks is added first, so that the value
// shown is the value read back.
void showInList(Vrk_DlgDesignerData& layout, int id, const Vrk_String& value) {
    int index = 0;
    CWnd* window = nullptr;
    if (!layout.findCtrlFromResource(id, index) || !layout.getCtrlPtr(index, window))
        return;
    auto* combo = dynamic_cast<CComboBox*>(window);
    if (combo && !combo->editable() && !value.isEmpty() && combo->FindStringExact(-1, value.view()) < 0)
        combo->AddString(value.view());
}

void fillFlexFix(const MacroTabData& tab, Vrk_DlgDesignerData& layout) {
    Vrk_StringArray groups;
    layout.getFlexBtnsGroups(groups);
    for (const Vrk_String& name : groups) {
        const MacroFlexFixGroup* group = tab.findFlexFixGroup(name);
        if (!group)
            continue;
        std::vector<int> all, withPart3;
        layout.getFlexBtnsInGroup(name, all, withPart3);
        for (int i : all) {
            const Vrk_String& button = layout.getControl(i)->contents;
            if (const MacroFlexFixEntry* entry = group->findEntry(button))
                layout.setFlexBtnStatus(name, button, entry->fixed ? BST_UNCHECKED : BST_CHECKED);
        }
    }
}

void fillCells(const MacroTabData& tab, Vrk_DlgDesignerData& layout, Vrk_Spread& grid) {
    for (const MacroCell& cell : tab.cells) {
        showValue(layout, grid, cell.ctrlRef, kValueCol, cell.value);
        if (cell.ctrlRef > 0)
            layout.setCtrlReadOnly(cell.ctrlRef, cell.readOnly);
    }
}

void fillCuts(const MacroTabData& tab, Vrk_DlgDesignerData& layout) {
    for (const MacroCutData& cut : tab.cuts)
        if (cut.ctrlRef > 0)
            layout.setCtrlValue(cut.ctrlRef, Vrk_String(cut.cutValue));
}

void fillPatterns(const MacroTabData& tab, Vrk_DlgDesignerData& layout, Vrk_Spread& grid) {
    for (const MacroPatternProps& p : tab.patterns) {
        showValue(layout, grid, p.countRef, kValueCol, p.count);
        if (isValidCount(p.count2))
            showValue(layout, grid, p.count2Ref, kValue2Col, p.count2);
    }
    for (int n = 1; n <= 5; ++n) {
        const int ref = valueRefOf(tab.bolt, n);
        if (ref > 0) {
            showInList(layout, ref, *tab.bolt.value(n));
            layout.setCtrlValue(ref, *tab.bolt.value(n));
        }
    }
}

void fillArrays(const MacroTabData& tab, Vrk_DlgDesignerData& layout, Vrk_Spread& grid) {
    for (const DynArrayData& a : tab.arrays) {
        showValue(layout, grid, a.valueRef1, kValueCol, a.value1);
        for (int n = 2; n <= 5; ++n) {
            const int ref = valueRefOf(a, n);
            if (ref > 0)
                layout.setCtrlValue(ref, *a.value(n));
        }
        for (const DynArrayEntry& e : a.entries)
            if (e.ctrlRef > 0)
                layout.setCtrlValue(e.ctrlRef, e.value);
    }
}

// A number cell of the grid is read as a number with two decimals; a text that is no number
// (the mixed-value text among them) stays as typed, and a number equal to the record's keeps the
// record's writing, so that reading back alone never makes a change.
Vrk_String gridNumber(const Vrk_String& text, const Vrk_String& before) {
    if (!isNumber(text))
        return text;
    const double value = atof(text);
    if (isNumber(before) && atof(before) == value)
        return before;
    return Vrk_String(value, 2);
}

// A cell button shows its designed caption, not the cell's value: nothing to read from it.
bool isCellButton(const Vrk_DlgDesignerData& layout, int ref) {
    Vrk_ControlType type = ctText;
    return ref > 0 && layout.getDynControlType(ref, type) && (type == ctCellButton || type == ctCellButton2);
}

void readCells(MacroTabData& tab, const Vrk_DlgDesignerData& layout, const Vrk_Spread& grid) {
    for (MacroCell& cell : tab.cells) {
        if (isCellButton(layout, cell.ctrlRef))
            continue;
        Vrk_String text = cell.value;
        readValue(layout, grid, cell.ctrlRef, kValueCol, text);
        cell.value = cell.ctrlRef < 0 && cell.kind == MacroCell::kNumber ? gridNumber(text, cell.value) : text;
    }
}

void readCuts(MacroTabData& tab, const Vrk_DlgDesignerData& layout) {
    for (MacroCutData& cut : tab.cuts) {
        Vrk_String text;
        // The cut list answers with its selected index; no selection, or the mixed-value entry
        // that ends the list, keeps the value.
        if (cut.ctrlRef <= 0 || !layout.getCtrlValue(cut.ctrlRef, text))
            continue;
        const int index = text.toInt();
        CWnd* page = CWnd::FromHandle(layout.dialogWindow);
        const auto* list = page ? dynamic_cast<const CComboBox*>(page->GetDlgItem(cut.ctrlRef)) : nullptr;
        if (index >= 0 && list && !isMixedValue(Vrk_String(list->GetLBText(index))))
            cut.cutValue = index;
    }
}

void readPatterns(MacroTabData& tab, const Vrk_DlgDesignerData& layout, const Vrk_Spread& grid) {
    for (MacroPatternProps& p : tab.patterns) {
        readValue(layout, grid, p.countRef, kValueCol, p.count);
        if (isValidCount(p.count2))
            readValue(layout, grid, p.count2Ref, kValue2Col, p.count2);
    }
    for (int n = 1; n <= 5; ++n)
        if (*tab.bolt.valueRef(n) > 0)
            readValue(layout, grid, *tab.bolt.valueRef(n), kValueCol, *tab.bolt.value(n));
}

void readArrays(MacroTabData& tab, const Vrk_DlgDesignerData& layout, const Vrk_Spread& grid) {
    for (DynArrayData& a : tab.arrays) {
        readValue(layout, grid, a.valueRef1, kValueCol, a.value1);
        for (int n = 2; n <= 5; ++n)
            if (*a.valueRef(n) > 0)
                readValue(layout, grid, *a.valueRef(n), kValueCol, *a.value(n));
        for (DynArrayEntry& e : a.entries)
            if (e.ctrlRef > 0)
                readValue(layout, grid, e.ctrlRef, kValueCol, e.value);
    }
}

CComboBox* profileCombo(const Vrk_DlgDesignerData& layout, const Vrk_DesignerControl& control) {
    return control.getComboPtr(CWnd::FromHandle(layout.dialogWindow));
}

void refill(CComboBox& combo, const Vrk_StringArray& items) {
    combo.ResetContent();
    for (const Vrk_String& item : items)
        combo.AddString(item.view());
}

}  // namespace

// ---------------------------------------------------------------- building

bool buildTab(CWnd* page, MacroTabData* tab, Vrk_DlgDesignerData& layout, Vrk_Spread& grid,
              bool& hasBoltButton) {
    if (page == nullptr || tab == nullptr)
        return false;
    // The rows appear at once.
    const bool withGrid = grid.isAttached();
    if (withGrid)
        grid.SetBool(SSB_REDRAW, false);
    tab->removeAllDlgReferences();
    hasBoltButton = false;

    // A page built again starts without the controls of its last layout.
    layout.removeAllDrawnCtrls();
    layout.controls.clear();
    if (!tab->layoutFile.isEmpty() &&
        layout.initialize(page->GetSafeHwnd(), Vrk_DlgDesignerData::kFirstResId, Vrk_DlgDesignerData::kLastResId, 0,
                          0, 0, 0, 0, false) &&
        layout.readFromFile(tab->layoutFile, true)) {
        for (int i = 0; i < layout.getNrControls();) {
            if (bindControl(*tab, layout, *layout.getControlWrite(i), hasBoltButton))
                ++i;
            else
                layout.removeControl(i);
        }
        layout.redrawAllControls();
    }

    const std::vector<GridRow> rows = assignGridRows(*tab);
    if (withGrid) {
        layOutGrid(*tab, rows, grid);
        grid.SetBool(SSB_REDRAW, true);
    }
    return true;
}

bool bindControl(MacroTabData& tab, Vrk_DlgDesignerData& layout, Vrk_DesignerControl& control,
                 bool& hasBoltButton) {
    const Vrk_ControlType type = control.type;
    // Beyond the range of identifiers a control could be shown but never read back or routed:
    // only captions stay.
    if (control.resId == 0)
        return type == ctText || type == ctFrame;
    if (type >= ctBoltCount1 && type <= ctBoltButton)
        return bindPatternControl(tab, layout, control, hasBoltButton);
    if (type >= ctProfileCombo && type <= ctProfileAdvButton)
        return bindProfileControl(tab, layout, control);
    if (type >= ctArrayValue1 && type <= ctArrayButton)
        return bindArrayControl(tab, layout, control);
    return bindOtherControl(tab, control);
}

// ---------------------------------------------------------------- values

void fillFlexFixButtons(const MacroTabData& tab, Vrk_DlgDesignerData& layout) { fillFlexFix(tab, layout); }

void fillTab(const MacroTabData& tab, Vrk_DlgDesignerData& layout, Vrk_Spread& grid, const PageStep& boltControls,
             unsigned steps) {
    if (steps & kStepFlexFix)
        fillFlexFix(tab, layout);
    if (steps & kStepCells)
        fillCells(tab, layout, grid);
    if (steps & kStepCuts)
        fillCuts(tab, layout);
    if (steps & kStepPatterns)
        fillPatterns(tab, layout, grid);
    if (boltControls)
        boltControls();
    if (steps & kStepArrays)
        fillArrays(tab, layout, grid);
    if (steps & kStepProfiles)
        fillProfileControls(tab, layout);
}

void fillProfileControls(const MacroTabData& tab, Vrk_DlgDesignerData& layout) {
    for (int i = 0; i < layout.getNrControls(); ++i) {
        Vrk_DesignerControl& control = *layout.getControlWrite(i);
        if (control.type != ctProfileCombo && control.type != ctOffsetCombo && control.type != ctRotationCombo)
            continue;
        int index = -1;
        MacroProfData merged;
        CComboBox* combo = profileCombo(layout, control);
        if (!combo || !mergedGroupOfControl(tab, control.resId, index, merged))
            continue;
        if (control.type == ctProfileCombo) {
            const SectionList list(tab.profGroups[index].profileName);
            control.comboItems = list.shown;
            // A section the table lacks stays unselected, so that reading back takes nothing.
            refill(*combo, list.shown);
            if (const int at = list.indexOf(merged.profileName); at >= 0)
                combo->SetCurSel(at);
        } else if (control.type == ctOffsetCombo) {
            combo->SetCurSel(offsetIndex(merged));
        } else {
            const int at = rotationEntry(control.comboItems, merged.rotation);
            if (at >= 0)
                combo->SetCurSel(at);
            else
                combo->SetWindowText(merged.rotation.view());
        }
    }
}

void readTab(MacroTabData& tab, const Vrk_DlgDesignerData& layout, const Vrk_Spread& grid,
             const PageStep& boltControls, unsigned steps) {
    if (steps & kStepCells)
        readCells(tab, layout, grid);
    if (steps & kStepCuts)
        readCuts(tab, layout);
    if (steps & kStepPatterns)
        readPatterns(tab, layout, grid);
    if (steps & kStepArrays)
        readArrays(tab, layout, grid);
    if (boltControls)
        boltControls();
}

bool readProfileControls(MacroTabData& tab, const Vrk_DlgDesignerData& layout) {
    bool anyChange = false;
    for (int i = 0; i < layout.getNrControls(); ++i) {
        const Vrk_DesignerControl& control = *layout.getControl(i);
        if (control.type != ctProfileCombo && control.type != ctOffsetCombo && control.type != ctRotationCombo)
            continue;
        int index = -1;
        MacroProfData merged;
        const CComboBox* combo = profileCombo(layout, control);
        if (!combo || !mergedGroupOfControl(tab, control.resId, index, merged))
            continue;
        const int selected = combo->GetCurSel();
        const Vrk_String shown = combo->GetWindowText();
        bool changed = false;
        if (control.type == ctProfileCombo) {
            // The list shows user names; the record keeps system names.
            const SectionList list(tab.profGroups[index].profileName);
            if (!isMixedValue(shown) && selected >= 0 && selected < list.sysNames.length() - 1) {
                const Vrk_String& sysName = list.sysNames[selected];
                changed = !sysName.isEmpty() && sysName != merged.profileName;
                if (changed)
                    merged.profileName = sysName;
            }
        } else if (control.type == ctOffsetCombo) {
            changed = selected != offsetIndex(merged);
            if (changed) {
                const int offsetType = getProfOffsetType(selected);
                merged.offsetVaries = offsetType < 0;
                if (offsetType >= 0)
                    merged.offsetType = Vrk_ProfOffsetType(offsetType);
            }
        } else {
            // "90°" and "90" are the same angle: only another one is a change.
            const Vrk_String rotation = rotationValue(shown);
            changed = !rotation.isEmpty() && !isMixedValue(rotation) && rotation != rotationValue(merged.rotation);
            if (changed)
                merged.rotation = rotation;
        }
        if (changed) {
            tab.setMergedPropsOfGroup(tab.profGroups[index].groupName, merged);
            anyChange = true;
        }
    }
    return anyChange;
}

}  // namespace vrk::ui::macro
