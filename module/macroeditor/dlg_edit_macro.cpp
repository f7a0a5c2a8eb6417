/*
 * Runs the macro editor window: a module list on top, four tab pages below it and buttons that
 * start work in the drawing. The window and its drawing calls share one `data` record, which names
 * the current module. A change of module goes through switchToModule, which updates that record
 * and reloads the pages, so edits still held in page controls have to be stored before it.
 * Commands that need the drawing hide the window first and show it again afterwards. The window
 * can run modal or modeless, and close() ends each in its own way.
 */
#include "module/macroeditor/dlg_edit_macro.h"

#include <algorithm>

#include "core/dialogs/dialog_helpers.h"
#include "core/drawing/drawing_actions.h"
#include "core/drawing/macro_editor_actions.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/module_entry.h"
#include "module/macroeditor/dlg_macro_settings.h"
#include "module/macroeditor/tab_edit_constraints.h"
#include "module/macroeditor/tab_edit_vars.h"
#include "module/macroeditor/tab_geometries.h"
#include "module/macroeditor/tab_macro_commands.h"
#include "module/resources/module_resources.h"
#include "module/spreadsheet/dlg_prompt_string.h"
#include "platform/cad/command_line.h"
#include "platform/cad/host_window.h"
#include "platform/win/controls/combo_box.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/tab_ctrl.h"

namespace {

using namespace vrk::win;
using D = CDlgEditMacro;

// Controls keep a margin of 4 units: the tab control ends at 4 + 216 = 220 of 224, as does the OK
// button at 170 + 50. The captions are empty because OnInitDialog sets the texts and icons.
DialogTemplate editMacroTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 224;
    t.cy = 223;
    t.style |= WS_THICKFRAME;
    auto& items = t.items;
    items.push_back(rc::pushButton(u"", D::IDC_SELECT_OTHER, 4, 4, 46, 15, BS_ICON));
    items.push_back(rc::comboBox(D::IDC_MODULES, 53, 5, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(rc::pushButton(u"", D::IDC_ADD_MODULE, 146, 4, 16, 15, BS_ICON));
    items.push_back(rc::pushButton(u"", D::IDC_RENAME_MODULE, 164, 4, 38, 15));
    items.push_back(rc::pushButton(u"", D::IDC_REMOVE_MODULE, 204, 4, 16, 15, BS_ICON));
    items.push_back(rc::control(u"", D::IDC_TAB, u"SysTabControl32", WS_TABSTOP, 4, 23, 216, 177));
    items.push_back(rc::pushButton(u"", D::IDC_SETTINGS, 4, 204, 56, 15));
    items.push_back(rc::pushButton(u"", D::IDC_ZOOM, 63, 204, 16, 15, BS_ICON));
    items.push_back(rc::defPushButton(u"", IDOK, 170, 204, 50, 15));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(editMacroTemplate());

struct IconButton {
    int id;
    UINT icon;
    int tooltip;
};
// The row number is also the index into iconButtons_, so that member needs at least as many
// elements as there are rows here.
constexpr IconButton kIconButtons[] = {{D::IDC_SELECT_OTHER, 217, 865},
                                       {D::IDC_ADD_MODULE, 212, 866},
                                       {D::IDC_REMOVE_MODULE, 206, 867},
                                       {D::IDC_ZOOM, 234, 868}};

// Anchor codes (horizontal, vertical) of the window's controls.
constexpr struct {
    int id, horizontal, vertical;
} kAnchors[] = {{D::IDC_SELECT_OTHER, 3, 3}, {D::IDC_MODULES, 6, 3},  {D::IDC_ADD_MODULE, 5, 3},
                {D::IDC_RENAME_MODULE, 5, 3}, {D::IDC_REMOVE_MODULE, 5, 3}, {D::IDC_TAB, 6, 6},
                {D::IDC_SETTINGS, 3, 5},      {D::IDC_ZOOM, 3, 5},     {IDOK, 5, 5}};

// The tabs in order: caption (dialog text).
constexpr int kTabTexts[] = {873, 874, 875, 876};

}  // namespace

CDlgEditMacro::CDlgEditMacro(CWnd* parent) : CAcUiTabMainDialog(IDD, parent) {}

CDlgEditMacro::~CDlgEditMacro() {
    // While this class's handlers still exist: the pages store their edits and the size is saved.
    if (IsWindow()) DestroyWindow();
}

CTabCtrl* CDlgEditMacro::tabControl() const { return dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB)); }

