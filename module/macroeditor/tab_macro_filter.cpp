/*
 * Edits the macro's filter settings on two pages, each made of two Vrk_FilterBlock objects. A
 * block ties a check list and a set of fields to parallel lists in the settings record, where one
 * index describes one entry. Only one entry is in the fields at a time: show() first writes the
 * old entry back through store() and then loads the new one, and OnDestroy() stores the last. The
 * blocks work on pointers into the record, so edits go straight into it and the record has to
 * outlive the page.
 */
#include "module/macroeditor/tab_macro_filter.h"

#include <algorithm>

#include "core/dialogs/dialog_helpers.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"

namespace {

using namespace vrk::win;
using F1 = CTabMacroFilter;
using F2 = CTabMacroFilter2;

constexpr COLORREF kPictureTransparent = RGB(192, 192, 192);
// There is no CBS_SORT here, and there must not be: the blocks use the position in the list as the
// index into the record's lists.
constexpr DWORD kCheckList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Disabled from the start, because these buttons only show a picture.
constexpr DWORD kPicture = BS_BITMAP | WS_DISABLED;

// All texts are empty here and are filled in by OnInitDialog(), so the control IDs are the link
// between the two.
DialogTemplate filterTemplate() {
    DialogTemplate t;
    t.id = F1::IDD;
    t.cx = 262;
    t.cy = 258;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::autoCheckBox(u"", F1::IDC_FILTERS_ON, 6, 3, 150, 10, WS_TABSTOP));
    items.push_back(rc::groupBox(u"", F1::IDC_AXIS_GROUP, 3, 16, 256, 96));
    items.push_back(rc::comboBox(F1::IDC_AXIS_LIST, 9, 28, 130, 90, kCheckList));
    items.push_back(rc::autoCheckBox(u"", F1::IDC_AXIS_ACTIVE, 148, 29, 100, 10, WS_TABSTOP));
    items.push_back(rc::ltext(u"", F1::IDC_AXIS_LABEL1, 9, 48, 40, 8));
    items.push_back(rc::editText(F1::IDC_AXIS_VALUE1, 52, 46, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::ltext(u"", F1::IDC_AXIS_LABEL2, 9, 64, 40, 8));
    items.push_back(rc::editText(F1::IDC_AXIS_VALUE2, 52, 62, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    // WS_GROUP on the first radio button only keeps both in one group, so choosing one clears the
    // other.
    items.push_back(rc::autoRadioButton(u"", F1::IDC_AXIS_MODE0, 9, 84, 60, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(rc::pushButton(u"", F1::IDC_PICTURE_MODE0, 70, 78, 50, 30, kPicture));
    items.push_back(rc::autoRadioButton(u"", F1::IDC_AXIS_MODE1, 132, 84, 60, 10));
    items.push_back(rc::pushButton(u"", F1::IDC_PICTURE_MODE1, 196, 78, 50, 30, kPicture));
    items.push_back(rc::groupBox(u"", F1::IDC_SECTION_GROUP, 3, 116, 256, 138));
    items.push_back(rc::comboBox(F1::IDC_SECTION_LIST, 9, 128, 130, 90, kCheckList));
    items.push_back(rc::autoCheckBox(u"", F1::IDC_SECTION_ACTIVE, 148, 129, 100, 10, WS_TABSTOP));
    // Holds the place and size for the ranges grid, which is attached to this control.
    items.push_back(rc::control(u"", F1::IDC_RANGES, u"STATIC", SS_ETCHEDFRAME, 9, 146, 140, 102));
    items.push_back(rc::pushButton(u"", F1::IDC_ADD_RANGE, 152, 146, 16, 14, BS_ICON));
    items.push_back(rc::pushButton(u"", F1::IDC_DELETE_RANGE, 152, 162, 16, 14, BS_ICON));
    items.push_back(rc::pushButton(u"", F1::IDC_SECTION_PICTURE, 174, 146, 78, 64, kPicture));
    return t;
}
const vrk::ui::ModuleDialogTemplate registeredFilter(filterTemplate());

DialogTemplate filter2Template() {
    DialogTemplate t;
    t.id = F2::IDD;
    t.cx = 262;
    t.cy = 258;
    t.style = WS_CHILD | DS_CONTROL;
    auto& items = t.items;
    items.push_back(rc::autoCheckBox(u"", F2::IDC_DISTANCE_FILTERS_ON, 6, 3, 150, 10, WS_TABSTOP));
    items.push_back(rc::groupBox(u"", F2::IDC_PATH_GROUP, 3, 16, 256, 86));
    items.push_back(rc::comboBox(F2::IDC_PATH_LIST, 9, 28, 130, 90, kCheckList));
    items.push_back(rc::autoCheckBox(u"", F2::IDC_PATH_ACTIVE, 148, 29, 100, 10, WS_TABSTOP));
    items.push_back(rc::ltext(u"", F2::IDC_PATH_LABEL1, 9, 48, 60, 8));
    items.push_back(rc::editText(F2::IDC_PATH_VALUE1, 72, 46, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::ltext(u"", F2::IDC_PATH_LABEL2, 9, 64, 60, 8));
    items.push_back(rc::editText(F2::IDC_PATH_VALUE2, 72, 62, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(rc::pushButton(u"", F2::IDC_PATH_PICTURE, 148, 44, 104, 52, kPicture));
    items.push_back(rc::groupBox(u"", F2::IDC_SIZE_GROUP, 3, 106, 256, 148));
    items.push_back(rc::comboBox(F2::IDC_SIZE_LIST, 9, 118, 130, 90, kCheckList));
    items.push_back(rc::autoCheckBox(u"", F2::IDC_SIZE_ACTIVE, 148, 119, 100, 10, WS_TABSTOP));
    const int labels[] = {F2::IDC_SIZE_LABEL1, F2::IDC_SIZE_LABEL2, F2::IDC_SIZE_LABEL3, F2::IDC_SIZE_LABEL4};
    const int edits[] = {F2::IDC_SIZE_VALUE1, F2::IDC_SIZE_VALUE2, F2::IDC_SIZE_VALUE3, F2::IDC_SIZE_VALUE4};
    // Label and edit field i form a row, 18 units below the one before: the last pair sits at y =
    // 194 and 192. The order of both arrays must stay in step.
    for (int i = 0; i < 4; ++i) {
        items.push_back(rc::ltext(u"", labels[i], 9, 140 + 18 * i, 70, 8));
        items.push_back(rc::editText(edits[i], 82, 138 + 18 * i, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    items.push_back(rc::pushButton(u"", F2::IDC_SIZE_PICTURE, 148, 136, 104, 80, kPicture));
    return t;
}
const vrk::ui::ModuleDialogTemplate registeredFilter2(filter2Template());

int lengthOf(const AcArray<double>* list) { return list ? list->length() : 0; }

// A number as the person left it: text that still shows `old` keeps its full value, text that is
// no number reads as 0.
double typedNumber(const Vrk_String& text, double old) {
    // The field shows a rounded number, so reading it back untouched would cost the record its
    // further decimals. Comparing with the text that `old` would give tells whether the person
    // changed it.
    if (text == Vrk_String(old, Vrk_FilterBlock::kDecimals)) return old;
    return isNumber(text) ? text.toDouble() : 0;
}

}  // namespace

// Attaches the button before setting its picture, then disables it so that it takes no clicks and
// no focus.
void setFilterPicture(CButtonST& button, int id, CWnd* page, const char16_t* file) {
    button.SubclassDlgItem(id, page);
    button.SetBitmapFile(gSettings.vrkDir() + u"icons\\" + file, kPictureTransparent);
    button.EnableWindow(FALSE);
}

// ---------------------------------------------------------------- a block

int Vrk_FilterBlock::count() const {
    if (!l_.active || !l_.entries) return 0;
    int n = std::min(l_.active->length(), l_.entries->length());
    for (const AcArray<double>* v : l_.values) n = std::min(n, lengthOf(v));
    if (l_.mode) n = std::min(n, l_.mode->length());
    if (l_.ranges) n = std::min(n, l_.ranges->length());
    return n;
}

// Connects the block to its controls and the record's lists and shows the first entry. The page's
// controls must exist by now, and a ranges grid must already be set up, since it is filled from
// here.
void Vrk_FilterBlock::open(CDialog& page, const Lists& lists, Vrk_Spread* ranges) {
    page_ = &page;
    l_ = lists;
    grid_ = ranges;
    // Nothing is in the fields yet. With -1 the store() at the start of the first show() writes
    // nothing, so the empty controls cannot overwrite entry 0.
    shown_ = -1;
    list_.SubclassDlgItem(c_.list, &page);
    list_.SetSelectable();
    const int n = count();
    for (int i = 0; i < n; ++i) {
        list_.AddString((*l_.entries)[i].view());
        list_.SetCheck(i, (*l_.active)[i]);
    }
    if (n == 0) {
        // Nothing to show: no entry is ever shown, so nothing is stored either.
        EnDisCtrl(&page, {c_.list, c_.active, c_.group}, false);
        enableValues(false);
        if (grid_) showRanges(AcArray<double>());
        return;
    }
    // Selecting by code sends no CBN_SELCHANGE, so the entry has to be shown by a call of its own.
    list_.SetCurSel(0);
    show(0);
}

// Leaves the list and the active check box alone, so an entry that is switched off can be switched
// on again.
void Vrk_FilterBlock::enableValues(bool on) {
    for (int id : c_.enabled) EnDisCtrl(page_, id, on);
    if (grid_ && grid_->isAttached()) grid_->EnableWindow(on);
}

void Vrk_FilterBlock::show(int index) {
    // Has to run while shown_ still names the old entry; after the assignment below, the old
    // fields would be written into the new entry. An invalid index therefore still saves the old
    // entry, which stays on show.
    store();
    if (index < 0 || index >= count()) return;
    shown_ = index;
    const bool active = (*l_.active)[index];
    page_->CheckDlgButton(c_.active, active ? BST_CHECKED : BST_UNCHECKED);
    // Fields and value lists are paired by position, and a surplus on either side is ignored.
    for (std::size_t k = 0; k < c_.edits.size() && k < l_.values.size(); ++k)
        page_->SetDlgItemText(c_.edits[k], Vrk_String((*l_.values[k])[index], kDecimals).view());
    // Mode 0 selects the first button and any other number the second, so store() later writes
    // such a number back as 1.
    if (l_.mode) page_->CheckRadioButton(c_.modeFirst, c_.modeSecond, (*l_.mode)[index] == 0 ? c_.modeFirst : c_.modeSecond);
    if (l_.ranges && grid_) showRanges((*l_.ranges)[index]);
    enableValues(active);
}

// Writes the fields into the entry on show and leaves shown_ as it is, so it may run repeatedly.
// It does nothing before open(), with no entry on show, or when the lists have become too short
// for the index.
void Vrk_FilterBlock::store() {
    if (!page_ || shown_ < 0 || shown_ >= count()) return;
    const bool active = page_->IsDlgButtonChecked(c_.active) == BST_CHECKED;
    (*l_.active)[shown_] = active;
    // Keeps the tick in the list equal to the check box, which counts as the leading one for the
    // entry on show.
    list_.SetCheck(shown_, active);
    for (std::size_t k = 0; k < c_.edits.size() && k < l_.values.size(); ++k) {
        // A reference into the record: its present value serves as the old number for the
        // comparison and is then replaced.
        double& value = (*l_.values[k])[shown_];
        value = typedNumber(Vrk_String(page_->GetDlgItemText(c_.edits[k])), value);
    }
    if (l_.mode) (*l_.mode)[shown_] = page_->IsDlgButtonChecked(c_.modeFirst) == BST_CHECKED ? 0 : 1;
    // Replaces the entry's whole list of ranges, so added, changed and removed rows all reach the
    // record at this point.
    if (l_.ranges && grid_) (*l_.ranges)[shown_] = readRanges();
}

// Handles ticks and a new selection together, since either can have changed. The ticks must come
// first: show() ends in store(), which sets the shown entry's tick from the check box and would
// undo a tick just made in the list.
void Vrk_FilterBlock::listChanged() {
    const int n = count();
    // Ticks in the open list are the entries' active flags: those of entries not shown are
    // kept at once, a tick of the shown one moves its check box along.
    for (int i = 0; i < n; ++i)
        if (i != shown_) (*l_.active)[i] = list_.GetCheck(i);
    if (shown_ >= 0 && shown_ < n && list_.GetCheck(shown_) != (page_->IsDlgButtonChecked(c_.active) == BST_CHECKED)) {
        // Setting the box by code sends no BN_CLICKED, hence the direct call after it. The box
        // must be right before that call, because store() reads the flag from it.
        page_->CheckDlgButton(c_.active, list_.GetCheck(shown_) ? BST_CHECKED : BST_UNCHECKED);
        activePressed();
    }
    const int selected = list_.GetCurSel();
    // Selecting the entry already on show reloads nothing, so its fields keep what was typed.
    if (selected != shown_ && selected >= 0 && selected < n) show(selected);
}

// Stores all fields of the shown entry along with the flag, then enables or greys them. Switching
// an entry off therefore keeps its values.
void Vrk_FilterBlock::activePressed() {
    store();
    enableValues(page_->IsDlgButtonChecked(c_.active) == BST_CHECKED);
}

// Shows a flat list as rows of two. The list {10, 20, 30, 40, 50} gives 5 / 2 = 2 rows, and the
// fifth number is not shown.
void Vrk_FilterBlock::showRanges(const AcArray<double>& ranges) {
    if (!grid_->isAttached()) return;
    // A flat list of odd length holds its pairs only.
    const int rows = ranges.length() / 2;
    grid_->setRowCount(rows);
    if (rows > 0) grid_->setTextBlock(1, 1, 2, rows);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= 2; ++col) {
            // Rows and columns count from 1, the list from 0: row 2, column 1 reads index 2 * 1 +
            // 0 = 2.
            const double value = ranges[2 * (row - 1) + col - 1];
            grid_->setCellText(col, row, Vrk_String(value, kDecimals));
            // The full value goes with the cell: one the person leaves as shown keeps it.
            grid_->setCellTag(col, row, Vrk_String(value, 17, true));
        }
}

// Turns the grid back into a flat list, the reverse of showRanges(). Each cell goes through
// typedNumber() with its tag as the old number, so untouched cells give back the tagged value and
// not the rounded one.
AcArray<double> Vrk_FilterBlock::readRanges() const {
    AcArray<double> pairs;
    if (!grid_->isAttached()) return pairs;
    for (int row = 1; row <= grid_->getRowCount(); ++row) {
        double pair[2] = {0, 0};
        for (int col = 1; col <= 2; ++col) {
            Vrk_String text, full;
            grid_->getCellText(col, row, Vrk_Spread::kValue, text);
            grid_->getCellTag(col, row, full);
            // An empty tag marks a cell without an earlier value, for which 0 is taken as the old
            // number.
            pair[col - 1] = typedNumber(text, full.isEmpty() ? 0 : full.toDouble());
        }
        // A row with 0 in both cells is dropped, such as an added row that was left blank. A row
        // like 0 and 45 is kept.
        if (pair[0] == 0 && pair[1] == 0) continue;
        pairs.append(pair[0]);
        pairs.append(pair[1]);
    }
    return pairs;
}

// Adds an empty row to the grid only; the record learns of it at the next store().
void Vrk_FilterBlock::addRange() {
    if (!grid_ || !grid_->isAttached()) return;
    if (grid_->addRowBelowActive()) {
        // Read after the insertion, since the row that is active by then is the one prepared here.
        const int row = grid_->activeRow();
        grid_->setTextBlock(1, row, 2, row);
        // A new row holds no value of the record.
        grid_->setCellTag(1, row, Vrk_String());
        grid_->setCellTag(2, row, Vrk_String());
    }
}

// Takes the row out of the grid; the record's list keeps the range until the next store().
void Vrk_FilterBlock::removeRange() {
    if (grid_ && grid_->isAttached()) grid_->removeActiveRow();
}

// ---------------------------------------------------------------- page 1

CTabMacroFilter::CTabMacroFilter()
    : CMacroSettingsPage(IDD),
      axis_({IDC_AXIS_LIST, IDC_AXIS_ACTIVE, IDC_AXIS_GROUP, {IDC_AXIS_VALUE1, IDC_AXIS_VALUE2},
             {IDC_AXIS_LABEL1, IDC_AXIS_LABEL2, IDC_AXIS_VALUE1, IDC_AXIS_VALUE2, IDC_AXIS_MODE0, IDC_AXIS_MODE1},
             IDC_AXIS_MODE0, IDC_AXIS_MODE1}),
      section_({IDC_SECTION_LIST, IDC_SECTION_ACTIVE, IDC_SECTION_GROUP, {}, {IDC_ADD_RANGE, IDC_DELETE_RANGE}}) {}

// Sets up the texts, pictures and ranges grid first and opens the blocks last, because opening
// fills the controls. Without settings the page still gets its texts, but its blocks stay
// unopened.
BOOL CTabMacroFilter::OnInitDialog() {
    CMacroSettingsPage::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_FILTERS_ON, 922}, {IDC_AXIS_GROUP, 923}, {IDC_SECTION_GROUP, 924},
                                    {IDC_AXIS_ACTIVE, 925}, {IDC_AXIS_LABEL1, 926}, {IDC_AXIS_LABEL2, 927},
                                    {IDC_AXIS_MODE0, 928}, {IDC_AXIS_MODE1, 929}, {IDC_SECTION_ACTIVE, 930}});
    setFilterPicture(buttons_[0], IDC_PICTURE_MODE0, this, u"MacroFilterAngle90.bmp");
    setFilterPicture(buttons_[1], IDC_PICTURE_MODE1, this, u"MacroFilterAngle180.bmp");
    setFilterPicture(buttons_[2], IDC_SECTION_PICTURE, this, u"MacroFilterSectionAngle.bmp");
    const struct {
        CButtonST& button;
        int id;
        UINT icon;
        int tooltip;
    } icons[] = {{buttons_[3], IDC_ADD_RANGE, 212, 920}, {buttons_[4], IDC_DELETE_RANGE, 206, 921}};
    for (const auto& b : icons) {
        b.button.SubclassDlgItem(b.id, this);
        b.button.SetIcon(b.icon);
        b.button.SetTooltipText(dialString(b.tooltip));
    }
    ranges_.attachToItem(this, IDC_RANGES);
    ranges_.setStandardLook(true);
    // One column for each number of a pair, matching the two columns showRanges() writes.
    ranges_.setColCount(2, false);
    ranges_.setColumnHeaders({dialString(931), dialString(932)});
    ranges_.fitColumnsEqually(false, 0);

    MacroSettingsData* s = settings();
    if (!s) return TRUE;
    MacroFilterData& f = s->filter;
    CheckDlgButton(IDC_FILTERS_ON, f.filtersOn ? BST_CHECKED : BST_UNCHECKED);
    // The value lists must stand in the order of the edit IDs given in the constructor, as the
    // block pairs them by position. This block has a mode list but no ranges.
    axis_.open(*this, {&f.axisActive, &f.axisEntries, {&f.axisValue1, &f.axisValue2}, &f.axisMode, nullptr}, nullptr);
    // This block has neither number fields nor a mode; its values are the ranges alone, shown in
    // the grid passed last.
    section_.open(*this, {&f.sectionActive, &f.sectionEntries, {}, nullptr, &f.sectionRanges}, &ranges_);
    return TRUE;
}

BOOL CTabMacroFilter::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // The blocks are opened only when there are settings, and their handlers use the page pointer
    // that open() sets, so nothing may reach them without this test.
    if (settings()) {
        if (code == CBN_SELCHANGE && id == IDC_AXIS_LIST) return axis_.listChanged(), TRUE;
        if (code == CBN_SELCHANGE && id == IDC_SECTION_LIST) return section_.listChanged(), TRUE;
        if (code == BN_CLICKED) {
            switch (id) {
            case IDC_AXIS_ACTIVE: axis_.activePressed(); return TRUE;
            case IDC_SECTION_ACTIVE: section_.activePressed(); return TRUE;
            case IDC_ADD_RANGE: section_.addRange(); return TRUE;
            case IDC_DELETE_RANGE: section_.removeRange(); return TRUE;
            default: break;
            }
        }
    }
    return CMacroSettingsPage::OnCommand(wParam, lParam);
}

// The child controls still exist while the page handles its destruction, so this is the last
// chance to read them. It saves the entry on show in each block; entries shown earlier were stored
// when the person moved on. The main check box is read here only, which is why OnCommand() has no
// case for it.
void CTabMacroFilter::OnDestroy() {
    if (MacroSettingsData* s = settings()) {
        s->filter.filtersOn = IsDlgButtonChecked(IDC_FILTERS_ON) == BST_CHECKED;
        axis_.store();
        section_.store();
    }
    CMacroSettingsPage::OnDestroy();
}

// ---------------------------------------------------------------- page 2

CTabMacroFilter2::CTabMacroFilter2()
    : CMacroSettingsPage(IDD),
      path_({IDC_PATH_LIST, IDC_PATH_ACTIVE, IDC_PATH_GROUP, {IDC_PATH_VALUE1, IDC_PATH_VALUE2},
             {IDC_PATH_LABEL1, IDC_PATH_VALUE1, IDC_PATH_LABEL2, IDC_PATH_VALUE2}}),
      size_({IDC_SIZE_LIST, IDC_SIZE_ACTIVE, IDC_SIZE_GROUP,
             {IDC_SIZE_VALUE1, IDC_SIZE_VALUE2, IDC_SIZE_VALUE3, IDC_SIZE_VALUE4},
             {IDC_SIZE_LABEL1, IDC_SIZE_VALUE1, IDC_SIZE_LABEL2, IDC_SIZE_VALUE2, IDC_SIZE_LABEL3, IDC_SIZE_VALUE3,
              IDC_SIZE_LABEL4, IDC_SIZE_VALUE4}}) {}

BOOL CTabMacroFilter2::OnInitDialog() {
    CMacroSettingsPage::OnInitDialog();
    // The active check boxes of both blocks share text 934.
    vrk::ui::setDialogTexts(*this, {{IDC_DISTANCE_FILTERS_ON, 1351}, {IDC_PATH_GROUP, 933}, {IDC_PATH_ACTIVE, 934},
                                    {IDC_PATH_LABEL1, 935}, {IDC_PATH_LABEL2, 936}, {IDC_SIZE_GROUP, 937},
                                    {IDC_SIZE_ACTIVE, 934}, {IDC_SIZE_LABEL1, 938}, {IDC_SIZE_LABEL2, 939},
                                    {IDC_SIZE_LABEL3, 940}, {IDC_SIZE_LABEL4, 941}});
    setFilterPicture(pictures_[0], IDC_PATH_PICTURE, this, u"MacroFilterPathDistance.bmp");
    setFilterPicture(pictures_[1], IDC_SIZE_PICTURE, this, u"MacroFilterSectionSize.bmp");
    MacroSettingsData* s = settings();
    if (!s) return TRUE;
    MacroFilterData& f = s->filter;
    CheckDlgButton(IDC_DISTANCE_FILTERS_ON, f.distanceFiltersOn ? BST_CHECKED : BST_UNCHECKED);
    path_.open(*this, {&f.pathActive, &f.pathEntries, {&f.pathValue1, &f.pathValue2}, nullptr, nullptr}, nullptr);
    // Four value lists for four edit fields, in the constructor's order. Since count() takes the
    // shortest list, one short value list hides the surplus entries of the whole block.
    size_.open(*this, {&f.sizeActive, &f.sizeEntries, {&f.sizeValue1, &f.sizeValue2, &f.sizeValue3, &f.sizeValue4}, nullptr, nullptr},
               nullptr);
    return TRUE;
}

// As on the first page, the blocks are opened only with settings, so without them each command
// goes on to the base class.
BOOL CTabMacroFilter2::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (settings()) {
        if (code == CBN_SELCHANGE && id == IDC_PATH_LIST) return path_.listChanged(), TRUE;
        if (code == CBN_SELCHANGE && id == IDC_SIZE_LIST) return size_.listChanged(), TRUE;
        if (code == BN_CLICKED && id == IDC_PATH_ACTIVE) return path_.activePressed(), TRUE;
        if (code == BN_CLICKED && id == IDC_SIZE_ACTIVE) return size_.activePressed(), TRUE;
    }
    return CMacroSettingsPage::OnCommand(wParam, lParam);
}

// Reads the controls before the base class goes on with the destruction: the main check box, then
// the entry still on show in each block.
void CTabMacroFilter2::OnDestroy() {
    if (MacroSettingsData* s = settings()) {
        s->filter.distanceFiltersOn = IsDlgButtonChecked(IDC_DISTANCE_FILTERS_ON) == BST_CHECKED;
        path_.store();
        size_.store();
    }
    CMacroSettingsPage::OnDestroy();
}
