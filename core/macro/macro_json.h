#pragma once
// JSON of the macro records, for samples and test fixtures. Field names are the member names;
// every field may be left out (it keeps its default), an unknown field is an error (a misspelt
// name would otherwise vanish unnoticed). Texts are UTF-8, identifiers integers, a 2-D vector a
// pair [x, y].
//
// Reading a malformed document gives false, leaves the target as it was and, in `error`, names
// the field by its path ("tabs[0].cells[2].kind: a whole number is expected").
#include <string>
#include <string_view>

#include "core/macro/macro_data.h"
#include "core/records/macro_cuts_dlg_data.h"
#include "core/records/prof_cuts_dlg_data.h"

// Every record with a JSON form.
#define VRK_MACRO_JSON_RECORDS(X)                                                               \
    X(MacroCell) X(MacroPatternDirection) X(MacroPatternProps) X(MacroSlottedHole) X(MacroBoltData) \
    X(MacroProfData) X(MacroProfSegmentedData) X(DynArrayEntry) X(DynArrayData) X(MacroCutData)  \
    X(MacroFlexFixEntry) X(MacroFlexFixGroup) X(MacroTabData) X(MacroData)                     \
    X(MacrosInDlgData) X(DlgMacroCutsData) X(Vrk_ProfileCuts) X(DlgProfCutsData)

#define VRK_MACRO_JSON_DECLARE(Record)                                                         \
    std::string toJson(const Record& record);                                                \
    bool fromJson(std::string_view text, Record& record, std::string* error = nullptr);
VRK_MACRO_JSON_RECORDS(VRK_MACRO_JSON_DECLARE)
#undef VRK_MACRO_JSON_DECLARE

// A macro record from a JSON file (a home-platform path, as every path of the core). False, and
// `record` untouched, when the file cannot be read or holds no valid record; `error` says why.
// A relative `layoutFile` ("Dialog Templates\\Dialog Design\\x.txt") is taken inside the library
// folder, so that sample records work wherever the library is.
bool readMacroJsonFile(const Vrk_String& path, MacroData& record, std::string* error = nullptr);
