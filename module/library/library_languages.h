#pragma once
// How many name columns a values table has: one per language of the installation, but a table
// made elsewhere may carry fewer, so its own column names decide where the names end and the
// dimensions begin.
#include "core/strings/vrk_array.h"
#include "module/library/prof_values_table.h"

// The installation's languages (at least one).
Vrk_StringArray installedLanguages();
// The run of column names from column 2 on that are languages of the installation. A table
// whose columns name no language there (or that has no columns yet) counts the installation's
// languages, but never more columns than it has beyond the first two.
int tableLanguageCount(const Vrk_ProfValuesTable& table);
