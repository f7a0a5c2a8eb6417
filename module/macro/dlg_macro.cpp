/*
 * Builds and runs the macro dialog: the window template, the anchors for resizing, one page per
 * tab of macroData, and the buttons and lists that pass the person's choices on to the core.
 * OnInitDialog creates the pages through rebuildTabs, selects the start tab, fills the lists and
 * starts the clash check. Changes that bring other macro data then follow one path: update
 * macroData, rebuildTabs, fillLists, fitSize. A tab's index in macroData.tabs is also its index in
 * tabPages_, while the tab control has its own positions. OnDestroy stores the window size and
 * takes the pages down before the base class finishes.
 */
#include "module/macro/dlg_macro.h"

#include <algorithm>
#include <iterator>

#include "core/dialogs/dialog_helpers.h"
#include "core/drawing/drawing_actions.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/module_entry.h"
#include "module/macro/macro_launchers.h"
#include "module/macro/macro_tab_general.h"
#include "module/macrodetail/macro_tab_prof.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_open_save.h"
#include "platform/cad/command_line.h"
#include "platform/cad/host_window.h"
#include "platform/win/api.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/tab_ctrl.h"

namespace {

using namespace vrk::win;
using D = CDlgMacro;
using R = CResizer;

// The icon buttons: control, icon, tooltip (dialog texts).
struct IconButton {
    int id;
    UINT icon;
    int tooltip;
};
// A row's position here is also its position in iconButtons_, so the table must not have more rows
// than that array has elements.
constexpr IconButton kIconButtons[] = {
    {D::IDC_SELECT_OTHER, 217, 973}, {D::IDC_VIEW_ISO, 218, 974},   {D::IDC_VIEW_FRONT, 220, 975},
    {D::IDC_VIEW_SIDE, 222, 976},    {D::IDC_VIEW_TOP, 221, 977},   {D::IDC_CLASH, 237, 980},
    {D::IDC_LOAD_PROPS, 232, 978},   {D::IDC_SAVE_PROPS, 233, 979},
};

// The view buttons and the directions they ask for.
constexpr std::pair<int, int> kViewButtons[] = {
    {D::IDC_VIEW_ISO, 3}, {D::IDC_VIEW_FRONT, 0}, {D::IDC_VIEW_SIDE, 1}, {D::IDC_VIEW_TOP, 2}};

// The frame around the largest page: tab headers, buttons, lists, window frame.
constexpr int kFrameWidth = 47, kFrameHeight = 160;
// What the pages are taken to need before the window has its size.
constexpr int kUnsizedPageWidth = 280, kUnsizedPageHeight = 300;

// The texts stay empty here because OnInitDialog sets them from the dialog texts. The tab control,
// the Close button and the second frame share the right edge 253 (4 + 249, 219 + 34, 130 + 123),
// which leaves a margin of 4 in the width of 257.
DialogTemplate macroTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 257;
    t.cy = 175;
    t.style |= WS_THICKFRAME | WS_MINIMIZEBOX;
    auto& items = t.items;
    items.push_back(rc::control(u"", D::IDC_TAB, u"SysTabControl32", WS_TABSTOP, 4, 4, 249, 120));
    constexpr int row = 128, icon = 16, height = 14;
    const int leftButtons[] = {D::IDC_SELECT_OTHER, D::IDC_VIEW_ISO, D::IDC_VIEW_FRONT, D::IDC_VIEW_SIDE,
                               D::IDC_VIEW_TOP};
    int x = 4;
    for (int id : leftButtons) {
        items.push_back(rc::pushButton(u"", id, x, row, icon, height, BS_ICON));
        // The extra 4 sets the first button apart from the view buttons: they start at 4, 24, 40,
        // 56 and 72, and x ends at 88. The clash button then lands at 92 and the reapply button at
        // 112.
        x += icon + (id == D::IDC_SELECT_OTHER ? 4 : 0);
    }
    items.push_back(rc::control(u"", D::IDC_CLASH, u"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON | WS_TABSTOP,
                                x + 4, row, icon, height));
    items.push_back(rc::pushButton(u"", D::IDC_REAPPLY, x + 24, row, 68, height));
    items.push_back(rc::pushButton(u"", D::IDC_LOAD_PROPS, 183, row, icon, height, BS_ICON));
    items.push_back(rc::pushButton(u"", D::IDC_SAVE_PROPS, 199, row, icon, height, BS_ICON));
    items.push_back(rc::defPushButton(u"", IDOK, 219, row, 34, height));
    items.push_back(rc::groupBox(u"", D::IDC_GROUP_FRAME, 4, 146, 123, 26));
    items.push_back(rc::comboBox(D::IDC_GROUP_LIST, 10, 156, 111, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::groupBox(u"", D::IDC_MACRO_FRAME, 130, 146, 123, 26));
    items.push_back(rc::comboBox(D::IDC_MACRO_LIST, 136, 156, 111, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    return t;
}
// Constructed during static initialization, so macroTemplate() may use constants but must not
// depend on global objects of other translation units.
const vrk::ui::ModuleDialogTemplate registered(macroTemplate());

// A control that follows the bottom-left or bottom-right corner.
constexpr R::CBorderInfo bottomLeft(int id) {
    // The edges come in the order left, top, right, bottom. Tying one edge of an axis and keeping
    // the size on the other moves the control without stretching it.
    return {id, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)};
}
constexpr R::CBorderInfo bottomRight(int id) {
    return {id, R::keepSize(), R::keepSize(), R::toDialog(R::Right), R::toDialog(R::Bottom)};
}

// In table order: a control comes after those whose edges it follows.
constexpr R::CBorderInfo kAnchors[] = {
    {D::IDC_TAB, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    bottomLeft(D::IDC_SELECT_OTHER),
    bottomLeft(D::IDC_VIEW_ISO),
    bottomLeft(D::IDC_VIEW_FRONT),
    bottomLeft(D::IDC_VIEW_SIDE),
    bottomLeft(D::IDC_VIEW_TOP),
    bottomLeft(D::IDC_CLASH),
    bottomLeft(D::IDC_REAPPLY),
    bottomRight(D::IDC_LOAD_PROPS),
    bottomRight(D::IDC_SAVE_PROPS),
    bottomRight(IDOK),
    {D::IDC_GROUP_FRAME, R::toDialog(R::Left), R::keepSize(), R::proportional(), R::toDialog(R::Bottom)},
    {D::IDC_GROUP_LIST, R::toDialog(R::Left), R::keepSize(), R::toControl(D::IDC_GROUP_FRAME, R::Right),
     R::toDialog(R::Bottom)},
    {D::IDC_MACRO_FRAME, R::toControl(D::IDC_GROUP_FRAME, R::Right), R::keepSize(), R::toDialog(R::Right),
     R::toDialog(R::Bottom)},
    {D::IDC_MACRO_LIST, R::toControl(D::IDC_MACRO_FRAME, R::Left), R::keepSize(), R::toDialog(R::Right),
     R::toDialog(R::Bottom)},
};

// Gives -1 both when nothing is selected and when the control is missing or is no combo box, so
// callers have a single "none" value to handle.
int comboSelection(const CWnd& dialog, int id) {
    const auto* combo = dynamic_cast<const CComboBox*>(dialog.GetDlgItem(id));
    return combo ? combo->GetCurSel() : -1;
}

}  // namespace

// ---------------------------------------------------------------- keys

Vrk_String CDlgMacro::sizeKey(const MacroData& data) {
    // One object is named by its macro, several by their group, and several without a valid group
    // by their number, so three ungrouped objects give "EDITVARS_3_MACROS". The group is not
    // looked at when there is exactly one object.
    Vrk_String key = u"EDITVARS_";
    if (data.macroObjects.length() == 1) {
        // Takes the first name, not the one at macroIndex, so choosing another entry in the macro
        // list does not by itself change the key. Without names the key stays the bare prefix.
        if (!data.macroNames.isEmpty()) key += data.macroNames[0];
    } else if (data.groupKeys.isValid(data.groupIndex)) {
        key += u"GROUP_" + data.groupKeys[data.groupIndex];
    } else {
        key += Vrk_String(data.macroObjects.length()) + u"_MACROS";
    }
    return key;
}

// ---------------------------------------------------------------- life

CDlgMacro::CDlgMacro(CWnd* parent) : CAcUiTabMainDialog(IDD, parent) {}

CDlgMacro::~CDlgMacro() {
    // While this class's handlers still exist: the size is saved and the pages go with them.
    if (IsWindow()) DestroyWindow();
}

// The order matters: the controls must exist before they are subclassed, the template size must be
// read before the window is resized, and the tabs must be built before the start tab can be
// selected.
BOOL CDlgMacro::OnInitDialog() {
    CAcUiTabMainDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{IDC_GROUP_FRAME, 755}, {IDC_MACRO_FRAME, 981}, {IDC_REAPPLY, 982}, {IDOK, 285}});
    for (std::size_t i = 0; i < std::size(kIconButtons); ++i) {
        CButtonST& button = iconButtons_[i];
        button.SubclassDlgItem(kIconButtons[i].id, this);
        button.SetIcon(kIconButtons[i].icon);
        button.SetTooltipText(dialString(kIconButtons[i].tooltip));
        if (kIconButtons[i].id == IDC_CLASH) button.SetCheckBox();
    }

