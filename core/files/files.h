#pragma once
// The core's file helpers. Paths are home-platform paths (core/files/home_path.h); the name
// helpers work on the text alone and accept backslashes and slashes as separators.
#include <ctime>
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

// "c:\\a\\t3.sss" gives "t3.sss" (or "t3" without the extension).
Vrk_String getFileName(const Vrk_String& path, bool withExtension = true);
// The folder part with its separator: "c:\\a\\t3.sss" gives "c:\\a\\"; "" when there is none.
Vrk_String getPath(const Vrk_String& path);
// The extension is what follows the last '.' of the file name. `extension` may come with or
// without its dot ("bmp", ".bmp"); a name without extension gets one.
Vrk_String changeExtension(const Vrk_String& path, const Vrk_String& extension);
Vrk_String removeExtension(const Vrk_String& path);
// Appends a backslash unless the text ends in a separator already (the empty text stays empty).
Vrk_String& ensureEndBSlash(Vrk_String& path);
Vrk_String ensureEndBSlash(const Vrk_String& path);

// True when `name` can name a file on the home platform: not empty, none of \ / : * ? " < > |
// nor control characters, not ending in a dot or blank, and not a device name (CON, NUL, COM1,
// ...), with or without extension. Library files are shared with that platform.
bool isValidFileName(const Vrk_String& name);

bool fileExists(const Vrk_String& path);    // a file, not a folder
bool folderExists(const Vrk_String& path);
bool deleteFile(const Vrk_String& path);
// Copies through an atomic save, replacing what is at `to` when `overwrite` is true.
bool copyFile(const Vrk_String& from, const Vrk_String& to, bool overwrite = true);

// Text files of lines, as an optimiser on the home platform exchanges them. See the reader.
bool ObjectExportReadFile(const Vrk_String& path, Vrk_StringArray& lines);
bool ObjectExportWriteFile(const Vrk_String& path, const Vrk_StringArray& lines);

// The files (not folders) of `folder` whose names match `pattern` ('*' any run, '?' one
// character, ignoring case), as `folder` with a backslash and the name, sorted by name ignoring
// case. `paths` is emptied first; false when the folder cannot be listed.
bool ObjectExportFindFiles(const Vrk_String& folder, const Vrk_String& pattern, Vrk_StringArray& paths);
// The same for `folder` and every folder below it: each folder's files, then its subfolders in
// sorted order.
bool ObjectExportFindFilesRecursive(const Vrk_String& folder, const Vrk_String& pattern,
                                    Vrk_StringArray& paths);
// The modification time in seconds since 1970 (UTC), for localtime and strftime.
bool ObjectExportGetFileTime(const Vrk_String& path, std::time_t& time);
// Creates the folder and its missing parents; true when it exists afterwards.
bool ObjectExportCreateDirectory(const Vrk_String& path);

// Inserts `name` into the sorted `list` before the first entry that sorts after it (ignoring
// case, upper case first among entries equal but for case, as sortArray orders) and returns
// that place.
int ObjectExportAddToSorted(Vrk_StringArray& list, const Vrk_String& name);

// `value` rounded to the nearest multiple of `step`, halves away from zero; a step that is not
// positive leaves the value as it is.
double ObjectExportRoundTo(double value, double step);
// Sorts `values` ascending, stable, and moves `carried[i]` along with `values[i]`. False, and
// nothing changes, when the two have different lengths.
bool ObjectExportSort(Vrk_Array<double>& values, Vrk_Array<int>& carried);
bool ObjectExportSort(std::vector<double>& values, std::vector<int>& carried);
