#pragma once
// Replays the seed corpora of the fuzz entries (platform/os/fuzz_support.h) in the normal tests.
#include <initializer_list>
#include <string>

#include "platform/os/fuzz_support.h"

namespace vrk::testing {

struct FuzzTarget {
    const char* corpus;  // the seed folder, relative to the top of the source tree
    os::fuzz::Entry entry;
};

// Feeds every file of each target's seed folder to its entry; a broken promise aborts the test
// program, a folder that is missing or holds fewer than three seeds fails the test.
void replaySeeds(std::initializer_list<FuzzTarget> targets);

}  // namespace vrk::testing
