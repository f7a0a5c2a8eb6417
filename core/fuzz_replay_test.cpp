/*
 * Runs stored seed inputs through the fuzz entries as an ordinary test, using one table that pairs
 * each corpus folder with the function that takes its bytes. An entry takes part only if it has a
 * row in that table.
 */
#include <gtest/gtest.h>

#include "core/fuzz_entry.h"
#include "testing/fuzz_replay.h"

namespace vrk::core {
namespace {

TEST(FuzzReplay, EverySeedPassesThroughItsTarget) {
    // Each folder must stand beside the entry for its own format: a mismatched seed would probably
    // just be refused, leaving the round-trip checks unused.
    testing::replaySeeds({{"core/records/fuzz_corpus/levels_dlg_data", fuzz::levelsInput},
                          {"core/files/fuzz_corpus/properties", fuzz::propertiesInput},
                          {"core/files/fuzz_corpus/table", fuzz::tableInput},
                          {"core/files/fuzz_corpus/exchange", fuzz::exchangeInput},
                          {"core/settings/fuzz_corpus/settings", fuzz::settingsInput},
                          {"core/texts/fuzz_corpus/texts", fuzz::textsInput},
                          {"core/macro/fuzz_corpus/macro_json", fuzz::macroJsonInput},
                          {"core/macro/fuzz_corpus/macro_props", fuzz::macroPropsInput},
                          {"core/macro/fuzz_corpus/edit_constr_data", fuzz::editConstrDataInput},
                          {"core/production/fuzz_corpus/dstv_points", fuzz::dstvPointsInput},
                          {"core/records/fuzz_corpus/csp2_dlg_data", fuzz::csp2DlgDataInput}});
}

}  // namespace
}  // namespace vrk::core
