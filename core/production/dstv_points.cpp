/*
 * Reads and writes the groups of marking points as table files, and keeps the choice of the
 * standard group in a small property file beside them. The path of a group is built from its name
 * by groupPath for reading and writing alike. Reading is strict: both header rows and each cell
 * are checked, and the caller's points are replaced only once the whole file has been accepted.
 */
#include "core/production/dstv_points.h"

#include <cmath>
#include <string>

#include "core/files/files.h"
#include "core/files/properties_list.h"
#include "core/files/table_file.h"
#include "core/files/text_format.h"
#include "core/settings/settings.h"

namespace {

const Vrk_String kFolder = u"DSTV Points\\";
const Vrk_String kExtension = u".dat";
// The standard group is kept beside the groups, in a file the group list does not show.
const Vrk_String kStandardFile = u"Standard.prp";
const Vrk_String kStandardKey = u"standard";

// The first row of a group file must equal this text and the version exactly, so a changed version
// makes readFromFile refuse the files written before.
const Vrk_String kMagic = u"DSTV points";
const Vrk_String kVersion = u"1";
// The order here is also the order of the cells in readPoint and writeToFile; the three must
// change together. A file whose column row differs is refused.
const Vrk_StringArray kColumns = {u"name",      u"extent",     u"side1",           u"side2",     u"intersection",
                                  u"middle",    u"direction",  u"viewPlate",       u"markPlate", u"minEdgeDistance",
                                  u"fullHole",  u"radiusFromThickness", u"radius"};

Vrk_String flag(bool on) { return on ? u"1" : u"0"; }
Vrk_String number(double value) { return Vrk_String::fromUtf8(vrk::files::formatDouble(value)); }

// Only "0" and "1" are accepted; an empty cell or "true" makes the whole row fail.
bool readFlag(const Vrk_String& cell, bool& on) {
    if (cell != u"0" && cell != u"1")
        return false;
    on = cell == u"1";
    return true;
}
// Accepts 0 up to count - 1: with four sides, "3" passes and "4" is refused.
bool readChoice(const Vrk_String& cell, int count, int& choice) {
    return vrk::files::parseInt(cell.toUtf8(), choice) && choice >= 0 && choice < count;
}
// Infinity and not-a-number are refused even where the parser takes them.
bool readNumber(const Vrk_String& cell, double& value) {
    return vrk::files::parseDouble(cell.toUtf8(), value) && std::isfinite(value);
}

bool readPoint(const Vrk_StringArray& row, Vrk_DstvPointInfo& point) {
    // Checked first, because the cells below are read by fixed places up to 12.
    if (row.length() != kColumns.length())
        return false;
    // All cells go into locals first, so a bad one leaves the point untouched.
    bool extent = false, inters = false, middle = false, fullHole = false, byThickness = false;
    int side1 = 0, side2 = 0, direction = 0, view = 0, mark = 0;
    double minDist = 0, radius = 0;
    if (!readFlag(row[1], extent) || !readChoice(row[2], kDstvSideCount, side1) ||
        !readChoice(row[3], kDstvSideCount, side2) || !readFlag(row[4], inters) || !readFlag(row[5], middle) ||
        !readChoice(row[6], kDstvSideCount, direction) || !readChoice(row[7], kDstvPlateChoiceCount, view) ||
        !readChoice(row[8], kDstvPlateChoiceCount, mark) || !readNumber(row[9], minDist) ||
        !readFlag(row[10], fullHole) || !readFlag(row[11], byThickness) || !readNumber(row[12], radius))
        return false;
    point.setName(row[0]);
    // The casts hold because readChoice has already kept the numbers within the enum.
    point.setSelectGeomExtent(extent, HvDstvPointSideSelection(side1), HvDstvPointSideSelection(side2));
    point.setSelectIntersGeom(inters, middle, HvDstvPointSideSelection(direction));
    point.setPlateSelection(short(view), short(mark), minDist);
    point.setDrillFullHole(fullHole, byThickness, radius);
    return true;
}

}  // namespace

Vrk_String DlgDstvPoints::getDstvPointsFolder() const { return gSettings.libDir() + kFolder; }

Vrk_String DlgDstvPoints::groupPath(const Vrk_String& name) const { return getDstvPointsFolder() + name + kExtension; }

