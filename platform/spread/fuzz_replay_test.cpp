#include <gtest/gtest.h>

#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/spread/fuzz_entry.h"
#include "platform/spread/sheet_file.h"

namespace vrk::spread {
namespace {

const std::string kCorpus = std::string(VORKAN_SOURCE_DIR) + "/platform/spread/fuzz_corpus/";

// Every seed through the fuzz targets' own entry; a broken promise aborts the test program.
TEST(FuzzReplay, EverySeedPassesThroughItsTarget) {
    struct Target {
        const char* folder;
        int (*entry)(const std::uint8_t*, std::size_t);
    } targets[] = {{"file", fuzz::fileInput}, {"formula", fuzz::formulaInput}};
    for (const Target& t : targets) {
        auto entries = os::listDirectory(kCorpus + t.folder);
        ASSERT_TRUE(entries.ok()) << entries.message();
        ASSERT_GE(entries->size(), 3u) << t.folder;
        for (const os::DirEntry& e : *entries) {
            std::string path = kCorpus + t.folder + "/" + e.name;
            auto data = os::readFile(path);
            if (!data.ok() && !os::exists(path)) continue;  // a fuzzer running into the folder reduced it away
            ASSERT_TRUE(data.ok()) << data.message();
            EXPECT_EQ(t.entry(reinterpret_cast<const std::uint8_t*>(data->data()), data->size()), 0) << e.name;
        }
    }
}

// The saved seeds double as files of the present format version, which must keep loading.
TEST(FuzzReplay, StoredSeedFilesStillLoad) {
    for (const char* name : {"empty.sss", "bill.sss", "formulas.sss"}) {
        Sheet s;
        os::Status st = loadSheet(s, os::utf8ToUtf16(kCorpus + "file/" + name));
        EXPECT_TRUE(st.ok()) << name << ": " << st.message();
    }
    Sheet bill;
    ASSERT_TRUE(loadSheet(bill, os::utf8ToUtf16(kCorpus + "file/bill.sss")).ok());
    EXPECT_EQ(os::utf16ToUtf8(bill.text(3, 1)), "3751.5");
    EXPECT_EQ(os::utf16ToUtf8(bill.text(2, 1)), "1,250.50");
    EXPECT_EQ(os::utf16ToUtf8(bill.text(2, 0)), "Length");
    Sheet cut;
    EXPECT_FALSE(loadSheet(cut, os::utf8ToUtf16(kCorpus + "file/truncated.sss")).ok());
}

}  // namespace
}  // namespace vrk::spread
