#pragma once
// For tests: points gSettings at other folders for the life of the object and restores the
// environment and the settings file afterwards.
#include <cstdlib>
#include <optional>
#include <string>

#include "core/settings/settings.h"
#include "platform/os/fs.h"

namespace vrk::testing {

class ScopedSettings {
public:
    // Empty folders leave the environment variable as it was.
    explicit ScopedSettings(const std::string& libDir = "", const std::string& installDir = "")
        : oldLib_(get("VORKAN_LIB_DIR")), oldInstall_(get("VORKAN_INSTALL_DIR")) {
        auto old = os::readFile(gSettings.filePath());
        if (old)
            oldFile_ = *old;
        if (!libDir.empty())
            setenv("VORKAN_LIB_DIR", libDir.c_str(), 1);
        if (!installDir.empty())
            setenv("VORKAN_INSTALL_DIR", installDir.c_str(), 1);
        gSettings.reload();
    }
    ~ScopedSettings() {
        restore("VORKAN_LIB_DIR", oldLib_);
        restore("VORKAN_INSTALL_DIR", oldInstall_);
        if (oldFile_)
            (void)os::writeFileAtomic(gSettings.filePath(), *oldFile_);
        else
            (void)os::remove(gSettings.filePath());
        gSettings.reload();
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    // Replaces the settings file and reloads.
    bool writeFile(const std::string& text) const {
        std::string path = gSettings.filePath();
        bool ok = os::createDirectories(path.substr(0, path.rfind('/'))).ok() &&
                  os::writeFileAtomic(path, text).ok();
        gSettings.reload();
        return ok;
    }

private:
    static std::optional<std::string> get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> oldLib_, oldInstall_, oldFile_;
};

}  // namespace vrk::testing