    // These two values are the lower limit in neededSize, so they have to be in place before the
    // first fitSize below.
    getDlgSize(this, minWidth_, minHeight_, true);
    resizer_.Init(this, kAnchors, std::size(kAnchors));
    rebuildTabs();

    const int start = macroData.findTab(macroData.startTab);
    // A tab name that is not found gives a negative index, and a tab without an entry makes
    // selectTab fail. Either way the tab chosen by rebuildTabs stays.
    const bool started = start >= 0 && selectTab(start);
    // Selecting an entry from code sends no TCN_SELCHANGE, so the page has to be switched by hand.
    if (started) showCurrentPage();
    fillLists();
    ChangeDlgSize(this, windowKey(macroData), false);
    fitSize();
    // The caller asked for the start tab's advanced profile dialog at once.
    if (auto* profiles = dynamic_cast<CMacroTabProf*>(page(start)); started && macroData.openAdvanced && profiles)
        profiles->openAdvancedDialog();

    clashInitDlgStarted(slot);
    clashResetInfo(slot, macroData.macroObjects);
    // The button takes its state from the core, which keeps the clash status per slot; the dialog
    // has no flag of its own.
    CheckDlgButton(IDC_CLASH, clashGetStatus(slot) ? BST_CHECKED : BST_UNCHECKED);
    clashcheck(slot, macroData.macroObjects);

    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // The focus stays where the pages put it.
    return FALSE;
}