// Null for an index out of range, for a page that could not be created and for one whose window is
// gone. Callers therefore only test the pointer, and a currentPage_ of -1 needs no special case.
CMacroEditorPage* CDlgEditMacro::page(int index) const {
    if (index < 0 || index >= kPageCount) return nullptr;
    CMacroEditorPage* p = pages_[std::size_t(index)].get();
    return p && p->IsWindow() ? p : nullptr;
}

// The casts pass a null from page() through, so these four return null under the same conditions.
CTabEditConstraints* CDlgEditMacro::constraintsPage() const { return dynamic_cast<CTabEditConstraints*>(page(kConstraints)); }
CTabGeometries* CDlgEditMacro::geometriesPage() const { return dynamic_cast<CTabGeometries*>(page(kGeometries)); }
CTabEditVars* CDlgEditMacro::variablesPage() const { return dynamic_cast<CTabEditVars*>(page(kVariables)); }
CTabMacroCommands* CDlgEditMacro::commandsPage() const { return dynamic_cast<CTabMacroCommands*>(page(kCommands)); }

BOOL CDlgEditMacro::OnInitDialog() {
    CAcUiTabMainDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 869}, {IDC_SELECT_OTHER, 870}, {IDC_RENAME_MODULE, 871}, {IDC_SETTINGS, 872}, {IDOK, 285}});
    for (std::size_t i = 0; i < std::size(kIconButtons); ++i) {
        CButtonST& button = iconButtons_[i];
        button.SubclassDlgItem(kIconButtons[i].id, this);
        button.SetIcon(kIconButtons[i].icon);
        button.SetTooltipText(dialString(kIconButtons[i].tooltip));
    }
    // Measured before ChangeDlgSize below applies a saved size; otherwise an enlarged window would
    // become its own minimum.
    getDlgSize(this, minWidth_, minHeight_, true);
    layout_.setUp(GetSafeHwnd());
    // The codes are set before ChangeDlgSize, because a resize leads to OnSize, which places the
    // controls by them.
    for (const auto& a : kAnchors) layout_.setCodes(a.id, a.horizontal, a.vertical);
    fillModules();

    CTabCtrl* tabs = tabControl();
    {
        // The pages' templates are the module's, whoever called.
        vrk::ui::ModuleResourceScope resources;
        pages_[kConstraints] = std::make_unique<CTabEditConstraints>();
        pages_[kGeometries] = std::make_unique<CTabGeometries>();
        pages_[kVariables] = std::make_unique<CTabEditVars>();
        pages_[kCommands] = std::make_unique<CTabMacroCommands>();
        for (int i = 0; i < kPageCount; ++i) {
            tabs->InsertItem(i, dialString(kTabTexts[i]).view());
            // The editor is set before Create so that a page can already reach it while its window
            // is being initialised.
            pages_[std::size_t(i)]->setEditor(this);
            // A page that fails to open is dropped but its tab stays, which keeps tab numbers
            // equal to page numbers; that tab then shows nothing.
            if (!pages_[std::size_t(i)]->Create(pages_[std::size_t(i)]->GetTemplateID(), tabs)) pages_[std::size_t(i)].reset();
        }
    }
    placePages();
    // Setting the selection from code sends no TCN_SELCHANGE, so changePage has to be called by
    // hand.
    tabs->SetCurSel(kConstraints);
    changePage();
    if (CWnd* name = constraintsPage() ? constraintsPage()->GetDlgItem(CTabEditConstraints::IDC_NAME) : nullptr) {
        name->SetFocus();
        // The range 0 to -1 selects the whole text, so typing replaces it.
        name->SendMessage(EM_SETSEL, 0, -1);
    }
    ChangeDlgSize(this, kSizeKey, false);
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it to the first
    // control.
    return FALSE;
}

void CDlgEditMacro::OnDestroy() {
    // Everything is stored while the page windows still exist: once they are destroyed, the page
    // accessors return null and the edits would be skipped silently.
    if (CTabEditConstraints* constraints = constraintsPage()) constraints->storeRow();
    leaveCurrentPage();
    if (CTabEditVars* vars = variablesPage()) vars->store();
    WriteDlgSize(this, kSizeKey);
    for (auto& p : pages_)
        if (p && p->IsWindow()) p->DestroyWindow();
    CAcUiTabMainDialog::OnDestroy();
}

void CDlgEditMacro::OnSize(UINT type, int cx, int cy) {
    CAcUiTabMainDialog::OnSize(type, cx, cy);
    // The tab control must have its new size first, since placePages derives the page area from
    // it.
    layout_.place();
    placePages();
}

void CDlgEditMacro::OnGetMinMaxInfo(MINMAXINFO* info) {
    CAcUiTabMainDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = minWidth_;
    info->ptMinTrackSize.y = minHeight_;
}

