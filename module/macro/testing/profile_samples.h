#pragma once
// What the tests of designed profile lists share: a small section table in the test's library
// folder and a profile group of two profiles from it.
#include <gtest/gtest.h>

#include "core/files/table_file.h"
#include "core/macro/macro_data.h"
#include "core/settings/settings.h"
#include "module/library/prof_values_table.h"

namespace vrk::ui::testing {

// "HEA.pr" with the sizes 200, 300 and 400 (system names "HEA-200", ...), which people see as
// "HE 200 A", ...; the library's "prof" folder must exist.
inline void writeHeaTable() {
    Vrk_ProfValuesTable hea;
    hea.shape = u"1";
    hea.columnNames = Vrk_StringArray{u"SysName", u"I/O"};
    Vrk_Array<Vrk_StringArray> names;
    for (const char16_t* size : {u"200", u"300", u"400"}) {
        hea.rows.append(Vrk_StringArray{size, u"1"});
        names.append(Vrk_StringArray{u"name", Vrk_String(u"HEA-") + size, Vrk_String(u"HE ") + size + u" A"});
    }
    ASSERT_TRUE(hea.writeToFile(u"HEA.pr"));
    ASSERT_TRUE(writeFile(Vrk_ProfValuesTable::valuesFolder() + u"SectionTables.txt", names));
    gSettings.reload();  // the section names are read again
}

// Two profiles of group "Beam": HEA-200, centred, turned by 90 degrees.
inline void appendBeamGroup(MacroTabData& tab) {
    for (int i = 0; i < 2; ++i) {
        MacroProfData p;
        p.groupName = u"Beam";
        p.profileName = u"HEA-200";
        p.offsetType = kOffsetCentre;
        p.rotation = u"90";
        tab.profGroups.append(p);
    }
}

}  // namespace vrk::ui::testing
