/*
 * Replays each folder of seed inputs through the fuzz entry that reads its format, as an ordinary
 * unit test.
 */
#include <gtest/gtest.h>

#include "platform/win/fuzz_entry.h"
#include "testing/fuzz_replay.h"

namespace vrk::win {
namespace {

TEST(FuzzReplay, EverySeedPassesThroughItsTarget) {
    testing::replaySeeds({{"platform/win/gdi/fuzz_corpus/image", fuzz::imageInput},
                          {"platform/win/fuzz_corpus/registry", fuzz::registryInput}});
}

}  // namespace
}  // namespace vrk::win
