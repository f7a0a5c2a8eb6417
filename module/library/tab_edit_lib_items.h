#pragma once
// What the groups page and the types page share: a list of items with a check box each (the
// check shows whether the item is enabled), new and delete buttons, an enabled check box whose
// state decides which property controls can be used, and a grid of the item's names, one row
// per language. The item on show is committed to the record whenever the person leaves it.
#include <vector>

#include "module/library/check_select_combo.h"
#include "module/library/tab_edit_lib_page.h"
#include "module/spreadsheet/vrk_spread.h"

class CTabEditLibItems : public CTabEditLibPage {
public:
    enum : int {
        IDC_ENABLED = 1185,
        IDC_PICTURE_LABEL = 1186,
        IDC_NAMES_FRAME = 1188,
        IDC_NEW = 1189,
        IDC_DELETE = 1190,
        IDC_NAMES = 1193,
        IDC_PICTURE = 1195,
    };

    // The item on show, -1 before opening and when there is none.
    int current() const { return current_; }
    // Writes the controls into the record's item on show.
    void commitCurrent();
    Vrk_Spread& namesGrid() { return names_; }

protected:
    // `properties`: every control of an item; `dependents`: those usable only while it is enabled.
    CTabEditLibItems(UINT templateId, int listId, std::vector<int> properties, std::vector<int> dependents)
        : CTabEditLibPage(templateId), listId_(listId), properties_(std::move(properties)),
          dependents_(std::move(dependents)) {}

    virtual int count() const = 0;
    virtual Vrk_String itemName(int i) const = 0;
    virtual bool itemEnabled(int i) const = 0;
    // The item's own controls (not the check box and the names), for a valid index.
    virtual void showItem(int i) = 0;
    virtual void commitItem(int i) = 0;
    virtual void appendItem() = 0;
    virtual void removeItem(int i) = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The names grid and the picture list, for the page's OnInitDialog.
    void setUpCommon();
    // Shows item `i`, refilling the list first when asked; makes it current.
    void show(int i, bool refill);
    void fillList();
    void showNames(const Vrk_StringArray& names);
    // The names in the grid, over `old` (names of languages the installation lacks stay).
    Vrk_StringArray namesFromGrid(const Vrk_StringArray& old) const;
    bool valid(int i) const { return i >= 0 && i < count(); }
    CCheckSelectCombo& list() { return list_; }

private:
    int listId_;
    std::vector<int> properties_;
    std::vector<int> dependents_;
    int current_ = -1;
    CCheckSelectCombo list_;
    Vrk_Spread names_;
};
