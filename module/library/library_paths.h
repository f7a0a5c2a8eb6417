#pragma once
// Names of library files that come from records and typed names, not from a file dialog.
#include "core/strings/vrk_string.h"

// The folder of user-section drawings and their pictures in the library folder; profile names
// of user sections begin with it.
inline constexpr char16_t kUserSectionsFolder[] = u"User Sections\\";

// True when `relative`, appended to a folder, names something inside that folder: not empty, no
// drive, no root and no ".." component (either separator counts).
bool staysInsideFolder(const Vrk_String& relative);

// A user section's name as people see it: the path without a leading "User Sections\\"
// (either case) and without its extension.
Vrk_String userSectionBaseName(const Vrk_String& path);
