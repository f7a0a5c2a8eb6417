/*
 * Supplies fuzz entries with a check that aborts, scratch files and temporary environment changes.
 * scratchFile builds on scratchFolder, whose static object makes the folder once and deletes it at
 * normal process exit.
 */
#include "platform/os/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/os/fs.h"

namespace vrk::os::fuzz {

void require(bool promise) {
    if (!promise) std::abort();
}

namespace {

// Removes the folder when the process ends.
struct Scratch {
    std::string path;
    ~Scratch() { (void)removeAll(path); }
};

}  // namespace

const std::string& scratchFolder() {
    static const Scratch folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorkan-fuzz-XXXXXX";
        // mkdtemp replaces the X characters in place, so `pattern` then holds the real name.
        require(mkdtemp(pattern.data()) != nullptr);
        // Returned without a temporary, whose destructor would delete the new folder at once.
        return Scratch{pattern};
    }();
    return folder.path;
}

std::string scratchFile(const std::string& name, std::string_view data) {
    const std::string path = scratchFolder() + "/" + name;
    const std::size_t slash = path.rfind('/');
    require(createDirectories(path.substr(0, slash)).ok());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    require(f != nullptr);
    const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose comes first: it flushes, so a late write error counts too.
    require(std::fclose(f) == 0 && written);
    return path;
}

// Keeps the `name` pointer, not a copy, so the string must outlive the object.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        setenv(name_, old_.c_str(), 1);
    else
        unsetenv(name_);
}

}  // namespace vrk::os::fuzz
