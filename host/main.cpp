// vorkan-host: plays the CAD program and the core's callers around the UI module.
#include <iostream>
#include <string>
#include <vector>

#include "host/calc.h"
#include "host/host_main.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "calc") return runCalc(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return vrk::host::hostMain(args, std::cout, std::cerr);
}
