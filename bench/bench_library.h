#pragma once
// A library folder of its own for the life of a benchmark: a fresh temporary folder that the
// settings name as the library (VORKAN_LIB_DIR), with the subfolders the benchmark asks for and
// the registry file (so that no run writes the user's), removed again afterwards.
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/settings/settings.h"
#include "platform/os/fs.h"
#include "platform/win/registry.h"

class BenchLibrary {
public:
    explicit BenchLibrary(std::initializer_list<const char*> subfolders) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorkan-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root_ = pattern;
        for (const char* folder : subfolders)
            std::filesystem::create_directories(root_ / folder);
        setenv("VORKAN_LIB_DIR", root_.c_str(), 1);
        gSettings.reload();
        vrk::win::setRegistryFile((root_ / "registry.json").string());
    }
    ~BenchLibrary() {
        vrk::win::setRegistryFile("");
        if (!root_.empty())
            (void)vrk::os::removeAll(root_.string());
        unsetenv("VORKAN_LIB_DIR");
        gSettings.reload();
    }
    BenchLibrary(const BenchLibrary&) = delete;
    BenchLibrary& operator=(const BenchLibrary&) = delete;

    bool ok() const { return !root_.empty(); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};
