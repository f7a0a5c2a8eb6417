#pragma once
// `vorkan-host layout NAME` prints the names of a designed layout's cell controls (as the
// exported GetImageDlgCtrlNames gives them); `vorkan-host sizes TYPE` prints the active sizes of
// a section type's value table. NAME is a layout below the library's layout folder, without
// ".txt" ("Bolts\\Bolt group" or "Bolts/Bolt group"); TYPE a values file of the library's
// "prof" folder, without ".pr".
#include <iosfwd>
#include <string>
#include <vector>

namespace vrk::host {

// `args` start with the subcommand. 0 on success, 1 when the file cannot be read, 2 for a
// wrong command line.
int libraryMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
bool isLibraryCommand(const std::string& word);

}  // namespace vrk::host
