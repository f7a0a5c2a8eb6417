#pragma once
// The files through which the cutting-stock projects talk to the outside optimiser: a folder
// per project below the library ("Cutting Stock\\<name>\\"), in it ".shp" (stock) and ".buy"
// (purchase) files of lines, one row a line, the cells joined with U+00BF.
#include <ctime>

#include "core/records/csp2_dlg_data.h"
#include "core/strings/vrk_string.h"

class CWnd;
class Vrk_Spread;

namespace vrk::ui::csp {

inline constexpr char16_t kCellSeparator = u'\u00BF';

// libDir, "Cutting Stock\\", the name and "\\".
Vrk_String projectFolder(const Vrk_String& name);
// The file of `folder` matching "*.<extension>" with the latest time; among equal times the
// first listed. False when there is none.
bool newestFile(const Vrk_String& folder, const Vrk_String& extension, Vrk_String& path, std::time_t& time);
// folder + "Stock" + (largest stock number found + 1) + "." + extension; empty for an
// extension that is not 3 characters. Numbers of any length are counted.
Vrk_String nextStockFileName(const Vrk_String& folder, const Vrk_String& extension);
// The chosen path in lower case, with "." + extension appended unless it ends so.
Vrk_String exchangePath(const Vrk_String& chosen, const Vrk_String& extension);

// Replaces the rows of `project` in `table` with the file's rows. A file that cannot be read
// changes nothing and gives false.
bool readTableFile(const Vrk_String& path, DlgCSP2Table& table, int project);
// Writes the rows of `project`, replacing the file; false when it cannot be written.
bool writeTableFile(const Vrk_String& path, const DlgCSP2Table& table, int project);

// The grid shows the rows of `project` (none for -1) under the table's headers; it gets more
// columns when a row brings more cells, so that storing it again keeps them.
void showProject(Vrk_Spread& grid, const DlgCSP2Table& table, int project);
// The grid's rows replace those of `project`, appended at the end of the table.
void storeProject(Vrk_Spread& grid, DlgCSP2Table& table, int project);

enum class FileResult { NotRun, Cancelled, Done, Failed };
struct FileRequest {
    int projectIndex = -1;
    int table = 1;
    Vrk_String extension;  // "shp" or "buy"
    Vrk_String filter;     // the filter entry's text
    Vrk_String title;
    bool open = true;
    bool showDialog = true;
};
// Opens a file into, or saves from, one table of one project: the default name is the newest
// file (open) or the next stock file name (save), offered in the file dialog when asked for.
// `path` gets the file used. The project's folder is created first.
FileResult exchangeFile(DlgCSP2Data& data, const FileRequest& request, CWnd* parent, Vrk_String* path = nullptr);

// Fuzz entry: any bytes as an exchange file are read into a project and written back; what
// was written must read back as it was, and the other project's rows must stay. Returns 0.
int fuzzExchangeFile(const unsigned char* data, unsigned long size);

}  // namespace vrk::ui::csp
