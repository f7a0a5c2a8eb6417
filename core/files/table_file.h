#pragma once
// Table files: rows of text cells (value tables of sections and the like).
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

// Reads every row of the file at `path` into `rows` and its base name (no folder, no extension)
// into `baseName`. On failure both stay as they were, false comes back and the command line
// names the file and the line.
bool readFile(const Vrk_String& path, Vrk_String& baseName, Vrk_Array<Vrk_StringArray>& rows);
// Saves atomically: a failed save leaves the file that was there.
bool writeFile(const Vrk_String& path, const Vrk_Array<Vrk_StringArray>& rows);
