#pragma once
// vorkan-host's command line: `vorkan-host FILE` loads the module as the CAD program does, runs
// the scenario in FILE and unloads it again; `--version` and `--help`.
#include <ostream>
#include <string>
#include <vector>

namespace vrk::host {

// The exit status: 0 when every expectation held and nothing failed, 1 otherwise, 2 for a
// usage error. The transcript goes to `out`, usage and load faults to `err`.
int hostMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The module library: $VORKAN_UI_LIB, else libvorkan_ui.so in ../lib beside the executable.
std::string moduleLibraryPath();

}  // namespace vrk::host