bool DlgDstvPoints::getAllDstvPointsFiles(Vrk_StringArray& names) const {
    names.setLogicalLength(0);
    const Vrk_String folder = getDstvPointsFolder();
    // A missing folder means no groups yet, which is not a failure.
    if (!folderExists(folder))
        return true;
    Vrk_StringArray paths;
    // The pattern takes in ".dat" files only, which keeps the standard file out of the list.
    if (!ObjectExportFindFiles(folder, u"*" + kExtension, paths))
        return false;
    for (const Vrk_String& path : paths)
        names.append(getFileName(path, false));
    return true;
}

Vrk_String DlgDstvPoints::getStandardDstvPointsFile() const {
    Vrk_PropertiesList list;
    Vrk_String name;
    // A missing file and a missing entry both read as no standard group chosen.
    if (list.readFromFile(getDstvPointsFolder() + kStandardFile) != Acad::eOk ||
        list.getProperty(kStandardKey, name) != Acad::eOk)
        return {};
    return name;
}

bool DlgDstvPoints::setStandardDstvPointsFile(const Vrk_String& name) {
    if (!ObjectExportCreateDirectory(getDstvPointsFolder()))
        return false;
    Vrk_PropertiesList list;
    // "Welds" is stored as "Welds.dat". An empty name is stored without the extension, so that it
    // reads back as no choice.
    list.setProperty(kStandardKey, name.isEmpty() ? name : name + kExtension);
    return list.writeToFile(getDstvPointsFolder() + kStandardFile) == Acad::eOk;
}

bool DlgDstvPoints::readFromFile(const Vrk_String& name, Vrk_Array<Vrk_DstvPointInfo>& points) const {
    if (!isValidFileName(name))
        return false;
    const Vrk_String path = groupPath(name);
    Vrk_String base;
    Vrk_Array<Vrk_StringArray> rows;
    if (!::readFile(path, base, rows))
        return false;
    // A file without rows has no header to check and is taken as an empty group.
    if (rows.isEmpty()) {
        points.setLogicalLength(0);
        return true;
    }
    // The length is tested first, so both header rows exist when they are compared. A file with
    // the first row alone is refused here too.
    if (rows.length() < 2 || rows[0] != Vrk_StringArray{kMagic, kVersion}) {
        vrk::files::reportFileError(path, 1, "not a DSTV points file of this version");
        return false;
    }
    if (rows[1] != kColumns) {
        vrk::files::reportFileError(path, 2, "the columns are not the expected ones");
        return false;
    }
    // Points are gathered here, so a fault in a late row cannot leave the caller with half a
    // group.
    Vrk_Array<Vrk_DstvPointInfo> read;
    for (int i = 2; i < rows.length(); ++i) {
        Vrk_DstvPointInfo point;
        if (!readPoint(rows[i], point)) {
            vrk::files::reportFileError(path, i + 1, "a point needs 13 fields of the expected kinds");
            return false;
        }
        read.append(point);
    }
    points = std::move(read);
    return true;
}

bool DlgDstvPoints::writeToFile(const Vrk_String& name, const Vrk_Array<Vrk_DstvPointInfo>& points) const {
    // The name is tested first, so a refused name does not create the folder.
    if (!isValidFileName(name) || !ObjectExportCreateDirectory(getDstvPointsFolder()))
        return false;
    Vrk_Array<Vrk_StringArray> rows;
    // Both header rows are written even for a group without points, and such a file reads back as
    // an empty group.
    rows.append(Vrk_StringArray{kMagic, kVersion});
    rows.append(kColumns);
    for (const Vrk_DstvPointInfo& p : points) {
        // Flags become "0" or "1" and choices their plain numbers, the only forms that readPoint
        // accepts.
        rows.append(Vrk_StringArray{p.name(),
                                    flag(p.selectGeomExtent()),
                                    Vrk_String(int(p.sideSelection1())),
                                    Vrk_String(int(p.sideSelection2())),
                                    flag(p.selectIntersGeom()),
                                    flag(p.selectIntersMid()),
                                    Vrk_String(int(p.intersStartDir())),
                                    Vrk_String(int(p.viewPlateSelection())),
                                    Vrk_String(int(p.markPlateSelection())),
                                    number(p.minPlateSideDist()),
                                    flag(p.drillFullHole()),
                                    flag(p.radiusThicknessBased()),
                                    number(p.drillRadius())});
    }
    return ::writeFile(groupPath(name), rows);
}
