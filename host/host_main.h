#pragma once
// vorkan-host's command line: `vorkan-host FILE` loads the module as the CAD program does, runs
// the scenario in FILE and unloads it again; `--version` and `--help`.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vrk::host {

// The exit status: 0 when every expectation held and nothing failed, 1 otherwise, 2 for a
// usage error. The transcript goes to `out`, usage and load faults to `err`.
int hostMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

class Runner;
// Loads the module as the CAD program does, runs `job` and unloads it again; the exit status
// (0 when the job and the runner passed).
int runWithModule(Runner& runner, const std::function<bool()>& job);

// The module library: $VORKAN_UI_LIB, else libvorkan_ui.so in ../lib beside the executable.
std::string moduleLibraryPath();

}  // namespace vrk::host
