/*
 * Runs seed files from the source tree through their fuzz entries as gtest checks, one folder per
 * target.
 */
#include "testing/fuzz_replay.h"

#include <gtest/gtest.h>

#include "platform/os/fs.h"

namespace vrk::testing {

void replaySeeds(std::initializer_list<FuzzTarget> targets) {
    for (const FuzzTarget& t : targets) {
        const std::string folder = std::string(VORKAN_SOURCE_DIR) + "/" + t.corpus;
        auto entries = os::listDirectory(folder);
        // A fatal failure returns from this function, so later targets are not replayed.
        ASSERT_TRUE(entries.ok()) << entries.message();
        EXPECT_GE(entries->size(), 3u) << t.corpus;
        for (const os::DirEntry& e : *entries) {
            const std::string path = folder + "/" + e.name;
            auto data = os::readFile(path);
            // Existence is tested after the failed read, so a file deleted since the listing is
            // skipped, while one still present but unreadable fails below.
            if (!data.ok() && !os::exists(path)) continue;  // a fuzzer running into the folder reduced it away
            ASSERT_TRUE(data.ok()) << data.message();
            EXPECT_EQ(t.entry(reinterpret_cast<const std::uint8_t*>(data->data()), data->size()), 0)
                << t.corpus << "/" << e.name;
        }
    }
}

}  // namespace vrk::testing
