/*
 * Answers lookups of section tables and user names from two maps filled from one library file.
 * Both lookups call load() first, which returns at once unless the settings' generation has
 * changed.
 */
#include "core/macro/section_tables.h"

#include "core/files/files.h"
#include "core/files/table_file.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"

Vrk_SectionTables gSectionTables;

void Vrk_SectionTables::load() const {
    if (generation_ == gSettings.generation())
        return;
    // Noted before reading, so a missing file is not tried again on every lookup.
    generation_ = gSettings.generation();
    tables_.clear();
    userNames_.clear();
    const Vrk_String path = gSettings.libDir() + u"prof\\SectionTables.txt";
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> rows;
    if (!fileExists(path) || !readFile(path, base, rows))
        return;
    for (const Vrk_StringArray& row : rows) {
        if (row.length() >= 3 && row[0].equal(u"table", false)) {
            // The fourth cell is optional. A later row for the same name replaces the earlier one.
            Vrk_SectionTable t{row[1], row[2].toInt(), row.length() > 3 ? row[3] : Vrk_String()};
            tables_[row[1].toUpper()] = t;
        } else if (row.length() >= 3 && row[0].equal(u"name", false)) {
            userNames_[row[1].toUpper()] = row[2];
        }
    }
}

Vrk_String Vrk_SectionTables::getUserName(const Vrk_String& sysName) const {
    load();
    auto it = userNames_.find(sysName.toUpper());
    return it != userNames_.end() && !it->second.isEmpty() ? it->second : sysName;
}

// "hea-200" is looked up as "HEA". The pointer holds only until a reload clears the tables.
const Vrk_SectionTable* Vrk_SectionTables::findTable(const Vrk_String& profileName) const {
    load();
    auto it = tables_.find(getSubstrBefore(profileName, u"-").toUpper());
    return it != tables_.end() ? &it->second : nullptr;
}
