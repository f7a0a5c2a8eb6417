/*
 * Keeps the sizes of a section type as rows of text and moves them between a values file, memory
 * and a grid. Reading a file splits the shape and the column names off the front of its rows, and
 * writing puts them back in the same order. The name lists, the search for a size and the count of
 * active rows all go through getColumn, which lets the first row decide which columns exist.
 * Inserting a size uses the same lookups to find the name cell and a system name that is still
 * free.
 */
#include "module/library/prof_values_table.h"

#include "core/files/table_file.h"
#include "core/settings/settings.h"
#include "core/strings/string_helpers.h"
#include "core/texts/texts.h"
#include "module/library/library_paths.h"
#include "platform/cad/command_line.h"

namespace {

// These count from 0 as the table does; the grid counts from 1, hence the + 1 where setToSS places
// the check boxes.
constexpr int kSysNameCol = 0;
constexpr int kActiveCol = 1;

// The path of a values file, or empty for a name that would leave the folder: type names reach
// us from profile names in drawings and from what people type. Reading such a name finds no
// table, as a missing file does; writing one says why it failed.
Vrk_String valuesPath(const Vrk_String& fileName, bool report) {
    if (!staysInsideFolder(fileName)) {
        if (report)
            acutPrintf(u"*Error* Values file name outside the values folder: \"%s\".\n", fileName.c_str());
        return {};
    }
    return Vrk_ProfValuesTable::valuesFolder() + fileName;
}

}  // namespace

Vrk_ProfValuesTable::~Vrk_ProfValuesTable() = default;

Vrk_String Vrk_ProfValuesTable::valuesFolder() {
    return gSettings.libDir() + u"prof\\";
}

bool Vrk_ProfValuesTable::readFromFile(const Vrk_String& fileName) {
    const Vrk_String path = valuesPath(fileName, false);
    if (path.isEmpty() || !readFile(path, typeName, rows))
        return false;
    // Too short for the two header rows: what there is stays as data, the header as it was.
    if (rows.length() < 2)
        return true;
    if (rows[0].length() > 0)
        shape = rows[0][0];
    // The names must be taken before the removals. Both removals use index 0 because the second
    // header row moves up once the first is gone.
    columnNames = std::move(rows[1]);
    rows.removeAt(0);
    rows.removeAt(0);
    return true;
}

bool Vrk_ProfValuesTable::writeToFile(const Vrk_String& fileName) const {
    const Vrk_String path = valuesPath(fileName, true);
    if (path.isEmpty())
        return false;
    Vrk_Array<Vrk_StringArray> file;
    file.setPhysicalLength(rows.length() + 2);
    file.append(Vrk_StringArray{shape});
    file.append(columnNames);
    for (const Vrk_StringArray& row : rows)
        file.append(row);
    return writeFile(path, file);
}

bool Vrk_ProfValuesTable::getFromSS(Vrk_ProfGridAccess& grid) {
    const int rowCount = grid.getRowCount();
    const int colCount = grid.getColCount();
    if (rowCount <= 0 || colCount <= 0)
        return false;

    // Everything is collected in locals and moved into the members at the end, so the early return
    // above leaves the table untouched. The shape is not part of the grid and stays as it is.
    Vrk_StringArray headers;
    grid.getColumnHeaders(headers);
    headers.setLogicalLength(colCount);
    Vrk_String name;
    // The header of row 1 is enough, since setToSS writes the type name into every row header.
    grid.getCellText(Vrk_ProfGridAccess::kGridHeader, 1, Vrk_ProfGridAccess::kValue, name);

    Vrk_Array<Vrk_StringArray> taken;
    taken.setPhysicalLength(rowCount);
    for (int r = 1; r <= rowCount; ++r) {
        Vrk_StringArray cells;
        grid.getRow(r, cells);
        cells.setLogicalLength(colCount);
        taken.append(std::move(cells));
    }
    columnNames = std::move(headers);
    typeName = std::move(name);
    rows = std::move(taken);
    return true;
}

bool Vrk_ProfValuesTable::setToSS(Vrk_ProfGridAccess& grid) const {
    grid.setBoolProperty(Vrk_ProfGridAccess::kRepaintProperty, false);
    // Emptying the grid first removes old cells. A table row shorter than the grid writes only its
    // own cells, so earlier text would otherwise show through behind it.
    grid.setRowCount(0);
    grid.setColCount(0, false);
    if (rows.isEmpty()) {
        grid.setBoolProperty(Vrk_ProfGridAccess::kRepaintProperty, true);
        return false;
    }
    // The columns are sized only if the rows were. A failure does not stop the steps below, so
    // repainting is still switched back on; it only decides the result.
    const bool sized = grid.setRowCount(rows.length()) && grid.setColCount(columnNames.length(), false);
    grid.setCheckColumn(kActiveCol + 1, false, false);
    grid.setColumnHeaders(columnNames);
    Vrk_StringArray headers;
    headers.setPhysicalLength(rows.length());
    for (int i = 0; i < rows.length(); ++i)
        headers.append(typeName);
    grid.setRowHeaders(headers);
    for (int i = 0; i < rows.length(); ++i)
        grid.setRow(i + 1, rows[i], false);
    grid.autoFitAll();
    // Cleared after the last write, so nothing done while filling can leave it set.
    grid.setBoolProperty(Vrk_ProfGridAccess::kChangesMadeProperty, false);
    grid.setBoolProperty(Vrk_ProfGridAccess::kRepaintProperty, true);
    return sized;
}

