#pragma once
// The cladding settings of one purlin type: its profile, how its two ends are held, where it
// lies and how it is spread, with a value that some spreads need and an option.
#include "core/strings/vrk_string.h"

enum HvPurlinType : int {
    kPurlinRoof = 0,
    kPurlinWall = 1,
    kPurlinEaves = 2,
};

// How an end of a purlin is held; the dialog names type k by dialog text 1723 + k.
enum HvCladConstrainType : int {
    kCladConstrainNone = 0,
    kCladConstrainFixed = 1,
    kCladConstrainHinged = 2,
    kCladConstrainSliding = 3,
    kCladConstrainFree = 4,
};
inline constexpr int kCladConstrainTypeCount = 5;

// Whether `type` may hold a purlin of `purlin`: roof purlins take every type, wall rails only
// fixed and sliding ends, eaves purlins none, fixed or hinged ones. "None" counts only when
// `allowNone` is set; a value outside the types is never valid.
bool isValidConstrainType(HvPurlinType purlin, HvCladConstrainType type, bool allowNone);

class HvCladdingDlgData {
public:
    HvCladdingDlgData() = default;
    HvCladdingDlgData(const HvCladdingDlgData&) = default;
    HvCladdingDlgData& operator=(const HvCladdingDlgData&) = default;
    virtual ~HvCladdingDlgData() = default;

    Vrk_String profile;  // a system name ("HEA-200") or a user section's path
    HvPurlinType purlinType = kPurlinRoof;
    int choiceA = 0;  // the side: top, bottom, both
    bool option = false;
    int choiceB = 0;  // the spread: at the ends, in the middle, evenly, at a distance, at a spacing
    Vrk_String value;  // the distance or spacing of choices 3 and 4
    HvCladConstrainType constrain1 = kCladConstrainNone;
    HvCladConstrainType constrain2 = kCladConstrainNone;
};
