#include "module/macro/macro_tab_page.h"

#include <algorithm>

#include "core/drawing/drawing_actions.h"
#include "core/files/files.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/designer/designer_launcher.h"
#include "module/frame/module_entry.h"
#include "module/library/library_paths.h"
#include "module/macro/macro_tab_builder.h"
#include "module/macro/restore_focus.h"
#include "module/macrodetail/dlg_array.h"
#include "module/macrodetail/dlg_macro_bolt_adv.h"
#include "module/macrodetail/dlg_macro_pattern.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/cad/command_line.h"
#include "platform/spread/window/spread_messages.h"
#include "platform/win/api.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/gdi/dc.h"

namespace {

using vrk::ui::macro::kValueCol;

// Texts of the cell-value prompt.
constexpr int kPromptCaption = 971, kPromptLine1 = 1321, kPromptLine2 = 1322, kOkText = 1, kCancelText = 2;
// Rows of the page's grid below the picture when it shows.
constexpr int kGridHeight = 130;

bool isShown(const CWnd* window) { return window && (window->GetStyle() & WS_VISIBLE) != 0; }
bool canTakeFocus(const CWnd* window) { return isShown(window) && window->IsWindowEnabled(); }

// A cell name of a cell button, written with a leading "-" when its value counts negated.
Vrk_String signedPart(const Vrk_String& part, bool& negated) {
    negated = part.startsWith(u"-");
    return negated ? part.getSubStringAt(1) : part;
}

// The number a designed control shows; false when it has no live control or shows no number.
bool shownNumber(const Vrk_DlgDesignerData& layout, int id, double& value) {
    Vrk_String text;
    if (id < 1 || !layout.getCtrlValue(id, text) || !isNumber(text))
        return false;
    value = atof(text);
    return true;
}

}  // namespace

MacroTabData* CMacroTabPage::tabData() const {
    if (!owner_)
        return nullptr;
    MacroData& record = owner_->macroRecord();
    if (tabIndex_ < 0 || tabIndex_ >= record.tabs.length())
        return nullptr;
    return &record.tabs[tabIndex_];
}

// ---------------------------------------------------------------- applying

void CMacroTabPage::readPage(MacroTabData& tab) {
    vrk::ui::macro::readTab(tab, layout, grid);
    // The designed profile lists hold the groups' merged choice, which readTab leaves alone.
    vrk::ui::macro::readProfileControls(tab, layout);
}

void CMacroTabPage::applyTab() {
    MacroTabData* tab = tabData();
    if (!tab || !ready_)
        return;
    // Refreshing the pages moves the focus, and a field that loses it would apply again.
    ready_ = false;
    const MacroTabData before = *tab;
    readPage(*tab);
    applyDifferences(before);
    ready_ = true;
}

bool CMacroTabPage::applyDifferences(const MacroTabData& before) {
    MacroTabData* tab = tabData();
    if (!tab)
        return false;
    Vrk_StringArray names;
    AcArray<int> changes, profChanges;
    tab->differences(before, names, changes, profChanges);
    if (changes.isEmpty() && profChanges.isEmpty())
        return false;
    MacroData& record = owner_->macroRecord();
    const Vrk_String tabName = tab->tabName;
    if (UpdateModule(tabName, record, changes, profChanges))
        clashcheck(owner_->macroSlot(), record.macroObjects);
    // The record shows the core's answer even when the drawing refused the change.
    owner_->refreshPages(true);
    acedPostCommandPrompt();
    return true;
}

void CMacroTabPage::readAndSendPage() {
    MacroTabData* tab = tabData();
    if (!tab)
        return;
    const bool wasReady = ready_;
    // Moving the active cell ends an edit in the grid, which must not apply on its own.
    ready_ = false;
    if (grid.isAttached())
        grid.SetActiveCell(kValueCol, 1);
    const MacroTabData before = *tab;
    readPage(*tab);
    Vrk_StringArray names;
    AcArray<int> changes, profChanges;
    tab->differences(before, names, changes, profChanges);
    if (!changes.isEmpty() || !profChanges.isEmpty())
        UpdateModule(Vrk_String(tab->tabName), owner_->macroRecord(), changes, profChanges);
    ready_ = wasReady;
}

// ---------------------------------------------------------------- grid

