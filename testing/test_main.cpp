// Every test process runs with its own home and configuration folder, so no test reads or
// changes the settings or registry of the person running the tests, nor those of another test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "testing/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    auto home = std::make_unique<vrk::testing::TempDir>("vorkan-home");
    setenv("HOME", home->path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home->path() / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home->path() / ".local/share").c_str(), 1);
    unsetenv("VORKAN_LIB_DIR");
    unsetenv("VORKAN_INSTALL_DIR");
    int rc = RUN_ALL_TESTS();
    home.reset();
    return rc;
}
