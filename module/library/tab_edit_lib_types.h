#pragma once
// The types page of the section library editor: a type's picture, group and values table
// besides what every item has.
#include "module/library/tab_edit_lib_items.h"

class CTabEditLibTypes : public CTabEditLibItems {
public:
    static constexpr UINT IDD = 8139;
    enum : int {
        IDC_PROPERTIES = 1081,
        IDC_GROUP_LABEL = 1187,
        IDC_TABLE_LABEL = 1192,
        IDC_GROUP = 1196,
        IDC_TABLE = 1198,
        IDC_TYPES = 1199,
    };

    CTabEditLibTypes();

    // The group list and the type list again from the record, then the current type shown.
    void refill();
    // The values-table list with these names, keeping the text on show.
    void refillTables(const Vrk_StringArray& tables);

protected:
    BOOL OnInitDialog() override;
    int count() const override;
    Vrk_String itemName(int i) const override;
    bool itemEnabled(int i) const override;
    void showItem(int i) override;
    void commitItem(int i) override;
    void appendItem() override;
    void removeItem(int i) override;

private:
    Vrk_Array<int> groupIds_;
};

// The names of a new type, one per language: "Nieuw type" for Dutch, "Nouveau type" for French,
// "New type" for every other language.
Vrk_StringArray newTypeNames(const Vrk_StringArray& languages);