// The size goes under the key of the macro shown last, which differs from the one at opening if
// other macros were selected meanwhile. It is written first, while the window and its controls
// still exist.
void CDlgMacro::OnDestroy() {
    WriteDlgSize(this, windowKey(macroData));
    clashDlgClosed(slot);
    destroyPages();
    CAcUiTabMainDialog::OnDestroy();
}

LRESULT CDlgMacro::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The host leaves the keyboard in a modeless macro dialog when the mouse crosses the drawing.
    if (message == WM_ACAD_KEEPFOCUS) return TRUE;
    return CAcUiTabMainDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- pages

CTabCtrl* CDlgMacro::tabControl() const { return dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB)); }

// Any index outside the pages gives null, -1 included, so callers can pass currentTab_ or a failed
// search without checking it first.
CMacroTabPage* CDlgMacro::page(int index) const {
    return index >= 0 && index < pageCount() ? tabPages_[std::size_t(index)].get() : nullptr;
}

// Makes the object without its window; rebuildTabs creates that once the owner and the tab index
// are set.
std::unique_ptr<CMacroTabPage> CDlgMacro::makePage(int tabType) const {
    switch (tabType) {
    case kGeneralTab:
    case kBoltTab:
    case kGeneralTab2:
        return std::make_unique<CMacroTabGeneral>();
    case kProfileTab: {
        auto page = std::make_unique<CMacroTabProf>();
        // The object made for this dialog alone goes after the page's advanced dialog.
        if (macroData.tempObjects && macroData.macroObjects.length() == 1)
            page->setSingleObject(macroData.macroObjects[0]);
        return page;
    }
    default:
        return nullptr;
    }
}

