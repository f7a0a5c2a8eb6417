#pragma once
// What the library tests share: a library folder of their own (with its "prof" folder) and,
// when a test asks for one, an installation folder of its own that carries the sample texts, so
// that files the code writes never reach the samples.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/files/table_file.h"
#include "core/settings/scoped_settings.h"
#include "module/library/prof_values_table.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "testing/temp_dir.h"

namespace vrk::ui::testing {

inline std::string sampleInstallDir() { return std::string(VORKAN_SOURCE_DIR) + "/samples/install"; }

class LibraryFolders {
public:
    explicit LibraryFolders(bool ownInstall = false) {
        std::filesystem::create_directories(lib_ / "prof");
        std::string install = sampleInstallDir();
        if (ownInstall) {
            std::filesystem::copy(sampleInstallDir() + "/texts", install_ / "texts",
                                  std::filesystem::copy_options::recursive);
            std::filesystem::create_directories(install_ / "icons");
            install = install_.path().string();
        }
        settings_ = std::make_unique<vrk::testing::ScopedSettings>(lib_.path().string(), install);
        vrk::cad::clearCommandLine();
    }

    std::filesystem::path lib(const std::string& name = "") const { return lib_ / name; }
    std::filesystem::path prof(const std::string& name) const { return lib_ / "prof" / name; }
    std::filesystem::path icons(const std::string& name) const { return install_ / "icons" / name; }

    // Writes a file byte for byte.
    static void writeText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(os::writeFileAtomic(path.string(), text).ok()) << path;
    }
    static std::string readText(const std::filesystem::path& path) {
        auto data = os::readFile(path.string());
        return data ? *data : std::string();
    }

private:
    vrk::testing::TempDir lib_{"vorkan-lib"};
    vrk::testing::TempDir install_{"vorkan-install"};
    std::unique_ptr<vrk::testing::ScopedSettings> settings_;
};

// Rows of cells: tableRows({{u"a", u"b"}, {u"c"}}).
inline Vrk_Array<Vrk_StringArray> tableRows(std::initializer_list<Vrk_StringArray> rows) {
    Vrk_Array<Vrk_StringArray> out;
    for (const Vrk_StringArray& r : rows)
        out.append(r);
    return out;
}

}  // namespace vrk::ui::testing
