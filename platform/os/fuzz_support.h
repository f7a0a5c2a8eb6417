#pragma once
// What the fuzz entries share. An entry (`int entry(const std::uint8_t*, std::size_t)`) reads
// the bytes as its reader's outside input and returns 0; a broken promise (what was read does
// not write and read back the same, a limit is not kept) aborts, which is what a fuzzer reports.
// The normal tests replay each entry's seed corpus (testing/fuzz_replay.h), so CI runs them
// without a fuzzer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vrk::os::fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// Aborts when `promise` does not hold.
void require(bool promise);

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process below the temporary folder ($TMPDIR, else /tmp), made on first use
// and removed with everything in it when the process ends. Entries write nowhere else.
const std::string& scratchFolder();
// Writes `data` to scratchFolder()/`name` (creating its folders) and returns the path. A plain
// write without syncing: an entry writes a file per input, and its loss on a crash costs nothing.
std::string scratchFile(const std::string& name, std::string_view data);

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace vrk::os::fuzz
