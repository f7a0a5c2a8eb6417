/*
 * Runs the stored seed inputs of five readers through their fuzz targets as an ordinary unit test;
 * each seed folder is paired with the function that takes its bytes, so a new target needs a pair
 * in this list to be replayed.
 */
#include <gtest/gtest.h>

#include "module/fuzz_entry.h"
#include "module/production/csp_exchange.h"
#include "testing/fuzz_replay.h"

namespace vrk::ui {
namespace {

TEST(FuzzReplay, EverySeedPassesThroughItsTarget) {
    testing::replaySeeds({{"module/designer/fuzz_corpus/layout", fuzz::layoutInput},
                          {"module/library/fuzz_corpus/prof_values_table", fuzz::profValuesTableInput},
                          {"module/spreadsheet/fuzz_corpus/ss_settings", fuzz::ssSettingsInput},
                          {"module/settings/fuzz_corpus/settings_records_json", fuzz::settingsRecordsJsonInput},
                          {"module/production/fuzz_corpus/csp_exchange", csp::fuzzExchangeFile}});
}

}  // namespace
}  // namespace vrk::ui