bool Vrk_ProfValuesTable::getColumn(Vrk_StringArray& out, const int& col) const {
    // The first row decides which columns exist, even when later rows are longer.
    if (rows.isEmpty() || col < 0 || col >= rows[0].length())
        return false;
    // Emptied only after the checks, so a refused column leaves the caller's array as it was.
    out.removeAll();
    out.setPhysicalLength(rows.length());
    for (const Vrk_StringArray& row : rows)
        out.append(col < row.length() ? row[col] : Vrk_String());
    return true;
}

bool Vrk_ProfValuesTable::getColumn(Vrk_StringArray& out, const Vrk_String& name) const {
    const int col = getColumnIdx(name);
    return col >= 0 && getColumn(out, col);
}

int Vrk_ProfValuesTable::getColumnIdx(const Vrk_String& name) const {
    int position = -1;
    return columnNames.find(name, position, false) ? position : -1;
}

bool Vrk_ProfValuesTable::getRow(Vrk_StringArray& out, const int& row) const {
    if (!rows.isValid(row))
        return false;
    out = rows[row];
    return true;
}

bool Vrk_ProfValuesTable::deleteRow(const int& row) {
    return rows.isValid(row) && rows.removeAt(row);
}

// Copies the template row, or builds an empty one, then picks a free system name and joins it to a
// name prefix. In type "HEA", a template "200" named "HE 200 A" gives "201" and "HE 201" if 201 is
// free.
bool Vrk_ProfValuesTable::insertRow(const int& row) {
    const int lang = getColumnIdx(gMacroLangs.GetCurLanguage());

    Vrk_StringArray added;
    if (rows.isValid(row))
        added = rows[row];
    else
        added.setLogicalLength(columnNames.length());

    Vrk_String prefix = typeName;
    Vrk_String base = u"1";
    // Decided before a cell may be appended below and reused afterwards, so a row too short for
    // the current language's column gets no display name.
    const bool hasNameCell = lang >= 0 && lang < added.length();
    if (hasNameCell) {
        Vrk_String name = added[lang];
        int digit = 0;
        if (findFirstNumbers(name, digit))
            name = name.left(digit);
        if (!name.isEmpty())
            prefix = name;
    }
    if (added.length() > 0 && !added[kSysNameCol].isEmpty())
        base = added[kSysNameCol];

    const Vrk_String sysName = findUnusedSysName(base);
    // A table without columns still gets a size with a name.
    if (added.isEmpty())
        added.append(Vrk_String());
    added[kSysNameCol] = sysName;
    if (hasNameCell)
        added[lang] = prefix + sysName;
    // An index past the end is refused by the array, which says so on the command line.
    return rows.insertAt(row + 1, added);
}

void Vrk_ProfValuesTable::getSysNames(Vrk_StringArray& out) const {
    getSysNames(out, false);
}

void Vrk_ProfValuesTable::getFilteredSysNames(Vrk_StringArray& out) const {
    getSysNames(out, true);
}

void Vrk_ProfValuesTable::getSysNames(Vrk_StringArray& out, bool filtered) const {
    out.removeAll();
    Vrk_StringArray names, active;
    // Both columns must exist in the first row; if it has no flag cell, the list ends up empty
    // even when later rows have one.
    if (!getColumn(names, kSysNameCol) || !getColumn(active, kActiveCol))
        return;
    const Vrk_String prefix = typeName + u"-";
    for (int i = 0; i < names.length(); ++i)
        if (!filtered || !active[i].equal(u"0", false))
            out.append(prefix + names[i]);
}

Vrk_String Vrk_ProfValuesTable::findUnusedSysName(const Vrk_String& base) const {
    Vrk_StringArray names;
    // The result can be ignored: without rows the list stays empty and the base comes back
    // unchanged.
    getColumn(names, kSysNameCol);
    return findNonExistingString(names, base);
}

bool Vrk_ProfValuesTable::findSysName(const Vrk_String& sysName, int& row) const {
    Vrk_StringArray names;
    return getColumn(names, kSysNameCol) && names.find(sysName, row, false);
}

// Subtracts the inactive rows before `row` from it. With flags "1", "", "0", "1", row 3 has two
// such rows before it and gives 1. The flag of `row` itself is not looked at, so row 2 also gives
// 1.
int Vrk_ProfValuesTable::getfilteredIdx(const int& row) const {
    Vrk_StringArray active;
    getColumn(active, kActiveCol);
    if (row < 0 || row >= active.length())
        return -1;
    // Only an exact "1" counts as active here, unlike the size lists, which take anything but
    // "0". The editors write nothing else, so the two agree on every table they made.
    int inactive = 0;
    for (int i = 0; i < row; ++i)
        if (!active[i].equal(u"1", false))
            ++inactive;
    return row - inactive;
}

void Vrk_ProfValuesTable::removeInactiveEntries() {
    Vrk_Array<Vrk_StringArray> kept;
    kept.setPhysicalLength(rows.length());
    // Rows are moved out of the old array, which is replaced as a whole below. A row without a
    // flag cell is kept.
    for (Vrk_StringArray& row : rows)
        if (row.length() < 2 || !row[kActiveCol].equal(u"0", false))
            kept.append(std::move(row));
    rows = std::move(kept);
}
