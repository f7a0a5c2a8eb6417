/*
 * Runs the seeds of both corpus directories through their fuzz entries as part of the ordinary
 * unit tests.
 */
#include <gtest/gtest.h>

#include "host/fuzz_entry.h"
#include "testing/fuzz_replay.h"

namespace vrk::host {
namespace {

TEST(FuzzReplay, EverySeedPassesThroughItsTarget) {
    testing::replaySeeds({{"host/fuzz_corpus/records", fuzz::recordsInput},
                          {"host/fuzz_corpus/scenario", fuzz::scenarioInput}});
}

}  // namespace
}  // namespace vrk::host
