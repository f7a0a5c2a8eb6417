#pragma once
// Which picture shows a section: a file in the installation's icons folder.
#include "core/strings/vrk_string.h"

// The icons folder: the installation folder + "icons\\".
Vrk_String sectionIconsFolder();

// The file name inside the icons folder of the picture of a section, in its large ("-big.bmp")
// or small ("-small.bmp") form. `shape` is a values table's shape text; an empty one stands for
// the user section of `drawingPath` ("User Sections\\Plate.dwg"). A user section without a
// small picture of its own gets a copy of its library picture (User Sections\\<name>.bmp) as
// "<name>-automated.bmp", refreshed when the library picture is newer. Without any picture the
// name is "Unknown-big.bmp" or "Unknown-small.bmp".
Vrk_String sectionPictureName(const Vrk_String& shape, const Vrk_String& drawingPath, bool large);
