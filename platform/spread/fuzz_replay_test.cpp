/*
 * Runs the stored seed inputs through the three fuzz entry functions as ordinary tests, and
 * separately loads some of the seed sheets to check that they open and show the expected cell
 * texts.
 */
#include <gtest/gtest.h>

#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/spread/fuzz_entry.h"
#include "platform/spread/sheet_file.h"
#include "testing/fuzz_replay.h"

namespace vrk::spread {
namespace {

const std::string kCorpus = std::string(VORKAN_SOURCE_DIR) + "/platform/spread/fuzz_corpus/";

// A broken promise inside a target aborts the process instead of failing an expectation.
TEST(FuzzReplay, EverySeedPassesThroughItsTarget) {
    testing::replaySeeds({{"platform/spread/fuzz_corpus/file", fuzz::fileInput},
                          {"platform/spread/fuzz_corpus/formula", fuzz::formulaInput},
                          {"platform/spread/fuzz_corpus/csv", fuzz::csvInput}});
}

// The saved seeds double as files of the present format version, which must keep loading.
TEST(FuzzReplay, StoredSeedFilesStillLoad) {
    // EXPECT lets the remaining files be tried after one fails.
    for (const char* name : {"empty.sss", "bill.sss", "formulas.sss"}) {
        Sheet s;
        os::Status st = loadSheet(s, os::utf8ToUtf16(kCorpus + "file/" + name));
        EXPECT_TRUE(st.ok()) << name << ": " << st.message();
    }
    Sheet bill;
    // ASSERT, because the cell checks below mean nothing without a loaded sheet.
    ASSERT_TRUE(loadSheet(bill, os::utf8ToUtf16(kCorpus + "file/bill.sss")).ok());
    EXPECT_EQ(os::utf16ToUtf8(bill.text(3, 1)), "3751.5");
    EXPECT_EQ(os::utf16ToUtf8(bill.text(2, 1)), "1,250.50");
    // Row 0 yields the column's heading.
    EXPECT_EQ(os::utf16ToUtf8(bill.text(2, 0)), "Length");
    // A file cut short must be refused, not partly accepted.
    Sheet cut;
    EXPECT_FALSE(loadSheet(cut, os::utf8ToUtf16(kCorpus + "file/truncated.sss")).ok());
}

}  // namespace
}  // namespace vrk::spread
