#pragma once
// The macro settings dialog: a macro's filters, property sets, variables and groups on five
// pages. The pages edit the dialog's copy of the record; the macro editor stores it back only
// when the dialog ends with OK.
#include <array>
#include <memory>

#include "core/macro/edit_constr_data.h"
#include "platform/cad/host_dialogs.h"

class CTabCtrl;
class CMacroSettingsPage;
class CTabMacroFilter;
class CTabMacroFilter2;
class CTabMacroFilterProps;
class CTabMacroVariables;
class CTabMacroGroups;

class CDlgMacroSettings : public CAcUiTabMainDialog {
public:
    static constexpr UINT IDD = 8141;
    enum : int { IDC_TAB = 1000 };
    enum Page : int { kFilter = 0, kFilter2, kProperties, kVariables, kGroups, kPageCount };

    explicit CDlgMacroSettings(CWnd* parent = nullptr);
    ~CDlgMacroSettings() override;

    MacroSettingsData data;

    int currentPage() const { return currentPage_; }
    CTabCtrl* tabControl() const;
    CTabMacroFilter* filterPage() const;
    CTabMacroFilter2* filter2Page() const;
    CTabMacroFilterProps* propertiesPage() const;
    CTabMacroVariables* variablesPage() const;
    CTabMacroGroups* groupsPage() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDestroy() override;
    void OnOK() override;

private:
    CMacroSettingsPage* page(int index) const;
    void placePages();
    void changePage();

    std::array<std::unique_ptr<CMacroSettingsPage>, kPageCount> pages_;
    int currentPage_ = -1;
};