void CDlgMacro::destroyPages() {
    for (auto& p : tabPages_)
        if (p && p->IsWindow()) p->DestroyWindow();
    // The windows are gone by now, so the page objects can be released. Resetting currentTab_ as
    // well keeps rememberShownFocus from reaching a new page that happens to have the old index.
    tabPages_.clear();
    tabPageKinds_.clear();
    currentTab_ = -1;
}

// Translates the control's position into a tab index through the number stored in the entry. With
// tabs of types 0, 5 and 2 the middle one has no entry, so position 1 yields index 2. No selection
// makes GetItem fail and gives -1.
int CDlgMacro::selectedTabIndex() const {
    const CTabCtrl* tabs = tabControl();
    TCITEM item;
    item.mask = TCIF_PARAM;
    if (!tabs || !tabs->GetItem(tabs->GetCurSel(), &item)) return -1;
    return int(item.lParam);
}

// The reverse of selectedTabIndex: it searches the entries for the stored index, because the index
// cannot serve as a position. It does not show the page; the caller follows with showCurrentPage.
bool CDlgMacro::selectTab(int index) {
    CTabCtrl* tabs = tabControl();
    for (int i = 0; tabs && i < tabs->GetItemCount(); ++i) {
        TCITEM item;
        item.mask = TCIF_PARAM;
        if (tabs->GetItem(i, &item) && int(item.lParam) == index) {
            tabs->SetCurSel(i);
            return true;
        }
    }
    return false;
}

// The pointer leads into macroData.tabs, so it must not be kept across anything that replaces or
// resizes that list.
MacroTabData* CDlgMacro::selectedTab() {
    const int index = selectedTabIndex();
    return macroData.tabs.isValid(index) ? &macroData.tabs[index] : nullptr;
}

void CDlgMacro::rebuildTabs() {
    CTabCtrl* tabs = tabControl();
    if (!tabs) return;
    // The pages' templates are the module's, whoever called.
    vrk::ui::ModuleResourceScope resources;
    // This is a position in the control, not a tab index, and must be read before the entries are
    // deleted. No selection (-1) counts as the first position.
    const int remembered = std::max(tabs->GetCurSel(), 0);
    tabs->DeleteAllItems();
    destroyPages();
    for (int i = 0; i < macroData.tabs.length(); ++i) {
        const MacroTabData& tab = macroData.tabs[i];
        std::unique_ptr<CMacroTabPage> page = makePage(tab.tabType);
        // Runs for a tab without a page too, as does the push of the page itself below, so both
        // vectors stay parallel to macroData.tabs.
        tabPageKinds_.push_back(tab.tabType);
        if (page) {
            page->setOwner(this);
            page->setTabIndex(i);
            // The entry knows its tab: a tab without a page leaves no gap in the control, so
            // positions and tab indices part when one lies before others.
            TCITEM item;
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = tab.tabCaption;
            item.lParam = i;
            tabs->InsertItem(tabs->GetItemCount(), item);
            if (!page->Create(page->GetTemplateID(), tabs)) page.reset();
        }
        tabPages_.push_back(std::move(page));
    }
    // Has to wait until the entries exist, because the pages are placed below the header rectangle
    // of the first one.
    placePages();
    // A shorter list falls back to its first entry: position 3 remembered with two entries left
    // becomes 0.
    tabs->SetCurSel(remembered < tabs->GetItemCount() ? remembered : 0);
    showCurrentPage();
    EnDisCtrl(this, {IDC_LOAD_PROPS, IDC_SAVE_PROPS}, macroData.propListAllowed());
}

