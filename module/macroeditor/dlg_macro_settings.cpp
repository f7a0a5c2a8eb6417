/*
 * Shows a macro's settings on five pages inside one tab control. OnInitDialog creates every page
 * at once, gives each a pointer to the dialog's record, and changePage then only hides and shows
 * them. Page fields reach the record when the page windows are destroyed, while the property lists
 * are written back by OnOK alone. The caller therefore fills `data` before the dialog runs and
 * goes by its result before using what came back.
 */
#include "module/macroeditor/dlg_macro_settings.h"

#include <algorithm>

#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/frame/module_entry.h"
#include "module/macroeditor/tab_macro_filter.h"
#include "module/macroeditor/tab_macro_settings.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/tab_ctrl.h"

namespace {

using namespace vrk::win;
using D = CDlgMacroSettings;

// Positions and sizes are in dialog units. The texts stay empty here because OnInitDialog sets
// them from the text table.
DialogTemplate settingsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 275;
    t.cy = 305;
    auto& items = t.items;
    items.push_back(rc::control(u"", D::IDC_TAB, u"SysTabControl32", WS_TABSTOP, 4, 4, 267, 278));
    items.push_back(rc::defPushButton(u"", IDOK, 164, 286, 50, 15));
    items.push_back(rc::pushButton(u"", IDCANCEL, 220, 286, 50, 15));
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(settingsTemplate());

// The tabs in order: caption (dialog text).
constexpr int kTabTexts[] = {917, 918, 919, 875, 755};

}  // namespace

CDlgMacroSettings::CDlgMacroSettings(CWnd* parent) : CAcUiTabMainDialog(IDD, parent) {}

// A window still open is destroyed here, while this class's OnDestroy and members still exist. In
// the base destructor the override would no longer be called, and the pages could not store.
CDlgMacroSettings::~CDlgMacroSettings() {
    if (IsWindow()) DestroyWindow();
}

CTabCtrl* CDlgMacroSettings::tabControl() const { return dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB)); }

// Answers null for an index out of range, a page that failed to create and a page whose window is
// gone, so callers have one test to make.
CMacroSettingsPage* CDlgMacroSettings::page(int index) const {
    if (index < 0 || index >= kPageCount) return nullptr;
    CMacroSettingsPage* p = pages_[std::size_t(index)].get();
    return p && p->IsWindow() ? p : nullptr;
}

// Casting a null page gives null again, so these five keep the rule of page().
CTabMacroFilter* CDlgMacroSettings::filterPage() const { return dynamic_cast<CTabMacroFilter*>(page(kFilter)); }
CTabMacroFilter2* CDlgMacroSettings::filter2Page() const { return dynamic_cast<CTabMacroFilter2*>(page(kFilter2)); }
CTabMacroFilterProps* CDlgMacroSettings::propertiesPage() const { return dynamic_cast<CTabMacroFilterProps*>(page(kProperties)); }
CTabMacroVariables* CDlgMacroSettings::variablesPage() const { return dynamic_cast<CTabMacroVariables*>(page(kVariables)); }
CTabMacroGroups* CDlgMacroSettings::groupsPage() const { return dynamic_cast<CTabMacroGroups*>(page(kGroups)); }

BOOL CDlgMacroSettings::OnInitDialog() {
    CAcUiTabMainDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 916}, {IDOK, 1}, {IDCANCEL, 2}});
    CTabCtrl* tabs = tabControl();
    {
        // The pages' templates are the module's, whoever called.
        vrk::ui::ModuleResourceScope resources;
        pages_[kFilter] = std::make_unique<CTabMacroFilter>();
        pages_[kFilter2] = std::make_unique<CTabMacroFilter2>();
        // This page gets lists of its own before its window is created. Cancel can therefore drop
        // edits to them by not copying them back.
        auto props = std::make_unique<CTabMacroFilterProps>();
        props->propertySets = data.propertySets;
        props->propertyNames = data.propertyNames;
        props->propertyLayouts = data.propertyLayouts;
        pages_[kProperties] = std::move(props);
        pages_[kVariables] = std::make_unique<CTabMacroVariables>();
        pages_[kGroups] = std::make_unique<CTabMacroGroups>();
        for (int i = 0; i < kPageCount; ++i) {
            auto& p = pages_[std::size_t(i)];
            tabs->InsertItem(i, dialString(kTabTexts[i]).view());
            // The record is set first because Create already runs the page's initialization before
            // it returns.
            p->setSettings(&data, this);
            // A page that cannot be created is dropped but its tab stays, so tab and page indexes
            // keep matching.
            if (!p->Create(p->GetTemplateID(), tabs)) p.reset();
        }
    }
    placePages();
    // SetCurSel sends no TCN_SELCHANGE, so the first page has to be shown by hand.
    tabs->SetCurSel(kFilter);
    changePage();
    return TRUE;
}

void CDlgMacroSettings::placePages() {
    CTabCtrl* tabs = tabControl();
    if (!tabs) return;
    const CRect area = vrk::ui::tabPageRect(*tabs);
    for (auto& p : pages_)
        if (p && p->IsWindow()) p->MoveWindow(area.left, area.top, area.Width(), area.Height());
}

void CDlgMacroSettings::changePage() {
    for (auto& p : pages_)
        if (p && p->IsWindow()) p->ShowWindow(SW_HIDE);
    const CTabCtrl* tabs = tabControl();
    // With no tab selected GetCurSel gives -1; page() answers null for it and all pages stay
    // hidden.
    currentPage_ = tabs ? tabs->GetCurSel() : -1;
    if (CMacroSettingsPage* p = page(currentPage_)) p->ShowWindow(SW_SHOW);
}

BOOL CDlgMacroSettings::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == UINT_PTR(IDC_TAB) && header->code == TCN_SELCHANGE) {
        changePage();
        return TRUE;
    }
    return CAcUiTabMainDialog::OnNotify(wParam, lParam, result);
}

void CDlgMacroSettings::OnOK() {
    // This must come before the base call ends the dialog: once the page's window is gone,
    // propertiesPage() answers null and the edits would be lost.
    if (CTabMacroFilterProps* props = propertiesPage()) props->storeIntoRecord();
    CAcUiTabMainDialog::OnOK();
}

void CDlgMacroSettings::OnDestroy() {
    // Each page stores its fields into the record as its window goes.
    for (auto& p : pages_)
        if (p && p->IsWindow()) p->DestroyWindow();
    CAcUiTabMainDialog::OnDestroy();
}
