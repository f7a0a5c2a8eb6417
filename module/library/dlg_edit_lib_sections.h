#pragma once
// The section library editor: groups, types and values tables on three tab pages. Groups and
// types are edited in the dialog's copy of the library record; values tables are files that the
// values page writes, renames and deletes at once, whatever way the dialog ends.
#include "core/records/edit_lib_data.h"
#include "module/frame/resizable_dialog.h"
#include "module/library/tab_edit_lib_groups.h"
#include "module/library/tab_edit_lib_types.h"
#include "module/library/tab_edit_lib_values.h"

class CTabCtrl;

class CDlgEditLibSections : public vrk::ui::ResizableDialog {
public:
    static constexpr UINT IDD = 209;
    static constexpr int IDC_TAB = 8097;
    static constexpr char16_t kSizeKey[] = u"DLG_EDIT_SECTIONLIB";

    CDlgEditLibSections();

    DlgEditLibData data;
    // typeName "-" SysName of a size to show on the values page; empty to start on the groups.
    Vrk_String preselect;

    // OK as the button gives it: the values page's save question first.
    void closeWithOk();
    int selectedTab() const;
    CTabEditLibGroups& groupsPage() { return groups_; }
    CTabEditLibTypes& typesPage() { return types_; }
    CTabEditLibValues& valuesPage() { return values_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    CTabCtrl* tabs() const;
    CTabEditLibPage* page(int index);
    void placePages();
    void showTab(int index);

    CTabEditLibGroups groups_;
    CTabEditLibTypes types_;
    CTabEditLibValues values_;
};