void CDlgEditMacro::placePages() {
    CTabCtrl* tabs = tabControl();
    if (!tabs) return;
    const CRect area = vrk::ui::tabPageRect(*tabs);
    // Hidden pages are moved too, so switching tabs needs no placing.
    for (auto& p : pages_)
        if (p && p->IsWindow()) p->MoveWindow(area.left, area.top, area.Width(), area.Height());
}

// ---------------------------------------------------------------- pages

void CDlgEditMacro::leaveCurrentPage() {
    if (CMacroEditorPage* p = page(currentPage_)) p->leavePage();
}

void CDlgEditMacro::changePage() {
    for (auto& p : pages_)
        if (p && p->IsWindow()) p->ShowWindow(SW_HIDE);
    // currentPage_ still names the old page here; it is left before the new selection is read. If
    // the selection has not changed, the same page is left and shown again.
    leaveCurrentPage();
    const CTabCtrl* tabs = tabControl();
    currentPage_ = tabs ? tabs->GetCurSel() : -1;
    if (CMacroEditorPage* p = page(currentPage_)) {
        p->showPage();
        p->ShowWindow(SW_SHOW);
    }
}

void CDlgEditMacro::reloadPages() {
    if (CTabEditConstraints* p = constraintsPage()) p->reload();
    if (CTabGeometries* p = geometriesPage()) p->reload();
    if (CTabEditVars* p = variablesPage()) p->load();
}

void CDlgEditMacro::storeEdits() {
    // Call this before the current module changes, as moduleSelected and renameModule do, so that
    // the edits are stored while `data` still names the module they belong to.
    if (CTabEditConstraints* p = constraintsPage()) p->storeRow();
    if (CTabEditVars* p = variablesPage()) p->store();
}

BOOL CDlgEditMacro::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The notification comes after the tab control has switched, so changePage can read the new
    // selection from it.
    if (header && header->idFrom == UINT_PTR(IDC_TAB) && header->code == TCN_SELCHANGE) {
        changePage();
        return TRUE;
    }
    return CAcUiTabMainDialog::OnNotify(wParam, lParam, result);
}

// ---------------------------------------------------------------- modules

void CDlgEditMacro::fillModules() {
    Vrk_StringArray names;
    MacroGetModules(&data, names);
    FillCombo(this, IDC_MODULES, names, names.findAt(data.currentModule));
}

void CDlgEditMacro::switchToModule(int index) {
    const auto& modules = vrk::ui::dialogItem<CComboBox>(*this, IDC_MODULES);
    // An empty selection arrives as -1 and changes nothing; with three modules, 0 to 2 are
    // accepted. The name is taken from the combo box, so the list must be filled before this is
    // called.
    if (index < 0 || index >= modules.GetCount()) return;
    data.currentModule = modules.GetLBText(index);
    SetCurrentModule(&data, data.currentModule);
    reloadPages();
}

void CDlgEditMacro::moduleSelected() {
    // Leave and store come first, because switchToModule reloads the pages and would overwrite
    // what they hold.
    leaveCurrentPage();
    storeEdits();
    switchToModule(vrk::ui::dialogItem<CComboBox>(*this, IDC_MODULES).GetCurSel());
    // The page shown stays shown: it is the current one again.
    if (CMacroEditorPage* p = page(currentPage_)) p->showPage();
}

void CDlgEditMacro::selectOtherMacro() {
    beginDrawingInteraction();
    const bool picked = SelectOtherMacro(&data);
    // Ends the interaction before the result is tested, so the window comes back after a cancelled
    // pick as well.
    endDrawingInteraction();
    if (!picked) return;
    fillModules();
    switchToModule(vrk::ui::dialogItem<CComboBox>(*this, IDC_MODULES).GetCurSel());
}

void CDlgEditMacro::renameModule() {
    Vrk_DlgPromptString prompt(this);
    prompt.title = dialString(877);
    prompt.prompt = dialString(878);
    prompt.value = data.currentModule;
    prompt.okCaption = dialString(1);
    prompt.cancelCaption = dialString(2);
    if (prompt.DoModal() != IDOK || !prompt.confirmed) return;
    // The position is kept because fillModules selects by data.currentModule, which may still be
    // the old name. Selecting the position again lets switchToModule pick up the new name from the
    // list.
    const int remembered = vrk::ui::dialogItem<CComboBox>(*this, IDC_MODULES).GetCurSel();
    storeEdits();
    if (!RenameModule(&data, prompt.value)) return;
    fillModules();
    vrk::ui::dialogItem<CComboBox>(*this, IDC_MODULES).SetCurSel(remembered);
    switchToModule(remembered);
}