// The page starts 2 below the header and ends 3 before the right and 2 before the bottom edge of
// the tab control. With a client width of 400 and a header at 2 it is 395 wide and ends at 397.
// The std::max calls keep a very small control from giving negative sizes.
void CDlgMacro::placePages() {
    CTabCtrl* tabs = tabControl();
    if (!tabs) return;
    CRect header;
    if (!tabs->GetItemRect(0, &header)) header = CRect();
    CRect client;
    tabs->GetClientRect(&client);
    const int x = header.left, y = header.bottom + 2;
    for (auto& p : tabPages_)
        if (p && p->IsWindow())
            p->MoveWindow(x, y, std::max(client.Width() - x - 3, 0), std::max(client.Height() - y - 2, 0));
}

void CDlgMacro::rememberShownFocus() {
    if (CMacroTabPage* shown = page(currentTab_); shown && shown->IsWindow()) shown->rememberFocus();
}

void CDlgMacro::showCurrentPage() {
    // Must come before the hiding below, since a hidden page can no longer tell which of its
    // fields had the focus.
    rememberShownFocus();
    for (auto& p : tabPages_)
        if (p && p->IsWindow()) p->ShowWindow(SW_HIDE);
    const int selected = selectedTabIndex();
    if (CMacroTabPage* p = page(selected); p && p->IsWindow()) {
        p->ShowWindow(SW_SHOW);
        // Skipped the first time a page is shown in this dialog, when no focus has been noted yet;
        // focusFirst below then picks the control.
        if (shownOnce_) p->restoreFocus();
        shownOnce_ = true;
        // A page with nothing remembered yet starts at its first control, so that the focus
        // never stays on a page that was hidden.
        if (!p->IsChild(CWnd::GetFocus()) && !p->focusFirst()) p->SetFocus();
    }
    // Set last, because rememberShownFocus at the top still needs the index of the page being
    // left.
    currentTab_ = selected;
}

void CDlgMacro::fillLists() {
    SetWindowText(macroData.title);
    FillCombo(this, IDC_GROUP_LIST, macroData.groupTexts, macroData.groupIndex);
    FillCombo(this, IDC_MACRO_LIST, macroData.macroTexts, macroData.macroIndex);
}

// Before the first size message it uses the assumed page, 280 + 47 by 300 + 160, so 327 by 460.
// Afterwards width and height are each the maximum over the pages, so they may come from two
// different pages. The template size is the floor in both cases.
CSize CDlgMacro::neededSize() const {
    int width = 0, height = 0;
    if (!sized_) {
        width = kUnsizedPageWidth;
        height = kUnsizedPageHeight;
    } else {
        for (const auto& p : tabPages_) {
            if (!p || !p->IsWindow()) continue;
            int w = 0, h = 0;
            p->sizeNeeded(w, h);
            width = std::max(width, w);
            height = std::max(height, h);
        }
    }
    return CSize(std::max(width + kFrameWidth, minWidth_), std::max(height + kFrameHeight, minHeight_));
}

