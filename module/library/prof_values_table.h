#pragma once
// The sizes of one section type: one row per size with its system name ("SysName", column 0),
// its active flag ("I/O", column 1: "1" active, "0" inactive), its display name in every
// language and its dimension values, every cell as text. A row may hold fewer cells than there
// are column names; a missing cell reads as empty.
//
// A type's values file is typeName + ".pr" in the values folder (library folder + "prof\\"): a
// table file whose row 0 is the single cell `shape`, row 1 the column names and the rest the
// data rows. System names handed to other modules are typeName + "-" + SysName.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"
#include "module/frame/export.h"
#include "module/library/prof_grid_access.h"

class VRK_UI_EXPORT Vrk_ProfValuesTable {
public:
    Vrk_ProfValuesTable() = default;
    Vrk_ProfValuesTable(const Vrk_ProfValuesTable& other) = default;
    Vrk_ProfValuesTable& operator=(const Vrk_ProfValuesTable& other) = default;
    virtual ~Vrk_ProfValuesTable();

    // The folder of the values files, ending in a backslash.
    static Vrk_String valuesFolder();

    // `fileName` is relative to the values folder, extension included. A name that would reach
    // outside the folder reads nothing and is not written (writing says why on the command line).
    bool readFromFile(const Vrk_String& fileName);
    bool writeToFile(const Vrk_String& fileName) const;

    bool getFromSS(Vrk_ProfGridAccess& grid);
    bool setToSS(Vrk_ProfGridAccess& grid) const;

    bool getColumn(Vrk_StringArray& out, const int& col) const;
    bool getColumn(Vrk_StringArray& out, const Vrk_String& name) const;
    int getColumnIdx(const Vrk_String& name) const;
    bool getRow(Vrk_StringArray& out, const int& row) const;
    bool deleteRow(const int& row);
    // A new size right after `row` (-1: first), copied from it when `row` is a row.
    bool insertRow(const int& row);

    void getSysNames(Vrk_StringArray& out) const;
    void getFilteredSysNames(Vrk_StringArray& out) const;
    Vrk_String findUnusedSysName(const Vrk_String& base) const;
    bool findSysName(const Vrk_String& sysName, int& row) const;
    int getfilteredIdx(const int& row) const;
    void removeInactiveEntries();

    Vrk_String typeName;
    Vrk_String shape;
    Vrk_StringArray columnNames;
    Vrk_Array<Vrk_StringArray> rows;

private:
    void getSysNames(Vrk_StringArray& out, bool filtered) const;
};
