/*
 * Declares one concrete list page of the editor: the base class drives the list, the buttons and
 * the commits, and calls the item overrides for what depends on the kind of item.
 */
#pragma once
// The groups page of the section library editor.
#include "module/library/tab_edit_lib_items.h"

class CTabEditLibGroups : public CTabEditLibItems {
public:
    static constexpr UINT IDD = 8138;
    enum : int { IDC_PROPERTIES = 1108, IDC_GROUPS = 1194 };

    CTabEditLibGroups();

protected:
    BOOL OnInitDialog() override;
    int count() const override;
    Vrk_String itemName(int i) const override;
    bool itemEnabled(int i) const override;
    void showItem(int i) override;
    void commitItem(int i) override;
    void appendItem() override;
    void removeItem(int i) override;
};
