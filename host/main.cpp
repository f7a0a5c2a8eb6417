// vorkan-host: plays the CAD program and the core's callers around the UI module.
#include <iostream>
#include <string>
#include <vector>

#include "host/calc.h"
#include "host/host_main.h"
#include "host/library_commands.h"
#include "host/optimise.h"

// The calc command gets the untouched argc and argv; optimise gets only what follows its name,
// while a library command keeps its name in front. Anything else, including no arguments, goes to
// hostMain.
int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "calc") return runCalc(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "optimise")
        return vrk::host::optimiseMain({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (!args.empty() && vrk::host::isLibraryCommand(args[0])) return vrk::host::libraryMain(args, std::cout, std::cerr);
    return vrk::host::hostMain(args, std::cout, std::cerr);
}