void CMacroTabPage::setUpGrid(int placeholder, int rows) {
    grid.attachToItem(this, placeholder);
    grid.setStandardLook(true);
    grid.SetBool(SSB_COLHEADERS, false);
    grid.SetBool(SSB_ROWHEADERS, false);
    grid.setResizeRule(1, 0, 0);
    grid.setColCount(4, false);
    grid.setRowCount(rows);
}

bool CMacroTabPage::gridMessage(UINT message) {
    switch (message) {
    case SSM_EDITMODEOFF:
    // A choice in a list cell ends no edit, nor does a replacement found for the person.
    case SSM_COMBOSELCHANGE:
    case Vrk_Spread::kReplacedMessage:
        applyTab();
        return true;
    case SSM_DATACHANGE:
    case SSM_EDITMODEON:
    case SSM_ROWCHANGED:
    case SSM_EDITCHANGE:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- size

int CMacroTabPage::reserveBelowGrid(bool hasBoltButton) const {
    const MacroTabData* tab = tabData();
    if (!tab)
        return 0;
    if (tab->tabType == 1)
        return hasBoltButton ? 0 : 47;
    if (tab->tabType == 2)
        return !tab->advBtnForEveryGroup() ? 162 : tab->hasSegmentedProfs() ? 20 : 0;
    return 0;
}

void CMacroTabPage::neededSize(bool hasBoltButton, int& width, int& height) const {
    width = std::max(layout.pictureWidth - 20, 310);
    height = layout.pictureHeight + (isShown(&grid) ? kGridHeight : 0) + reserveBelowGrid(hasBoltButton) - 20;
}

void CMacroTabPage::placeGrid(bool hasBoltButton, int clientWidth, int clientHeight) {
    if (!grid.isAttached())
        return;
    const int y = layout.pictureHeight + 2;
    grid.MoveWindow(3, y, std::max(clientWidth - 6, 0),
                    std::max(clientHeight - y - reserveBelowGrid(hasBoltButton) - 4, 0));
}

// ---------------------------------------------------------------- focus

void CMacroTabPage::rememberFocus() {
    // The focus is in a detail dialog above the page, not the page's to keep.
    if (owner_ && owner_->detailDialogOpen())
        return;
    if (const MacroTabData* tab = tabData())
        owner_->focusMemory().remember(tab->tabName, *this, layout, grid);
}

void CMacroTabPage::restoreFocus() {
    if (owner_ && owner_->detailDialogOpen())
        return;
    if (const MacroTabData* tab = tabData())
        owner_->focusMemory().restore(tab->tabName, *this, layout, grid);
}

bool CMacroTabPage::focusFirst() {
    if (!tabData())
        return false;
    for (int group : {kDesignedGroup, kGridGroup, kFixedGroup})
        if (focusGroup(group, true))
            return true;
    return false;
}

bool CMacroTabPage::focusGroup(int group, bool first) {
    switch (group) {
    case kDesignedGroup: {
        // Texts and frames take no part in the tab order; a layout of only those cannot be entered.
        int index = 0;
        return layout.initialized && layout.findCtrlWithTabOrder(1, index) && layout.setFocusToCtrl(first);
    }
    case kGridGroup:
        return grid.focusEdgeCell(first);
    case kFixedGroup: {
        if (fixedControls_.empty() || !isShown(GetDlgItem(fixedControls_.front())))
            return false;
        const int count = int(fixedControls_.size());
        for (int k = 0; k < count; ++k)
            if (CWnd* control = GetDlgItem(fixedControls_[first ? k : count - 1 - k]); canTakeFocus(control)) {
                focusSelectingAll(*control);
                return true;
            }
        return false;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- keys

Vrk_TabMsgHandle CMacroTabPage::fixedControlsTab(bool backwards) {
    if (fixedControls_.empty() || !isShown(GetDlgItem(fixedControls_.front())))
        return tmNotHandled;
    const auto at = std::find(fixedControls_.begin(), fixedControls_.end(), Vrk_RestoreFocus::focusedControlId(*this));
    if (at == fixedControls_.end())
        return tmNotHandled;
    if (backwards && at == fixedControls_.begin())
        return tmBeforeFirst;
    if (!backwards && at + 1 == fixedControls_.end())
        return tmPastLast;
    CWnd* next = GetDlgItem(backwards ? *(at - 1) : *(at + 1));
    if (!next)
        return tmNotHandled;
    focusSelectingAll(*next);
    return tmHandled;
}

bool CMacroTabPage::tabKey(bool backwards) {
    Vrk_TabMsgHandle result = tmNotHandled;
    int group = kDesignedGroup;
    layout.handleTabKey(VK_TAB, result);
    if (result == tmHandled)
        return true;
    if (result == tmNotHandled) {
        group = kGridGroup;
        grid.handleTabKey(VK_TAB, result);
        // Inside the grid the grid moves its active cell itself.
        if (result == tmHandled)
            return false;
    }
    if (result == tmNotHandled) {
        group = kFixedGroup;
        result = fixedControlsTab(backwards);
        if (result == tmHandled)
            return true;
        // The focus is somewhere the page does not know: start again at the first group.
        if (result == tmNotHandled)
            result = tmPastLast;
    }
    const bool forwards = result == tmPastLast;
    for (int tries = 0; tries < 4; ++tries) {
        group = forwards ? group % 3 + 1 : (group + 1) % 3 + 1;
        if (focusGroup(group, forwards))
            break;
    }
    return true;
}

void CMacroTabPage::dispatchFirst(MSG* msg) {
    if (CWnd* target = CWnd::FromHandle(msg->hwnd))
        target->SendMessage(msg->message, msg->wParam, msg->lParam);
}

bool CMacroTabPage::enterKey(MSG* msg) {
    dispatchFirst(msg);
    int id = 0;
    const CWnd* focus = CWnd::GetFocus();
    const bool inDesigned = layout.getFocusedDynControl(id);
    if (!inDesigned && focus && grid.isAttached() && focus->GetClassName() == grid.GetClassName())
        grid.SetEditMode(false);
    else
        applyTab();
    return true;
}

BOOL CMacroTabPage::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        switch (UINT(msg->wParam)) {
        case VK_TAB:
            if (tabKey(GetKeyState(VK_SHIFT) < 0))
                return TRUE;
            break;
        case VK_ESCAPE:
            if (owner_) {
                // The dialog may be gone afterwards, this page with it: touch nothing more.
                owner_->closeMacroDialog();
                return TRUE;
            }
            break;
        case VK_F12:
            if (const MacroTabData* tab = tabData(); tab && StartDlgDesigner(tab->layoutFile))
                return TRUE;
            break;
        case VK_RETURN:
            if (ready_)
                return enterKey(msg);
            break;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- commands

BOOL CMacroTabPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (grid.isAttached() && id == grid.controlId() && code == SSN_BUTTONUP) {
        gridButtonClicked(false);
        return TRUE;
    }
    if (layout.isADynControl(id)) {
        designedControlCommand(id, code);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMacroTabPage::designedControlCommand(int id, int code) {
    MacroTabData* tab = tabData();
    const Vrk_DesignerControl* record = layout.getControlFromRes(id);
    if (!tab || !record || !ready_)
        return;
    // The page may rebuild its layout while it acts; keep what the control said.
    const Vrk_DesignerControl control = *record;
    switch (code) {
    case BN_CLICKED:
        switch (control.type) {
        case ctArrayButton:
            if (DynArrayData* array = tab->findArrayWithBtnId(id))
                openArrayDialog(*array);
            break;
        case ctPatternButton:
            if (MacroPatternProps* pattern = tab->findPatternWithBtnId(id))
                openPatternDialog(*pattern);
            break;
        case ctBoltButton:
            openAdvancedBoltDialog();
            break;
        case ctCellCheck:
            applyTab();
            break;
        case ctCellButton:
        case ctCellButton2:
            promptCellValue(control);
            applyTab();
            break;
        case ctFlexButton:
            flexButtonClicked(id);
            break;
        case ctProfileButton:
            chooseGroupSection(id);
            break;
        case ctProfileAdvButton:
            openGroupAdvanced(id);
            break;
        default:
            break;
        }
        break;
    case CBN_SELCHANGE:
        if (control.type == ctDrawingCombo)
            drawingChosen(control);
        applyTab();
        break;
    case EN_KILLFOCUS:
    case CBN_KILLFOCUS:  // an editable list's typed text
        applyTab();
        break;
    default:
        break;
    }
}

bool CMacroTabPage::gridButtonClicked(bool withPatterns) {
    MacroTabData* tab = tabData();
    const int row = grid.activeRow();
    if (!tab || !ready_ || row < 1)
        return false;
    if (DynArrayData* array = tab->findArrayWithBtnId(-row)) {
        openArrayDialog(*array);
        return true;
    }
    if (MacroPatternProps* pattern = withPatterns ? tab->findPatternWithBtnId(-row) : nullptr) {
        openPatternDialog(*pattern);
        return true;
    }
    return false;
}

bool CMacroTabPage::runDetailDialog(const std::function<void()>& run) {
    if (!owner_)
        return false;
    // The page and the macro dialog are known by their handles: the object behind a handle
    // that is gone must not be touched.
    const HWND self = GetSafeHwnd();
    CWnd* top = GetTopLevelParent();
    const CWnd* focus = CWnd::GetFocus();
    struct Busy {
        Vrk_MacroPageOwner& owner;
        HWND top;
        bool wasEnabled;
        HWND focus;
        ~Busy() {
            owner.detailDialogClosed();
            if (CWnd* t = CWnd::FromHandle(top); t && wasEnabled)
                t->EnableWindow(TRUE);
            // The detail dialog gave the focus back while the macro dialog took no input yet.
            if (CWnd* f = CWnd::FromHandle(focus); f && !CWnd::GetFocus())
                f->SetFocus();
        }
    } busy{*owner_, top ? top->GetSafeHwnd() : HWND_NULL, top && top->IsWindowEnabled(),
           focus ? focus->GetSafeHwnd() : HWND_NULL};
    owner_->detailDialogOpened();
    // A dialog that the launcher parents to the host's window leaves the macro dialog
    // enabled; it takes no input while a detail dialog is open all the same.
    if (top)
        top->EnableWindow(FALSE);
    {
        vrk::ui::ModuleResourceScope resources;
        run();
    }
    return CWnd::FromHandle(self) == this;
}

void CMacroTabPage::applyFromDetailDialog(const std::function<void(MacroTabData&)>& change) {
    MacroTabData* tab = tabData();
    if (!tab)
        return;
    const bool wasReady = ready_;
    ready_ = false;
    const MacroTabData before = *tab;
    change(*tab);
    applyDifferences(before);
    ready_ = wasReady;
}

namespace {

// The place of `item` in `list`; -1 when it is none of its elements.
template <typename T>
int indexIn(const Vrk_Array<T>& list, const T& item) {
    for (int i = 0; i < list.length(); ++i)
        if (&list[i] == &item)
            return i;
    return -1;
}

}  // namespace

void CMacroTabPage::openArrayDialog(DynArrayData& array) {
    MacroTabData* tab = tabData();
    const int index = tab ? indexIn(tab->arrays, array) : -1;
    if (index < 0)
        return;
    // The dialog edits a copy; the tab is looked up again once it has returned.
    DynArrayData edited = array;
    const AcArray<AcDbObjectId> objects = owner_->macroRecord().macroObjects;
    const Vrk_String tabName = tab->tabName;
    bool ok = false;
    if (!runDetailDialog([&] { ok = StartArrayDlg(edited, objects, tabName); }) || !ok)
        return;
    applyFromDetailDialog([&](MacroTabData& t) {
        if (t.arrays.isValid(index))
            t.arrays[index] = edited;
    });
}

void CMacroTabPage::openPatternDialog(MacroPatternProps& pattern) {
    MacroTabData* tab = tabData();
    const int index = tab ? indexIn(tab->patterns, pattern) : -1;
    if (index < 0)
        return;
    CDlgMacroPattern dialog(this);
    dialog.ownerPage = GetSafeHwnd();
    dialog.patternIndex = index;
    dialog.data = pattern;
    runDetailDialog([&] { dialog.DoModal(); });
}

void CMacroTabPage::openAdvancedBoltDialog() {
    // What the person changed on the page goes first, so that the dialog starts from it.
    applyFromDetailDialog([this](MacroTabData& tab) { readPage(tab); });
    const MacroTabData* tab = tabData();
    if (!tab)
        return;
    CDlgMacroBoltAdv dialog(this);
    dialog.ownerPage = GetSafeHwnd();
    dialog.data = tab->bolt;
    GetMergedDiameters(owner_->macroRecord(), tab->tabName, dialog.diameters);
    runDetailDialog([&] { dialog.DoModal(); });
}

void CMacroTabPage::flexButtonClicked(int id) {
    MacroTabData* tab = tabData();
    Vrk_String group, name;
    int index = 0, state = 0;
    if (!tab || !layout.getFlexBtnGroupName(id, group, name) || !layout.findFlexButton(group, name, index) ||
        !layout.getFlexBtnStatus(index, state) || (state != 0 && state != 1))
        return;
    const MacroTabData before = *tab;
    if (tab->flexFixBtnClicked(group, name, state == 1))
        applyDifferences(before);
}

void CMacroTabPage::drawingChosen(const Vrk_DesignerControl& control) {
    MacroTabData* tab = tabData();
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(control.resId));
    if (!tab || !combo || combo->GetCurSel() < 0)
        return;
    const Vrk_String chosen(combo->GetLBText(combo->GetCurSel()));
    if (chosen.isEmpty() || isMixedValue(chosen))
        return;
    // The list shows the drawings of this folder of the library, which it may not leave.
    if (!control.comboList.isEmpty() && !staysInsideFolder(control.comboList))
        return;
    const Vrk_String folder = control.comboList.isEmpty() ? Vrk_String() : ensureEndBSlash(control.comboList);
    const Vrk_String path = gSettings.libDir() + folder + chosen + Vrk_String(u".dwg");
    swapBlockRefs(owner_->macroRecord(), Vrk_String(tab->tabName), path);
}

// The cell-value prompt of a cell button: the person gives a total above the base cell, and the
// button's cells share the part above the base by the button's rule.
void CMacroTabPage::promptCellValue(const Vrk_DesignerControl& control) {
    const MacroTabData* tab = tabData();
    if (!tab)
        return;
    const bool byFactor = control.type == ctCellButton;
    bool negC = false, negB = false;
    const Vrk_String nameC = signedPart(control.btnPart2, negC);
    const Vrk_String nameB = signedPart(control.btnPart3, negB);
    const MacroCell* cellA = tab->findCellWithName(control.btnPart1);
    const MacroCell* cellC = tab->findCellWithName(nameC);
    const MacroCell* cellB = nameB.isEmpty() ? nullptr : tab->findCellWithName(nameB);
    // B's live control and the number it shows.
    double b = 0;
    const bool hasB = cellB && cellB->ctrlRef > 0 && layout.isADynControl(cellB->ctrlRef);
    if (hasB && !shownNumber(layout, cellB->ctrlRef, b))
        return;

    double s = 0;
    if (byFactor) {
        if (!isNumber(control.btnPart4))
            return;
        s = atof(control.btnPart4);
        // Without B the part above the base is divided by the factor.
        if (!hasB && s == 0)
            return;
    } else {
        if (!hasB)
            return;
        s = b;
    }
    if (!cellA || isMixedValue(cellA->value) || !isNumber(cellA->value))
        return;
    const double a = atof(cellA->value);
    double c = 0;
    if (!cellC || cellC->readOnly || cellC->ctrlRef < 1 || !shownNumber(layout, cellC->ctrlRef, c))
        return;
    if (negC)
        c = -c;
    const double signedB = negB ? -b : b;
    const double total = byFactor ? (hasB ? a + c + signedB : a + c / s) : a + c + signedB;

    Vrk_DlgPromptString prompt(this);
    prompt.title = dialString(kPromptCaption);
    prompt.prompt = dialString(kPromptLine1) + Vrk_String(u"\n") + dialString(kPromptLine2);
    prompt.value = Vrk_String(total, 5);
    prompt.okCaption = dialString(kOkText);
    prompt.cancelCaption = dialString(kCancelText);
    {
        vrk::ui::ModuleResourceScope resources;
        if (prompt.DoModal() != IDOK || !prompt.confirmed)
            return;
    }
    if (!isNumber(prompt.value))
        return;
    const double d = atof(prompt.value) - a;
    const double x = byFactor ? s * d : d - signedB;
    layout.setCtrlValue(cellC->ctrlRef, Vrk_String(negC ? -x : x, 5));
    if (byFactor && hasB)
        layout.setCtrlValue(cellB->ctrlRef, Vrk_String(negB ? -x : x, 5));
}

// ---------------------------------------------------------------- painting

BOOL CMacroTabPage::OnEraseBkgnd(CDC* dc) {
    CDialog::OnEraseBkgnd(dc);
    layout.OnEraseBkgnd(dc);
    return TRUE;
}

HBRUSH CMacroTabPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    Vrk_ControlType type = ctFrame;
    // Designed texts let the picture show through. A frame paints only its caption, which
    // stands on the face colour over the frame line, as in the designer.
    if (wnd && dc && layout.getDynControlType(wnd->GetDlgCtrlID(), type) && type == ctText) {
        dc->SetBkMode(TRANSPARENT);
        return GetStockBrush(NULL_BRUSH);
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

void CMacroTabPage::OnDestroy() {
    ready_ = false;
    CDialog::OnDestroy();
}
