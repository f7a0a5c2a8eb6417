/*
 * Rebuilds a combo box of section sizes together with a parallel array: entry i of the list stands
 * for sysNames[i], and the mixed-value text at the end has no partner there.
 */
#include "module/library/size_list.h"

#include "core/macro/section_tables.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/library/library_paths.h"
#include "module/library/prof_values_table.h"
#include "platform/win/controls/combo_box.h"

namespace {

constexpr int kMixedValueText = 695;

}  // namespace

void fillSectionSizeList(CComboBox& list, Vrk_StringArray& sysNames, const Vrk_String& profileName) {
    list.ResetContent();
    Vrk_String selected;
    if (profileName.startsWith(kUserSectionsFolder, false)) {
        sysNames = Vrk_StringArray{profileName};
        selected = userSectionBaseName(profileName);
        list.AddString(selected.view());
    } else {
        Vrk_ProfValuesTable table;
        // "HEA-100" leads to the file "HEA.pr".
        if (table.readFromFile(getSubstrBefore(profileName, u"-") + u".pr")) {
            table.getFilteredSysNames(sysNames);
        } else {
            // Without this, names from an earlier call would stand behind a list that no longer
            // shows them.
            sysNames.removeAll();
        }
        for (const Vrk_String& name : sysNames)
            list.AddString(gSectionTables.getUserName(name).view());
        selected = gSectionTables.getUserName(profileName);
    }
    list.AddString(dialString(kMixedValueText).view());

    // Exact comparison: FindStringExact ignores case, and sizes may differ only in case.
    int index = -1;
    for (int i = 0; i < list.GetCount() && index < 0; ++i)
        if (list.GetLBText(i) == selected.str())
            index = i;
    // When nothing matched, index is still -1, which clears the selection.
    list.SetCurSel(index);
}
