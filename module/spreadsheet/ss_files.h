#pragma once
// Spreadsheet documents on disk: opening a grid with its document settings, and saving it with
// its header and footer files brought next to the saved file. Paths are home-platform paths.
#include "core/strings/vrk_string.h"

class HvSSGridAccess;

// Where a stored header or footer name `stored` points, seen from the folder `dir` (ending in a
// backslash, or empty): a name with ":" or "\\\\" is a full path as it is; otherwise dir + name,
// else the settings directory + name, when that file exists, else the name as it is. A first
// "..\\" in the name is dropped and both folders are taken one level up instead.
Vrk_String resolveStoredFile(const Vrk_String& stored, const Vrk_String& dir);

// Copies the file that `stored` names (resolved against the folder of `savedFile`) into that
// folder, with its ".bmp" picture when it has one, unless the copy there is at least as new or
// would replace `savedFile` itself. When copied, `stored` becomes the copy's name relative to
// the folder and the result is true; otherwise it stays.
bool bringFileNextTo(Vrk_String& stored, const Vrk_String& savedFile);

// Prepares a grid for a document: recalculation and input properties, and with `initLayout` a
// layout of 6 columns and 11 rows of text cells, the settings of the settings file `name` (or
// of the registry's default settings file, or the built-in defaults) in the corner cell, and the
// default font on every cell. Nothing happens without a grid.
void openWithSettings(HvSSGridAccess* grid, const Vrk_String& name, bool initLayout);

// The grid wrapper's loadSettings: openWithSettings with a layout, then the grid's own font
// taken from the settings file `name` and applied. True with a grid.
bool loadGridSettings(HvSSGridAccess* grid, const Vrk_String& name);

// Saves the grid with all contents to `path`, then clears its changes-made flag and brings the
// header and footer files next to the saved file; when one was copied, the grid's settings name
// the copies (the file on disk keeps the names it was saved with until the next save). False
// without a grid or when the save fails; then nothing else changes.
bool saveGrid(HvSSGridAccess* grid, const Vrk_String& path);
