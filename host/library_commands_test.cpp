/*
 * Runs the library subcommands in process against the sample library and checks the exit status
 * together with what was printed.
 */
#include "host/library_commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vrk::host {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Catches both streams, so a failed expectation can show the error text.
Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = libraryMain(args, out, err);
    return {status, out.str(), err.str()};
}

// The sample library is the default library folder of the tests.
TEST(LibraryCommands, PrintLayoutControlNamesAndActiveSizes) {
    const Outcome names = run({"layout", "Bolts/Bolt group"});
    EXPECT_EQ(names.status, 0) << names.err;
    EXPECT_FALSE(names.out.empty());

    const Outcome sizes = run({"sizes", "IPE"});
    // Stops the test here on failure, since the next check needs the printed sizes.
    ASSERT_EQ(sizes.status, 0) << sizes.err;
    EXPECT_NE(sizes.out.find("IPE-"), std::string::npos) << sizes.out;
}

TEST(LibraryCommands, RefuseMissingFilesAndWrongCommandLines) {
    EXPECT_EQ(run({"layout", "No such layout"}).status, 1);
    EXPECT_EQ(run({"sizes", "NOPE"}).status, 1);
    EXPECT_EQ(run({"sizes"}).status, 2);
    // Two words pass the command line check, so a name without a values file gives 1 and not 2.
    EXPECT_EQ(run({"sizes", "..\\..\\etc"}).status, 1);
}

}  // namespace
}  // namespace vrk::host
