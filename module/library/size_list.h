#pragma once
// The list of section sizes that the profile dialogs offer for a profile name.
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

class CComboBox;

// Fills `list` with the sizes of `profileName`'s section type and `sysNames` with the system
// names behind the entries, then the mixed-value text; selects the profile's own entry (nothing
// when it has none).
//  - A user section ("User Sections\\Plate.dwg") is its only size; the list shows "Plate".
//  - Otherwise the values file is the part of the name before the first "-" + ".pr": its active
//    sizes, shown by the user names of the core's section tables. Without a readable file there
//    are no sizes and the list shows only the mixed-value text.
void fillSectionSizeList(CComboBox& list, Vrk_StringArray& sysNames, const Vrk_String& profileName);