// Does nothing until OnSize has run once. The resize sends a size message in turn, which moves the
// controls and the pages along.
void CDlgMacro::fitSize() {
    if (!sized_) return;
    const CSize size = neededSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgMacro::OnSize(UINT type, int cx, int cy) {
    CAcUiTabMainDialog::OnSize(type, cx, cy);
    // The tab control has to get its new rectangle here first, because placePages measures it.
    resizer_.Move();
    sized_ = true;
    placePages();
}

// Windows can send this while the window is still being created, before any size message;
// neededSize answers with the assumed page size then.
void CDlgMacro::OnGetMinMaxInfo(MINMAXINFO* info) {
    CAcUiTabMainDialog::OnGetMinMaxInfo(info);
    const CSize minimum = neededSize();
    info->ptMinTrackSize.x = minimum.cx;
    info->ptMinTrackSize.y = minimum.cy;
}

// Refills the pages from macroData. With rememberFocus set, the focus is noted and put back if it
// was on the page shown, and left alone if it was elsewhere. With false the focus noted earlier is
// restored in either case, which suits a caller that has had another dialog open.
void CDlgMacro::refreshPages(bool rememberFocus) {
    CMacroTabPage* shown = page(currentTab_);
    if (shown && !shown->IsWindow()) shown = nullptr;
    // A change applied as a field loses the focus to a window outside the page (the tab control
    // on the press that switches pages, a button of the dialog) leaves the focus there.
    const bool focusOnPage = shown && shown->IsChild(CWnd::GetFocus());
    // Has to happen before fillPage, which may replace the contents of the field that has the
    // focus.
    if (rememberFocus && focusOnPage) shown->rememberFocus();
    for (auto& p : tabPages_)
        if (p && p->IsWindow()) p->fillPage();
    if (shown && (focusOnPage || !rememberFocus)) shown->restoreFocus();
    CheckDlgButton(IDC_CLASH, clashGetStatus(slot) ? BST_CHECKED : BST_UNCHECKED);
}

// The clash check comes after the loop, so that it sees the changes of every page together.
void CDlgMacro::applyAllPages() {
    for (auto& p : tabPages_)
        if (p && p->IsWindow()) p->applyPage();
    clashcheck(slot, macroData.macroObjects);
}

// ---------------------------------------------------------------- actions

BOOL CDlgMacro::PreTranslateMessage(MSG* msg) {
    // The tab control takes the focus on the press and only then tells that the selection
    // changes: the page shown notes its focus while it still has it.
    if (msg->message == WM_LBUTTONDOWN)
        if (const CTabCtrl* tabs = tabControl(); tabs && msg->hwnd == tabs->GetSafeHwnd()) rememberShownFocus();
    return CAcUiTabMainDialog::PreTranslateMessage(msg);
}

BOOL CDlgMacro::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The notification arrives when the control has already changed its selection, so
    // showCurrentPage can read the new one from it.
    if (header && header->idFrom == UINT_PTR(IDC_TAB) && header->code == TCN_SELCHANGE) {
        showCurrentPage();
        return TRUE;
    }
    return CAcUiTabMainDialog::OnNotify(wParam, lParam, result);
}

// Close and Escape are not handled here: IDOK and IDCANCEL reach the base class, whose OnOK and
// OnCancel overrides both call close().
BOOL CDlgMacro::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && (id == IDC_GROUP_LIST || id == IDC_MACRO_LIST)) {
        selectionListChanged(id == IDC_GROUP_LIST);
        return TRUE;
    }
    if (code != BN_CLICKED) return CAcUiTabMainDialog::OnCommand(wParam, lParam);
    for (const auto& [button, direction] : kViewButtons)
        if (id == button) return changeView(direction), TRUE;
    switch (id) {
    case IDC_SELECT_OTHER: selectOtherMacros(); return TRUE;
    // An automatic check box flips before it sends BN_CLICKED, so the state read here is already
    // the new one.
    case IDC_CLASH: clashSetStatus(slot, IsDlgButtonChecked(IDC_CLASH) == BST_CHECKED); return TRUE;
    case IDC_REAPPLY: reApply(); return TRUE;
    case IDC_LOAD_PROPS: loadProperties(); return TRUE;
    case IDC_SAVE_PROPS: saveProperties(); return TRUE;
    default: return CAcUiTabMainDialog::OnCommand(wParam, lParam);
    }
}

// A modal dialog steps aside through the host's editor command, a modeless one by hiding itself.
// The second half of the pair must run even when nothing was picked, so the early return comes
// after it.
void CDlgMacro::selectOtherMacros() {
    // The person picks in the drawing meanwhile.
    const bool modal = IsModal();
    if (modal) BeginEditorCommand();
    else ShowWindow(SW_HIDE);
    const bool changed = SelectOtherMacros(macroData);
    if (modal) CompleteEditorCommand();
    else ShowWindow(SW_SHOW);
    if (!changed) return;
    rebuildTabs();
    fillLists();
    clashResetInfo(slot, macroData.macroObjects);
    fitSize();
}

