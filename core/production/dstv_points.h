#pragma once
// Marking points of DSTV NC files: the point definitions and their named groups. Each group is
// one file "<name>.dat" in the DSTV points folder of the library; one group is the standard one.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

// A side of the part, in the order of the side lists: 0 and 1 form one pair, 2 and 3 the other.
enum HvDstvPointSideSelection : int {
    kDstvSideLeft = 0,
    kDstvSideRight = 1,
    kDstvSideTop = 2,
    kDstvSideBottom = 3,
};
inline constexpr int kDstvSideCount = 4;
inline constexpr int kDstvPlateChoiceCount = 5;

class Vrk_DstvPointInfo {
public:
    const Vrk_String& name() const { return name_; }
    void setName(const Vrk_String& name) { name_ = name; }

    bool selectGeomExtent() const { return geomExtent_; }
    HvDstvPointSideSelection sideSelection1() const { return side1_; }
    HvDstvPointSideSelection sideSelection2() const { return side2_; }
    void setSelectGeomExtent(bool on, HvDstvPointSideSelection side1, HvDstvPointSideSelection side2) {
        geomExtent_ = on;
        side1_ = side1;
        side2_ = side2;
    }

    bool selectIntersGeom() const { return intersGeom_; }
    bool selectIntersMid() const { return intersMid_; }
    HvDstvPointSideSelection intersStartDir() const { return intersDir_; }
    void setSelectIntersGeom(bool on, bool middle, HvDstvPointSideSelection startDir) {
        intersGeom_ = on;
        intersMid_ = middle;
        intersDir_ = startDir;
    }

    short viewPlateSelection() const { return viewPlate_; }
    short markPlateSelection() const { return markPlate_; }
    double minPlateSideDist() const { return minSideDist_; }
    void setPlateSelection(short viewPlate, short markPlate, double minSideDist) {
        viewPlate_ = viewPlate;
        markPlate_ = markPlate;
        minSideDist_ = minSideDist;
    }

    bool drillFullHole() const { return fullHole_; }
    bool radiusThicknessBased() const { return radiusByThickness_; }
    double drillRadius() const { return radius_; }
    void setDrillFullHole(bool on, bool byThickness, double radius) {
        fullHole_ = on;
        radiusByThickness_ = byThickness;
        radius_ = radius;
    }

    friend bool operator==(const Vrk_DstvPointInfo&, const Vrk_DstvPointInfo&) = default;

private:
    Vrk_String name_;
    bool geomExtent_ = true;
    HvDstvPointSideSelection side1_ = kDstvSideLeft;
    HvDstvPointSideSelection side2_ = kDstvSideTop;
    bool intersGeom_ = false;
    bool intersMid_ = true;
    HvDstvPointSideSelection intersDir_ = kDstvSideLeft;
    short viewPlate_ = 0;
    short markPlate_ = 0;
    double minSideDist_ = 50.0;
    bool fullHole_ = false;
    bool radiusByThickness_ = false;
    double radius_ = 16.0;
};

// The groups' files. A group file is a table file (core/files/table_file.h): a first row
// "DSTV points" with the format's version, a row naming the columns, then one row per point in
// that column order. An empty file is an empty group.
class DlgDstvPoints {
public:
    // The library's "DSTV Points" folder, ending in a backslash.
    Vrk_String getDstvPointsFolder() const;
    // The group names (no folder, no extension), sorted ignoring case; empty when the folder is
    // missing. False when it exists but cannot be listed.
    bool getAllDstvPointsFiles(Vrk_StringArray& names) const;
    // The standard group's file name ("Welds.dat"); empty when none was chosen.
    Vrk_String getStandardDstvPointsFile() const;
    bool setStandardDstvPointsFile(const Vrk_String& name);

    // On any fault (no such file, unreadable, malformed) `points` is left as it was and the
    // command line names the file and line. A name that cannot be a file name is refused.
    bool readFromFile(const Vrk_String& name, Vrk_Array<Vrk_DstvPointInfo>& points) const;
    // Saves atomically, creating the folder when it is missing.
    bool writeToFile(const Vrk_String& name, const Vrk_Array<Vrk_DstvPointInfo>& points) const;

    // The path of a group's file.
    Vrk_String groupPath(const Vrk_String& name) const;
};
