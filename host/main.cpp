// vorkan-host: plays the CAD program and the core's callers around the UI module.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vorkan-host %s\n", VORKAN_VERSION);
        return 0;
    }
    std::fprintf(stderr, "usage: vorkan-host FILE | --version\n");
    return 2;
}
