#pragma once
// The levels of a model: named heights, each given as a value above a reference level (or above
// the world's origin, "wcs", when it has none). The second value of a level is its absolute
// height: its own value plus the absolute height of its reference.
//
// Every operation that names a level by index does nothing (and answers false) for an index
// outside the levels, so a dialog that has no current level (-1) cannot change anything.
#include <string>
#include <string_view>
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

class HvLevelsDlgData {
public:
    struct Level {
        Vrk_String name;
        Vrk_String reference;  // another level's name; empty for the world's origin
        double value = 0;
        friend bool operator==(const Level&, const Level&) = default;
    };

    HvLevelsDlgData() = default;
    HvLevelsDlgData(const HvLevelsDlgData&) = default;
    HvLevelsDlgData& operator=(const HvLevelsDlgData&) = default;
    virtual ~HvLevelsDlgData() = default;

    // The names in order; `names` is emptied first.
    void getNames(Vrk_StringArray& names) const;
    // False, and the outputs untouched, for an index outside the levels.
    bool getLevelData(int index, Vrk_String& name, Vrk_String& reference, double& value, double& secondValue) const;
    bool updateLevel(int index, double value);
    // The reference must be another level's name (ignoring case), "wcs" or empty (both the
    // world's origin, stored as empty); a level cannot rest on itself, directly or through others.
    bool updateLevel(int index, const Vrk_String& reference);
    // Appends a level at height 0 above the world's origin; `index` gets its index. Refused
    // (false, `index` -1) for an empty name, "wcs" and a name in use, ignoring case.
    bool addLevel(const Vrk_String& name, int& index);
    // Levels that rested on the deleted one take over its reference and value, so that their
    // absolute heights stay as they were.
    bool deleteLevel(int index);

    int count() const { return int(levels_.size()); }
    const std::vector<Level>& levels() const { return levels_; }
    // Index of the level with this name (ignoring case), -1 when there is none.
    int find(const Vrk_String& name) const;

    // JSON for samples and fixtures: {"levels": [{"name": ..., "reference": ..., "value": ...}]}.
    std::string toJson() const;
    // Replaces the levels with the document's; on any fault (malformed text, a missing or wrongly
    // typed member, an empty or repeated name) the record is unchanged and `error` says why.
    bool fromJson(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const HvLevelsDlgData& a, const HvLevelsDlgData& b) { return a.levels_ == b.levels_; }

private:
    bool valid(int index) const { return index >= 0 && index < count(); }
    double absoluteValue(int index) const;
    // Whether following references from `from` reaches `to`.
    bool restsOn(int from, int to) const;

    std::vector<Level> levels_;
};