void CDlgEditMacro::removeModule() {
    auto& modules = vrk::ui::dialogItem<CComboBox>(*this, IDC_MODULES);
    const int selected = modules.GetCurSel();
    // Nothing selected names no module: nothing is removed.
    if (selected < 0) return;
    RemoveModule(&data, Vrk_String(modules.GetLBText(selected)));
    Vrk_StringArray names;
    MacroGetModules(&data, names);
    // Keeps the same position, or moves to the new last module. With three modules and index 2
    // removed, min(2, 1) gives 1. When no module is left the result is -1, and switchToModule
    // returns at once.
    const int index = std::min(selected, names.length() - 1);
    FillCombo(this, IDC_MODULES, names, index);
    switchToModule(index);
}

// ---------------------------------------------------------------- commands

void CDlgEditMacro::beginDrawingInteraction() {
    // Each call needs a matching endDrawingInteraction on every path, or the window stays hidden
    // and the editor command open.
    ShowWindow(SW_HIDE);
    BeginEditorCommand();
}

void CDlgEditMacro::endDrawingInteraction() {
    CompleteEditorCommand(TRUE);
    ShowWindow(SW_SHOW);
}

bool CDlgEditMacro::runMacroCommand(int command) {
    beginDrawingInteraction();
    const bool done = StartMacroCommand(&data, command);
    endDrawingInteraction();
    // A command that did not finish leaves the tabs, the list and the pages as they were.
    if (!done) return false;
    // These commands bring the constraints tab to the front. The tab is selected from code, so
    // changePage is called directly, and the pages are reloaded once the module list is up to
    // date.
    if (command >= 0 && command <= 10) {
        if (CTabCtrl* tabs = tabControl()) tabs->SetCurSel(kConstraints);
        changePage();
        FillCombo(this, IDC_MODULES, data.moduleNames, findModule(data.moduleNames, data.currentModule));
        reloadPages();
    } else if (command == kAddModuleCommand) {
        Vrk_StringArray names;
        MacroGetModules(&data, names);
        // The last name is taken to be the added module: with four names, index 3 is selected and
        // switched to.
        FillCombo(this, IDC_MODULES, names, names.length() - 1);
        switchToModule(names.length() - 1);
    }
    return true;
}

void CDlgEditMacro::editSettings() {
    CDlgMacroSettings settings(this);
    // The dialog works on its own settings record, which has to be filled before DoModal opens it.
    GetMacroSettings(data.macroObject, settings.data);
    int result = IDCANCEL;
    {
        vrk::ui::ModuleResourceScope resources;
        result = int(settings.DoModal());
    }
    // The pages store into the dialog's copy also on Cancel: only OK reaches the macro.
    if (result == IDOK) SetMacroSettings(data.macroObject, settings.data);
}

void CDlgEditMacro::zoom() {
    // A second click that arrives while the zoom is still running is ignored, so editor commands
    // do not nest.
    if (zoomBusy_) return;
    zoomBusy_ = true;
    // The window stays where the person sees it while the drawing zooms.
    BeginEditorCommand();
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(SW_SHOWNA);
    ZoomCommand();
    CompleteEditorCommand(TRUE);
    zoomBusy_ = false;
}

BOOL CDlgEditMacro::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Selecting an entry from code sends no CBN_SELCHANGE, so refilling the list does not come
    // back here; only the person's choice does.
    if (id == IDC_MODULES && code == CBN_SELCHANGE) {
        moduleSelected();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SELECT_OTHER: selectOtherMacro(); return TRUE;
        case IDC_RENAME_MODULE: renameModule(); return TRUE;
        case IDC_REMOVE_MODULE: removeModule(); return TRUE;
        case IDC_ADD_MODULE: runMacroCommand(kAddModuleCommand); return TRUE;
        case IDC_ZOOM: zoom(); return TRUE;
        case IDC_SETTINGS: editSettings(); return TRUE;
        default: break;
        }
    }
    return CAcUiTabMainDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- closing

void CDlgEditMacro::close(int result) {
    // Only the modeless path sets the flag. It is set before the teardown starts, so a further
    // close request during it returns here instead of ending the window twice.
    if (closing_) return;
    if (!modeless) {
        // Only a modal run hands `result` to its caller; the modeless path ignores it.
        EndDialog(result);
        return;
    }
    closing_ = true;
    // The module's table destroys this window and deletes it: nothing may touch it afterwards.
    EndDlgEditConstraints();
}

void CDlgEditMacro::OnOK() { close(IDOK); }

void CDlgEditMacro::OnCancel() { close(IDCANCEL); }
