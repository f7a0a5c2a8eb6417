#pragma once
// The exported launchers of the library editors.
#include "core/records/edit_lib_data.h"
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"
#include "module/library/prof_values_table.h"

// A new size in `table`, modelled on its size `sysName`. True only when a size was inserted:
// `table` then holds it and `newIndex` is its place among the active sizes. Otherwise both stay
// as they were.
VRK_UI_EXPORT bool StartDlgEditLibSimple(const Vrk_String& sysName, Vrk_ProfValuesTable& table, int& newIndex);

// The section library editor on a copy of `data`, handed back on OK; `preselect` (typeName "-"
// SysName) opens the values page on that size. Values tables are written on disk as the editor
// goes, whatever way it ends.
VRK_UI_EXPORT bool StartDlgEditLibSections(DlgEditLibData& data, const Vrk_String& preselect);