// The core addresses the view by tab name. Without a selected tab the button has no effect.
void CDlgMacro::changeView(int direction) {
    if (const MacroTabData* tab = selectedTab()) macroData.changeView(tab->tabName, direction);
}

// A failed run leaves the dialog open. After close() a modeless dialog may already be destroyed,
// so no member may be used past this line.
void CDlgMacro::reApply() {
    if (macroData.reApply()) close();
}

// Reads both lists whichever one changed; groupList tells the core which it was. The update fills
// macroData, so it must come before the pages are built from it.
void CDlgMacro::selectionListChanged(bool groupList) {
    macroData.groupIndex = comboSelection(*this, IDC_GROUP_LIST);
    macroData.macroIndex = comboSelection(*this, IDC_MACRO_LIST);
    UpdateAllFilterModified(macroData, groupList);
    rebuildTabs();
    fillLists();
    fitSize();
}

namespace {

// The stored property file the person chooses, or empty for Cancel.
Vrk_String choosePropertyFile(CWnd* over, const MacroData& data, bool save) {
    vrk::ui::ModuleResourceScope resources;
    CDlgOpenSave dialog(over);
    dialog.saveMode = save;
    data.getPropFiles(dialog.filteredNames, dialog.allNames, dialog.pathPrefix, dialog.pathSuffix);
    // An empty name is treated like Cancel, so the caller has one case to check.
    if (dialog.DoModal() != IDOK || dialog.chosenName.isEmpty()) return {};
    return dialog.pathOf(dialog.chosenName);
}

}  // namespace

void CDlgMacro::loadProperties() {
    rememberShownFocus();
    if (!macroData.propListAllowed()) return;
    const Vrk_String path = choosePropertyFile(this, macroData, false);
    if (path.isEmpty()) return;
    // A full copy, because readFromFile changes macroData in place and differences needs the old
    // values to tell what the file altered.
    const MacroData before = macroData;
    int count = 0;
    if (!macroData.readFromFile(path, count)) {
        acutPrintf(u"*Error* The property file %s could not be read.\n", path.c_str());
        return;
    }
    Vrk_StringArray names;
    AcArray<int> changes, profChanges;
    macroData.differences(before, names, changes, profChanges);
    if (count != 0) {
        const Vrk_String text = dialString(1507) + u".\n" + dialString(1508) + u" " + Vrk_String(count) + u" " +
                                dialString(1509) + u".\n\n" + dialString(1510);
        MessageBox(text, GetWindowText(), MB_OK | MB_ICONINFORMATION);
    }
    // A changed list of tabs cannot be applied tab by tab; its name goes with its code, so that
    // the two lists stay parallel.
    for (int i = changes.length() - 1; i >= 0; --i)
        if (changes[i] == kChangeTabs) {
            changes.removeAt(i);
            if (names.isValid(i)) names.removeAt(i);
        }
    macroData.setAllToMacro(names, changes, profChanges);
    // The file dialog and the message took the focus, so it is put back to what was noted at the
    // start of the method.
    refreshPages(false);
    clashcheck(slot, macroData.macroObjects);
}

void CDlgMacro::saveProperties() {
    if (!macroData.propListAllowed()) return;
    // Brings values still waiting in the fields into macroData before the file is written. They
    // are applied to the drawing even if the person then cancels the file dialog.
    applyAllPages();
    const Vrk_String path = choosePropertyFile(this, macroData, true);
    if (path.isEmpty()) return;
    if (!macroData.writeToFile(path))
        acutPrintf(u"*Error* The property file %s could not be written.\n", path.c_str());
}

void CDlgMacro::close() {
    // Direction 3 is the isometric view, the same one its button asks for.
    if (const MacroTabData* tab = selectedTab()) macroData.changeView(tab->tabName, 3);
    // Set before the dialog ends, so that the record copied out by the launcher carries it.
    macroData.closedFlag = true;
    if (IsModal()) {
        acedPostCommandPrompt();
        EndDialog(IDOK);
        return;
    }
    // The table destroys this dialog: nothing may touch it afterwards.
    EndDlgMacroModeless(slot);
}
