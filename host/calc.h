#pragma once
// `vorkan-host calc FILE [--save OUT]`: loads a sheet from CSV (a field that begins with "=" is a
// formula in A1 form) or from the grid control's own format, recalculates it and prints its
// values as CSV; with --save it writes the sheet to OUT, as CSV or in the control's format by
// OUT's extension (".csv" or anything else), so the two convert into each other.
#include <iosfwd>
#include <string>
#include <vector>

namespace vrk::host {

// `args` are the words after "calc". Returns the exit status: 0, 1 for bad input or a file that
// cannot be read or written (the message on `err` names the file, and the row and column of a
// bad field), 2 for a wrong command line.
int calcMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vrk::host

// The entry from main: argv[1] is "calc".
int runCalc(int argc, char** argv);
