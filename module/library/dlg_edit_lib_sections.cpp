/*
 * Hosts three pages under one tab control and keeps them in step with each other. The pages are
 * created once, when the dialog opens, and after that are only shown, hidden and resized.
 * Switching to the types page first commits the groups page, then refills the types page's lists.
 * OK puts the values page's save question before it commits the other two pages and closes.
 */
#include "module/library/dlg_edit_lib_sections.h"

#include <algorithm>

#include "core/dialogs/dialog_helpers.h"
#include "core/texts/texts.h"
#include "module/frame/dialog_helpers.h"
#include "module/resources/module_resources.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/tab_ctrl.h"

namespace {

using namespace vrk::win;
using D = CDlgEditLibSections;
using R = CResizer;

DialogTemplate sectionsTemplate() {
    DialogTemplate t;
    t.id = D::IDD;
    t.cx = 276;
    t.cy = 232;
    t.style |= WS_THICKFRAME;
    t.items = {
        rc::control(u"", D::IDC_TAB, u"SysTabControl32", WS_TABSTOP, 4, 4, 268, 206),
        rc::defPushButton(u"", IDOK, 4, 214, 50, 14),
        rc::pushButton(u"", IDCANCEL, 58, 214, 50, 14),
    };
    return t;
}
const vrk::ui::ModuleDialogTemplate registered(sectionsTemplate());

// The tabs stretch with the dialog; OK and Cancel stay at the bottom left.
constexpr R::CBorderInfo kLayout[] = {
    {D::IDC_TAB, R::toDialog(R::Left), R::toDialog(R::Top), R::toDialog(R::Right), R::toDialog(R::Bottom)},
    {IDOK, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
    {IDCANCEL, R::toDialog(R::Left), R::keepSize(), R::keepSize(), R::toDialog(R::Bottom)},
};

constexpr int kGroupsTab = 0, kTypesTab = 1, kValuesTab = 2;

}  // namespace

CDlgEditLibSections::CDlgEditLibSections() : ResizableDialog(IDD, kSizeKey) {
    for (CTabEditLibPage* p : {static_cast<CTabEditLibPage*>(&groups_), static_cast<CTabEditLibPage*>(&types_),
                               static_cast<CTabEditLibPage*>(&values_)})
        p->setOwner(this);
}

// Null until the dialog and its tab control exist, which is why the callers test the result.
CTabCtrl* CDlgEditLibSections::tabs() const { return dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB)); }

CTabEditLibPage* CDlgEditLibSections::page(int index) {
    switch (index) {
    case kGroupsTab: return &groups_;
    case kTypesTab: return &types_;
    case kValuesTab: return &values_;
    default: return nullptr;
    }
}

BOOL CDlgEditLibSections::OnInitDialog() {
    ResizableDialog::OnInitDialog();
    vrk::ui::setDialogTexts(*this, {{0, 754}, {IDOK, 1}, {IDCANCEL, 2}});
    data.GetAvailableFiles();
    CTabCtrl* tab = tabs();
    if (!tab) return TRUE;
    // Texts 755, 756 and 757 head tabs 0, 1 and 2, so their order must match the tab constants and
    // page().
    for (int i = 0; i < 3; ++i) tab->InsertItem(i, dialString(755 + i).view());
    groups_.Create(CTabEditLibGroups::IDD, tab);
    types_.Create(CTabEditLibTypes::IDD, tab);
    values_.Create(CTabEditLibValues::IDD, tab);
    placePages();
    // SetCurSel sends no TCN_SELCHANGE, so showTab does not run here and the loop below sets which
    // page is visible.
    tab->SetCurSel(preselect.isEmpty() ? kGroupsTab : kValuesTab);
    for (int i = 0; i < 3; ++i)
        if (CTabEditLibPage* p = page(i); p->IsWindow()) p->ShowWindow(i == tab->GetCurSel() ? SW_SHOW : SW_HIDE);
    initSizing(kLayout, std::size(kLayout), getSafeDlgSize(this));
    return TRUE;
}

int CDlgEditLibSections::selectedTab() const {
    const CTabCtrl* tab = tabs();
    return tab ? tab->GetCurSel() : -1;
}

void CDlgEditLibSections::placePages() {
    CTabCtrl* tab = tabs();
    if (!tab) return;
    CRect header;
    if (!tab->GetItemRect(0, &header)) header = CRect();
    CRect client;
    tab->GetClientRect(&client);
    const int x = header.left, y = header.bottom + 2;
    // A size message can arrive before the pages are created, hence the window test. With a header
    // whose left is 2 and bottom 20 in a client area of 400 by 300, a page goes to (2, 22) and
    // measures 395 by 276; the lower bound of 0 keeps a very small dialog from giving negative
    // sizes.
    for (int i = 0; i < 3; ++i)
        if (CTabEditLibPage* p = page(i); p->IsWindow())
            p->MoveWindow(x, y, std::max(client.Width() - x - 3, 0), std::max(client.Height() - (y + 2), 0));
}

void CDlgEditLibSections::showTab(int index) {
    for (int i = 0; i < 3; ++i)
        if (page(i)->IsWindow()) page(i)->ShowWindow(SW_HIDE);
    if (index == kTypesTab) {
        // The order matters: the groups page's pending edit must be stored before the types page
        // lists the groups again, and the types page's own edit before refill replaces what its
        // controls show. The tables come from the values page, whose list can have changed since
        // the last visit.
        groups_.commitCurrent();
        types_.ShowWindow(SW_SHOW);
        types_.commitCurrent();
        types_.refill();
        types_.refillTables(values_.tables());
        return;
    }
    // With no tab selected the index is -1, page() gives null and every page stays hidden.
    if (CTabEditLibPage* p = page(index); p && p->IsWindow()) p->ShowWindow(SW_SHOW);
}

BOOL CDlgEditLibSections::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == UINT_PTR(IDC_TAB) && header->code == TCN_SELCHANGE) {
        showTab(selectedTab());
        return TRUE;
    }
    return ResizableDialog::OnNotify(wParam, lParam, result);
}

void CDlgEditLibSections::closeWithOk() { OnOK(); }

void CDlgEditLibSections::OnOK() {
    // Asked before anything is committed, so that a refusal leaves the dialog open with both other
    // pages untouched by this call.
    if (values_.IsWindow() && !values_.saveQuestion()) return;
    groups_.commitCurrent();
    types_.commitCurrent();
    EndDialog(IDOK);
}

void CDlgEditLibSections::OnSize(UINT type, int cx, int cy) {
    ResizableDialog::OnSize(type, cx, cy);
    placePages();
}
