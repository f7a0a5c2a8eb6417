/*
 * Counts a table's name columns by matching its headings, from the third on, against the installed
 * languages.
 */
#include "module/library/library_languages.h"

#include <algorithm>

#include "core/records/edit_lib_data.h"

Vrk_StringArray installedLanguages() { return libraryLanguages(); }

int tableLanguageCount(const Vrk_ProfValuesTable& table) {
    const Vrk_StringArray languages = installedLanguages();
    const Vrk_StringArray& columns = table.columnNames;
    int n = 0;
    while (2 + n < columns.length() && languages.contains(columns[2 + n], false)) ++n;
    if (n > 0) return n;
    if (columns.length() == 0) return languages.length();
    // With two languages, three unmatched columns give 1; a single column gives 0, not -1.
    return std::clamp(columns.length() - 2, 0, languages.length());
}
